// The resource directory reader on any bytes, and the web player's loader and
// quizmake's look at an earlier output on top of it: every resource it
// reports lies inside the input (its bytes are read, so the sanitizers see a
// place past the end), and a quiz either loads holds a well-formed record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "earlier_quiz.h"
#include "fuzz_checks.h"
#include "quiz/pe_resources.h"
#include "quiz/quiz_resources.h"
#include "quiz_image.h"

namespace {

unsigned int touch(const unsigned char *bytes, const PeResource &resource)
{
    unsigned int sum = 0;
    for (size_t i = 0; i < resource.size; ++i)
        sum += bytes[resource.offset + i];
    return sum;
}

void lookUp(const PeImage *image, const unsigned char *bytes, size_t size, PeResourceKey type,
            unsigned int name, int language)
{
    PeResource resource = {0, 0, 0};
    if (!peFindResource(image, type, peNumberKey(name), language, &resource))
        return;
    fuzzRequire(resource.offset <= size && resource.size <= size - resource.offset,
                "a resource reported outside the file");
    volatile unsigned int sum = touch(bytes, resource);
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact copy, so the end of the input is the end of a heap block.
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size ? size : 1]);
    memcpy(bytes.get(), data, size);

    PeImage image;
    peOpenImage(bytes.get(), size, &image);
    lookUp(&image, bytes.get(), size, peNamedKey(PatchResourceType), QuizDataResource, -1);
    lookUp(&image, bytes.get(), size, peNamedKey("patch"), ScoreCodesResource, -1);
    lookUp(&image, bytes.get(), size, peNamedKey(PatchResourceType), WebsiteResource, -1);
    lookUp(&image, bytes.get(), size, peNamedKey(MediaResourceType), MediaResourceBase + 1, -1);
    lookUp(&image, bytes.get(), size, peNamedKey(MediaResourceType), RevealPictureResourceBase + 1, 1036);
    lookUp(&image, bytes.get(), size, peNumberKey(3), 1, -1);

    Quiz quiz;
    initQuiz(&quiz);
    if (loadQuizFromImage(&quiz, bytes.get(), size, &image) == QuizImageLoaded)
        checkQuizRecord(&quiz);
    freeQuestions(&quiz);

    Quiz earlier;
    initQuiz(&earlier);
    if (readEarlierQuiz(bytes.get(), size, &earlier) == EarlierQuizRead)
        checkQuizRecord(&earlier);
    freeQuestions(&earlier);
    return 0;
}
