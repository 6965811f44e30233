// The header's texts as the Windows board writes them after each check.
#pragma once

#include "quiz/quiz.h"

enum { ScoreTextSize = 16 }; // two numbers of three digits

// " %d / %d" with the solved count and the question count.
void formatScore(int solved, int questionCount, char score[ScoreTextSize]);

// Six spaces for none solved, else the code for that count ("" past the table).
const char *codeForSolved(const Quiz *quiz, int solved);
