#include "source_slips.h"

#include <cstring>

#include "maker_messages.h"
#include "source_fields.h"

namespace {

const char Blanks[] = " \t";

std::string trimmed(const std::string &text)
{
    size_t first = text.find_first_not_of(Blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The source's lines, each without its line end.
struct Lines {
    const char *text;
    size_t length;

    // Line number (counted from 1); empty past the end.
    std::string at(int number) const
    {
        size_t start = 0;
        for (int n = 1; n < number && start < length; ++n) {
            const void *end = memchr(text + start, '\n', length - start);
            start = end ? static_cast<size_t>(static_cast<const char *>(end) - text) + 1 : length;
        }
        if (number < 1 || start >= length)
            return std::string();
        const void *end = memchr(text + start, '\n', length - start);
        size_t stop = end ? static_cast<size_t>(static_cast<const char *>(end) - text) : length;
        std::string line(text + start, stop - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3); // a byte order mark
        return line;
    }
};

// A line read as a field: its name, the character after the name (and its
// blanks), which is '=' when the line is right, and what follows that.
struct FieldLine {
    std::string key;   // empty when the line starts with none
    char separator;    // 0 at the line's end
    std::string value; // after the separator, without blanks around it
};

FieldLine fieldLine(const std::string &line)
{
    FieldLine field = {std::string(), 0, std::string()};
    std::string text = trimmed(line);
    size_t end = text.find_first_of(" \t=:\"'#[");
    field.key = text.substr(0, end);
    size_t next = end == std::string::npos ? std::string::npos : text.find_first_not_of(Blanks, end);
    if (next != std::string::npos) {
        field.separator = text[next];
        field.value = trimmed(text.substr(next + 1));
    }
    return field;
}

int isTableLine(const std::string &line)
{
    std::string text = trimmed(line);
    return !text.empty() && text[0] == '[';
}

// A [[question]] line, a comment after it allowed.
int isQuestionLine(const std::string &line)
{
    std::string text = trimmed(line.substr(0, line.find('#')));
    return text == "[[question]]";
}

// The number of the question that line belongs to, 0 above the first.
int questionOfLine(const Lines &lines, int line)
{
    int number = 0;
    for (int n = 1; n <= line; ++n)
        number += isQuestionLine(lines.at(n));
    return number;
}

std::string fieldPath(const Lines &lines, int line, const std::string &key)
{
    int question = questionOfLine(lines, line);
    return question ? "question[" + std::to_string(question) + "]." + key : key;
}

// The line above line, in the same table, that gives key; 0 when none.
int earlierLineOf(const Lines &lines, int line, const std::string &key)
{
    for (int n = line - 1; n >= 1; --n) {
        std::string text = lines.at(n);
        if (isTableLine(text))
            return 0;
        FieldLine field = fieldLine(text);
        if (field.key == key && field.separator == '=')
            return n;
    }
    return 0;
}

// A value written without quotes, without a comment after it (but a value
// that starts with '#', such as a colour, is the value).
std::string bareValue(const std::string &value)
{
    size_t comment = value.find(" #");
    return trimmed(value[0] == '#' ? value : value.substr(0, comment));
}

// Where the text in double quotes at the start of value ends (its closing
// quote), the quotes that a backslash escapes stepped over.
size_t closingQuote(const std::string &value, char quote)
{
    for (size_t i = 1; i < value.size(); ++i) {
        if (quote == '"' && value[i] == '\\')
            ++i;
        else if (value[i] == quote)
            return i;
    }
    return std::string::npos;
}

// The text from the first to the last quote of value, with every quote
// inside it escaped: "Qui a dit "bonjour" ?" -> Qui a dit \"bonjour\" ?
std::string innerQuotesEscaped(const std::string &value)
{
    size_t last = value.rfind('"');
    std::string inside;
    for (size_t i = 1; i < last; ++i) {
        if (value[i] == '\\' && i + 1 < last) {
            inside += value.substr(i, 2);
            ++i;
        } else {
            inside += value[i] == '"' ? "\\\"" : std::string(1, value[i]);
        }
    }
    return inside;
}

// The words for a path written with backslashes: the same path with '/',
// and as it was in single quotes.
std::string backslashPathWords(const std::string &key, const std::string &path)
{
    std::string slashes, single;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '\\') {
            slashes += path[i];
            single += path[i];
            continue;
        }
        while (i + 1 < path.size() && path[i + 1] == '\\')
            ++i;
        slashes += '/';
        single += '\\';
    }
    return message(MessageSlipBackslashPath, {key, slashes, single});
}

int isPathField(const std::string &key)
{
    return key == "media" || key == "reveal-picture";
}

int escapeStop(SlipCause cause, const std::string &description)
{
    return cause == BackslashBeforeAccent || description.find("escape sequence") != std::string::npos
           || description.find("unicode scalar") != std::string::npos;
}

// Each bare word of a list written without quotes, in quotes: a, b -> "a", "b".
std::string quotedList(const std::string &items)
{
    std::string list, item;
    std::string text = items;
    if (!text.empty() && text[0] == '[')
        text.erase(0, 1);
    if (!text.empty() && text.back() == ']')
        text.pop_back();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string word =
            trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!word.empty() && word[0] != '"')
            word = "\"" + word + "\"";
        if (!word.empty())
            list += (list.empty() ? "" : ", ") + word;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return list;
}

