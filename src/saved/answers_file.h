// Putting a whole new answers file in place of the old one.
#pragma once

#include <windows.h>

// Writes bytes to a work file beside name (name + ".tmp"), flushes it to the
// disk and puts it in place of name in one step, so that a reader finds the
// old content or the new one, never a cut file. When the folder refuses the
// work file, name itself is written in place instead. 1 when name now holds
// bytes; 0 otherwise, with the old file as it was and no work file left.
int replaceAnswersFile(const char *name, const char *bytes, DWORD length);

// Deletes a work file that an ended run left beside name.
void removeAnswersWorkFile(const char *name);

// The write of the bytes into an open file, 1 when all were written.
// WriteFile by default; tests put a failing one in its place.
typedef int (*AnswersFileWrite)(HANDLE file, const char *bytes, DWORD length);
void setAnswersFileWrite(AnswersFileWrite write);

// The flush of the written file to the disk, 1 when it succeeded.
// FlushFileBuffers by default; tests put a failing one in its place.
typedef int (*AnswersFileFlush)(HANDLE file);
void setAnswersFileFlush(AnswersFileFlush flush);
