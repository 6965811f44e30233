// The slips a teacher makes in a quiz source, told in clear words. The TOML
// library stops at the first thing it can't read and says so in its own
// terms ("could not determine value type"); the line it stopped on usually
// shows what was meant (a text without quotes, a Windows path with
// backslashes, quotes inside a text, a missing '=', a field given twice, a
// field's name with an accent), and the words here say how to write it.
// Portable and free of file access, like the parser.
#pragma once

#include <cstddef>
#include <string>

// Where the reading stopped.
enum SlipCause {
    LibraryStop,           // the TOML library's error, whose description is given
    BackslashBeforeAccent, // the ASCII step: a backslash before a character outside ASCII
    OutsideText            // the ASCII step: a character outside ASCII outside any text
};

struct Slip {
    int line;          // where to say it: the stop's line, or the line that caused it
    std::string field; // the field of that line ("question[2].media"), or empty
    std::string words; // what to do, in the current language; empty when not recognised
};

// The slip that made the reading of text (the source, UTF-8) stop on line
// (counted from 1); description is the library's own, for LibraryStop.
Slip recogniseSlip(const char *text, size_t length, int line, SlipCause cause,
                   const std::string &description);

// A media path that a backslash escape changed (a line break for "\n", a
// tab for "\t"...): the words for writing it with '/' or in single quotes,
// naming field (its name in the source, "media"); empty when path holds no
// such character.
std::string escapedPathWords(const std::string &field, const std::string &path);
