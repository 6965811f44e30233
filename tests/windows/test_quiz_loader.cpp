// The loader against real PATCH resources in quiz executables made here.
#include <gtest/gtest.h>

#include "board/board_colours.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_loader.h"
#include "seam_recorder.h"
#include "test_windows.h"

namespace {

// Runs loadQuizFromModule on executables made with chosen PATCH resources and checks the quiz
// record and the messages that come out. loaderCases pairs the resources of a case with its
// expected messages and an Outcome; loadFrom makes the executable, loads it and fills a
// LoadedQuiz; the parameterised test then compares the record by outcome. The message list is
// shared by the process, so loadFrom empties it just before the loader runs and copies it straight
// after.
struct LoadedQuiz {
    LoadedQuiz()
    {
        initQuiz(&quiz);
    }
    Quiz quiz;
    std::vector<RecordedMessage> messages;
};

// Builds an executable holding the given resources, loads it as a data
// module and runs the loader on it.
void loadFrom(const std::vector<ResourceToAdd> &resources, const std::string &base, const char *name,
              LoadedQuiz *loaded)
{
    std::string folder = freshTempFolder(name);
    std::string exe = folder + "\\quiz.exe";
    // A fatal failure here returns from this helper alone, so the caller wraps it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(makeQuizExe(exe, resources, base));
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    recordedMessages().clear();
    initQuiz(&loaded->quiz);
    loadQuizFromModule(&loaded->quiz, module);
    loaded->messages = recordedMessages();
    // The checks come after the module is gone, so the record must hold copies and no pointers
    // into the resources.
    FreeLibrary(module);
}

std::string sampleQuizBytes()
{
    Quiz quiz;
    initQuiz(&quiz);
    quiz.kind = Picture;
    quiz.questionCount = 2;
    quiz.answersPerQuestion = 1;
    copyText(quiz.title, "Capitales");
    copyText(quiz.author, "Jeanne");
    appendQuestion(&quiz, "Paris", "", "France ?");
    appendQuestion(&quiz, "Rome", "", "Italie ?");
    quiz.revealMode = 2;
    // The caption belongs to the first question, so head exists only once the questions have been
    // appended.
    copyText(quiz.head->revealCaption, "La tour Eiffel");
    // Red is the lowest byte: red 0x10, green 0x20, blue 0x30. Three different values show up a
    // swapped channel.
    quiz.boardColour = 0x00302010;
    std::string bytes = serializeQuizData(&quiz);
    freeQuestions(&quiz);
    return bytes;
}

// One code a line, each ended by CR LF; they become codes[0] and codes[1].
const std::string Codes = "un\r\ndeux\r\n";

std::vector<std::string> texts(const std::vector<RecordedMessage> &messages)
{
    std::vector<std::string> result;
    for (const RecordedMessage &message : messages) {
        // The caption is checked on the way, so that the cases need to list only the texts, in the
        // order shown.
        EXPECT_EQ(message.caption, "Quizz");
        result.push_back(message.text);
    }
    return result;
}

// NoCodesSmall: the one-question quiz of the empty105 module, without codes.
enum Outcome { Fallback, Untouched, NoCodes, NoCodesSmall, Complete };

struct LoaderCase {
    const char *name;
    std::vector<ResourceToAdd> resources;
    std::string base; // the module copied, when it must hold an empty resource
    std::vector<std::string> messages;
    Outcome outcome;
};

// The parameter is an index into loaderCases(), not the case itself.
class LoaderTable : public ::testing::TestWithParam<int> { };

std::vector<LoaderCase> loaderCases()
{
    std::string quiz = packedString(sampleQuizBytes());
    std::string codes = packedString(Codes);
    std::string garbage = "\xff\xff\xff\xff\xff\xff";
    std::string empty104 = windowsPath(EMPTY104_MODULE);
    std::string empty105 = windowsPath(EMPTY105_MODULE);
    // The malformed data unpacks well but breaks off after the title. Its length of 10 is given
    // because it starts with a zero byte, at which a plain C string would end. The missing104 case
    // has no codes either, yet expects no message about them: trouble with the questions is
    // reported alone.
    return {
        {"missing104", {}, "", {"Erreur dans le fichier", "Reponses non trouvées"}, Fallback},
        {"empty104", {}, empty104, {"Reponses non trouvées"}, Fallback},
        {"undecodable104",
         {dataPatch(garbage), codesPatch(codes)},
         "",
         {"Erreur dans le décryptage des reponses"},
         Untouched},
        {"malformed104",
         {dataPatch(packedString(std::string("\x00\x01\x05\x01titre|", 10))), codesPatch(codes)},
         "",
         {"Erreur dans le décryptage des reponses"},
         Untouched},
        {"missing105", {dataPatch(quiz)}, "", {"Codes non trouvés."}, NoCodes},
        {"empty105", {}, empty105, {"Codes non renseignés."}, NoCodesSmall},
        {"undecodable105",
         {dataPatch(quiz), codesPatch(garbage)},
         "",
         {"Erreur dans le décryptage des codes"},
         NoCodes},
        {"both", {dataPatch(quiz), codesPatch(codes)}, "", {}, Complete},
    };
}

TEST_P(LoaderTable, MessagesAndRecordFollowTheResources)
{
    // Copied out, because the vector is a temporary that ends with this statement.
    const LoaderCase c = loaderCases()[GetParam()];
    SCOPED_TRACE(c.name);
    LoadedQuiz loaded;
    ASSERT_NO_FATAL_FAILURE(loadFrom(c.resources, c.base, c.name, &loaded));
    EXPECT_EQ(texts(loaded.messages), c.messages);
    const Quiz &quiz = loaded.quiz;
    switch (c.outcome) {
    case Fallback:
        EXPECT_STREQ(quiz.title, "Nom du quizz");
        EXPECT_STREQ(quiz.author, "Createur quizz");
        EXPECT_STREQ(quiz.secondAnswerLabel, "basbasbasbasbasbas");
        EXPECT_EQ(quiz.kind, Picture);
        EXPECT_EQ(quiz.questionCount, 85);
        EXPECT_EQ(quiz.answersPerQuestion, 1);
        EXPECT_EQ(quiz.revealMode, CaptionText);
        ASSERT_NE(quiz.head, nullptr);
        EXPECT_STREQ(quiz.head->answer1, "orme");
        EXPECT_STREQ(quiz.head->answer2, "titi");
        EXPECT_STREQ(quiz.tail->answer1, "brindille");
        // The fallback list has two questions while the count says 85; asking for index 84 is
        // expected to give the last one.
        EXPECT_EQ(quiz.head->next, quiz.tail);
        EXPECT_EQ(questionAt(&quiz, 84), quiz.tail);
        EXPECT_EQ(quiz.boardColour, static_cast<COLORREF>(NeutralBoardColour));
        break;
    // Data that can't be used leaves the record as initQuiz set it up, with the codes ignored
    // although they were good.
    case Untouched:
        EXPECT_EQ(quiz.head, nullptr);
        EXPECT_EQ(quiz.questionCount, 0);
        EXPECT_STREQ(quiz.title, "");
        EXPECT_EQ(quiz.revealMode, CaptionText);
        EXPECT_EQ(quiz.boardColour, static_cast<COLORREF>(NeutralBoardColour));
        break;
    case NoCodesSmall:
        EXPECT_STREQ(quiz.title, "Sans codes");
        EXPECT_EQ(quiz.kind, Text);
        EXPECT_EQ(quiz.questionCount, 1);
        ASSERT_NE(quiz.head, nullptr);
        EXPECT_STREQ(quiz.head->answer1, "oui");
        EXPECT_STREQ(quiz.codes[0], "");
        break;
    // Lost codes don't cost the player the quiz: both outcomes share the checks, and only the
    // codes differ.
    case NoCodes:
    case Complete:
        EXPECT_STREQ(quiz.title, "Capitales");
        EXPECT_EQ(quiz.kind, Picture);
        EXPECT_EQ(quiz.questionCount, 2);
        EXPECT_EQ(quiz.boardColour, 0x00302010u);
        ASSERT_NE(quiz.tail, nullptr);
        EXPECT_STREQ(quiz.tail->answer1, "Rome");
        EXPECT_STREQ(quiz.head->revealCaption, "La tour Eiffel");
        EXPECT_STREQ(quiz.codes[0], c.outcome == Complete ? "un" : "");
        EXPECT_STREQ(quiz.codes[1], c.outcome == Complete ? "deux" : "");
        break;
    }
    // None of these quizzes has a website of its own.
    EXPECT_STREQ(quiz.website, "");
    // Whatever the case, the board paints its background in the colour left.
    LOGBRUSH brush;
    ASSERT_EQ(GetObjectA(boardBrush(quiz.boardColour), sizeof brush, &brush), (int)sizeof brush);
    EXPECT_EQ(brush.lbColor, quiz.boardColour);
    freeQuestions(&loaded.quiz);
}

// The range excludes its end, so it covers indices 0 to 7 for the eight cases. A case added to
// loaderCases() runs only when this 8 is raised with it.
INSTANTIATE_TEST_SUITE_P(EveryCase, LoaderTable, ::testing::Range(0, 8));

} // namespace