// A line whose value is a text in double quotes: a backslash that starts no
// escape, quotes inside the text, something after the text.
std::string doubleQuotedSlip(const FieldLine &field, SlipCause cause, const std::string &description)
{
    const std::string &value = field.value;
    size_t close = closingQuote(value, '"');
    if (escapeStop(cause, description) && value.find('\\') != std::string::npos) {
        std::string inside = value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        return isPathField(field.key) ? backslashPathWords(field.key, inside)
                                      : message(MessageSlipBackslashText);
    }
    if (close == std::string::npos)
        return std::string();
    std::string after = trimmed(value.substr(close + 1));
    if (after.empty() || after[0] == '#')
        return std::string();
    if (after.find('"') != std::string::npos)
        return message(MessageSlipInnerQuotes, {field.key, innerQuotesEscaped(value)});
    return message(MessageSlipAfterText);
}

// A line whose value is a text in single quotes that holds an apostrophe.
std::string singleQuotedSlip(const FieldLine &field)
{
    const std::string &value = field.value;
    size_t close = closingQuote(value, '\'');
    size_t last = value.rfind('\'');
    if (close == std::string::npos || last == close)
        return std::string();
    return message(MessageSlipApostropheInSingleQuotes, {field.key, value.substr(1, last - 1)});
}

// A line "name = value" on which the reading stopped.
std::string valueSlip(const FieldLine &field, SlipCause cause, const std::string &description)
{
    const std::string &value = field.value;
    if (value.empty())
        return message(MessageSlipNoValue, {field.key});
    if (field.key == "codes" && value[0] != '[')
        return message(MessageSlipCodesList, {quotedList(bareValue(value))});
    if (value[0] == '[' && description.find("expected comma") != std::string::npos)
        return message(MessageSlipListCommas, {field.key});
    if (value.compare(0, 3, "\"\"\"") == 0 || value.compare(0, 3, "'''") == 0 || value[0] == '['
        || value[0] == '{')
        return std::string();
    if (value[0] == '"')
        return doubleQuotedSlip(field, cause, description);
    if (value[0] == '\'')
        return singleQuotedSlip(field);
    if (field.key == "answers-per-question")
        return message(MessageSlipAnswersNumber);
    // A quote further on: not a text left without quotes, but something
    // the words here can't tell.
    if (value.find_first_of("\"'") != std::string::npos)
        return std::string();
    return message(MessageSlipUnquoted, {field.key, bareValue(value)});
}

