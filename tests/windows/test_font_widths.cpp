// The maker's table of the player's fonts and its layout of texts, checked
// against GDI in the player's own labels: every character's width in both
// fonts, no kerning, the line breaks DrawText takes from Uniscribe, and the
// sizes DrawText gives with DT_CALCRECT for a table of texts in every box,
// at the box's width and at the widths where the text just fits and just
// doesn't.
#include <gtest/gtest.h>
#include <usp10.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/board_ids.h"
#include "cp1252.h"
#include "quiz_source.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "test_windows.h"
#include "text_fit.h"
#include "text_layout.h"

static_assert(LabelSystemFont == SYSTEM_FONT && LabelGuiFont == DEFAULT_GUI_FONT, "the stock fonts' numbers");
static_assert(TextCentred == DT_CENTER && TextRight == DT_RIGHT && TextWordBreak == DT_WORDBREAK
                  && TextSingleLine == DT_SINGLELINE && TextExpandTabs == DT_EXPANDTABS
                  && TextNoPrefix == DT_NOPREFIX && DT_LEFT == 0,
              "DrawText's flags");

namespace {

const TextBox *const Boxes[] = {&TitleBox,        &AuthorBox,  &ExplanationBox,   &CodeBox,
                                &QuestionTextBox, &CaptionBox, &FirstRowLabelBox, &SecondRowLabelBox};

const PlayerFont &tableOf(int stockFont)
{
    return stockFont == SYSTEM_FONT ? PlayerSystemFont : PlayerGuiFont;
}

// The screen's context with a stock font, as a label paints with it.
struct FontContext {
    HDC dc;
    HGDIOBJ original;
    explicit FontContext(HGDIOBJ font)
        : dc(GetDC(nullptr))
        , original(SelectObject(dc, font))
    {
    }
    ~FontContext()
    {
        SelectObject(dc, original);
        ReleaseDC(nullptr, dc);
    }
};

int extentOf(HDC dc, const char *text, int length)
{
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, length, &size);
    return size.cx;
}

// The child of parent with id and text.
HWND childWithText(HWND parent, int id, const char *text)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == id && windowText(child) == text)
            return child;
    return nullptr;
}

// The table's measures of a font are those of GDI in the label's own
// context, for the font the label reports (the system font when none).
void expectTableOfLabel(HWND label, const PlayerFont &table)
{
    ASSERT_NE(label, nullptr) << table.face;
    HDC dc = GetDC(label);
    HFONT font = (HFONT)SendMessageA(label, WM_GETFONT, 0, 0);
    HGDIOBJ original = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics = {};
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    EXPECT_EQ(table.lineHeight, metrics.tmHeight) << table.face;
    EXPECT_EQ(table.averageWidth, metrics.tmAveCharWidth) << table.face;
    EXPECT_EQ(table.overhang, metrics.tmOverhang) << table.face;
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    EXPECT_STREQ(table.face, face);
    for (int c = 1; c < 256; ++c) {
        char one = (char)c;
        EXPECT_EQ(table.widths[c], extentOf(dc, &one, 1)) << table.face << ": character " << c;
    }
    SelectObject(dc, original);
    ReleaseDC(label, dc);
}

class FontTable : public ::testing::Test {
protected:
    void TearDown() override
    {
        closeTestQuiz(&player);
    }
    OpenTestQuiz player;
};

TEST_F(FontTable, HoldsTheFontsOfThePlayersLabels)
{
    openTestQuiz(&player, "font-widths", Picture, 3, 2, CaptionText);
    expectTableOfLabel(childWithText(gPlayer.mainWindow, ScoreLabelId, "Quiz de test"), PlayerSystemFont);
    expectTableOfLabel(childWithText(gPlayer.mainWindow, ScoreLabelId, "Équipe"), PlayerGuiFont);
    expectTableOfLabel(GetDlgItem(gPlayer.board, CaptionLabelBase + 1), PlayerGuiFont);
    expectTableOfLabel(childWithText(gPlayer.board, RowLabelId, "Titre"), PlayerGuiFont);
    openTestQuiz(&player, "font-widths", Text, 3, 1, CaptionText);
    expectTableOfLabel(childWithText(gPlayer.board, QuestionLabelId, "Question 1"), PlayerGuiFont);
}

