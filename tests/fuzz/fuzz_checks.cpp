/*
 * Runs the quiz parsers on given bytes and aborts at the first broken rule. Parsing starts from a
 * record fresh from initQuiz, and the parse result picks the checks: an accepted quiz must satisfy
 * the record rules and survive being written and read again, while a refused one must equal a
 * fresh record. Codes are checked by walking the same bytes a second time, independently of the
 * parser. The checks build on fuzzRequire, so a later check may rely on what an earlier one
 * established.
 */
#include "fuzz_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "quiz/quiz_data.h"
#include "quiz/quiz_website.h"

void fuzzRequire(bool condition, const char *what)
{
    if (condition)
        return;
    fprintf(stderr, "fuzz check failed: %s\n", what);
    abort();
}

int endsWithinText(const char *text)
{
    // The search stops at TextSize bytes, so a missing NUL is reported instead of being read past,
    // as strlen would do.
    return memchr(text, 0, TextSize) != nullptr;
}

namespace {

void checkText(const char *text, int mayBeNonEmpty, const char *what)
{
    // Must come first: strchr below needs the terminator this establishes.
    fuzzRequire(endsWithinText(text), what);
    fuzzRequire(strchr(text, '|') == nullptr, what);
    fuzzRequire(mayBeNonEmpty || text[0] == 0, what);
}

void checkQuestionList(const Quiz *quiz)
{
    int count = 0;
    const QuestionNode *previous = nullptr;
    for (const QuestionNode *node = quiz->head; node; node = node->next) {
        // Counting inside the loop also ends a list that links back on itself, at the 91st step.
        fuzzRequire(++count <= MaxQuestions, "question list longer than MaxQuestions");
        fuzzRequire(node->prev == previous, "broken prev link");
        checkText(node->answer1, 1, "answer1");
        checkText(node->answer2, quiz->answersPerQuestion == 2, "answer2");
        checkText(node->questionText, 1, "questionText");
        checkText(node->revealCaption, quiz->revealMode == CaptionText, "revealCaption");
        previous = node;
    }
    // For an empty list previous is still null, so tail must be null too.
    fuzzRequire(quiz->tail == previous, "tail is not the last node");
    fuzzRequire(count == quiz->questionCount, "list length differs from questionCount");
}

} // namespace

void checkQuizRecord(const Quiz *quiz)
{
    fuzzRequire(quiz->questionCount >= 0 && quiz->questionCount <= MaxQuestions,
                "questionCount outside 0..90");
    const char *headerTexts[] = {quiz->title, quiz->author, quiz->explanation, quiz->firstAnswerLabel,
                                 quiz->secondAnswerLabel};
    for (const char *text : headerTexts)
        checkText(text, 1, "header text");
    checkQuestionList(quiz);
    fuzzRequire(quiz->boardColour <= 0x00FFFFFF, "colour outside 0x00BBGGRR");
    // Whatever PATCH 106 held, the record has no website or an address.
    fuzzRequire(endsWithinText(quiz->website), "website");
    fuzzRequire(quiz->website[0] == 0 || strcmp(quizWebsite(quiz), quiz->website) == 0,
                "website not an address");
}

void checkParsedQuiz(const Quiz *quiz, const unsigned char *bytes, size_t length)
{
    checkQuizRecord(quiz);
    for (int k = 0; k < MaxQuestions; ++k)
        fuzzRequire(quiz->codes[k][0] == 0, "parseQuizData touched the codes");

    // Written back out, the record reads back the same.
    std::string written = serializeQuizData(quiz);
    // The two records are compared through their serialized bytes, since their list nodes lie at
    // different addresses.
    Quiz again;
    initQuiz(&again);
    fuzzRequire(parseQuizData(&again, reinterpret_cast<const unsigned char *>(written.data()),
                              static_cast<int>(written.size()))
                    == 1,
                "record written back does not parse");
    fuzzRequire(serializeQuizData(&again) == written, "record written back reads back different");
    freeQuestions(&again);

    // The parse is exact: written back, the record is the prefix of the bytes
    // it was read from, byte 0 aside. A NUL inside a text ends it for the
    // player, so this holds only for bytes without one.
    if (length <= 4 || memchr(bytes + 4, 0, length - 4) == nullptr) {
        // Keeps the memcmp below inside bytes; input left over after the record is allowed.
        fuzzRequire(written.size() <= length, "record written back is longer than its bytes");
        fuzzRequire(memcmp(written.data() + 1, bytes + 1, written.size() - 1) == 0,
                    "record written back differs from its bytes");
    }
}

void checkUntouchedQuiz(const Quiz *quiz)
{
    Quiz fresh;
    initQuiz(&fresh);
    fuzzRequire(quiz->head == nullptr && quiz->tail == nullptr, "failed parse left a list");
    // Comparing the whole object covers every field, the codes included.
    fuzzRequire(memcmp(quiz, &fresh, sizeof fresh) == 0, "failed parse changed the record");
}

int parseAndCheckQuiz(const unsigned char *bytes, size_t length)
{
    Quiz quiz;
    initQuiz(&quiz);
    int parsed = parseQuizData(&quiz, bytes, static_cast<int>(length));
    if (parsed)
        checkParsedQuiz(&quiz, bytes, length);
    else
        checkUntouchedQuiz(&quiz);
    // Freed only after the checks, which still walk the list.
    freeQuestions(&quiz);
    return parsed;
}

int parseAndCheckCodes(int count, const unsigned char *bytes, size_t length)
{
    Quiz quiz;
    initQuiz(&quiz);
    quiz.questionCount = count;
    int parsed = parseQuizCodes(&quiz, bytes, static_cast<int>(length));
    int position = 0;
    for (int k = 0; k < MaxQuestions; ++k) {
        const char *code = quiz.codes[k];
        fuzzRequire(endsWithinText(code), "code not NUL-terminated within 260 bytes");
        // With a count of 2, an accepted parse has codes 0 and 1 compared with the bytes and codes
        // 2 to 89 required empty.
        if (!parsed || k >= count) {
            fuzzRequire(code[0] == 0, "code set by a refused parse or past the count");
            continue;
        }
        // The run is measured on the bytes, since a code may hold a NUL.
        fuzzRequire(static_cast<size_t>(position) < length, "accepted more codes than lines");
        const unsigned char *end =
            static_cast<const unsigned char *>(memchr(bytes + position, 13, length - position));
        fuzzRequire(end != nullptr, "accepted code without its byte 13");
        size_t run = static_cast<size_t>(end - (bytes + position));
        // Checked before the comparison, so that code[run] stays inside the 260-byte array.
        fuzzRequire(run < TextSize, "accepted code longer than 259 bytes");
        fuzzRequire(memcmp(code, bytes + position, run) == 0 && code[run] == 0,
                    "code differs from its bytes");
        // Steps over the run, its byte 13 and one more byte: a run of 2 at position 0 puts the
        // next code at 4.
        position += static_cast<int>(run) + 2;
    }
    // Catches a negative count too, for which the loop above only asks for empty codes.
    fuzzRequire(!parsed || (count >= 0 && count <= MaxQuestions), "count outside 0..90 accepted");
    return parsed;
}
