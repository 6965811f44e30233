// Placeholder until the board colours are written.
#include "board/board_colours.h"
INT_PTR boardBackgroundColour() { return 0; }
INT_PTR boardStaticColour(HWND, HDC, HWND) { return FALSE; }
