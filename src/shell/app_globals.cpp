#include "shell/app_globals.h"

// ---- state shared by every part of the player
Quiz *gQuiz = nullptr;
HINSTANCE gInstance = nullptr;
HWND gMainWindow = nullptr;
HWND gBoard = nullptr;
