// The answer judge. Everything works on fixed buffers and one static distance
// table; nothing here calls new or malloc, so judging a field never touches the
// heap however often the board asks.
#include "judge.h"

// The é of "yade lidée" is written as its Windows-1252 byte 0xE9, the byte the
// board compares and draws, so it does not depend on the compiler's execution
// character set (the WebAssembly build has none but UTF-8).
const char VerdictNone[] = "?";
const char VerdictRight[] = "BRAVO";
const char VerdictAnagram[] = "Anagramme";
const char VerdictOneEdit[] = "Quasiment";
const char VerdictTwoEdits[] = "Presque";
const char VerdictTooLong[] = "TROP LONG";
const char VerdictTooShort[] = "TROP COURT";
const char VerdictNotFar[] = "pas loin";
const char VerdictSimilar[] = "yade lid\xe9"
                              "e";
const char VerdictWrong[] = "FAUX";

namespace {

enum { MaxChars = 259, BufferSize = MaxChars + 1 };

// Rows for the characters of the first text, columns for the second; one
// table shared by every distance so a judgement costs no stack or heap for it.
// Not re-entrant, which is fine: the judge runs on the interface thread only.
int distanceTable[BufferSize][BufferSize];

// Length of a text, counting no further than the 259 characters a table row
// or a text buffer can hold.
int cutLength(const char *text)
{
    int length = 0;
    while (length < MaxChars && text[length] != '\0')
        length++;
    return length;
}

int fullLength(const char *text)
{
    int length = 0;
    while (text[length] != '\0')
        length++;
    return length;
}

// Copies at most 259 characters and always terminates, so a longer input
// still fits a 260-byte buffer.
void copyCut(const char *source, char *target)
{
    int length = cutLength(source);
    for (int i = 0; i < length; i++)
        target[i] = source[i];
    target[length] = '\0';
}

int smaller(int a, int b)
{
    return a < b ? a : b;
}

// Two texts sort to the same copy exactly when they hold each byte value the
// same number of times; counting them costs one pass instead of two sorts and
// a second distance table.
int sameLetters(const char *a, const char *b)
{
    int counts[256] = {};
    int m = cutLength(a);
    int n = cutLength(b);
    if (m != n)
        return 0;
    for (int i = 0; i < m; i++)
        counts[static_cast<unsigned char>(a[i])]++;
    for (int i = 0; i < n; i++) {
        if (--counts[static_cast<unsigned char>(b[i])] < 0)
            return 0;
    }
    return 1;
}

} // namespace

void trimSpaces(char *text)
{
    // Works on the whole text in place, whatever its length: no buffer of
    // ours is involved, so there is nothing to overrun.
    int end = fullLength(text);
    while (end > 0 && text[end - 1] == ' ')
        end--;
    text[end] = '\0';

    int start = 0;
    while (text[start] == ' ')
        start++;
    if (start == 0)
        return;
    int i = 0;
    while (text[start + i] != '\0') {
        text[i] = text[start + i];
        i++;
    }
    text[i] = '\0';
}

void upperAscii(char *text)
{
    // Only a..z: the accented letters of Windows-1252 keep their case on
    // purpose, so "é" and "É" stay different characters for the judge.
    for (int i = 0; text[i] != '\0'; i++) {
        if (text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 32);
    }
}

int editDistance(const char *a, const char *b)
{
    int m = cutLength(a);
    int n = cutLength(b);
    if (m == 0)
        return n;
    if (n == 0)
        return m;

    // Only the (m + 1) x (n + 1) corner is written, and every cell read is
    // written first in this call, so what a previous call left is harmless.
    for (int i = 0; i <= m; i++)
        distanceTable[i][0] = i;
    for (int j = 0; j <= n; j++)
        distanceTable[0][j] = j;
    for (int i = 1; i <= m; i++) {
        for (int j = 1; j <= n; j++) {
            int cost = (a[i - 1] == b[j - 1]) ? 0 : 1;
            int insertOrDelete = smaller(distanceTable[i - 1][j] + 1, distanceTable[i][j - 1] + 1);
            distanceTable[i][j] = smaller(insertOrDelete, distanceTable[i - 1][j - 1] + cost);
        }
    }
    return distanceTable[m][n];
}

