/*
 * Looks up the four PATCH resources in a module and hands their bytes to loadQuizResources, which
 * unpacks them, fills the quiz and shows the messages. The bytes stay in the module's memory, so
 * nothing here frees them. The placeholder quiz goes in only when the quiz data is missing or
 * empty.
 */
#include "quiz/quiz_loader.h"

#include "quiz/quiz_resources.h"
#include "quiz/quiz_resources_loading.h"

namespace {

// A resource's bytes as the module holds them; none with size 0 when they
// can't be read.
QuizResourceBytes findPatch(HMODULE module, int name)
{
    QuizResourceBytes patch = {0, nullptr, 0};
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(name), PatchResourceType);
    if (!info)
        return patch;
    // Set before the bytes are reached: codes that exist but can't be loaded give found 1 with
    // size 0, so loadCodes reports them as empty, not missing.
    patch.found = 1;
    patch.size = SizeofResource(module, info);
    HGLOBAL handle = LoadResource(module, info);
    patch.bytes = handle ? static_cast<const unsigned char *>(LockResource(handle)) : nullptr;
    if (!patch.bytes)
        patch.size = 0;
    return patch;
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

// Without quiz data the player goes on with its placeholder quiz.
void loadQuizFromModule(Quiz *quiz, HMODULE module)
{
    QuizResourceBytes data = findPatch(module, QuizDataResource);
    QuizResourceBytes codes = findPatch(module, ScoreCodesResource);
    QuizResourceBytes website = findPatch(module, WebsiteResource);
    QuizResourceBytes alternatives = findPatch(module, AlternativesResource);
    // Damaged data gets no placeholder: the quiz stays as it was prepared.
    if (loadQuizResources(quiz, &data, &codes, &website, &alternatives) == QuizResourcesNoData)
        installFallbackQuiz(quiz);
}

void loadQuiz(Quiz *quiz)
{
    loadQuizFromModule(quiz, GetModuleHandleA(nullptr));
}
