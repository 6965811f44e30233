#include "shell/scrolling.h"

#include "board/board_geometry.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "shell/shell_state.h"

namespace {

// The main window is not yet in gPlayer while it is being created,
// so the first request goes to the window given.
void postRequestTo(HWND window, int request)
{
    if (window)
        PostMessageA(window, WM_VSCROLL, MAKEWPARAM(request, 0), (LPARAM)gShellState.scrollBar);
}

int requestedPosition(int request)
{
    const SCROLLINFO &state = gShellState.scroll;
    switch (request) {
    case SB_LINEUP:
        return state.nPos - 5;
    case SB_LINEDOWN:
        return state.nPos + 5;
    case SB_PAGEUP:
        return state.nPos - ScrollPage;
    case SB_PAGEDOWN:
        return state.nPos + ScrollPage;
    case SB_THUMBPOSITION:
        if (gShellState.thumbTarget >= 0) {
            int target = gShellState.thumbTarget;
            gShellState.thumbTarget = -1;
            return target;
        }
        return state.nTrackPos;
    case SB_THUMBTRACK:
        return state.nTrackPos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return state.nMax;
    }
    return state.nPos;
}

// Keys and characters share one table: the codes of Page Up, Page Down, End,
// Home, Up and Down; -1 for no request.
int keyRequest(WPARAM key)
{
    switch (key) {
    case VK_PRIOR:
    case VK_UP:
        return SB_PAGEUP;
    case VK_NEXT:
    case VK_DOWN:
        return SB_PAGEDOWN;
    case VK_END:
        return SB_BOTTOM;
    case VK_HOME:
        return SB_TOP;
    }
    return -1;
}

} // namespace

void createScrollBar(HWND mainWindow)
{
    HWND bar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 840, 50, 17, 500,
                               mainWindow, (HMENU)ScrollBarId, gPlayer.instance, nullptr);
    gShellState.scrollBar = bar;
    int maximum = scrollMaximum(gPlayer.quiz->kind, gPlayer.quiz->questionCount);
    SCROLLINFO &state = gShellState.scroll;
    state = {};
    state.cbSize = sizeof state;
    state.fMask = SIF_RANGE | SIF_PAGE;
    // A maximum below the minimum is an empty range: position 0 for good.
    state.nMax = maximum < 0 ? 0 : maximum;
    state.nPage = ScrollPage;
    gShellState.thumbTarget = -1;
    SetScrollInfo(bar, SB_CTL, &state, TRUE);
    postRequestTo(mainWindow, SB_THUMBPOSITION);
}

void onVScroll(int request)
{
    SCROLLINFO &state = gShellState.scroll;
    HWND bar = gShellState.scrollBar;
    state.cbSize = sizeof state;
    state.fMask = SIF_ALL;
    if (!GetScrollInfo(bar, SB_CTL, &state))
        return;
    int previous = state.nPos;
    state.nPos = requestedPosition(request);
    state.fMask = SIF_POS;
    SetScrollInfo(bar, SB_CTL, &state, TRUE);
    // The scroll bar clamps the position into 0 .. maximum - page + 1.
    GetScrollInfo(bar, SB_CTL, &state);
    if (state.nPos == previous)
        return;
    ScrollWindowEx(gPlayer.board, 0, (previous - state.nPos) * PixelsPerScrollUnit, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    UpdateWindow(gPlayer.board);
}

void onScrollKey(WPARAM key)
{
    int request = keyRequest(key);
    if (request >= 0)
        postScrollRequest(request);
}

// The delta is the high word taken unsigned: one notch up (120) or down
// (-120, read as 65416); bigger or finer steps don't scroll.
void onMouseWheel(WPARAM wParam)
{
    const unsigned int NotchDown = 0x10000 - WHEEL_DELTA;
    unsigned int delta = HIWORD(wParam);
    if (delta == WHEEL_DELTA)
        postScrollRequest(SB_PAGEUP);
    else if (delta == NotchDown)
        postScrollRequest(SB_PAGEDOWN);
}

void postScrollRequest(int request)
{
    postRequestTo(gPlayer.mainWindow, request);
}

// The request's high word holds the position as the scroll bar's own would;
// the main window passes on only the request, so the position waits here.
void postScrollTo(int position)
{
    if (!gPlayer.mainWindow)
        return;
    if (position < 0)
        position = 0;
    if (position > 0xFFFF)
        position = 0xFFFF;
    gShellState.thumbTarget = position;
    PostMessageA(gPlayer.mainWindow, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position),
                 (LPARAM)gShellState.scrollBar);
}

int currentScrollPosition()
{
    SCROLLINFO position = {};
    position.cbSize = sizeof position;
    position.fMask = SIF_POS;
    if (!GetScrollInfo(gShellState.scrollBar, SB_CTL, &position))
        return 0;
    return position.nPos;
}
