// The source that --dump writes: the quiz's website when it has one, no
// codes when every code is empty, and its comments in quizmake's language,
// all of it a source that parses back to the same record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "maker_messages.h"
#include "quiz_record_diff.h"
#include "quiz_source.h"
#include "quiz_source_writer.h"

namespace {

struct LanguageGuard {
    MakerLanguage saved = makerLanguage();
    ~LanguageGuard()
    {
        setMakerLanguage(saved);
    }
};

// A text quiz of two questions, its codes as given.
std::unique_ptr<QuizSource> textQuiz(const char *firstCode, const char *secondCode)
{
    std::unique_ptr<QuizSource> source = std::make_unique<QuizSource>();
    Quiz *quiz = &source->quiz;
    copyText(quiz->title, "Capitales");
    quiz->kind = Text;
    quiz->revealMode = 0; // none: a text quiz reveals nothing
    quiz->answersPerQuestion = 1;
    quiz->questionCount = 2;
    appendQuestion(quiz, "Paris", "", "France");
    appendQuestion(quiz, "Rome", "", "Italie");
    copyText(quiz->codes[0], firstCode);
    copyText(quiz->codes[1], secondCode);
    return source;
}

std::string written(const QuizSource *source)
{
    std::string none[MaxQuestions];
    return writeQuizSource(&source->quiz, none, none);
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST(QuizSourceWriter, WritesTheWebsiteOnlyWhenTheQuizHasOne)
{
    std::unique_ptr<QuizSource> quiz = textQuiz("un", "deux");
    EXPECT_FALSE(contains(written(quiz.get()), "website")) << written(quiz.get());
    copyText(quiz->quiz.website, "https://ecole.example.fr/quiz?a=1&b=\"2\"");
    std::string with = written(quiz.get());
    EXPECT_TRUE(contains(with, "\nwebsite = \"https://ecole.example.fr/quiz?a=1&b=\\\"2\\\"\"\n")) << with;
}

TEST(QuizSourceWriter, LeavesOutCodesWhenEveryCodeIsEmpty)
{
    std::unique_ptr<QuizSource> empty = textQuiz("", "");
    EXPECT_FALSE(contains(written(empty.get()), "codes")) << written(empty.get());
    std::unique_ptr<QuizSource> one = textQuiz("", "deux");
    EXPECT_TRUE(contains(written(one.get()), "codes = [\n  \"\",\n  \"deux\",\n]\n")) << written(one.get());
}

TEST(QuizSourceWriter, CommentsInFrenchParseBackToTheSameRecord)
{
    LanguageGuard guard;
    setMakerLanguage(FrenchWords);
    std::unique_ptr<QuizSource> quiz = textQuiz("un", "deux");
    std::string text = written(quiz.get());
    EXPECT_EQ(0u, text.find(u8"# Source du quiz : refaites le quiz avec  quizmake quiz.toml -o QUIZ.exe\n"))
        << text;
    EXPECT_TRUE(contains(text, u8"\n# codes[k] s'affiche quand k questions sont résolues.\ncodes = ["))
        << text;

    std::unique_ptr<QuizSource> parsed = std::make_unique<QuizSource>();
    MakerReport report;
    ASSERT_EQ(1, parseQuizSource(text.data(), text.size(), "quiz.toml", parsed.get(), &report)) << text;
    EXPECT_TRUE(sameQuiz(quiz->quiz, parsed->quiz)) << text;
}

} // namespace
