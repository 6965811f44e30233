// The board's colours with real windows: the colour requests that the
// platform sends for the dialog and its static controls, and the pixels that
// come out on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_colours.h"
#include "board/board_ids.h"
#include "run/player_state.h"
#include "test_windows.h"

namespace {

const COLORREF Green = RGB(0, 255, 0);
const COLORREF Orange = RGB(255, 100, 0);
const COLORREF Red = RGB(255, 0, 0);
const COLORREF PaleYellow = RGB(255, 255, 192);
// Set into a device context before a request, to see what the answer changes.
const COLORREF UntouchedBackground = RGB(1, 2, 3);
const COLORREF UntouchedText = RGB(4, 5, 6);

struct ColourAnswer {
    HBRUSH brush;        // what the board returned, or none for FALSE
    COLORREF background; // the device context's text background afterwards
    COLORREF text;       // its text colour afterwards
};

// The board's answer to the request that control sends before it paints.
// When the board's procedure answers FALSE the dialog manager gives the
// platform's default answer, the one that platformColour reads.
ColourAnswer askStaticColour(HWND control, int platformDefault = 0)
{
    HDC dc = GetDC(control);
    SetBkColor(dc, UntouchedBackground);
    SetTextColor(dc, UntouchedText);
    ColourAnswer answer;
    if (platformDefault)
        answer.brush = (HBRUSH)DefWindowProcA(gPlayer.board, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)control);
    else
        answer.brush = (HBRUSH)SendMessageA(gPlayer.board, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)control);
    answer.background = GetBkColor(dc);
    answer.text = GetTextColor(dc);
    ReleaseDC(control, dc);
    return answer;
}

ColourAnswer platformColour(HWND control)
{
    return askStaticColour(control, 1);
}

void expectPlatformColours(HWND control)
{
    ColourAnswer answer = askStaticColour(control);
    ColourAnswer platform = platformColour(control);
    EXPECT_EQ(answer.brush, platform.brush);
    EXPECT_EQ(answer.background, platform.background);
    EXPECT_EQ(answer.text, platform.text);
    EXPECT_NE(answer.brush, boardBrush(gPlayer.quiz->boardColour));
}

COLORREF brushColour(HBRUSH brush)
{
    LOGBRUSH description = {};
    EXPECT_EQ(GetObjectA(brush, sizeof description, &description), (int)sizeof description);
    EXPECT_EQ(description.lbStyle, (UINT)BS_SOLID);
    return description.lbColor;
}

