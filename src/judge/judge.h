// The answer judge: how close a typed answer is to the expected one, named by
// one of ten French verdict words. Pure: it reads no window, file or record,
// leaves both inputs unchanged and takes nothing from the heap.
#pragma once

// The verdict words, exactly as the board writes, colours and counts them.
extern const char VerdictNone[];     // "?"
extern const char VerdictRight[];    // "BRAVO"
extern const char VerdictAnagram[];  // "Anagramme"
extern const char VerdictOneEdit[];  // "Quasiment"
extern const char VerdictTwoEdits[]; // "Presque"
extern const char VerdictTooLong[];  // "TROP LONG"
extern const char VerdictTooShort[]; // "TROP COURT"
extern const char VerdictNotFar[];   // "pas loin"
extern const char VerdictSimilar[];  // "yade lidée"
extern const char VerdictWrong[];    // "FAUX"

// Returns one of the verdict words above: the very arrays, so a caller may
// compare either the text or the pointer. Both arguments are non-null texts;
// only their first 259 characters are read. The typed text is trimmed of
// spaces, the expected one is not; a..z count as A..Z in both. Uses one static
// table, so it is not re-entrant (the board judges on one thread).
const char *judgeAnswer(const char *expected, const char *typed);

// The steps of a judgement, each usable on its own. Texts are NUL-terminated.
// trimSpaces and upperAscii work in place on the whole text, whatever its
// length. editDistance, sortLetters and containment read at most the first
// 259 characters of each text, so their table and buffers are never exceeded.
void trimSpaces(char *text);                    // spaces (0x20) at the end, then at the start
void upperAscii(char *text);                    // a..z to A..Z, every other byte unchanged
int editDistance(const char *a, const char *b); // Levenshtein on bytes
// sorted: a 260-byte buffer; it may be text itself. Bytes compare as signed,
// so 0x80..0xFF come before ASCII.
void sortLetters(const char *text, char *sorted); // exchange sort on signed bytes
// 2: typed at least as long and contains expected; -2: typed shorter and
// contained in expected; 1: expected empty; 0: not found by the scan, which
// misses an occurrence starting inside a failed partial match.
int containment(const char *expected, const char *typed); // 2, -2, 0 or 1 (-1: empty typed, longer expected)
