/*
 * Recognises a quiz by its two resources, unpacks and parses its questions, and compares them with
 * those of a new quiz. Callers should use answersFit only after readEarlierQuiz has given
 * EarlierQuizRead.
 */
#include "earlier_quiz.h"

#include <cstring>
#include <string>

#include "quiz/lzw_codec.h"
#include "quiz/pe_resources.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"
#include "quiz_patches.h"

namespace {

int findPatch(const PeImage *image, unsigned int name, PeResource *resource)
{
    return peFindResource(image, peNamedKey(PatchResourceType), peNumberKey(name), -1, resource);
}

// A quiz of one answer per question stores no second answer.
int sameQuestion(const QuestionNode *a, const QuestionNode *b, int answersPerQuestion)
{
    return strcmp(a->answer1, b->answer1) == 0
           && (answersPerQuestion != 2 || strcmp(a->answer2, b->answer2) == 0)
           && strcmp(a->questionText, b->questionText) == 0;
}

} // namespace

int readEarlierQuiz(const unsigned char *bytes, size_t size, Quiz *quiz)
{
    // The codes are looked up only for their presence; their content plays no part in the status.
    PeImage image;
    PeResource data, codes;
    if (peOpenImage(bytes, size, &image) != PeImageOk || !findPatch(&image, QuizDataResource, &data)
        || !findPatch(&image, ScoreCodesResource, &codes))
        return EarlierNotAQuiz;
    // The codec reads no more than its limit: a larger resource is no data
    // the player could have read either.
    std::string unpacked;
    if (data.size > MaxCodecInput
        || !unpackPatch(std::string(reinterpret_cast<const char *>(bytes + data.offset), data.size),
                        &unpacked)
        || !parseQuizData(quiz, reinterpret_cast<const unsigned char *>(unpacked.data()),
                          static_cast<int>(unpacked.size())))
        return EarlierQuizDamaged;
    return EarlierQuizRead;
}

int answersFit(const Quiz *earlier, const Quiz *made)
{
    // With one answer per question the second question owns field 1, with two it owns fields 2 and
    // 3, so a change shifts every later field.
    if (earlier->answersPerQuestion != made->answersPerQuestion)
        return 0;
    const QuestionNode *a = earlier->head;
    const QuestionNode *b = made->head;
    // Stops at the shorter quiz: A, B, C against A, B fits, while A, B against A, X, B fails at
    // the second question.
    for (int i = 0; a && b && i < earlier->questionCount && i < made->questionCount; ++i) {
        if (!sameQuestion(a, b, made->answersPerQuestion))
            return 0;
        a = a->next;
        b = b->next;
    }
    return 1;
}
