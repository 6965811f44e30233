// "Recommencer (effacer mes réponses)…" in the main window's window menu, in
// the test process (another process can't read a window menu under Wine):
// the item, the real Yes / No question answered from a timer while it waits,
// and the board and answers file after Yes and after No. This executable
// holds the test pictures, so a picture quiz's questions 1 to 3 have their
// own picture and a reveal picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board_ids.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "test_media.h"
#include "test_windows.h"

namespace {

const char SavedFile[] = "test_restart.txt";

// What the question looked like and what the test answered.
struct AskedQuestion {
    int answer = IDNO;
    int asked = 0;
    std::string caption, text;
    HWND owner = nullptr;
    bool yesAndNo = false, cancel = false;
};

AskedQuestion gQuestion;

BOOL CALLBACK findVisibleBox(HWND window, LPARAM found)
{
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND *>(found) = window;
    return FALSE;
}

// Runs inside the question's own message loop: reads the box and presses
// the button (posted, so the box ends once this returns).
void CALLBACK answerQuestion(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findVisibleBox, reinterpret_cast<LPARAM>(&box));
    if (!box || gQuestion.asked)
        return;
    gQuestion.asked = 1;
    gQuestion.caption = windowText(box);
    gQuestion.text = controlText(box, MessageTextId);
    gQuestion.owner = GetWindow(box, GW_OWNER);
    gQuestion.yesAndNo = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO);
    gQuestion.cancel = GetDlgItem(box, IDCANCEL) != nullptr;
    PostMessageA(box, WM_COMMAND, gQuestion.answer, 0);
}

// The window menu's command, as choosing the item sends it.
void chooseRestart(int answer)
{
    gQuestion = AskedQuestion();
    gQuestion.answer = answer;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, answerQuestion);
    SendMessageA(gPlayer.mainWindow, WM_SYSCOMMAND, RestartMenuId, 0);
    KillTimer(nullptr, timer);
    pumpMessages();
}

// A picture box as the student sees it: where it is and a pixel of its
// picture a quarter of the way in, which tells a question's own picture
// from its reveal.
struct BoxView {
    RECT place;
    COLORREF pixel;
    bool operator==(const BoxView &other) const
    {
        return EqualRect(&place, &other.place) && pixel == other.pixel;
    }
};

struct BoardView {
    std::vector<std::string> fields, verdicts, captions;
    std::vector<BoxView> boxes;
    std::string score, code;
    bool operator==(const BoardView &other) const
    {
        return fields == other.fields && verdicts == other.verdicts && captions == other.captions
               && boxes == other.boxes && score == other.score && code == other.code;
    }
};

BoardView boardView(int questions, int answers)
{
    BoardView view;
    for (int k = 1; k <= questions * answers; ++k) {
        view.fields.push_back(controlText(gPlayer.board, AnswerFieldBase + k));
        view.verdicts.push_back(controlText(gPlayer.board, VerdictLabelBase + k));
    }
    for (int q = 1; q <= questions; ++q) {
        view.captions.push_back(controlText(gPlayer.board, CaptionLabelBase + q));
        HWND box = GetDlgItem(gPlayer.board, PictureBoxBase + q);
        HBITMAP bitmap = (HBITMAP)SendMessageA(box, STM_GETIMAGE, IMAGE_BITMAP, 0);
        RECT place = placeInParent(box);
        COLORREF pixel = bitmap
                             ? pixelAt(bitmap, (place.right - place.left) / 4, (place.bottom - place.top) / 4)
                             : CLR_INVALID;
        view.boxes.push_back({place, pixel});
    }
    view.score = controlText(gPlayer.mainWindow, ScoreLabelId);
    view.code = controlText(gPlayer.mainWindow, CodeLabelId);
    return view;
}

class Restart : public testing::Test {
protected:
    OpenTestQuiz player;

    void TearDown() override
    {
        closeTestQuiz(&player);
    }

    // The board of a fresh start in a folder of its own, without a file.
    BoardView freshBoard(int answers, int revealMode)
    {
        openTestQuiz(&player, "restart", Picture, 3, answers, revealMode);
        BoardView fresh = boardView(3, answers);
        closeTestQuiz(&player);
        return fresh;
    }

