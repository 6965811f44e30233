// The quiz that a file at the output already holds, and whether the answers
// its pupils saved still fit the quiz that replaces it. Portable: it reads
// the file's bytes through the core's resource reader, so it is tested
// natively on made-up programs.
#pragma once

#include <cstddef>

#include "quiz/quiz.h"

enum EarlierQuiz {
    NoEarlierFile,         // nothing at the output
    EarlierFileUnreadable, // a file that could not be read
    EarlierNotAQuiz,       // a file without both PATCH 104 and 105: no quiz quizmake made
    EarlierQuizDamaged,    // a quiz whose PATCH 104 does not unpack or parse
    EarlierQuizRead        // a quiz, read
};

// What the file's bytes hold: EarlierNotAQuiz, EarlierQuizDamaged or
// EarlierQuizRead, with the questions then read into quiz (which initQuiz
// prepared; its codes are not read).
int readEarlierQuiz(const unsigned char *bytes, size_t size, Quiz *quiz);

// 1 when answers saved for earlier land on the same questions in made. The
// player gives line k of its answers file to answer field k, question by
// question: the file fits when every field keeps its question, that is the
// same answers per question and, for each question both quizzes have, the
// same expected answers and the same question text. A question added or
// taken away at the end moves no field (the player leaves the new fields
// empty, or drops the lines past the last), so it fits too; one added,
// taken away or changed anywhere before would put a pupil's answers under
// questions they were not typed for.
int answersFit(const Quiz *earlier, const Quiz *made);
