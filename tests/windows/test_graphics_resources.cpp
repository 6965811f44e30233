// Graphics objects of the real board over a long run. Wine's GetGuiResources
// gives 0, so leaks are caught by behaviour: the colour handlers hand out a
// small fixed set of brushes, the same handle for the same colour on every
// request; a picture replaced by a reveal is deleted; and thousands of
// scroll requests and reveals leave the brushes and the shown bitmaps as
// they were, with the board still answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/answer_check.h"
#include "board/board_colours.h"
#include "board/board_ids.h"
#include "run/player_state.h"
#include "shell/scrolling.h"
#include "test_media.h"
#include "test_windows.h"

namespace {

// The test executable's pictures: IMG 401 to 404 for questions 1 to 4 and
// reveal pictures IMG 10401 to 10403 for questions 1 to 3.
const int RevealedQuestions = 3;
// Brushes a board can hand out: the quiz's own, the four verdict and role
// colours, and the platform's default answer.
const size_t MostBrushes = 6;

// The user types text into field k and clicks into another field, which
// makes field k be judged.
void enterAnswer(int k, const std::string &text)
{
    SetFocus(answerField(k));
    SetWindowTextA(answerField(k), text.c_str());
    SetFocus(answerField(k == 1 ? 2 : 1));
    pumpMessages();
}

BOOL CALLBACK addStatic(HWND control, LPARAM parameter)
{
    char className[32] = "";
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0)
        reinterpret_cast<std::vector<HWND> *>(parameter)->push_back(control);
    return TRUE;
}

std::vector<HWND> boardStatics()
{
    std::vector<HWND> statics;
    EnumChildWindows(gPlayer.board, addStatic, reinterpret_cast<LPARAM>(&statics));
    return statics;
}

HBRUSH askColour(UINT message, HWND control)
{
    HDC dc = GetDC(control);
    HBRUSH brush = (HBRUSH)SendMessageA(gPlayer.board, message, (WPARAM)dc, (LPARAM)control);
    ReleaseDC(control, dc);
    return brush;
}

// Every brush the board hands out for its background and its static
// controls, each asked for three times; the three answers must agree and
// each must be a live brush.
std::set<HBRUSH> brushesInUse()
{
    std::set<HBRUSH> brushes;
    std::vector<HWND> controls = boardStatics();
    EXPECT_FALSE(controls.empty());
    for (HWND control : controls) {
        HBRUSH first = askColour(WM_CTLCOLORSTATIC, control);
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(askColour(WM_CTLCOLORSTATIC, control), first) << GetDlgCtrlID(control);
        if (first)
            brushes.insert(first);
    }
    HBRUSH background = askColour(WM_CTLCOLORDLG, gPlayer.board);
    EXPECT_EQ(background, boardBrush(gPlayer.quiz->boardColour));
    brushes.insert(background);
    for (HBRUSH brush : brushes)
        EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    return brushes;
}

HBITMAP shownBitmap(int question)
{
    return (HBITMAP)SendMessageA(GetDlgItem(gPlayer.board, PictureBoxBase + question), STM_GETIMAGE,
                                 IMAGE_BITMAP, 0);
}

std::vector<HBITMAP> shownBitmaps()
{
    std::vector<HBITMAP> bitmaps;
    for (int question = 1; question <= RevealedQuestions; ++question)
        bitmaps.push_back(shownBitmap(question));
    return bitmaps;
}

