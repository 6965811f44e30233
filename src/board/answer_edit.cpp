#include "board/answer_edit.h"

#include <cstring>

#include "board/answer_check.h"
#include "board/answer_saving.h"
#include "board/board_controls.h"
#include "board/board_dialog.h"
#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "board/board_notify.h"
#include "board/board_paints.h"
#include "board/board_rules.h"
#include "board/board_state.h"
#include "board/score.h"
#include "judge/judge.h"
#include "run/player_state.h"

namespace {

int fieldCount()
{
    return gPlayer.quiz->questionCount * gPlayer.quiz->answersPerQuestion;
}

// A field judged on the student's move: what changed reaches the file at
// once, so a killed process keeps every answer that was left.
void checkField(HWND field)
{
    checkAnswerField(gPlayer.quiz, GetParent(field), GetDlgCtrlID(field));
    saveChangedAnswers();
}

// Brings field into the board's client area before it takes the focus. The
// field's current place already includes the scrolling (its layout y minus
// 10 pixels per unit of position), so it is compared with the client height
// directly. The board moves by whole pages (100 pixels, less than a row of
// pictures), as many as the distance needs, in one thumb-position request,
// so it jumps there at once; the main window clamps it at the ends of the
// range. This applies to every Tab target but field 1, which goes back to
// the top: the first field of a later row of three is the usual case, and
// the last field reached by Shift+Tab from the first is the other one that
// is off the board.
void scrollFieldIntoView(HWND board, HWND target)
{
    RECT client, place;
    GetClientRect(board, &client);
    GetWindowRect(target, &place);
    MapWindowPoints(nullptr, board, reinterpret_cast<POINT *>(&place), 2);
    int pagePixels = ScrollPage * PixelsPerScrollUnit;
    if (place.bottom > client.bottom) {
        int pages = (place.bottom - client.bottom + pagePixels - 1) / pagePixels;
        requestBoardScrollTo(board, boardScrollPosition(board) + pages * ScrollPage);
    } else if (place.top < client.top) {
        int pages = (client.top - place.top + pagePixels - 1) / pagePixels;
        requestBoardScrollTo(board, boardScrollPosition(board) - pages * ScrollPage);
    }
}

// Tab and Shift+Tab: judge this field, then move the focus to the next or
// previous field, wrapping within 1..N*A. The focus move judges this field a
// second time through its focus loss, with the same result.
void tabFromField(HWND field)
{
    int step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    HWND board = GetParent(field);
    checkField(field);
    int count = fieldCount();
    if (count < 1)
        return;
    int target = GetDlgCtrlID(field) - AnswerFieldBase + step;
    if (target < 1)
        target = count;
    if (target > count)
        target = 1;
    HWND targetField = boardControl(board, AnswerFieldBase + target);
    if (!targetField)
        return;
    if (target == 1)
        requestBoardScroll(board, SB_TOP);
    else
        scrollFieldIntoView(board, targetField);
    SetFocus(targetField);
}

// A field takes the focus with the start of its text selected, scrolled so
// that the end of that start shows. While F1's fill holds the board's
// paints, each field gives the focus up again before anything is painted and
// an unfocused field shows no selection, so only the scroll is made; the next
// focus selects again.
void selectOnFocus(HWND field)
{
    WPARAM start = boardPaintsHeld(GetParent(field)) ? SelectedOnFocus : 0;
    SendMessageA(field, EM_SETSEL, start, SelectedOnFocus);
}

// A key released, or pressed with Alt held. 1 when the message ends here.
int onFieldKey(HWND field, WPARAM key)
{
    switch (key) {
    case VK_TAB:
        tabFromField(field);
        return 0;
    case VK_RETURN:
        checkField(field);
        return 1;
    case VK_PRIOR:
    case VK_UP:
        requestBoardScroll(GetParent(field), SB_PAGEUP);
        return 0;
    case VK_NEXT:
    case VK_DOWN:
        requestBoardScroll(GetParent(field), SB_PAGEDOWN);
        return 0;
    case VK_F1:
        fillUnsolvedFields(field);
        return 0;
    }
    return 0;
}

} // namespace

LRESULT CALLBACK answerEditProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        selectOnFocus(field);
        break;
    case WM_KILLFOCUS:
        checkField(field);
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == '\t')
            return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
        if (onFieldKey(field, wParam))
            return 1;
        break;
    }
    return CallWindowProcA(gBoardState.editProc, field, message, wParam, lParam);
}

// Each focus move makes the field that held the focus lose it, so every field
// that received the text is judged by its own focus loss. The header is
// counted once and the file written once, when every field is filled: the
// fill is one step, nothing is painted in between, and a count after each of
// 180 judgements would read every verdict label 180 times. For the same
// reason the board draws nothing until the last field is filled: each field
// taking the focus and each verdict set would paint at once, most of them
// outside the board's view, and only the last state of each is seen. The
// focus comes back to the starting field with the board drawing again, so
// it is selected and painted as on any focus.
void fillUnsolvedFields(HWND field)
{
    holdScoreUpdates();
    holdAnswerSaves();
    char text[260] = "";
    GetWindowTextA(field, text, sizeof text);
    HWND board = GetParent(field);
    holdBoardPaints(board);
    int count = fieldCount();
    for (int m = 1; m <= count; ++m) {
        if (fieldIsRight(board, m))
            continue;
        setBoardControlText(board, AnswerFieldBase + m, text);
        SetFocus(boardControl(board, AnswerFieldBase + m));
    }
    releaseBoardPaints(board);
    SetFocus(field);
    releaseScoreUpdates(gPlayer.quiz, board);
    releaseAnswerSaves();
}
