// The main window: footer, header, scroll bar and the board inside it.
#pragma once

#include <windows.h>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

extern const char MainWindowClass[]; // "WindowsApp"
enum { MainWindowWidth = 870, MainWindowHeight = 650 };
