// How the player's labels lay a text out: what DrawText with DT_CALCRECT
// gives for a text in a label's font, box width and flags, worked out from
// the tables of the player's fonts and line breaks (player_font_widths.h),
// so that the maker measures the same on any system. Portable.
#pragma once

#include "player_font_widths.h"

// DrawText's flags that a label's layout follows, with their values in
// Windows (DT_LEFT is 0).
enum TextFormat : unsigned int {
    TextCentred = 0x1,     // DT_CENTER
    TextRight = 0x2,       // DT_RIGHT
    TextWordBreak = 0x10,  // DT_WORDBREAK
    TextSingleLine = 0x20, // DT_SINGLELINE
    TextExpandTabs = 0x40, // DT_EXPANDTABS
    TextNoPrefix = 0x800,  // DT_NOPREFIX
};

struct TextExtent {
    int width;  // of the widest line
    int height; // the lines, each of the font's line height
};

// The rectangle DrawText would give text (Windows-1252, NUL-terminated)
// laid out in a box boxWidth pixels wide with format (TextFormat flags):
// lines end at line breaks ("\r", "\n", "\r\n", "\n\r"), and, with
// TextWordBreak, where DrawText breaks a line too wide: at the last break
// before the first character that doesn't fit, a word too long for the box
// staying whole up to the next space. Tabs go to stops of 8 average widths
// with TextExpandTabs; without TextNoPrefix an "&" is not shown ("&&" shows
// one) unless it is the text's last character. The same as DrawText for
// lines of up to 1024 characters (a quiz's text holds at most 259); a
// longer text is laid out too, in a bounded number of lines.
TextExtent layOutText(const PlayerFont &font, const LineBreaks &breaks, const char *text, int boxWidth,
                      unsigned int format);

// Whether a line of wrapped text may end before text[at] (0 < at), the
// text holding at least at + 1 characters.
int lineMayEndBefore(const LineBreaks &breaks, const unsigned char *text, int at);
