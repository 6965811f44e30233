// judgeAnswer and its steps on arbitrary pairs of texts, short and far
// beyond 259 bytes. Bytes 0 and 1 give the length of the expected text, the
// rest is split there; each text is copied into a heap block of its exact
// length plus the NUL, so that a read past it is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_checks.h"
#include "judge/judge.h"

namespace {

const size_t JudgedLength = 259;

struct ExactText {
    std::unique_ptr<char[]> text;
    std::string original;
    ExactText(const uint8_t *bytes, size_t length)
        : text(new char[length + 1])
        , original(reinterpret_cast<const char *>(bytes), length)
    {
        memcpy(text.get(), bytes, length);
        text[length] = 0;
    }
    bool unchanged() const
    {
        return memcmp(text.get(), original.data(), original.size()) == 0;
    }
};

bool isVerdict(const char *verdict)
{
    const char *const words[] = {VerdictNone,     VerdictRight,   VerdictAnagram,  VerdictOneEdit,
                                 VerdictTwoEdits, VerdictTooLong, VerdictTooShort, VerdictNotFar,
                                 VerdictSimilar,  VerdictWrong};
    for (const char *word : words)
        if (verdict == word)
            return true;
    return false;
}

size_t judgedLength(const char *text)
{
    size_t length = strlen(text);
    return length < JudgedLength ? length : JudgedLength;
}

// Only spaces (or nothing) among the characters the judge reads.
bool blankWhenJudged(const char *text)
{
    size_t length = judgedLength(text);
    for (size_t i = 0; i < length; ++i)
        if (text[i] != ' ')
            return false;
    return true;
}

void checkSteps(const char *expected, const char *typed)
{
    size_t m = judgedLength(expected);
    size_t n = judgedLength(typed);
    int distance = editDistance(expected, typed);
    fuzzRequire(distance >= 0 && static_cast<size_t>(distance) <= (m > n ? m : n),
                "edit distance outside 0..longer length");
    fuzzRequire((distance == 0) == (m == n && memcmp(expected, typed, m) == 0),
                "edit distance 0 for different texts, or not 0 for equal ones");
    // An empty needle gives the sign of the roles: 1 for an empty expected
    // text, -1 for an empty typed one against a longer expected text. The
    // judge never asks for the latter (an empty typed text is "?" first).
    int contained = containment(expected, typed);
    fuzzRequire(contained == 2 || contained == -2 || contained == 0 || contained == 1
                    || (contained == -1 && n == 0 && m > 0),
                "containment outside 2, -2, 0, 1 (or -1 for an empty typed text)");

    char sorted[TextSize];
    memset(sorted, 'Z', sizeof sorted);
    sortLetters(typed, sorted);
    fuzzRequire(endsWithinText(sorted), "sorted copy not NUL-terminated within 260 bytes");
    size_t sortedLength = strlen(sorted);
    fuzzRequire(sortedLength == n, "sorted copy of another length");
    for (size_t i = 1; i < sortedLength; ++i)
        fuzzRequire(static_cast<signed char>(sorted[i - 1]) <= static_cast<signed char>(sorted[i]),
                    "sorted copy out of order");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    size_t rest = size - 2;
    size_t split = (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8) % (rest + 1);
    ExactText expected(data + 2, split);
    ExactText typed(data + 2 + split, rest - split);

    const char *verdict = judgeAnswer(expected.text.get(), typed.text.get());
    fuzzRequire(isVerdict(verdict), "verdict is not one of the ten words");
    fuzzRequire(expected.unchanged() && typed.unchanged(), "the judge changed its inputs");
    fuzzRequire((verdict == VerdictNone) == blankWhenJudged(typed.text.get()),
                "\"?\" given for a typed text that is not blank, or not given for a blank one");
    checkSteps(expected.text.get(), typed.text.get());
    fuzzRequire(expected.unchanged() && typed.unchanged(), "a judge step changed its inputs");
    return 0;
}
