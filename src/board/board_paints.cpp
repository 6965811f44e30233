#include "board/board_paints.h"

#include <cstdlib>
#include <cstring>

#include "board/board_controls.h"
#include "board/board_ids.h"
#include "board/board_state.h"
#include "run/player_state.h"

namespace {

int byLastChange(const void *a, const void *b)
{
    int first = gBoardState.heldChanges[*static_cast<const int *>(a)];
    int second = gBoardState.heldChanges[*static_cast<const int *>(b)];
    return (first > second) - (first < second);
}

// Some part of control lies in the board's client area.
int inView(HWND board, HWND control)
{
    RECT view, place, common;
    GetClientRect(board, &view);
    MapWindowPoints(board, nullptr, reinterpret_cast<POINT *>(&view), 2);
    GetWindowRect(control, &place);
    return IntersectRect(&common, &view, &place);
}

// An edit control marks itself to be painted when its text changes; a
// static one paints itself at once.
void repaintChanged(HWND board, int id)
{
    HWND control = boardControl(board, id);
    if (!control || !inView(board, control))
        return;
    if (id < VerdictLabelBase)
        InvalidateRect(control, nullptr, TRUE);
    else
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

} // namespace

// The high word of the queue's status says what is in it now. A video
// board's players draw their frames themselves, from a thread of their own,
// so its paints are never held: a frame drawn meanwhile would be lost.
void holdBoardPaints(HWND board)
{
    if (gBoardState.paintsHeld || (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT))
        return;
    if (gPlayer.quiz && gPlayer.quiz->kind == Video)
        return;
    SendMessageA(board, WM_SETREDRAW, FALSE, 0);
    gBoardState.paintsHeld = board;
    gBoardState.heldChangeCount = 0;
    memset(gBoardState.heldChanges, 0, sizeof gBoardState.heldChanges);
}

void releaseBoardPaints(HWND board)
{
    if (!board || gBoardState.paintsHeld != board)
        return;
    gBoardState.paintsHeld = nullptr;
    SendMessageA(board, WM_SETREDRAW, TRUE, 0);
    int changed[KeptIds];
    int count = 0;
    for (int i = 0; i < KeptIds; ++i)
        if (gBoardState.heldChanges[i])
            changed[count++] = i;
    qsort(changed, count, sizeof changed[0], byLastChange);
    for (int n = 0; n < count; ++n)
        repaintChanged(board, FirstKeptId + changed[n]);
}

int boardPaintsHeld(HWND board)
{
    return board && gBoardState.paintsHeld == board;
}

void noteControlChange(HWND board, int id)
{
    if (!board || gBoardState.paintsHeld != board)
        return;
    if (id < FirstKeptId || id > LastKeptId) {
        releaseBoardPaints(board);
        return;
    }
    gBoardState.heldChanges[id - FirstKeptId] = ++gBoardState.heldChangeCount;
}

void noteBoardChange(HWND board)
{
    releaseBoardPaints(board);
}
