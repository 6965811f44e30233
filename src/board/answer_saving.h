// The board's answers and the saved answers file: the file's bytes made from
// the answer fields, and when they are written.
#pragma once

#include <windows.h>

// Writes every answer field of the board ("*" for an empty one), CR LF after
// each, in place of the file in one step. 1 when the file holds them, or when
// there is nothing to write (no board, or the stored answers are kept for the
// run); 0 when the file could not be written and kept its old content.
int saveAnswers();

// Saves the fields when they differ from what the file was last known to
// hold; silent, and nothing is written while the board is laid out, while
// saves are held or when the stored answers are kept. A failed save is
// retried by the next one, and the close asks about it.
void saveChangedAnswers();

// Between the two calls no save happens; the release saves once if needed.
void holdAnswerSaves();
void releaseAnswerSaves();

// The close's save: saveAnswers, and while it fails with answers that the
// file does not hold, a Retry / Cancel question naming the file, asked of
// owner. Returns when saved, when nothing is at risk, or on Cancel.
void saveAnswersOnClose(HWND owner);

// The end of a complete layout of board (not yet the run's board while it
// is created): every field was created, and what the fields now hold stands
// for the file's content; saving starts.
void answersRestored(HWND board);
