#include "quiz_image.h"

#include "quiz/lzw_codec.h"
#include "quiz/packed_bytes.h"
#include "quiz/platform_seam.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"
#include "quiz/quiz_website.h"

namespace {

// The Windows loader's words and caption. Written as escapes (0xE9 is é in
// Windows-1252) so they are the player's bytes whatever the compiler's
// execution character set.
const char LoaderCaption[] = "Quizz";
const char NoFileData[] = "Erreur dans le fichier";
const char NoAnswers[] = "Reponses non trouv\xe9"
                         "es";
const char AnswersDamaged[] = "Erreur dans le d\xe9"
                              "cryptage des reponses";
const char NoCodes[] = "Codes non trouv\xe9s.";
const char EmptyCodes[] = "Codes non renseign\xe9s.";
const char CodesDamaged[] = "Erreur dans le d\xe9"
                            "cryptage des codes";

int findPatch(const PeImage *image, unsigned int name, PeResource *resource)
{
    return peFindResource(image, peNamedKey(PatchResourceType), peNumberKey(name), -1, resource);
}

// Unpacks a resource; 1 with the unpacked bytes (to be freed) on success.
// The codec reads at most MaxCodecInput bytes and refuses longer input.
// Out of memory is said before the caller's own decoding message.
int unpackResource(const PeImage *image, const PeResource &resource, PackedBytes *unpacked)
{
    unpacked->bytes = nullptr;
    unpacked->length = 0;
    if (resource.size > MaxCodecInput)
        return 0;
    int result = unpackBytes(image->bytes + resource.offset, static_cast<int>(resource.size), unpacked);
    if (result == CodecNoMemory)
        showNoMemoryMessage();
    return result == CodecOk;
}

void loadCodes(Quiz *quiz, const PeImage *image)
{
    PeResource resource;
    if (!findPatch(image, ScoreCodesResource, &resource)) {
        showMessage(NoCodes, LoaderCaption);
        return;
    }
    if (resource.size == 0) {
        showMessage(EmptyCodes, LoaderCaption);
        return;
    }
    PackedBytes codes;
    if (!unpackResource(image, resource, &codes) || !parseQuizCodes(quiz, codes.bytes, codes.length))
        showMessage(CodesDamaged, LoaderCaption);
    freePackedBytes(&codes);
}

// Optional and silent, as in the Windows loader: a missing website or bytes
// that are no address leave the quiz without a link.
void loadWebsite(Quiz *quiz, const PeImage *image)
{
    PeResource resource;
    if (findPatch(image, WebsiteResource, &resource))
        readQuizWebsite(quiz, image->bytes + resource.offset, resource.size);
}

} // namespace

int loadQuizFromImage(Quiz *quiz, const unsigned char *bytes, size_t size, PeImage *image)
{
    int status = peOpenImage(bytes, size, image);
    if (status == PeNotExecutable)
        return QuizImageNotExecutable;
    if (status == PeTruncated)
        return QuizImageTruncated;
    PeResource resource = {0, 0, 0};
    int found = status == PeImageOk && findPatch(image, QuizDataResource, &resource);
    if (!found)
        showMessage(NoFileData, LoaderCaption);
    if (resource.size == 0) {
        showMessage(NoAnswers, LoaderCaption);
        return QuizImageNoQuiz;
    }
    PackedBytes data;
    int parsed = unpackResource(image, resource, &data) && parseQuizData(quiz, data.bytes, data.length);
    freePackedBytes(&data);
    if (!parsed) {
        showMessage(AnswersDamaged, LoaderCaption);
        return QuizImageDamaged;
    }
    loadWebsite(quiz, image);
    loadCodes(quiz, image);
    return QuizImageLoaded;
}

int findQuizMedia(const PeImage *image, unsigned int number, PeResource *resource)
{
    return peFindResource(image, peNamedKey(MediaResourceType), peNumberKey(number), -1, resource);
}
