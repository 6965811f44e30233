// What the board tells the main window: the notifications it sends its
// parent as fields are judged and keys move it, in their order, and what the
// main window does with each one it is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_ids.h"
#include "board/board_notify.h"
#include "judge/judge.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "shell/scrolling.h"
#include "test_windows.h"

namespace {

struct Heard {
    UINT message;
    WPARAM wParam;
    std::string score, code; // the texts of a score notification
};

std::vector<Heard> gHeard;
WNDPROC gMainProc = nullptr;

// Notes each board notification that reaches the main window, then lets the
// main window's own procedure handle it.
LRESULT CALLBACK listeningProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= BoardScoreChanged && message <= BoardScrollPosition) {
        Heard heard = {message, wParam, "", ""};
        if (message == BoardScoreChanged) {
            heard.score = reinterpret_cast<const char *>(wParam);
            heard.code = reinterpret_cast<const char *>(lParam);
        }
        gHeard.push_back(heard);
    }
    return CallWindowProcA(gMainProc, window, message, wParam, lParam);
}

std::vector<UINT> heardMessages()
{
    std::vector<UINT> messages;
    for (const Heard &heard : gHeard)
        messages.push_back(heard.message);
    return messages;
}

std::string headerText(int id)
{
    return controlText(gPlayer.mainWindow, id);
}

// A key released in the focused field, as the keyboard delivers it.
void releaseKey(UINT key)
{
    LPARAM data = 1 | (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16) | (1u << 30) | (1u << 31);
    PostMessageA(GetFocus(), WM_KEYUP, key, data);
    pumpMessages();
}

class BoardNotify : public testing::Test {
protected:
    OpenTestQuiz player;

    // A text quiz of 30 questions: its range is 0 .. 22 (maximum 31, page 10).
    void SetUp() override
    {
        openTestQuiz(&player, "board-notify", Text, 30, 1, CaptionText);
        gMainProc = (WNDPROC)SetWindowLongPtrA(gPlayer.mainWindow, GWLP_WNDPROC, (LONG_PTR)listeningProc);
        gHeard.clear();
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
    }
};

TEST_F(BoardNotify, MainWindowShowsTheScoreItIsSent)
{
    SendMessageA(gPlayer.mainWindow, BoardScoreChanged, (WPARAM) " 7 / 30", (LPARAM) "code7");
    EXPECT_EQ(headerText(ScoreLabelId), " 7 / 30");
    EXPECT_EQ(headerText(CodeLabelId), "code7");
    SendMessageA(gPlayer.mainWindow, BoardScoreChanged, (WPARAM) " 0 / 30", (LPARAM) "      ");
    EXPECT_EQ(headerText(ScoreLabelId), " 0 / 30");
    EXPECT_EQ(headerText(CodeLabelId), "      ");
}

// Each scroll notification in turn, from the position the one before left.
TEST_F(BoardNotify, MainWindowScrollsAsItIsToldAndAnswersThePosition)
{
    struct ScrollCase {
        UINT message;
        int wParam;
        int position; // once the posted request is handled
    };
    const ScrollCase cases[] = {
        {BoardScrollTo, 12, 12},
        {BoardScrollRequest, SB_PAGEUP, 2},
        {BoardScrollRequest, SB_PAGEUP, 0},
        {BoardScrollRequest, SB_PAGEDOWN, 10},
        {BoardScrollTo, 99, 22}, // clamped to the end of the range
        {BoardScrollRequest, SB_TOP, 0},
        {BoardScrollTo, -5, 0}, // below the range: the top
    };
    for (const ScrollCase &row : cases) {
        SCOPED_TRACE(row.wParam);
        SendMessageA(gPlayer.mainWindow, row.message, (WPARAM)(INT_PTR)row.wParam, 0);
        pumpMessages();
        EXPECT_EQ(currentScrollPosition(), row.position);
        EXPECT_EQ(SendMessageA(gPlayer.mainWindow, BoardScrollPosition, 0, 0), row.position);
    }
}

// F1 judges every field it fills, then sends the board's new score once,
// when the fill is done.
TEST_F(BoardNotify, F1SendsTheScoreOfTheFilledBoardOnce)
{
    SetFocus(answerField(1));
    pumpMessages();
    SetWindowTextA(answerField(1), "reponse2");
    gHeard.clear();
    releaseKey(VK_F1);
    ASSERT_EQ(heardMessages(), std::vector<UINT> {BoardScoreChanged});
    EXPECT_EQ(gHeard[0].score, " 1 / 30");
    EXPECT_EQ(gHeard[0].code, "code1");
    // The last field too, judged when the focus came back to field 1.
    EXPECT_EQ(controlText(gPlayer.board, VerdictLabelBase + 30), judgeAnswer("reponse30", "reponse2"));
    EXPECT_EQ(headerText(ScoreLabelId), " 1 / 30");
}

// A field left with its answer right: the new score reaches the header
// within the focus move itself, before any message is handled.
TEST_F(BoardNotify, AJudgedFieldSendsTheNewScoreBeforeTheFocusMoveReturns)
{
    SetFocus(answerField(1));
    pumpMessages();
    SetWindowTextA(answerField(1), "reponse1");
    gHeard.clear();
    SetFocus(answerField(2));
    ASSERT_EQ(heardMessages(), std::vector<UINT> {BoardScoreChanged});
    EXPECT_EQ(gHeard[0].score, " 1 / 30");
    EXPECT_EQ(gHeard[0].code, "code1");
    EXPECT_EQ(headerText(ScoreLabelId), " 1 / 30");
    EXPECT_EQ(headerText(CodeLabelId), "code1");
}

TEST_F(BoardNotify, PageKeysInAFieldAskTheMainWindowToScroll)
{
    SetFocus(answerField(1));
    pumpMessages();
    gHeard.clear();
    releaseKey(VK_NEXT);
    ASSERT_EQ(heardMessages(), std::vector<UINT> {BoardScrollRequest});
    EXPECT_EQ(gHeard[0].wParam, static_cast<WPARAM>(SB_PAGEDOWN));
    EXPECT_EQ(currentScrollPosition(), 10);
    gHeard.clear();
    releaseKey(VK_PRIOR);
    ASSERT_EQ(heardMessages(), std::vector<UINT> {BoardScrollRequest});
    EXPECT_EQ(gHeard[0].wParam, static_cast<WPARAM>(SB_PAGEUP));
    EXPECT_EQ(currentScrollPosition(), 0);
}

// Tab to a field below the board: the field is judged, the board asks where
// it stands and where to go, and the field left is judged again as the
// focus moves.
TEST_F(BoardNotify, TabToAFieldBelowTheBoardAsksThePositionThenScrollsThere)
{
    SetFocus(answerField(29));
    pumpMessages();
    gHeard.clear();
    releaseKey(VK_TAB);
    const std::vector<UINT> expected = {BoardScoreChanged, BoardScrollPosition, BoardScrollTo,
                                        BoardScoreChanged};
    ASSERT_EQ(heardMessages(), expected);
    int target = static_cast<int>((INT_PTR)gHeard[2].wParam);
    EXPECT_GT(target, 0);
    EXPECT_EQ(target % ScrollPage, 0); // whole pages from the top
    EXPECT_EQ(currentScrollPosition(), target < 22 ? target : 22);
    EXPECT_EQ(GetFocus(), answerField(30));
}

} // namespace
