// What F1 leaves: every unsolved field holding the text, judged, scrolled and
// selected as its own focus left it, the focus back in the starting field
// with its start selected, the header, the answers file and the board's
// pixels. F1 is held to the same fill made by hand on a second board opened
// the same way: each unsolved field given the text and the focus in turn,
// then the focus given back, the board drawing all along. The two boards
// must then read and look the same, and go on doing so after a click into
// an earlier field, a Tab and a scroll to the end of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/answer_saving.h"
#include "board/board_ids.h"
#include "board/board_rules.h"
#include "judge/judge.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "shell/scrolling.h"
#include "test_media.h"
#include "test_windows.h"

namespace {

const char SavedFile[] = "test_fill_end_state.txt";

// 259 characters: much wider than any field, so that the selection made as a
// field takes the focus scrolls its text.
std::string longText()
{
    std::string text = "Une réponse tapée pour remplir tous les champs, plus longue que chacun d'eux : ";
    while (text.size() < 259)
        text += "encore des mots ";
    return text.substr(0, 259);
}

struct FieldLook {
    std::string text;
    std::string verdict;
    DWORD selectionStart;
    DWORD selectionEnd;
    LRESULT firstShown; // the first character shown, as the text is scrolled
};

// Everything of the open board that F1 may change, and its pixels.
struct BoardLook {
    std::vector<FieldLook> fields;     // from field 1
    std::vector<std::string> captions; // from question 1
    int focused;                       // the field with the focus, or 0
    int position;                      // the board's scroll position
    std::string score, code, saved;
    int width, height;
    std::vector<DWORD> pixels; // the board's client area, row by row
};

int fieldCount()
{
    return gPlayer.quiz->questionCount * gPlayer.quiz->answersPerQuestion;
}

int focusedField()
{
    HWND focus = GetFocus();
    return focus && GetParent(focus) == gPlayer.board ? GetDlgCtrlID(focus) - AnswerFieldBase : 0;
}

// The board's client area as it is on the screen once every paint is made,
// the caret hidden (it blinks).
std::vector<DWORD> boardPixels(int *width, int *height)
{
    pumpMessages();
    RECT client;
    GetClientRect(gPlayer.board, &client);
    *width = client.right;
    *height = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = *width;
    info.bmiHeader.biHeight = -*height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HideCaret(nullptr);
    HDC board = GetDC(gPlayer.board);
    HDC memory = CreateCompatibleDC(board);
    void *bits = nullptr;
    HBITMAP copy = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ original = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, *width, *height, board, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD *pixels = static_cast<const DWORD *>(bits);
    std::vector<DWORD> result(pixels, pixels + static_cast<size_t>(*width) * *height);
    SelectObject(memory, original);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(gPlayer.board, board);
    ShowCaret(nullptr);
    return result;
}

BoardLook lookOfTheBoard()
{
    BoardLook look;
    look.pixels = boardPixels(&look.width, &look.height);
    for (int k = 1; k <= fieldCount(); ++k) {
        FieldLook field;
        field.text = controlText(gPlayer.board, AnswerFieldBase + k);
        field.verdict = controlText(gPlayer.board, VerdictLabelBase + k);
        SendMessageA(answerField(k), EM_GETSEL, (WPARAM)&field.selectionStart, (LPARAM)&field.selectionEnd);
        field.firstShown = SendMessageA(answerField(k), EM_GETFIRSTVISIBLELINE, 0, 0);
        look.fields.push_back(field);
    }
    for (int i = 1; i <= gPlayer.quiz->questionCount; ++i)
        look.captions.push_back(controlText(gPlayer.board, CaptionLabelBase + i));
    look.focused = focusedField();
    look.position = currentScrollPosition();
    look.score = controlText(gPlayer.mainWindow, ScoreLabelId);
    look.code = controlText(gPlayer.mainWindow, CodeLabelId);
    look.saved = readFileBytes(SavedFile);
    return look;
}

// The selection of an unfocused field doesn't show: only the focused one's
// is compared.
void expectSameLook(const BoardLook &filled, const BoardLook &byHand)
{
    EXPECT_EQ(filled.focused, byHand.focused);
    EXPECT_EQ(filled.position, byHand.position);
    ASSERT_EQ(filled.fields.size(), byHand.fields.size());
    for (size_t i = 0; i < filled.fields.size(); ++i) {
        SCOPED_TRACE("field " + std::to_string(i + 1));
        const FieldLook &a = filled.fields[i], &b = byHand.fields[i];
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.verdict, b.verdict);
        EXPECT_EQ(a.firstShown, b.firstShown);
        if (static_cast<int>(i) + 1 == byHand.focused) {
            EXPECT_EQ(a.selectionStart, b.selectionStart);
            EXPECT_EQ(a.selectionEnd, b.selectionEnd);
        }
    }
    EXPECT_EQ(filled.captions, byHand.captions);
    EXPECT_EQ(filled.score, byHand.score);
    EXPECT_EQ(filled.code, byHand.code);
    EXPECT_EQ(filled.saved, byHand.saved);
    ASSERT_EQ(filled.width, byHand.width);
    ASSERT_EQ(filled.height, byHand.height);
    int differing = 0, first = -1;
    for (size_t p = 0; p < filled.pixels.size(); ++p)
        if (filled.pixels[p] != byHand.pixels[p]) {
            if (first < 0)
                first = static_cast<int>(p);
            ++differing;
        }
    EXPECT_EQ(differing, 0) << "first at x " << first % filled.width << ", y " << first / filled.width;
}

