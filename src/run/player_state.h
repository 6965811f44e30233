// The run-wide part of the player's state: what every Win32 folder reads
// (the quiz, the executable, the two windows, where the run's files go). It
// lives below all of them, so the board, the media and the saved answers
// reach it without including the shell. Everything runs on the one user-interface thread.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

struct PlayerState {
    Quiz *quiz;         // the one quiz of the run, read-only once loaded
    HINSTANCE instance; // the executable: its resources are the quiz
    HWND mainWindow;    // the main window, once made
    HWND board;         // the board dialog inside the main window, once made
    // Where the run's files go (run/file_places.h); all empty or 0 while the
    // current directory takes new files, as it normally does.
    int filesMoved;               // the current directory refused new files at the start
    char workingFolder[TextSize]; // then the user's temporary folder, for the clips' working files
    char userFolder[TextSize];    // then the user's own folder for this quiz's folder, for the answers
};

extern PlayerState gPlayer;
