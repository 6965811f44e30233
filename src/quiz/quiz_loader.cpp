#include "quiz/quiz_loader.h"

#include <cstdlib>

#include "quiz/lzw_codec.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"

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
int unpackPatch(const PatchResource &patch, unsigned char **bytes, int *length)
{
    unsigned char *output = nullptr;
    int reported = 0;
    int result = lzwUnpack(patch.bytes, patch.size, &output, &reported);
    if (result != CodecOk) {
        free(output);
        return 0;
    }
    *bytes = output;
    *length = reported - 2;   // the unpacker reports the bytes written plus 2
    return 1;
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
    unsigned char *bytes = nullptr;
    int length = 0;
    if (!unpackPatch(patch, &bytes, &length) || !parseQuizCodes(quiz, bytes, length))
        showMessage("Erreur dans le décryptage des codes", LoaderCaption);
    free(bytes);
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

namespace {

// Malformed quiz data (texts too long, separators missing, too few bytes,
// more than MaxQuestions questions) is treated like data that does not
// unpack: the decoding message, and the record stays as initQuiz left it.
void loadQuizRecord(Quiz *quiz, HMODULE module)
{
    PatchResource patch = findPatch(module, QuizDataResource);
    if (!patch.found)
        showMessage("Erreur dans le fichier", LoaderCaption);
    if (patch.size == 0) {
        showMessage("Reponses non trouvées", LoaderCaption);
        installFallbackQuiz(quiz);
        return;
    }
    unsigned char *bytes = nullptr;
    int length = 0;
    int parsed = unpackPatch(patch, &bytes, &length) && parseQuizData(quiz, bytes, length);
    free(bytes);
    if (!parsed) {
        showMessage("Erreur dans le décryptage des reponses", LoaderCaption);
        return;
    }
    loadCodes(quiz, module);
}

} // namespace

// Every case ends with a board brush: the quiz's colour, or the neutral one
// when the data left it unset, so the board always has its background.
void loadQuizFromModule(Quiz *quiz, HMODULE module)
{
    loadQuizRecord(quiz, module);
    if (!quiz->boardBrush)
        quiz->boardBrush = CreateSolidBrush(quiz->boardColour);
}

void loadQuiz(Quiz *quiz)
{
    loadQuizFromModule(quiz, GetModuleHandleA(nullptr));
}
