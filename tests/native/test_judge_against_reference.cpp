// The judge against a straightforward reading of its rules, built from its
// own steps (trim, upper-case, the distance, the exchange sort, the scan): the
// same verdict on many random pairs of every shape the rules tell apart. The
// file uses the program's charset flags, like the judge's own tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "judge/judge.h"

namespace {

enum { MaxChars = 259 };

// The rules one after the other, the anagram test by sorting both texts and
// comparing the sorted copies with the distance, as the rule is stated.
const char *referenceJudge(const char *expected, const char *typed)
{
    char e[MaxChars + 1], t[MaxChars + 1];
    strncpy(e, expected, MaxChars);
    e[MaxChars] = 0;
    strncpy(t, typed, MaxChars);
    t[MaxChars] = 0;
    trimSpaces(t);
    upperAscii(t);
    upperAscii(e);
    int m = static_cast<int>(strlen(e)), n = static_cast<int>(strlen(t));
    if (n == 0)
        return VerdictNone;
    int d = editDistance(e, t);
    if (d == 0)
        return VerdictRight;
    char es[MaxChars + 1], ts[MaxChars + 1];
    sortLetters(e, es);
    sortLetters(t, ts);
    if (editDistance(es, ts) == 0)
        return VerdictAnagram;
    if (d == 1)
        return VerdictOneEdit;
    if (d == 2)
        return VerdictTwoEdits;
    int c = containment(e, t);
    if (c == 2)
        return VerdictTooLong;
    if (c == -2) {
        if (m <= 9)
            return VerdictWrong;
        float p = 100.0f * n / m;
        if (p > 70.0f)
            return VerdictTooShort;
        if (p > 50.0f)
            return VerdictNotFar;
        return VerdictWrong;
    }
    int longer = n >= m ? n : m;
    double s = (longer - d) * 100.0 / longer;
    return s > 80.0f ? VerdictSimilar : VerdictWrong;
}

std::string randomText(std::mt19937 &random, int length, const std::string &alphabet)
{
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += alphabet[pick(random)];
    return text;
}

// A typed text made from the expected one in one of the ways the rules tell
// apart: itself in another case or with spaces, shuffled, one or a few edits,
// a part of it, it inside a longer text, or something unrelated.
std::string typedFrom(std::mt19937 &random, const std::string &expected, const std::string &alphabet)
{
    std::uniform_int_distribution<int> shape(0, 9);
    std::string typed = expected;
    std::uniform_int_distribution<int> edits(1, 6);
    auto place = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size)(random); };
    switch (shape(random)) {
    case 0:
        for (char &c : typed)
            if (c >= 'A' && c <= 'Z' && random() % 2)
                c = static_cast<char>(c + 32);
        typed = std::string(random() % 3, ' ') + typed + std::string(random() % 3, ' ');
        break;
    case 1:
        std::shuffle(typed.begin(), typed.end(), random);
        break;
    case 2:
    case 3:
        for (int n = edits(random); n > 0; --n) {
            int kind = static_cast<int>(random() % 3);
            size_t at = place(typed.size());
            std::string one = randomText(random, 1, alphabet);
            if (kind == 0 || typed.empty())
                typed.insert(at, one);
            else if (kind == 1)
                typed.erase(std::min(at, typed.size() - 1), 1);
            else
                typed[std::min(at, typed.size() - 1)] = one[0];
        }
        break;
    case 4:
        if (!typed.empty()) {
            size_t from = place(typed.size() - 1);
            typed = typed.substr(from, place(typed.size() - from));
        }
        break;
    case 5:
        typed = randomText(random, static_cast<int>(random() % 6), alphabet) + typed
                + randomText(random, static_cast<int>(random() % 6), alphabet);
        break;
    case 6:
        if (typed.size() > 1)
            std::swap(typed[0], typed[typed.size() - 1]);
        break;
    default:
        typed = randomText(random, static_cast<int>(place(expected.size() + 4)), alphabet);
    }
    return typed;
}

TEST(JudgeAgainstReference, GivesTheSameVerdictOnManyRandomPairs)
{
    const std::string alphabets[] = {"AB", "ABC ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
                                     "éèàçÉÀ aeAE-'\xa0\t", std::string("\x01\x7f\x80\xff AZaz", 9)};
    std::mt19937 random(2026);
    const int lengths[] = {0, 1, 2, 3, 5, 9, 10, 11, 14, 25, 60, 200, 258, 259, 260, 300};
    int compared = 0;
    for (const std::string &alphabet : alphabets) {
        for (int length : lengths) {
            for (int round = 0; round < 60; ++round) {
                std::string expected = randomText(random, length, alphabet);
                std::string typed = typedFrom(random, expected, alphabet);
                const char *verdict = judgeAnswer(expected.c_str(), typed.c_str());
                ASSERT_STREQ(verdict, referenceJudge(expected.c_str(), typed.c_str()))
                    << "expected \"" << expected << "\", typed \"" << typed << "\"";
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 5 * 16 * 60);
}

} // namespace
