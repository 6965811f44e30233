// Conversion between UTF-8 (the quiz source file) and Windows-1252 (every
// text the player shows). Portable: the maker's source parser and its native
// tests use it.
#pragma once

#include <cstddef>
#include <string>

// Converts UTF-8 bytes to Windows-1252. Gives 1 on success. Gives 0 when the
// bytes are not valid UTF-8 (*badCodePoint is then 0xFFFFFFFF) or hold a
// character that Windows-1252 cannot write (*badCodePoint is that character).
// The five byte values that Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D)
// are never produced.
int utf8ToCp1252(const char *utf8, size_t length, std::string *out, unsigned int *badCodePoint);

// Converts Windows-1252 bytes to UTF-8. The five undefined bytes become the
// control characters of the same value, as Windows itself maps them.
std::string cp1252ToUtf8(const char *text, size_t length);

// The plain letters of a Latin letter of Windows-1252 with an accent or
// joined ("e" for é and É, "oe" for œ, "ss" for ß), matching its case; null
// for any other character.
const char *plainLetters(unsigned int codePoint);
