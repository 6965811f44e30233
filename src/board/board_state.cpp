/*
 * Defines the board's shared state, all zero at program start; a reset nulls the window handles
 * without destroying any window.
 */
#include "board/board_state.h"

#include <cstring>

BoardState gBoardState = {};

void resetBoardState()
{
    gBoardState.editProc = nullptr;
    gBoardState.keptBoard = nullptr;
    memset(gBoardState.kept, 0, sizeof gBoardState.kept);
    gBoardState.scoreHeld = 0;
    gBoardState.scorePending = 0;
    gBoardState.paintsHeld = nullptr;
    gBoardState.heldChangeCount = 0;
}
