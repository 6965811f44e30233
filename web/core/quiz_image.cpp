/*
 * Turns an executable's bytes into a loaded quiz. The image is opened first, then four PATCH
 * resources are looked up in it and handed together to loadQuizResources, whose answer becomes a
 * QuizImageResult. The lookups copy nothing: they point into the caller's bytes.
 */
#include "quiz_image.h"

#include "quiz/quiz_resources.h"
#include "quiz/quiz_resources_loading.h"

namespace {

// A PATCH resource's bytes in the file; none when the file has no such
// resource (or no resource directory).
QuizResourceBytes findPatch(const PeImage *image, int opened, unsigned int name)
{
    QuizResourceBytes patch = {0, nullptr, 0};
    PeResource resource;
    // The opened test comes first, so an image that did not open is never searched.
    if (!opened || !peFindResource(image, peNamedKey(PatchResourceType), peNumberKey(name), -1, &resource))
        return patch;
    patch.found = 1;
    patch.bytes = image->bytes + resource.offset;
    patch.size = resource.size;
    return patch;
}

} // namespace

const char *quizImageResultName(int result)
{
    switch (result) {
    case QuizImageLoaded:
        return "loaded";
    case QuizImageNotExecutable:
        return "not-executable";
    case QuizImageTruncated:
        return "truncated";
    case QuizImageNoQuiz:
        return "no-quiz";
    case QuizImageDamaged:
        return "damaged";
    }
    return "";
}

int loadQuizFromImage(Quiz *quiz, const unsigned char *bytes, size_t size, PeImage *image)
{
    int status = peOpenImage(bytes, size, image);
    if (status == PeNotExecutable)
        return QuizImageNotExecutable;
    if (status == PeTruncated)
        return QuizImageTruncated;
    // Any other failed status does not return here: all four resources then count as not found,
    // and loadQuizResources still runs and settles the result.
    int opened = status == PeImageOk;
    QuizResourceBytes data = findPatch(image, opened, QuizDataResource);
    QuizResourceBytes codes = findPatch(image, opened, ScoreCodesResource);
    QuizResourceBytes website = findPatch(image, opened, WebsiteResource);
    QuizResourceBytes alternatives = findPatch(image, opened, AlternativesResource);
    switch (loadQuizResources(quiz, &data, &codes, &website, &alternatives)) {
    case QuizResourcesNoData:
        return QuizImageNoQuiz;
    case QuizResourcesDamaged:
        return QuizImageDamaged;
    }
    return QuizImageLoaded;
}

// The number already includes its base: for question 1, wq_arrivedMedia passes MediaResourceBase +
// 1.
int findQuizMedia(const PeImage *image, unsigned int number, PeResource *resource)
{
    return peFindResource(image, peNamedKey(MediaResourceType), peNumberKey(number), -1, resource);
}
