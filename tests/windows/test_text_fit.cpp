// The maker's warnings for texts that won't show whole, checked against the
// player's own labels: each label of the real player windows shows texts
// that just fit and just don't, and the maker must warn about exactly the
// second. Whether a label shows a text's lines whole is seen in what it
// paints when it is given more height than it has: any ink below its real
// room is text that the player would cut.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "board/board_ids.h"
#include "cp1252.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "test_windows.h"
#include "text_fit.h"

namespace {

// The child of parent with id (any id when -1) and text.
HWND childWithText(HWND parent, int id, const char *text)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((id < 0 || GetDlgCtrlID(child) == id) && windowText(child) == text)
            return child;
    return nullptr;
}

struct Ink {
    int right;  // one past the last column with ink
    int bottom; // one past the last row with ink
};

// Where the label paints ink (pixels other than its background) when it
// paints itself into a bitmap, at its current size.
Ink inkOf(HWND label)
{
    RECT client;
    GetClientRect(label, &client);
    int width = client.right, height = client.bottom;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ original = SelectObject(memory, bitmap);
    SendMessageA(label, WM_PRINTCLIENT, (WPARAM)memory, PRF_CLIENT);
    std::map<COLORREF, int> counts;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ++counts[GetPixel(memory, x, y)];
    COLORREF background = counts.begin()->first;
    for (const auto &count : counts)
        if (count.second > counts[background])
            background = count.first;
    Ink ink = {0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetPixel(memory, x, y) != background) {
                ink.right = x + 1 > ink.right ? x + 1 : ink.right;
                ink.bottom = y + 1;
            }
    SelectObject(memory, original);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ink;
}

// The width of text on the label's longest line, as DrawText lays it out in
// the label's own context and font with the flags of the label's style.
int laidOutWidth(HWND label, const std::string &text)
{
    RECT client;
    GetClientRect(label, &client);
    LONG style = GetWindowLongA(label, GWL_STYLE);
    UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS
                  | ((style & SS_TYPEMASK) == SS_CENTER ? DT_CENTER : DT_LEFT)
                  | (style & SS_NOPREFIX ? DT_NOPREFIX : 0);
    HDC dc = GetDC(label);
    HFONT font = (HFONT)SendMessageA(label, WM_GETFONT, 0, 0);
    HGDIOBJ original = font ? SelectObject(dc, font) : nullptr;
    DrawTextA(dc, text.c_str(), -1, &client, format);
    if (original)
        SelectObject(dc, original);
    ReleaseDC(label, dc);
    return client.right - client.left;
}

// The height of a line of the label's font, in its own context.
int lineHeightOf(HWND label)
{
    HDC dc = GetDC(label);
    HFONT font = (HFONT)SendMessageA(label, WM_GETFONT, 0, 0);
    HGDIOBJ original = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    if (original)
        SelectObject(dc, original);
    ReleaseDC(label, dc);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 1;
}

// The advance width of text on one line in the label's context and font.
int singleLineWidth(HWND label, const std::string &text)
{
    HDC dc = GetDC(label);
    HFONT font = (HFONT)SendMessageA(label, WM_GETFONT, 0, 0);
    HGDIOBJ original = font ? SelectObject(dc, font) : nullptr;
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    if (original)
        SelectObject(dc, original);
    ReleaseDC(label, dc);
    return size.cx;
}

// The bottom of the ink the label paints for text when it is given room
// for extra more client heights below its own; the label gets its text and
// size back afterwards.
int inkBottomWithRoom(HWND label, const std::string &text, int extra)
{
    RECT client, frame;
    GetClientRect(label, &client);
    GetWindowRect(label, &frame);
    int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    std::string before = windowText(label);
    SetWindowTextA(label, text.c_str());
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(label, nullptr, 0, 0, frameWidth, frameHeight + extra * client.bottom, flags);
    int bottom = inkOf(label).bottom;
    SetWindowPos(label, nullptr, 0, 0, frameWidth, frameHeight, flags);
    SetWindowTextA(label, before.c_str());
    return bottom;
}

// Whether the label shows text whole. Its lines: given four times its
// height, it paints nothing below its real client area. A word longer than
// the label is never broken, and its end is cut: under Wine the painted
// glyphs run narrower than the advance widths that the layout follows, so
// that width is the layout's, from the label's own context. The label gets
// its text and size back afterwards.
bool labelShowsWhole(HWND label, const std::string &text)
{
    RECT client;
    GetClientRect(label, &client);
    return inkBottomWithRoom(label, text, 3) <= client.bottom && laidOutWidth(label, text) <= client.right;
}