void sortLetters(const char *text, char *sorted)
{
    // Copying index by index also makes sortLetters(buffer, buffer) work.
    copyCut(text, sorted);
    int length = cutLength(sorted);

    // Bytes are compared as signed chars on every compiler, so 0x80..0xFF
    // (the accented letters) come before ASCII. Only equality of two sorted
    // copies matters to the judge, but the order is kept fixed anyway.
    int swapped = 1;
    while (swapped) {
        swapped = 0;
        for (int i = 0; i + 1 < length; i++) {
            signed char left = static_cast<signed char>(sorted[i]);
            signed char right = static_cast<signed char>(sorted[i + 1]);
            if (left > right) {
                sorted[i] = static_cast<char>(right);
                sorted[i + 1] = static_cast<char>(left);
                swapped = 1;
            }
        }
    }
}

int containment(const char *expected, const char *typed)
{
    int m = cutLength(expected);
    int n = cutLength(typed);

    // The shorter text is looked for in the longer; the sign says which way.
    const char *needle = expected;
    const char *haystack = typed;
    int needleLength = m;
    int haystackLength = n;
    int sign = 1;
    if (n < m) {
        needle = typed;
        haystack = expected;
        needleLength = n;
        haystackLength = m;
        sign = -1;
    }
    if (needleLength == 0)
        return sign;

    // A failed partial match resumes at the character that differed, not at
    // the one after its start. That misses occurrences that begin inside a
    // partial match (ABAC in ABABACXX); the verdicts depend on this exact
    // scan, so it must not be "fixed" into a full substring search.
    int j = 0;
    while (j < haystackLength) {
        while (j < haystackLength && haystack[j] != needle[0])
            j++;
        if (j >= haystackLength)
            return 0;
        int k = 0;
        while (k < needleLength && j < haystackLength && haystack[j] == needle[k]) {
            j++;
            k++;
        }
        if (k == needleLength)
            return 2 * sign;
    }
    return 0;
}

const char *judgeAnswer(const char *expected, const char *typed)
{
    char expectedText[BufferSize];
    char typedText[BufferSize];
    copyCut(expected, expectedText);
    copyCut(typed, typedText);

    // Typed answers lose their surrounding spaces; stored answers keep them,
    // so a quiz that stores "PARIS " really asks for the space.
    trimSpaces(typedText);
    upperAscii(typedText);
    upperAscii(expectedText);

    int m = cutLength(expectedText);
    int n = cutLength(typedText);
    if (n == 0)
        return VerdictNone;

    int d = editDistance(expectedText, typedText);
    if (d == 0)
        return VerdictRight;

    // Tested before the one- and two-edit rules, so two swapped letters read
    // as an anagram rather than as "two edits".
    if (sameLetters(expectedText, typedText))
        return VerdictAnagram;

    if (d == 1)
        return VerdictOneEdit;
    if (d == 2)
        return VerdictTwoEdits;

    // The percentages are compared in integers: for texts of at most 259
    // characters 10n > 7m, 2n > m and 5d < L decide exactly like
    // 100n/m > 70, 100n/m > 50 and (L - d) * 100 / L > 80 in single precision,
    // without any rounding question at the boundaries.
    int c = containment(expectedText, typedText);
    if (c == 2)
        return VerdictTooLong;
    if (c == -2) {
        // Here m > n >= 1, so the ratio is defined. An expected answer of 9
        // characters or fewer never earns a "too short" or "not far".
        if (m <= 9)
            return VerdictWrong;
        if (10 * n > 7 * m)
            return VerdictTooShort;
        if (2 * n > m)
            return VerdictNotFar;
        return VerdictWrong;
    }

    int longer = (n >= m) ? n : m; // at least 1, because n is
    if (5 * d < longer)
        return VerdictSimilar;
    return VerdictWrong;
}
