// Answers that accept several texts, made by quizmake run as its own
// process under Wine: PATCH 107 beside resources identical to those of the
// same quiz with single texts, --dump's lists that make the same quiz
// again, and the refusals of an empty list or text. The board's side is in
// test_answer_check.cpp.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "quiz/packed_string.h"
#include "quiz/quiz_resources.h"
#include "quizmake_run.h"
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
    EXPECT_NE(dumped.find(u8"answer = [\"Mont Blanc\", \"Mont-Blanc\", \"le mont Blanc\"]\n"),
              std::string::npos)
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
        {"[]",
         "lists.toml:9: error: question[1].answer: an empty list of answers: write at least one answer"},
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

} // namespace