// The warnings that the maker gives for field when it holds text.
using SetText = void (*)(Quiz *, const char *);

std::vector<std::string> warningsFor(const Quiz &shown, SetText set, const char *text, const char *field)
{
    Quiz quiz;
    initQuiz(&quiz);
    quiz.kind = shown.kind;
    quiz.answersPerQuestion = shown.answersPerQuestion;
    quiz.revealMode = shown.revealMode;
    quiz.questionCount = 1;
    appendQuestion(&quiz, "a", "", "");
    set(&quiz, text);
    MakerReport report;
    EXPECT_EQ(1, warnTextsThatDontFit(&quiz, "quiz.toml", &report));
    freeQuestions(&quiz);
    std::vector<std::string> found;
    for (const std::string &warning : report.warnings) {
        EXPECT_EQ(0u, warning.find(std::string("quiz.toml: warning: ") + field + ": ")) << warning;
        found.push_back(warning);
    }
    return found;
}

typedef HWND (*LabelMaker)();

struct LabelCase {
    const char *field;
    const TextBox *box;
    int kind;
    LabelMaker label;
    SetText set;
};

HWND headerText(const char *text)
{
    return childWithText(gPlayer.mainWindow, ScoreLabelId, text);
}

const LabelCase LabelCases[] = {
    {"title", &TitleBox, Picture, [] { return headerText("Quiz de test"); },
     [](Quiz *q, const char *t) { copyText(q->title, t); }},
    {"author", &AuthorBox, Picture, [] { return headerText("Équipe"); },
     [](Quiz *q, const char *t) { copyText(q->author, t); }},
    {"explanation", &ExplanationBox, Picture, [] { return headerText("Trouvez les réponses"); },
     [](Quiz *q, const char *t) { copyText(q->explanation, t); }},
    {"codes[1]", &CodeBox, Picture, [] { return GetDlgItem(gPlayer.mainWindow, CodeLabelId); },
     [](Quiz *q, const char *t) { copyText(q->codes[0], t); }},
    {"first-answer-label", &FirstRowLabelBox, Picture,
     [] { return childWithText(gPlayer.board, RowLabelId, "Titre"); },
     [](Quiz *q, const char *t) { copyText(q->firstAnswerLabel, t); }},
    {"second-answer-label", &SecondRowLabelBox, Picture,
     [] { return childWithText(gPlayer.board, RowLabelId, "Auteur"); },
     [](Quiz *q, const char *t) { copyText(q->secondAnswerLabel, t); }},
    {"question[1].caption", &CaptionBox, Picture,
     [] { return GetDlgItem(gPlayer.board, CaptionLabelBase + 1); },
     [](Quiz *q, const char *t) { copyText(q->head->revealCaption, t); }},
    {"question[1].text", &QuestionTextBox, Text,
     [] { return childWithText(gPlayer.board, QuestionLabelId, "Question 1"); },
     [](Quiz *q, const char *t) { copyText(q->head->questionText, t); }},
};

// Texts grown one character at a time: words that wrap, and one word that
// can't.
const char *const Words = "Là où le cœur est, « tout » va bien: qui sème le vent récolte la tempête, "
                          "et l'habit ne fait pas le moine; après la pluie, le beau temps revient toujours "
                          "pour qui sait attendre à l'ombre des grands chênes de la forêt profonde & sombre.";
const char *const OneWord = "AnticonstitutionnellementExtraordinairementŒcuméniquesPourToujoursEtÀJamais"
                            "DansLesSièclesDesSièclesEtMêmeAuDelàDesMontagnesEtDesMersLointainesSansFin";

class TextFit : public ::testing::Test {
protected:
    void TearDown() override
    {
        closeTestQuiz(&player);
    }
    OpenTestQuiz player;
};

