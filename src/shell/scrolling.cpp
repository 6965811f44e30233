#include "shell/scrolling.h"

#include "board/board_geometry.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"

// Scroll state, remade whenever a main window creates its scroll bar.
HWND gScrollBar = nullptr;
static SCROLLINFO gScrollState = {};  // range 0..M, page, position and track position, in units
static int gThumbTarget = -1;         // where the board's last thumb request goes, until it is handled

namespace {

// The main window is not yet known by its global while it is being created,
// so the first request goes to the window given.
void postRequestTo(HWND window, int request)
{
    if (window)
        PostMessageA(window, WM_VSCROLL, MAKEWPARAM(request, 0), (LPARAM)gScrollBar);
}

int requestedPosition(int request)
{
    switch (request) {
    case SB_LINEUP:
        return gScrollState.nPos - 5;
    case SB_LINEDOWN:
        return gScrollState.nPos + 5;
    case SB_PAGEUP:
        return gScrollState.nPos - ScrollPage;
    case SB_PAGEDOWN:
        return gScrollState.nPos + ScrollPage;
    case SB_THUMBPOSITION:
        if (gThumbTarget >= 0) {
            int target = gThumbTarget;
            gThumbTarget = -1;
            return target;
        }
        return gScrollState.nTrackPos;
    case SB_THUMBTRACK:
        return gScrollState.nTrackPos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return gScrollState.nMax;
    }
    return gScrollState.nPos;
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
    gScrollBar = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 840, 50, 17, 500,
                                 mainWindow, (HMENU)ScrollBarId, gPlayer.instance, nullptr);
    int maximum = scrollMaximum(gPlayer.quiz->kind, gPlayer.quiz->questionCount);
    gScrollState = {};
    gScrollState.cbSize = sizeof gScrollState;
    gScrollState.fMask = SIF_RANGE | SIF_PAGE;
    // A maximum below the minimum is an empty range: position 0 for good.
    gScrollState.nMax = maximum < 0 ? 0 : maximum;
    gScrollState.nPage = ScrollPage;
    gThumbTarget = -1;
    SetScrollInfo(gScrollBar, SB_CTL, &gScrollState, TRUE);
    postRequestTo(mainWindow, SB_THUMBPOSITION);
}

void onVScroll(int request)
{
    gScrollState.cbSize = sizeof gScrollState;
    gScrollState.fMask = SIF_ALL;
    if (!GetScrollInfo(gScrollBar, SB_CTL, &gScrollState))
        return;
    int previous = gScrollState.nPos;
    gScrollState.nPos = requestedPosition(request);
    gScrollState.fMask = SIF_POS;
    SetScrollInfo(gScrollBar, SB_CTL, &gScrollState, TRUE);
    // The scroll bar clamps the position into 0 .. maximum - page + 1.
    GetScrollInfo(gScrollBar, SB_CTL, &gScrollState);
    if (gScrollState.nPos == previous)
        return;
    ScrollWindowEx(gPlayer.board, 0, (previous - gScrollState.nPos) * PixelsPerScrollUnit, nullptr, nullptr,
                   nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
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
    gThumbTarget = position;
    PostMessageA(gPlayer.mainWindow, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), (LPARAM)gScrollBar);
}

int currentScrollPosition()
{
    SCROLLINFO position = {};
    position.cbSize = sizeof position;
    position.fMask = SIF_POS;
    if (!GetScrollInfo(gScrollBar, SB_CTL, &position))
        return 0;
    return position.nPos;
}
