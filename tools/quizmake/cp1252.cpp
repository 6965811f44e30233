// Windows-1252 is Latin-1 except for the bytes 80 to 9F, which hold the euro
// sign, typographic quotes, dashes and a few letters such as Œ and Š. Written
// out here rather than asked of the system so that the parser behaves the
// same natively, under the fuzzer and on Windows.

#include "cp1252.h"

namespace {

enum { Undefined = 0 };

// Unicode character of each byte 80..9F; Undefined for the five unused bytes.
const unsigned int HighTable[32] = {
    0x20AC, Undefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, Undefined, 0x017D, Undefined,
    Undefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, Undefined, 0x017E, 0x0178};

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

// Decodes one UTF-8 character at *position; gives 0 on a malformed, overlong
// or surrogate sequence, or one above U+10FFFF.
int decodeUtf8(const unsigned char *bytes, size_t length, size_t *position,
               unsigned int *codePoint)
{
    unsigned int first = bytes[*position];
    int extra;
    unsigned int minimum;
    if (first < 0x80) {
        *codePoint = first;
        ++*position;
        return 1;
    }
    if ((first & 0xE0) == 0xC0) {
        extra = 1; minimum = 0x80; *codePoint = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2; minimum = 0x800; *codePoint = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3; minimum = 0x10000; *codePoint = first & 0x07;
    } else {
        return 0;
    }
    if (length - *position <= static_cast<size_t>(extra))
        return 0;
    for (int i = 1; i <= extra; ++i) {
        unsigned int next = bytes[*position + i];
        if ((next & 0xC0) != 0x80)
            return 0;
        *codePoint = (*codePoint << 6) | (next & 0x3F);
    }
    if (*codePoint < minimum || *codePoint > 0x10FFFF
        || (*codePoint >= 0xD800 && *codePoint <= 0xDFFF))
        return 0;
    *position += extra + 1;
    return 1;
}

void appendUtf8(std::string *out, unsigned int codePoint)
{
    if (codePoint < 0x80) {
        out->push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

int utf8ToCp1252(const char *utf8, size_t length, std::string *out,
                 unsigned int *badCodePoint)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(utf8);
    out->clear();
    size_t position = 0;
    while (position < length) {
        unsigned int codePoint;
        if (!decodeUtf8(bytes, length, &position, &codePoint)) {
            *badCodePoint = 0xFFFFFFFFu;
            return 0;
        }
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
