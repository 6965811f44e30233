// Colours of the board and its static controls, by role and by verdict word.
#pragma once

#include <windows.h>

// The solid brush of a board colour, made when first asked for and kept while
// the colour stays: a run shows one quiz, and a quiz of another colour (the
// tests open several in one process) replaces it.
HBRUSH boardBrush(COLORREF colour);

// WM_CTLCOLORDLG: the brush of the quiz's board colour.
INT_PTR boardBackgroundColour();

// WM_CTLCOLORSTATIC of the board: a brush created once, or FALSE for the
// platform's default colours.
INT_PTR boardStaticColour(HWND board, HDC dc, HWND control);
