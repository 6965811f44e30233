// The answer fields' keyboard: judging on Enter and focus loss, Tab and
// Shift+Tab between fields with the board kept in view, scroll keys, the
// selection on focus and F1. Keys arrive as the keyboard delivers them: key
// messages posted to the focused field and taken through the test's message
// loop, which makes the characters as the player's loop does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_ids.h"
#include "judge/judge.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "test_windows.h"

namespace {

int focusedField()
{
    HWND focus = GetFocus();
    return focus && GetParent(focus) == gPlayer.board ? GetDlgCtrlID(focus) - AnswerFieldBase : 0;
}

LPARAM keyData(UINT key, bool up, bool alt)
{
    LPARAM data = 1 | (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16);
    if (alt)
        data |= 1 << 29;
    if (up)
        data |= (1u << 30) | (1u << 31);
    return data;
}

// Posts one key message to the focused window and handles it.
void postKey(UINT message, UINT key)
{
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    bool alt = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
    PostMessageA(GetFocus(), message, key, keyData(key, up, alt));
    pumpMessages();
}

// A whole keystroke in the focused window: down, its character, up.
void pressKey(UINT key)
{
    HWND target = GetFocus();
    PostMessageA(target, WM_KEYDOWN, key, keyData(key, false, false));
    pumpMessages();
    PostMessageA(target, WM_KEYUP, key, keyData(key, true, false));
    pumpMessages();
}

// Shift held in the thread's keyboard state while the keystroke is handled.
void pressWithShift(UINT key)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
    SetKeyboardState(keys);
    pressKey(key);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
    SetKeyboardState(keys);
}

// The field lies wholly inside the board's client area.
bool fieldVisible(int k)
{
    RECT client;
    GetClientRect(gPlayer.board, &client);
    RECT place = placeIn(gPlayer.board, answerField(k));
    return place.top >= client.top && place.bottom <= client.bottom;
}

void scrollTo(int request, int pages = 1)
{
    for (int n = 0; n < pages; ++n)
        postScrollRequest(request);
    pumpMessages();
}

class AnswerKeys : public testing::Test {
protected:
    OpenTestQuiz player;

    void open(int kind, int questions, int answers)
    {
        openTestQuiz(&player, "answer-keys", kind, questions, answers, CaptionText);
        SetForegroundWindow(gPlayer.mainWindow);
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
    }

    std::string text(int k)
    {
        return controlText(gPlayer.board, AnswerFieldBase + k);
    }
    std::string verdict(int k)
    {
        return controlText(gPlayer.board, VerdictLabelBase + k);
    }
};

TEST_F(AnswerKeys, TabInTheLastFieldGoesToTheFirstAndTheTopOfTheBoard)
{
    open(Picture, 9, 1);
    scrollTo(SB_BOTTOM);
    ASSERT_GT(currentScrollPosition(), 0);
    SetFocus(answerField(9));
    SetWindowTextA(answerField(9), "reponse9");
    pressKey(VK_TAB);
    EXPECT_EQ(focusedField(), 1);
    EXPECT_EQ(currentScrollPosition(), 0);
    EXPECT_EQ(verdict(9), "BRAVO");
    EXPECT_EQ(text(9), "reponse9"); // the Tab character was not typed
}

TEST_F(AnswerKeys, ShiftTabGoesBackAndWrapsToTheLastField)
{
    open(Picture, 9, 1);
    SetFocus(answerField(1));
    SetWindowTextA(answerField(1), "reponse1");
    pressWithShift(VK_TAB);
    EXPECT_EQ(focusedField(), 9);
    EXPECT_EQ(verdict(1), "BRAVO");
    EXPECT_TRUE(fieldVisible(9)); // the board followed the focus down

    SetFocus(answerField(2));
    pressWithShift(VK_TAB);
    EXPECT_EQ(focusedField(), 1);
    EXPECT_EQ(currentScrollPosition(), 0);
}

