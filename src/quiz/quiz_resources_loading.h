// The quiz loader's sequence, for every player: given the bytes of the quiz
// data (PATCH 104), the codes (PATCH 105), the website (PATCH 106) and the
// other accepted answers (PATCH 107) resources, as the player found them, it fills the quiz and says what went
// wrong through showMessage, in the order and words of the Windows player
// (caption "Quizz"). Finding the resources is the caller's: the Windows
// player looks in its own module, the web core in the file's bytes.
#pragma once

#include <cstddef>

#include "quiz/quiz.h"

// One resource: found or not, and its bytes (none with size 0 when they
// can't be read).
struct QuizResourceBytes {
    int found;
    const unsigned char *bytes;
    size_t size;
};

enum QuizResourcesResult {
    QuizResourcesLoaded = 1, // the quiz, perhaps without its codes (a message said so)
    QuizResourcesNoData =
        2, // no quiz data: "Reponses non trouvées" (the Windows player goes on with its placeholder)
    QuizResourcesDamaged = 3 // quiz data that does not unpack or parse: the "décryptage" message
};

// Fills quiz (prepared by initQuiz). Malformed quiz data (texts too long,
// separators missing, too few bytes, more than MaxQuestions questions) is
// treated like data that does not unpack: the decoding message, and the
// record stays as initQuiz left it. The website is optional and silent.
// The other accepted answers are optional (null or not found: none); when
// they don't unpack or read, "Erreur dans le décryptage des autres réponses
// acceptées" says so, before any codes message, and every field accepts its
// stored answer alone.
int loadQuizResources(Quiz *quiz, const QuizResourceBytes *data, const QuizResourceBytes *codes,
                      const QuizResourceBytes *website, const QuizResourceBytes *alternatives = nullptr);
