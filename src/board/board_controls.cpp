#include "board/board_controls.h"

#include <cstring>

#include "board/board_ids.h"
#include "board/board_paints.h"
#include "board/board_rules.h"
#include "board/board_state.h"

namespace {

// The place of id among the kept controls of board, or none for other ids.
HWND *keptPlace(HWND board, int id)
{
    if (id < FirstKeptId || id > LastKeptId)
        return nullptr;
    if (board != gBoardState.keptBoard) {
        memset(gBoardState.kept, 0, sizeof gBoardState.kept);
        gBoardState.keptBoard = board;
    }
    return &gBoardState.kept[id - FirstKeptId];
}

// Still the board's child of that id.
int stillThere(HWND board, int id, HWND control)
{
    return control && GetDlgCtrlID(control) == id && GetParent(control) == board;
}

} // namespace

// Only the first control of an id counts, as for GetDlgItem.
void keepBoardControl(HWND board, int id, HWND control)
{
    HWND *kept = keptPlace(board, id);
    if (kept && !stillThere(board, id, *kept))
        *kept = control;
}

HWND boardControl(HWND board, int id)
{
    HWND *kept = keptPlace(board, id);
    if (!kept)
        return GetDlgItem(board, id);
    if (stillThere(board, id, *kept))
        return *kept;
    *kept = GetDlgItem(board, id);
    return *kept;
}

void readBoardControl(HWND board, int id, char text[260])
{
    text[0] = 0;
    HWND control = boardControl(board, id);
    if (control)
        GetWindowTextA(control, text, 260);
}

void setBoardControlText(HWND board, int id, const char *text)
{
    HWND control = boardControl(board, id);
    if (!control)
        return;
    noteControlChange(board, id);
    SetWindowTextA(control, text);
}

// A text of 259 characters or more might match only the part read back, so
// it is always set.
void setBoardLabelText(HWND board, int id, const char *text)
{
    HWND control = boardControl(board, id);
    if (!control)
        return;
    char shown[260] = "";
    if (strlen(text) < sizeof shown - 1) {
        GetWindowTextA(control, shown, sizeof shown);
        if (strcmp(shown, text) == 0)
            return;
    }
    noteControlChange(board, id);
    SetWindowTextA(control, text);
}

const char *boardFieldText(int k, void *reader)
{
    BoardTextReader *board = static_cast<BoardTextReader *>(reader);
    readBoardControl(board->board, AnswerFieldBase + k, board->text);
    return board->text;
}

const char *boardVerdictText(int k, void *reader)
{
    BoardTextReader *board = static_cast<BoardTextReader *>(reader);
    board->text[0] = 0;
    HWND label = boardControl(board->board, VerdictLabelBase + k);
    if (label)
        GetWindowTextA(label, board->text, LabelReadSize);
    return board->text;
}
