// Process-wide state of the player, created at start-up and alive for the
// whole run; everything runs on the one user-interface thread.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

extern Quiz *gQuiz;           // the one quiz of the run, read-only once loaded
extern HINSTANCE gInstance;   // the executable: its resources are the quiz
extern HWND gMainWindow;
extern HWND gBoard;           // the board dialog inside the main window

// Control ids of the main window.
enum {
    FooterLabelId = 0,
    ScoreBoxId = 1, CodeBoxId = 2, TitleBoxId = 3, LinkBoxId = 4,
    ScoreLabelId = 150,       // also the other header texts; the score label is created first
    CodeCaptionId = 151,
    LinkLabelId = 154,
    ScrollBarId = 155,
    CodeLabelId = 157
};
