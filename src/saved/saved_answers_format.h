// The portable part of the saved answers file: the name rule, the reading
// of one stored answer from a text-mode stream and the making of the lines.
#pragma once

#include <cstdio>

#include "quiz/quiz.h"

// name = the part of modulePath after its last backslash with its last three
// characters replaced by "txt" (at most 259 characters).
void answersFileNameFromPath(const char *modulePath, char name[260]);

// Reads the next line whole; answer = its text without the line end, cut to
// 259 characters, "*" read back as empty. Empty when file is none or at end.
void readAnswerLine(FILE *file, char answer[260]);

// The largest file the player writes: two fields for each of the most
// questions, each at most 259 characters and CR LF, or, for a quiz whose
// answer count has no fields (up to 255 a question), a "*" line for each.
enum {
    AnswerLineSize = TextSize - 1 + 2,
    FieldlessLineSize = 3,
    MostFields = MaxQuestions * 2,
    MostFieldlessLines = MaxQuestions * 255,
    AnswersFileCapacity = MostFields * AnswerLineSize > MostFieldlessLines *FieldlessLineSize
                              ? MostFields *AnswerLineSize
                              : MostFieldlessLines *FieldlessLineSize
};

// Appends one line to the used bytes of buffer: the first 259 characters of
// text, or "*" when text is empty, then CR LF. The new number of bytes used,
// or -1 (buffer unchanged) when the line does not fit in capacity.
int appendAnswerLine(char *buffer, int capacity, int used, const char *text);
