#include "saved/saved_answers_format.h"

#include <cstring>

namespace {

const char SavedExtension[] = "txt";
enum { ExtensionLength = 3, LongestAnswer = 259 };
const unsigned char ByteOrderMark[Utf8ByteOrderMarkSize] = {0xEF, 0xBB, 0xBF};

// TAB may stand in a typed answer; line ends are checked on their own.
int isControlByte(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// Whether line [begin, end), without its line end, holds an answer.
int holdsAnswer(const unsigned char *begin, const unsigned char *end)
{
    if (end > begin && end[-1] == '\r')
        --end;
    return end > begin && !(end - begin == 1 && *begin == '*');
}

} // namespace

// A name part shorter than three characters has all of it replaced, so the
// result is still "txt" rather than a write before the buffer's start.
void answersFileNameFromPath(const char *modulePath, char name[260])
{
    const char *part = modulePath ? strrchr(modulePath, '\\') : nullptr;
    part = part ? part + 1 : (modulePath ? modulePath : "");
    size_t length = strlen(part);
    if (length > LongestAnswer)
        length = LongestAnswer;
    size_t kept = length > ExtensionLength ? length - ExtensionLength : 0;
    memcpy(name, part, kept);
    memcpy(name + kept, SavedExtension, ExtensionLength + 1);
}

// Reads byte by byte so that the whole line is consumed however long it is
// and whatever bytes it holds; only the first 259 are kept. A NUL byte inside
// a line ends the answer's text there. The CRs that end the text are
// dropped, however the line was cut: in text mode the CR of a CR LF never
// arrives, in binary mode it does, and only with every trailing CR gone do
// both read the same answer (a field never ends in one).
void readAnswerLine(FILE *file, char answer[260])
{
    answer[0] = 0;
    if (!file)
        return;
    size_t length = 0;
    int c;
    while ((c = getc(file)) != EOF && c != '\n') {
        if (length < LongestAnswer)
            answer[length++] = static_cast<char>(c);
    }
    answer[length] = 0;
    length = strlen(answer);
    while (length > 0 && answer[length - 1] == '\r')
        --length;
    answer[length] = 0;
    if (strcmp(answer, "*") == 0)
        answer[0] = 0;
}

int appendAnswerLine(char *buffer, int capacity, int used, const char *text)
{
    if (!text || !text[0])
        text = "*";
    size_t length = strnlen(text, LongestAnswer);
    if (used < 0 || capacity - used < static_cast<int>(length) + 2)
        return -1;
    memcpy(buffer + used, text, length);
    buffer[used + length] = '\r';
    buffer[used + length + 1] = '\n';
    return used + static_cast<int>(length) + 2;
}

const char *answersFileFitName(int fit)
{
    static const char *const names[] = {"fits", "empty", "not-text", "too-many-lines", "too-large", "no-answer"};
    return fit >= 0 && fit < static_cast<int>(sizeof names / sizeof names[0]) ? names[fit] : "";
}

int answersFileSizeFit(size_t size)
{
    return size > static_cast<size_t>(LargestCheckedAnswersFile) ? AnswersFileTooLarge : AnswersFileFits;
}

int checkAnswersFile(const unsigned char *bytes, size_t size, int fieldCount, AnswersFileShape *shape)
{
    shape->lines = 0;
    shape->answers = 0;
    shape->textStart = 0;
    if (answersFileSizeFit(size) != AnswersFileFits)
        return AnswersFileTooLarge;
    if (size >= Utf8ByteOrderMarkSize && memcmp(bytes, ByteOrderMark, Utf8ByteOrderMarkSize) == 0)
        shape->textStart = Utf8ByteOrderMarkSize;
    const unsigned char *end = bytes + size;
    const unsigned char *line = bytes + shape->textStart;
    int lineNumber = 0;
    for (const unsigned char *at = line; at < end; ++at) {
        if (isControlByte(*at) || (*at == '\r' && (at + 1 == end || at[1] != '\n')))
            return AnswersFileNotText;
        if (*at != '\n' && at + 1 != end)
            continue;
        const unsigned char *lineEnd = *at == '\n' ? at : end;
        ++lineNumber;
        if (lineEnd > line && !(lineEnd - line == 1 && *line == '\r'))
            shape->lines = lineNumber;
        shape->answers += holdsAnswer(line, lineEnd);
        line = at + 1;
    }
    if (shape->lines == 0)
        return AnswersFileEmpty;
    if (shape->lines > fieldCount)
        return AnswersFileTooManyLines;
    return shape->answers == 0 ? AnswersFileNoAnswer : AnswersFileFits;
}
