// The header band: score, code, title, explanation, author and the website link.
#pragma once

#include <windows.h>

// Creates the twelve header controls of the main window, in their order.
void buildHeader(HWND mainWindow);

// The main window's answer to WM_CTLCOLORSTATIC for a header control: the
// fill brush, or 0 for controls the header does not colour.
LRESULT headerControlColour(HDC dc, HWND control);

// WM_COMMAND of the main window: 154 (a click on the link) opens the quiz's
// website, when it has one.
void onHeaderCommand(WPARAM wParam);

// The board's score and unlock code, shown in their labels (the score
// first); a label that already reads its text is not set again.
void showScore(HWND mainWindow, const char *score, const char *code);

// Opens address with the shell's "open" verb. The player defines it in
// player_seams.cpp; tests record the call instead.
void openWebsite(const char *address);
