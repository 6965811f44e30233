// The answer judge: how close a typed answer is to the expected one, named by
// one of ten French verdict words. Pure: it reads no window, file or record,
// leaves both inputs unchanged and takes nothing from the heap.
#pragma once

// The verdict words, exactly as the board writes, colours and counts them.
extern const char VerdictNone[];        // "?"
extern const char VerdictRight[];       // "BRAVO"
extern const char VerdictAnagram[];     // "Anagramme"
extern const char VerdictOneEdit[];     // "Quasiment"
extern const char VerdictTwoEdits[];    // "Presque"
extern const char VerdictTooLong[];     // "TROP LONG"
extern const char VerdictTooShort[];    // "TROP COURT"
extern const char VerdictNotFar[];      // "pas loin"
extern const char VerdictSimilar[];     // "yade lidée"
extern const char VerdictWrong[];       // "FAUX"

// Returns one of the verdict words above (a static string).
const char *judgeAnswer(const char *expected, const char *typed);

// The steps of a judgement, each usable on its own. Texts are NUL-terminated
// and at most 259 characters; the functions work in place or on 260-byte
// buffers the caller provides.
void trimSpaces(char *text);              // spaces (0x20) at the end, then at the start
void upperAscii(char *text);              // a..z to A..Z, every other byte unchanged
int editDistance(const char *a, const char *b);   // Levenshtein on bytes
void sortLetters(const char *text, char *sorted); // exchange sort on signed bytes
int containment(const char *expected, const char *typed); // 2, -2, 0 or 1
