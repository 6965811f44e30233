// Windows-1252 is Latin-1 except for the bytes 80 to 9F, which hold the euro
// sign, typographic quotes, dashes and a few letters such as Œ and Š. Written
// out here rather than asked of the system so that the parser behaves the
// same natively, under the fuzzer and on Windows.

#include "cp1252.h"

#include "utf8.h"

namespace {

enum { Undefined = 0 };

// Unicode character of each byte 80..9F; Undefined for the five unused bytes.
const unsigned int HighTable[32] = {
    0x20AC, Undefined, 0x201A,    0x0192, 0x201E,    0x2026,    0x2020, 0x2021,    0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152,    Undefined, 0x017D, Undefined, Undefined, 0x2018, 0x2019,    0x201C, 0x201D, 0x2022,
    0x2013, 0x2014,    0x02DC,    0x2122, 0x0161,    0x203A,    0x0153, Undefined, 0x017E, 0x0178};

// The byte for a character, or -1 when Windows-1252 has none.
int byteFor(unsigned int codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i)
        if (HighTable[i] != Undefined && HighTable[i] == codePoint)
            return 0x80 + i;
    return -1;
}

// The plain letters of each of U+00C0..U+00FF; null for the signs and the
// letters that have none.
const char *const LatinLetters[0x40] = {
    "A", "A", "A", "A", "A", "A", "AE", "C",     "E", "E", "E", "E", "I", "I", "I",     "I",
    "D", "N", "O", "O", "O", "O", "O",  nullptr, "O", "U", "U", "U", "U", "Y", nullptr, "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c",     "e", "e", "e", "e", "i", "i", "i",     "i",
    "d", "n", "o", "o", "o", "o", "o",  nullptr, "o", "u", "u", "u", "u", "y", nullptr, "y"};

struct OtherLetter {
    unsigned int codePoint;
    const char *letters;
};

// The letters of Windows-1252 outside U+00C0..U+00FF.
const OtherLetter OtherLetters[] = {{0x0152, "OE"}, {0x0153, "oe"}, {0x0160, "S"}, {0x0161, "s"},
                                    {0x017D, "Z"},  {0x017E, "z"},  {0x0178, "Y"}};

} // namespace

const char *plainLetters(unsigned int codePoint)
{
    if (codePoint >= 0xC0 && codePoint <= 0xFF)
        return LatinLetters[codePoint - 0xC0];
    for (const OtherLetter &letter : OtherLetters)
        if (letter.codePoint == codePoint)
            return letter.letters;
    return nullptr;
}

int utf8ToCp1252(const char *utf8, size_t length, std::string *out, unsigned int *badCodePoint)
{
    out->clear();
    size_t position = 0;
    while (position < length) {
        unsigned int codePoint;
        size_t size = decodeUtf8(utf8 + position, length - position, &codePoint);
        if (size == 0) {
            *badCodePoint = 0xFFFFFFFFu;
            return 0;
        }
        position += size;
        int byte = byteFor(codePoint);
        if (byte < 0) {
            *badCodePoint = codePoint;
            return 0;
        }
        out->push_back(static_cast<char>(byte));
    }
    return 1;
}

std::string cp1252ToUtf8(const char *text, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        unsigned int byte = static_cast<unsigned char>(text[i]);
        unsigned int codePoint = byte;
        if (byte >= 0x80 && byte < 0xA0 && HighTable[byte - 0x80] != Undefined)
            codePoint = HighTable[byte - 0x80];
        appendUtf8(&out, codePoint);
    }
    return out;
}
