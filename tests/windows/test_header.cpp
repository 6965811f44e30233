// The header band of the real main window: its controls, colours, link and
// cursor, driven with real messages.
#include <gtest/gtest.h>

#include <string>

#include "board/board_ids.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_loader.h"
#include "run/player_state.h"
#include "seam_recorder.h"
#include "shell/header.h"
#include "shell/main_window_ids.h"
#include "shell/player_start.h"
#include "shell/shell_state.h"
#include "test_windows.h"

namespace {

// The nth header text of id 150 in creation order (0 is the score label).
HWND headerText150(HWND mainWindow, int n)
{
    for (HWND child = GetWindow(mainWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == ScoreLabelId && n-- == 0)
            return child;
    return nullptr;
}

HWND linkLabel()
{
    return GetDlgItem(gPlayer.mainWindow, LinkLabelId);
}
HWND titleLabel()
{
    return headerText150(gPlayer.mainWindow, 3);
}

// A test address: ".test" names no real site, and the '&' shows whether
// the label reads it as a mnemonic.
const char TestWebsite[] = "https://classe.test/quiz?niveau=cm1&page=2";

// A press and release of the left button in the link, as the system sends
// them to the label under the pointer.
void clickLink()
{
    LPARAM point = MAKELPARAM(10, 8);
    SendMessageA(linkLabel(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(linkLabel(), WM_LBUTTONUP, 0, point);
    pumpMessages();
}

// A quiz of 12 text questions in the real main window and board.
class HeaderTest : public ::testing::Test {
protected:
    OpenTestQuiz player;
    Quiz &quiz = player.quiz;

    void SetUp() override
    {
        openedWebsites().clear();
        openTestQuiz(&player, nullptr, Text, 12, 1, CaptionText);
        ASSERT_NE(gPlayer.mainWindow, nullptr);
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
    }

    // The test quiz again, now with its own website.
    void giveWebsite()
    {
        copyText(quiz.website, TestWebsite);
        closePlayerWindows();
        openPlayerWindows(&quiz);
    }
};

struct ExpectedControl {
    int id;
    int x, y, width, height;
    DWORD style; // of WS_BORDER, SS_CENTER, SS_NOTIFY, SS_NOPREFIX and the ellipses
    const char *text;
    int font; // 0 none set, 1 the default GUI font, 2 the link font
};

// The header's controls as created, before the board's first score update;
// the test quiz has no website, so its link is empty.
TEST(Header, CreatesTwelveStaticsInOrderWithTheirPlacesTextsAndFonts)
{
    Quiz quiz;
    ASSERT_NE(createMainWindowAlone(&quiz, Text, 12, 1), nullptr);

    const ExpectedControl expected[] = {
        {ScoreBoxId, 5, 2, 100, 24, WS_BORDER, "", 0},
        {CodeBoxId, 5, 25, 100, 22, WS_BORDER, "", 0},
        {TitleBoxId, 104, 2, 623, 45, WS_BORDER, "", 0},
        {LinkBoxId, 726, 2, 130, 45, WS_BORDER, "", 0},
        {CodeCaptionId, 10, 29, 36, 15, 0, " Code :", 1},
        {CodeLabelId, 47, 28, 55, 16, 0, " xxxxxx", 1},
        {ScoreLabelId, 10, 5, 90, 18, SS_CENTER, " 0 / 12", 0},
        {LinkLabelId, 736, 5, 115, 18, SS_NOTIFY | SS_NOPREFIX | SS_ENDELLIPSIS, "", 2},
        {ScoreLabelId, 736, 25, 27, 18, 0, "Par :", 1},
        {ScoreLabelId, 763, 25, 85, 18, 0, "Équipe", 1},
        {ScoreLabelId, 110, 3, 220, 18, 0, "Quiz de test", 0},
        {ScoreLabelId, 110, 19, 595, 27, 0, "Trouvez les réponses", 1},
    };
    // The footer label comes first and the scroll bar after the header.
    HWND child = GetWindow(gPlayer.mainWindow, GW_CHILD);
    ASSERT_EQ(GetDlgCtrlID(child), FooterLabelId);
    for (const ExpectedControl &row : expected) {
        child = GetWindow(child, GW_HWNDNEXT);
        ASSERT_NE(child, nullptr);
        SCOPED_TRACE(row.text);
        char className[64] = "";
        GetClassNameA(child, className, sizeof className);
        EXPECT_STREQ(className, "Static");
        EXPECT_EQ(GetDlgCtrlID(child), row.id);
        RECT place = placeInParent(child);
        EXPECT_EQ(place.left, row.x);
        EXPECT_EQ(place.top, row.y);
        EXPECT_EQ(place.right - place.left, row.width);
        EXPECT_EQ(place.bottom - place.top, row.height);
        LONG style = GetWindowLongA(child, GWL_STYLE);
        EXPECT_TRUE(style & WS_VISIBLE);
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_EQ(style & (WS_BORDER | SS_TYPEMASK | SS_NOTIFY | SS_NOPREFIX | SS_ELLIPSISMASK),
                  (LONG)row.style);
        EXPECT_EQ(windowText(child), row.text);
        HFONT fonts[] = {nullptr, (HFONT)GetStockObject(DEFAULT_GUI_FONT), gShellState.linkFont};
        EXPECT_EQ((HFONT)SendMessageA(child, WM_GETFONT, 0, 0), fonts[row.font]);
    }
    EXPECT_EQ(GetDlgCtrlID(GetWindow(child, GW_HWNDNEXT)), ScrollBarId);
    destroyMainWindowAlone(&quiz);
}

TEST_F(HeaderTest, LookupOf150FindsTheScoreLabel)
{
    HWND score = GetDlgItem(gPlayer.mainWindow, ScoreLabelId);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score, headerText150(gPlayer.mainWindow, 0));
    EXPECT_TRUE(GetWindowLongA(score, GWL_STYLE) & SS_CENTER);
    RECT place = placeInParent(score);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 5);
}

// 18 pixels of client height give a character height of 13, underlined,
// normal weight, no face name; one font for the run however often the header
// is built.
TEST_F(HeaderTest, LinkFontIsMadeOnceFromTheLabelHeight)
{
    RECT client;
    GetClientRect(linkLabel(), &client);
    ASSERT_EQ(client.bottom - client.top, 18);
    HFONT font = (HFONT)SendMessageA(linkLabel(), WM_GETFONT, 0, 0);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, gShellState.linkFont);
    LOGFONTA description = {};
    ASSERT_EQ(GetObjectA(font, sizeof description, &description), (int)sizeof description);
    EXPECT_EQ(description.lfHeight, -13);
    EXPECT_EQ(description.lfWeight, FW_NORMAL);
    EXPECT_TRUE(description.lfUnderline);
    EXPECT_FALSE(description.lfItalic);
    EXPECT_STREQ(description.lfFaceName, "");

    closePlayerWindows();
    openPlayerWindows(&quiz);
    EXPECT_EQ((HFONT)SendMessageA(linkLabel(), WM_GETFONT, 0, 0), font);
    EXPECT_EQ(GetObjectA(font, sizeof description, &description), (int)sizeof description);
}

// Each control is asked with a real device context that starts opaque and
// black; the header answers with one brush and sets the modes it owns.
TEST_F(HeaderTest, ColoursEachControlGroup)
{
    struct ColourCase {
        HWND control;
        int filled;
        COLORREF text;
    };
    const COLORREF black = RGB(0, 0, 0);
    const ColourCase cases[] = {
        {GetDlgItem(gPlayer.mainWindow, ScoreBoxId), 1, black},
        {GetDlgItem(gPlayer.mainWindow, CodeBoxId), 1, black},
        {GetDlgItem(gPlayer.mainWindow, TitleBoxId), 1, black},
        {GetDlgItem(gPlayer.mainWindow, LinkBoxId), 1, black},
        {headerText150(gPlayer.mainWindow, 0), 1, black},
        {headerText150(gPlayer.mainWindow, 1), 1, black},
        {headerText150(gPlayer.mainWindow, 2), 1, black},
        {titleLabel(), 1, black},
        {headerText150(gPlayer.mainWindow, 4), 1, black},
        {GetDlgItem(gPlayer.mainWindow, CodeCaptionId), 1, black},
        {GetDlgItem(gPlayer.mainWindow, CodeLabelId), 1, black},
        {linkLabel(), 1, RGB(50, 50, 255)},
        {GetDlgItem(gPlayer.mainWindow, FooterLabelId), 0, black},
    };
    HBRUSH fill = nullptr;
    for (const ColourCase &row : cases) {
        ASSERT_NE(row.control, nullptr);
        SCOPED_TRACE(GetDlgCtrlID(row.control));
        HDC dc = GetDC(row.control);
        for (int time = 0; time < 2; ++time) {
            SetBkMode(dc, OPAQUE);
            SetTextColor(dc, black);
            HBRUSH brush =
                (HBRUSH)SendMessageA(gPlayer.mainWindow, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)row.control);
            if (!row.filled) {
                EXPECT_EQ(brush, nullptr);
                EXPECT_EQ(GetBkMode(dc), OPAQUE);
            } else {
                if (!fill)
                    fill = brush;
                EXPECT_EQ(brush, fill);
                LOGBRUSH description = {};
                ASSERT_EQ(GetObjectA(brush, sizeof description, &description), (int)sizeof description);
                EXPECT_EQ(description.lbStyle, (UINT)BS_SOLID);
                EXPECT_EQ(description.lbColor, RGB(128, 128, 255));
                EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
            }
            EXPECT_EQ(GetTextColor(dc), row.text);
        }
        ReleaseDC(row.control, dc);
    }
    ASSERT_NE(fill, nullptr);

