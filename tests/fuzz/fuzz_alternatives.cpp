// parseQuizAlternatives on arbitrary bytes, into a quiz of byte 0 modulo 91
// questions and byte 1 answers a question (any value: the reader must treat
// one it has no fields for as one answer). Accepted: every field's texts
// are non-empty, NUL-terminated within 260 bytes and free of '|', at most
// the table's, the best verdict of a field reads them all, and the record
// written back gives exactly the bytes. Refused: no field has another text.
// The bytes are copied into a block of their exact length so that a read
// past them is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "board/board_rules.h"
#include "fuzz_checks.h"
#include "quiz/quiz_alternatives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    Quiz quiz;
    initQuiz(&quiz);
    quiz.questionCount = data[0] % (MaxQuestions + 1);
    quiz.answersPerQuestion = data[1];
    for (int i = 0; i < quiz.questionCount; ++i)
        appendQuestion(&quiz, "a", "b", "");
    size_t length = size - 2;
    std::unique_ptr<unsigned char[]> exact(new unsigned char[length ? length : 1]);
    memcpy(exact.get(), data + 2, length);
    int read = parseQuizAlternatives(&quiz, exact.get(), static_cast<int>(length));
    for (QuestionNode *node = quiz.head; node; node = node->next) {
        for (int j = 1; j <= 2; ++j) {
            int count = acceptedAnswerCount(node, j);
            fuzzRequire(count >= 1 && count <= MaxAcceptedAnswers, "a field's texts within the table");
            fuzzRequire(read || count == 1, "a refused resource leaves every field with its stored answer alone");
            for (int i = 1; i < count; ++i) {
                const char *text = acceptedAnswer(node, j, i);
                fuzzRequire(endsWithinText(text) && text[0] && !strchr(text, '|'), "an accepted text as read");
            }
            fieldVerdict(node, j, acceptedAnswer(node, j, count - 1));
        }
    }
    if (read) {
        std::string written = serializeQuizAlternatives(&quiz);
        fuzzRequire(written == std::string(reinterpret_cast<const char *>(exact.get()), length),
                    "the accepted texts written back as they were read");
    }
    freeQuestions(&quiz);
    return 0;
}
