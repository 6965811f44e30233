#include "board/board_colours.h"

#include <cstring>

#include "board/board_controls.h"
#include "board/board_ids.h"
#include "board/board_palette.h"
#include "board/board_rules.h"
#include "board/board_state.h"
#include "run/player_state.h"

namespace {

const COLORREF RightColour = RightVerdictColour;
const COLORREF AnagramColour = AnagramVerdictColour;
const COLORREF WrongColour = WrongVerdictColour;
const COLORREF QuestionColour = QuestionLabelColour;

// The text background takes the fill's colour so the text sits on the fill
// without a box of another colour; the text colour stays the platform's.
INT_PTR paintWith(HDC dc, HBRUSH *brush, COLORREF colour)
{
    if (!*brush)
        *brush = CreateSolidBrush(colour);
    SetBkColor(dc, colour);
    return (INT_PTR)*brush;
}

// A verdict label takes the colour of its word, compared exactly; "?" (not
// judged yet, or empty) keeps the platform's colours.
INT_PTR verdictColour(HWND board, HDC dc, int id)
{
    char word[TextSize] = "";
    readBoardControl(board, id, word);
    switch (verdictClass(word)) {
    case VerdictIsAnagram:
        return paintWith(dc, &gBoardState.anagramBrush, AnagramColour);
    case VerdictIsRight:
        return paintWith(dc, &gBoardState.rightBrush, RightColour);
    case VerdictUnjudged:
        return FALSE;
    }
    return paintWith(dc, &gBoardState.wrongBrush, WrongColour);
}

} // namespace

HBRUSH boardBrush(COLORREF colour)
{
    if (gBoardState.boardBrush && gBoardState.boardBrushColour != colour) {
        DeleteObject(gBoardState.boardBrush);
        gBoardState.boardBrush = nullptr;
    }
    if (!gBoardState.boardBrush) {
        gBoardState.boardBrush = CreateSolidBrush(colour);
        gBoardState.boardBrushColour = colour;
    }
    return gBoardState.boardBrush;
}

INT_PTR boardBackgroundColour()
{
    return (INT_PTR)boardBrush(gPlayer.quiz->boardColour);
}

INT_PTR boardStaticColour(HWND board, HDC dc, HWND control)
{
    int id = GetDlgCtrlID(control);
    int fields = gPlayer.quiz->questionCount * gPlayer.quiz->answersPerQuestion;
    if (id > VerdictLabelBase && id <= VerdictLabelBase + fields)
        return verdictColour(board, dc, id);
    if (id == QuestionLabelId)
        return paintWith(dc, &gBoardState.questionBrush, QuestionColour);
    if (id == NumberLabelId || id == RowLabelId
        || (id > CaptionLabelBase && id <= CaptionLabelBase + fields)) {
        SetBkColor(dc, gPlayer.quiz->boardColour);
        return (INT_PTR)boardBrush(gPlayer.quiz->boardColour);
    }
    return FALSE;
}
