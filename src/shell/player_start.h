// Start-up and shut-down of the player; WinMain only calls runPlayer.
#pragma once

#include <windows.h>

// The whole run: load the quiz, make the windows, run the message loop,
// clean up. Returns the process exit code: 0 after a normal close or when
// the window class can't be registered, 1 when a video quiz can't load its
// player host library.
int runPlayer(HINSTANCE instance, int showState);

// Registers "WindowsApp" with mainWindowProc; 1 on success.
int registerMainWindowClass(HINSTANCE instance);

// Creates the 870 x 650 main window with the quiz's title as caption.
HWND createMainWindow(HINSTANCE instance);

// Moves window to the middle of the desktop window's rectangle (not the work
// area), keeping its size and z-order; the halves truncate toward zero.
void centreWindow(HWND window);

// Creates the board dialog from template 1001 inside the main window; the
// whole board is laid out before this returns.
HWND createBoard(HINSTANCE instance, HWND mainWindow);
