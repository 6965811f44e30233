#include "saved/saved_answers_format.h"

#include <cstring>

namespace {

const char SavedExtension[] = "txt";
enum { ExtensionLength = 3, LongestAnswer = 259 };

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
// and whatever bytes it holds; only the first 259 are kept. A CR that ends a
// line is dropped, so a CR LF file reads the same in binary mode as in text
// mode. A NUL byte inside a line ends the answer's text there.
void readAnswerLine(FILE *file, char answer[260])
{
    answer[0] = 0;
    if (!file)
        return;
    size_t length = 0;
    int cut = 0;
    int c;
    while ((c = getc(file)) != EOF && c != '\n') {
        if (length < LongestAnswer)
            answer[length++] = static_cast<char>(c);
        else
            cut = 1;
    }
    if (!cut && length > 0 && answer[length - 1] == '\r')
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
