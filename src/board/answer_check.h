// Judging one answer field of the board and showing what follows from it.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

// Judges field fieldId (4000 + k), reveals the question's second picture or
// caption when all its answers match exactly, writes the verdict into the
// verdict label and updates the score.
void checkAnswerField(const Quiz *quiz, HWND board, int fieldId);
