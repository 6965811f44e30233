// Reading and writing the other accepted answers (PATCH 107). The bytes
// come out of the executable, where anyone can change them: every byte is
// read below length, every text is gathered in a 260-byte buffer that
// refuses a 260th byte, and the whole resource is checked before any node
// takes a text, so damaged data leaves the quiz as its data made it.

#include "quiz/quiz_alternatives.h"

namespace {

enum { FieldEnd = '|' };

OtherAnswers *othersOf(QuestionNode *node, int answer)
{
    return node && (answer == 1 || answer == 2) ? &node->otherAnswers[answer - 1] : nullptr;
}

const OtherAnswers *othersOf(const QuestionNode *node, int answer)
{
    return node && (answer == 1 || answer == 2) ? &node->otherAnswers[answer - 1] : nullptr;
}

// A non-empty '|'-terminated text of at most 259 bytes, none of them NUL
// (which would cut it short); the position is left past the '|'.
int readText(const unsigned char *bytes, int length, int *position, char *text)
{
    int count = 0;
    while (*position < length && bytes[*position] != FieldEnd) {
        if (count == TextSize - 1 || bytes[*position] == 0)
            return 0;
        text[count++] = static_cast<char>(bytes[(*position)++]);
    }
    text[count] = '\0';
    if (*position >= length || count == 0)
        return 0;
    ++*position;
    return 1;
}

// One pass over the entries; the nodes take the texts only when apply is 1.
int readEntries(Quiz *quiz, const unsigned char *bytes, int length, int apply)
{
    int position = 0, last = 0;
    // As the serializer writes them: a second answer only in a quiz of two.
    int answers = quiz->answersPerQuestion == 2 ? 2 : 1;
    char text[TextSize];
    while (position < length) {
        if (length - position < 3)
            return 0;
        int question = bytes[position], answer = bytes[position + 1], count = bytes[position + 2];
        position += 3;
        // Question and answer as one ascending key: no field twice.
        int key = question * 2 + answer - 1;
        if (question < 1 || question > quiz->questionCount || answer < 1 || answer > answers || key <= last
            || count < 1 || count > MaxAcceptedAnswers - 1)
            return 0;
        last = key;
        QuestionNode *node = questionAt(quiz, question - 1);
        for (int i = 0; i < count; ++i) {
            if (!readText(bytes, length, &position, text))
                return 0;
            if (apply)
                addOtherAnswer(node, answer, text);
        }
    }
    return 1;
}

} // namespace

int acceptedAnswerCount(const QuestionNode *node, int answer)
{
    const OtherAnswers *others = othersOf(node, answer);
    return others ? 1 + others->count : 0;
}

const char *acceptedAnswer(const QuestionNode *node, int answer, int index)
{
    const OtherAnswers *others = othersOf(node, answer);
    if (!others || index < 0 || index > others->count)
        return "";
    if (index == 0)
        return answer == 2 ? node->answer2 : node->answer1;
    return others->texts[index - 1];
}

int addOtherAnswer(QuestionNode *node, int answer, const char *text)
{
    OtherAnswers *others = othersOf(node, answer);
    if (!others || others->count >= MaxAcceptedAnswers - 1)
        return 0;
    copyText(others->texts[others->count++], text);
    return 1;
}

int parseQuizAlternatives(Quiz *quiz, const unsigned char *bytes, int length)
{
    if (!quiz || !bytes || length < 0 || quiz->questionCount > MaxQuestions
        || !readEntries(quiz, bytes, length, 0))
        return 0;
    for (QuestionNode *node = quiz->head; node; node = node->next)
        node->otherAnswers[0].count = node->otherAnswers[1].count = 0;
    return readEntries(quiz, bytes, length, 1);
}

std::string serializeQuizAlternatives(const Quiz *quiz)
{
    std::string out;
    int answers = quiz->answersPerQuestion == 2 ? 2 : 1;
    const QuestionNode *node = quiz->head;
    for (int q = 1; node && q <= quiz->questionCount && q <= MaxQuestions; ++q, node = node->next) {
        for (int j = 1; j <= answers; ++j) {
            int others = acceptedAnswerCount(node, j) - 1;
            if (others < 1)
                continue;
            out.push_back(static_cast<char>(q));
            out.push_back(static_cast<char>(j));
            out.push_back(static_cast<char>(others));
            for (int i = 1; i <= others; ++i) {
                out.append(acceptedAnswer(node, j, i));
                out.push_back(FieldEnd);
            }
        }
    }
    return out;
}
