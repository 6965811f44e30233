// Fills the quiz from the PATCH 104 (quiz), PATCH 105 (codes) and, when the
// quiz has one, PATCH 106 (its website) resources.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

// Loads from the program's own module. Shows its own messages (caption
// "Quizz") and always lets the start go on.
void loadQuiz(Quiz *quiz);

// The same from any module holding the resources (tests use data-file modules).
void loadQuizFromModule(Quiz *quiz, HMODULE module);

// Installs the built-in quiz used when the executable carries no quiz data.
void installFallbackQuiz(Quiz *quiz);
