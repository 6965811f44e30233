// Scrolling the board from the real main window's scroll bar, keys and
// wheel, with real messages.
#include <gtest/gtest.h>

#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "shell/player_start.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "test_windows.h"

namespace {

SCROLLINFO scrollState()
{
    SCROLLINFO state = {};
    state.cbSize = sizeof state;
    state.fMask = SIF_ALL;
    GetScrollInfo(gShellState.scrollBar, SB_CTL, &state);
    return state;
}

void sendRequest(int request)
{
    SendMessageA(gPlayer.mainWindow, WM_VSCROLL, MAKEWPARAM(request, 0), (LPARAM)gShellState.scrollBar);
}

// Places the thumb without moving the board, as a starting point.
void startAt(int position)
{
    SetScrollPos(gShellState.scrollBar, SB_CTL, position, TRUE);
    ASSERT_EQ(currentScrollPosition(), position);
}

// Takes one posted scroll request off the queue and checks that it is a
// request of the main window from its scroll bar; -1 when there is none.
int takePostedRequest()
{
    MSG message;
    if (!PeekMessageA(&message, gPlayer.mainWindow, WM_VSCROLL, WM_VSCROLL, PM_REMOVE))
        return -1;
    EXPECT_EQ(message.lParam, (LPARAM)gShellState.scrollBar);
    DispatchMessageA(&message);
    return LOWORD(message.wParam);
}

// Counts the board's paints while a test subclasses it.
WNDPROC gBoardProc = nullptr;
int gBoardPaints = 0;

LRESULT CALLBACK countingBoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++gBoardPaints;
    return CallWindowProcA(gBoardProc, window, message, wParam, lParam);
}

class ScrollingTest : public ::testing::Test {
protected:
    OpenTestQuiz player;

    void openQuiz(int kind, int questionCount)
    {
        openTestQuiz(&player, nullptr, kind, questionCount, 1, CaptionText);
        ASSERT_NE(gPlayer.mainWindow, nullptr);
        ASSERT_NE(gShellState.scrollBar, nullptr);
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
    }
};

TEST_F(ScrollingTest, ScrollBarIsAVerticalControlBesideTheBoard)
{
    openQuiz(Text, 30);
    EXPECT_EQ(GetDlgItem(gPlayer.mainWindow, ScrollBarId), gShellState.scrollBar);
    char className[64] = "";
    GetClassNameA(gShellState.scrollBar, className, sizeof className);
    EXPECT_STREQ(className, "ScrollBar");
    LONG style = GetWindowLongA(gShellState.scrollBar, GWL_STYLE);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_EQ(style & SBS_VERT, SBS_VERT);
    RECT client;
    GetClientRect(gPlayer.mainWindow, &client);
    RECT place = placeIn(gPlayer.mainWindow, gShellState.scrollBar);
    EXPECT_EQ(place.left, client.right - 25);
    EXPECT_EQ(place.top, 50);
    EXPECT_EQ(place.right - place.left, 17);
    EXPECT_EQ(place.bottom - place.top, client.bottom - 68);
}

// Before the first size notification the bar sits where it was created, and
// the first request is waiting in the queue: a thumb position from the bar.
TEST(Scrolling, CreationPlacesTheBarAndPostsAThumbPositionRequest)
{
    Quiz quiz;
    ASSERT_NE(createMainWindowAlone(&quiz, Text, 30, 1), nullptr);

    RECT place = placeIn(gPlayer.mainWindow, gShellState.scrollBar);
    EXPECT_EQ(place.left, 840);
    EXPECT_EQ(place.top, 50);
    EXPECT_EQ(place.right - place.left, 17);
    EXPECT_EQ(place.bottom - place.top, 500);
    EXPECT_EQ(takePostedRequest(), SB_THUMBPOSITION);
    EXPECT_EQ(takePostedRequest(), -1);
    EXPECT_EQ(currentScrollPosition(), 0);
    destroyMainWindowAlone(&quiz);
}

