// The maker's one UTF-8 decoder and encoder, byte sequence by byte sequence.
#include <gtest/gtest.h>

#include <string>

#include "utf8.h"

namespace {

// Most rows stand at the first or last code point of an encoded length (7F and 80, 7FF and 800,
// FFFF and 10000), or beside the surrogates (D7FF and E000). Each row is tested both ways, decoded
// and then encoded back. For instance C3 A9 gives (3 << 6) + 29 = E9 in hexadecimal.
TEST(Utf8, DecodesEverySequenceLengthAtItsBounds)
{
    struct Case {
        // A std::string keeps its own size, which the NUL row needs: made from the plain literal
        // "\0" it would be empty.
        std::string bytes;
        unsigned int codePoint;
    } cases[] = {
        {std::string(1, '\0'), 0x00},
        {"A", 0x41},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xC3\xA9", 0xE9},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePoint);
        // No code point has this value, so a decoder that returned a length without storing the
        // character would be caught, even on the NUL row.
        unsigned int point = 0xFFFFFFFF;
        // A byte after the character is not part of it.
        std::string followed = c.bytes + "z";
        // The result is the number of bytes used, not the number given: for the euro sign 4 bytes
        // go in and 3 are counted.
        EXPECT_EQ(c.bytes.size(), decodeUtf8(followed.data(), followed.size(), &point));
        EXPECT_EQ(c.codePoint, point);
        std::string encoded;
        appendUtf8(&encoded, c.codePoint);
        EXPECT_EQ(c.bytes, encoded);
    }
}

TEST(Utf8, RefusesEveryKindOfMalformedSequence)
{
    struct Case {
        const char *what;
        // Some literals are in two pieces because a hex escape takes as many hex digits as follow:
        // "\xC3A" would be one escape, not C3 and then the letter A.
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"lone continuation byte", "\x80"},
        {"last continuation byte", "\xBF"},
        {"C0 lead (overlong)", "\xC0\xAF"},
        {"C1 lead (overlong)", "\xC1\xBF"},
        {"overlong three bytes", "\xE0\x9F\xBF"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF"},
        {"first surrogate", "\xED\xA0\x80"},
        {"last surrogate", "\xED\xBF\xBF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"F5 lead", "\xF5\x80\x80\x80"},
        {"F7 lead", "\xF7\xBF\xBF\xBF"},
        {"F8 lead", "\xF8\x88\x80\x80\x80"},
        {"FF", "\xFF"},
        {"two bytes cut short", "\xC3"},
        {"three bytes cut short", "\xE2\x82"},
        {"four bytes cut short", "\xF0\x9F\x98"},
        {"ASCII where a continuation belongs", "\xC3"
                                               "A"},
        {"lead where a continuation belongs", "\xE2\xC3\xA9"},
    };
    for (const Case &c : cases) {
        unsigned int point = 0x1234;
        // A refusal is a length of 0 and leaves the caller's code point as it was, hence the odd
        // starting value checked below. The size passed is the exact one, so a sequence cut short
        // ends where the buffer does.
        EXPECT_EQ(0u, decodeUtf8(c.bytes.data(), c.bytes.size(), &point)) << c.what;
        EXPECT_EQ(0x1234u, point) << c.what;
    }
}

// Upper-case hexadecimal, filled with zeros to four digits (9 gives 0009) and longer when the
// value needs it (1F600).
TEST(Utf8, NamesCodePointsAsMessagesDo)
{
    EXPECT_EQ("U+0009", codePointName(9));
    EXPECT_EQ("U+201C", codePointName(0x201C));
    EXPECT_EQ("U+1F600", codePointName(0x1F600));
}

} // namespace
