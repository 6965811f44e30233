// The saved answers file: one line per answer field, kept between runs in the
// current directory, named after the executable; when the current directory
// refuses new files, in the user's own folder for it (run/file_places.h).
// This side knows the file,
// what it holds as far as the run knows and when saving may happen; the
// board hands it the fields' bytes (board/answer_saving.h).
#pragma once

#include <windows.h>

// The file name: the module's file name after its last backslash, with its
// last three characters replaced by "txt".
void answersFileName(char name[260]);

// Where this run writes the file: its name in the current directory, or in
// the user's own folder when the current directory refused new files.
void answersFilePath(char path[260]);

// Where this run reads the file: where it writes it, or, while the user has
// no copy yet, the current directory's file, which a folder that refuses
// new files may still hold.
void answersReadPath(char path[260]);

// Opening (answersReadPath), reading line by line and closing while the
// board is laid out. openSavedAnswers also removes a work file left by an
// ended run beside answersFilePath, and saving waits until
// startSavingAnswers.
int openSavedAnswers();
void readSavedAnswer(char answer[260]);
void closeSavedAnswers();

// The end of the layout. startSavingAnswers: every field was created, and
// bytes (length bytes, none when length is negative) stand for the file's
// content; saving starts. keepStoredAnswers: the layout ended early, most
// fields were never created, so the file is closed and left untouched for
// the rest of the run.
void startSavingAnswers(const char *bytes, int length);
void keepStoredAnswers();

// 1 when the stored answers are kept for the run: nothing is ever written.
int storedAnswersKept();

// 1 when a changed field may be saved now: the layout is complete and saves
// are not held.
int answerSavesWanted();
void setAnswerSavesHeld(int held);

// 1 when the length bytes differ from what the file was last known to hold.
int answersDifferFromStored(const char *bytes, int length);

// Puts the length bytes in place of the file (answersFilePath) in one step and remembers
// them as its content; 0 when length is negative or the file could not be
// written (it keeps its old content, and the remembered one stays).
int writeAnswersFile(const char *bytes, int length);

// The close's question after a failed save, naming the file with its
// folder: 1 for Retry, 0 for Cancel.
int askToRetrySave(HWND owner);

// The question of the close, defined by the player as a message box and by
// the tests' recorder: 1 for Retry, 0 for Cancel.
int askRetryOrCancel(HWND owner, const char *text, const char *caption);
