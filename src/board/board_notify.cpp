/*
 * Packs each argument into a message for the board's parent; SendMessageA returns only after that
 * window's procedure has run, which lets boardScrollPosition hand back its answer directly.
 */
#include "board/board_notify.h"

void notifyScore(HWND board, const char *score, const char *code)
{
    SendMessageA(GetParent(board), BoardScoreChanged, (WPARAM)score, (LPARAM)code);
}

void requestBoardScroll(HWND board, int request)
{
    SendMessageA(GetParent(board), BoardScrollRequest, (WPARAM)request, 0);
}

void requestBoardScrollTo(HWND board, int position)
{
    SendMessageA(GetParent(board), BoardScrollTo, (WPARAM)(INT_PTR)position, 0);
}

int boardScrollPosition(HWND board)
{
    return static_cast<int>(SendMessageA(GetParent(board), BoardScrollPosition, 0, 0));
}
