/*
 * Writes the score and picks its code; the table starts at one solved, so 3 solved reads codes[2].
 */
#include "board_texts.h"

#include <cstdio>

void formatScore(int solved, int questionCount, char score[ScoreTextSize])
{
    snprintf(score, ScoreTextSize, " %d / %d", solved, questionCount);
}

const char *codeForSolved(const Quiz *quiz, int solved)
{
    if (solved <= 0)
        return "      ";
    return solved <= MaxQuestions ? quiz->codes[solved - 1] : "";
}
