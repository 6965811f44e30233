// The header's score and code, recounted from the verdict labels.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

void updateScore(const Quiz *quiz, HWND board);

// Whether the verdict label of field k reads "BRAVO".
int fieldIsRight(HWND board, int k);

// While held, updateScore only notes that it was asked; the release then
// updates once, if it was. The board holds it while it lays itself out,
// when its window is not shown yet, and F1 holds it while it fills the
// fields, so the header gets the count of the finished board or fill in one
// update instead of one per field.
void holdScoreUpdates();
void releaseScoreUpdates(const Quiz *quiz, HWND board);
