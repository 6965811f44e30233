// Placeholder until the board layout is written.
#include "board/board_dialog.h"
WNDPROC gEditProc = nullptr;
INT_PTR CALLBACK boardDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}
