#include "board/answer_check.h"

#include "board/board_controls.h"
#include "board/board_ids.h"
#include "board/board_rules.h"
#include "board/question_picture.h"
#include "board/score.h"
#include "quiz/quiz_resources.h"

namespace {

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
        setBoardLabelText(board, CaptionLabelBase + question, node ? node->revealCaption : "");
}

} // namespace

void checkAnswerField(const Quiz *quiz, HWND board, int fieldId)
{
    int k = fieldId - AnswerFieldBase;
    int question = 0, answer = 0;
    fieldQuestion(k, quiz->answersPerQuestion, &question, &answer);
    BoardTextReader reader = {board, ""};
    CheckOutcome outcome;
    checkOutcome(quiz, k, boardFieldText, &reader, &outcome);

    if (outcome.reveal)
        reveal(quiz, board, question, questionAt(quiz, question - 1));
    // Only a picture board has caption labels; looking for one elsewhere would
    // walk every child of the board and find none.
    if (outcome.clearCaption)
        setBoardLabelText(board, CaptionLabelBase + question, "");

    setBoardLabelText(board, VerdictLabelBase + k, outcome.verdict);
    updateScore(quiz, board);
}
