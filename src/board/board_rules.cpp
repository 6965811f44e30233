/*
 * Derives what the board shows from the quiz and from texts fetched through the caller's callback,
 * keeping no state between calls. A check maps a field number to its question and answer, judges
 * the typed text against each accepted answer, and from the best verdict decides on the reveal and
 * the caption. The solved count works from the verdict labels instead, so they must be up to date
 * before it is called; its result feeds the score and code texts.
 */
#include "board/board_rules.h"

#include <cstdio>
#include <cstring>

#include "board/board_geometry.h"
#include "judge/judge.h"
#include "quiz/quiz_alternatives.h"
#include "saved/saved_answers_format.h"

namespace {

// A missing callback and a null text both become "", so the comparisons and the judge always get a
// real string.
const char *textOf(BoardText text, void *context, int k)
{
    const char *value = text ? text(k, context) : nullptr;
    return value ? value : "";
}

// The verdicts from best to worst: the judge's order, "?" (nothing typed,
// whatever the answer) after them all.
const char *const VerdictsBestFirst[] = {VerdictRight,    VerdictAnagram, VerdictOneEdit,
                                         VerdictTwoEdits, VerdictTooLong, VerdictTooShort,
                                         VerdictNotFar,   VerdictSimilar, VerdictWrong};
enum { VerdictRankCount = sizeof VerdictsBestFirst / sizeof VerdictsBestFirst[0] };

// Compares pointers, not characters, so word must be one of the judge's own constants. A word not
// in the table, such as VerdictNone, ranks after the worst one.
int verdictRank(const char *word)
{
    for (int rank = 0; rank < VerdictRankCount; ++rank)
        if (word == VerdictsBestFirst[rank])
            return rank;
    return VerdictRankCount;
}

// The text is one of the field's accepted answers, raw text against raw text.
int isAcceptedExactly(const QuestionNode *node, int answer, const char *text)
{
    // A question with no accepted answer is matched only by an empty field.
    int count = acceptedAnswerCount(node, answer);
    if (count == 0)
        return text[0] == '\0';
    for (int i = 0; i < count; ++i)
        if (strcmp(text, acceptedAnswer(node, answer, i)) == 0)
            return 1;
    return 0;
}

// Every field of the question holds one of its accepted answers exactly.
int allAnswersExact(const Quiz *quiz, int question, const QuestionNode *node, BoardText fieldText,
                    void *context)
{
    // Each text is compared before the next is fetched, because the callback may reuse one buffer.
    for (int j = 1; j <= quiz->answersPerQuestion; ++j) {
        const char *text = textOf(fieldText, context, fieldNumber(question, j, quiz->answersPerQuestion));
        if (!isAcceptedExactly(node, j, text))
            return 0;
    }
    return 1;
}

} // namespace

int boardFieldCount(const Quiz *quiz)
{
    int perQuestion = quiz->answersPerQuestion;
    return perQuestion == 1 || perQuestion == 2 ? quiz->questionCount * perQuestion : 0;
}

void fieldQuestion(int k, int answersPerQuestion, int *question, int *answer)
{
    // With two answers, fields 5 and 6 both give question 3, as answers 1 and 2; otherwise field
    // and question numbers are the same.
    if (answersPerQuestion == 2) {
        *question = (k + 1) / 2;
        *answer = (k % 2) ? 1 : 2;
    } else {
        *question = k;
        *answer = 1;
    }
}

const char *storedAnswer(const QuestionNode *node, int answer)
{
    if (!node)
        return "";
    return answer == 2 ? node->answer2 : node->answer1;
}

const char *fieldVerdict(const QuestionNode *node, int answer, const char *typed)
{
    int count = acceptedAnswerCount(node, answer);
    if (count == 0)
        return judgeAnswer("", typed);
    const char *best = judgeAnswer(acceptedAnswer(node, answer, 0), typed);
    // Stops early once nothing can beat the verdict, and keeps the earlier one on a tie. If the
    // first answer gives VerdictWrong (rank 8) and the second VerdictOneEdit (rank 2), the result
    // is VerdictOneEdit.
    for (int i = 1; i < count && best != VerdictRight; ++i) {
        const char *verdict = judgeAnswer(acceptedAnswer(node, answer, i), typed);
        if (verdictRank(verdict) < verdictRank(best))
            best = verdict;
    }
    return best;
}

