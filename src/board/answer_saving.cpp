#include "board/answer_saving.h"

#include "board/board_controls.h"
#include "board/board_ids.h"
#include "board/board_rules.h"
#include "board/board_state.h"
#include "run/player_state.h"
#include "saved/saved_answers.h"

namespace {

// The file's bytes from the board's fields; -1 when they don't fit (they
// always do for a quiz the loader accepts).
int fieldBytes(HWND board)
{
    BoardTextReader reader = {board, ""};
    return answersFileBytes(gPlayer.quiz, boardFieldText, &reader, gBoardState.fieldBytes,
                            sizeof gBoardState.fieldBytes);
}

int boardToSave()
{
    return gPlayer.quiz && gPlayer.board && !storedAnswersKept();
}

} // namespace

// Without a board there are no fields to read: writing would turn every
// earlier answer into "*", so the file is left as it is.
int saveAnswers()
{
    if (!boardToSave())
        return 1;
    return writeAnswersFile(gBoardState.fieldBytes, fieldBytes(gPlayer.board));
}

// A board that is not visible saves nothing: its destruction hides it
// before it moves the focus out of a field, and by then the close has saved,
// or the student chose not to.
void saveChangedAnswers()
{
    if (!boardToSave() || !answerSavesWanted() || !IsWindowVisible(gPlayer.board))
        return;
    int length = fieldBytes(gPlayer.board);
    if (length >= 0 && answersDifferFromStored(gBoardState.fieldBytes, length))
        writeAnswersFile(gBoardState.fieldBytes, length);
}

void holdAnswerSaves()
{
    setAnswerSavesHeld(1);
}

void releaseAnswerSaves()
{
    setAnswerSavesHeld(0);
    saveChangedAnswers();
}

// Answers that the file already holds are not at risk: a quiz opened from a
// read-only folder and closed untouched asks nothing.
void saveAnswersOnClose(HWND owner)
{
    while (!saveAnswers()) {
        int length = fieldBytes(gPlayer.board);
        if (length >= 0 && !answersDifferFromStored(gBoardState.fieldBytes, length))
            return;
        if (!askToRetrySave(owner))
            return;
    }
}

void answersRestored(HWND board)
{
    int length = gPlayer.quiz && board ? fieldBytes(board) : -1;
    startSavingAnswers(gBoardState.fieldBytes, length);
}
