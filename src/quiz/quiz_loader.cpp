#include "quiz/quiz_loader.h"

#include "quiz/lzw_codec.h"
#include "quiz/packed_bytes.h"
#include "quiz/platform_seam.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"
#include "quiz/quiz_website.h"

namespace {

const char LoaderCaption[] = "Quizz";

// A resource's bytes, or none with size 0 when it is missing.
struct PatchResource {
    int found;
    const unsigned char *bytes;
    int size;
};

PatchResource findPatch(HMODULE module, int name)
{
    PatchResource patch = {0, nullptr, 0};
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(name), PatchResourceType);
    if (!info)
        return patch;
    patch.found = 1;
    patch.size = static_cast<int>(SizeofResource(module, info));
    HGLOBAL handle = LoadResource(module, info);
    patch.bytes = handle ? static_cast<const unsigned char *>(LockResource(handle)) : nullptr;
    if (!patch.bytes)
        patch.size = 0;
    return patch;
}

// Unpacks a resource; 1 with the unpacked bytes (to be freed) on success.
// Out of memory is said before the caller's own decoding message.
int unpackPatch(const PatchResource &patch, PackedBytes *unpacked)
{
    int result = unpackBytes(patch.bytes, patch.size, unpacked);
    if (result == CodecNoMemory)
        showNoMemoryMessage();
    return result == CodecOk;
}

void loadCodes(Quiz *quiz, HMODULE module)
{
    PatchResource patch = findPatch(module, ScoreCodesResource);
    if (!patch.found) {
        showMessage("Codes non trouvés.", LoaderCaption);
        return;
    }
    if (patch.size == 0) {
        showMessage("Codes non renseignés.", LoaderCaption);
        return;
    }
    PackedBytes codes;
    if (!unpackPatch(patch, &codes) || !parseQuizCodes(quiz, codes.bytes, codes.length))
        showMessage("Erreur dans le décryptage des codes", LoaderCaption);
    freePackedBytes(&codes);
}

// The website is optional and says nothing when it is missing or is no
// address: the quiz then has no link.
void loadWebsite(Quiz *quiz, HMODULE module)
{
    PatchResource patch = findPatch(module, WebsiteResource);
    if (patch.found)
        readQuizWebsite(quiz, patch.bytes, static_cast<size_t>(patch.size));
}

} // namespace

void installFallbackQuiz(Quiz *quiz)
{
    copyText(quiz->title, "Nom du quizz");
    copyText(quiz->author, "Createur quizz");
    copyText(quiz->explanation, "Explications du quizz");
    copyText(quiz->firstAnswerLabel, "interpretes");
    copyText(quiz->secondAnswerLabel, "basbasbasbasbasbas");
    quiz->answersPerQuestion = 1;
    quiz->questionCount = 85;
    quiz->kind = Picture;
    appendQuestion(quiz, "orme", "titi", "titi");
    appendQuestion(quiz, "brindille", "plouf", "titi");
}

// Malformed quiz data (texts too long, separators missing, too few bytes,
// more than MaxQuestions questions) is treated like data that does not
// unpack: the decoding message, and the record stays as initQuiz left it.
void loadQuizFromModule(Quiz *quiz, HMODULE module)
{
    PatchResource patch = findPatch(module, QuizDataResource);
    if (!patch.found)
        showMessage("Erreur dans le fichier", LoaderCaption);
    if (patch.size == 0) {
        showMessage("Reponses non trouvées", LoaderCaption);
        installFallbackQuiz(quiz);
        return;
    }
    PackedBytes data;
    int parsed = unpackPatch(patch, &data) && parseQuizData(quiz, data.bytes, data.length);
    freePackedBytes(&data);
    if (!parsed) {
        showMessage("Erreur dans le décryptage des reponses", LoaderCaption);
        return;
    }
    loadWebsite(quiz, module);
    loadCodes(quiz, module);
}

void loadQuiz(Quiz *quiz)
{
    loadQuizFromModule(quiz, GetModuleHandleA(nullptr));
}
