/*
 * Turns the fields' verdict labels into the header's score and code; during a hold, any number of
 * update requests collapse into one recount at release.
 */
#include "board/score.h"

#include "board/board_controls.h"
#include "board/board_rules.h"
#include "board/board_ids.h"
#include "board/board_notify.h"
#include "board/board_state.h"

int fieldIsRight(HWND board, int k)
{
    BoardTextReader reader = {board, ""};
    return labelReadsRight(boardVerdictText(k, &reader));
}

void holdScoreUpdates()
{
    gBoardState.scoreHeld = 1;
    gBoardState.scorePending = 0;
}

void releaseScoreUpdates(const Quiz *quiz, HWND board)
{
    // Cleared before updateScore runs, which would otherwise only mark the update pending again.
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
    BoardTextReader reader = {board, ""};
    // One count feeds both the score text and the code, so they agree.
    int solved = solvedCount(quiz, boardVerdictText, &reader);
    char score[ScoreTextSize];
    formatScore(solved, quiz->questionCount, score);
    notifyScore(board, score, codeForSolved(quiz, solved));
}
