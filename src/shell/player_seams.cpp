// The player's side of the seams that tests replace with recorders.
#include <windows.h>

#include "quiz/platform_seam.h"
#include "saved/saved_answers.h"
#include "shell/header.h"

void showMessage(const char *text, const char *caption)
{
    MessageBoxA(nullptr, text, caption, MB_OK);
}

void openWebsite(const char *address)
{
    ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// Owned by the main window, which can't be closed again while it asks.
int askRetryOrCancel(HWND owner, const char *text, const char *caption)
{
    return MessageBoxA(owner, text, caption, MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
}
