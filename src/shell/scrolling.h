// Scrolling the board as a whole from the main window's scroll bar, keys and
// wheel, in units of 10 pixels.
#pragma once

#include <windows.h>

#include "board/board_geometry.h"

// Creates the scroll bar (id 155), sets its range and page from the quiz and
// posts the initial thumb-position request.
void createScrollBar(HWND mainWindow);

// WM_VSCROLL of the main window: request is the low word of wParam.
void onVScroll(int request);

// WM_KEYUP, WM_CHAR and WM_SYSKEYUP of the main window, and WM_MOUSEWHEEL.
void onScrollKey(WPARAM key);
void onMouseWheel(WPARAM wParam);

// Posts a scroll request to the main window, as the scroll bar itself would.
void postScrollRequest(int request);

// Posts a thumb-position request that moves the board to position (clamped
// into the range when it is handled), in one step whatever the distance.
void postScrollTo(int position);

// The board's current scroll position in units.
int currentScrollPosition();
