// Writes player_font_widths.cpp to the standard output: the measures of the
// player's two label fonts (SYSTEM_FONT for the title, DEFAULT_GUI_FONT for
// the other labels, as the player's labels report with WM_GETFONT) on the
// screen's context, the one a label paints with. Run it under Wine as the
// tests run the player (tools/quizmake/remake-font-widths.sh does). It
// stops with 1, writing nothing, when GDI or DrawText does something the
// maker's fit measure (text_fit.cpp) does not copy: kerning between two
// characters, tab stops other than 8 average widths, or an "&" that is not
// a prefix.
#include <windows.h>
#include <usp10.h>

#include <cstdio>

#include "player_font_widths.h"

namespace {

struct FontOf {
    const char *name; // of the table
    int stock;
    const char *comment;
};

const FontOf Fonts[] = {
    {"PlayerSystemFont", SYSTEM_FONT, "SYSTEM_FONT: the title label, never given a font"},
    {"PlayerGuiFont", DEFAULT_GUI_FONT, "DEFAULT_GUI_FONT: every other label"},
};

int extentOf(HDC dc, const char *text, int length)
{
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, length, &size);
    return size.cx;
}

int drawnWidth(HDC dc, const char *text, UINT format)
{
    RECT rect = {0, 0, 10000, 100};
    DrawTextA(dc, text, -1, &rect, DT_CALCRECT | DT_SINGLELINE | format);
    return rect.right - rect.left;
}

// 1 when every pair of characters is as wide as its two characters, tabs
// expand to stops of 8 average widths and "&" marks the next letter.
int checkLayout(HDC dc, const char *name, const int widths[256], int averageWidth)
{
    int good = 1;
    for (int a = 1; a < 256; ++a)
        for (int b = 1; b < 256; ++b) {
            char pair[2] = {(char)a, (char)b};
            if (extentOf(dc, pair, 2) != widths[a] + widths[b]) {
                fprintf(stderr, "%s: %02x %02x is not as wide as its two characters\n", name, a, b);
                good = 0;
            }
        }
    int stop = 8 * averageWidth;
    if (drawnWidth(dc, "\tx", DT_EXPANDTABS) != stop + widths['x']
        || drawnWidth(dc, "x\tx", DT_EXPANDTABS) != stop + widths['x']) {
        fprintf(stderr, "%s: a tab does not go to the next stop of %d pixels\n", name, stop);
        good = 0;
    }
    if (drawnWidth(dc, "&x", 0) != widths['x'] || drawnWidth(dc, "&&", 0) != widths['&']
        || drawnWidth(dc, "&x", DT_NOPREFIX) != widths['&'] + widths['x']) {
        fprintf(stderr, "%s: \"&\" is not the prefix of the next character\n", name);
        good = 0;
    }
    return good;
}

int writeFont(HDC dc, const FontOf &font)
{
    HGDIOBJ original = SelectObject(dc, GetStockObject(font.stock));
    TEXTMETRICA metrics = {};
    char face[LF_FACESIZE] = "";
    GetTextMetricsA(dc, &metrics);
    GetTextFaceA(dc, sizeof face, face);
    int widths[256] = {0};
    for (int c = 1; c < 256; ++c) {
        char one = (char)c;
        widths[c] = extentOf(dc, &one, 1);
    }
    int good = checkLayout(dc, font.name, widths, metrics.tmAveCharWidth);
    printf("\n// %s: \"%s\", tab stops every %ld pixels.\nconst PlayerFont %s = {\n", font.comment, face,
           8L * metrics.tmAveCharWidth, font.name);
    printf("    \"%s\", %ld, %ld, %ld,\n    {", face, (long)metrics.tmHeight, (long)metrics.tmAveCharWidth,
           (long)metrics.tmOverhang);
    for (int c = 0; c < 256; ++c)
        printf("%s%d%s", c % 16 == 0 ? "\n        " : "", widths[c],
               c < 255 ? (c % 16 == 15 ? "," : ", ") : "");
    printf("\n    }};\n");
    SelectObject(dc, original);
    return good;
}

// Whether ScriptBreak, as DrawText calls it, lets a line end before the
// last of the count characters of text.
int breaksBeforeLast(const unsigned char *text, int count)
{
    WCHAR wide[4];
    MultiByteToWideChar(1252, 0, (const char *)text, count, wide, 4);
    SCRIPT_LOGATTR attributes[4] = {};
    SCRIPT_ANALYSIS analysis = {};
    analysis.eScript = SCRIPT_UNDEFINED;
    ScriptBreak(wide, count, &analysis, attributes);
    return attributes[count - 1].fSoftBreak;
}

int breaksBefore(unsigned char a, unsigned char b, unsigned char c = 0, unsigned char d = 0)
{
    unsigned char text[4] = {a, b, c, d};
    int count = d ? 4 : c ? 3 : 2;
    return breaksBeforeLast(text, count);
}

void printRow(const char *indent, const unsigned char *row, const int first[], int count, const char *end)
{
    printf("%s\"", indent);
    for (int b = 0; b < count; ++b)
        putchar(row[first[b]] ? '/' : '.');
    printf("\"%s", end);
}