    // The same brush serves a main window made again in the same run.
    closePlayerWindows();
    openPlayerWindows(&quiz);
    HDC dc = GetDC(linkLabel());
    EXPECT_EQ((HBRUSH)SendMessageA(gPlayer.mainWindow, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)linkLabel()),
              fill);
    ReleaseDC(linkLabel(), dc);
}

TEST_F(HeaderTest, OnlyThePlainClickCommandOpensTheWebsite)
{
    giveWebsite();
    struct CommandCase {
        WPARAM wParam;
        size_t openings;
    };
    const CommandCase cases[] = {
        {LinkLabelId, 1},
        {MAKEWPARAM(LinkLabelId, STN_CLICKED), 1},
        {MAKEWPARAM(LinkLabelId, STN_DBLCLK), 0},
        {MAKEWPARAM(LinkLabelId, STN_ENABLE), 0},
        {ScoreLabelId, 0},
        {LinkBoxId, 0},
        {0, 0},
        {MAKEWPARAM(LinkLabelId, 1), 0}, // a menu-accelerator command of the same id
    };
    for (const CommandCase &row : cases) {
        SCOPED_TRACE(row.wParam);
        openedWebsites().clear();
        EXPECT_EQ(SendMessageA(gPlayer.mainWindow, WM_COMMAND, row.wParam, (LPARAM)linkLabel()), 0);
        ASSERT_EQ(openedWebsites().size(), row.openings);
        if (row.openings) {
            EXPECT_EQ(openedWebsites()[0], TestWebsite);
        }
    }
}

