/*
 * Tests the question list that a quiz record owns: how it is started, appended to, looked up by
 * index and freed. The fixture runs initQuiz before each test and freeQuestions after it, so a
 * test only appends and looks. The checks follow the list from both ends, at indices outside it,
 * with texts too long to keep, and after it was emptied.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quiz/quiz.h"

namespace {

struct RecordTest : ::testing::Test {
    Quiz quiz;
    void SetUp() override
    {
        initQuiz(&quiz);
    }
    void TearDown() override
    {
        freeQuestions(&quiz);
    }
};

TEST_F(RecordTest, InitGivesEveryFieldADefinedStart)
{
    Quiz dirty;
    // A stack record might happen to be zero; the 0xAB fill makes sure that the values checked
    // come from initQuiz.
    memset(&dirty, 0xAB, sizeof dirty);
    initQuiz(&dirty);
    EXPECT_EQ(dirty.kind, Text);
    EXPECT_EQ(dirty.revealMode, CaptionText);
    EXPECT_EQ(dirty.questionCount, 0);
    EXPECT_EQ(dirty.answersPerQuestion, 0);
    EXPECT_STREQ(dirty.title, "");
    EXPECT_STREQ(dirty.secondAnswerLabel, "");
    EXPECT_STREQ(dirty.codes[0], "");
    EXPECT_STREQ(dirty.codes[MaxQuestions - 1], "");
    EXPECT_EQ(dirty.boardColour, static_cast<unsigned>(NeutralBoardColour));
    EXPECT_EQ(dirty.head, nullptr);
    EXPECT_EQ(dirty.tail, nullptr);
}

TEST_F(RecordTest, EmptyListGivesNoneForEveryIndex)
{
    for (int index : {0, 1, 84, -1})
        EXPECT_EQ(questionAt(&quiz, index), nullptr) << index;
}

TEST_F(RecordTest, FirstAppendIsHeadAndTail)
{
    appendQuestion(&quiz, "orme", "titi", "q");
    ASSERT_NE(quiz.head, nullptr);
    EXPECT_EQ(quiz.head, quiz.tail);
    EXPECT_EQ(quiz.head->prev, nullptr);
    EXPECT_EQ(quiz.head->next, nullptr);
    EXPECT_STREQ(quiz.head->answer1, "orme");
    EXPECT_STREQ(quiz.head->answer2, "titi");
    EXPECT_STREQ(quiz.head->questionText, "q");
    EXPECT_STREQ(quiz.head->revealCaption, "");
}

TEST_F(RecordTest, IndexPastTheEndOrNegativeGivesTheLastNode)
{
    appendQuestion(&quiz, "orme", "titi", "titi");
    appendQuestion(&quiz, "brindille", "plouf", "titi");
    QuestionNode *first = quiz.head;
    QuestionNode *second = quiz.tail;
    EXPECT_EQ(questionAt(&quiz, 0), first);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so it
    // cannot be negated in one.
    for (int index : {1, 5, 84, -1, -2147483647 - 1})
        EXPECT_EQ(questionAt(&quiz, index), second) << index;
}

TEST_F(RecordTest, ListLinksBothWaysInOrderOfAppends)
{
    const char *names[] = {"a", "b", "c", "d"};
    for (const char *name : names)
        appendQuestion(&quiz, name, "", "");
    int i = 0;
    for (QuestionNode *node = quiz.head; node; node = node->next, ++i) {
        EXPECT_STREQ(node->answer1, names[i]);
        EXPECT_EQ(questionAt(&quiz, i), node);
    }
    // Reaching 4 here and -1 below shows that both walks visited all four nodes; a list cut short
    // would pass the comparisons inside the loops.
    EXPECT_EQ(i, 4);
    i = 3;
    for (QuestionNode *node = quiz.tail; node; node = node->prev, --i)
        EXPECT_STREQ(node->answer1, names[i]);
    EXPECT_EQ(i, -1);
}

TEST_F(RecordTest, LongTextsAreCutTo259Characters)
{
    std::string longText(400, 'x');
    appendQuestion(&quiz, longText.c_str(), longText.c_str(), longText.c_str());
    EXPECT_EQ(strlen(quiz.head->answer1), 259u);
    EXPECT_EQ(strlen(quiz.head->answer2), 259u);
    EXPECT_EQ(strlen(quiz.head->questionText), 259u);
}

TEST_F(RecordTest, FreeEmptiesTheList)
{
    // The first call has no nodes to free, and TearDown calls it again on the emptied list.
    freeQuestions(&quiz);
    EXPECT_EQ(quiz.head, nullptr);
    appendQuestion(&quiz, "a", "", "");
    appendQuestion(&quiz, "b", "", "");
    freeQuestions(&quiz);
    EXPECT_EQ(quiz.head, nullptr);
    EXPECT_EQ(quiz.tail, nullptr);
    EXPECT_EQ(questionAt(&quiz, 0), nullptr);
}

} // namespace
