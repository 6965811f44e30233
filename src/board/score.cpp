#include "board/score.h"

#include <cstdio>
#include <cstring>

#include "board/board_controls.h"
#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "judge/judge.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"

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

// A header label is left alone when it already reads the text: the static
// control repaints itself at once on every new text, and most checks leave
// the score and the code as they were.
void setHeaderText(HWND mainWindow, int id, const char *text)
{
    HWND label = GetDlgItem(mainWindow, id);
    if (!label)
        return;
    char shown[TextSize] = "";
    GetWindowTextA(label, shown, sizeof shown);
    if (strcmp(shown, text) != 0)
        SetWindowTextA(label, text);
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
    HWND mainWindow = GetParent(board);
    setHeaderText(mainWindow, ScoreLabelId, score);
    // The code table has one entry per possible count up to MaxQuestions.
    const char *code = solved == 0 ? NoCode : solved <= MaxQuestions ? quiz->codes[solved - 1] : "";
    setHeaderText(mainWindow, CodeLabelId, code);
}
