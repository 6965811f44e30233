#include "board/answer_check.h"

#include <cstring>

#include "board/board_controls.h"
#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "board/question_picture.h"
#include "board/score.h"
#include "judge/judge.h"
#include "quiz/quiz_resources.h"

namespace {

// The question a field belongs to, counted from 1, and which of its answers
// the field holds (1 or 2).
void fieldQuestion(const Quiz *quiz, int fieldId, int *question, int *answer)
{
    int k = fieldId - AnswerFieldBase;
    if (quiz->answersPerQuestion == 2) {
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

// A control that does not exist reads as an empty text.
void readControl(HWND board, int id, char text[260])
{
    readBoardControl(board, id, text);
}

// Every field of the question holds its stored answer exactly, raw text
// against raw text.
int allAnswersExact(const Quiz *quiz, HWND board, int question, const QuestionNode *node)
{
    for (int j = 1; j <= quiz->answersPerQuestion; ++j) {
        char text[260];
        readControl(board, AnswerFieldBase + fieldNumber(question, j, quiz->answersPerQuestion), text);
        if (strcmp(text, storedAnswer(node, j)) != 0)
            return 0;
    }
    return 1;
}

// The second picture is centred in the 210 x 210 square of the question's
// first picture, where that square currently lies on the scrolled board. A
// quiz without a box for the question decodes nothing.
void revealSecondPicture(HWND board, int question)
{
    if (!boardControl(board, PictureBoxBase + question))
        return;
    HBITMAP bitmap = questionPicture(RevealPictureResourceBase + question);
    if (bitmap)
        showQuestionPicture(board, question, bitmap);
}

void reveal(const Quiz *quiz, HWND board, int question, const QuestionNode *node)
{
    if (quiz->revealMode == SecondPicture)
        revealSecondPicture(board, question);
    else if (quiz->revealMode == CaptionText)
        setBoardControlText(board, CaptionLabelBase + question, node ? node->revealCaption : "");
}

} // namespace

void checkAnswerField(const Quiz *quiz, HWND board, int fieldId)
{
    int question = 0, answer = 0;
    fieldQuestion(quiz, fieldId, &question, &answer);
    const QuestionNode *node = questionAt(quiz, question - 1);

    char typed[260];
    readControl(board, fieldId, typed);
    const char *verdict = judgeAnswer(storedAnswer(node, answer), typed);
    int right = strcmp(verdict, VerdictRight) == 0;

    if (right && (quiz->revealMode == SecondPicture || quiz->revealMode == CaptionText)
        && allAnswersExact(quiz, board, question, node))
        reveal(quiz, board, question, node);
    // Only a picture board has caption labels; looking for one elsewhere would
    // walk every child of the board and find none.
    if (!right && quiz->kind == Picture)
        setBoardControlText(board, CaptionLabelBase + question, "");

    setBoardControlText(board, VerdictLabelBase + (fieldId - AnswerFieldBase), verdict);
    updateScore(quiz, board);
}