    // The board restored from stored answers in that folder.
    void openAnswered(int answers, int revealMode, const std::string &stored)
    {
        writeFileBytes(SavedFile, stored);
        openTestQuiz(&player, nullptr, Picture, 3, answers, revealMode);
    }
};

TEST_F(Restart, TheItemEndsTheWindowMenuAfterASeparatorAndTheSystemsOwnCommandsStay)
{
    openTestQuiz(&player, "restart", Text, 2, 1, CaptionText);
    HMENU menu = GetSystemMenu(gPlayer.mainWindow, FALSE);
    ASSERT_NE(menu, nullptr);
    int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 3);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(RestartMenuId));
    char text[128] = "";
    GetMenuStringA(menu, count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Recommencer (effacer mes réponses)…");
    EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Another window-menu command still has its default handling: Close
    // saves and ends the loop.
    SetWindowTextA(answerField(2), "reponse2");
    SendMessageA(gPlayer.mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_EQ(readFileBytes(SavedFile), "*\r\nreponse2\r\n");
}

struct RestartCase {
    const char *what;
    int answers, revealMode;
    std::string stored; // the answers restored before the restart
    const char *answeredScore;
};

const RestartCase RestartCases[] = {
    {"second pictures revealed", 1, SecondPicture, "reponse1\r\nreponse2\r\nfaux\r\n", " 2 / 3"},
    {"two answers, a caption revealed", 2, CaptionText,
     "reponse1\r\nsecond1\r\nreponse2\r\nfaux\r\nx\r\n*\r\n", " 1 / 3"},
};

// No first: the question's answer is all that differs between the two.
TEST_F(Restart, NoKeepsEverythingAndYesEmptiesEveryFieldHidesEveryRevealAndSaves)
{
    for (const RestartCase &c : RestartCases) {
        SCOPED_TRACE(c.what);
        BoardView fresh = freshBoard(c.answers, c.revealMode);
        openAnswered(c.answers, c.revealMode, c.stored);
        BoardView answered = boardView(3, c.answers);
        // The restored board differs from a fresh one where the restart acts.
        ASSERT_EQ(answered.score, c.answeredScore);
        ASSERT_EQ(answered.verdicts[0], "BRAVO");
        if (c.revealMode == SecondPicture)
            ASSERT_FALSE(answered.boxes[0] == fresh.boxes[0]);
        else
            ASSERT_EQ(answered.captions[0], "Legende 1");

        chooseRestart(IDNO);
        EXPECT_EQ(gQuestion.asked, 1);
        EXPECT_TRUE(boardView(3, c.answers) == answered);
        EXPECT_EQ(readFileBytes(SavedFile), c.stored);

        chooseRestart(IDYES);
        EXPECT_EQ(gQuestion.asked, 1);
        EXPECT_EQ(gQuestion.caption, "Quizz");
        EXPECT_EQ(gQuestion.text.find("Effacer toutes les réponses de ce quiz et recommencer"), 0u)
            << gQuestion.text;
        EXPECT_EQ(gQuestion.owner, gPlayer.mainWindow);
        EXPECT_TRUE(gQuestion.yesAndNo);
        EXPECT_FALSE(gQuestion.cancel);
        BoardView after = boardView(3, c.answers);
        EXPECT_EQ(after.fields, fresh.fields);
        EXPECT_EQ(after.verdicts, std::vector<std::string>(3 * c.answers, "?"));
        EXPECT_EQ(after.captions, fresh.captions);
        EXPECT_TRUE(after.boxes == fresh.boxes);
        EXPECT_EQ(after.score, " 0 / 3");
        EXPECT_EQ(after.code, "      ");
        EXPECT_TRUE(after == fresh);
        std::string emptyLines;
        for (int k = 0; k < 3 * c.answers; ++k)
            emptyLines += "*\r\n";
        EXPECT_EQ(readFileBytes(SavedFile), emptyLines);
        closeTestQuiz(&player);
    }
}

} // namespace
