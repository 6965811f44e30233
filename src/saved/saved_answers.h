// The saved answers file: one line per answer field, kept between runs in the
// current directory, named after the executable.
#pragma once

#include <windows.h>

// The file name: the module's file name after its last backslash, with its
// last three characters replaced by "txt".
void answersFileName(char name[260]);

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

// Opening, reading line by line and closing while the board is laid out.
// openSavedAnswers also removes a work file left by an ended run.
int openSavedAnswers();
void readSavedAnswer(char answer[260]);
void closeSavedAnswers();

// The end of the layout of board (not yet gPlayer.board while it is created).
// answersRestored: every field was created, and what the fields now hold
// stands for the file's content; saving starts.
// keepStoredAnswers: the layout ended early, most fields were never created,
// so the file is closed and left untouched for the rest of the run.
void answersRestored(HWND board);
void keepStoredAnswers();

// The question of the close, defined by the player as a message box and by
// the tests' recorder: 1 for Retry, 0 for Cancel.
int askRetryOrCancel(HWND owner, const char *text, const char *caption);
