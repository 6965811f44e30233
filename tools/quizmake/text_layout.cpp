#include "text_layout.h"

#include <cstring>

namespace {

enum { LongestLine = 1024 }; // DrawText's line buffer; a quiz text is far shorter

const unsigned char Space = ' ', Tab = '\t', Prefix = '&', AlphaPrefix = 0x1E, KanaPrefix = 0x1F;

int isLineEnd(unsigned char c)
{
    return c == '\r' || c == '\n';
}

// The class of text[at] for the breaks after it: a mark's is that of the
// character before it.
int classBefore(const LineBreaks &breaks, const unsigned char *text, int at)
{
    int c = breaks.classOf[text[at]];
    while (breaks.takesClassBefore[c] && at > 0 && text[at - 1] != Space
           && !breaks.keepsMarksOwn[breaks.classOf[text[at - 1]]]) {
        --at;
        c = breaks.classOf[text[at]];
    }
    return c;
}

// One segment of a line: the characters shown between two tabs, each with
// the place in the text of the last character it came from.
struct Segment {
    unsigned char shown[LongestLine];
    int from[LongestLine];
    int count;
};

int widthOf(const PlayerFont &font, const unsigned char *shown, int count)
{
    int width = 0;
    for (int k = 0; k < count; ++k)
        width += font.widths[shown[k]];
    return width;
}

// How many of the first characters fit in room pixels. Tabs past the box
// leave no room at all: then GDI (GetTextExtentExPoint given a negative
// extent) counts every character as fitting, and the rest of the line
// stays on it.
int charactersThatFit(const PlayerFont &font, const unsigned char *shown, int count, int room)
{
    if (room < 0)
        return count;
    int width = 0, k = 0;
    while (k < count && width + font.widths[shown[k]] <= room)
        width += font.widths[shown[k++]];
    return k;
}

// Reads into segment the characters shown from s[*at] up to the next tab
// (when tabs expand) or line end (unless on one line), the prefixes taken
// out; *left counts the characters of s still to read.
void readSegment(const unsigned char *s, int *at, int *left, unsigned int format, Segment *segment)
{
    int i = *at, rest = *left;
    int noPrefix = (format & TextNoPrefix) != 0;
    segment->count = 0;
    while (rest > 0 && !(s[i] == Tab && (format & TextExpandTabs))
           && !(isLineEnd(s[i]) && !(format & TextSingleLine))) {
        if (!noPrefix && rest > 1 && (s[i] == Prefix || s[i] == AlphaPrefix)) {
            --rest, ++i; // the prefix itself is not shown
            if (s[i] != Prefix)
                continue;
        } else if (!noPrefix && rest > 1 && s[i] == KanaPrefix) {
            rest -= 2, i += 2; // neither it nor its letter is shown
            continue;
        }
        if (segment->count < LongestLine) {
            segment->shown[segment->count] = s[i];
            segment->from[segment->count++] = i;
        }
        --rest, ++i;
    }
    *at = i;
    *left = rest;
}

// Where a segment too wide is cut, from the count of characters that fit:
// *kept characters stay on the line, *used are taken from the text (a
// space at the cut is dropped). A line of a centred or right-aligned label
// ends before a space at the cut, a left one's after it.
void breakSegment(const LineBreaks &breaks, const Segment &segment, int fit, unsigned int format, int *kept,
                  int *used)
{
    const unsigned char *s = segment.shown;
    int at = fit;
    while (at > 0 && !lineMayEndBefore(breaks, s, at))
        --at;
    int end;
    if (at > 0) {
        end = at;
        if ((format & (TextCentred | TextRight)) && s[at - 1] == Space)
            end = at - 1;
    } else {
        // No break before the first character that doesn't fit: the word
        // stays whole, up to the next space.
        end = fit;
        while (end < segment.count && s[end] != Space)
            ++end;
    }
    *kept = end;
    *used = end < segment.count && s[end] == Space ? end + 1 : end;
}

} // namespace

int lineMayEndBefore(const LineBreaks &breaks, const unsigned char *text, int at)
{
    int after = breaks.classOf[text[at]];
    if (text[at - 1] == Space && text[at] != Space) {
        int before = at - 1;
        while (before >= 0 && text[before] == Space)
            --before;
        if (before < 0)
            return breaks.afterLeadingSpaces[after] == '/';
        return breaks.afterSpaces[classBefore(breaks, text, before)][after] == '/';
    }
    return breaks.direct[classBefore(breaks, text, at - 1)][after] == '/';
}

TextExtent layOutText(const PlayerFont &font, const LineBreaks &breaks, const char *text, int boxWidth,
                      unsigned int format)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(text);
    int left = static_cast<int>(strlen(text));
    int singleLine = (format & TextSingleLine) != 0;
    int wordBreak = (format & TextWordBreak) && !singleLine;
    int expandTabs = (format & TextExpandTabs) != 0;
    int tabWidth = 8 * font.averageWidth;
    TextExtent extent = {0, 0};
    if (left == 0) {
        extent.height = singleLine ? font.lineHeight : 0;
        return extent;
    }
    Segment segment;
    int i = 0;
    do {
        int lineWidth = 0;
        while (left > 0) {
            if (s[i] == Tab && expandTabs) {
                lineWidth = (lineWidth / tabWidth + 1) * tabWidth;
                --left, ++i;
                while (left > 0 && s[i] == Tab) {
                    lineWidth += tabWidth;
                    --left, ++i;
                }
            }
            readSegment(s, &i, &left, format, &segment);
            int room = boxWidth - lineWidth;
            int fit = charactersThatFit(font, segment.shown, segment.count, room);
            int kept = segment.count, broken = 0;
            if (fit < segment.count && wordBreak) {
                int used;
                breakSegment(breaks, segment, fit, format, &kept, &used);
                int next = segment.from[used - 1] + 1;
                left += i - next;
                i = next;
                broken = 1;
            }
            lineWidth += widthOf(font, segment.shown, kept);
            if (broken || left == 0)
                break;
            if (isLineEnd(s[i])) {
                --left, ++i;
                if (left > 0 && isLineEnd(s[i]) && s[i] != s[i - 1])
                    --left, ++i;
                break;
            }
        }
        extent.width = lineWidth > extent.width ? lineWidth : extent.width;
        extent.height += font.lineHeight;
    } while (left > 0);
    return extent;
}
