// Answers given in the quiz source as lists of the texts they accept: read
// with the rules of an answer, refused with clear words when empty, written
// back by --dump as lists, and packed into PATCH 107 beside an unchanged
// PATCH 104.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "maker_messages.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_data.h"
#include "quiz_patches.h"
#include "quiz_record_diff.h"
#include "quiz_source.h"
#include "quiz_source_writer.h"

namespace {

struct Parsed {
    // Owns the parsed quiz for as long as the Parsed object lives; the node pointers used in the
    // tests point into it.
    std::unique_ptr<QuizSource> source {new QuizSource};
    MakerReport report;
    int ok;
    explicit Parsed(const std::string &text, const char *name = "quiz.toml")
    {
        // Parsing happens in the constructor, so ok must be checked before source is used. Errors
        // and warnings both end up in report.
        ok = parseQuizSource(text.data(), text.size(), name, source.get(), &report);
    }
    // Joins the lines for two uses: as the text shown when a check fails, and as one string to
    // search for an expected error.
    std::string all(const std::vector<std::string> &lines) const
    {
        std::string joined;
        for (const std::string &line : lines)
            joined += line + "\n";
        return joined;
    }
};

// A two-answer text quiz; line 6 is question 1's answer, line 7 its second.
std::string twoAnswerQuiz(const std::string &answer, const std::string &second = "\"Alpes\"")
{
    // Both answers are pasted in as raw TOML, so the caller writes the quotes or the brackets. The
    // expected messages carry line numbers, so a line added above the answers would shift them.
    return "kind = \"text\"\ntitle = \"Montagnes\"\nanswers-per-question = 2\ncodes = [\"c\"]\n[[question]]\n"
           "answer = "
           + answer + "\nsecond-answer = " + second + "\ntext = \"Le plus haut\"\n";
}

// Unlike a list of the other texts, this one starts at 0 and includes the stored answer.
std::vector<std::string> accepted(const QuestionNode *node, int answer)
{
    std::vector<std::string> texts;
    for (int i = 0; i < acceptedAnswerCount(node, answer); ++i)
        texts.push_back(acceptedAnswer(node, answer, i));
    return texts;
}

TEST(AcceptedAnswersSource, AListGivesTheFirstTextAndTheOthers)
{
    // The third text has spaces at both ends on purpose. The source is UTF-8, but the quiz holds
    // Windows-1252, so É goes in as two bytes and is expected below as the single byte C9.
    Parsed parsed(twoAnswerQuiz(u8R"(["Mont Blanc", "Mont-Blanc", " le mont Blanc "])",
                                u8R"(["Saint-Étienne", "St-Étienne"])"));
    ASSERT_TRUE(parsed.ok) << parsed.all(parsed.report.errors);
    const QuestionNode *node = parsed.source->quiz.head;
    EXPECT_STREQ(node->answer1, "Mont Blanc");
    EXPECT_EQ(accepted(node, 1), std::vector<std::string>({"Mont Blanc", "Mont-Blanc", "le mont Blanc"}));
    EXPECT_EQ(accepted(node, 2), std::vector<std::string>({"Saint-\xc9tienne", "St-\xc9tienne"}));
    // Each text of a list is an answer: trimmed, and checked for what a
    // keyboard types, with warnings that name its place in the list.
    ASSERT_EQ(parsed.report.warnings.size(), 3u) << parsed.all(parsed.report.warnings);
    // Comparing find with 0 means that the warning starts with this text; what follows is left
    // open. Places in the list count from 1, so answer[3] is the text with the spaces.
    EXPECT_EQ(parsed.report.warnings[0].find("quiz.toml:6: warning: question[1].answer[3]: spaces"), 0u);
    EXPECT_EQ(parsed.report.warnings[1].find("quiz.toml:7: warning: question[1].second-answer[1]: a French "
                                             u8"keyboard does not type É"),
              0u);
    EXPECT_EQ(parsed.report.warnings[2].find("quiz.toml:7: warning: question[1].second-answer[2]: a French"), 0u);
}

TEST(AcceptedAnswersSource, ASingleTextAndAListOfOneMakeTheSameQuiz)
{
    Parsed single(twoAnswerQuiz("\"Mont Blanc\""));
    Parsed list(twoAnswerQuiz("[\"Mont Blanc\"]", "[\"Alpes\"]"));
    ASSERT_TRUE(single.ok && list.ok) << list.all(list.report.errors);
    // Compares whole records, so a list of one must leave no trace, such as a count of other
    // texts.
    EXPECT_TRUE(sameQuiz(single.source->quiz, list.source->quiz));
    QuizPatches patches;
    MakerReport report;
    ASSERT_TRUE(packQuizPatches(&list.source->quiz, "quiz.toml", &patches, &report));
    EXPECT_EQ(patches.alternativesData, "") << "no PATCH 107 without other texts";
}

TEST(AcceptedAnswersSource, TheQuizDataHoldsTheFirstTextsAsBefore)
{
    // The É is written as its two UTF-8 bytes, C3 89, to match what the u8 literals of the other
    // quiz contain.
    Parsed single(twoAnswerQuiz("\"Mont Blanc\"", "\"Saint-\xc3\x89tienne\""));
    Parsed list(twoAnswerQuiz(u8R"(["Mont Blanc", "Mont-Blanc"])", u8R"(["Saint-Étienne", "St-Étienne"])"));
    ASSERT_TRUE(single.ok && list.ok) << list.all(list.report.errors);
    QuizPatches before, after;
    MakerReport report;
    ASSERT_TRUE(packQuizPatches(&single.source->quiz, "quiz.toml", &before, &report));
    ASSERT_TRUE(packQuizPatches(&list.source->quiz, "quiz.toml", &after, &report));
    // The other texts must not leak into the quiz data or the codes: both are compared as packed
    // bytes.
    EXPECT_EQ(after.quizData, before.quizData);
    EXPECT_EQ(after.codeData, before.codeData);
    // One entry for each field: question 1, answer 1, one text, then question 1, answer 2, one
    // text. The first texts do not appear, and É is again C9.
    std::string expected = std::string("\x01\x01\x01", 3) + "Mont-Blanc|" + std::string("\x01\x02\x01", 3)
                           + "St-\xc9tienne|";
    EXPECT_EQ(unpackedString(after.alternativesData), expected);
}

TEST(AcceptedAnswersSource, BadListsAreErrorsInBothLanguages)
{
    // The expected words may be just a part of the error, since they are searched for in the
    // joined lines. The list of 9 is one over the limit of 8, and the text of 260 bytes is one
    // over the limit of 259. The number 4807 shows that each element must be a text.
    struct Case {
        std::string answer;
        std::string english;
        std::string french;
    } cases[] = {
        {"[]", "quiz.toml:6: error: question[1].answer: an empty list of answers: write at least one answer",
         u8"quiz.toml:6: erreur: question[1].answer: liste de réponses vide : écrivez au moins une réponse"},
        {u8R"(["Mont Blanc", ""])",
         "quiz.toml:6: error: question[1].answer[2]: an empty answer in the list can never be found",
         u8"question[1].answer[2]: une réponse vide dans la liste ne peut jamais être trouvée"},
        {u8R"(["  ", "Mont Blanc"])", "question[1].answer[1]: an empty answer in the list",
         u8"question[1].answer[1]: une réponse vide dans la liste"},
        {u8R"(["a", "b", "c", "d", "e", "f", "g", "h", "i"])",
         "question[1].answer: the list holds 9 answers: a field accepts at most 8",
         u8"question[1].answer: la liste compte 9 réponses : une case en accepte au plus 8"},
        {u8R"(["Mont Blanc", 4807])", "question[1].answer[2]: must be a text in quotes",
         u8"question[1].answer[2]: doit être un texte entre guillemets"},
        {u8R"(["Mont Blanc", "a|b"])", "question[1].answer[2]: the character '|' is not allowed",
         u8"question[1].answer[2]: le caractère '|' n'est pas permis"},
        {"[\"Mont Blanc\", \"" + std::string(260, 'x') + "\"]",
         "question[1].answer[2]: the text is 260 bytes in Windows-1252, 1 over the limit of 259",
         "question[1].answer[2]: le texte fait 260 octets"},
    };
    for (const Case &c : cases) {
        for (MakerLanguage language : {EnglishWords, FrenchWords}) {
            // The language is a global setting and has to be set before parsing, which is when the
            // messages are made.
            setMakerLanguage(language);
            Parsed parsed(twoAnswerQuiz(c.answer));
            EXPECT_FALSE(parsed.ok) << c.answer;
            std::string errors = parsed.all(parsed.report.errors);
            EXPECT_NE(errors.find(language == EnglishWords ? c.english : c.french), std::string::npos)
                << c.answer << "\n"
                << errors;
        }
        // Puts English back, because the check after the loop and other tests expect English
        // messages.
        setMakerLanguage(EnglishWords);
    }
    // The second answer is read the same way.
    Parsed second(twoAnswerQuiz("\"Mont Blanc\"", "[]"));
    EXPECT_FALSE(second.ok);
    EXPECT_NE(second.all(second.report.errors).find("quiz.toml:7: error: question[1].second-answer: an empty list"),
              std::string::npos)
        << second.all(second.report.errors);
}

TEST(AcceptedAnswersSource, TheDumpWritesListsBackAndMakesTheSameQuiz)
{
    // The third text contains quotes, so the writer has to escape them again for the dump to be
    // read back.
    Parsed first(twoAnswerQuiz(u8R"(["Mont Blanc", "Mont-Blanc", "le \"mont\" Blanc"])", "\"Alpes\""));
    ASSERT_TRUE(first.ok) << first.all(first.report.errors);
    // The names of the media and reveal files are left empty, one slot for each possible question.
    std::string media[MaxQuestions], reveal[MaxQuestions];
    std::string written = writeQuizSource(&first.source->quiz, media, reveal);
    // Spaces around the third text's words aside, this fixes the exact form: a list on one line
    // with escaped quotes. The field with a single text must come back as a plain string, not a
    // list of one.
    EXPECT_NE(written.find(u8"answer = [\"Mont Blanc\", \"Mont-Blanc\", \"le \\\"mont\\\" Blanc\"]\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("second-answer = \"Alpes\"\n"), std::string::npos) << written;
    Parsed second(written, "dumped.toml");
    ASSERT_TRUE(second.ok) << second.all(second.report.errors) << written;
    // Reading the dump must give the same record, links included, so nothing is lost between
    // writing and parsing.
    EXPECT_TRUE(sameQuiz(first.source->quiz, second.source->quiz)) << written;
    QuizPatches a, b;
    MakerReport report;
    ASSERT_TRUE(packQuizPatches(&first.source->quiz, "quiz.toml", &a, &report));
    // The two quizzes are packed under different source names, and the bytes must still be equal,
    // so the name must not get into the data.
    ASSERT_TRUE(packQuizPatches(&second.source->quiz, "dumped.toml", &b, &report));
    EXPECT_EQ(a.quizData, b.quizData);
    EXPECT_EQ(a.alternativesData, b.alternativesData);
}

} // namespace
