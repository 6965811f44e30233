// Tests of the answer judge and of each of its steps. The file is compiled
// with the program's own charset flags, so "é" here is the byte 0xE9 exactly
// as the player sees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "judge/judge.h"

// ---------------------------------------------------------------------------
// Heap watch: every form of operator new in this program goes through these
// replacements, so a std::string, vector or new inside the judge shows up as
// a count. malloc itself cannot be replaced portably; the judge calls neither
// (it has no include that declares them).

static long heapAllocations = 0;

static void *countedAllocation(std::size_t size)
{
    heapAllocations++;
    void *block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        std::abort(); // tests build without relying on exceptions
    return block;
}

void *operator new(std::size_t size)
{
    return countedAllocation(size);
}
void *operator new[](std::size_t size)
{
    return countedAllocation(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return countedAllocation(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return countedAllocation(size);
}
void operator delete(void *block) noexcept
{
    std::free(block);
}
void operator delete[](void *block) noexcept
{
    std::free(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void *block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete(void *block, const std::nothrow_t &) noexcept
{
    std::free(block);
}
void operator delete[](void *block, const std::nothrow_t &) noexcept
{
    std::free(block);
}

namespace {

const char *const allVerdicts[] = {
    VerdictNone,    VerdictRight,    VerdictAnagram, VerdictOneEdit, VerdictTwoEdits,
    VerdictTooLong, VerdictTooShort, VerdictNotFar,  VerdictSimilar, VerdictWrong,
};

bool isVerdictWord(const char *word)
{
    for (const char *verdict : allVerdicts) {
        if (word == verdict)
            return true;
    }
    return false;
}

// The judge's own normalisation, rebuilt from the public steps, so the
// intermediate values of a case can be checked as well as its verdict.
void normaliseExpected(const char *expected, char *out)
{
    std::strncpy(out, expected, 259);
    out[259] = '\0';
    upperAscii(out);
}

void normaliseTyped(const char *typed, char *out)
{
    std::strncpy(out, typed, 259);
    out[259] = '\0';
    trimSpaces(out);
    upperAscii(out);
}

struct JudgeCase {
    const char *expected;
    const char *typed;
    const char *verdict;
};

void expectVerdicts(const JudgeCase *cases, int count)
{
    for (int i = 0; i < count; i++) {
        SCOPED_TRACE(testing::Message()
                     << "case " << i << ": \"" << cases[i].expected << "\" / \"" << cases[i].typed << "\"");
        const char *verdict = judgeAnswer(cases[i].expected, cases[i].typed);
        EXPECT_TRUE(isVerdictWord(verdict));
        EXPECT_STREQ(cases[i].verdict, verdict);
    }
}

std::string repeated(char c, int count)
{
    return std::string(count, c);
}

// 259 distinct-enough letters: a cycle over A..Z, so a prefix of it is
// contained in it and its sorted copy differs from any shorter prefix.
std::string letterCycle(int count)
{
    std::string text;
    for (int i = 0; i < count; i++)
        text += static_cast<char>('A' + i % 26);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// Verdict words

TEST(JudgeVerdictWords, AreTheExactBytesTheBoardCompares)
{
    EXPECT_STREQ("?", VerdictNone);
    EXPECT_STREQ("BRAVO", VerdictRight);
    EXPECT_STREQ("Anagramme", VerdictAnagram);
    EXPECT_STREQ("Quasiment", VerdictOneEdit);
    EXPECT_STREQ("Presque", VerdictTwoEdits);
    EXPECT_STREQ("TROP LONG", VerdictTooLong);
    EXPECT_STREQ("TROP COURT", VerdictTooShort);
    EXPECT_STREQ("pas loin", VerdictNotFar);
    EXPECT_STREQ("FAUX", VerdictWrong);
    // The accent must be one Windows-1252 byte, not a UTF-8 pair.
    EXPECT_STREQ("yade lid\xE9"
                 "e",
                 VerdictSimilar);
    EXPECT_EQ(10u, std::strlen(VerdictSimilar));
}

// ---------------------------------------------------------------------------
// The reference cases, with the intermediate values each one goes through.

TEST(JudgeAnswer, ReferenceExamplesWithTheirDistancesAndContainment)
{
    const int notReached = 99; // the verdict is given before containment
    struct Example {
        const char *expected;
        const char *typed;
        int m, n, d, c;
        const char *verdict;
    };
    const Example examples[] = {
        {"Paris", "  paris ", 5, 5, 0, notReached, "BRAVO"},
        {"PARIS", "PRAIS", 5, 5, 2, notReached, "Anagramme"},
        {"ARBRE", "RBREA", 5, 5, 2, notReached, "Anagramme"},
        {"LA MER", "MER LA", 6, 6, 6, notReached, "Anagramme"},
        {"PARIS", "PARI", 5, 4, 1, notReached, "Quasiment"},
        {"café", "CAFÉ", 4, 4, 1, notReached, "Quasiment"},
        {"PARIS", "PAR", 5, 3, 2, notReached, "Presque"},
        {"PARIS", "PARIS FRANCE", 5, 12, 7, 2, "TROP LONG"},
        {"ABAC", "XXABACXX", 4, 8, 4, 2, "TROP LONG"},
        {"ABAC", "ABABACXX", 4, 8, 4, 0, "FAUX"},
        {"POMME DE TERRE", "POMME DE TE", 14, 11, 3, -2, "TROP COURT"},
        {"POMME DE TERRE", "POMME DE", 14, 8, 6, -2, "pas loin"},
        {"POMME DE TERRE", "DE TERRE", 14, 8, 6, -2, "pas loin"},
        {"POMME DE TERRE", "POMME", 14, 5, 9, -2, "FAUX"},
        {"CHATEAU", "CHAT", 7, 4, 3, -2, "FAUX"},
        {"ABCDEFGHIJKLMNOP", "ABCXEFGXIJKLXNOP", 16, 16, 3, 0, "yade lidée"},
        {"ABCDEFGHIJKLMNO", "ABCXEFGXIJKLXNO", 15, 15, 3, 0, "FAUX"},
        {"ANTICONSTITUTIONNELLEMENT", "ANTIKONSTITUSIONELLEMENT", 25, 24, 3, 0, "yade lidée"},
        {"CHAT", "CHIEN", 4, 5, 3, 0, "FAUX"},
        {"CHAT", "   ", 4, 0, -1, notReached, "?"},
    };
    for (const Example &example : examples) {
        SCOPED_TRACE(testing::Message() << "\"" << example.expected << "\" / \"" << example.typed << "\"");
        char e[260];
        char t[260];
        normaliseExpected(example.expected, e);
        normaliseTyped(example.typed, t);
        EXPECT_EQ(example.m, static_cast<int>(std::strlen(e)));
        EXPECT_EQ(example.n, static_cast<int>(std::strlen(t)));
        if (example.d >= 0) {
            EXPECT_EQ(example.d, editDistance(e, t));
        }
        if (example.c != notReached) {
            EXPECT_EQ(example.c, containment(e, t));
        }
        EXPECT_STREQ(example.verdict, judgeAnswer(example.expected, example.typed));
    }
}

// ---------------------------------------------------------------------------
// Edge cases, grouped by what they pin down.

TEST(JudgeAnswer, NothingTypedAndSpacesInAndAroundTheTexts)
{
    const JudgeCase cases[] = {
        {"CHAT", "", "?"},
        {"CHAT", "     ", "?"},
        {"", "", "?"},
        {"", " ", "?"},
        // A tab is typed text, not a space to trim.
        {"CHAT", "\t", "FAUX"},
        {"PARIS", "\tPARIS", "Quasiment"},
        // Inner spaces stay and count.
        {"PARIS FRANCE", "PARISFRANCE", "Quasiment"},
        {"PARIS FRANCE", "PARIS  FRANCE", "Quasiment"},
        // The stored answer is not trimmed: its spaces are characters.
        {"PARIS ", "PARIS", "Quasiment"},
        {" PARIS", "PARIS", "Quasiment"},
        // Typing the same spaces does not help: the typed copy loses them.
        {"PARIS ", "PARIS ", "Quasiment"},
        {" PARIS ", " PARIS ", "Presque"},
        {"PARIS", "   PARIS   ", "BRAVO"},
    };
    expectVerdicts(cases, sizeof cases / sizeof cases[0]);
}

TEST(JudgeAnswer, LetterCaseOnlyMattersOutsideAtoZ)
{
    const JudgeCase cases[] = {
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "BRAVO"},
        {"Pomme De Terre", "pOMME dE tERRE", "BRAVO"},
        {"café", "CAFÉ", "Quasiment"},
        {"été", "ÉTÉ", "Presque"},
        {"ça", "ÇA", "Quasiment"},
        {"à côté", "à CôTé", "BRAVO"},
    };
    expectVerdicts(cases, sizeof cases / sizeof cases[0]);
}

TEST(JudgeAnswer, EmptyExpectedAnswer)
{
    const JudgeCase cases[] = {
        {"", "A", "Quasiment"},
        {"", "AB", "Presque"},
        {"", "ABC", "FAUX"},
        {"", "ABCDEFGHIJ", "FAUX"},
    };
    expectVerdicts(cases, sizeof cases / sizeof cases[0]);
}

TEST(JudgeAnswer, RuleOrderAnagramBeforeEditsAndEditsBeforeContainment)
{
    const JudgeCase cases[] = {
        // Two swapped letters are two edits, but the anagram rule comes first.
        {"CHAT", "HCAT", "Anagramme"},
        // Spaces and punctuation are letters for the anagram test.
        {"A-B C", "C B-A", "Anagramme"},
        {"ABC", "AB C", "Quasiment"},
        // One or two characters short of a long answer is an edit, not "too short".
        {"POMME DE TERRE", "POMME DE TERR", "Quasiment"},
        {"POMME DE TERRE", "POMME DE TER", "Presque"},
        // Contained with two extra characters is still "Presque", not "too long".
        {"PARIS", "PARIS!!", "Presque"},
        {"PARIS", "PARIS!!!", "TROP LONG"},
    };
    expectVerdicts(cases, sizeof cases / sizeof cases[0]);
}

TEST(JudgeAnswer, CoverageThresholdsOfATypedPart)
{
    const JudgeCase cases[] = {
        // Exactly 70 % is not more than 70 %.
        {"ABCDEFGHIJ", "ABCDEFG", "pas loin"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN", "pas loin"},
        // Just over 70 % (12 of 17).
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKL", "TROP COURT"},
        {"ABCDEFGHIJK", "ABCDEFGH", "TROP COURT"},
        // Exactly 50 % is not more than 50 %; just over is.
        {"ABCDEFGHIJ", "ABCDE", "FAUX"},
        {"ABCDEFGHIJK", "ABCDEF", "pas loin"},
        // Part taken from the end or the middle counts the same.
        {"ABCDEFGHIJ", "DEFGHIJ", "pas loin"},
        {"ABCDEFGHIJKL", "BCDEFGHIJ", "TROP COURT"},
        // 9 characters are never "too short" or "not far"; 10 can be.
        {"ABCDEFGHI", "ABCDEF", "FAUX"},
        {"ABCDEFGHIJ", "ABCDEFG", "pas loin"},
    };
    expectVerdicts(cases, sizeof cases / sizeof cases[0]);
}

TEST(JudgeAnswer, SimilarityThresholdUsesTheLongerText)
{
    const JudgeCase cases[] = {
        // One fifth differing exactly: s = 80 is not more than 80.
        {"ABCDEFGHIJKLMNOPQRST", "XBCDXFGHXJKLXNOPQRST", "FAUX"},
        // 4 differences over 21 characters: s = 80.95.
        {"ABCDEFGHIJKLMNOPQRSTU", "XBCDXFGHXJKLXNOPQRSTU", "yade lidée"},
        // d = 3 with 15 and 16 characters: only the longer length (16) gives
        // s > 80, whichever side is longer.
        {"ABCDEFGHIJKLMNO", "XBCXEFGHIJKLMNOZ", "yade lidée"},
        {"XBCXEFGHIJKLMNOZ", "ABCDEFGHIJKLMNO", "yade lidée"},
    };
    expectVerdicts(cases, sizeof cases / sizeof cases[0]);
}

TEST(JudgeAnswer, ContainmentMissedByTheScanFallsThroughToSimilarity)
{
    const JudgeCase cases[] = {
        {"ABAC", "ABABACXX", "FAUX"},
        // Contains the answer, but the scan misses it: similar, not "too long".
        {"ABACDEFGHIJKLMNOPQRS", "ABABACDEFGHIJKLMNOPQRSX", "yade lidée"},
        // Covers 11 of 14, but the scan misses it: s = 78.6, not "too short".
        {"ABABACDEFGHIJK", "ABACDEFGHIJ", "FAUX"},
    };
    expectVerdicts(cases, sizeof cases / sizeof cases[0]);
}

TEST(JudgeAnswer, TextsOfTheFullBufferLength)
{
    const std::string a259 = repeated('A', 259);
    const std::string cycle259 = letterCycle(259);
    EXPECT_STREQ(VerdictRight, judgeAnswer(a259.c_str(), a259.c_str()));
    EXPECT_STREQ(VerdictOneEdit, judgeAnswer(a259.c_str(), (repeated('A', 258) + "B").c_str()));
    EXPECT_STREQ(VerdictWrong, judgeAnswer(a259.c_str(), repeated('B', 259).c_str()));
    EXPECT_STREQ(VerdictTooShort, judgeAnswer(cycle259.c_str(), cycle259.substr(0, 200).c_str()));
    EXPECT_STREQ(VerdictNotFar, judgeAnswer(cycle259.c_str(), cycle259.substr(0, 150).c_str()));
    std::string reversed(cycle259.rbegin(), cycle259.rend());
    EXPECT_STREQ(VerdictAnagram, judgeAnswer(cycle259.c_str(), reversed.c_str()));
}

TEST(JudgeAnswer, LongerInputsAreCutTo259CharactersBeforeJudging)
{
    const std::string a259 = repeated('A', 259);
    // Beyond character 259 nothing is read, on either side.
    EXPECT_STREQ(VerdictRight, judgeAnswer(repeated('A', 300).c_str(), a259.c_str()));
    EXPECT_STREQ(VerdictRight, judgeAnswer(a259.c_str(), (a259 + repeated('B', 41)).c_str()));
    EXPECT_STREQ(VerdictRight, judgeAnswer((a259 + "XYZ").c_str(), (a259 + "QRSTUV").c_str()));
    // The cut comes before trimming: 300 leading spaces leave nothing typed,
    // and spaces after the answer are trimmed away.
    EXPECT_STREQ(VerdictNone, judgeAnswer("PARIS", (repeated(' ', 300) + "PARIS").c_str()));
    EXPECT_STREQ(VerdictRight, judgeAnswer("PARIS", ("PARIS" + repeated(' ', 300)).c_str()));
    // Very long unrelated texts still yield a word.
    EXPECT_STREQ(VerdictWrong, judgeAnswer(repeated('X', 1000).c_str(), letterCycle(1000).c_str()));
}

TEST(JudgeAnswer, LeavesBothInputsUnchanged)
{
    // Whole arrays are compared, so a write past either NUL would show too.
    char expected[32] = "Pomme de terre ";
    char typed[32] = "   pomme DE te  ";
    char expectedBefore[32];
    char typedBefore[32];
    std::memcpy(expectedBefore, expected, sizeof expected);
    std::memcpy(typedBefore, typed, sizeof typed);

    EXPECT_STREQ(VerdictTooShort, judgeAnswer(expected, typed));
    EXPECT_EQ(0, std::memcmp(expectedBefore, expected, sizeof expected));
    EXPECT_EQ(0, std::memcmp(typedBefore, typed, sizeof typed));
}

TEST(JudgeAnswer, TakesNothingFromTheHeap)
{
    // All inputs are built before counting starts; nothing in the counted
    // stretch may allocate except the code under test.
    const std::string a259 = repeated('A', 259);
    const std::string cycle = letterCycle(300);
    const std::string padded = "PARIS" + repeated(' ', 300);
    const char *pairs[][2] = {
        {"Paris", "  paris "},     {"LA MER", "MER LA"},           {"café", "CAFÉ"},
        {"PARIS", "PARIS FRANCE"}, {"POMME DE TERRE", "POMME DE"}, {"ABCDEFGHIJKLMNOP", "ABCXEFGXIJKLXNOP"},
        {"CHAT", "   "},           {a259.c_str(), cycle.c_str()},  {cycle.c_str(), a259.c_str()},
        {"PARIS", padded.c_str()},
    };
    const char *verdicts[sizeof pairs / sizeof pairs[0]];
    char text[260] = "  mixed Case  ";
    char sorted[260];

    long before = heapAllocations;
    for (size_t i = 0; i < sizeof pairs / sizeof pairs[0]; i++)
        verdicts[i] = judgeAnswer(pairs[i][0], pairs[i][1]);
    trimSpaces(text);
    upperAscii(text);
    sortLetters(cycle.c_str(), sorted);
    int distance = editDistance(a259.c_str(), cycle.c_str());
    int found = containment("ABAC", "XXABACXX");
    long after = heapAllocations;

    EXPECT_EQ(before, after);
    for (const char *verdict : verdicts)
        EXPECT_TRUE(isVerdictWord(verdict));
    EXPECT_STREQ("MIXED CASE", text);
    EXPECT_GT(distance, 0);
    EXPECT_EQ(2, found);
}

TEST(JudgeAnswer, HeapWatchSeesAnAllocation)
{
    // Guards the test above: if the replacement operator new were not in use,
    // a zero count would prove nothing.
    long before = heapAllocations;
    std::string probe = repeated('x', 100); // too long for the in-object buffer
    long after = heapAllocations;
    EXPECT_EQ(100u, probe.size());
    EXPECT_GT(after, before);
}

// ---------------------------------------------------------------------------
// trimSpaces

TEST(TrimSpaces, RemovesOnlySpaceCharactersAtBothEnds)
{
    struct Case {
        const char *text;
        const char *trimmed;
    };
    const Case cases[] = {
        {"  PARIS ", "PARIS"},
        {"PARIS", "PARIS"},
        {"", ""},
        {"    ", ""},
        {" LA  MER ", "LA  MER"},
        {"\tPARIS\t", "\tPARIS\t"},
        {"\xA0PARIS\xA0", "\xA0PARIS\xA0"},
        {" \t ", "\t"},
        {" \xA0 X \xA0 ", "\xA0 X \xA0"},
        {"\r\n X", "\r\n X"},
    };
    for (const Case &c : cases) {
        char buffer[260];
        std::strcpy(buffer, c.text);
        trimSpaces(buffer);
        EXPECT_STREQ(c.trimmed, buffer) << "from \"" << c.text << "\"";
    }
}

TEST(TrimSpaces, WorksOnATextLongerThanABuffer)
{
    std::string text = repeated(' ', 300) + "X Y" + repeated(' ', 300);
    std::string buffer = text; // a writable copy of the same length
    trimSpaces(&buffer[0]);
    EXPECT_STREQ("X Y", buffer.c_str());
}

// ---------------------------------------------------------------------------
// upperAscii

TEST(UpperAscii, ChangesExactlyTheBytesOfAtoZ)
{
    char text[256];
    for (int byte = 1; byte <= 255; byte++)
        text[byte - 1] = static_cast<char>(byte);
    text[255] = '\0';
    upperAscii(text);
    for (int byte = 1; byte <= 255; byte++) {
        int expected = (byte >= 'a' && byte <= 'z') ? byte - 32 : byte;
        EXPECT_EQ(expected, static_cast<unsigned char>(text[byte - 1])) << "byte " << byte;
    }
}

TEST(UpperAscii, LeavesAccentedLettersInTheirCase)
{
    char text[260] = "café à côté ça";
    upperAscii(text);
    EXPECT_STREQ("CAFé à CôTé çA", text);
}

// ---------------------------------------------------------------------------
// editDistance

TEST(EditDistance, CountsInsertionsDeletionsAndSubstitutionsOfBytes)
{
    struct Case {
        const char *a;
        const char *b;
        int distance;
    };
    const Case cases[] = {
        {"", "", 0},       {"", "ABC", 3},           {"ABC", "", 3},
        {"ABC", "ABC", 0}, {"KITTEN", "SITTING", 3}, {"FLAW", "LAWN", 2},
        {"AB", "BA", 2},   {"ABCDEF", "AZCED", 3},   {"a", "A", 1},
        {"é", "É", 1},     {"\xFF", "\x7F", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.distance, editDistance(c.a, c.b)) << "\"" << c.a << "\" / \"" << c.b << "\"";
        EXPECT_EQ(c.distance, editDistance(c.b, c.a)) << "\"" << c.b << "\" / \"" << c.a << "\"";
    }
}

TEST(EditDistance, FullSizeTextsAndLongerOnesCutTo259)
{
    EXPECT_EQ(259, editDistance(repeated('A', 259).c_str(), repeated('B', 259).c_str()));
    EXPECT_EQ(259, editDistance(repeated('A', 400).c_str(), repeated('B', 400).c_str()));
    EXPECT_EQ(0, editDistance(repeated('A', 300).c_str(), repeated('A', 259).c_str()));
    EXPECT_EQ(259, editDistance("", repeated('A', 300).c_str()));
    EXPECT_EQ(1, editDistance(repeated('A', 258).c_str(), repeated('A', 300).c_str()));
}

TEST(EditDistance, SharedTableGivesNoStaleResults)
{
    // A large computation leaves values all over the table; the next, smaller
    // ones must not read any of them.
    EXPECT_EQ(259, editDistance(repeated('A', 259).c_str(), repeated('B', 259).c_str()));
    EXPECT_EQ(2, editDistance("AB", "BA"));
    EXPECT_EQ(1, editDistance("A", "B"));
    EXPECT_EQ(3, editDistance("KITTEN", "SITTING"));
}

// ---------------------------------------------------------------------------
// sortLetters

TEST(SortLetters, OrdersBytesAsSignedNumbers)
{
    struct Case {
        const char *text;
        const char *sorted;
    };
    const Case cases[] = {
        {"", ""},
        {"X", "X"},
        {"PARIS", "AIPRS"},
        {"BANANA", "AAABNN"},
        {"B A", " AB"},
        {"zA9", "9Az"},
        // Bytes 0x80..0xFF are negative, so they come before every ASCII byte,
        // and among themselves 0x80 (-128) comes before 0xFF (-1).
        {"Aé", "éA"},
        {"\xFF"
         "\x80"
         "A",
         "\x80"
         "\xFF"
         "A"},
        {"CAFé", "éACF"},
    };
    for (const Case &c : cases) {
        char sorted[260];
        std::memset(sorted, '#', sizeof sorted);
        sortLetters(c.text, sorted);
        EXPECT_STREQ(c.sorted, sorted) << "from \"" << c.text << "\"";
    }
}

TEST(SortLetters, SortsInPlaceAndLeavesTheSourceOtherwise)
{
    char same[260] = "DCBA";
    sortLetters(same, same);
    EXPECT_STREQ("ABCD", same);

    const char source[] = "TERRE";
    char sorted[260];
    sortLetters(source, sorted);
    EXPECT_STREQ("EERRT", sorted);
    EXPECT_STREQ("TERRE", source);
}

TEST(SortLetters, KeepsOnlyTheFirst259Characters)
{
    // 259 Zs, then As that must not reach the sorted copy.
    std::string text = repeated('Z', 259) + repeated('A', 100);
    char sorted[260];
    sortLetters(text.c_str(), sorted);
    EXPECT_EQ(repeated('Z', 259), std::string(sorted));
}

// ---------------------------------------------------------------------------
// containment

TEST(Containment, FourResultsAndTheScanThatMissesSomeOccurrences)
{
    struct Case {
        const char *expected;
        const char *typed;
        int result;
    };
    const Case cases[] = {
        // 2: typed at least as long, contains the expected text.
        {"PARIS", "PARIS FRANCE", 2},
        {"PARIS", "LE PARIS", 2},
        {"PARIS", "PARIS", 2},
        {"ABAC", "XXABACXX", 2},
        // -2: typed shorter, contained in the expected text.
        {"POMME DE TERRE", "DE TERRE", -2},
        {"ABCDEF", "CDE", -2},
        // 1: empty expected text, whatever is typed.
        {"", "ABC", 1},
        {"", "", 1},
        // 0: not there, in either direction, or compared case-sensitively.
        {"CHAT", "CHIEN", 0},
        {"POMME DE TERRE", "TERRA", 0},
        {"abc", "ABC", 0},
        // The scan ends inside a partial match at the end of the haystack.
        {"ABC", "XAB", 0},
        // The differing character is the first one tried as a new start...
        {"AB", "AAB", 2},
        // ...but characters between the previous start and it are not.
        {"ABAC", "ABABACXX", 0},
        {"AAB", "AAAB", 0},
        {"ABABACXXXX", "ABAC", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.result, containment(c.expected, c.typed))
            << "\"" << c.expected << "\" / \"" << c.typed << "\"";
    }
}

TEST(Containment, LooksNoFurtherThanCharacter259)
{
    const std::string tail = repeated('X', 259) + "PARIS";
    EXPECT_EQ(0, containment(tail.c_str(), "PARIS"));
    EXPECT_EQ(0, containment("PARIS", tail.c_str()));
    const std::string inside = repeated('X', 254) + "PARIS" + "YYYY";
    EXPECT_EQ(-2, containment(inside.c_str(), "PARIS"));
    EXPECT_EQ(2, containment("PARIS", inside.c_str()));
}