LPARAM keyData(UINT key, bool up)
{
    LPARAM data = 1 | (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16);
    if (up)
        data |= (1u << 30) | (1u << 31);
    return data;
}

// A whole keystroke in the focused field, through the message loop.
void pressKey(UINT key)
{
    HWND target = GetFocus();
    PostMessageA(target, WM_KEYDOWN, key, keyData(key, false));
    pumpMessages();
    PostMessageA(target, WM_KEYUP, key, keyData(key, true));
    pumpMessages();
}

// A click in the middle of field k, as the mouse gives it.
void clickField(int k)
{
    RECT client;
    GetClientRect(answerField(k), &client);
    LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageA(answerField(k), WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(answerField(k), WM_LBUTTONUP, 0, middle);
    pumpMessages();
}

struct FillCase {
    const char *what;
    int kind, questions, answers, revealMode;
    std::vector<int> solved; // fields given their right answer first
    int start;               // the field F1 is pressed in
    std::string typed;
    int earlier;  // a field before the start one, clicked after the fill
    int scrolled; // the earlier field's text is scrolled once it has had the focus
};

// The expected answer of field k of a test quiz.
std::string rightAnswer(int k, int answers)
{
    if (answers == 1)
        return "reponse" + std::to_string(k);
    return (k % 2 ? "reponse" : "second") + std::to_string((k + 1) / 2);
}

// The end of the selection a field with text gets with the focus.
DWORD selectedOnFocus(const std::string &text)
{
    return static_cast<DWORD>(std::min<size_t>(text.size(), SelectedOnFocus));
}

class FillEndState : public testing::Test {
protected:
    OpenTestQuiz player;

    void TearDown() override
    {
        closeTestQuiz(&player);
    }

    // The quiz opened afresh, its solved fields answered and judged, the
    // text typed into the starting field, which has the focus.
    void open(const FillCase &c, const char *folder)
    {
        openTestQuiz(&player, folder, c.kind, c.questions, c.answers, c.revealMode);
        SetForegroundWindow(gPlayer.mainWindow);
        for (int k : c.solved) {
            SetFocus(answerField(k));
            SetWindowTextA(answerField(k), rightAnswer(k, c.answers).c_str());
        }
        SetFocus(answerField(c.start));
        SetWindowTextA(answerField(c.start), c.typed.c_str());
        pumpMessages();
    }

    // What F1 does, one field after the other with the board drawing, then
    // the answers saved once.
    void fillByHand(const FillCase &c)
    {
        for (int k = 1; k <= fieldCount(); ++k) {
            if (controlText(gPlayer.board, VerdictLabelBase + k) == VerdictRight)
                continue;
            SetWindowTextA(answerField(k), c.typed.c_str());
            SetFocus(answerField(k));
        }
        SetFocus(answerField(c.start));
        saveChangedAnswers();
        pumpMessages();
    }

    // The look after the fill, after a click into an earlier field, after a
    // Tab from there and after a scroll to the end of the board.
    std::vector<BoardLook> looksOf(const FillCase &c, bool byHand)
    {
        open(c, byHand ? "fill-by-hand" : "fill-by-f1");
        if (byHand)
            fillByHand(c);
        else
            pressKey(VK_F1);
        std::vector<BoardLook> looks;
        looks.push_back(lookOfTheBoard());
        clickField(c.earlier);
        looks.push_back(lookOfTheBoard());
        pressKey(VK_TAB);
        looks.push_back(lookOfTheBoard());
        postScrollRequest(SB_BOTTOM);
        pumpMessages();
        looks.push_back(lookOfTheBoard());
        closeTestQuiz(&player);
        return looks;
    }
};

TEST_F(FillEndState, F1LeavesTheBoardAsTheFillByHand)
{
    const FillCase cases[] = {
        {"text, two answers, a long text, past the board's view",
         Text,
         40,
         2,
         0,
         {2, 9, 77},
         5,
         longText(),
         3,
         1},
        {"audio, two answers, a long text", Audio, 12, 2, 0, {4}, 3, longText(), 1, 0},
        {"picture, captions, right for one field", Picture, 9, 1, CaptionText, {2}, 4, "reponse5", 1, 0},
        {"picture, second pictures, right for one field",
         Picture,
         5,
         1,
         SecondPicture,
         {},
         3,
         "reponse1",
         2,
         0},
        {"text, only the starting field unsolved", Text, 3, 1, 0, {1, 3}, 2, longText(), 1, 0},
    };
    for (const FillCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BoardLook> filled = looksOf(c, false);
        std::vector<BoardLook> byHand = looksOf(c, true);
        // What the comparison rests on: the fill reached the fields, scrolled
        // the long texts and, when the focus went elsewhere and came back,
        // left the start of the starting field selected.
        const BoardLook &after = filled[0];
        EXPECT_EQ(after.focused, c.start);
        if (c.solved.size() + 1 < after.fields.size()) {
            EXPECT_EQ(after.fields[c.start - 1].selectionStart, 0u);
            EXPECT_EQ(after.fields[c.start - 1].selectionEnd, selectedOnFocus(c.typed));
        }
        for (int k = 1; k <= static_cast<int>(after.fields.size()); ++k)
            EXPECT_EQ(after.fields[k - 1].text,
                      after.fields[k - 1].verdict == VerdictRight ? rightAnswer(k, c.answers) : c.typed)
                << k;
        if (c.scrolled) {
            EXPECT_GT(after.fields[c.earlier - 1].firstShown, 0);
        }
        EXPECT_EQ(filled[1].focused, c.earlier);
        EXPECT_EQ(filled[1].fields[c.earlier - 1].selectionEnd,
                  selectedOnFocus(filled[1].fields[c.earlier - 1].text));
        EXPECT_EQ(filled[2].focused, c.earlier + 1);
        if (c.questions > 20) {
            EXPECT_GT(filled[3].position, 0); // fields filled out of view came into it
        }
        for (size_t i = 0; i < filled.size(); ++i) {
            SCOPED_TRACE("look " + std::to_string(i));
            expectSameLook(filled[i], byHand[i]);
        }
    }
}

} // namespace
