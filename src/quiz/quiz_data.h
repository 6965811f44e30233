// The unpacked PATCH 104 (quiz) and PATCH 105 (score codes) byte layouts:
// the parser the loader uses, and the inverse that the quiz maker and the
// tests use to produce them.
#pragma once

#include <string>

#include "quiz.h"

// Parses unpacked PATCH 104 bytes into quiz (which initQuiz prepared). The
// parse is bounded by length and never writes past a field. Malformed data
// (a text over 259 characters, a missing '|', fewer bytes than the counts
// need, more than MaxQuestions questions, fewer than 4 bytes, a null pointer)
// gives 0 and leaves quiz untouched; 1 when the whole record was read. On
// success the parsed question list replaces any list quiz held; the codes
// and the brush are left as they were (the brush is not made here).
int parseQuizData(Quiz *quiz, const unsigned char *bytes, int length);

// Parses unpacked PATCH 105 bytes: questionCount lines, each ended by byte 13
// and one more byte that is stepped over whatever it is (it need not exist
// after the last line). Lines past questionCount are not read. All or
// nothing: on malformed data (a line over 259 characters, fewer lines than
// questions, a questionCount outside 0..MaxQuestions, a null pointer) it
// gives 0 and leaves the codes as they were.
int parseQuizCodes(Quiz *quiz, const unsigned char *bytes, int length);

// The inverse of parseQuizData: the record's kind, counts, texts, questions,
// reveal mode, captions (mode 2 only) and colour as unpacked PATCH 104 bytes.
// Byte 0, which the player ignores, is written as 0.
std::string serializeQuizData(const Quiz *quiz);

// The first questionCount codes (at most MaxQuestions), each followed by "\r\n".
std::string serializeQuizCodes(const Quiz *quiz);
