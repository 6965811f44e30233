// Process-wide state of the player, created at start-up and alive for the
// whole run; everything runs on the one user-interface thread.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"
#include "shell/main_window_ids.h"

extern Quiz *gQuiz;           // the one quiz of the run, read-only once loaded
extern HINSTANCE gInstance;   // the executable: its resources are the quiz
extern HWND gMainWindow;
extern HWND gBoard;           // the board dialog inside the main window
