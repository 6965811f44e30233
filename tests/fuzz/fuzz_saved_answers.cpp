// readAnswerLine over arbitrary file contents, read through a memory stream
// until the end. Each answer is checked against the rule the reader keeps:
// the line without its LF, cut to 259 characters, ended early by a NUL,
// without the CRs that then end it (the CR of a CR LF among them), and "*"
// read back as empty; past the last line every read gives an empty answer.
// The import check runs on the same bytes: a file it lets through reads
// back, line by line, into as many answers as it counted.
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
    if (line.size() > LongestAnswer)
        line.resize(LongestAnswer);
    line = line.c_str();
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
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

// The field count comes from the input too, so every outcome is reached.
void checkImportCheck(const uint8_t *data, size_t size)
{
    const int fieldCount = size ? data[0] % 8 : 0;
    AnswersFileShape shape;
    int fit = checkAnswersFile(data, size, fieldCount, &shape);
    fuzzRequire(fit >= AnswersFileFits && fit <= AnswersFileNoAnswer, "check result out of range");
    fuzzRequire(shape.answers >= 0 && shape.lines >= 0 && shape.textStart >= 0, "negative count");
    if (fit != AnswersFileFits)
        return;
    fuzzRequire(shape.lines <= fieldCount && shape.answers > 0 && shape.answers <= shape.lines,
                "a fitting file's counts disagree");
    std::vector<char> contents(data + shape.textStart, data + size);
    FILE *file = contents.empty() ? nullptr : fmemopen(contents.data(), contents.size(), "r");
    int answers = 0;
    for (int k = 0; k < fieldCount; ++k) {
        char answer[TextSize];
        readAnswerLine(file, answer);
        answers += answer[0] != 0;
    }
    if (file)
        fclose(file);
    fuzzRequire(answers == shape.answers, "the reader finds another number of answers");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkImportCheck(data, size);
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