// The link label's own notifications: a double click is a click followed by
// a double-click notification, so the address is opened once.
TEST_F(HeaderTest, DoubleClickOnTheLinkOpensTheWebsiteOnce)
{
    giveWebsite();
    HWND link = linkLabel();
    LPARAM point = MAKELPARAM(10, 8);
    SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(link, WM_LBUTTONUP, 0, point);
    ASSERT_EQ(openedWebsites().size(), 1u);
    SendMessageA(link, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    SendMessageA(link, WM_LBUTTONUP, 0, point);
    pumpMessages();
    ASSERT_EQ(openedWebsites().size(), 1u);
    EXPECT_EQ(openedWebsites()[0], TestWebsite);
}

// Quizzes made here and read by the loader: the link shows the quiz's own
// address and opens it, and shows and opens nothing when the quiz has no
// address or bytes that are no address.
TEST(HeaderWebsite, TheLinkIsTheQuizsOwnAddressOrNothing)
{
    Quiz made;
    initQuiz(&made);
    fillTestQuiz(&made, Text, 3, 1);
    const std::string data = packedString(serializeQuizData(&made));
    const std::string codes = packedString(serializeQuizCodes(&made));
    freeQuestions(&made);
    struct Case {
        const char *what;
        std::vector<ResourceToAdd> website;
        const char *link;
    } cases[] = {
        {"its website", {websitePatch(TestWebsite)}, TestWebsite},
        {"none", {}, ""},
        {"javascript", {websitePatch("javascript:alert(1)")}, ""},
        {"packed", {websitePatch(packedString(TestWebsite))}, ""},
    };
    std::string folder = freshTempFolder("header-website");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ResourceToAdd> resources = {dataPatch(data), codesPatch(codes)};
        resources.insert(resources.end(), c.website.begin(), c.website.end());
        std::string exe = folder + "\\" + c.what + ".exe";
        ASSERT_TRUE(makeQuizExe(exe, resources));
        HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        Quiz quiz;
        initQuiz(&quiz);
        recordedMessages().clear();
        loadQuizFromModule(&quiz, module);
        FreeLibrary(module);
        EXPECT_TRUE(recordedMessages().empty());
        ASSERT_EQ(quiz.questionCount, 3);

        openPlayerWindows(&quiz);
        EXPECT_EQ(windowText(linkLabel()), c.link);
        openedWebsites().clear();
        clickLink();
        SendMessageA(gPlayer.mainWindow, WM_COMMAND, LinkLabelId, (LPARAM)linkLabel());
        std::vector<std::string> expected;
        if (c.link[0])
            expected = {c.link, c.link};
        EXPECT_EQ(openedWebsites(), expected);
        closePlayerWindows();
        freeQuestions(&quiz);
    }
}

