#include "board/board_layout.h"

#include <cstdio>

#include "board/answer_check.h"
#include "board/answer_edit.h"
#include "board/answer_saving.h"
#include "board/board_controls.h"
#include "board/board_dialog.h"
#include "board/board_places.h"
#include "board/board_ids.h"
#include "board/board_state.h"
#include "board/score.h"
#include "media/pictures.h"
#include "media/video_player.h"
#include "quiz/quiz_resources.h"
#include "run/player_state.h"
#include "saved/saved_answers.h"

namespace {

enum { ButtonIconSize = 16 }; // the space inside a 20 x 20 button's frame

// The icons that a media quiz's play and stop buttons show.
struct ButtonIcons {
    HICON play;
    HICON stop;
};

// A visible child of the board. The text is passed as a window text, never as
// a format, so whatever a quiz stores shows as it is.
HWND createChild(HWND board, const char *className, const char *text, DWORD style, int x, int y, int width,
                 int height, int id)
{
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, board,
                           (HMENU)(INT_PTR)id, gPlayer.instance, nullptr);
}

// Without a redraw: the board is laid out before it is shown and is painted
// whole when it is, so a redraw of each control now (a static one also
// handles the display's pending events for it) would only be thrown away.
void useDefaultGuiFont(HWND control)
{
    SendMessageA(control, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
}

// Quiz texts are shown without mnemonic prefixes (SS_NOPREFIX), so an "&"
// in a question or a label is shown instead of underlining the next letter.
void createRowLabels(HWND board)
{
    for (int question = 1; question <= gPlayer.quiz->questionCount; ++question) {
        BoardPlace places[2];
        int count = rowLabelPlaces(question, places);
        for (int i = 0; i < count; ++i) {
            const BoardPlace &p = places[i];
            const char *text = p.role == RowLabelFirstRole ? gPlayer.quiz->firstAnswerLabel
                                                           : gPlayer.quiz->secondAnswerLabel;
            useDefaultGuiFont(
                createChild(board, "Static", text, SS_NOPREFIX, p.x, p.y, p.width, p.height, RowLabelId));
        }
    }
}

void createQuestionLabel(HWND board, const BoardPlace &p)
{
    const QuestionNode *node = questionAt(gPlayer.quiz, p.number - 1);
    const char *text = node ? node->questionText : "";
    useDefaultGuiFont(createChild(board, "Static", text, SS_CENTER | SS_NOPREFIX | WS_BORDER, p.x, p.y,
                                  p.width, p.height, QuestionLabelId));
}

// The box is centred in its square at the bitmap's size, or fills the square
// empty when there is no picture. A bitmap static resizes itself to the image
// it is given, so the final place is set after the image.
void createPictureBox(HWND board, const BoardPlace &p)
{
    HBITMAP picture = loadResourcePicture(gPlayer.instance, MediaResourceBase + p.number, MediaResourceType,
                                          p.width, p.height);
    int width = p.width;
    int height = p.height;
    BITMAP size = {};
    if (picture && GetObjectA(picture, sizeof size, &size)) {
        width = size.bmWidth;
        height = size.bmHeight;
    }
    HWND box = createChild(board, "Static", "", SS_BITMAP | SS_CENTERIMAGE | WS_BORDER, p.x, p.y, p.width,
                           p.height, PictureBoxBase + p.number);
    if (picture)
        SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)picture);
    SetWindowPos(box, nullptr, p.x + (p.width - width) / 2, p.y + (p.height - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void createCaption(HWND board, const BoardPlace &p)
{
    useDefaultGuiFont(createChild(board, "Static", "", SS_CENTER | SS_NOPREFIX | WS_TABSTOP, p.x, p.y,
                                  p.width, p.height, CaptionLabelBase + p.number));
}

// Wine's icon button takes the image's size from the icon's colour bitmap,
// which a two-colour icon lacks, and then draws the icon from the button's
// middle, so its shape never shows; a larger icon would also cover the
// button's frame. The buttons get a colour copy of the icon's middle, the
// part inside a 20 x 20 button's frame, where the shape is: the same black on
// white, drawn centred on every platform. Without a copy the resource's own
// icon is used.
HICON buttonCopyOf(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return icon;
    HICON copy = nullptr;
    BITMAP mask = {};
    if (GetObjectA(info.hbmMask, sizeof mask, &mask)) {
        int width = mask.bmWidth;
        int height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
        int left = (ButtonIconSize - width) / 2, top = (ButtonIconSize - height) / 2;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP colour = CreateCompatibleBitmap(screen, ButtonIconSize, ButtonIconSize);
        HBITMAP opaque = CreateBitmap(ButtonIconSize, ButtonIconSize, 1, 1, nullptr);
        HGDIOBJ original = SelectObject(memory, colour);
        PatBlt(memory, 0, 0, ButtonIconSize, ButtonIconSize, WHITENESS);
        DrawIconEx(memory, left, top, icon, width, height, 0, nullptr, DI_IMAGE);
        SelectObject(memory, opaque);
        PatBlt(memory, 0, 0, ButtonIconSize, ButtonIconSize, BLACKNESS);
        DrawIconEx(memory, left, top, icon, width, height, 0, nullptr, DI_MASK);
        SelectObject(memory, original);
        ICONINFO made = {TRUE, 0, 0, opaque, colour};
        copy = CreateIconIndirect(&made);
        DeleteObject(colour);
        DeleteObject(opaque);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return copy ? copy : icon;
}

// The copies are made at the first layout and kept for the run, as the
// buttons show them.
HICON buttonIcon(HICON *kept, int id)
{
    if (!*kept)
        *kept = buttonCopyOf(LoadIconA(gPlayer.instance, MAKEINTRESOURCEA(id)));
    return *kept;
}

void createMediaButton(HWND board, int id, HICON icon, const BoardPlace &p)
{
    HWND button = createChild(board, "Button", "", BS_ICON | BS_DEFPUSHBUTTON | WS_TABSTOP, p.x, p.y, p.width,
                              p.height, id);
    SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, (LPARAM)icon);
}

// 0 when the question's player could not be created. Questions above the
// player table's 90 entries get their box but no player.
int createVideoBox(HWND board, const BoardPlace &p)
{
    HWND host =
        createChild(board, "Static", "", WS_BORDER, p.x, p.y, p.width, p.height, VideoHostBase + p.number);
    if (p.number > MaxVideoPlayers)
        return 1;
    return setUpVideoPlayer(p.number, host);
}

void createNumberLabel(HWND board, const BoardPlace &p)
{
    char number[TextSize];
    snprintf(number, sizeof number, "%d.", p.number);
    createChild(board, "Static", number, SS_RIGHT, p.x, p.y, p.width, p.height, NumberLabelId);
}

// Field k with its saved text, subclassed. No field takes the focus while the
// board is laid out: the board is not shown yet, the dialog manager gives the
// first tab stop the focus once the layout is done, and a field that took it
// in passing would only be judged a second time when the next one took it,
// with the same verdict (a solved question decoding its second picture
// again), and send the focus messages to both.
void createField(HWND board, const BoardPlace &p)
{
    char saved[TextSize] = "";
    readSavedAnswer(saved);
    HWND field = createChild(board, "Edit", saved, ES_CENTER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, p.x,
                             p.y, p.width, p.height, AnswerFieldBase + p.number);
    keepBoardControl(board, AnswerFieldBase + p.number, field);
    useDefaultGuiFont(field);
    gBoardState.editProc = (WNDPROC)SetWindowLongPtrA(field, GWLP_WNDPROC, (LONG_PTR)answerEditProc);
}

// Field k's verdict label, then field k judged once.
void createVerdict(HWND board, const BoardPlace &p)
{
    HWND verdict = createChild(board, "Static", "?", SS_CENTER | WS_BORDER | WS_TABSTOP, p.x, p.y, p.width,
                               p.height, VerdictLabelBase + p.number);
    keepBoardControl(board, VerdictLabelBase + p.number, verdict);
    if (gPlayer.quiz->answersPerQuestion == 2)
        useDefaultGuiFont(verdict);
    checkAnswerField(gPlayer.quiz, board, AnswerFieldBase + p.number);
}

// 0 when the layout must end at this control.
int createControl(HWND board, const BoardPlace &p, const ButtonIcons *icons)
{
    switch (p.role) {
    case QuestionLabelRole:
        createQuestionLabel(board, p);
        break;
    case PictureSquareRole:
        createPictureBox(board, p);
        break;
    case CaptionRole:
        createCaption(board, p);
        break;
    case PlayButtonRole:
        createMediaButton(board, PlayButtonBase + p.number, icons->play, p);
        break;
    case StopButtonRole:
        createMediaButton(board, StopButtonBase + p.number, icons->stop, p);
        break;
    case VideoBoxRole:
        return createVideoBox(board, p);
    case NumberLabelRole:
        createNumberLabel(board, p);
        break;
    case AnswerFieldRole:
        createField(board, p);
        break;
    case VerdictLabelRole:
        createVerdict(board, p);
        break;
    }
    return 1;
}

// 0 when the layout must end at this question. The table gives fields only
// for one or two answers a question, the only counts the field numbering
// knows.
int layOutQuestion(HWND board, int question, const ButtonIcons *icons)
{
    BoardPlace places[MostQuestionPlaces];
    int count = questionPlaces(gPlayer.quiz->kind, question, gPlayer.quiz->answersPerQuestion, places);
    for (int i = 0; i < count; ++i)
        if (!createControl(board, places[i], icons))
            return 0;
    return 1;
}

} // namespace

// When a video player can't be created the layout stops where it stands.
// Most fields were never created then, so the stored answers are kept as
// they are for the whole run: no save would write them back.
INT_PTR layOutBoard(HWND board)
{
    // The board is not shown yet: the header counts the finished board once.
    holdScoreUpdates();
    openSavedAnswers();
    ButtonIcons icons = {};
    if (gPlayer.quiz->kind == Audio || gPlayer.quiz->kind == Video) {
        icons.play = buttonIcon(&gBoardState.playIcon, PlayIconId);
        icons.stop = buttonIcon(&gBoardState.stopIcon, StopIconId);
    }
    if (gPlayer.quiz->answersPerQuestion == 2)
        createRowLabels(board);
    int complete = 1;
    for (int question = 1; complete && question <= gPlayer.quiz->questionCount; ++question)
        complete = layOutQuestion(board, question, &icons);
    if (complete)
        answersRestored(board);
    else
        keepStoredAnswers();
    releaseScoreUpdates(gPlayer.quiz, board);
    return TRUE;
}
