// The scanner runs one small function per state, each given the ASCII
// character at the scanner's position (its line already counted); a
// character outside ASCII is handled alike in every state.
#include "source_ascii.h"

#include <cstdio>
#include <cstring>

#include "maker_messages.h"
#include "maker_platform.h"
#include "media_type.h"
#include "utf8.h"

namespace {

// "save it as UTF-8 (...) and make the quiz again", with the steps of this
// system's text editor.
std::string saveAsUtf8Words()
{
    return message(MessageSaveAsUtf8, {message(PlatformWords.saveAsUtf8)});
}

// The quotation marks that smart quotes and French typing put where TOML
// wants a straight quote ", with their names.
struct CurlyQuote {
    unsigned int point;
    MessageId name;
};

const CurlyQuote CurlyQuotes[] = {
    {0x201C, MessageQuoteLeftDouble},     {0x201D, MessageQuoteRightDouble},
    {0x201E, MessageQuoteLowDouble},      {0x2018, MessageQuoteLeftSingle},
    {0x2019, MessageQuoteRightSingle},    {0x00AB, MessageQuoteLeftGuillemet},
    {0x00BB, MessageQuoteRightGuillemet},
};

const CurlyQuote *curlyQuoteOf(unsigned int point)
{
    for (const CurlyQuote &quote : CurlyQuotes)
        if (quote.point == point)
            return &quote;
    return nullptr;
}

// What a file that is no text is (a picture, a document, a program), in
// the current language; empty for a text. A text never holds a NUL byte,
// and every such file does within its first kilobytes; the two document
// formats that are all text start with their own mark.
std::string nonTextKind(const char *text, size_t length)
{
    std::string start(text, length < 4096 ? length : 4096);
    if (start.compare(0, 5, "{\\rtf") == 0)
        return message(MessageFileRtf);
    if (start.compare(0, 5, "%PDF-") == 0)
        return message(MessageFilePdf);
    if (start.find('\0') == std::string::npos)
        return std::string();
    MediaType type = mediaTypeOf(start);
    if (type != NotMedia)
        return mediaDescription(type);
    if (start.compare(0, 4, "PK\x03\x04") == 0)
        return message(MessageFileZip);
    if (start.compare(0, 4, "\xD0\xCF\x11\xE0") == 0)
        return message(MessageFileOldWord);
    if (start.compare(0, 2, "MZ") == 0)
        return message(MessageFileProgram);
    return message(MessageFileBinary);
}

// A text in UTF-16 without its byte order mark: every other byte of its
// first ASCII characters is 0.
int utf16WithoutMark(const unsigned char *bytes, size_t length)
{
    if (length < 2)
        return 0;
    unsigned char character = bytes[0] ? bytes[0] : bytes[1];
    return (bytes[0] == 0) != (bytes[1] == 0) && (character >= 0x20 || character == '\n' || character == '\r')
           && character < 0x80;
}

enum State { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral, QuotedKey, StateCount };

struct Scanner {
    const char *text;
    size_t length;
    size_t at;
    int line;
    State state;
    char lastSignificant;       // the last character outside strings and blanks
    unsigned int curlyInString; // a curly quote in the one-line string being read
    AsciiSource *result;
};

int refuse(Scanner *s, AsciiRefusal refusal, const std::string &reason)
{
    s->result->badLine = s->line;
    s->result->refusal = refusal;
    s->result->reason = reason;
    return 0;
}

// A character that TOML allows on no line of text outside a comment: what
// a line refused here becomes for the library.
const char Refused = '\x01';

// A refusal of one line: the first is kept and the scan goes on, the
// character (count bytes) written as one the library refuses on that line.
// The library may then stop at an earlier line, whose mistake the teacher
// meets first.
int refuseLine(Scanner *s, AsciiRefusal refusal, const std::string &reason, size_t count)
{
    if (s->result->refusal == NotRefused)
        refuse(s, refusal, reason);
    s->result->text += Refused;
    s->at += count;
    return 1;
}

// The same character twice more after the current one.
int tripleQuote(const Scanner &s)
{
    char c = s.text[s.at];
    return s.at + 2 < s.length && s.text[s.at + 1] == c && s.text[s.at + 2] == c;
}

void copy(Scanner *s, size_t count)
{
    s->result->text.append(s->text + s->at, count);
    s->at += count;
}

// Quotes of either kind are written as double quotes.
void writeQuotes(Scanner *s, size_t count)
{
    s->result->text.append(count, '"');
    s->at += count;
}

int canStartString(char lastSignificant)
{
    switch (lastSignificant) {
    case '=':
    case '[':
    case ',':
    case '{':
    case '.':
    case '\n':
        return 1;
    }
    return 0;
}

// lastSignificant: what the string or comment counts as for a quote after
// it: '"' after a string, '\n' after a line's end.
void backToPlain(Scanner *s, char lastSignificant)
{
    s->state = Plain;
    s->lastSignificant = lastSignificant;
}

void noteOpenString(Scanner *s, int line)
{
    OpenString *open = &s->result->open;
    if (open->line == 0) {
        open->line = line;
        open->curlyQuote = s->curlyInString;
    }
}

// A line break ends a one-line string, which TOML then refuses: the line it
// started on names it.
void breakString(Scanner *s)
{
    noteOpenString(s, s->line - 1);
    backToPlain(s, '\n');
}

// A backslash with a character after it, which never ends the string.
int atEscape(const Scanner &s)
{
    return s.text[s.at] == '\\' && s.at + 1 < s.length;
}

int copyEscape(Scanner *s)
{
    unsigned char next = static_cast<unsigned char>(s->text[s->at + 1]);
    if (next >= 0x80)
        return refuseLine(s, BackslashRefusal, message(MessageBackslashBeforeAccent), 1);
    if (next == '\n')
        ++s->line;
    copy(s, 2);
    return 1;
}

int scanPlain(Scanner *s)
{
    char c = s->text[s->at];
    if ((c == '"' || c == '\'') && canStartString(s->lastSignificant)) {
        int triple = tripleQuote(*s);
        s->state = c == '"' ? (triple ? MultiBasic : Basic) : (triple ? MultiLiteral : Literal);
        s->curlyInString = 0;
        writeQuotes(s, triple ? 3 : 1);
        return 1;
    }
    if (c == '#')
        s->state = Comment;
    else if (c != ' ' && c != '\t' && c != '\r')
        s->lastSignificant = c;
    copy(s, 1);
    return 1;
}

int scanComment(Scanner *s)
{
    if (s->text[s->at] == '\n')
        backToPlain(s, '\n');
    copy(s, 1);
    return 1;
}

int scanBasic(Scanner *s)
{
    if (atEscape(*s))
        return copyEscape(s);
    char c = s->text[s->at];
    if (c == '"')
        backToPlain(s, '"');
    else if (c == '\n')
        breakString(s);
    copy(s, 1);
    return 1;
}

int scanMultiBasic(Scanner *s)
{
    if (atEscape(*s))
        return copyEscape(s);
    if (s->text[s->at] == '"' && tripleQuote(*s)) {
        backToPlain(s, '"');
        copy(s, 3);
        return 1;
    }
    copy(s, 1);
    return 1;
}

// Literal text inside what is now a basic string: its backslashes and
// quotes are escaped.
void copyLiteral(Scanner *s)
{
    char c = s->text[s->at];
    if (c == '\\' || c == '"')
        s->result->text += '\\';
    copy(s, 1);
}

int scanLiteral(Scanner *s)
{
    char c = s->text[s->at];
    if (c == '\'') {
        writeQuotes(s, 1);
        backToPlain(s, '"');
    } else if (c == '\n') {
        breakString(s);
        copy(s, 1);
    } else {
        copyLiteral(s);
    }
    return 1;
}

int scanMultiLiteral(Scanner *s)
{
    if (s->text[s->at] == '\'' && tripleQuote(*s)) {
        writeQuotes(s, 3);
        backToPlain(s, '"');
    } else {
        copyLiteral(s);
    }
    return 1;
}

int isBareKeyCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A field's name with a character outside ASCII, now in quotes: it ends
// where a bare name would.
int scanQuotedKey(Scanner *s)
{
    if (isBareKeyCharacter(s->text[s->at])) {
        copy(s, 1);
        return 1;
    }
    s->result->text += '"';
    backToPlain(s, '"');
    return scanPlain(s);
}

int (*const Scanners[StateCount])(Scanner *) = {scanPlain,      scanComment,      scanBasic,    scanLiteral,
                                                scanMultiBasic, scanMultiLiteral, scanQuotedKey};

// The position before the blanks that end written[0..at).
size_t beforeBlanks(const std::string &written, size_t at)
{
    while (at > 0 && (written[at - 1] == ' ' || written[at - 1] == '\t'))
        --at;
    return at;
}

// Where the field's name that the scanner is in starts in what it wrote,
// the name's character outside ASCII at the scanner's position: a word
// that starts its line, alone or after the '[' or '[[' of a table line,
// and that an '=' follows (a ']' in a table line). npos when the word is
// no field's name (a value without quotes, a sentence).
size_t fieldNameStart(const Scanner &s)
{
    const std::string &written = s.result->text;
    size_t start = written.size();
    while (start > 0 && isBareKeyCharacter(written[start - 1]))
        --start;
    size_t at = beforeBlanks(written, start);
    int brackets = 0;
    for (; brackets < 2 && at > 0 && written[at - 1] == '['; ++brackets)
        --at;
    at = beforeBlanks(written, at);
    if (at > 0 && written[at - 1] != '\n')
        return std::string::npos;
    size_t next = s.at;
    while (next < s.length
           && (isBareKeyCharacter(s.text[next]) || static_cast<unsigned char>(s.text[next]) >= 0x80))
        ++next;
    while (next < s.length && (s.text[next] == ' ' || s.text[next] == '\t'))
        ++next;
    char after = next < s.length ? s.text[next] : 0;
    return after == (brackets ? ']' : '=') ? start : std::string::npos;
}

// A character outside ASCII: refused outside strings and comments, else
// written as an escape (or '?' in a comment).
int scanOutsideAscii(Scanner *s)
{
    unsigned int point = 0;
    size_t size = decodeUtf8(s->text + s->at, s->length - s->at, &point);
    if (size == 0)
        return refuse(s, NotTextRefusal, notUtf8Words());
    if (s->state == Plain && curlyQuoteOf(point))
        return refuseLine(s, CurlyQuoteRefusal, message(MessageCurlyQuoteOutside, {curlyQuoteText(point)}),
                          size);
    // An accented field's name is put in quotes (TOML reads any name there),
    // so that the reading goes on and the name is told with the other
    // fields' mistakes; anything else outside a text stops it.
    size_t nameStart = s->state == Plain ? fieldNameStart(*s) : std::string::npos;
    if (s->state == Plain && nameStart == std::string::npos)
        return refuseLine(s, OutsideTextRefusal, message(MessageOutsideText), size);
    if (s->state == Plain) {
        s->result->text.insert(nameStart, 1, '"');
        s->state = QuotedKey;
    }
    if ((s->state == Basic || s->state == Literal) && curlyQuoteOf(point))
        s->curlyInString = point;
    char escape[16];
    if (s->state == Comment)
        snprintf(escape, sizeof escape, "?");
    else if (point <= 0xFFFF)
        snprintf(escape, sizeof escape, "\\u%04X", point);
    else
        snprintf(escape, sizeof escape, "\\U%08X", point);
    s->result->text += escape;
    s->at += size;
    return 1;
}

} // namespace

