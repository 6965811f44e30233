// Checks shared by the fuzz targets. A failed check prints what broke and
// aborts, which libFuzzer reports as a crash with the input that caused it
// and which fails the replay test in the native build.
#pragma once

#include <cstddef>

#include "quiz/quiz.h"

// Aborts with the message when condition is false.
void fuzzRequire(bool condition, const char *what);

// 1 when text holds a NUL within its 260 bytes.
int endsWithinText(const char *text);

// The invariants of any record the parsers accept: 0 to MaxQuestions
// questions, one node per question with consistent links, every text
// NUL-terminated within 260 bytes and free of '|', no second answer unless
// there are two per question, no caption unless the reveal mode is the
// caption mode, a colour in the COLORREF layout, a website that is empty or
// an address.
void checkQuizRecord(const Quiz *quiz);

// checkQuizRecord for a record that parseQuizData accepted from length bytes,
// plus: the codes untouched, and the record written back out equal to the
// bytes it came from (all but byte 0, which the player ignores, and what
// follows the colour).
void checkParsedQuiz(const Quiz *quiz, const unsigned char *bytes, size_t length);

// A record that a failed parse left alone still equals initQuiz's.
void checkUntouchedQuiz(const Quiz *quiz);

// Drives parseQuizData on bytes into a fresh record with the checks above,
// and frees what it parsed. Gives the parse result.
int parseAndCheckQuiz(const unsigned char *bytes, size_t length);

// Drives parseQuizCodes on bytes with questionCount count into a fresh record.
// Accepted: count is 0..MaxQuestions and code k is exactly the k-th run of
// bytes before a byte 13 (each run followed by 13 and one more byte), the
// codes past count stay empty. Refused: every code stays empty. Gives the
// parse result.
int parseAndCheckCodes(int count, const unsigned char *bytes, size_t length);