void repaintBoard()
{
    RedrawWindow(gPlayer.board, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpMessages();
}

class GraphicsResources : public testing::Test {
protected:
    OpenTestQuiz player;

    void open(int kind, int questions, int answers, int revealMode)
    {
        openTestQuiz(&player, "graphics-resources", kind, questions, answers, revealMode);
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
    }
};

TEST_F(GraphicsResources, ColourHandlersHandOutAFixedSetOfBrushesWhateverTheVerdicts)
{
    open(Text, 4, 1, CaptionText);
    // One label of each colour: right, anagram, wrong, and "?" (not judged).
    enterAnswer(1, "reponse1");
    enterAnswer(2, "eponser2");
    enterAnswer(3, "faux");
    repaintBoard();
    std::set<HBRUSH> brushes = brushesInUse();
    EXPECT_LE(brushes.size(), MostBrushes);

    // Other verdicts in the same labels, and painting, reuse those brushes.
    for (int round = 0; round < 3; ++round) {
        enterAnswer(1, round % 2 ? "reponse1" : "faux");
        enterAnswer(2, round % 2 ? "eponser2" : "reponse2");
        enterAnswer(3, round % 2 ? "faux" : "eponser3");
        enterAnswer(4, round % 2 ? "reponse4" : "");
        repaintBoard();
        std::set<HBRUSH> again = brushesInUse();
        EXPECT_TRUE(std::includes(brushes.begin(), brushes.end(), again.begin(), again.end()))
            << "round " << round;
    }
}

// A board of four picture questions (enough to scroll) with every colour in
// use before the counts start: right (with its reveal), anagram, wrong and
// "?". The scroll requests and the reveals are two tests, so that they run
// side by side.
class ManyRequests : public GraphicsResources {
protected:
    std::set<HBRUSH> brushes;
    std::vector<HBITMAP> bitmaps;

    void SetUp() override
    {
        open(Picture, 4, 1, SecondPicture);
        enterAnswer(1, "reponse1");
        enterAnswer(2, "eponser2");
        enterAnswer(4, "faux");
        brushes = brushesInUse();
        EXPECT_LE(brushes.size(), MostBrushes);
        bitmaps = shownBitmaps();
        for (HBITMAP bitmap : bitmaps)
            ASSERT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    }

    // Still answering: a new request moves the board, a new answer is judged.
    void expectStillAnswering()
    {
        postScrollRequest(SB_PAGEDOWN);
        pumpMessages();
        EXPECT_GT(currentScrollPosition(), 0);
        enterAnswer(4, "reponse4");
        EXPECT_EQ(controlText(gPlayer.board, VerdictLabelBase + 4), "BRAVO");
    }
};

// Each scroll moves every control of the board; more questions would only
// make the run longer.
TEST_F(ManyRequests, ScrollRequestsLeaveBrushesAndBitmapsAsTheyWere)
{
    // 10,000 requests, as the keys and the scroll bar post them, handled as
    // they come in batches. Each page down is taken back by a page up.
    postScrollRequest(SB_PAGEDOWN);
    pumpMessages();
    ASSERT_GT(currentScrollPosition(), 0) << "the board must be able to scroll";
    postScrollRequest(SB_PAGEUP);
    const int Requests = 10000;
    for (int n = 2; n < Requests; ++n) {
        postScrollRequest(n % 2 ? SB_PAGEUP : SB_PAGEDOWN);
        if (n % 100 == 99)
            pumpMessages();
    }
    pumpMessages();
    EXPECT_EQ(currentScrollPosition(), 0);
    EXPECT_EQ(shownBitmaps(), bitmaps);
    for (HBITMAP bitmap : bitmaps)
        EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(brushesInUse(), brushes);
    expectStillAnswering();
}

TEST_F(ManyRequests, RevealsLeaveBrushesAndBitmapsAsTheyWere)
{
    // 1,000 reveals: each right answer loads the reveal picture anew and the
    // bitmap it replaces must be gone.
    const int Reveals = 1000;
    std::vector<HBITMAP> replaced;
    for (int r = 0; r < Reveals; ++r) {
        int question = 1 + r % RevealedQuestions;
        HBITMAP before = shownBitmap(question);
        enterAnswer(question, "reponse" + std::to_string(question));
        HBITMAP after = shownBitmap(question);
        ASSERT_NE(after, before) << "reveal " << r;
        ASSERT_EQ(GetObjectType(before), 0u) << "reveal " << r << " kept the bitmap it replaced";
        replaced.push_back(before);
    }
    std::vector<HBITMAP> current = shownBitmaps();
    for (HBITMAP bitmap : current)
        EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    int stillAlive = 0;
    for (HBITMAP bitmap : replaced)
        if (GetObjectType(bitmap) != 0 && std::find(current.begin(), current.end(), bitmap) == current.end())
            ++stillAlive;
    EXPECT_EQ(stillAlive, 0);
    // Every question is solved now; the anagram label comes back as before.
    std::set<HBRUSH> solved = brushesInUse();
    EXPECT_TRUE(std::includes(brushes.begin(), brushes.end(), solved.begin(), solved.end()));
    enterAnswer(2, "eponser2");
    EXPECT_EQ(brushesInUse(), brushes);
    expectStillAnswering();
}

} // namespace