// The characters in classes of the same breaks before and after them, and
// the breaks between classes. 0 when there are more classes than the table
// holds, or when ScriptBreak does
// something else than the table says for three characters of any classes.
int writeLineBreaks()
{
    static unsigned char direct[256][256], afterSpaces[256][256];
    unsigned char leading[256] = {0};
    int good = 1;
    for (int a = 1; a < 256; ++a) {
        leading[a] = (unsigned char)breaksBefore(' ', a);
        for (int b = 1; b < 256; ++b) {
            direct[a][b] = (unsigned char)breaksBefore(a, b);
            afterSpaces[a][b] = a == ' ' || b == ' ' ? 0 : (unsigned char)breaksBefore(a, ' ', b);
        }
    }
    int classOf[256] = {0};
    int first[MostLineBreakClasses] = {0}; // a character of each class
    int count = 0;
    for (int c = 1; c < 256; ++c) {
        int found = -1;
        for (int k = 0; k < count && found < 0; ++k) {
            int f = first[k], same = leading[c] == leading[f];
            for (int o = 1; o < 256 && same; ++o)
                same = direct[c][o] == direct[f][o] && direct[o][c] == direct[o][f]
                       && afterSpaces[c][o] == afterSpaces[f][o] && afterSpaces[o][c] == afterSpaces[o][f];
            if (same)
                found = k;
        }
        if (found < 0) {
            if (count == MostLineBreakClasses) {
                fprintf(stderr, "more than %d classes of line breaks\n", (int)MostLineBreakClasses);
                return 0;
            }
            first[count] = c;
            found = count++;
        }
        classOf[c] = found;
    }
    // The marks: characters whose breaks after them change with the
    // character before them (a space aside).
    int takes[MostLineBreakClasses] = {0}, keeps[MostLineBreakClasses] = {0};
    for (int x = 0; x < count; ++x)
        for (int p = 0; p < count; ++p)
            for (int y = 0; y < count; ++y)
                if (first[p] != ' ' && first[x] != ' '
                    && breaksBefore(first[p], first[x], first[y]) != direct[first[x]][first[y]])
                    takes[x] = 1;
    for (int x = 0; x < count; ++x)
        for (int p = 0; p < count; ++p)
            for (int y = 0; y < count; ++y) {
                int a = first[p], m = first[x], b = first[y];
                if (takes[x] && a != ' ' && !takes[p] && breaksBefore(a, m, b) != direct[a][b])
                    keeps[p] = 1;
            }
    for (int p = 0; p < count; ++p)
        for (int x = 0; x < count; ++x)
            for (int y = 0; y < count; ++y) {
                int a = first[p], m = first[x], b = first[y];
                if (a == ' ' || takes[p])
                    continue;
                int expected = takes[x] && !keeps[p] ? direct[a][b] : direct[m][b];
                int spaced = m == ' ' && b != ' ' ? afterSpaces[a][b] : -1;
                if (m != ' ' && breaksBefore(a, m, b) != expected) {
                    fprintf(stderr, "the breaks after %02x %02x are not those of the table\n", a, m);
                    good = 0;
                }
                if (spaced >= 0 && breaksBefore(a, ' ', ' ', b) != spaced) {
                    fprintf(stderr, "two spaces after %02x are not one\n", a);
                    good = 0;
                }
            }
    printf("\n// Line breaks: each character's class, in lines of 16 from 0x00; a line\n"
           "// of each table per class before, a column per class after.\n"
           "const LineBreaks PlayerLineBreaks = {\n    {");
    for (int c = 0; c < 256; ++c)
        printf("%s%d%s", c % 16 == 0 ? "\n        " : "", classOf[c],
               c < 255 ? (c % 16 == 15 ? "," : ", ") : "");
    printf("\n    },\n    %d,\n    {", count);
    for (int k = 0; k < count; ++k)
        printf("%d%s", takes[k], k + 1 < count ? ", " : "");
    printf("},\n    {");
    for (int k = 0; k < count; ++k)
        printf("%d%s", keeps[k], k + 1 < count ? ", " : "");
    printf("},\n");
    printRow("    ", leading, first, count, ",\n    {\n");
    for (int a = 0; a < count; ++a) {
        printRow("        ", direct[first[a]], first, count, "");
        printf(", // after %02x\n", first[a]);
    }
    printf("    },\n    {\n");
    for (int a = 0; a < count; ++a) {
        printRow("        ", afterSpaces[first[a]], first, count, "");
        printf(", // after %02x and spaces\n", first[a]);
    }
    printf("    }};\n");
    return good;
}

} // namespace

int main()
{
    HDC screen = GetDC(nullptr);
    printf("// The measures of the player's label fonts under Wine, as the tests run the\n"
           "// player (the test prefix with Wine's own fonts, C.UTF-8): line height,\n"
           "// average width, overhang, and the advance of every Windows-1252\n"
           "// character, in pixels; each line of widths holds 16 characters from\n"
           "// 0x00. The tool checked, in both fonts, that GDI kerns no pair of\n"
           "// characters, that DrawText's tab stops are 8 average widths apart and\n"
           "// that without DT_NOPREFIX \"&x\" shows \"x\" and \"&&\" one \"&\".\n"
           "// Made by tools/quizmake/measure_player_fonts.cpp, never by the\n"
           "// build; to make it again (after a change of Wine or its fonts):\n"
           "//     sh tools/quizmake/remake-font-widths.sh build/windows\n"
           "// and test_font_widths checks it against GDI.\n"
           "#include \"player_font_widths.h\"\n");
    int good = 1;
    for (const FontOf &font : Fonts)
        good = writeFont(screen, font) && good;
    ReleaseDC(nullptr, screen);
    good = writeLineBreaks() && good;
    return good ? 0 : 1;
}
