#include "board/score.h"

#include <cstdio>
#include <cstring>

#include "board/board_controls.h"
#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "board/board_notify.h"
#include "judge/judge.h"

namespace {

const char NoCode[] = "      ";   // six spaces: nothing solved yet

// --- Score state (user-interface thread only) ---
int gScoreHeld = 0;      // updates wait for releaseScoreUpdates
int gScorePending = 0;   // an update was asked for while held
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

void holdScoreUpdates()
{
    gScoreHeld = 1;
    gScorePending = 0;
}

void releaseScoreUpdates(const Quiz *quiz, HWND board)
{
    gScoreHeld = 0;
    if (gScorePending) {
        gScorePending = 0;
        updateScore(quiz, board);
    }
}

void updateScore(const Quiz *quiz, HWND board)
{
    if (gScoreHeld) {
        gScorePending = 1;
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
