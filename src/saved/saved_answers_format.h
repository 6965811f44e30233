// The portable part of the saved answers file: the name rule and the reading
// of one stored answer from a text-mode stream.
#pragma once

#include <cstdio>

// name = the part of modulePath after its last backslash with its last three
// characters replaced by "txt" (at most 259 characters).
void answersFileNameFromPath(const char *modulePath, char name[260]);

// Reads the next line whole; answer = its text without the line end, cut to
// 259 characters, "*" read back as empty. Empty when file is none or at end.
void readAnswerLine(FILE *file, char answer[260]);
