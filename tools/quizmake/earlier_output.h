// What the output of a make holds before the quiz replaces it: nothing, a
// file that is not a quiz, or a quiz with its questions (earlier_quiz.h).
#pragma once

#include <string>

#include "maker_platform.h"
#include "quiz/quiz.h"

// An EarlierQuiz; on EarlierQuizRead the questions are in quiz (which
// initQuiz prepared), on EarlierFileUnreadable *error is the system's error.
// The file is seen through a read-only mapping, so a quiz of many large
// clips is not read into memory: only the pages of its headers, its
// resource directory and PATCH 104 are touched. A running quiz may be read.
int inspectOutput(const std::string &path, Quiz *quiz, SystemError *error);
