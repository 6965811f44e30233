// readAnswerLine over arbitrary file contents, read through a memory stream
// until the end. Each answer is checked against the rule the reader keeps:
// the line without its line end (LF, or CR LF), cut to 259 characters, ended
// early by a NUL, and "*" read back as empty; past the last line every read
// gives an empty answer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "saved/saved_answers_format.h"

namespace {

enum { LongestAnswer = 259 };

std::string expectedAnswer(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > LongestAnswer)
        line.resize(LongestAnswer);
    line = line.c_str();
    return line == "*" ? std::string() : line;
}

void readAndCheck(FILE *file, const std::string &expected)
{
    char answer[TextSize];
    memset(answer, 'Z', sizeof answer);
    readAnswerLine(file, answer);
    fuzzRequire(endsWithinText(answer), "answer not NUL-terminated within 260 bytes");
    fuzzRequire(expected == answer, "answer differs from its line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        readAndCheck(nullptr, std::string());
        return 0;
    }
    std::vector<char> contents(data, data + size);
    FILE *file = fmemopen(contents.data(), size, "r");
    if (!file)
        return 0;
    const char *text = contents.data();
    size_t start = 0;
    while (start < size) {
        const char *newline = static_cast<const char *>(memchr(text + start, '\n', size - start));
        size_t end = newline ? static_cast<size_t>(newline - text) : size;
        readAndCheck(file, expectedAnswer(std::string(text + start, end - start)));
        start = end + 1;
    }
    readAndCheck(file, std::string());
    readAndCheck(file, std::string());
    fclose(file);
    return 0;
}
