/*
 * Walks between UTF-8 bytes and code points one character at a time, sharing no state between
 * calls. A failed decode leaves *codePoint untouched and gives 0, so a caller stepping through a
 * text must test for 0 before it adds the length, or it would never move on.
 */
#include "utf8.h"

#include <cstdio>

size_t decodeUtf8(const char *text, size_t length, unsigned int *codePoint)
{
    if (length == 0)
        return 0;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
    unsigned int lead = bytes[0];
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    // C0 and C1 could only start overlong forms, F5 and above only values
    // past U+10FFFF.
    size_t count = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (count == 0 || count > length)
        return 0;
    // The mask drops the length bits: for C3 A9, 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 gives 0xE9.
    unsigned int point = lead & (0x7Fu >> count);
    for (size_t k = 1; k < count; ++k) {
        if ((bytes[k] & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (bytes[k] & 0x3F);
    }
    // Indexed by count: E0 80 80 comes to 0, below 0x800, and is refused.
    static const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[count] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    *codePoint = point;
    return count;
}

void appendUtf8(std::string *out, unsigned int codePoint)
{
    if (codePoint < 0x80) {
        out->push_back(static_cast<char>(codePoint));
        return;
    }
    int extra = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    static const unsigned int leads[] = {0, 0xC0, 0xE0, 0xF0};
    out->push_back(static_cast<char>(leads[extra] | (codePoint >> (6 * extra))));
    for (int k = extra - 1; k >= 0; --k)
        out->push_back(static_cast<char>(0x80 | ((codePoint >> (6 * k)) & 0x3F)));
}

std::string codePointName(unsigned int codePoint)
{
    char name[16];
    snprintf(name, sizeof name, "U+%04X", codePoint);
    return name;
}