// A record that holds something other than an address (filled some other
// way than by the loader) still gives an empty link that opens nothing.
TEST_F(HeaderTest, ARecordWithoutAnAddressHasAnEmptyLinkThatOpensNothing)
{
    const char *fields[] = {"file:///C:/Windows/notepad.exe", "https://classe.test/ma classe"};
    for (const char *field : fields) {
        SCOPED_TRACE(field);
        copyText(quiz.website, field);
        closePlayerWindows();
        openPlayerWindows(&quiz);
        EXPECT_EQ(windowText(linkLabel()), "");
        openedWebsites().clear();
        clickLink();
        SendMessageA(gPlayer.mainWindow, WM_COMMAND, LinkLabelId, (LPARAM)linkLabel());
        EXPECT_TRUE(openedWebsites().empty());
    }
}

// The pointer moved by the system over each control: the hand over the link
// only, the arrow elsewhere, and back again.
TEST_F(HeaderTest, HandCursorShowsOverTheLinkOnly)
{
    HCURSOR hand = LoadCursorA(gPlayer.instance, MAKEINTRESOURCEA(HandCursorId));
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand, arrow);
    SetForegroundWindow(gPlayer.mainWindow);
    pumpMessages();

    struct CursorCase {
        HWND control;
        HCURSOR cursor;
    };
    const CursorCase cases[] = {
        {linkLabel(), hand},
        {titleLabel(), arrow},
        {linkLabel(), hand},
        {GetDlgItem(gPlayer.mainWindow, ScoreLabelId), arrow},
        {GetDlgItem(gPlayer.mainWindow, CodeLabelId), arrow},
        {linkLabel(), hand},
        {gPlayer.board, arrow},
    };
    for (const CursorCase &row : cases) {
        SCOPED_TRACE(GetDlgCtrlID(row.control));
        RECT place;
        GetWindowRect(row.control, &place);
        POINT middle = {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        ASSERT_EQ(GetAncestor(WindowFromPoint(middle), GA_ROOT), gPlayer.mainWindow);
        SetCursorPos(middle.x, middle.y);
        pumpMessages();
        EXPECT_EQ(GetCursor(), row.cursor);
    }
}

// The same answer through a sent cursor request, as the system sends it for
// the client area of each window.
TEST_F(HeaderTest, CursorRequestSetsTheHandForTheLinkOnly)
{
    HCURSOR hand = LoadCursorA(gPlayer.instance, MAKEINTRESOURCEA(HandCursorId));
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);

    SetCursor(arrow);
    EXPECT_TRUE(SendMessageA(linkLabel(), WM_SETCURSOR, (WPARAM)linkLabel(), overClient));
    EXPECT_EQ(GetCursor(), hand);

    // A label without notification is transparent to the pointer: the main
    // window gets the request for its own client area.
    SendMessageA(gPlayer.mainWindow, WM_SETCURSOR, (WPARAM)gPlayer.mainWindow, overClient);
    EXPECT_EQ(GetCursor(), arrow);

    SendMessageA(linkLabel(), WM_SETCURSOR, (WPARAM)linkLabel(), overClient);
    SendMessageA(titleLabel(), WM_SETCURSOR, (WPARAM)titleLabel(), overClient);
    EXPECT_EQ(GetCursor(), arrow);
}

} // namespace