// The bar's range is 0..M with a page of 10, and the position reaches
// M - 9 at most; below a range of one page the board can't scroll.
TEST_F(ScrollingTest, RangeFollowsKindAndQuestionCount)
{
    struct RangeCase {
        int kind;
        int questionCount;
        int maximum;      // of the bar's range
        unsigned page;    // the bar cuts the page of 10 to the range
        int lastPosition; // the bottom
    };
    const RangeCase cases[] = {
        {Text, 21, 8, 9, 0},    {Text, 22, 11, 10, 2},   {Text, 30, 31, 10, 22}, {Picture, 9, 50, 10, 41},
        {Video, 9, 50, 10, 41}, {Audio, 30, 77, 10, 68}, {Text, 10, 0, 1, 0}, // M = -19: an empty range
        {7, 30, 0, 1, 0},                                                     // an unknown kind
    };
    for (const RangeCase &row : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " N " << row.questionCount);
        openQuiz(row.kind, row.questionCount);
        SCROLLINFO state = scrollState();
        EXPECT_EQ(state.nMin, 0);
        EXPECT_EQ(state.nMax, row.maximum);
        EXPECT_EQ(state.nPage, row.page);
        EXPECT_EQ(state.nPos, 0);
        sendRequest(SB_BOTTOM);
        EXPECT_EQ(currentScrollPosition(), row.lastPosition);
        sendRequest(SB_PAGEDOWN);
        EXPECT_EQ(currentScrollPosition(), row.lastPosition);
        sendRequest(SB_TOP);
        EXPECT_EQ(currentScrollPosition(), 0);
        sendRequest(SB_PAGEUP);
        EXPECT_EQ(currentScrollPosition(), 0);
    }
}

// A text quiz of 30 questions: positions 0 to 22.
TEST_F(ScrollingTest, EachRequestCodeMovesToItsPosition)
{
    openQuiz(Text, 30);
    struct RequestCase {
        int start;
        int request;
        int position;
    };
    const RequestCase cases[] = {
        {0, SB_LINEDOWN, 5},
        {10, SB_LINEUP, 5},
        {3, SB_LINEUP, 0},
        {20, SB_LINEDOWN, 22},
        {0, SB_PAGEDOWN, 10},
        {15, SB_PAGEDOWN, 22},
        {15, SB_PAGEUP, 5},
        {7, SB_PAGEUP, 0},
        {15, SB_TOP, 0},
        {4, SB_BOTTOM, 22},
        // Not dragging: the track position is the position.
        {12, SB_THUMBPOSITION, 12},
        {12, SB_THUMBTRACK, 12},
        {12, SB_ENDSCROLL, 12},
        {12, 99, 12},
    };
    for (const RequestCase &row : cases) {
        SCOPED_TRACE(testing::Message() << "from " << row.start << " request " << row.request);
        startAt(row.start);
        sendRequest(row.request);
        EXPECT_EQ(currentScrollPosition(), row.position);
        EXPECT_EQ(scrollState().nPos, row.position);
    }
}

// Dragging the thumb: the bar's own tracking sends thumb requests whose
// track position the board follows live.
TEST_F(ScrollingTest, DraggingTheThumbScrollsTheBoard)
{
    openQuiz(Text, 30);
    HWND probe = CreateWindowExA(0, "Static", "probe", WS_CHILD | WS_VISIBLE, 20, 400, 60, 20, gPlayer.board,
                                 nullptr, gPlayer.instance, nullptr);
    RECT bar;
    GetClientRect(gShellState.scrollBar, &bar);
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    int x = bar.right / 2;
    int thumbY = arrow + 3;
    int endY = bar.bottom - arrow - 3;
    PostMessageA(gShellState.scrollBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, (thumbY + endY) / 2));
    PostMessageA(gShellState.scrollBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, endY));
    PostMessageA(gShellState.scrollBar, WM_LBUTTONUP, 0, MAKELPARAM(x, endY));
    SendMessageA(gShellState.scrollBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, thumbY));
    pumpMessages();
    int position = currentScrollPosition();
    EXPECT_GT(position, 0);
    EXPECT_EQ(placeIn(gPlayer.board, probe).top, 400 - 10 * position);
}

// The board's children follow the position: layout place minus 10p; a
// request that leaves the position alone moves and repaints nothing.
TEST_F(ScrollingTest, BoardContentsMoveByTenPixelsPerUnit)
{
    openQuiz(Text, 30);
    HWND probe = CreateWindowExA(0, "Static", "probe", WS_CHILD | WS_VISIBLE, 20, 300, 60, 20, gPlayer.board,
                                 nullptr, gPlayer.instance, nullptr);
    ASSERT_NE(probe, nullptr);
    gBoardPaints = 0;
    gBoardProc = (WNDPROC)SetWindowLongPtrA(gPlayer.board, GWLP_WNDPROC, (LONG_PTR)countingBoardProc);

    struct MoveCase {
        int request;
        int position;
        int repainted;
    };
    const MoveCase cases[] = {
        {SB_PAGEDOWN, 10, 1}, {SB_LINEDOWN, 15, 1}, {SB_BOTTOM, 22, 1}, {SB_PAGEDOWN, 22, 0},
        {SB_LINEUP, 17, 1},   {SB_TOP, 0, 1},       {SB_LINEUP, 0, 0},  {SB_ENDSCROLL, 0, 0},
    };
    for (const MoveCase &row : cases) {
        SCOPED_TRACE(testing::Message() << "request " << row.request);
        ValidateRect(gPlayer.board, nullptr);
        gBoardPaints = 0;
        sendRequest(row.request);
        ASSERT_EQ(currentScrollPosition(), row.position);
        RECT place = placeIn(gPlayer.board, probe);
        EXPECT_EQ(place.left, 20);
        EXPECT_EQ(place.top, 300 - 10 * row.position);
        EXPECT_EQ(place.bottom - place.top, 20);
        // Repainted at once: the paint came during the request and nothing
        // is left to paint afterwards.
        EXPECT_EQ(gBoardPaints > 0, row.repainted != 0);
        EXPECT_FALSE(GetUpdateRect(gPlayer.board, nullptr, FALSE));
    }
    SetWindowLongPtrA(gPlayer.board, GWLP_WNDPROC, (LONG_PTR)gBoardProc);
}

