// Reading and writing the unpacked quiz (PATCH 104) and score code (PATCH 105)
// bytes.
//
// The bytes come out of the executable, where anyone can change them, so the
// reader trusts nothing: every byte is read only below length and every text is
// gathered into a 260-byte buffer that refuses a 260th character. Malformed
// data is refused as a whole rather than patched up:
// - parseQuizData reads into a scratch record of its own. Only when every byte
//   the counts call for was found does the scratch record's content (kind,
//   counts, texts, reveal mode, colour and the question list) move into the
//   caller's record. On any fault - a text over 259 characters, a text whose
//   '|' is missing before the end, fewer bytes than the counts need, more than
//   MaxQuestions questions, fewer than 4 bytes, a null pointer - the scratch
//   list is freed, the caller's record is left exactly as it was, and the
//   result is 0. A half-read quiz would show a board that does not match its
//   answers; the record as initQuiz left it is at least consistent.
// - parseQuizCodes gathers every line into a scratch table first and copies
//   it into codes only when all questionCount lines were found.
// The serializers write the record as given: the quiz maker checks its source
// before it writes anything, and the tests build their records by hand.

#include "quiz_data.h"

#include <cstring>

namespace {

enum { FieldEnd = '|', LineEnd = 13 };

// Gathers the bytes from *position up to the next terminator into
// destination (260 bytes) and leaves *position on the terminator. Gives 0,
// with a partial text in destination, when the terminator is not found
// before length or more than TextSize - 1 bytes come before it.
int readUntil(const unsigned char *bytes, int length, int *position, unsigned char terminator,
              char *destination)
{
    int count = 0;
    while (*position < length && bytes[*position] != terminator) {
        if (count == TextSize - 1)
            return 0;
        destination[count++] = static_cast<char>(bytes[*position]);
        ++*position;
    }
    destination[count] = '\0';
    return *position < length;
}

// A '|'-terminated text; on success the position is past the '|'.
int readField(const unsigned char *bytes, int length, int *position, char *destination)
{
    if (!readUntil(bytes, length, position, FieldEnd, destination))
        return 0;
    ++*position;
    return 1;
}

int readByte(const unsigned char *bytes, int length, int *position, int *value)
{
    if (*position >= length)
        return 0;
    *value = bytes[*position];
    ++*position;
    return 1;
}

int readHeader(Quiz *scratch, const unsigned char *bytes, int length, int *position)
{
    char *texts[] = {scratch->title, scratch->author, scratch->explanation, scratch->firstAnswerLabel,
                     scratch->secondAnswerLabel};
    for (char *text : texts)
        if (!readField(bytes, length, position, text))
            return 0;
    return 1;
}

int readQuestions(Quiz *scratch, const unsigned char *bytes, int length, int *position)
{
    char answer1[TextSize];
    char answer2[TextSize];
    char questionText[TextSize];
    for (int i = 0; i < scratch->questionCount; ++i) {
        if (!readField(bytes, length, position, answer1))
            return 0;
        answer2[0] = '\0';
        if (scratch->answersPerQuestion == 2 && !readField(bytes, length, position, answer2))
            return 0;
        if (!readField(bytes, length, position, questionText))
            return 0;
        appendQuestion(scratch, answer1, answer2, questionText);
    }
    return 1;
}

// Captions are stored only in caption mode; any other mode goes straight on
// to the colour bytes.
int readCaptions(Quiz *scratch, const unsigned char *bytes, int length, int *position)
{
    if (scratch->revealMode != CaptionText)
        return 1;
    for (int j = 0; j < scratch->questionCount; ++j)
        if (!readField(bytes, length, position, questionAt(scratch, j)->revealCaption))
            return 0;
    return 1;
}

int readColour(Quiz *scratch, const unsigned char *bytes, int length, int *position)
{
    int red, green, blue;
    if (!readByte(bytes, length, position, &red) || !readByte(bytes, length, position, &green)
        || !readByte(bytes, length, position, &blue))
        return 0;
    scratch->boardColour = static_cast<unsigned int>(red + green * 256 + blue * 65536);
    return 1;
}

int readQuiz(Quiz *scratch, const unsigned char *bytes, int length)
{
    // Byte 0 is the maker's own; the player has never used it.
    scratch->kind = bytes[1] - 1;
    scratch->questionCount = bytes[2];
    scratch->answersPerQuestion = bytes[3];
    if (scratch->questionCount > MaxQuestions)
        return 0;
    int position = 4;
    return readHeader(scratch, bytes, length, &position) && readQuestions(scratch, bytes, length, &position)
           && readByte(bytes, length, &position, &scratch->revealMode)
           && readCaptions(scratch, bytes, length, &position)
           && readColour(scratch, bytes, length, &position);
}

// Hands the parsed content to the record. The codes and the brush are not
// part of these bytes and stay as they were; a list the record held before
// is released so that its nodes are not lost.
void moveQuiz(Quiz *quiz, const Quiz *scratch)
{
    freeQuestions(quiz);
    quiz->kind = scratch->kind;
    memcpy(quiz->title, scratch->title, TextSize);
    memcpy(quiz->author, scratch->author, TextSize);
    memcpy(quiz->explanation, scratch->explanation, TextSize);
    memcpy(quiz->firstAnswerLabel, scratch->firstAnswerLabel, TextSize);
    memcpy(quiz->secondAnswerLabel, scratch->secondAnswerLabel, TextSize);
    quiz->questionCount = scratch->questionCount;
    quiz->answersPerQuestion = scratch->answersPerQuestion;
    quiz->revealMode = scratch->revealMode;
    quiz->boardColour = scratch->boardColour;
    quiz->head = scratch->head;
    quiz->tail = scratch->tail;
}

void appendText(std::string *out, const char *text, char terminator)
{
    out->append(text);
    out->push_back(terminator);
}

// Node i for question i+1, as the parser and the board look it up. A record
// built without nodes still writes its count of (empty) questions.
const QuestionNode *nodeFor(const Quiz *quiz, int index)
{
    static const QuestionNode emptyNode = {};
    const QuestionNode *node = questionAt(quiz, index);
    return node ? node : &emptyNode;
}

} // namespace

