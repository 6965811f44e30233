// The other texts a field accepts besides its stored answer: "Mont-Blanc"
// as well as "Mont Blanc". The stored answer stays the first, in the quiz
// data (PATCH 104), where a player that knows nothing of the others judges
// against it; the others come in a resource of their own, PATCH 107, packed
// like the quiz data. Unpacked, it is a list of entries, one per field that
// has others, in ascending order of question then answer, each at most once:
//
//   1 byte   the question, 1..N
//   1 byte   the answer, 1 or 2 (2 only in a quiz of two answers)
//   1 byte   how many other texts follow, 1..MaxAcceptedAnswers - 1
//   texts    each of 1 to 259 bytes, no '|' nor NUL among them, each followed by '|'
//
// Nothing follows the last entry. A quiz without other answers has no
// PATCH 107 at all, so its resources are those of a quiz made before.
#pragma once

#include <string>

#include "quiz/quiz.h"

// The texts field answer (1 or 2) of node accepts: its stored answer and
// its others. 0 without a node.
int acceptedAnswerCount(const QuestionNode *node, int answer);

// Accepted text index (0: the stored answer); "" outside the count.
const char *acceptedAnswer(const QuestionNode *node, int answer, int index);

// Adds text as another accepted answer of field answer (1 or 2); 0 when the
// field already has MaxAcceptedAnswers texts or answer is neither.
int addOtherAnswer(QuestionNode *node, int answer, const char *text);

// Reads unpacked PATCH 107 bytes into the question list of quiz, which the
// quiz data filled. Bounded by length; all or nothing: on malformed data (an
// entry cut short, a question or answer outside the quiz, entries out of
// order or repeated, a count of 0 or past the table, an empty text, a text
// over 259 bytes, holding a NUL or without its '|', a null pointer) it gives 0 and no node
// changes. 1 when every entry was read: each field then holds the others
// the bytes give, and none else.
int parseQuizAlternatives(Quiz *quiz, const unsigned char *bytes, int length);

// The inverse: every field's other answers in the layout above; empty when
// no field has any (the quiz then has no PATCH 107).
std::string serializeQuizAlternatives(const Quiz *quiz);
