// The board's answer fields, verdict labels, caption labels and picture
// boxes by id, found once and kept.
#pragma once

#include <windows.h>

// The board's child with this id, as GetDlgItem finds it. A lookup by id
// walks every child of the board (hundreds in a full quiz) through the window
// server, and the checks look the same few controls up again and again, so
// each one found is kept and checked before it is used again: a control that
// was destroyed, or a handle that now names another window, is looked up
// anew. A control that is not there is looked for every time.
HWND boardControl(HWND board, int id);

// Notes a control the board has just created, so that it is never looked for.
void keepBoardControl(HWND board, int id, HWND control);

// Its text, at most 259 characters; empty when there is no such control.
void readBoardControl(HWND board, int id, char text[260]);

// Gives it the text; nothing when there is no such control.
void setBoardControlText(HWND board, int id, const char *text);
// The same for a static label, which is left alone when it already reads
// the text: setting it again would only repaint it as it is. (An edit
// control is not one: setting its text also moves its caret and scrolling.)
void setBoardLabelText(HWND board, int id, const char *text);

// The board's texts for the portable rules (a BoardText with this as its
// context): the text of field k, or of verdict label k read as the score
// reads it (LabelReadSize bytes), into the one buffer, which each call
// overwrites.
struct BoardTextReader {
    HWND board;
    char text[260];
};
const char *boardFieldText(int k, void *reader);
const char *boardVerdictText(int k, void *reader);
