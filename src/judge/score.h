// The header's score and code, recounted from the verdict labels.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

void updateScore(const Quiz *quiz, HWND board);
