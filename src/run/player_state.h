// The run-wide part of the player's state: what every Win32 folder reads
// (the quiz, the executable, the two windows). It lives below all of them,
// so the board, the media and the saved answers reach it without including
// the shell. Everything runs on the one user-interface thread.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

struct PlayerState {
    Quiz *quiz;         // the one quiz of the run, read-only once loaded
    HINSTANCE instance; // the executable: its resources are the quiz
    HWND mainWindow;    // the main window, once made
    HWND board;         // the board dialog inside the main window, once made
};

extern PlayerState gPlayer;
