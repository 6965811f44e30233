/*
 * Pins down the rules of the quiz board: how answers are saved as file lines, how fields map to
 * questions, how verdicts become classes, scores and codes, and where controls are laid out. Most
 * tests run a table of cases through one function and print the case with a failure. Those that
 * need a quiz build a TestQuiz, which lives for one test or one table row. Texts reach the rules
 * through the textAt callback, whose context is a vector of strings standing in for the fields or
 * verdict labels, so no window is needed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "board/board_places.h"
#include "board/board_rules.h"
#include "judge/judge.h"
#include "saved/saved_answers_format.h"

namespace {

// A quiz of count questions, answers a question, answer i is "A<i>" and
// "B<i>" for the second.
struct TestQuiz {
    Quiz quiz;
    // The answer count is stored as given, even 0, 3 or 255, so tests can reach the counts that
    // give no fields. A second answer text is stored just for a count of 2; any other count leaves
    // it empty.
    TestQuiz(int kind, int count, int answers, int reveal = 0)
    {
        initQuiz(&quiz);
        quiz.kind = kind;
        quiz.answersPerQuestion = answers;
        quiz.revealMode = reveal;
        for (int i = 1; i <= count; ++i) {
            std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
            appendQuestion(&quiz, a.c_str(), answers == 2 ? b.c_str() : "", "");
        }
        quiz.questionCount = count;
        // All MaxQuestions codes are filled, not just the first count, because ScoreAndCodeTexts
        // asks a quiz of 12 questions for the code of 90 solved. Index i holds "code<i+1>", so
        // "code90" sits at index 89.
        for (int i = 0; i < MaxQuestions; ++i)
            snprintf(quiz.codes[i], TextSize, "code%d", i + 1);
    }
    ~TestQuiz()
    {
        freeQuestions(&quiz);
    }
};

// The board's texts, field or label k at index k - 1; past the end, none.
const char *textAt(int k, void *context)
{
    // The context must point to a std::vector<std::string>, as the cast can't check it. The
    // returned pointer belongs to that vector and holds until its strings change.
    const std::vector<std::string> *texts = static_cast<const std::vector<std::string> *>(context);
    return k >= 1 && k <= (int)texts->size() ? (*texts)[k - 1].c_str() : nullptr;
}

// The list is taken by value so that callers can pass a braced list and its address can serve as
// the non-const context.
std::string fileOf(const Quiz *quiz, std::vector<std::string> fields)
{
    // One buffer serves all calls, so the bytes are copied into the returned string before the
    // next call overwrites them.
    static char buffer[AnswersFileCapacity];
    int length = answersFileBytes(quiz, textAt, &fields, buffer, sizeof buffer);
    // A negative length means the file did not fit. It becomes a text that matches no expected
    // file, so the comparison fails instead of building a string from a negative size.
    return length < 0 ? "<too long>" : std::string(buffer, length);
}

TEST(BoardRules, FieldCountsAndFileLines)
{
    struct Case {
        int questions, answers, fields, lines;
    };
    // Fields exist for one or two answers a question, but lines are always questions times
    // answers: 4 questions of 3 answers give 0 fields and 12 lines, and 2 of 255 give 510 lines.
    const Case cases[] = {{4, 1, 4, 4},  {4, 2, 8, 8},      {4, 0, 0, 0},
                          {4, 3, 0, 12}, {90, 2, 180, 180}, {2, 255, 0, 510}};
    for (const Case &c : cases) {
        TestQuiz t(Text, c.questions, c.answers);
        EXPECT_EQ(boardFieldCount(&t.quiz), c.fields) << c.questions << " x " << c.answers;
        EXPECT_EQ(answersFileLineCount(&t.quiz), c.lines) << c.questions << " x " << c.answers;
    }
}

TEST(BoardRules, AnswersFileBytes)
{
    TestQuiz one(Text, 3, 1);
    // An empty text and a missing one both become "*", so the line number still tells which field
    // a line belongs to.
    EXPECT_EQ(fileOf(&one.quiz, {"A1", "", "x y"}), "A1\r\n*\r\nx y\r\n");
    EXPECT_EQ(fileOf(&one.quiz, {}), "*\r\n*\r\n*\r\n");
    // An answer count that gives no fields still writes a "*" line for each
    // question and answer, whatever texts are handed.
    TestQuiz none(Text, 2, 3);
    EXPECT_EQ(fileOf(&none.quiz, {"A1", "A2"}), "*\r\n*\r\n*\r\n*\r\n*\r\n*\r\n");
    TestQuiz zero(Text, 2, 0);
    EXPECT_EQ(fileOf(&zero.quiz, {"A1"}), "");
    // A 259-character text is written whole; a longer one is cut to 259.
    TestQuiz longest(Text, 1, 1);
    std::string full(259, 'x'), longer(300, 'y');
    EXPECT_EQ(fileOf(&longest.quiz, {full}), full + "\r\n");
    EXPECT_EQ(fileOf(&longest.quiz, {longer}), std::string(259, 'y') + "\r\n");
    // "*" typed in a field is written as typed.
    EXPECT_EQ(fileOf(&longest.quiz, {"*"}), "*\r\n");
}

TEST(BoardRules, FieldQuestions)
{
    struct Case {
        int k, answers, question, answer;
    };
    // Fields count from 1 and run through the answers of a question before the next. With two
    // answers, field 5 follows the four fields of questions 1 and 2, so it is answer 1 of question
    // 3.
    const Case cases[] = {{1, 1, 1, 1}, {7, 1, 7, 1}, {1, 2, 1, 1},
                          {2, 2, 1, 2}, {5, 2, 3, 1}, {180, 2, 90, 2}};
    for (const Case &c : cases) {
        int question = 0, answer = 0;
        fieldQuestion(c.k, c.answers, &question, &answer);
        EXPECT_EQ(question, c.question) << c.k;
        EXPECT_EQ(answer, c.answer) << c.k;
        // fieldNumber must undo fieldQuestion: question 3, answer 1 of 2 gives (3 - 1) * 2 + 1 = 5
        // again.
        EXPECT_EQ(fieldNumber(question, answer, c.answers), c.k);
    }
}

TEST(BoardRules, VerdictClasses)
{
    EXPECT_EQ(verdictClass(VerdictNone), VerdictUnjudged);
    EXPECT_EQ(verdictClass(VerdictRight), VerdictIsRight);
    EXPECT_EQ(verdictClass(VerdictAnagram), VerdictIsAnagram);
    // Whatever is not exactly one of the three words above counts as wrong. Lower case, a trailing
    // space and the empty string are included to show that the comparison is exact.
    for (const char *word : {VerdictOneEdit, VerdictTwoEdits, VerdictTooLong, VerdictTooShort, VerdictNotFar,
                             VerdictSimilar, VerdictWrong, "", "bravo", "BRAVO "})
        EXPECT_EQ(verdictClass(word), VerdictIsWrong) << word;
    EXPECT_STREQ(verdictClassName(VerdictUnjudged), "");
    EXPECT_STREQ(verdictClassName(VerdictIsRight), "right");
    EXPECT_STREQ(verdictClassName(VerdictIsAnagram), "anagram");
    EXPECT_STREQ(verdictClassName(VerdictIsWrong), "wrong");
}

TEST(BoardRules, SolvedCountReadsNineCharacters)
{
    EXPECT_TRUE(labelReadsRight("BRAVO"));
    EXPECT_FALSE(labelReadsRight("BRAVO!"));
    EXPECT_FALSE(labelReadsRight(""));
    EXPECT_FALSE(labelReadsRight(nullptr));
    TestQuiz two(Text, 3, 2);
    // With two answers the labels pair up as (1, 2), (3, 4) and (5, 6), and a question is solved
    // when both of its labels read right. Question 1 passes, question 2 has a "FAUX", and question
    // 3 has one label.
    std::vector<std::string> labels = {"BRAVO", "BRAVO", "BRAVO", "FAUX", "BRAVO"};
    EXPECT_EQ(solvedCount(&two.quiz, textAt, &labels), 1); // question 3's second label was never made
    // The sixth label completes question 3, which raises the count from 1 to 2.
    labels.push_back("BRAVO");
    EXPECT_EQ(solvedCount(&two.quiz, textAt, &labels), 2);
    // Without fields a board has no verdict labels: nothing is solved.
    TestQuiz none(Text, 3, 3);
    std::vector<std::string> noLabels;
    EXPECT_EQ(solvedCount(&none.quiz, textAt, &noLabels), 0);
}

TEST(BoardRules, ScoreAndCodeTexts)
{
    TestQuiz t(Text, 12, 1);
    char score[ScoreTextSize];
    formatScore(3, 12, score);
    EXPECT_STREQ(score, " 3 / 12");
    formatScore(90, 90, score);
    EXPECT_STREQ(score, " 90 / 90");
    // Zero solved gives six spaces rather than an empty string; a count past the last code gives
    // the empty string. The quiz has 12 questions, yet 90 still finds its code, so the question
    // count does not limit the lookup.
    EXPECT_STREQ(codeForSolved(&t.quiz, 0), "      ");
    EXPECT_STREQ(codeForSolved(&t.quiz, 1), "code1");
    EXPECT_STREQ(codeForSolved(&t.quiz, 90), "code90");
    EXPECT_STREQ(codeForSolved(&t.quiz, 91), "");
}

TEST(BoardRules, CheckOutcomes)
{
    struct Case {
        // k is the number of the field being checked, while fields holds the texts of the board
        // from field 1 on. Each row needs at least one text, since the failure messages print
        // fields[0].
        int kind, answers, reveal, k;
        std::vector<std::string> fields;
        // A null verdict leaves the word unchecked for that row; the three flags are still
        // compared.
        const char *verdict;
        int right, revealed, cleared;
    };
    const Case cases[] = {
        {Picture, 1, CaptionText, 1, {"A1"}, VerdictRight, 1, 1, 0},
        {Picture, 1, 0, 1, {"A1"}, VerdictRight, 1, 0, 0},
        {Picture, 1, SecondPicture, 2, {"A1", "x"}, nullptr, 0, 0, 1},
        {Text, 1, CaptionText, 1, {"zz"}, nullptr, 0, 0, 0},
        // Right but not exact ("a1" is judged right): no reveal.
        {Picture, 1, CaptionText, 1, {"a1"}, nullptr, 1, 0, 0},
        // Two answers: the reveal waits for both.
        {Picture, 2, CaptionText, 1, {"A1", ""}, VerdictRight, 1, 0, 0},
        {Picture, 2, CaptionText, 2, {"A1", "B1"}, VerdictRight, 1, 1, 0},
        {Video, 1, CaptionText, 1, {""}, VerdictNone, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // Two questions are enough for field 2 of a one-answer quiz to belong to question 2. There
        // "x" is judged against "A2", which is wrong, and with SecondPicture this clears the
        // caption.
        TestQuiz t(c.kind, 2, c.answers, c.reveal);
        std::vector<std::string> fields = c.fields;
        CheckOutcome outcome;
        checkOutcome(&t.quiz, c.k, textAt, (void *)&fields, &outcome);
        if (c.verdict)
            EXPECT_STREQ(outcome.verdict, c.verdict) << c.fields[0];
        EXPECT_EQ(outcome.right, c.right) << c.fields[0];
        EXPECT_EQ(outcome.reveal, c.revealed) << c.fields[0];
        EXPECT_EQ(outcome.clearCaption, c.cleared) << c.fields[0];
    }
}

TEST(BoardRules, BoardHeights)
{
    struct Case {
        int kind, questions, height;
    };
    // A text board takes 25 a question plus 25, but never less than 550: 22 questions give 575, 90
    // give 2275, and 1 would give 50 and is raised to 550. Kind 7 follows the text rule, 30 * 25 +
    // 25 = 775.
    const Case cases[] = {{Text, 1, 550},    {Text, 22, 575},  {Text, 90, 2275}, {Picture, 4, 650},
                          {Video, 90, 9330}, {Audio, 22, 955}, {Audio, 0, 550},  {7, 30, 775}};
    for (const Case &c : cases)
        EXPECT_EQ(boardHeight(c.kind, c.questions), c.height) << c.kind << " " << c.questions;
}

struct PlaceCase {
    int kind, question, answers;
    // The expected controls in creation order. The test compares by index, so a swapped pair fails
    // even when both places are right.
    std::vector<BoardPlace> places;
};

TEST(BoardPlaces, EveryControlOfAQuestionInCreationOrder)
{
    // The number in a place is the question for its labels, buttons and pictures, but the field
    // for answer fields and verdict labels: question 90 with two answers owns fields 179 and 180.
    const PlaceCase cases[] = {
        {Text,
         1,
         1,
         {{QuestionLabelRole, 1, 50, 10, 550, 20},
          {NumberLabelRole, 1, 30, 13, 19, 17},
          {AnswerFieldRole, 1, 615, 10, 100, 20},
          {VerdictLabelRole, 1, 720, 9, 90, 21}}},
        // Two answers on a text row: the second field reaches into the next row.
        {Text,
         2,
         2,
         {{QuestionLabelRole, 2, 50, 35, 550, 20},
          {NumberLabelRole, 2, 30, 38, 19, 17},
          {AnswerFieldRole, 3, 615, 35, 75, 21},
          {VerdictLabelRole, 3, 695, 36, 60, 17},
          {AnswerFieldRole, 4, 615, 55, 75, 21},
          {VerdictLabelRole, 4, 695, 56, 60, 17}}},
        {Picture,
         4,
         1,
         {{PictureSquareRole, 4, 50, 330, 210, 210},
          {CaptionRole, 4, 50, 596, 210, 35},
          {NumberLabelRole, 4, 30, 552, 19, 17},
          {AnswerFieldRole, 4, 50, 550, 210, 20},
          {VerdictLabelRole, 4, 50, 569, 210, 21}}},
        {Audio,
         22,
         1,
         {{PlayButtonRole, 22, 60, 900, 20, 21},
          {StopButtonRole, 22, 60, 921, 20, 20},
          {NumberLabelRole, 22, 40, 902, 19, 17},
          {AnswerFieldRole, 22, 80, 900, 170, 20},
          {VerdictLabelRole, 22, 80, 919, 170, 21}}},
        {Video,
         90,
         2,
         {{PlayButtonRole, 90, 585, 9180, 20, 20},
          {StopButtonRole, 90, 585, 9200, 20, 20},
          {VideoBoxRole, 90, 585, 9020, 200, 150},
          {NumberLabelRole, 90, 560, 9184, 19, 17},
          {AnswerFieldRole, 179, 605, 9180, 155, 21},
          {VerdictLabelRole, 179, 765, 9181, 60, 17},
          {AnswerFieldRole, 180, 605, 9200, 155, 21},
          {VerdictLabelRole, 180, 765, 9201, 60, 17}}},
        // No fields for another answer count; another kind is laid out as text without its question.
        {Audio,
         1,
         3,
         {{PlayButtonRole, 1, 60, 60, 20, 21},
          {StopButtonRole, 1, 60, 81, 20, 20},
          {NumberLabelRole, 1, 40, 62, 19, 17}}},
        {9,
         1,
         1,
         {{NumberLabelRole, 1, 30, 13, 19, 17},
          {AnswerFieldRole, 1, 615, 10, 100, 20},
          {VerdictLabelRole, 1, 720, 9, 90, 21}}},
    };
    for (const PlaceCase &c : cases) {
        BoardPlace places[MostQuestionPlaces];
        int count = questionPlaces(c.kind, c.question, c.answers, places);
        // Stops the test on a wrong count, because the loop below would otherwise read past the
        // end of the expected places.
        ASSERT_EQ(count, (int)c.places.size()) << c.kind << " " << c.question;
        for (int i = 0; i < count; ++i) {
            const BoardPlace &want = c.places[i], &got = places[i];
            EXPECT_EQ(got.role, want.role) << c.kind << " " << c.question << " #" << i;
            EXPECT_EQ(got.number, want.number) << c.kind << " " << c.question << " #" << i;
            EXPECT_EQ(got.x, want.x) << c.kind << " " << c.question << " #" << i;
            EXPECT_EQ(got.y, want.y) << c.kind << " " << c.question << " #" << i;
            EXPECT_EQ(got.width, want.width) << c.kind << " " << c.question << " #" << i;
            EXPECT_EQ(got.height, want.height) << c.kind << " " << c.question << " #" << i;
        }
    }
}

TEST(BoardPlaces, RowLabelsStartEachRowOfThree)
{
    BoardPlace places[2];
    EXPECT_EQ(rowLabelPlaces(2, places), 0);
    EXPECT_EQ(rowLabelPlaces(3, places), 0);
    // Three questions share a row, so question 4 opens the second one and gets two labels, 20
    // apart in height. The assertion must hold before places is read, as nothing else fills it.
    ASSERT_EQ(rowLabelPlaces(4, places), 2);
    EXPECT_EQ(places[0].role, RowLabelFirstRole);
    EXPECT_EQ(places[0].x, 3);
    EXPECT_EQ(places[0].y, 182);
    EXPECT_EQ(places[0].width, 45);
    EXPECT_EQ(places[1].role, RowLabelSecondRole);
    EXPECT_EQ(places[1].y, 202);
    EXPECT_EQ(places[1].width, 52);
    EXPECT_STREQ(boardPlaceRoleName(AnswerFieldRole), "field");
    EXPECT_STREQ(boardPlaceRoleName(RowLabelFirstRole), "row-label-first");
    // Numbers on either side of the roles give an empty name instead of reading outside the names.
    EXPECT_STREQ(boardPlaceRoleName(11), "");
    EXPECT_STREQ(boardPlaceRoleName(-1), "");
}

} // namespace
