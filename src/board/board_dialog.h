// The board: a modeless child dialog that lays out every question in one pass.
#pragma once

#include <windows.h>

INT_PTR CALLBACK boardDialogProc(HWND board, UINT message, WPARAM wParam, LPARAM lParam);
