// Colours of the board and its static controls, by role and by verdict word.
#pragma once

#include <windows.h>

// WM_CTLCOLORDLG: the quiz's board brush.
INT_PTR boardBackgroundColour();

// WM_CTLCOLORSTATIC of the board: a brush created once, or FALSE for the
// platform's default colours.
INT_PTR boardStaticColour(HWND board, HDC dc, HWND control);
