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

// The player's windows for gPlayer.quiz, as the start-up makes them and the
// tests too: where the run's files go (placeRunFiles), the main window,
// centred on the desktop, the board laid out inside it, both shown with
// showState; gPlayer.mainWindow and gPlayer.board name them. 1 when both
// exist. The window class must be registered first.
int showPlayerWindows(HINSTANCE instance, int showState);

// Destroys the main window, and the board with it, and forgets both.
void destroyPlayerWindows();

// Puts the run's state (run/player_state.h and the state of each folder:
// shell_state.h, board_state.h, media_state.h, saved_state.h) back as it is
// when the process starts, as far as it belongs to one quiz's windows: no
// quiz, no windows, every file in the current directory, no scroll bar, no
// kept controls, no held score or saves, no answers file open. What every
// window of the process shares stays: the instance, the fixed brushes, icons
// and link font, the platform procedures the controls chain to, the video
// players and their host library (made and released by the start-up), and
// the answers file's write step. The tests call it before and after each
// quiz's windows; a process starts in it.
void resetPlayerState();
