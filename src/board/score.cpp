#include "board/score.h"

#include <cstdio>
#include <cstring>

#include "board/board_controls.h"
#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "board/board_notify.h"
#include "board/board_state.h"
#include "judge/judge.h"

namespace {

const char NoCode[] = "      "; // six spaces: nothing solved yet

// A label is read into 10 bytes: enough to tell "BRAVO" from every longer word.
int labelIsRight(HWND board, int labelId)
{
    char text[10] = "";
    HWND label = boardControl(board, labelId);
    if (label)
        GetWindowTextA(label, text, sizeof text);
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

int fieldIsRight(HWND board, int k)
{
    return labelIsRight(board, VerdictLabelBase + k);
}

void holdScoreUpdates()
{
    gBoardState.scoreHeld = 1;
    gBoardState.scorePending = 0;
}

void releaseScoreUpdates(const Quiz *quiz, HWND board)
{
    gBoardState.scoreHeld = 0;
    if (gBoardState.scorePending) {
        gBoardState.scorePending = 0;
        updateScore(quiz, board);
    }
}

void updateScore(const Quiz *quiz, HWND board)
{
    if (gBoardState.scoreHeld) {
        gBoardState.scorePending = 1;
        return;
    }
    int solved = 0;
    for (int q = 1; q <= quiz->questionCount; ++q)
        solved += questionSolved(quiz, board, q);

    char score[16];
    snprintf(score, sizeof score, " %d / %d", solved, quiz->questionCount);
    // The code table has one entry per possible count up to MaxQuestions.
    const char *code = solved == 0 ? NoCode : solved <= MaxQuestions ? quiz->codes[solved - 1] : "";
    notifyScore(board, score, code);
}
