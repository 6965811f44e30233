// "Recommencer (effacer mes réponses)…" in the main window's window menu: on
// a shared computer the next pupil starts the quiz over, once they have said
// yes to a question.
#pragma once

#include <windows.h>

// Adds a separator and the item at the end of window's window menu.
void addRestartCommand(HWND window);

// For WM_SYSCOMMAND: 1 when command is the item's, which has then been
// handled (asked, and on Yes the board cleared and saved); 0 for every other
// command, which the caller hands on to the default handling.
int onRestartCommand(HWND window, WPARAM command);
