#include "board/board_colours.h"

#include <cstring>

#include "board/board_ids.h"
#include "run/player_state.h"

// --- Brushes of the fixed colours: each made when first asked for and kept
// for the whole run, so no paint creates a graphics object ---
static HBRUSH gRightBrush = nullptr;
static HBRUSH gAnagramBrush = nullptr;
static HBRUSH gWrongBrush = nullptr;
static HBRUSH gQuestionBrush = nullptr;

// --- The brush of the quiz's own colour, and the colour it was made of ---
static HBRUSH gBoardBrush = nullptr;
static COLORREF gBoardBrushColour = 0;

namespace {

const COLORREF RightColour = RGB(0, 255, 0);
const COLORREF AnagramColour = RGB(255, 100, 0);
const COLORREF WrongColour = RGB(255, 0, 0);
const COLORREF QuestionColour = RGB(255, 255, 192);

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
    GetDlgItemTextA(board, id, word, sizeof word);
    if (strcmp(word, "Anagramme") == 0)
        return paintWith(dc, &gAnagramBrush, AnagramColour);
    if (strcmp(word, "BRAVO") == 0)
        return paintWith(dc, &gRightBrush, RightColour);
    if (strcmp(word, "?") == 0)
        return FALSE;
    return paintWith(dc, &gWrongBrush, WrongColour);
}

} // namespace

HBRUSH boardBrush(COLORREF colour)
{
    if (gBoardBrush && gBoardBrushColour != colour) {
        DeleteObject(gBoardBrush);
        gBoardBrush = nullptr;
    }
    if (!gBoardBrush) {
        gBoardBrush = CreateSolidBrush(colour);
        gBoardBrushColour = colour;
    }
    return gBoardBrush;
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
        return paintWith(dc, &gQuestionBrush, QuestionColour);
    if (id == NumberLabelId || id == RowLabelId ||
        (id > CaptionLabelBase && id <= CaptionLabelBase + fields)) {
        SetBkColor(dc, gPlayer.quiz->boardColour);
        return (INT_PTR)boardBrush(gPlayer.quiz->boardColour);
    }
    return FALSE;
}
