// The board's rules that need no window, for the Windows board and the web
// page alike: which question a field answers, what a check of a field gives,
// the verdict's colour class, the solved count, the score and code texts,
// the answers file's bytes and the board's height. A verdict lives in its
// label: these functions are handed the labels' and fields' texts when they
// need them and keep no copy.
#pragma once

#include "quiz/quiz.h"

// The text of field or verdict label k (1..) as the board holds it now; ""
// for one that was never made. context is the caller's. Each text is read
// before the next is asked for, so one buffer may serve every call.
typedef const char *(*BoardText)(int k, void *context);

// The fields a board makes: one or two a question, none for any other count.
int boardFieldCount(const Quiz *quiz);

// The question (1..) field k belongs to and which of its answers (1 or 2).
void fieldQuestion(int k, int answersPerQuestion, int *question, int *answer);

// The stored answer j (1 or 2) of a question; "" without one.
const char *storedAnswer(const QuestionNode *node, int answer);

// The verdict of a typed text in field answer (1 or 2) of node: the judge's
// word against each text the field accepts (its stored answer, then its
// others), the best of them in the judge's order (BRAVO, Anagramme,
// Quasiment, Presque, TROP LONG, TROP COURT, pas loin, yade lidée, FAUX).
// Against "" without a node.
const char *fieldVerdict(const QuestionNode *node, int answer, const char *typed);

// What checking field k gives. verdict: fieldVerdict of the field's text;
// right: it is the right word; reveal: the question's reveal shows (right,
// every field of the question holds one of its accepted texts exactly, and
// the quiz reveals something); clearCaption: the question's caption is
// emptied (not right, on a picture board, the only one with captions).
struct CheckOutcome {
    const char *verdict;
    int right;
    int reveal;
    int clearCaption;
};
void checkOutcome(const Quiz *quiz, int k, BoardText fieldText, void *context, CheckOutcome *outcome);

// The colour a verdict label takes from its word, compared exactly.
enum VerdictClass { VerdictUnjudged = 0, VerdictIsRight = 1, VerdictIsAnagram = 2, VerdictIsWrong = 3 };
int verdictClass(const char *word);

// The class's name, for the page's labels: "", "right", "anagram", "wrong".
const char *verdictClassName(int verdictClass);

// A label is read in 9 characters: enough to tell "BRAVO" from every
// longer word.
enum { LabelReadSize = 10 };
int labelReadsRight(const char *labelText);

// The questions whose verdict labels all read right.
int solvedCount(const Quiz *quiz, BoardText verdictText, void *context);

// " %d / %d": the solved count and the question count.
enum { ScoreTextSize = 16 }; // two numbers of three digits
void formatScore(int solved, int questionCount, char score[ScoreTextSize]);

// Six spaces for none solved, else the code for that count ("" past the table).
const char *codeForSolved(const Quiz *quiz, int solved);

// The characters of a field selected when it takes the focus.
enum { SelectedOnFocus = 25 };

// What the header's code label reads before the board first counts.
const char *startingCodeText();

// The lines of the answers file: one for each question and answer, whether
// or not the answer count gives fields (a line without a field is "*").
int answersFileLineCount(const Quiz *quiz);

// The answers file's bytes into buffer: each line's field text ("*" when
// empty), CR LF after each. The number of bytes, or -1 when they don't fit.
int answersFileBytes(const Quiz *quiz, BoardText fieldText, void *context, char *buffer, int capacity);

// The board's height in pixels below its last row, at least the board's
// own height in its window; a kind outside 0..3 is laid out as text.
enum { BoardMinimumHeight = 550 };
int boardHeight(int kind, int questionCount);
