#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "saved/saved_answers_format.h"

namespace {

struct NameCase {
    std::string path;
    std::string name;
};

TEST(SavedAnswersName, LastThreeCharactersOfTheFilePartBecomeTxt)
{
    const std::string longPart(300, 'n');
    const NameCase cases[] = {
        {"quizz.exe", "quizz.txt"},
        {"C:\\Jeux\\cinema.exe", "cinema.txt"},
        {"Z:\\tmp\\a.b\\quiz.exee", "quiz.etxt"},
        {"C:\\Jeux\\QUIZ.EXE", "QUIZ.txt"},
        {"C:\\Jeux\\abc", "txt"},
        // Shorter than three characters: all of it is replaced, nothing
        // is written before the buffer.
        {"C:\\Jeux\\ab", "txt"},
        {"C:\\Jeux\\a", "txt"},
        {"C:\\Jeux\\", "txt"},
        {"", "txt"},
        {"x", "txt"},
        // Only the backslash separates folders.
        {"Z:/tmp/quiz.exe", "Z:/tmp/quiz.txt"},
        // A part longer than a text is cut to 259 characters first.
        {"C:\\" + longPart, std::string(256, 'n') + "txt"},
    };
    for (const NameCase &c : cases) {
        char name[260];
        memset(name, 'Z', sizeof name);
        answersFileNameFromPath(c.path.c_str(), name);
        EXPECT_EQ(std::string(name), c.name) << c.path;
    }
}

// Writes bytes to a fresh temporary stream and reads count answers from it.
std::vector<std::string> readAnswers(const std::string &bytes, int count)
{
    std::vector<std::string> answers;
    FILE *file = tmpfile();
    if (!file)
        return answers;
    fwrite(bytes.data(), 1, bytes.size(), file);
    rewind(file);
    for (int n = 0; n < count; ++n) {
        char answer[260];
        memset(answer, 'Z', sizeof answer);
        readAnswerLine(file, answer);
        answers.emplace_back(answer);
    }
    fclose(file);
    return answers;
}

struct ReadCase {
    const char *what;
    std::string bytes;
    std::vector<std::string> answers; // then only empty answers follow
};

TEST(SavedAnswersReader, ReadsOneAnswerPerLineFromATableOfContents)
{
    const std::string a258(258, 'a'), a259(259, 'b'), a300(300, 'c'), huge(100000, 'd');
    const ReadCase cases[] = {
        {"six lines with CR LF",
         "Paris\r\n*\r\nRome\r\nItalie\r\n*\r\n*\r\n",
         {"Paris", "", "Rome", "Italie", "", ""}},
        {"lone line feeds", "Paris\n*\nRome\n", {"Paris", "", "Rome"}},
        {"last line without line end", "Paris\r\nRome", {"Paris", "Rome"}},
        {"empty file", "", {}},
        {"empty lines", "\r\n\n\r\n", {"", "", ""}},
        {"star only when alone", "**\r\n *\r\n* \r\n*\r\n", {"**", " *", "* ", ""}},
        {"259 characters whole", a259 + "\r\nnext\r\n", {a259, "next"}},
        {"300 characters cut", a300 + "\r\nnext\r\n", {a300.substr(0, 259), "next"}},
        {"very long line cut", huge + "\nnext", {huge.substr(0, 259), "next"}},
        {"CR before LF dropped", a258 + "\r\n", {a258}},
        {"CR inside kept", "a\rb\r\n", {"a\rb"}},
        // A CR LF written by a text-mode writer over one already there.
        {"CR CR LF", "Paris\r\r\nnext\r\n", {"Paris", "next"}},
        {"CR CR LF after 258 characters, cut", a258 + "\r\r\nnext\r\n", {a258, "next"}},
        {"CR as the 259th of a longer line", a258 + "\rbbb\r\n", {a258}},
        {"CR before a NUL", std::string("ab\r\0cd\r\n", 8), {"ab"}},
        {"high bytes kept", "R\xe9\x80\xff\x01\x7f\r\n", {"R\xe9\x80\xff\x01\x7f"}},
        {"Ctrl+Z is a character, not the end", "de\x1aux\r\n\x1a\r\nnext\r\n", {"de\x1aux", "\x1a", "next"}},
        {"NUL ends the text, not the line", std::string("ab\0cd\nnext\n", 11), {"ab", "next"}},
        {"NUL line then star", std::string("\0\0\0\n*\n", 6), {"", ""}},
    };
    for (const ReadCase &c : cases) {
        std::vector<std::string> expected = c.answers;
        expected.resize(expected.size() + 3); // reading past the end gives empty answers
        EXPECT_EQ(readAnswers(c.bytes, static_cast<int>(expected.size())), expected) << c.what;
    }
}

// The bytes a text-mode copy of the file holds: each CR LF as a lone LF.
std::string asTextModeReadsIt(const std::string &bytes)
{
    std::string read;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            read.push_back(bytes[i]);
    return read;
}

// Both players read the file as bytes, and a file copied in text mode loses
// the CR of each line end: every line, cut or not, must give the same answer
// either way, and none that ends in the CR of a line end.
TEST(SavedAnswersReader, BinaryModeReadsWhatTextModeReads)
{
    const char *const ends[] = {"\r\n", "\r\r\n", "\r\r\r\n", "\n", "\rx\r\n", "\r", ""};
    for (size_t length = 250; length <= 262; ++length)
        for (const char *end : ends) {
            std::string bytes = std::string(length, 'a') + end + "next\r\n";
            std::vector<std::string> binary = readAnswers(bytes, 3);
            SCOPED_TRACE(std::to_string(length) + " characters, then " + testing::PrintToString(end));
            EXPECT_EQ(binary, readAnswers(asTextModeReadsIt(bytes), 3));
            EXPECT_NE(binary[0].back(), '\r');
        }
}

TEST(SavedAnswersReader, NoFileGivesAnEmptyAnswer)
{
    char answer[260] = "left over";
    readAnswerLine(nullptr, answer);
    EXPECT_STREQ(answer, "");
}

// Lines of every length up to a few texts, holding every byte value but the
// line feed: each answer stays within 259 characters and comes from its own
// line, which starts with a letter that tells the lines apart.
TEST(SavedAnswersReader, ArbitraryBytesKeepEveryAnswerOnItsOwnLine)
{
    std::string bytes;
    int lines = 0;
    for (int length = 0; length < 800; length += 7, ++lines) {
        bytes.push_back(static_cast<char>('A' + lines % 26));
        for (int n = 0; n < length; ++n) {
            char c = static_cast<char>((n * 37 + length) % 256);
            bytes.push_back(c == '\n' ? '\r' : c);
        }
        bytes.push_back('\n');
    }
    std::vector<std::string> answers = readAnswers(bytes, lines + 1);
    for (int line = 0; line < lines; ++line) {
        ASSERT_FALSE(answers[line].empty()) << line;
        EXPECT_EQ(answers[line][0], 'A' + line % 26) << line;
        EXPECT_LE(answers[line].size(), 259u) << line;
    }
    EXPECT_EQ(answers[lines], "");
}

struct LineCase {
    const char *what;
    std::string text;
    std::string line;
};

TEST(SavedAnswersWriter, EachTextBecomesOneLineEndedByCrLf)
{
    const std::string a259(259, 'a'), a300(300, 'b');
    const LineCase cases[] = {
        {"plain", "Paris", "Paris\r\n"},
        {"empty becomes a star", "", "*\r\n"},
        {"a star stays a star", "*", "*\r\n"},
        {"259 characters whole", a259, a259 + "\r\n"},
        {"longer texts cut to 259", a300, a300.substr(0, 259) + "\r\n"},
        {"high bytes kept", "R\xe9ponse \x9c", "R\xe9ponse \x9c\r\n"},
    };
    for (const LineCase &c : cases) {
        char buffer[600];
        memset(buffer, 'Z', sizeof buffer);
        int used = appendAnswerLine(buffer, sizeof buffer, 0, c.text.c_str());
        ASSERT_GT(used, 0) << c.what;
        EXPECT_EQ(std::string(buffer, used), c.line) << c.what;
        EXPECT_EQ(buffer[used], 'Z') << c.what; // nothing written past the line
    }
    char buffer[8];
    EXPECT_EQ(appendAnswerLine(buffer, sizeof buffer, 0, nullptr), 3); // no text: a star
}

// The six-line example: texts, nothing, texts, nothing twice, appended one
// after another, then read back by the reader into the same texts.
TEST(SavedAnswersWriter, LinesAppendInOrderAndReadBackAsWritten)
{
    const std::vector<std::string> texts = {"Paris", "", "Rome", "Italie", "", ""};
    char buffer[AnswersFileCapacity];
    int used = 0;
    for (const std::string &text : texts)
        used = appendAnswerLine(buffer, sizeof buffer, used, text.c_str());
    ASSERT_GT(used, 0);
    const std::string bytes(buffer, used);
    EXPECT_EQ(bytes, "Paris\r\n*\r\nRome\r\nItalie\r\n*\r\n*\r\n");
    std::vector<std::string> expected = texts;
    expected.push_back("");
    EXPECT_EQ(readAnswers(bytes, 7), expected);
}

// A line that does not fit leaves the buffer and its count alone, so a
// caller can tell a whole file from a cut one.
TEST(SavedAnswersWriter, ALineThatDoesNotFitIsRefusedWhole)
{
    char buffer[10];
    memset(buffer, 'Z', sizeof buffer);
    int used = appendAnswerLine(buffer, sizeof buffer, 0, "abcde"); // 7 bytes
    ASSERT_EQ(used, 7);
    EXPECT_EQ(appendAnswerLine(buffer, sizeof buffer, used, "xy"), -1); // would need 4
    EXPECT_EQ(std::string(buffer, sizeof buffer), "abcde\r\nZZZ");
    EXPECT_EQ(appendAnswerLine(buffer, sizeof buffer, used, "x"), 10); // exactly fills it
    EXPECT_EQ(appendAnswerLine(buffer, sizeof buffer, -1, "x"), -1);
}

// The largest board (90 questions, two 259-character answers each) and the
// largest field-less quiz (90 questions of 255 "*" lines) both fit.
TEST(SavedAnswersWriter, CapacityHoldsTheLargestFiles)
{
    static char buffer[AnswersFileCapacity];
    const std::string longest(259, 'x');
    int used = 0;
    for (int k = 0; k < MaxQuestions * 2; ++k)
        used = appendAnswerLine(buffer, sizeof buffer, used, longest.c_str());
    EXPECT_EQ(used, MaxQuestions * 2 * 261);
    used = 0;
    for (int k = 0; k < MaxQuestions * 255; ++k)
        used = appendAnswerLine(buffer, sizeof buffer, used, "");
    EXPECT_EQ(used, MaxQuestions * 255 * 3);
}

struct CheckCase {
    const char *what;
    std::string bytes;
    int fieldCount;
    int fit;
    int lines;
    int answers;
};

TEST(SavedAnswersCheck, TellsWhetherAFileCanStandForTheFields)
{
    const std::string bom = "\xef\xbb\xbf";
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const CheckCase cases[] = {
        {"the player's own file", "Paris\r\n*\r\nRome\r\nItalie\r\n*\r\n*\r\n", 6, AnswersFileFits, 6, 3},
        {"fewer lines than fields", "Paris\r\nRome\r\n", 6, AnswersFileFits, 2, 2},
        {"lone line feeds, last line unended", "Paris\n*\nRome", 6, AnswersFileFits, 3, 2},
        {"blank lines at the end do not count", "a\r\nb\r\n\r\n\n\r\n", 2, AnswersFileFits, 2, 2},
        {"a blank line inside counts", "a\r\n\r\nb\r\n", 3, AnswersFileFits, 3, 2},
        {"Windows-1252 and TAB are text", "R\xe9ponse\t\x80\x9c\xff\r\n", 1, AnswersFileFits, 1, 1},
        {"UTF-8 with its byte order mark", bom + "\xc3\xa9t\xc3\xa9\r\n", 1, AnswersFileFits, 1, 1},
        {"a long line is still one line", std::string(300, 'a') + "\r\n", 1, AnswersFileFits, 1, 1},
        {"spaces are an answer", "   \r\n", 1, AnswersFileFits, 1, 1},
        {"no byte", "", 4, AnswersFileEmpty, 0, 0},
        {"blank lines only", "\r\n\n\r\n", 4, AnswersFileEmpty, 0, 0},
        {"a byte order mark alone", bom, 4, AnswersFileEmpty, 0, 0},
        {"only stars", "*\r\n*\r\n\r\n*\r\n", 4, AnswersFileNoAnswer, 4, 0},
        {"a star after a byte order mark", bom + "*\r\n", 4, AnswersFileNoAnswer, 1, 0},
        {"one line too many", "a\r\nb\r\nc\r\n", 2, AnswersFileTooManyLines, 3, 3},
        {"no field at all", "a\r\n", 0, AnswersFileTooManyLines, 1, 1},
        {"a picture", png, 12, AnswersFileNotText, 1, 1},
        {"a NUL byte", std::string("ab\0c\r\n", 6), 4, AnswersFileNotText, 0, 0},
        {"a control byte", "ab\x01c\r\n", 4, AnswersFileNotText, 0, 0},
        {"DEL", "ab\x7f\r\n", 4, AnswersFileNotText, 0, 0},
        {"a CR inside a line", "a\rb\r\n", 4, AnswersFileNotText, 0, 0},
        {"a CR at the very end", "a\r\nb\r", 4, AnswersFileNotText, 1, 1},
        {"a program", std::string("MZ\x90\0\3\0\0\0", 8), 180, AnswersFileNotText, 0, 0},
    };
    for (const CheckCase &c : cases) {
        AnswersFileShape shape = {-1, -1, -1};
        const unsigned char *bytes = reinterpret_cast<const unsigned char *>(c.bytes.data());
        EXPECT_EQ(checkAnswersFile(bytes, c.bytes.size(), c.fieldCount, &shape), c.fit) << c.what;
        EXPECT_EQ(shape.lines, c.lines) << c.what;
        EXPECT_EQ(shape.answers, c.answers) << c.what;
        EXPECT_EQ(shape.textStart, c.bytes.compare(0, 3, bom) == 0 ? 3 : 0) << c.what;
    }
}

// The check reads the largest file the player writes for its largest board,
// even in UTF-8 after a byte order mark, and refuses anything larger unread.
TEST(SavedAnswersCheck, ReadsTheLargestFileAndRefusesLarger)
{
    std::string largest = "\xef\xbb\xbf";
    const std::string euros = [] {
        std::string line;
        for (int n = 0; n < 259; ++n)
            line += "\xe2\x82\xac";
        return line + "\r\n";
    }();
    for (int k = 0; k < MostFields; ++k)
        largest += euros;
    ASSERT_EQ(largest.size(), static_cast<size_t>(LargestCheckedAnswersFile));
    AnswersFileShape shape;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(largest.data());
    EXPECT_EQ(checkAnswersFile(bytes, largest.size(), MostFields, &shape), AnswersFileFits);
    EXPECT_EQ(shape.lines, MostFields);
    largest += "x";
    bytes = reinterpret_cast<const unsigned char *>(largest.data());
    EXPECT_EQ(checkAnswersFile(bytes, largest.size(), MostFields, &shape), AnswersFileTooLarge);
}

} // namespace
