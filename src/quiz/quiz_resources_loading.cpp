#include "quiz/quiz_resources_loading.h"

#include "quiz/lzw_codec.h"
#include "quiz/packed_bytes.h"
#include "quiz/platform_seam.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_website.h"

namespace {

// The loader's words and caption. Written as escapes (0xE9 is é in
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
const char AlternativesDamaged[] = "Erreur dans le d\xe9"
                                   "cryptage des autres r\xe9ponses accept\xe9"
                                   "es";

// Unpacks a resource; 1 with the unpacked bytes (to be freed) on success.
// The codec reads at most MaxCodecInput bytes and refuses longer input.
// Out of memory is said before the caller's own decoding message.
int unpackResource(const QuizResourceBytes *resource, PackedBytes *unpacked)
{
    unpacked->bytes = nullptr;
    unpacked->length = 0;
    if (resource->size > MaxCodecInput)
        return 0;
    int result = unpackBytes(resource->bytes, static_cast<int>(resource->size), unpacked);
    if (result == CodecNoMemory)
        showNoMemoryMessage();
    return result == CodecOk;
}

void loadCodes(Quiz *quiz, const QuizResourceBytes *codes)
{
    if (!codes->found) {
        showMessage(NoCodes, LoaderCaption);
        return;
    }
    if (codes->size == 0) {
        showMessage(EmptyCodes, LoaderCaption);
        return;
    }
    PackedBytes unpacked;
    if (!unpackResource(codes, &unpacked) || !parseQuizCodes(quiz, unpacked.bytes, unpacked.length))
        showMessage(CodesDamaged, LoaderCaption);
    freePackedBytes(&unpacked);
}

// Optional: a quiz without other accepted answers has no such resource.
// Damaged, it is said, and every field accepts its stored answer alone.
void loadAlternatives(Quiz *quiz, const QuizResourceBytes *alternatives)
{
    if (!alternatives || !alternatives->found)
        return;
    PackedBytes unpacked;
    if (!unpackResource(alternatives, &unpacked)
        || !parseQuizAlternatives(quiz, unpacked.bytes, unpacked.length))
        showMessage(AlternativesDamaged, LoaderCaption);
    freePackedBytes(&unpacked);
}

} // namespace

int loadQuizResources(Quiz *quiz, const QuizResourceBytes *data, const QuizResourceBytes *codes,
                      const QuizResourceBytes *website, const QuizResourceBytes *alternatives)
{
    if (!data->found)
        showMessage(NoFileData, LoaderCaption);
    if (data->size == 0) {
        showMessage(NoAnswers, LoaderCaption);
        return QuizResourcesNoData;
    }
    PackedBytes unpacked;
    int parsed = unpackResource(data, &unpacked) && parseQuizData(quiz, unpacked.bytes, unpacked.length);
    freePackedBytes(&unpacked);
    if (!parsed) {
        showMessage(AnswersDamaged, LoaderCaption);
        return QuizResourcesDamaged;
    }
    if (website->found)
        readQuizWebsite(quiz, website->bytes, website->size);
    loadAlternatives(quiz, alternatives);
    loadCodes(quiz, codes);
    return QuizResourcesLoaded;
}
