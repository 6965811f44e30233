/*
 * Converts the loaded pictures of a quiz in place, question by question. The kind, question count
 * and file bytes must be filled in beforehand. A failure is reported and the loop goes on, so one
 * run names every undecodable picture.
 */
#include "quiz_pictures.h"

#include <string>

#include "maker_messages.h"
#include "picture_convert.h"

namespace {

int prepareOne(const QuizSource *source, MediaFile *picture, const std::string &field, int keepSize,
               MakerReport *report)
{
    // An unnamed picture needs no work, and a file that loadQuizMedia refused has its error
    // already.
    if (picture->path.empty() || picture->bytes.empty())
        return 1;
    std::string stored, problem;
    if (!convertPicture(picture->bytes, keepSize, &stored, &problem)) {
        reportError(report, source->sourceName, picture->line, field,
                    message(MessagePictureNotDecoded, {picture->path, problem}));
        return 0;
    }
    picture->bytes.swap(stored);
    return 1;
}

} // namespace

int prepareQuizPictures(QuizSource *source, int keepSize, MakerReport *report)
{
    int ok = 1;
    for (int i = 0; i < source->quiz.questionCount && i < MaxQuestions; ++i) {
        std::string question = "question[" + std::to_string(i + 1) + "].";
        if (source->quiz.kind == Picture
            && !prepareOne(source, &source->media[i], question + "media", keepSize, report))
            ok = 0;
        // Not tied to the kind: an empty slot passes through prepareOne untouched.
        if (!prepareOne(source, &source->reveal[i], question + "reveal-picture", keepSize, report))
            ok = 0;
    }
    return ok;
}
