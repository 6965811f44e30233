// The quiz a file at quizmake's output already holds, read from the file's
// bytes, and whether the answers its pupils saved fit the quiz that
// replaces it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "earlier_quiz.h"
#include "pe_image_builder.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"
#include "quiz_owner.h"

namespace {

// Holds bare pointers, so the texts must outlive it; the tests use string literals. answer2 is ""
// when a question has one answer.
struct Question {
    const char *answer1;
    const char *answer2;
    const char *text;
};

// A quiz record of the given questions, with a title that no comparison
// of answers should look at.
std::unique_ptr<QuizOwner> quizOf(int answersPerQuestion, const std::vector<Question> &questions,
                                  const char *title = "Capitales")
{
    // The record is owned through a pointer, so its address stays the same when the owner is moved
    // into a table of cases.
    std::unique_ptr<QuizOwner> owner = std::make_unique<QuizOwner>();
    Quiz *quiz = &owner->quiz;
    copyText(quiz->title, title);
    quiz->answersPerQuestion = answersPerQuestion;
    // The count comes from the list, so it matches the number of questions appended below.
    quiz->questionCount = static_cast<int>(questions.size());
    for (const Question &q : questions)
        appendQuestion(quiz, q.answer1, q.answer2, q.text);
    return owner;
}

// The order matters: the tests refer to these by index to shift, swap or drop questions, and the
// reading test expects "Oslo" at index 2.
const std::vector<Question> Capitals = {
    {"Paris", "", "France"}, {"Rome", "", "Italie"}, {"Oslo", "", "Norvège"}};

// The bytes under test in a block of their exact size, so that a read past
// the end is caught by the sanitizers.
int readFrom(const std::string &file, Quiz *quiz)
{
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[file.size() + 1]);
    memcpy(bytes.get(), file.data(), file.size());
    // The block is freed on return, so the quiz must keep its own copies of the texts. The reading
    // test relies on this when it looks at an answer after the call.
    return readEarlierQuiz(bytes.get(), file.size(), quiz);
}

