// UTF-8, the encoding of the quiz source and of the paths it names: one
// decoder and one encoder for the whole maker.
#pragma once

#include <cstddef>
#include <string>

// Decodes the character that starts text[0..length): gives its length in
// bytes (1 to 4) and sets *codePoint, or gives 0 when the bytes there are not
// UTF-8: a continuation byte or C0, C1, F5..FF as the first byte, a sequence
// cut short, an overlong form, a surrogate or a value above U+10FFFF (and 0
// when length is 0).
size_t decodeUtf8(const char *text, size_t length, unsigned int *codePoint);

// Appends the UTF-8 bytes of a code point (at most U+10FFFF).
void appendUtf8(std::string *out, unsigned int codePoint);

// "U+00E9": a code point as messages name it.
std::string codePointName(unsigned int codePoint);