std::string notUtf8Words()
{
    return message(MessageNotUtf8, {saveAsUtf8Words()});
}

std::string curlyQuoteText(unsigned int point)
{
    const CurlyQuote *curly = curlyQuoteOf(point);
    std::string quote;
    appendUtf8(&quote, point);
    return message(MessageCurlyQuote, {quote, codePointName(point), curly ? message(curly->name) : ""});
}

int asciiOnlySource(const char *text, size_t length, AsciiSource *result)
{
    Scanner s = {text, length, 0, 1, Plain, '\n', 0, result};
    result->open = OpenString {0, 0};
    result->refusal = NotRefused;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(text);
    if (length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0)
        s.at = 3; // a byte order mark, as some editors write
    if ((length >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        || utf16WithoutMark(bytes, length))
        return refuse(&s, NotTextRefusal,
                      message(MessageUtf16, {saveAsUtf8Words(), message(PlatformWords.utf16Name)}));
    std::string kind = nonTextKind(text, length);
    if (!kind.empty()) {
        s.line = 0;
        return refuse(&s, NotTextRefusal,
                      message(MessageNotASource, {kind, message(PlatformWords.textEditor)}));
    }
    result->text.clear();
    result->text.reserve(length);
    while (s.at < length) {
        if (bytes[s.at] >= 0x80) {
            if (!scanOutsideAscii(&s))
                return 0;
            continue;
        }
        if (text[s.at] == '\n')
            ++s.line;
        if (!Scanners[s.state](&s))
            return 0;
    }
    if (s.state == QuotedKey)
        result->text += '"';
    else if (s.state != Plain && s.state != Comment)
        noteOpenString(&s, s.line);
    return result->refusal == NotRefused;
}