void checkOutcome(const Quiz *quiz, int k, BoardText fieldText, void *context, CheckOutcome *outcome)
{
    int question = 0, answer = 0;
    fieldQuestion(k, quiz->answersPerQuestion, &question, &answer);
    const QuestionNode *node = questionAt(quiz, question - 1);
    outcome->verdict = fieldVerdict(node, answer, textOf(fieldText, context, k));
    outcome->right = strcmp(outcome->verdict, VerdictRight) == 0;
    // The right verdict alone doesn't reveal: the raw texts of all the question's fields must also
    // match, so with two answers the first one solved waits for the other.
    outcome->reveal = outcome->right && (quiz->revealMode == SecondPicture || quiz->revealMode == CaptionText)
                      && allAnswersExact(quiz, question, node, fieldText, context);
    outcome->clearCaption = !outcome->right && quiz->kind == Picture;
}

int verdictClass(const char *word)
{
    if (strcmp(word, VerdictAnagram) == 0)
        return VerdictIsAnagram;
    if (strcmp(word, VerdictRight) == 0)
        return VerdictIsRight;
    if (strcmp(word, VerdictNone) == 0)
        return VerdictUnjudged;
    // Near misses such as VerdictOneEdit or VerdictTooLong share the wrong class; only the anagram
    // has a class of its own.
    return VerdictIsWrong;
}

const char *verdictClassName(int verdictClass)
{
    switch (verdictClass) {
    case VerdictIsRight:
        return "right";
    case VerdictIsAnagram:
        return "anagram";
    case VerdictIsWrong:
        return "wrong";
    }
    return "";
}

int labelReadsRight(const char *labelText)
{
    char read[LabelReadSize];
    snprintf(read, sizeof read, "%s", labelText ? labelText : "");
    return strcmp(read, VerdictRight) == 0;
}

int solvedCount(const Quiz *quiz, BoardText verdictText, void *context)
{
    int solved = 0;
    for (int q = 1; q <= quiz->questionCount; ++q) {
        // A question counts once, and only when all its labels read right: with two answers and
        // labels 1, 2, 3, 5 and 6 right, questions 1 and 3 make a count of 2.
        int all = 1;
        for (int j = 1; j <= quiz->answersPerQuestion && all; ++j)
            all = labelReadsRight(textOf(verdictText, context, fieldNumber(q, j, quiz->answersPerQuestion)));
        solved += all;
    }
    return solved;
}

void formatScore(int solved, int questionCount, char score[ScoreTextSize])
{
    snprintf(score, ScoreTextSize, " %d / %d", solved, questionCount);
}

const char *codeForSolved(const Quiz *quiz, int solved)
{
    if (solved <= 0)
        return "      ";
    // The table starts at one solved question, so a count of 1 reads codes[0].
    return solved <= MaxQuestions ? quiz->codes[solved - 1] : "";
}

const char *startingCodeText()
{
    return " xxxxxx";
}

int answersFileLineCount(const Quiz *quiz)
{
    return quiz->questionCount * quiz->answersPerQuestion;
}

int answersFileBytes(const Quiz *quiz, BoardText fieldText, void *context, char *buffer, int capacity)
{
    int lines = answersFileLineCount(quiz);
    int fields = boardFieldCount(quiz);
    int used = 0;
    // used is the offset for the next line, and a negative value from a line that didn't fit ends
    // the loop and is returned. Lines past the last field are written as empty ones, which keeps
    // the line count fixed by the quiz.
    for (int k = 1; k <= lines && used >= 0; ++k)
        used = appendAnswerLine(buffer, capacity, used, k <= fields ? textOf(fieldText, context, k) : "");
    return used;
}

int boardHeight(int kind, int questionCount)
{
    // An empty quiz is measured as if it had one question, so the row functions are given a
    // question number of at least 1.
    int n = questionCount > 1 ? questionCount : 1;
    int bottom = textRowY(n) + 40;
    if (kind == Picture || kind == Video)
        bottom = pictureRowY(n) + 110;
    else if (kind == Audio)
        bottom = audioRowY(n) + 215;
    return bottom > BoardMinimumHeight ? bottom : BoardMinimumHeight;
}