// Tab to the first field of a later row, or Shift+Tab back to one above the
// board's view, brings the field into view before it takes the focus; a
// target already in view moves nothing.
TEST_F(AnswerKeys, TabKeepsTheTargetFieldInView)
{
    const struct {
        const char *what;
        int kind, questions, answers;
        bool fromBottom, shift;
        int from, to;
        bool alreadyVisible;
    } cases[] = {
        {"picture, second row", Picture, 9, 1, false, false, 3, 4, false},
        {"picture, third row", Picture, 9, 1, false, false, 6, 7, false},
        {"picture, two answers", Picture, 9, 2, false, false, 6, 7, false},
        {"video, third row", Video, 9, 1, false, false, 6, 7, false},
        {"audio, sixth row", Audio, 30, 1, false, false, 15, 16, false},
        {"text, line 25", Text, 40, 1, false, false, 24, 25, false},
        {"text, back up to line 4", Text, 40, 1, true, true, 5, 4, false},
        {"picture, same row", Picture, 9, 1, false, false, 1, 2, true},
        {"audio, second row in view", Audio, 30, 1, false, false, 3, 4, true},
        {"video, second row in view", Video, 6, 1, false, false, 3, 4, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open(c.kind, c.questions, c.answers);
        if (c.fromBottom)
            scrollTo(SB_BOTTOM);
        ASSERT_NE(answerField(c.to), nullptr);
        int before = currentScrollPosition();
        SetFocus(answerField(c.from));
        if (c.shift)
            pressWithShift(VK_TAB);
        else
            pressKey(VK_TAB);
        EXPECT_EQ(focusedField(), c.to);
        EXPECT_TRUE(fieldVisible(c.to));
        if (c.alreadyVisible)
            EXPECT_EQ(currentScrollPosition(), before);
        else
            EXPECT_NE(currentScrollPosition(), before);
    }
}

// Shift+Tab from field 1 of a full picture quiz: the last field is many
// pages away, and the board jumps there with one request, to the position
// that that many page steps reach (clamped at the end of the range), before
// the field takes the focus.
TEST_F(AnswerKeys, AFarTargetIsBroughtIntoViewWithOneScrollRequest)
{
    open(Picture, 90, 1);
    SetFocus(answerField(1));
    pumpMessages();
    RECT client;
    GetClientRect(gPlayer.board, &client);
    RECT place = placeIn(gPlayer.board, answerField(90));
    int pages = (place.bottom - client.bottom + 99) / 100;
    ASSERT_GT(pages, 20);
    SCROLLINFO range = {};
    range.cbSize = sizeof range;
    range.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(gShellState.scrollBar, SB_CTL, &range);
    int expected = std::min(10 * pages, range.nMax - static_cast<int>(range.nPage) + 1);

    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
    SetKeyboardState(keys);
    PostMessageA(answerField(1), WM_KEYUP, VK_TAB, keyData(VK_TAB, true, false));
    MSG message;
    while (PeekMessageA(&message, answerField(1), WM_KEYUP, WM_KEYUP, PM_REMOVE))
        DispatchMessageA(&message);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(focusedField(), 90);

    int requests = 0;
    while (PeekMessageA(&message, gPlayer.mainWindow, WM_VSCROLL, WM_VSCROLL, PM_REMOVE)) {
        ++requests;
        EXPECT_EQ(LOWORD(message.wParam), SB_THUMBPOSITION);
        DispatchMessageA(&message);
    }
    EXPECT_EQ(requests, 1);
    pumpMessages();
    EXPECT_EQ(currentScrollPosition(), expected);
    EXPECT_TRUE(fieldVisible(90));

    // And back up: Tab from the last field returns to the top.
    pressKey(VK_TAB);
    EXPECT_EQ(focusedField(), 1);
    EXPECT_EQ(currentScrollPosition(), 0);
}

TEST_F(AnswerKeys, EnterJudgesInPlaceAndNeitherEnterNorTabIsTyped)
{
    open(Text, 3, 1);
    SetFocus(answerField(2));
    SetWindowTextA(answerField(2), "reponse2");
    ASSERT_EQ(verdict(2), "?");
    pressKey(VK_RETURN);
    EXPECT_EQ(verdict(2), "BRAVO");
    EXPECT_EQ(focusedField(), 2);
    EXPECT_EQ(text(2), "reponse2");
    EXPECT_EQ(controlText(gPlayer.mainWindow, ScoreLabelId), " 1 / 3");

    // Characters on their own: the two line keys never reach the edit control.
    SetWindowTextA(answerField(2), "");
    for (WPARAM c : {WPARAM('a'), WPARAM(9), WPARAM(13), WPARAM('b')})
        PostMessageA(answerField(2), WM_CHAR, c, 1);
    pumpMessages();
    EXPECT_EQ(text(2), "ab");
    EXPECT_EQ(focusedField(), 2);
}

TEST_F(AnswerKeys, FocusSelectsTheFirstTwentyFiveCharacters)
{
    open(Text, 3, 1);
    const struct {
        const char *text;
        DWORD end;
    } cases[] = {{"abcdefghijklmnopqrstuvwxyz0123456789", 25}, {"abc", 3}, {"", 0}};
    for (const auto &c : cases) {
        SetWindowTextA(answerField(3), c.text);
        SetFocus(answerField(1));
        SetFocus(answerField(3));
        DWORD start = 99, end = 99;
        SendMessageA(answerField(3), EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        EXPECT_EQ(start, 0u) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

TEST_F(AnswerKeys, PageAndArrowKeysScrollOnReleaseOrWhilePressedWithAlt)
{
    open(Picture, 9, 1); // positions 0 to 41
    const struct {
        UINT message;
        UINT key;
        int position; // from 20
    } cases[] = {
        {WM_KEYDOWN, VK_NEXT, 20}, // acted on when it comes up
        {WM_KEYUP, VK_NEXT, 30},       {WM_KEYUP, VK_DOWN, 30},
        {WM_SYSKEYDOWN, VK_NEXT, 30}, // Alt+Page Down: when it goes down
        {WM_SYSKEYDOWN, VK_DOWN, 30},  {WM_KEYDOWN, VK_PRIOR, 20},
        {WM_KEYUP, VK_PRIOR, 10},      {WM_KEYUP, VK_UP, 10},
        {WM_SYSKEYDOWN, VK_PRIOR, 10}, {WM_SYSKEYUP, VK_NEXT, 20}, // Alt released: nothing more
        {WM_KEYUP, VK_HOME, 20},       {WM_KEYUP, VK_END, 20},
        {WM_KEYUP, VK_LEFT, 20},       {WM_KEYUP, VK_RIGHT, 20},
    };
    SetFocus(answerField(5));
    for (const auto &c : cases) {
        scrollTo(SB_TOP);
        scrollTo(SB_PAGEDOWN, 2);
        ASSERT_EQ(currentScrollPosition(), 20);
        postKey(c.message, c.key);
        EXPECT_EQ(currentScrollPosition(), c.position) << c.message << " " << c.key;
        EXPECT_EQ(focusedField(), 5);
    }
}

TEST_F(AnswerKeys, HomeAndEndMoveTheCaret)
{
    open(Text, 3, 1);
    SetFocus(answerField(1));
    SetWindowTextA(answerField(1), "abcdef");
    pressKey(VK_END);
    DWORD start = 99, end = 99;
    SendMessageA(answerField(1), EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 6u);
    EXPECT_EQ(end, 6u);
    pressKey(VK_HOME);
    SendMessageA(answerField(1), EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    EXPECT_EQ(currentScrollPosition(), 0);
}

// The expected answer of field k in a two-answer test quiz.
std::string expectedAnswer(int k)
{
    return (k % 2 ? "reponse" : "second") + std::to_string((k + 1) / 2);
}

TEST_F(AnswerKeys, F1CopiesTheFieldIntoEveryUnsolvedField)
{
    for (const char *typed : {"zzzz", "", "reponse3"}) {
        SCOPED_TRACE(typed);
        open(Text, 4, 2); // fields 1 to 8
        SetFocus(answerField(3));
        SetWindowTextA(answerField(3), "reponse2");
        SetFocus(answerField(8));
        SetWindowTextA(answerField(8), "second4");
        SetFocus(answerField(6));
        SetWindowTextA(answerField(6), "abc");
        SetFocus(answerField(1));
        ASSERT_EQ(verdict(3), "BRAVO");
        ASSERT_EQ(verdict(8), "BRAVO");
        SetWindowTextA(answerField(1), typed);
        pressKey(VK_F1);
        EXPECT_EQ(focusedField(), 1);
        SetFocus(answerField(3)); // the starting field is judged when it loses the focus
        for (int k : {1, 2, 4, 5, 6, 7}) {
            EXPECT_EQ(text(k), typed) << k;
            // Judged by its own focus loss against its own answer.
            EXPECT_EQ(verdict(k), judgeAnswer(expectedAnswer(k).c_str(), typed)) << k;
        }
        EXPECT_EQ(text(3), "reponse2");
        EXPECT_EQ(text(8), "second4");
        EXPECT_EQ(verdict(3), "BRAVO");
        EXPECT_EQ(verdict(8), "BRAVO");
    }
}

TEST_F(AnswerKeys, F1WhenEveryAnswerIsRightChangesNothing)
{
    open(Text, 3, 1);
    const char *answers[] = {"REPONSE1", "reponse2", " reponse3"};
    for (int k = 1; k <= 3; ++k) {
        SetFocus(answerField(k));
        SetWindowTextA(answerField(k), answers[k - 1]);
    }
    SetFocus(answerField(2));
    ASSERT_EQ(controlText(gPlayer.mainWindow, ScoreLabelId), " 3 / 3");
    pressKey(VK_F1);
    EXPECT_EQ(focusedField(), 2);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(text(k), answers[k - 1]);
        EXPECT_EQ(verdict(k), "BRAVO");
    }
}

// The whole path of real keyboard input: typing an answer and Tab through
// the system's input queue while the player window is active.
TEST_F(AnswerKeys, TypedAnswerAndTabThroughTheInputQueue)
{
    open(Text, 3, 1);
    SetFocus(answerField(1));
    std::vector<INPUT> inputs;
    auto key = [&inputs](WORD vk, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (char c : std::string("REPONSE1")) {
        key(c, false);
        key(c, true);
    }
    key(VK_TAB, false);
    key(VK_TAB, true);
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    // The input arrives through the X server: wait for the focus to move.
    for (int tries = 0; tries < 200 && focusedField() != 2; ++tries) {
        pumpMessages();
        Sleep(10);
    }
    EXPECT_EQ(focusedField(), 2);
    EXPECT_EQ(text(1), "reponse1");
    EXPECT_EQ(verdict(1), "BRAVO");
}

} // namespace
