// Reads a running quiz's windows from outside, for end-to-end scripts:
//   quizprobe origin           screen position "X Y" of the board's client area origin
//   quizprobe text ID          text of the main window's control ID
//   quizprobe board-text ID    text of the board's control ID
//   quizprobe header           text of each of the header's labels, one a line
// Exit code 1 when the quiz window, the board or the control is not found.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/main_window_ids.h"

namespace {

BOOL CALLBACK findDialog(HWND window, LPARAM found)
{
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") != 0)
        return TRUE;
    *reinterpret_cast<HWND *>(found) = window;
    return FALSE;
}

HWND findBoard(HWND mainWindow)
{
    HWND board = nullptr;
    EnumChildWindows(mainWindow, findDialog, reinterpret_cast<LPARAM>(&board));
    return board;
}

int printText(HWND parent, int id)
{
    HWND control = parent ? GetDlgItem(parent, id) : nullptr;
    if (!control) {
        fprintf(stderr, "quizprobe: no control %d\n", id);
        return 1;
    }
    // GetWindowText gives only the caption of another process's window,
    // which an edit control does not keep; WM_GETTEXT asks the control.
    char text[260] = "";
    SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    printf("%s\n", text);
    return 0;
}

// The header's labels share the score's id; each is read in the order the
// children were made.
int printHeader(HWND mainWindow)
{
    for (HWND child = GetWindow(mainWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) != ScoreLabelId)
            continue;
        char text[260] = "";
        SendMessageA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        printf("%s\n", text);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    HWND mainWindow = FindWindowA("WindowsApp", nullptr);
    HWND board = mainWindow ? findBoard(mainWindow) : nullptr;
    if (!board) {
        fprintf(stderr, "quizprobe: no quiz window with a board\n");
        return 1;
    }
    if (argc == 2 && strcmp(argv[1], "origin") == 0) {
        POINT origin = {0, 0};
        ClientToScreen(board, &origin);
        printf("%ld %ld\n", origin.x, origin.y);
        return 0;
    }
    if (argc == 3 && strcmp(argv[1], "text") == 0)
        return printText(mainWindow, atoi(argv[2]));
    if (argc == 3 && strcmp(argv[1], "board-text") == 0)
        return printText(board, atoi(argv[2]));
    if (argc == 2 && strcmp(argv[1], "header") == 0)
        return printHeader(mainWindow);
    fprintf(stderr, "usage: quizprobe origin | text ID | board-text ID | header\n");
    return 2;
}
