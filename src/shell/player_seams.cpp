// The player's side of the two seams that tests replace with recorders.
#include <windows.h>

#include "quiz/platform_seam.h"
#include "shell/header.h"

void showMessage(const char *text, const char *caption)
{
    MessageBoxA(nullptr, text, caption, MB_OK);
}

void openWebsite(const char *address)
{
    ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}