// The first board child with id (ids 153, 156 and 3000 are shared).
HWND firstChild(int id)
{
    for (HWND child = GetWindow(gPlayer.board, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == id)
            return child;
    return nullptr;
}

// A pixel of control's client area, read back from the screen after the
// control has painted itself.
COLORREF paintedPixel(HWND control, int x, int y)
{
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
    HDC dc = GetDC(control);
    COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return pixel;
}

class BoardColours : public ::testing::Test {
protected:
    // One fresh folder for the whole test, kept when a quiz is opened again.
    void SetUp() override
    {
        SetCurrentDirectoryA(freshTempFolder("board-colours").c_str());
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
    }

    void open(int kind, int questionCount, int answersPerQuestion)
    {
        openTestQuiz(&player, nullptr, kind, questionCount, answersPerQuestion, CaptionText);
        ASSERT_NE(gPlayer.board, nullptr);
    }

    OpenTestQuiz player;
    Quiz &quiz = player.quiz;
};

struct VerdictCase {
    const char *word;
    int painted; // 0: the board answers FALSE, the platform's colours
    COLORREF colour;
};

const VerdictCase VerdictCases[] = {
    {"Anagramme", 1, Orange},
    {"BRAVO", 1, Green},
    {"Quasiment", 1, Red},
    {"Presque", 1, Red},
    {"TROP LONG", 1, Red},
    {"TROP COURT", 1, Red},
    {"pas loin", 1, Red},
    {"yade lidée", 1, Red},
    {"FAUX", 1, Red},
    // The words are compared exactly.
    {"bravo", 1, Red},
    {"BRAVO ", 1, Red},
    {"anagramme", 1, Red},
    {"", 1, Red},
    {"?", 0, 0},
};

// Every label of a two-answer quiz takes the colour of its word, and one
// colour always comes with the same brush.
TEST_F(BoardColours, VerdictLabelsTakeTheColourOfTheirWord)
{
    open(Text, 3, 2);
    HBRUSH firstBrushOf[3] = {}; // orange, green, red
    const COLORREF colours[3] = {Orange, Green, Red};
    for (int k = 1; k <= 6; ++k) {
        HWND label = GetDlgItem(gPlayer.board, VerdictLabelBase + k);
        ASSERT_NE(label, nullptr);
        for (const VerdictCase &verdict : VerdictCases) {
            SCOPED_TRACE(std::string("label ") + std::to_string(k) + " word \"" + verdict.word + "\"");
            SetWindowTextA(label, verdict.word);
            if (!verdict.painted) {
                expectPlatformColours(label);
                continue;
            }
            ColourAnswer answer = askStaticColour(label);
            EXPECT_EQ(answer.text, UntouchedText);
            ASSERT_NE(answer.brush, nullptr);
            EXPECT_EQ(brushColour(answer.brush), verdict.colour);
            EXPECT_EQ(answer.background, verdict.colour);
            for (int c = 0; c < 3; ++c) {
                if (colours[c] != verdict.colour)
                    continue;
                if (!firstBrushOf[c])
                    firstBrushOf[c] = answer.brush;
                EXPECT_EQ(answer.brush, firstBrushOf[c]);
            }
        }
    }
}

// Number, row and caption labels share the quiz's own brush; question labels
// are pale yellow whatever the quiz's colour; picture boxes keep the
// platform's colours.
TEST_F(BoardColours, LabelsTakeTheColourOfTheirRole)
{
    struct RoleCase {
        int kind;
        int id;
        int boardBrush;  // 1: the quiz's brush and colour
        COLORREF colour; // otherwise this colour; 0: FALSE, the platform's colours
    };
    const RoleCase roles[] = {
        {Text, NumberLabelId, 1, 0},
        {Text, RowLabelId, 1, 0},
        {Text, QuestionLabelId, 0, PaleYellow},
        {Picture, NumberLabelId, 1, 0},
        {Picture, RowLabelId, 1, 0},
        {Picture, CaptionLabelBase + 1, 1, 0},
        {Picture, CaptionLabelBase + 3, 1, 0},
        {Picture, PictureBoxBase + 1, 0, 0},
    };
    int openKind = -1;
    for (const RoleCase &role : roles) {
        SCOPED_TRACE(std::to_string(role.kind) + " id " + std::to_string(role.id));
        if (role.kind != openKind) {
            closeTestQuiz(&player);
            open(role.kind, 3, 2);
            openKind = role.kind;
        }
        HWND control = firstChild(role.id);
        ASSERT_NE(control, nullptr);
        if (!role.boardBrush && !role.colour) {
            expectPlatformColours(control);
            continue;
        }
        ColourAnswer answer = askStaticColour(control);
        EXPECT_EQ(answer.text, UntouchedText);
        if (role.boardBrush) {
            EXPECT_EQ(answer.brush, boardBrush(quiz.boardColour));
            EXPECT_EQ(answer.background, quiz.boardColour);
        } else {
            ASSERT_NE(answer.brush, nullptr);
            EXPECT_NE(answer.brush, boardBrush(quiz.boardColour));
            EXPECT_EQ(brushColour(answer.brush), role.colour);
            EXPECT_EQ(answer.background, role.colour);
            EXPECT_EQ(askStaticColour(control).brush, answer.brush);
        }
    }
}

// Only ids inside the quiz's ranges are verdict or caption labels: a static
// just outside them keeps the platform's colours whatever it reads.
TEST_F(BoardColours, StaticsOutsideTheQuizsRangesKeepThePlatformsColours)
{
    open(Picture, 2, 1);
    const int strayIds[] = {VerdictLabelBase, VerdictLabelBase + 3, CaptionLabelBase, CaptionLabelBase + 3};
    for (int id : strayIds) {
        SCOPED_TRACE(id);
        HWND stray = CreateWindowExA(0, "Static", "BRAVO", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, gPlayer.board,
                                     (HMENU)(INT_PTR)id, gPlayer.instance, nullptr);
        ASSERT_NE(stray, nullptr);
        expectPlatformColours(stray);
        DestroyWindow(stray);
    }
}

TEST_F(BoardColours, BoardBackgroundIsTheQuizsBrush)
{
    open(Audio, 2, 1);
    HDC dc = GetDC(gPlayer.board);
    HBRUSH brush = (HBRUSH)SendMessageA(gPlayer.board, WM_CTLCOLORDLG, (WPARAM)dc, (LPARAM)gPlayer.board);
    ReleaseDC(gPlayer.board, dc);
    EXPECT_EQ(brush, boardBrush(quiz.boardColour));
}

// What reaches the screen: the board's free space, a number label and a
// question label, and a verdict label as its word changes. The spots are
// clear of text: the board's top left corner above the first row, the left
// edge of the right-aligned number, the bottom corners of the centred texts.
TEST_F(BoardColours, PaintedPixelsHaveTheColours)
{
    open(Text, 3, 1);
    EXPECT_EQ(paintedPixel(gPlayer.board, 5, 5), quiz.boardColour);
    EXPECT_EQ(paintedPixel(gPlayer.board, 820, 200), quiz.boardColour);
    EXPECT_EQ(paintedPixel(firstChild(NumberLabelId), 1, 1), quiz.boardColour);
    HWND question = firstChild(QuestionLabelId);
    RECT client;
    GetClientRect(question, &client);
    EXPECT_EQ(paintedPixel(question, 1, client.bottom - 2), PaleYellow);

    HWND verdict = GetDlgItem(gPlayer.board, VerdictLabelBase + 2);
    ASSERT_NE(verdict, nullptr);
    GetClientRect(verdict, &client);
    const VerdictCase shown[] = {
        {"BRAVO", 1, Green}, {"Anagramme", 1, Orange}, {"FAUX", 1, Red}, {"?", 0, 0}};
    for (const VerdictCase &verdictCase : shown) {
        SCOPED_TRACE(verdictCase.word);
        SetWindowTextA(verdict, verdictCase.word);
        COLORREF expected =
            verdictCase.painted ? verdictCase.colour : brushColour(platformColour(verdict).brush);
        EXPECT_EQ(paintedPixel(verdict, 1, client.bottom - 2), expected);
    }
}

} // namespace
