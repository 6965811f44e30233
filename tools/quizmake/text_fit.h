// Warnings for the quiz's texts that the player would not show whole: each
// text is laid out in the font, box and drawing flags of the label that
// shows it, from the tables of the player's fonts (text_layout.h), so the
// maker warns the same on any system. Portable.
#pragma once

#include <string>

#include "maker_messages.h"
#include "maker_report.h"
#include "quiz/quiz.h"

// Adds a warning to report for every text of quiz that its label would cut
// (a line too long, or more lines than the label shows), naming the field,
// the text, its width and the label's room. Gives 1 always: a warning never
// stops the maker.
int warnTextsThatDontFit(const Quiz *quiz, const std::string &sourceName, MakerReport *report);

// A label's font, by the number of its stock object in Windows.
enum LabelFont { LabelSystemFont = 13, LabelGuiFont = 17 }; // SYSTEM_FONT, DEFAULT_GUI_FONT

// The label of the player that shows a text: its client size, its font
// (LabelGuiFont, or LabelSystemFont for a label never given one) and the
// DrawText flags (TextFormat) a static control of its style uses.
struct TextBox {
    MessageId name; // as the warning names it: "the code box"
    int width, height;
    int stockFont;
    unsigned int format;
};

// Whether text (Windows-1252, as the quiz holds it) shows whole in box; the
// text's width on one line and its height when wrapped in the box, in
// pixels, go to *width and *height.
int textFits(const TextBox &box, const char *text, int *width, int *height);

// The boxes, for the tests that compare them with the player's own labels.
extern const TextBox TitleBox, AuthorBox, ExplanationBox, CodeBox, QuestionTextBox, CaptionBox,
    FirstRowLabelBox, SecondRowLabelBox;