// A text's width is the sum of its characters': GDI kerns no pair.
TEST(FontTableAlone, NoPairOfCharactersIsKerned)
{
    for (int stock : {SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        FontContext context(GetStockObject(stock));
        const PlayerFont &table = tableOf(stock);
        int kerned = 0;
        for (int a = 1; a < 256; ++a)
            for (int b = 1; b < 256; ++b) {
                char pair[2] = {(char)a, (char)b};
                if (extentOf(context.dc, pair, 2) != table.widths[a] + table.widths[b] && ++kerned < 10)
                    ADD_FAILURE() << table.face << ": " << a << " " << b;
            }
        EXPECT_EQ(0, kerned) << table.face;
    }
}

// Whether ScriptBreak, called as DrawText calls it, lets a line end before
// text[at].
bool scriptBreaksBefore(const unsigned char *text, int count, int at)
{
    WCHAR wide[8];
    MultiByteToWideChar(1252, 0, (const char *)text, count, wide, 8);
    SCRIPT_LOGATTR attributes[8] = {};
    SCRIPT_ANALYSIS analysis = {};
    analysis.eScript = SCRIPT_UNDEFINED;
    ScriptBreak(wide, count, &analysis, attributes);
    return attributes[at].fSoftBreak != 0;
}

// Every pair of characters, side by side, with spaces between them, and
// after spaces at the start.
TEST(FontTableAlone, LinesEndWhereUniscribeLetsThem)
{
    int wrong = 0;
    for (int a = 1; a < 256; ++a)
        for (int b = 1; b < 256; ++b) {
            const unsigned char texts[][4] = {{(unsigned char)a, (unsigned char)b},
                                              {(unsigned char)a, ' ', (unsigned char)b},
                                              {(unsigned char)a, ' ', ' ', (unsigned char)b},
                                              {' ', (unsigned char)b}};
            const int counts[] = {2, 3, 4, 2};
            for (int k = 0; k < 4; ++k) {
                int at = counts[k] - 1;
                bool expected = scriptBreaksBefore(texts[k], counts[k], at);
                if ((lineMayEndBefore(PlayerLineBreaks, texts[k], at) != 0) != expected && ++wrong < 10)
                    ADD_FAILURE() << "between " << a << " and " << b << " (" << k << "): " << expected;
            }
        }
    EXPECT_EQ(0, wrong);
}

// Texts for every box: short and long, words too long for a line, spaces
// and tabs, line breaks, "&", accents and signs, the longest text.
std::vector<std::string> tableTexts()
{
    std::vector<std::string> texts = {
        "",
        "a",
        " ",
        "Bravo !",
        "EU-6",
        "Félicitations",
        "Bravo, c'est parfait !",
        "EU-6 : tour d'Europe réussi !",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "Anticonstitutionnellement extraordinairement",
        "un mot Anticonstitutionnellementextraordinairementœcuméniquesàjamais puis d'autres",
        "deux  espaces",
        "trois   espaces   ici",
        "   devant",
        "derrière   ",
        "     ",
        "a\tb",
        "\tdébut",
        "fin\t",
        "un\tdeux\ttrois quatre cinq six sept huit neuf dix onze douze",
        "\t\t\t\t\t\t\t\t\t\t\t\tloin après les tabulations",
        "ligne\nsuivante",
        "a\r\nb",
        "a\n\rb",
        "a\n\nb",
        "fin\n",
        "Tom & Jerry",
        "&Fichier",
        "R&&D et R&D",
        "fin&",
        "&",
        "&&",
        "a&\tb",
        "Là où le cœur est, « tout » va bien",
        "Ÿ€‰Œœ¿¡ ÀÉÈÊËÎÏÔÖÙÛÜÇ àéèêëîïôöùûüç",
        "Qui ? Quoi ! Où : ici ; là… c'est-à-dire",
        "1-2-3 soleil, 12,5 % des 3/4",
        "(entre parenthèses) [crochets] {accolades}",
        "— tiret cadratin — et – demi – tirets",
        "50 € ou 30 $ + 5 £ = 85",
        "http://exemple.fr/chemin/vers/la/page?x=1&y=2",
        "a|b\\c/d",
        "bonjour\xa0!\xa0ça\xa0va\xa0?",
    };
    std::string words = "Là où le cœur est, « tout » va bien: qui sème le vent récolte la tempête, et "
                        "l'habit ne fait pas le moine; après la pluie, le beau temps ";
    while (words.size() < TextSize - 1)
        words += words;
    texts.push_back(words.substr(0, TextSize - 1));
    texts.push_back(std::string(TextSize - 1, 'm'));
    std::string shortWords;
    while (shortWords.size() + 3 <= TextSize - 1)
        shortWords += "ab ";
    texts.push_back(shortWords);
    return texts;
}

// Every text of the sample quizzes.
std::vector<std::string> sampleTexts()
{
    std::vector<std::string> texts;
    for (const char *name : {"proverbes", "formes", "dictee", "points", "drapeaux"}) {
        std::string bytes = readFileBytes(windowsPath(std::string(QUIZ_EXAMPLES_DIR) + "/" + name + ".toml"));
        EXPECT_FALSE(bytes.empty()) << name;
        auto source = std::make_unique<QuizSource>();
        initQuizSource(source.get());
        MakerReport report;
        parseQuizSource(bytes.data(), bytes.size(), name, source.get(), &report);
        const Quiz &quiz = source->quiz;
        for (const char *text :
             {quiz.title, quiz.author, quiz.explanation, quiz.firstAnswerLabel, quiz.secondAnswerLabel})
            texts.push_back(text);
        for (int k = 0; k < quiz.questionCount && k < MaxQuestions; ++k)
            texts.push_back(quiz.codes[k]);
        for (const QuestionNode *node = quiz.head; node; node = node->next) {
            texts.push_back(node->questionText);
            texts.push_back(node->revealCaption);
        }
    }
    EXPECT_GT(texts.size(), 40u);
    return texts;
}

// Texts drawn from a small generator (the same every run): words of
// letters, accents, digits and signs between spaces, now and then a tab,
// a line break or an "&", and in some of them a control character.
std::vector<std::string> madeUpTexts(int count)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzeeeaaiioouu"
                                  "ABCDEMNOPWéèêàçùôîœÉÀ0123456789";
    static const char Signs[] = ",.;:!?'-/()%€$+=«»\xa0—–…&\"|";
    static const char Breaks[] = "\t\t\n\n\r";
    // What no source holds but a quiz of another program might: marks,
    // prefixes, vertical tabs, form feeds.
    static const char Controls[] = "\x01\x7f\x81\x1e\x1f\x0b\x0c";
    unsigned int seed = 12345;
    auto next = [&seed](unsigned int bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    std::vector<std::string> texts;
    for (int t = 0; t < count; ++t) {
        size_t length = 1 + next(t % 4 == 0 ? TextSize - 1 : 60);
        std::string text;
        while (text.size() < length) {
            unsigned int pick = next(100);
            if (pick < 16)
                text += ' ';
            else if (pick < 19)
                text += Signs[next(sizeof Signs - 1)];
            else if (pick == 19)
                text += Breaks[next(sizeof Breaks - 1)];
            else if (pick == 20 && t % 8 == 7)
                text += Controls[next(sizeof Controls - 1)];
            else
                text += Letters[next(sizeof Letters - 1)];
        }
        texts.push_back(text);
    }
    return texts;
}

struct DrawnSize {
    int width, height;
};

DrawnSize drawnSize(HDC dc, const std::string &text, int width, unsigned int format)
{
    RECT rect = {0, 0, width, 1};
    DrawTextA(dc, text.c_str(), -1, &rect, DT_CALCRECT | format);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The text as a failure shows it: its controls escaped, at most its first
// 80 characters.
std::string shown(const std::string &whole)
{
    std::string text = whole.size() > 80 ? whole.substr(0, 80) + "..." : whole;
    std::string out;
    for (unsigned char c : cp1252ToUtf8(text.data(), text.size()))
        out += c == '\t'   ? std::string("\\t")
               : c == '\n' ? std::string("\\n")
               : c == '\r' ? std::string("\\r")
                           : std::string(1, (char)c);
    return out;
}

// The layout of each text in box, against DrawText: at the box's width and
// at the widths of the text's first line, one pixel less and one more, and
// whether it fits the box. Gives the number of texts that differ.
int compareLayouts(const TextBox &box, const std::vector<std::string> &texts)
{
    FontContext context(GetStockObject(box.stockFont));
    const PlayerFont &font = tableOf(box.stockFont);
    int wrong = 0;
    for (const std::string &text : texts) {
        DrawnSize line = drawnSize(context.dc, text, box.width, DT_SINGLELINE | (box.format & DT_NOPREFIX));
        DrawnSize wrappedInBox = drawnSize(context.dc, text, box.width, box.format);
        for (int width : {box.width, line.width, line.width - 1, line.width + 1, box.width / 2}) {
            DrawnSize drawn = drawnSize(context.dc, text, width, box.format);
            TextExtent laid = layOutText(font, PlayerLineBreaks, text.c_str(), width, box.format);
            if ((laid.width != drawn.width || laid.height != drawn.height) && ++wrong <= 5)
                ADD_FAILURE() << message(box.name) << ", " << width << " pixels wide: \"" << shown(text)
                              << "\": laid out " << laid.width << " x " << laid.height << ", drawn "
                              << drawn.width << " x " << drawn.height;
        }
        TextExtent single = layOutText(font, PlayerLineBreaks, text.c_str(), box.width,
                                       TextSingleLine | (box.format & TextNoPrefix));
        int width = 0, height = 0;
        int fits = textFits(box, text.c_str(), &width, &height);
        int drawnFits = wrappedInBox.height <= box.height && wrappedInBox.width <= box.width;
        if ((single.width != line.width || single.height != line.height || width != line.width
             || height != wrappedInBox.height || fits != drawnFits)
            && ++wrong <= 5)
            ADD_FAILURE() << message(box.name) << ": \"" << shown(text) << "\": one line " << width
                          << " (drawn " << line.width << "), wrapped height " << height << " (drawn "
                          << wrappedInBox.height << "), fits " << fits << " (drawn " << drawnFits << ")";
    }
    return wrong;
}

TEST(TextLayoutInTheBoxes, IsDrawTextsForTheTableOfTexts)
{
    std::vector<std::string> texts = tableTexts();
    for (const TextBox *box : Boxes)
        EXPECT_EQ(0, compareLayouts(*box, texts)) << message(box->name);
}

TEST(TextLayoutInTheBoxes, IsDrawTextsForTheSampleQuizzes)
{
    std::vector<std::string> texts = sampleTexts();
    for (const TextBox *box : Boxes)
        EXPECT_EQ(0, compareLayouts(*box, texts)) << message(box->name);
}

TEST(TextLayoutInTheBoxes, IsDrawTextsForMadeUpTexts)
{
    std::vector<std::string> texts = madeUpTexts(400);
    for (const TextBox *box : Boxes)
        EXPECT_EQ(0, compareLayouts(*box, texts)) << message(box->name);
}

} // namespace