int parseQuizData(Quiz *quiz, const unsigned char *bytes, int length)
{
    if (!quiz || !bytes || length < 4)
        return 0;
    Quiz scratch;
    initQuiz(&scratch);
    if (!readQuiz(&scratch, bytes, length)) {
        freeQuestions(&scratch);
        return 0;
    }
    moveQuiz(quiz, &scratch);
    return 1;
}

int parseQuizCodes(Quiz *quiz, const unsigned char *bytes, int length)
{
    if (!quiz || !bytes || quiz->questionCount < 0 || quiz->questionCount > MaxQuestions)
        return 0;
    char lines[MaxQuestions][TextSize];
    int position = 0;
    for (int k = 0; k < quiz->questionCount; ++k) {
        if (!readUntil(bytes, length, &position, LineEnd, lines[k]))
            return 0;
        // The byte after 13 is normally 10. It is stepped over unread, so a
        // line ended by 13 alone loses the next line's first character.
        position += 2;
    }
    for (int k = 0; k < quiz->questionCount; ++k)
        memcpy(quiz->codes[k], lines[k], TextSize);
    return 1;
}

std::string serializeQuizData(const Quiz *quiz)
{
    std::string out;
    out.push_back(0);
    out.push_back(static_cast<char>(quiz->kind + 1));
    out.push_back(static_cast<char>(quiz->questionCount));
    out.push_back(static_cast<char>(quiz->answersPerQuestion));
    appendText(&out, quiz->title, FieldEnd);
    appendText(&out, quiz->author, FieldEnd);
    appendText(&out, quiz->explanation, FieldEnd);
    appendText(&out, quiz->firstAnswerLabel, FieldEnd);
    appendText(&out, quiz->secondAnswerLabel, FieldEnd);
    for (int i = 0; i < quiz->questionCount; ++i) {
        const QuestionNode *node = nodeFor(quiz, i);
        appendText(&out, node->answer1, FieldEnd);
        if (quiz->answersPerQuestion == 2)
            appendText(&out, node->answer2, FieldEnd);
        appendText(&out, node->questionText, FieldEnd);
    }
    out.push_back(static_cast<char>(quiz->revealMode));
    if (quiz->revealMode == CaptionText)
        for (int j = 0; j < quiz->questionCount; ++j)
            appendText(&out, nodeFor(quiz, j)->revealCaption, FieldEnd);
    out.push_back(static_cast<char>(quiz->boardColour & 0xFF));
    out.push_back(static_cast<char>((quiz->boardColour >> 8) & 0xFF));
    out.push_back(static_cast<char>((quiz->boardColour >> 16) & 0xFF));
    return out;
}

std::string serializeQuizCodes(const Quiz *quiz)
{
    // Never past the table, whatever the count says.
    int count = quiz->questionCount < MaxQuestions ? quiz->questionCount : MaxQuestions;
    std::string out;
    for (int k = 0; k < count; ++k) {
        out.append(quiz->codes[k]);
        out.append("\r\n");
    }
    return out;
}
