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

// Creates the 870 x 650 main window with the quiz's title as caption and
// returns it.
HWND createMainWindow(HINSTANCE instance);

// Moves window to the middle of the desktop window's rectangle (not the work
// area), keeping its size and z-order; the halves truncate toward zero.
void centreWindow(HWND window);

// Creates the board dialog from template 1001 inside mainWindow and returns
// it; the whole board is laid out before this returns.
HWND createBoard(HINSTANCE instance, HWND mainWindow);

// The player's windows for gPlayer.quiz, as the start-up makes them and the tests
// too: the main window, centred on the desktop, the board laid out inside
// it, both shown with showState; gPlayer.mainWindow and gPlayer.board name them. 1 when
// both exist. The window class must be registered first.
int showPlayerWindows(HINSTANCE instance, int showState);

// Destroys the main window, and the board with it, and forgets both.
void destroyPlayerWindows();
