// A quiz read from the bytes of its .exe, the way the Windows player reads it
// from its own module: PATCH 104 and 105 found through the resource
// directory, unpacked and parsed by the core, the same loader messages
// (through showMessage) at the same points, and the quiz's website (PATCH
// 106) taken by the same rule.
#pragma once

#include <cstddef>

#include "quiz/pe_resources.h"
#include "quiz/quiz.h"

enum QuizImageResult {
    QuizImageLoaded = 1,        // the quiz, perhaps without its codes (a message said so)
    QuizImageNotExecutable = 2, // not a Windows program at all
    QuizImageTruncated = 3,     // a program cut short (an interrupted download)
    QuizImageNoQuiz = 4,        // a program without quiz data: "Reponses non trouvées"
    QuizImageDamaged = 5        // quiz data that does not unpack or parse: the "décryptage" message
};

// The result's name, for the page: "loaded", "not-executable", "truncated",
// "no-quiz", "damaged"; "" for none.
const char *quizImageResultName(int result);

// Fills quiz (prepared by initQuiz) from the file's bytes and leaves image
// open on them for the picture lookups. On QuizImageNoQuiz the Windows player
// would go on with its built-in placeholder quiz; here the quiz stays as
// initQuiz left it and the page says the file holds no quiz instead.
int loadQuizFromImage(Quiz *quiz, const unsigned char *bytes, size_t size, PeImage *image);

// Where IMG resource number lies in the file; 0 when there is none.
int findQuizMedia(const PeImage *image, unsigned int number, PeResource *resource);
