// Instructions of one judgement of two 259-character texts in its worst
// cases, against one 259 x 259 edit-distance fill, counted by callgrind:
//   valgrind --tool=callgrind --instr-atstart=no bench_judge
// Each case is counted alone (instrumentation on around it, statistics
// zeroed before and dumped after, one dump per case, named after it). Run
// without valgrind it judges each case once and prints its verdict, and the
// process's peak resident memory.
#include <valgrind/callgrind.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "judge/judge.h"

namespace {

enum { Length = 259 };

// A 259-character text of capitals and spaces, the same on every run.
std::string textOf(unsigned seed)
{
    std::string text;
    for (int i = 0; i < Length; ++i) {
        seed = seed * 1103515245u + 12345u;
        unsigned pick = (seed >> 16) % 27;
        text += pick == 26 ? ' ' : static_cast<char>('A' + pick);
    }
    text[0] = 'Q';
    text[Length - 1] = 'Z'; // no trimming: both stay 259 characters
    return text;
}

struct Case {
    const char *name;
    std::string expected;
    std::string typed;
};

volatile int sink;

} // namespace

int main()
{
    std::string text = textOf(1);
    std::string oneEdit = text;
    oneEdit[Length / 2] = oneEdit[Length / 2] == 'X' ? 'Y' : 'X';
    std::string reversed(text.rbegin(), text.rend());
    std::string shifted = "A" + text.substr(0, Length - 1);
    Case cases[] = {
        {"equal", text, text},      {"one-edit", text, oneEdit},    {"anagram", text, reversed},
        {"shifted", text, shifted}, {"unrelated", text, textOf(2)},
    };
    bool counted = RUNNING_ON_VALGRIND;
    // The floor: the distance alone, on two different texts of 259.
    std::string other = textOf(2);
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    sink = editDistance(text.c_str(), other.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("fill");
    for (const Case &c : cases) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        const char *verdict = judgeAnswer(c.expected.c_str(), c.typed.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(c.name);
        if (!counted)
            printf("%s %s\n", c.name, verdict);
    }
    if (!counted) {
        rusage usage = {};
        getrusage(RUSAGE_SELF, &usage);
        printf("peak_kB %ld\n", usage.ru_maxrss);
    }
    return 0;
}