// A line that is no "name = value": a missing '=', a ':' in its place, a
// name alone, or a sentence.
std::string separatorSlip(const FieldLine &field)
{
    if (field.separator == 0)
        return message(MessageSlipNoValue, {field.key});
    if (field.separator == ':')
        return message(MessageSlipMissingEquals, {field.key, field.value});
    if (field.separator == '"' || field.separator == '\'' || field.separator == '[')
        return message(MessageSlipMissingEquals, {field.key, std::string(1, field.separator) + field.value});
    return message(MessageSlipNotAField);
}

// A name with an accent that the reading stopped on: the field it most
// likely means.
std::string accentedNameSlip(const Lines &lines, int line, const std::string &key)
{
    return questionOfLine(lines, line) > 0 ? accentedNameWords(key, QuestionFields, QuestionFieldCount)
                                           : accentedNameWords(key, RootFields, RootFieldCount);
}

// The words for a line that a library error about a field given again
// stopped on.
Slip repeatedFieldSlip(const Lines &lines, int line, const FieldLine &field)
{
    Slip slip = {line, fieldPath(lines, line, field.key), std::string()};
    int first = earlierLineOf(lines, line, field.key);
    if (first == 0)
        return slip;
    slip.words = questionOfLine(lines, line) ? message(MessageSlipRepeatedInQuestion, {std::to_string(first)})
                                             : message(MessageSlipRepeatedInQuiz, {std::to_string(first)});
    return slip;
}

// A table line other than [[question]]; when the library stopped on a
// right [[question]] line, the wrong one above it ([question]) is the slip.
Slip tableSlip(const Lines &lines, int line)
{
    Slip slip = {line, std::string(), message(MessageSlipTableLine)};
    for (int n = line; n >= 1; --n)
        if (isTableLine(lines.at(n)) && !isQuestionLine(lines.at(n))) {
            slip.line = n;
            return slip;
        }
    slip.words.clear();
    return slip;
}

// A list that no ']' closes: the library reads on past its line and stops
// further down, so the line where the list starts is the one to name.
Slip unclosedListSlip(const Lines &lines, int line)
{
    for (int n = line; n >= 1; --n) {
        FieldLine field = fieldLine(lines.at(n));
        if (field.separator == '=' && !field.value.empty() && field.value[0] == '['
            && field.value.find(']') == std::string::npos)
            return {n, fieldPath(lines, n, field.key), message(MessageSlipListNotClosed, {field.key})};
    }
    return {line, std::string(), std::string()};
}

} // namespace

Slip recogniseSlip(const char *text, size_t length, int line, SlipCause cause, const std::string &description)
{
    Lines lines = {text, length};
    std::string written = lines.at(line);
    if (description.find("parsing array") != std::string::npos) {
        Slip list = unclosedListSlip(lines, line);
        if (!list.words.empty())
            return list;
    }
    if (isTableLine(written))
        return cause == LibraryStop ? tableSlip(lines, line) : Slip {line, std::string(), std::string()};
    FieldLine field = fieldLine(written);
    Slip slip = {line, field.key.empty() ? std::string() : fieldPath(lines, line, field.key), std::string()};
    if (field.key.empty()) {
        if (field.separator == '=')
            slip.words = message(MessageSlipNotAField);
        return slip;
    }
    if (description.find("cannot redefine existing") != std::string::npos)
        return repeatedFieldSlip(lines, line, field);
    if (cause == OutsideText)
        slip.words = accentedNameSlip(lines, line, field.key);
    if (!slip.words.empty())
        return slip;
    if (field.separator != '=')
        slip.words = separatorSlip(field);
    else
        slip.words = valueSlip(field, cause, description);
    return slip;
}

std::string escapedPathWords(const std::string &field, const std::string &path)
{
    // The escapes that give each control character, as the teacher wrote them.
    static const char Escapes[][2] = {{'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\f', 'f'}, {'\r', 'r'}};
    std::string written;
    int escaped = 0;
    for (char c : path) {
        const char *letter = nullptr;
        for (const auto &escape : Escapes)
            if (c == escape[0])
                letter = &escape[1];
        escaped |= letter != nullptr;
        written += letter ? std::string("\\") + *letter : std::string(1, c);
    }
    return escaped ? backslashPathWords(field, written) : std::string();
}