// Keys and characters post their request to the main window; nothing moves
// until the queue is handled. From position 11 of 0..22.
TEST_F(ScrollingTest, KeysAndCharactersPostScrollRequests)
{
    openQuiz(Text, 30);
    struct KeyCase {
        WPARAM key;
        int request; // -1: none
        int position;
    };
    const KeyCase keys[] = {
        {33, SB_PAGEUP, 1},    // Page Up
        {34, SB_PAGEDOWN, 21}, // Page Down
        {35, SB_BOTTOM, 22},   // End
        {36, SB_TOP, 0},       // Home
        {38, SB_PAGEUP, 1},    // Up
        {40, SB_PAGEDOWN, 21}, // Down
        {37, -1, 11},          // Left
        {39, -1, 11},          // Right
        {'A', -1, 11},         {13, -1, 11}, {0, -1, 11},
    };
    const UINT messages[] = {WM_KEYUP, WM_CHAR, WM_SYSKEYUP};
    for (UINT message : messages) {
        for (const KeyCase &row : keys) {
            SCOPED_TRACE(testing::Message() << "message " << message << " key " << row.key);
            pumpMessages();
            startAt(11);
            EXPECT_EQ(SendMessageA(gPlayer.mainWindow, message, row.key, 0), 0);
            EXPECT_EQ(currentScrollPosition(), 11);
            EXPECT_EQ(takePostedRequest(), row.request);
            EXPECT_EQ(takePostedRequest(), -1);
            EXPECT_EQ(currentScrollPosition(), row.position);
        }
    }
}

// One notch either way pages; a double notch or a fine step does nothing.
TEST_F(ScrollingTest, WheelPagesOnlyForOneNotch)
{
    openQuiz(Audio, 30);
    struct WheelCase {
        short delta;
        int request;
        int position;
    };
    const WheelCase cases[] = {
        {120, SB_PAGEUP, 20}, {-120, SB_PAGEDOWN, 40}, {240, -1, 30}, {-240, -1, 30},
        {60, -1, 30},         {-60, -1, 30},           {0, -1, 30},
    };
    for (const WheelCase &row : cases) {
        SCOPED_TRACE(row.delta);
        pumpMessages();
        startAt(30);
        WPARAM wParam = MAKEWPARAM(0, (WORD)row.delta);
        EXPECT_EQ(SendMessageA(gPlayer.mainWindow, WM_MOUSEWHEEL, wParam, MAKELPARAM(400, 300)), 0);
        EXPECT_EQ(currentScrollPosition(), 30);
        EXPECT_EQ(takePostedRequest(), row.request);
        EXPECT_EQ(currentScrollPosition(), row.position);
    }
}

TEST_F(ScrollingTest, PostedRequestsGoToTheMainWindow)
{
    openQuiz(Text, 30);
    pumpMessages();
    postScrollRequest(SB_PAGEDOWN);
    postScrollRequest(SB_LINEDOWN);
    EXPECT_EQ(currentScrollPosition(), 0);
    pumpMessages();
    EXPECT_EQ(currentScrollPosition(), 15);
}

// A main window made again in the same run starts at the top with its own
// bar and range.
TEST_F(ScrollingTest, NewMainWindowStartsAfresh)
{
    openQuiz(Text, 30);
    sendRequest(SB_BOTTOM);
    ASSERT_EQ(currentScrollPosition(), 22);
    openQuiz(Text, 22);
    EXPECT_EQ(GetDlgItem(gPlayer.mainWindow, ScrollBarId), gShellState.scrollBar);
    EXPECT_EQ(currentScrollPosition(), 0);
    sendRequest(SB_BOTTOM);
    EXPECT_EQ(currentScrollPosition(), 2);
}

} // namespace
