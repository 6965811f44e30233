// Answers that accept several texts, the whole way under Wine: quizmake
// makes them from a source's lists (PATCH 107 beside an unchanged PATCH
// 104), --dump gives the lists back, the player's loader reads them from
// the quiz's own resources, and the real board judges a typed text against
// each, its verdict label and score read back. Damaged PATCH 107 is said
// and the quiz plays against its first texts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/board_ids.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_loader.h"
#include "quiz/quiz_resources.h"
#include "quizmake_run.h"
#include "run/player_state.h"
#include "seam_recorder.h"
#include "shell/main_window_ids.h"
#include "test_windows.h"

namespace {

// Two questions of two answers; question 1's answers are lists (or single
// texts when lists is false), question 2's single texts.
std::string mountainsSource(bool lists)
{
    std::string first = lists ? u8R"(["Mont Blanc", "Mont-Blanc", "le mont Blanc"])" : "\"Mont Blanc\"";
    std::string second = lists ? u8R"(["Alpes", "les Alpes"])" : "\"Alpes\"";
    return u8"kind = \"text\"\ntitle = \"Montagnes\"\nanswers-per-question = 2\n"
           u8"first-answer-label = \"Sommet\"\nsecond-answer-label = \"Massif\"\n"
           u8"reveal = \"none\"\ncodes = [\"un\", \"deux\"]\n"
           u8"[[question]]\nanswer = "
           + first + "\nsecond-answer = " + second
           + u8"\ntext = \"Le plus haut sommet de France\"\n"
             u8"[[question]]\nanswer = \"Vosges\"\nsecond-answer = \"Grand Ballon\"\n"
             u8"text = \"Le massif du Grand Ballon, et son sommet\"\n";
}

std::map<std::string, std::string> madeQuiz(const std::string &folder, const std::string &source,
                                             const std::string &exe)
{
    writeFileBytes(folder + "\\" + exe + ".toml", source);
    MakerRun run = runQuizmake(exe + ".toml -o " + exe + ".exe", folder);
    EXPECT_EQ(0u, run.exitCode) << run.output;
    return quizResources(folder + "\\" + exe + ".exe");
}

TEST(AcceptedAnswersMade, AListAddsPatch107AndLeavesTheOtherResourcesAsBefore)
{
    std::string folder = freshTempTree("accepted-made");
    std::map<std::string, std::string> single = madeQuiz(folder, mountainsSource(false), "single");
    std::map<std::string, std::string> lists = madeQuiz(folder, mountainsSource(true), "lists");
    ASSERT_EQ(single.count(patchKey(AlternativesResource)), 0u) << "no PATCH 107 without lists";
    ASSERT_EQ(lists.count(patchKey(AlternativesResource)), 1u);
    EXPECT_EQ(unpackedString(lists[patchKey(AlternativesResource)]),
              std::string("\x01\x01\x02", 3) + "Mont-Blanc|le mont Blanc|" + std::string("\x01\x02\x01", 3)
                  + "les Alpes|");
    lists.erase(patchKey(AlternativesResource));
    EXPECT_TRUE(single == lists) << "PATCH 104, 105 and the rest, byte for byte";

    // The dump writes the lists back, and its source makes the same quiz.
    MakerRun dump = runQuizmake("--dump lists.exe -o dumped", folder);
    ASSERT_EQ(0u, dump.exitCode) << dump.output;
    std::string dumped = readFileBytes(folder + "\\dumped\\quiz.toml");
    EXPECT_NE(dumped.find(u8"answer = [\"Mont Blanc\", \"Mont-Blanc\", \"le mont Blanc\"]\n"), std::string::npos)
        << dumped;
    EXPECT_NE(dumped.find(u8"second-answer = [\"Alpes\", \"les Alpes\"]\n"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find(u8"answer = \"Vosges\"\n"), std::string::npos) << dumped;
    MakerRun again = runQuizmake("dumped\\quiz.toml -o again.exe", folder);
    ASSERT_EQ(0u, again.exitCode) << again.output;
    EXPECT_TRUE(quizResources(folder + "\\lists.exe") == quizResources(folder + "\\again.exe"));
}

TEST(AcceptedAnswersMade, EmptyListsAndTextsAreRefused)
{
    struct Case {
        const char *answer;
        const char *error;
    } cases[] = {
        {"[]", "lists.toml:9: error: question[1].answer: an empty list of answers: write at least one answer"},
        {u8R"(["Mont Blanc", ""])",
         "lists.toml:9: error: question[1].answer[2]: an empty answer in the list can never be found"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        std::string folder = freshTempTree("accepted-refused");
        std::string source = mountainsSource(true);
        size_t at = source.find("answer = [") + 9;
        source.replace(at, source.find('\n', at) - at, c.answer);
        writeFileBytes(folder + "\\lists.toml", source);
        MakerRun run = runQuizmake("lists.toml -o lists.exe", folder);
        EXPECT_EQ(1u, run.exitCode);
        EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
        EXPECT_FALSE(fileExists(folder + "\\lists.exe"));
    }
}

// The quiz of an executable loaded by the player's own loader, in real
// player windows.
class AcceptedAnswersBoard : public testing::Test {
protected:
    Quiz quiz;
    int opened = 0;

    void open(const std::string &exe)
    {
        HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        recordedMessages().clear();
        initQuiz(&quiz);
        loadQuizFromModule(&quiz, module);
        FreeLibrary(module);
        SetCurrentDirectoryA(freshTempFolder("accepted-board").c_str());
        openPlayerWindows(&quiz);
        opened = 1;
    }

    void TearDown() override
    {
        if (opened) {
            closePlayerWindows();
            freeQuestions(&quiz);
        }
    }

    // The pupil types text into field k, then clicks into another field.
    void enterAnswer(int k, const char *text)
    {
        SetFocus(answerField(k));
        SetWindowTextA(answerField(k), text);
        SetFocus(answerField(k == 1 ? 2 : 1));
        pumpMessages();
    }

    std::string verdict(int k)
    {
        return controlText(gPlayer.board, VerdictLabelBase + k);
    }
    std::string score()
    {
        return controlText(gPlayer.mainWindow, ScoreLabelId);
    }
};

TEST_F(AcceptedAnswersBoard, ATypedTextIsJudgedAgainstEveryTextOfItsField)
{
    std::string folder = freshTempTree("accepted-played");
    madeQuiz(folder, mountainsSource(true), "lists");
    open(folder + "\\lists.exe");
    EXPECT_TRUE(recordedMessages().empty());
    struct Case {
        int k;
        const char *typed;
        const char *verdict;
        const char *score;
    } cases[] = {
        {1, "mont blanc", "BRAVO", " 0 / 2"},
        {1, "MONT-BLANC", "BRAVO", " 0 / 2"},
        {1, "le mont blan", "Quasiment", " 0 / 2"},
        // Right against a later text of the second field: question 1 solved.
        {2, "les alpes", "BRAVO", " 0 / 2"},
        {1, "Le Mont Blanc", "BRAVO", " 1 / 2"},
        {2, "Alpes", "BRAVO", " 1 / 2"},
        {1, "Mont Blanc Mont-Blanc", "TROP LONG", " 0 / 2"},
        {1, "Mont-Blanc", "BRAVO", " 1 / 2"},
        // A text of question 1's lists is no answer of question 2.
        {3, "Mont Blanc", "FAUX", " 1 / 2"},
        {3, "vosges", "BRAVO", " 1 / 2"},
        {4, "grand ballon", "BRAVO", " 2 / 2"},
    };
    for (const Case &c : cases) {
        enterAnswer(c.k, c.typed);
        EXPECT_EQ(verdict(c.k), c.verdict) << c.typed;
        EXPECT_EQ(score(), c.score) << c.typed;
    }
}

TEST_F(AcceptedAnswersBoard, DamagedOtherTextsAreSaidAndTheFirstOnesStillPlay)
{
    Quiz made;
    initQuiz(&made);
    fillTestQuiz(&made, Text, 2, 1);
    std::string folder = freshTempTree("accepted-damaged");
    std::string exe = folder + "\\quiz.exe";
    // Question 5 of a two-question quiz.
    std::string damaged = packedString(std::string("\x05\x01\x01", 3) + "autre|");
    ASSERT_TRUE(makeQuizExe(exe, {dataPatch(packedString(serializeQuizData(&made))),
                                  codesPatch(packedString(serializeQuizCodes(&made))),
                                  {PatchResourceType, AlternativesResource, damaged}}));
    freeQuestions(&made);
    open(exe);
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, "Erreur dans le d\xe9"
                                          "cryptage des autres r\xe9ponses accept\xe9"
                                          "es");
    EXPECT_EQ(recordedMessages()[0].caption, "Quizz");
    enterAnswer(1, "autre");
    EXPECT_EQ(verdict(1), "FAUX");
    enterAnswer(1, "reponse1");
    EXPECT_EQ(verdict(1), "BRAVO");
    EXPECT_EQ(score(), " 1 / 2");
}

} // namespace
