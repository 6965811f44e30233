// Compares two quiz records field by field and names the first field that
// differs, so a failed round trip says where it went wrong instead of
// showing two long byte strings. The brush is a handle of one run and is
// left out; the question lists are compared node by node, links included.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quiz/quiz.h"

namespace quiz_record_diff {

// Puts quotes around a text so that an empty one, or a space at either end, shows in the message.
// The text must be a terminated string, not null.
inline std::string quoted(const char *text)
{
    return std::string("\"") + text + "\"";
}

// Returns true and fills *difference when the texts differ, and leaves *difference alone when they
// match. Callers chain the calls with ||, so the first difference ends the chain and its message
// is the one kept. strcmp compares bytes, so case and accents count.
inline bool differentText(const std::string &field, const char *expected, const char *actual,
                          std::string *difference)
{
    if (strcmp(expected, actual) == 0)
        return false;
    *difference = field + ": expected " + quoted(expected) + ", got " + quoted(actual);
    return true;
}

// Keeps the contract of differentText for numbers: true means different, and *difference is
// written in that case alone.
inline bool differentNumber(const std::string &field, long long expected, long long actual,
                            std::string *difference)
{
    if (expected == actual)
        return false;
    *difference = field + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual);
    return true;
}

// The first broken link of one record's list, or "".
inline std::string brokenLink(const Quiz &quiz, const char *which)
{
    // Starts at null because the head must have no node before it. With an empty list it stays
    // null, and the tail must then be null too.
    const QuestionNode *previous = nullptr;
    int number = 1;
    for (const QuestionNode *node = quiz.head; node; node = node->next, ++number) {
        if (node->prev != previous)
            return std::string(which) + " question " + std::to_string(number)
                   + ": prev is not the node before it";
        previous = node;
    }
    // A walk along next never looks at tail, so a tail left on an older node has to be checked
    // apart.
    if (quiz.tail != previous)
        return std::string(which) + " tail is not the last node";
    return "";
}

// Compares contents first, then lengths, then links, so a wrong text is reported ahead of a wrong
// pointer.
inline std::string firstQuestionDifference(const Quiz &expected, const Quiz &actual)
{
    std::string difference;
    const QuestionNode *want = expected.head;
    const QuestionNode *got = actual.head;
    int number = 1;
    for (; want && got; want = want->next, got = got->next, ++number) {
        std::string question = "question " + std::to_string(number) + " ";
        if (differentText(question + "answer1", want->answer1, got->answer1, &difference)
            || differentText(question + "answer2", want->answer2, got->answer2, &difference)
            || differentText(question + "questionText", want->questionText, got->questionText, &difference)
            || differentText(question + "revealCaption", want->revealCaption, got->revealCaption,
                             &difference))
            return difference;
        for (int j = 0; j < 2; ++j) {
            std::string others = question + "otherAnswers[" + std::to_string(j) + "]";
            // The counts come before the texts: once they are equal, the loop below can take its
            // bound from the expected side and still fit the other.
            if (differentNumber(others + ".count", want->otherAnswers[j].count, got->otherAnswers[j].count,
                                &difference))
                return difference;
            // The second bound stops the loop at the table's limit even if both records hold the
            // same oversized count.
            for (int i = 0; i < want->otherAnswers[j].count && i < MaxAcceptedAnswers - 1; ++i)
                if (differentText(others + "[" + std::to_string(i) + "]", want->otherAnswers[j].texts[i],
                                  got->otherAnswers[j].texts[i], &difference))
                    return difference;
        }
    }
    // The loop ends when either list runs out, so number is already that of the first unmatched
    // node. With 3 nodes expected and 2 found, it says question 3 is missing.
    if (want)
        return "question " + std::to_string(number) + ": missing (fewer nodes than expected)";
    if (got)
        return "question " + std::to_string(number) + ": unexpected (more nodes than expected)";
    std::string link = brokenLink(expected, "expected");
    return link.empty() ? brokenLink(actual, "actual") : link;
}

} // namespace quiz_record_diff

// "" when the two records hold the same quiz, else the first field that
// differs, with both values.
inline std::string firstQuizDifference(const Quiz &expected, const Quiz &actual)
{
    using namespace quiz_record_diff;
    std::string difference;
    // The order of this chain is the order in which differences are reported. questionCount is
    // compared as a stored number here; the real number of nodes is checked later by the walk over
    // the lists.
    if (differentNumber("kind", expected.kind, actual.kind, &difference)
        || differentText("title", expected.title, actual.title, &difference)
        || differentText("author", expected.author, actual.author, &difference)
        || differentText("explanation", expected.explanation, actual.explanation, &difference)
        || differentText("firstAnswerLabel", expected.firstAnswerLabel, actual.firstAnswerLabel, &difference)
        || differentText("secondAnswerLabel", expected.secondAnswerLabel, actual.secondAnswerLabel,
                         &difference)
        || differentNumber("questionCount", expected.questionCount, actual.questionCount, &difference)
        || differentNumber("answersPerQuestion", expected.answersPerQuestion, actual.answersPerQuestion,
                           &difference)
        || differentNumber("revealMode", expected.revealMode, actual.revealMode, &difference)
        || differentNumber("boardColour", expected.boardColour, actual.boardColour, &difference))
        return difference;
    // Goes through all MaxQuestions codes, not just the first questionCount, so a text left in an
    // unused slot counts as a difference.
    for (int k = 0; k < MaxQuestions; ++k)
        if (differentText("codes[" + std::to_string(k) + "]", expected.codes[k], actual.codes[k],
                          &difference))
            return difference;
    return firstQuestionDifference(expected, actual);
}

// For EXPECT_TRUE(sameQuiz(expected, actual)): the failure names the field.
inline testing::AssertionResult sameQuiz(const Quiz &expected, const Quiz &actual)
{
    std::string difference = firstQuizDifference(expected, actual);
    if (difference.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the records differ first in " << difference;
}
