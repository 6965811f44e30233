// The portable part of the saved answers file: the name rule, the reading
// of one stored answer from a stream of the file's bytes, the making of the
// lines and the check of a file offered in place of the current answers.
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

// Whether the bytes of a file offered as answers can stand for a quiz's
// fieldCount fields, checked before any field changes, so that a picture,
// a program or another quiz's answers never replace typed answers.
enum AnswersFileFit {
    AnswersFileFits = 0,
    AnswersFileEmpty = 1,        // no byte, or only blank lines
    AnswersFileNotText = 2,      // a control byte other than TAB and line ends, or a CR not before a LF
    AnswersFileTooManyLines = 3, // more lines than the quiz has fields
    AnswersFileTooLarge = 4,     // larger than any answers file
    AnswersFileNoAnswer = 5      // every line "*" or blank: it would only empty the fields
};

// The largest file the check reads: the player's largest file with every
// character written as three bytes of UTF-8, after a byte order mark.
enum {
    Utf8ByteOrderMarkSize = 3,
    LargestCheckedAnswersFile = MostFields * (3 * (TextSize - 1) + 2) + Utf8ByteOrderMarkSize
};

struct AnswersFileShape {
    int lines;     // up to the last line that is not blank
    int answers;   // lines that hold an answer (not blank, not "*")
    int textStart; // where the lines start: after a UTF-8 byte order mark
};

// The fit's name, for the page: "fits", "empty", "not-text",
// "too-many-lines", "too-large", "no-answer"; "" for none.
const char *answersFileFitName(int fit);

// AnswersFileTooLarge for a file larger than the check reads, else
// AnswersFileFits: what a file's size alone tells, before it is read.
int answersFileSizeFit(size_t size);

// One of AnswersFileFit; shape is filled as far as the check went. Reads
// bytes[0..size) and nothing else; blank lines at the end (an editor's last
// line end) do not count.
int checkAnswersFile(const unsigned char *bytes, size_t size, int fieldCount, AnswersFileShape *shape);
