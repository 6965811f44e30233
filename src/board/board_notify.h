// What the board tells its parent, the main window, the way a child control
// notifies its parent. The board never reaches into the main window: it
// sends one of these and the main window's procedure acts on it. Sent, not
// posted, so the header and the scroll bar have changed when the call
// returns, at the same moment as the board's own change.
#pragma once

#include <windows.h>

enum BoardNotification {
    // The count of solved questions changed, or may have: wParam is the
    // score text (" 3 / 12"), lParam the unlock code's text; both are read
    // during the call only.
    BoardScoreChanged = WM_APP + 1,
    // wParam: a scroll request (SB_PAGEUP, SB_PAGEDOWN, SB_TOP), handled
    // later as if the scroll bar had sent it.
    BoardScrollRequest,
    // wParam: the scroll position the board wants, reached in one step
    // (clamped into the range when it is handled).
    BoardScrollTo,
    // Answers the board's current scroll position in units.
    BoardScrollPosition
};

// The sending side, one call each; nothing happens for a board without a
// parent.
void notifyScore(HWND board, const char *score, const char *code);
void requestBoardScroll(HWND board, int request);
void requestBoardScrollTo(HWND board, int position);
int boardScrollPosition(HWND board);