// A file counts as a quiz when it holds both the quiz data and the score codes; with either one
// missing it is EarlierNotAQuiz. With both present but data that is too long or can't be unpacked,
// it is EarlierQuizDamaged.
TEST(EarlierQuiz, ReadsTheQuestionsOfAQuizAndNothingFromAnyOtherFile)
{
    std::unique_ptr<QuizOwner> capitals = quizOf(1, Capitals);
    std::string data = packedString(serializeQuizData(&capitals->quiz));
    std::string codes = packedString(serializeQuizCodes(&capitals->quiz));
    // Empty data would spoil the cases below: the resource would hold nothing, and the file "cut
    // short" by half the data's size would not be cut at all.
    ASSERT_FALSE(data.empty());
    TestResource quizData = {PatchResourceType, 0, QuizDataResource, 1036, data};
    TestResource scoreCodes = {PatchResourceType, 0, ScoreCodesResource, 1036, codes};
    // An extra resource that must not disturb the reading of a quiz, and that does not make a quiz
    // when it stands alone.
    TestResource picture = {MediaResourceType, 0, MediaResourceBase + 1, 1036, "GIF89a"};
    std::string quiz = buildPeImage({quizData, scoreCodes, picture});
    struct Case {
        const char *name;
        std::string file;
        int expected;
    } cases[] = {
        {"a quiz", quiz, EarlierQuizRead},
        {"a text file", "kind = \"text\"\n", EarlierNotAQuiz},
        {"an empty file", "", EarlierNotAQuiz},
        {"a program without resources", buildPeImage({}), EarlierNotAQuiz},
        {"a program with pictures only", buildPeImage({picture}), EarlierNotAQuiz},
        {"quiz data without codes", buildPeImage({quizData}), EarlierNotAQuiz},
        {"codes without quiz data", buildPeImage({scoreCodes}), EarlierNotAQuiz},
        {"a quiz cut short", quiz.substr(0, quiz.size() - data.size() / 2), EarlierNotAQuiz},
        {"quiz data that does not unpack",
         buildPeImage({{PatchResourceType, 0, QuizDataResource, 1036, "not packed"}, scoreCodes}),
         EarlierQuizDamaged},
        {"quiz data past what the player reads",
         buildPeImage({{PatchResourceType, 0, QuizDataResource, 1036, std::string(70000, 'x')}, scoreCodes}),
         EarlierQuizDamaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QuizOwner read;
        EXPECT_EQ(c.expected, readFrom(c.file, &read.quiz));
        // The quiz is looked at after a successful read only; for the other results the table
        // makes no promise about its contents.
        if (c.expected == EarlierQuizRead) {
            // The round trip through packing, file and reading must keep whatever answersFit
            // compares, so the quiz read back fits the one it was made from.
            EXPECT_EQ(1, answersFit(&read.quiz, &capitals->quiz));
            EXPECT_EQ(3, read.quiz.questionCount);
            EXPECT_STREQ("Oslo", questionAt(&read.quiz, 2)->answer1);
        }
    }
}

// Saved answers belong to field numbers, so they fit as long as the questions both quizzes share
// stand at the same positions unchanged. Adding or dropping at the end moves nothing. Adding
// "Bern" at the top moves "Paris" from field 1 to field 2, and a pupil's "Paris" would then answer
// the wrong question.
TEST(EarlierQuiz, AnswersFitOnlyWhenEveryFieldKeepsItsQuestion)
{
    std::unique_ptr<QuizOwner> earlier = quizOf(1, Capitals);
    // Two answers a question, so that a change in the second answer alone can be tested: "Rome",
    // "Italie" against "Rome", "Rome".
    std::unique_ptr<QuizOwner> earlierPairs = quizOf(2, {{"Paris", "France", ""}, {"Rome", "Italie", ""}});
    struct Case {
        const char *name;
        // Borrowed from one of the two owners above, which outlive the table, while made is owned
        // by the row itself.
        const Quiz *earlier;
        std::unique_ptr<QuizOwner> made;
        int fits;
    } cases[] = {
        {"the same questions", &earlier->quiz, quizOf(1, Capitals), 1},
        {"another title", &earlier->quiz, quizOf(1, Capitals, "Villes"), 1},
        {"a question added at the end", &earlier->quiz,
         quizOf(1, {Capitals[0], Capitals[1], Capitals[2], {"Bern", "", "Suisse"}}), 1},
        {"the last question taken away", &earlier->quiz, quizOf(1, {Capitals[0], Capitals[1]}), 1},
        {"a question added at the top", &earlier->quiz,
         quizOf(1, {{"Bern", "", "Suisse"}, Capitals[0], Capitals[1], Capitals[2]}), 0},
        {"the first question taken away", &earlier->quiz, quizOf(1, {Capitals[1], Capitals[2]}), 0},
        {"two questions swapped", &earlier->quiz, quizOf(1, {Capitals[1], Capitals[0], Capitals[2]}), 0},
        {"an answer changed", &earlier->quiz, quizOf(1, {Capitals[0], {"Roma", "", "Italie"}, Capitals[2]}),
         0},
        {"a question's text changed", &earlier->quiz,
         quizOf(1, {Capitals[0], Capitals[1], {"Oslo", "", "Norvège ?"}}), 0},
        {"a second answer to each question", &earlier->quiz,
         quizOf(2, {{"Paris", "x", "France"}, {"Rome", "y", "Italie"}, {"Oslo", "z", "Norvège"}}), 0},
        {"a second answer changed", &earlierPairs->quiz,
         quizOf(2, {{"Paris", "France", ""}, {"Rome", "Rome", ""}}), 0},
        {"the same pairs", &earlierPairs->quiz, quizOf(2, {{"Paris", "France", ""}, {"Rome", "Italie", ""}}),
         1},
    };
    // The row is taken by reference because it owns a unique_ptr and can't be copied.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier quiz goes first and its replacement second.
        EXPECT_EQ(c.fits, answersFit(c.earlier, &c.made->quiz));
    }
}

} // namespace
