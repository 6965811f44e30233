// The measures of the two fonts the player's labels show their texts in, as
// GDI gives them under Wine in the tests' conditions: what the maker needs
// to lay a text out the way a label's DrawText does, on any system.
// player_font_widths.cpp holds them; measure_player_fonts.cpp made it.
#pragma once

struct PlayerFont {
    const char *face; // the face GDI picked, for the reader of the table
    int lineHeight;   // tmHeight: a line of a label
    int averageWidth; // tmAveCharWidth: tab stops are 8 of it apart
    int overhang;     // tmOverhang, which DrawText adds to no line
    int widths[256];  // the advance of each Windows-1252 character, 0 for NUL
};

// Where DrawText may end a line of a wrapped text: the line breaking that
// Wine's DrawText takes from Uniscribe (ScriptBreak), for Windows-1252. A
// line never ends before a space. Before another character it may end by
// the class of the character before it (direct), of the last character
// before the spaces in front of it (afterSpaces), or, after spaces that
// start the text, by its own (afterLeadingSpaces). A mark (a class of
// takesClassBefore) takes the class of the character before it, unless
// that one is a space or of a class of keepsMarksOwn, or it comes first.
enum { MostLineBreakClasses = 40 };
struct LineBreaks {
    unsigned char classOf[256];
    int classCount;
    unsigned char takesClassBefore[MostLineBreakClasses];
    unsigned char keepsMarksOwn[MostLineBreakClasses];
    char afterLeadingSpaces[MostLineBreakClasses + 1];
    // [before][after]: '/' a line may end between them, '.' not
    char direct[MostLineBreakClasses][MostLineBreakClasses + 1];
    char afterSpaces[MostLineBreakClasses][MostLineBreakClasses + 1];
};
extern const LineBreaks PlayerLineBreaks;

// GDI adds no kerning between two characters in either font: a text's width
// is the sum of its characters' advances (the tool checks every pair).
extern const PlayerFont PlayerSystemFont; // SYSTEM_FONT: the title
extern const PlayerFont PlayerGuiFont;    // DEFAULT_GUI_FONT: the other labels
