// Clips written from IMG resources to working files in the current directory,
// for the system players that open files by name.
#pragma once

enum MediaKind { AudioClip = 1, VideoClip = 2 };

// Video working files exist for questions 1 to this number only, so that the
// end-of-run clean-up knows every name that can have been written.
enum { MaxVideoWorkingFiles = 90 };

// The audio working file, shared by every question.
#define AudioWorkingFile "quizz.mp3"

// Writes resource resourceNumber (400 + i) to "quizz.mp3" or "quizz<i>.avi".
// 1 when the resource was found and loaded (even if the file could not be
// written), 0 otherwise, after the kind's message.
int extractMedia(int resourceNumber, int kind);

// "quizz<question>.avi" into a 260-byte name.
void videoWorkingFileName(int question, char *name);

// Deletes "quizz1.avi" .. "quizz90.avi", whether they exist or not.
void deleteVideoWorkingFiles();

// Deletes "quizz.mp3".
void deleteAudioWorkingFile();
