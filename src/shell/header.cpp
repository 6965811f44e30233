#include "shell/header.h"

#include <cstdio>
#include <cstring>

#include "board/board_ids.h"
#include "board/board_palette.h"
#include "board/board_rules.h"
#include "quiz/quiz_website.h"
#include "run/player_state.h"
#include "shell/main_window_ids.h"
#include "shell/shell_state.h"

// The header's font, brush and chained procedure (shell_state.h) are made
// on first use and kept for the whole run: the header may be built again in
// the same process (tests do it), so nothing is made twice.

static const COLORREF HeaderFill = HeaderFillColour;
static const COLORREF LinkTextColour = RGB(50, 50, 255);

namespace {

// Where a control's text comes from.
enum TextSource { FixedText, ScoreText, StartingCode, AuthorText, TitleText, ExplanationText, WebsiteText };

struct HeaderControl {
    int id;
    int x, y, width, height;
    DWORD style; // beyond WS_CHILD | WS_VISIBLE
    TextSource source;
    const char *text; // the text of a FixedText control
    int guiFont;      // 1: the stock default GUI font, set with redraw
};

// In creation order: the score label must come before the other id-150
// texts so that a lookup of 150 in the main window finds it.
const HeaderControl HeaderControls[] = {
    {ScoreBoxId, 5, 2, 100, 24, WS_BORDER, FixedText, "", 0},
    {CodeBoxId, 5, 25, 100, 22, WS_BORDER, FixedText, "", 0},
    {TitleBoxId, 104, 2, 623, 45, WS_BORDER, FixedText, "", 0},
    {LinkBoxId, 726, 2, 130, 45, WS_BORDER, FixedText, "", 0},
    {CodeCaptionId, 10, 29, 36, 15, 0, FixedText, " Code :", 1},
    {CodeLabelId, 47, 28, 55, 16, 0, StartingCode, nullptr, 1},
    {ScoreLabelId, 10, 5, 90, 18, SS_CENTER, ScoreText, nullptr, 0},
    // The link reads the address as it is (an '&' in it is no mnemonic), on
    // one line cut with an ellipsis: a wrapped address would show only its
    // "https://" in the label's one line.
    {LinkLabelId, 736, 5, 115, 18, SS_NOTIFY | SS_NOPREFIX | SS_ENDELLIPSIS, WebsiteText, nullptr, 0},
    {ScoreLabelId, 736, 25, 27, 18, 0, FixedText, "Par :", 1},
    {ScoreLabelId, 763, 25, 85, 18, 0, AuthorText, nullptr, 1},
    {ScoreLabelId, 110, 3, 220, 18, 0, TitleText, nullptr, 0},
    {ScoreLabelId, 110, 19, 595, 27, 0, ExplanationText, nullptr, 1},
};

// score: a 260-byte buffer for the score text.
const char *controlText(const HeaderControl &control, char *score)
{
    switch (control.source) {
    case ScoreText:
        formatScore(0, gPlayer.quiz->questionCount, score);
        return score;
    case StartingCode:
        return startingCodeText();
    case AuthorText:
        return gPlayer.quiz->author;
    case TitleText:
        return gPlayer.quiz->title;
    case ExplanationText:
        return gPlayer.quiz->explanation;
    case WebsiteText:
        return quizWebsite(gPlayer.quiz);
    case FixedText:
        break;
    }
    return control.text;
}

// The hand shows over the link only: the link's own procedure answers the
// cursor request for its client area, so the shared "Static" class and every
// other label keep the arrow.
LRESULT onLinkSetCursor(HWND link, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(lParam) != HTCLIENT)
        return CallWindowProcA(gShellState.staticProc, link, WM_SETCURSOR, wParam, lParam);
    SetCursor(LoadCursorA(gPlayer.instance, MAKEINTRESOURCEA(HandCursorId)));
    return TRUE;
}

LRESULT CALLBACK linkLabelProc(HWND link, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETCURSOR:
        return onLinkSetCursor(link, wParam, lParam);
    }
    return CallWindowProcA(gShellState.staticProc, link, message, wParam, lParam);
}

// The font's character height is three quarters of the label's client
// height (18 gives 13); no face name, so the platform picks its default.
void giveLinkFont(HWND link)
{
    if (!gShellState.linkFont) {
        RECT client;
        GetClientRect(link, &client);
        LOGFONTA description = {};
        description.lfHeight = -(3 * (client.bottom - client.top) / 4);
        description.lfWeight = FW_NORMAL;
        description.lfUnderline = TRUE;
        gShellState.linkFont = CreateFontIndirectA(&description);
    }
    SendMessageA(link, WM_SETFONT, (WPARAM)gShellState.linkFont, FALSE);
}

void giveHandCursor(HWND link)
{
    WNDPROC previous = (WNDPROC)SetWindowLongPtrA(link, GWLP_WNDPROC, (LONG_PTR)linkLabelProc);
    if (previous != linkLabelProc)
        gShellState.staticProc = previous;
}

// A header label is left alone when it already reads the text: the static
// control repaints itself at once on every new text, and most checks leave
// the score and the code as they were.
void setHeaderText(HWND mainWindow, int id, const char *text)
{
    HWND label = GetDlgItem(mainWindow, id);
    if (!label)
        return;
    char shown[TextSize] = "";
    GetWindowTextA(label, shown, sizeof shown);
    if (strcmp(shown, text) != 0)
        SetWindowTextA(label, text);
}

} // namespace

void buildHeader(HWND mainWindow)
{
    char score[260];
    for (const HeaderControl &control : HeaderControls) {
        HWND created =
            CreateWindowExA(0, "Static", controlText(control, score), WS_CHILD | WS_VISIBLE | control.style,
                            control.x, control.y, control.width, control.height, mainWindow,
                            (HMENU)(INT_PTR)control.id, gPlayer.instance, nullptr);
        if (control.guiFont)
            SendMessageA(created, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
        if (control.id == LinkLabelId) {
            giveLinkFont(created);
            giveHandCursor(created);
        }
    }
}

LRESULT headerControlColour(HDC dc, HWND control)
{
    int id = GetDlgCtrlID(control);
    int filled = (id >= ScoreBoxId && id <= LinkBoxId) || id == ScoreLabelId || id == CodeCaptionId
                 || id == CodeLabelId || id == LinkLabelId;
    if (!filled)
        return 0;
    if (!gShellState.headerBrush)
        gShellState.headerBrush = CreateSolidBrush(HeaderFill);
    SetBkMode(dc, TRANSPARENT);
    if (id == LinkLabelId)
        SetTextColor(dc, LinkTextColour);
    return (LRESULT)gShellState.headerBrush;
}

// Only a plain click on the link: its notification code is 0, so wParam is
// exactly the id; a double click's second notification is not. A quiz
// without a website has an empty link that opens nothing.
void onHeaderCommand(WPARAM wParam)
{
    if (wParam != LinkLabelId)
        return;
    const char *address = quizWebsite(gPlayer.quiz);
    if (address[0])
        openWebsite(address);
}

void showScore(HWND mainWindow, const char *score, const char *code)
{
    setHeaderText(mainWindow, ScoreLabelId, score);
    setHeaderText(mainWindow, CodeLabelId, code);
}
