// Seeds of the resource reader: quiz executables shaped like the real ones
// (PATCH 104 and 105 packed by the core, pictures, an icon and a dialog), a
// 32-bit one, one with its website, one without quiz data, one with damaged
// quiz data, and cut copies. Seeds of the resource writer: players laid out
// as the linker lays the real one (.rsrc then .reloc), 32-bit, without
// resources, with .rsrc last, and a quiz.
#include "board/board_ids.h"
#include "pe_seeds.h"

#include "pe_image_builder.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"

namespace {

std::vector<TestResource> quizResources()
{
    Quiz quiz;
    initQuiz(&quiz);
    quiz.kind = Picture;
    quiz.questionCount = 2;
    quiz.answersPerQuestion = 1;
    quiz.revealMode = SecondPicture;
    copyText(quiz.title, "Formes");
    appendQuestion(&quiz, "cercle", "", "");
    appendQuestion(&quiz, "carr\xE9", "", "");
    copyText(quiz.codes[0], "UN");
    copyText(quiz.codes[1], "DEUX");
    std::vector<TestResource> resources = {
        {PatchResourceType, 0, QuizDataResource, 1036, packedString(serializeQuizData(&quiz))},
        {PatchResourceType, 0, ScoreCodesResource, 1036, packedString(serializeQuizCodes(&quiz))},
        {MediaResourceType, 0, MediaResourceBase + 1, 1036, "GIF89a picture one"},
        {MediaResourceType, 0, RevealPictureResourceBase + 1, 1036, "GIF89a reveal one"},
        {"", 3, 1, 1033, "icon"},
        {"", 5, BoardTemplateId, 1033, "dialog"},
    };
    freeQuestions(&quiz);
    return resources;
}

} // namespace

void writePeResourceSeeds(void (*write)(const char *target, const std::string &name,
                                        const std::string &bytes))
{
    const char target[] = "pe_resources";
    std::string quizExe = buildPeImage(quizResources());
    write(target, "quiz", quizExe);
    TestImageLayout pe32;
    pe32.pe32Plus = false;
    write(target, "quiz-pe32", buildPeImage(quizResources(), pe32));
    std::vector<TestResource> withWebsite = quizResources();
    withWebsite.push_back({PatchResourceType, 0, WebsiteResource, 1036, "https://classe.test/formes"});
    write(target, "quiz-website", buildPeImage(withWebsite));
    write(target, "no-quiz", buildPeImage({{"", 3, 1, 1033, "icon"}}));
    std::vector<TestResource> damaged = quizResources();
    damaged[0].bytes = "not a packed stream";
    write(target, "damaged-quiz", buildPeImage(damaged));
    write(target, "cut-in-section", quizExe.substr(0, quizExe.size() - 100));
    write(target, "cut-in-headers", quizExe.substr(0, 200));
    write(target, "not-executable", "Paris\r\n*\r\n");

    // The writer's players: laid out as the linker lays the real one, with
    // and without resources of their own, and a quiz made from one.
    const char writer[] = "pe_writer";
    std::vector<TestResource> own = {{"", 3, 1, 1033, "icon"}, {"", 5, BoardTemplateId, 1033, "dialog"}};
    TestImageLayout linked;
    linked.relocationsAfterResources = true;
    write(writer, "player", buildPeImage(own, linked));
    linked.pe32Plus = false;
    write(writer, "player-pe32", buildPeImage(own, linked));
    TestImageLayout bare;
    bare.withResourceSection = false;
    write(writer, "player-without-resources", buildPeImage({}, bare));
    write(writer, "player-resources-last", buildPeImage(own));
    write(writer, "quiz", quizExe);
    write(writer, "cut-in-headers", quizExe.substr(0, 300));
}