TEST_F(TextFit, TheBoxesAreThoseOfThePlayersLabels)
{
    for (int kind : {Picture, Text}) {
        openTestQuiz(&player, "text-fit", kind, 3, kind == Picture ? 2 : 1, CaptionText);
        for (const LabelCase &c : LabelCases) {
            if (c.kind != kind)
                continue;
            SCOPED_TRACE(c.field);
            HWND label = c.label();
            ASSERT_NE(label, nullptr);
            RECT client;
            GetClientRect(label, &client);
            EXPECT_EQ(c.box->width, client.right);
            EXPECT_EQ(c.box->height, client.bottom);
            HFONT font = (HFONT)SendMessageA(label, WM_GETFONT, 0, 0);
            // A label never given a font shows the system font.
            EXPECT_EQ(GetStockObject(c.box->stockFont), font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
            LONG style = GetWindowLongA(label, GWL_STYLE);
            EXPECT_EQ((style & SS_TYPEMASK) == SS_CENTER, (c.box->format & DT_CENTER) != 0);
            EXPECT_EQ((style & SS_NOPREFIX) != 0, (c.box->format & DT_NOPREFIX) != 0);
        }
    }
}

// For each label and each growing text: the longest start of the text that
// the label shows whole gives no warning, one character more gives one
// warning naming the field and the text.
TEST_F(TextFit, WarnsForTheFirstTextThatTheLabelCuts)
{
    for (int kind : {Picture, Text}) {
        openTestQuiz(&player, "text-fit", kind, 3, kind == Picture ? 2 : 1, CaptionText);
        for (const LabelCase &c : LabelCases) {
            if (c.kind != kind)
                continue;
            HWND label = c.label();
            ASSERT_NE(label, nullptr) << c.field;
            for (const char *grown : {Words, OneWord}) {
                std::string text = grown;
                size_t cut = 1;
                while (cut <= text.size() && labelShowsWhole(label, text.substr(0, cut)))
                    ++cut;
                SCOPED_TRACE(std::string(c.field) + " cut at " + std::to_string(cut) + ": "
                             + text.substr(0, cut));
                ASSERT_GT(cut, 1u) << "not even one character shows";
                ASSERT_LE(cut, text.size()) << "the whole text shows: make it longer";
                std::string fits = text.substr(0, cut - 1), over = text.substr(0, cut);
                std::vector<std::string> none = warningsFor(player.quiz, c.set, fits.c_str(), c.field);
                EXPECT_TRUE(none.empty()) << none[0];
                std::vector<std::string> warnings = warningsFor(player.quiz, c.set, over.c_str(), c.field);
                ASSERT_EQ(1u, warnings.size());
                EXPECT_NE(std::string::npos,
                          warnings[0].find("\"" + cp1252ToUtf8(over.data(), over.size()) + "\""))
                    << warnings[0];
                EXPECT_NE(std::string::npos, warnings[0].find(" pixels wide")) << warnings[0];
                EXPECT_NE(std::string::npos, warnings[0].find(std::to_string(c.box->width) + " pixels"))
                    << warnings[0];
            }
        }
    }
}

// How many lines the label paints text in, given room for many more, in the
// height of a line of its own font.
int paintedLines(HWND label, const std::string &text)
{
    int bottom = inkBottomWithRoom(label, text, 9);
    int lineHeight = lineHeightOf(label);
    return (bottom + lineHeight - 1) / lineHeight;
}

// The whole warning for a box of several lines: the text's width on one
// line, the lines it takes in the box and the lines and width the box shows,
// each read from the player's own label (its font, its size, what it
// paints).
TEST_F(TextFit, TheWarningOfABoxOfSeveralLinesSaysItsLinesAndPixels)
{
    const struct {
        const char *field;
        const char *boxName;
    } boxes[] = {{"explanation", "the explanation box"}, {"question[1].caption", "the caption box"}};
    // Words twice, without its '&', which a label without SS_NOPREFIX would
    // not show, and up to the longest text.
    std::string once = std::string(Words).substr(0, std::string(Words).find(" profonde"));
    const std::string words = (once + " " + once).substr(0, TextSize - 1);
    openTestQuiz(&player, "text-fit", Picture, 3, 2, CaptionText);
    for (const auto &box : boxes) {
        const LabelCase *c = nullptr;
        for (const LabelCase &labelCase : LabelCases)
            if (std::string(labelCase.field) == box.field)
                c = &labelCase;
        ASSERT_NE(c, nullptr) << box.field;
        HWND label = c->label();
        ASSERT_NE(label, nullptr) << box.field;
        RECT client;
        GetClientRect(label, &client);
        int roomLines = client.bottom / lineHeightOf(label);
        ASSERT_GT(roomLines, 1) << box.field;
        std::vector<std::string> texts;
        for (size_t length : {words.size() / 3, words.size() / 2, words.size() * 3 / 4, words.size()}) {
            texts.push_back(words.substr(0, length));
            texts.back().erase(texts.back().find_last_not_of(' ') + 1);
        }
        // Words of three fifths of the box each, one to a line, so that the
        // lines are not the width over the box's.
        std::string word = OneWord;
        size_t letters = 1;
        while (letters < word.size()
               && singleLineWidth(label, word.substr(0, letters)) * 5 < client.right * 3)
            ++letters;
        std::string oneToALine;
        for (size_t at = 0; oneToALine.size() + 1 + letters <= TextSize - 1;
             at = (at + letters) % (word.size() - letters))
            oneToALine += (oneToALine.empty() ? "" : " ") + word.substr(at, letters);
        texts.push_back(oneToALine);
        int checked = 0;
        for (const std::string &text : texts) {
            SCOPED_TRACE(std::string(box.field) + ": " + text);
            int lines = paintedLines(label, text);
            if (lines <= roomLines)
                continue; // it shows whole
            ++checked;
            std::string expected = std::string("quiz.toml: warning: ") + box.field + ": \""
                                   + cp1252ToUtf8(text.data(), text.size()) + "\" won't show whole: it is "
                                   + std::to_string(singleLineWidth(label, text)) + " pixels wide ("
                                   + std::to_string(lines) + " lines in the box) and " + box.boxName
                                   + " shows " + std::to_string(roomLines) + " lines of "
                                   + std::to_string(client.right) + " pixels; shorten it";
            EXPECT_EQ(std::vector<std::string> {expected},
                      warningsFor(player.quiz, c->set, text.c_str(), box.field));
        }
        EXPECT_GE(checked, 2) << box.field << ": make the texts longer";
    }
}

// The samples' old full-score codes, which showed cut as "Bravo," and "EU-6 :".
TEST(TextFitCodes, WarnsForCodesTheCodeBoxCuts)
{
    struct Case {
        const char *code;
        bool warned;
    };
    const Case cases[] = {
        {"Bravo !", false},
        {"EU-6", false},
        {"Parfait !", false},
        {"", false},
        {"Bravo, c'est parfait !", true},
        {"EU-6 : tour d'Europe réussi !", true},
        {"Félicitations", true},
    };
    for (const Case &c : cases) {
        Quiz quiz;
        initQuiz(&quiz);
        quiz.kind = Text;
        quiz.questionCount = 1;
        appendQuestion(&quiz, "a", "", "q");
        copyText(quiz.codes[0], c.code);
        MakerReport report;
        warnTextsThatDontFit(&quiz, "quiz.toml", &report);
        freeQuestions(&quiz);
        EXPECT_EQ(c.warned ? 1u : 0u, report.warnings.size()) << c.code;
    }
}

// Texts that a quiz doesn't show are not measured: question texts outside
// a text quiz, captions outside a picture quiz with captions, row labels
// with one answer.
TEST(TextFitShown, LeavesTextsThatTheQuizDoesntShow)
{
    std::string longText(200, 'm');
    struct Case {
        int kind, answers, reveal;
        int warnings;
    };
    const Case cases[] = {
        {Text, 1, CaptionText, 1},                        // the question text
        {Picture, 1, CaptionText, 1},                     // the caption
        {Picture, 1, SecondPicture, 0}, {Audio, 2, 0, 2}, // the two row labels
        {Video, 1, CaptionText, 0},
    };
    for (const Case &c : cases) {
        Quiz quiz;
        initQuiz(&quiz);
        quiz.kind = c.kind;
        quiz.answersPerQuestion = c.answers;
        quiz.revealMode = c.reveal;
        quiz.questionCount = 1;
        appendQuestion(&quiz, "a", c.answers == 2 ? "b" : "", longText.c_str());
        copyText(quiz.head->revealCaption, longText.c_str());
        copyText(quiz.firstAnswerLabel, longText.c_str());
        copyText(quiz.secondAnswerLabel, longText.c_str());
        MakerReport report;
        warnTextsThatDontFit(&quiz, "quiz.toml", &report);
        freeQuestions(&quiz);
        EXPECT_EQ(static_cast<size_t>(c.warnings), report.warnings.size()) << c.kind << " " << c.reveal;
    }
}

} // namespace
