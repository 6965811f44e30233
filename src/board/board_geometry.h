// Where the board puts things, in board client pixels before scrolling, and
// how far it can scroll. Plain arithmetic: no window needed.
#pragma once

int textRowY(int question);                            // 25i - 15
int gridColumnX(int question, int answersPerQuestion); // three questions per row
int pictureRowY(int question);                         // bottom of the picture square
int audioRowY(int question);                           // row base of audio rows and row labels

// Field number k of answer j (1..A) of question i (1..N).
int fieldNumber(int question, int answer, int answersPerQuestion);

// The board scrolls as a whole in units of 10 pixels, a page at a time.
enum { PixelsPerScrollUnit = 10, ScrollPage = 10 };

// The scroll bar's maximum M for a quiz kind and question count; 0 for a kind
// outside 0..3.
int scrollMaximum(int kind, int questionCount);
