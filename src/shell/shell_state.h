// The shell's part of the run's state: the scroll bar and where the board
// stands, and the header's link font, fill and chained procedure. One
// user-interface thread reads and writes it.
#pragma once

#include <windows.h>

struct ShellState {
    HWND scrollBar;     // the main window's scroll bar, made again with each main window
    SCROLLINFO scroll;  // range 0..M, page, position and track position, in units
    int thumbTarget;    // where the board's last thumb request goes until it is handled; -1 for none
    HFONT linkFont;     // the link's font, made once from the link label's height and kept
    HBRUSH headerBrush; // fill of every coloured header control, made once and kept
    WNDPROC staticProc; // the platform's "Static" procedure that the link chains to
};

extern ShellState gShellState;

// Forgets the scroll bar and its position, as before the first main window.
// The font, the brush and the procedure stay: they are the same for every
// main window of the process, so they are made once.
void resetShellState();
