#include "board/answer_reset.h"

#include "board/answer_check.h"
#include "board/answer_saving.h"
#include "board/board_controls.h"
#include "board/board_ids.h"
#include "board/question_picture.h"
#include "board/score.h"
#include "quiz/quiz_resources.h"
#include "run/player_state.h"

namespace {

// A revealed picture stays for the rest of a run whatever the fields hold,
// so every question's own picture is shown again, as the layout shows it.
void showOwnPictures(const Quiz *quiz, HWND board)
{
    for (int question = 1; question <= quiz->questionCount; ++question)
        if (boardControl(board, PictureBoxBase + question))
            showQuestionPicture(board, question, questionPicture(MediaResourceBase + question));
}

} // namespace

// Judging each emptied field gives what the layout of a fresh start gives:
// "?", no caption, and the header recounted, once, when all are judged.
void clearAllAnswers(HWND board)
{
    const Quiz *quiz = gPlayer.quiz;
    if (!quiz || !board)
        return;
    holdScoreUpdates();
    // Fields exist only for one or two answers a question.
    int perQuestion = quiz->answersPerQuestion;
    int fields = perQuestion == 1 || perQuestion == 2 ? quiz->questionCount * perQuestion : 0;
    for (int k = 1; k <= fields; ++k) {
        setBoardControlText(board, AnswerFieldBase + k, "");
        checkAnswerField(quiz, board, AnswerFieldBase + k);
    }
    if (quiz->kind == Picture && quiz->revealMode == SecondPicture)
        showOwnPictures(quiz, board);
    releaseScoreUpdates(quiz, board);
    saveAnswers();
}
