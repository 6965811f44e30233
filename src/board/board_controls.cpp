#include "board/board_controls.h"

#include <cstring>

#include "board/board_ids.h"

namespace {

enum {
    FirstKeptId = AnswerFieldBase + 1,     // field 1
    LastKeptId = PictureBoxBase + 90,     // the last picture box
    KeptIds = LastKeptId - FirstKeptId + 1
};

// --- Controls found so far (user-interface thread only) ---
HWND gKeptBoard = nullptr;    // the board they belong to
HWND gKept[KeptIds];

} // namespace

HWND boardControl(HWND board, int id)
{
    if (id < FirstKeptId || id > LastKeptId)
        return GetDlgItem(board, id);
    if (board != gKeptBoard) {
        memset(gKept, 0, sizeof gKept);
        gKeptBoard = board;
    }
    HWND *kept = &gKept[id - FirstKeptId];
    if (*kept && GetDlgCtrlID(*kept) == id && GetParent(*kept) == board)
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
    if (control)
        SetWindowTextA(control, text);
}
