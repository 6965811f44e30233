#include "judge/score.h"

#include <cstdio>
#include <cstring>

#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "judge/judge.h"
#include "shell/app_globals.h"

namespace {

const char NoCode[] = "      ";   // six spaces: nothing solved yet

// A label is read into 10 bytes: enough to tell "BRAVO" from every longer word.
int labelIsRight(HWND board, int labelId)
{
    char text[10] = "";
    GetDlgItemTextA(board, labelId, text, sizeof text);
    return strcmp(text, VerdictRight) == 0;
}

int questionSolved(const Quiz *quiz, HWND board, int question)
{
    for (int j = 1; j <= quiz->answersPerQuestion; ++j)
        if (!labelIsRight(board, VerdictLabelBase + fieldNumber(question, j, quiz->answersPerQuestion)))
            return 0;
    return 1;
}

} // namespace

void updateScore(const Quiz *quiz, HWND board)
{
    int solved = 0;
    for (int q = 1; q <= quiz->questionCount; ++q)
        solved += questionSolved(quiz, board, q);

    char score[16];
    snprintf(score, sizeof score, " %d / %d", solved, quiz->questionCount);
    HWND mainWindow = GetParent(board);
    SetDlgItemTextA(mainWindow, ScoreLabelId, score);
    // The code table has one entry per possible count up to MaxQuestions.
    const char *code = solved == 0 ? NoCode : solved <= MaxQuestions ? quiz->codes[solved - 1] : "";
    SetDlgItemTextA(mainWindow, CodeLabelId, code);
}
