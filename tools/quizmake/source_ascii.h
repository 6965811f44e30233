// The step before the TOML library: the library's test of characters
// outside ASCII reaches undefined behaviour for many of them, so it is only
// ever given ASCII. This copies the source with every such character inside
// a string written as a \u escape (literal strings become basic strings,
// their backslashes and quotes escaped) and inside a comment as '?'. TOML
// allows such characters nowhere else, so one anywhere else is refused with
// its line, as is text that is not UTF-8. A quote opens a string only where
// TOML lets one start (at a line's start or after '=', '[', ',', '{' or
// '.'); anywhere else the library reads on through it as part of a bare
// value, so the characters after it count as outside a string.
#pragma once

#include <cstddef>
#include <string>

// A string that a line break or the end of the file left open: the line it
// starts on (0 when none), and a curly quote seen inside it (which an
// editor's smart quotes may have put where the closing quote should be), or 0.
struct OpenString {
    int line;
    unsigned int curlyQuote;
};

// Why a source was refused, for the words that explain the line.
enum AsciiRefusal {
    NotRefused,
    NotTextRefusal,    // not a text file, or not UTF-8
    CurlyQuoteRefusal, // a curly quote where a text should start or end
    BackslashRefusal,  // a backslash before a character outside ASCII
    OutsideTextRefusal // a character outside ASCII outside any text
};

struct AsciiSource {
    std::string text; // what the TOML library is given
    int badLine;      // when refused: the line (0: the whole file), and why
    AsciiRefusal refusal;
    std::string reason; // in the current language
    OpenString open;    // the first string left open, for the library's error
};

// Gives 1 with result->text and result->open set, or 0 with result->badLine,
// result->refusal and result->reason. A byte order mark at the start is
// skipped. A file that is no text at all (a picture, a word processor's
// document) is refused as a whole, saying what it is. A refusal of one line
// (a curly quote, a backslash before an accent, a character outside any
// text) is the first such line; result->text and result->open are then
// whole all the same, each refused character made one that the library
// refuses on its line, so that the library can tell of an earlier mistake.
int asciiOnlySource(const char *text, size_t length, AsciiSource *result);

// "the file is not valid UTF-8 (...): save it as UTF-8 (in Notepad: ...)
// and make the quiz again", with the steps of this system's text editor.
std::string notUtf8Words();

// "the curly quote “ (U+201C, left double quotation mark)", for one of the
// quotes that asciiOnlySource notes in OpenString::curlyQuote.
std::string curlyQuoteText(unsigned int point);
