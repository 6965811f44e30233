// The label layout's rules (DrawText's, as the maker copies them) on a font
// of round widths, where each expected size can be worked out by hand, and
// the maker's warnings from the player's own font table, which must be the
// same on every system.
#include <gtest/gtest.h>

#include <string>

#include "cp1252.h"
#include "text_fit.h"
#include "text_layout.h"

namespace {

// Every character 10 pixels wide but the space (4) and "i" (3); tab stops
// every 40 pixels; lines of 10.
PlayerFont roundFont()
{
    PlayerFont font = {"round", 10, 5, 0, {0}};
    for (int c = 1; c < 256; ++c)
        font.widths[c] = 10;
    font.widths[' '] = 4;
    font.widths['i'] = 3;
    return font;
}

const unsigned int Left = TextWordBreak | TextExpandTabs;
const unsigned int Centred = Left | TextCentred;

struct LayoutCase {
    const char *what;
    const char *text;
    int boxWidth;
    unsigned int format;
    int width, height;
};

const LayoutCase LayoutCases[] = {
    {"nothing wrapped", "", 50, Left, 0, 0},
    {"nothing on one line", "", 50, TextSingleLine, 0, 10},
    {"an exact fit", "abc", 30, Left, 30, 10},
    {"a word one pixel over stays whole", "abc", 29, Left, 30, 10},
    {"a left line keeps the space it ends with", "ab cd", 24, Left, 24, 20},
    {"a centred line leaves it", "ab cd", 24, Centred, 20, 20},
    {"a space that doesn't fit goes", "ab cd", 23, Left, 20, 20},
    {"spaces after a cut start the next line", "ab   cd", 21, Left, 20, 30},
    {"a space that fits stays, the next goes", "ab  cd", 24, Left, 24, 20},
    {"a space that doesn't fit is a line", "ab  cd", 23, Left, 20, 30},
    {"a long word overflows", "abcdefgh ij", 30, Left, 80, 20},
    {"a long word after a short one", "a abcdefgh ij", 30, Left, 80, 30},
    {"a long word ignores its hyphen", "abcd-efgh ij", 25, Left, 90, 20},
    {"a line may end after a hyphen", "ab-cd", 30, Left, 30, 20},
    {"but not between digits", "12-34", 30, Left, 50, 10},
    {"nor at a no-break space",
     "ab\xa0"
     "cd",
     20, Left, 50, 10},
    {"a question mark ends its word", "ab?cd", 30, Left, 30, 20},
    {"a tab goes to the next stop", "a\tb", 100, Left, 50, 10},
    {"two tabs", "a\t\tb", 100, Left, 90, 10},
    {"a tab on one line is a character", "a\tb", 100, TextSingleLine, 30, 10},
    {"a word after a tab past the box stays", "ab\tcd ef", 45, Left, 60, 20},
    {"after tabs past the box the line goes on", "a\t\tb c", 50, Left, 104, 10},
    {"a line break", "ab\ncd", 100, Left, 20, 20},
    {"CR LF is one", "ab\r\ncd", 100, Left, 20, 20},
    {"LF CR is one", "ab\n\rcd", 100, Left, 20, 20},
    {"two LF are two", "ab\n\ncd", 100, Left, 20, 30},
    {"a last line break starts no line", "ab\n", 100, Left, 20, 10},
    {"a line break on one line is a character", "ab\ncd", 100, TextSingleLine, 50, 10},
    {"an & is a prefix", "&ab", 100, Left, 20, 10},
    {"without prefixes it shows", "&ab", 100, Left | TextNoPrefix, 30, 10},
    {"&& shows one", "a&&b", 100, Left, 30, 10},
    {"a last & shows", "ab&", 100, Left, 30, 10},
    {"a left label's lines end with their space", "abc def ghi", 75, Left, 68, 20},
    {"a centred label's without it", "abc def ghi", 75, Centred, 64, 20},
};

TEST(TextLayout, LaysTextsOutAsTheLabelsDo)
{
    PlayerFont font = roundFont();
    for (const LayoutCase &c : LayoutCases) {
        TextExtent extent = layOutText(font, PlayerLineBreaks, c.text, c.boxWidth, c.format);
        EXPECT_EQ(c.width, extent.width) << c.what;
        EXPECT_EQ(c.height, extent.height) << c.what;
    }
}

TEST(TextLayout, TheLongestTextIsOneWord)
{
    PlayerFont font = roundFont();
    std::string text(TextSize - 1, 'a');
    TextExtent extent = layOutText(font, PlayerLineBreaks, text.c_str(), 100, Left);
    EXPECT_EQ(10 * (TextSize - 1), extent.width);
    EXPECT_EQ(10, extent.height);
    std::string words;
    while (words.size() + 3 <= TextSize - 1)
        words += words.empty() ? "ab" : " ab";
    extent = layOutText(font, PlayerLineBreaks, words.c_str(), 100, Centred);
    // Four words of 20 and three spaces of 4 to a line.
    int lines = (static_cast<int>(words.size()) / 3 + 1 + 3) / 4;
    EXPECT_EQ(92, extent.width);
    EXPECT_EQ(10 * lines, extent.height);
}

// Texts come from quizzes: one far longer than any quiz holds, longer than
// DrawText's line buffer, is still laid out in a bounded number of lines
// (DrawText itself gives other sizes once a line passes its buffer).
TEST(TextLayout, TextsLongerThanALineEnd)
{
    PlayerFont font = roundFont();
    std::string word(3000, 'a'), words;
    while (words.size() < 3000)
        words += "ab\t&c de ";
    for (const std::string &text : {word, words})
        for (int width : {1, 5, 100}) {
            TextExtent extent = layOutText(font, PlayerLineBreaks, text.c_str(), width, Left);
            EXPECT_GT(extent.height, 0);
            EXPECT_LE(extent.height, 10 * static_cast<int>(text.size()));
        }
}

TEST(TextLayout, LinesEndAfterSpacesAndPunctuation)
{
    const struct {
        const char *text;
        int at;
        bool ends;
    } cases[] = {
        {"ab cd", 3, true},
        {"ab cd", 2, false},
        {"ab  cd", 3, false},
        {"ab  cd", 4, true},
        {"ab-cd", 3, true},
        {"12-34", 3, false},
        {"ab/cd", 3, true},
        {"ab(cd", 3, false},
        {"( cd", 2, false},
        {"ab\x97"
         "cd",
         2, true},
        {"ab\x97"
         "cd",
         3, true},
        {"ab\xa0"
         "cd",
         3, false},
        {"« ab", 2, true},
        {"ab »", 3, true},
        {"ab!cd", 3, true},
        {" ab", 1, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.ends,
                  lineMayEndBefore(PlayerLineBreaks, reinterpret_cast<const unsigned char *>(c.text), c.at)
                      != 0)
            << c.text << " before " << c.at;
}

// The warnings come from the player's font table, not from the system the
// maker runs on: the same texts fit, or not, everywhere.
TEST(TextFitAnywhere, WarnsForCodesTheCodeBoxCuts)
{
    const struct {
        const char *code;
        bool fits;
    } cases[] = {
        {"Bravo !", true},
        {"EU-6", true},
        {"Parfait !", true},
        {"Bravo, c'est parfait !", false},
        {"EU-6 : tour d'Europe réussi !", false},
        {"Félicitations", false},
    };
    for (const auto &c : cases) {
        int width = 0, height = 0;
        EXPECT_EQ(c.fits, textFits(CodeBox, c.code, &width, &height) != 0) << c.code;
        EXPECT_GT(width, 0) << c.code;
    }
}

TEST(TextFitAnywhere, NamesTheFieldTheTextAndTheRoom)
{
    Quiz quiz;
    initQuiz(&quiz);
    quiz.kind = Text;
    quiz.questionCount = 1;
    appendQuestion(&quiz, "a", "", "q");
    copyText(quiz.codes[0], "Félicitations");
    MakerReport report;
    EXPECT_EQ(1, warnTextsThatDontFit(&quiz, "quiz.toml", &report));
    freeQuestions(&quiz);
    int width = 0, height = 0;
    textFits(CodeBox, "Félicitations", &width, &height);
    ASSERT_EQ(1u, report.warnings.size());
    EXPECT_EQ("quiz.toml: warning: codes[1]: \"" + cp1252ToUtf8("Félicitations", 13)
                  + "\" won't show whole: it is " + std::to_string(width)
                  + " pixels wide and the code box shows one line of 55 pixels; shorten it",
              report.warnings[0]);
}

} // namespace
