// The ASCII-only copy of a quiz source that the TOML library is given:
// what each kind of string and comment becomes, and what is refused on
// which line.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "source_ascii.h"

namespace {

// Runs the step on an exact-size heap copy, so that AddressSanitizer sees a
// read past the end.
int scan(const std::string &source, AsciiSource *result)
{
    // The bytes are copied by count, as a source may hold a NUL. The copy is freed on return, so
    // what the callers read in the result afterwards must not point into it.
    std::unique_ptr<char[]> bytes(new char[source.size() + 1]);
    memcpy(bytes.get(), source.data(), source.size());
    return asciiOnlySource(bytes.get(), source.size(), result);
}

TEST(SourceAscii, WritesEachStringAsABasicStringOfEscapes)
{
    struct Case {
        std::string source;
        std::string ascii;
    } cases[] = {
        {u8"a = \"é\"\n", "a = \"\\u00E9\"\n"},
        {u8"a = \"😀\"", "a = \"\\U0001F600\""},
        {u8"a = 'C:\\dossier\\\"é\"'", "a = \"C:\\\\dossier\\\\\\\"\\u00E9\\\"\""},
        {u8"a = \"\"\"\né\"\"\"", "a = \"\"\"\n\\u00E9\"\"\""},
        {u8"a = '''\n\\ \"é\"'''", "a = \"\"\"\n\\\\ \\\"\\u00E9\\\"\"\"\""},
        {u8"a = \"x\\\"é\"", "a = \"x\\\"\\u00E9\""},
        {u8"a = [\"é\", 'ü']", "a = [\"\\u00E9\", \"\\u00FC\"]"},
        {u8"# été à l’école\na = 1", "# ?t? ? l??cole\na = 1"},
        {u8"a = 1 # « b »", "a = 1 # ? b ?"},
        {u8"a = \"# é\"", "a = \"# \\u00E9\""},
        {"\xEF\xBB\xBF"
         "a = 1",
         "a = 1"},
        {"", ""},
        // A field's name with an accent goes in quotes, as TOML allows.
        {u8"a = 1\nréponse = \"x\"", "a = 1\n\"r\\u00E9ponse\" = \"x\""},
        {u8"  légende_2\t= 1", "  \"l\\u00E9gende_2\"\t= 1"},
        {u8"[[ quéstion ]]\n[été]", "[[ \"qu\\u00E9stion\" ]]\n[\"\\u00E9t\\u00E9\"]"},
        {u8"é=1", "\"\\u00E9\"=1"},
    };
    for (const Case &c : cases) {
        AsciiSource result;
        // ASSERT ends the test at the first refused row and shows the reason given.
        ASSERT_EQ(1, scan(c.source, &result)) << c.source << ": " << result.reason;
        EXPECT_EQ(c.ascii, result.text) << c.source;
        EXPECT_EQ(0, result.open.line) << c.source;
    }
}

TEST(SourceAscii, RefusesWhatTomlAllowsNowhereWithItsLine)
{
    struct Case {
        std::string source;
        int line;
        const char *reason;
    } cases[] = {
        {u8"a = 1\ntitré \"x\"", 2, "a character outside ASCII stands outside a quoted string or comment"},
        {u8"a = [\n  été,\n]", 2, "a character outside ASCII stands outside"},
        {u8"a = 1 é = 2", 1, "a character outside ASCII stands outside"},
        {u8"Quelle est la capitale de l'été ?", 1, "a character outside ASCII stands outside"},
        {u8"a = 1\n\nb = x\"é\"", 3, "a character outside ASCII stands outside"},
        {u8"a = \"x\"é", 1, "a character outside ASCII stands outside"},
        {u8"a = 1\nb = “x”", 2,
         u8"the curly quote “ (U+201C, left double quotation mark) does not start or end a text"},
        {u8"b = «x»", 1, u8"the curly quote « (U+00AB, left guillemet)"},
        {"a = \"\"\"\n\n\"\"\"\nb = \"caf\xE9\"", 4, "the file is not valid UTF-8"},
        {"a = \"x\\\xC3\xA9\"", 1, "a backslash before a character outside ASCII is not an escape"},
        {"a = \"\"\"x\\\n\\\xC3\xA9\"\"\"", 2, "a backslash before a character outside ASCII"},
        {std::string("\xFF\xFE"
                     "a\0",
                     4),
         1, "the file is saved as UTF-16"},
        {"\xFE\xFF", 1, "the file is saved as UTF-16"},
    };
    for (const Case &c : cases) {
        AsciiSource result;
        EXPECT_EQ(0, scan(c.source, &result)) << c.source;
        EXPECT_EQ(c.line, result.badLine) << c.source;
        // Position 0 makes the expected words the start of the reason, so a row may give only as
        // much of it as tells the case.
        EXPECT_EQ(0u, result.reason.find(c.reason)) << c.source << ": " << result.reason;
    }
}

// A refused line leaves the copy whole, that character made one the
// library refuses on the same line, so that an earlier mistake can be told.
TEST(SourceAscii, ARefusedLineLeavesAWholeCopyThatStopsTheLibraryThere)
{
    AsciiSource result;
    EXPECT_EQ(0, scan(u8"a = “x”\nb = \"é\"\nc = «y»", &result));
    EXPECT_EQ(1, result.badLine);
    EXPECT_EQ(CurlyQuoteRefusal, result.refusal);
    // Each curly quote becomes one byte 0x01, a control character that TOML allows nowhere. Line
    // ends stay in place, so the library's line numbers match those of the source.
    EXPECT_EQ("a = \x01x\x01\nb = \"\\u00E9\"\nc = \x01y\x01", result.text);
    // The result of the first scan is passed in again, so nothing of its text, line or refusal may
    // remain.
    EXPECT_EQ(0, scan(u8"a = \"x\\é\"\nb = é", &result));
    EXPECT_EQ(1, result.badLine);
    EXPECT_EQ(BackslashRefusal, result.refusal);
    EXPECT_EQ("a = \"x\x01\\u00E9\"\nb = \x01", result.text);
}

// The refusals that the words of the line's slip may explain are told
// apart from those about the whole file.
TEST(SourceAscii, SaysWhichKindOfRefusalItIs)
{
    // Invalid UTF-8 and UTF-16 share one kind, since both concern how the file was saved and not
    // what a line says.
    struct Case {
        std::string source;
        AsciiRefusal refusal;
    } cases[] = {
        {u8"réponse \"x\"", OutsideTextRefusal},
        {u8"a = \"x\\é\"", BackslashRefusal},
        {u8"a = “x”", CurlyQuoteRefusal},
        {"a = \"caf\xE9\"", NotTextRefusal},
        {std::string("\xFF\xFE"
                     "a\0",
                     4),
         NotTextRefusal},
    };
    for (const Case &c : cases) {
        AsciiSource result;
        EXPECT_EQ(0, scan(c.source, &result)) << c.source;
        EXPECT_EQ(c.refusal, result.refusal) << c.source;
    }
    AsciiSource good;
    EXPECT_EQ(1, scan("a = 1", &good));
    EXPECT_EQ(NotRefused, good.refusal);
}

// A file that is no text at all, dropped on quizmake in place of its
// source, is named for what it is, as a whole (line 0).
TEST(SourceAscii, NamesAFileThatIsNoText)
{
    // The length is given because the text starts with a NUL, which would otherwise make the
    // string empty.
    const std::string binaryTail("\0\x01\x02\xFF", 4);
    // Most rows add the binary tail to a known start. The RTF and PDF rows are readable ASCII
    // throughout, so their first characters alone must give them away. The last row has the tail
    // but no known start, and gets the general words.
    struct Case {
        std::string start;
        const char *kind;
    } cases[] = {
        {"\x89PNG\r\n\x1A\n" + binaryTail,
         "this file is a PNG picture, not a quiz source: a quiz source is a text "
         "file (.toml) written in a text editor, or saved by a word processor as plain "
         "text in UTF-8"},
        {"\xFF\xD8\xFF\xE0" + binaryTail, "this file is a JPEG picture, not a quiz source"},
        {"GIF89a" + binaryTail, "this file is a GIF picture, not"},
        {"BM" + binaryTail, "this file is a BMP picture, not"},
        {"ID3\x03" + binaryTail, "this file is an MP3 clip, not"},
        {"PK\x03\x04" + binaryTail, "this file is a Word or OpenDocument document (or a zip archive), not"},
        {"\xD0\xCF\x11\xE0" + binaryTail, "this file is a Word document, not"},
        {"MZ\x90" + binaryTail, "this file is a program, not"},
        {"{\\rtf1\\ansi kind = \"text\"}", "this file is an RTF document (WordPad's own format), not"},
        {"%PDF-1.4\n", "this file is a PDF document, not"},
        {"kind = 1" + binaryTail,
         "this file is something other than text (a picture, a program, a document...), not"},
    };
    for (const Case &c : cases) {
        AsciiSource result;
        EXPECT_EQ(0, scan(c.start, &result)) << c.kind;
        EXPECT_EQ(0, result.badLine) << c.kind;
        EXPECT_EQ(NotTextRefusal, result.refusal) << c.kind;
        EXPECT_EQ(0u, result.reason.find(c.kind)) << result.reason;
    }
    // UTF-16 without its byte order mark: every other byte 0.
    for (const std::string &utf16 : {std::string("k\0i\0", 4), std::string("\0k\0i", 4)}) {
        // Both byte orders are tried, with the zeros second and then first in each pair. These
        // bytes hold NULs as well, yet the reason must name UTF-16 and not the general kind of
        // file that is no text.
        AsciiSource result;
        EXPECT_EQ(0, scan(utf16, &result));
        EXPECT_EQ(0u, result.reason.find("the file is saved as UTF-16")) << result.reason;
    }
}

TEST(SourceAscii, NotesTheFirstStringLeftOpenWithACurlyQuoteInIt)
{
    struct Case {
        std::string source;
        int line;
        // This is the code point of the curly quote found in the open string, or 0 for none. The
        // last row expects 0 although it holds one, because its string is a multi-line one.
        unsigned int curlyQuote;
    } cases[] = {
        {"a = 1\nb = \"x\nc = \"y\n", 2, 0},
        {u8"a = \"Mon quiz”\nb = 'x\n", 1, 0x201D},
        {u8"a = 'Mon quiz’\n", 1, 0x2019},
        {"a = 1\nb = \"\"\"x\n\n", 4, 0},
        {"a = 1\nb = 'x", 2, 0},
        {u8"a = '''x’\n", 2, 0},
    };
    for (const Case &c : cases) {
        AsciiSource result;
        ASSERT_EQ(1, scan(c.source, &result)) << c.source;
        EXPECT_EQ(c.line, result.open.line) << c.source;
        EXPECT_EQ(c.curlyQuote, result.open.curlyQuote) << c.source;
    }
    EXPECT_EQ(u8"the curly quote ” (U+201D, right double quotation mark)", curlyQuoteText(0x201D));
}

} // namespace
