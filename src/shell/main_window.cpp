/*
 * Routes the main window's messages to the header, scrolling, restart command and answer saving,
 * and fits the board and scroll bar to the client area. WM_CREATE makes the window's own controls;
 * the board is created later, reached through gPlayer.board, and reports back with messages
 * answered here. What is not handled goes to DefWindowProcA.
 */
#include "shell/main_window.h"

#include "board/answer_saving.h"
#include "board/board_dialog.h"
#include "board/board_notify.h"
#include "media/audio_player.h"
#include "media/working_files.h"
#include "run/player_state.h"
#include "shell/header.h"
#include "shell/main_window_ids.h"
#include "shell/restart_command.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"

const char MainWindowClass[] = "WindowsApp";

namespace {

void createFooter(HWND window)
{
    // Id 0 is outside the ids headerControlColour fills, so the footer gets no header brush.
    HWND footer = CreateWindowExA(0, "Static", "Réalisé avec la version 2.0", WS_CHILD | WS_VISIBLE, 725, 600,
                                  130, 15, window, (HMENU)FooterLabelId, gPlayer.instance, nullptr);
    SendMessageA(footer, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
}

void onCreate(HWND window)
{
    createFooter(window);
    buildHeader(window);
    createScrollBar(window);
    SendMessageA(window, WM_SETICON, ICON_BIG, (LPARAM)LoadIconA(nullptr, IDI_QUESTION));
    addRestartCommand(window);
    // Key messages go to the window that has the focus, so taking it here lets them reach
    // onScrollKey.
    SetFocus(window);
}

// Before the board exists there is nothing to place.
void onSize(HWND window)
{
    if (!gPlayer.board)
        return;
    RECT client;
    GetClientRect(window, &client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    // The two edges meet: in a client area of 860 by 620 the board spans x 5 to 835 and the scroll
    // bar starts at 835, both 552 high and ending 18 above the bottom.
    SetWindowPos(gPlayer.board, nullptr, 5, 50, width - 30, height - 68, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(gPlayer.board);
    SetWindowPos(gShellState.scrollBar, nullptr, width - 25, 50, 17, height - 68,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window is not destroyed here: the loop ends and the run cleans up.
// The answers are saved first, asking the student while they can't be.
void onClose(HWND window)
{
    saveAnswersOnClose(window);
    stopAudio();
    deleteAudioWorkingFile();
    PostQuitMessage(0);
}

} // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        onCreate(window);
        return 0;
    case WM_SIZE:
        onSize(window);
        return 0;
    case WM_CLOSE:
        onClose(window);
        return 0;
    case WM_COMMAND:
        onHeaderCommand(wParam);
        return 0;
    case WM_SYSCOMMAND:
        // Other commands, such as move and minimise, must go on to DefWindowProcA, which carries
        // them out.
        if (onRestartCommand(window, wParam))
            return 0;
        break;
    case WM_CTLCOLORSTATIC:
        return headerControlColour((HDC)wParam, (HWND)lParam);
    case WM_VSCROLL:
        onVScroll(LOWORD(wParam));
        return 0;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYUP:
        onScrollKey(wParam);
        return 0;
    case WM_MOUSEWHEEL:
        onMouseWheel(wParam);
        return 0;
    // What the board tells its parent (board/board_notify.h).
    case BoardScrollPosition:
        return currentScrollPosition();
    case BoardScoreChanged:
        // Both parameters carry pointers to text, so the strings must stay valid until showScore
        // returns.
        showScore(window, (const char *)wParam, (const char *)lParam);
        return 0;
    case BoardScrollRequest:
        postScrollRequest(static_cast<int>(wParam));
        return 0;
    case BoardScrollTo:
        postScrollTo(static_cast<int>((INT_PTR)wParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
