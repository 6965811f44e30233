#include "board/board_layout.h"

#include <cstdio>

#include "board/answer_check.h"
#include "board/answer_edit.h"
#include "board/answer_saving.h"
#include "board/board_controls.h"
#include "board/board_dialog.h"
#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "board/board_state.h"
#include "board/score.h"
#include "media/pictures.h"
#include "media/video_player.h"
#include "quiz/quiz_resources.h"
#include "run/player_state.h"
#include "saved/saved_answers.h"

namespace {

enum { PictureSquare = 210 }; // the square every question picture is centred in
enum { ButtonIconSize = 16 }; // the space inside a 20 x 20 button's frame

// Where one question's answer side goes, in board client pixels.
struct FieldPlace {
    int fieldX, fieldY; // the first answer field
    int slotWidth;      // a field's width with one answer; with two, field and verdict share it
    int verdictX, verdictY, verdictWidth; // the verdict label with one answer
    int numberX, numberY;                 // the number label
};

// The icons that a media quiz's play and stop buttons show.
struct ButtonIcons {
    HICON play;
    HICON stop;
};

// r, c, R and T are the question's text row, grid column, picture row base and
// audio row base. A kind outside 0..3 has no place of its own; it gets the
// text quiz's number labels, answer fields and verdict labels (without
// question labels), so its questions can still be answered.
FieldPlace fieldPlaceOf(int kind, int question, int answersPerQuestion)
{
    int c = gridColumnX(question, answersPerQuestion);
    int R = pictureRowY(question);
    int T = audioRowY(question);
    int r = textRowY(question);
    switch (kind) {
    case Picture:
        return {c + 20, R + 10, 210, c + 20, R + 29, 210, c, R + 12};
    case Audio:
        return {c + 50, T + 160, 170, c + 50, T + 179, 170, c + 10, T + 162};
    case Video:
        return {c + 35, R - 40, 180, c + 35, R - 21, 180, c - 10, R - 36};
    }
    return {615, r, 100, 720, r - 1, 90, 30, r + 3};
}

// A visible child of the board. The text is passed as a window text, never as
// a format, so whatever a quiz stores shows as it is.
HWND createChild(HWND board, const char *className, const char *text, DWORD style, int x, int y, int width,
                 int height, int id)
{
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, board,
                           (HMENU)(INT_PTR)id, gPlayer.instance, nullptr);
}

void useDefaultGuiFont(HWND control)
{
    SendMessageA(control, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
}

// Quiz texts are shown without mnemonic prefixes (SS_NOPREFIX), so an "&"
// in a question or a label is shown instead of underlining the next letter.
void createRowLabels(HWND board)
{
    for (int question = 1; question <= gPlayer.quiz->questionCount; question += 3) {
        int y = audioRowY(question);
        useDefaultGuiFont(createChild(board, "Static", gPlayer.quiz->firstAnswerLabel, SS_NOPREFIX, 3,
                                      y + 162, 45, 20, RowLabelId));
        useDefaultGuiFont(createChild(board, "Static", gPlayer.quiz->secondAnswerLabel, SS_NOPREFIX, 3,
                                      y + 182, 52, 20, RowLabelId));
    }
}

void createQuestionLabel(HWND board, int question)
{
    const QuestionNode *node = questionAt(gPlayer.quiz, question - 1);
    const char *text = node ? node->questionText : "";
    useDefaultGuiFont(createChild(board, "Static", text, SS_CENTER | SS_NOPREFIX | WS_BORDER, 50,
                                  textRowY(question), 550, 20, QuestionLabelId));
}

// The box is centred in its square at the bitmap's size, or fills the square
// empty when there is no picture. A bitmap static resizes itself to the image
// it is given, so the final place is set after the image.
void createPictureBox(HWND board, int question, int c, int R)
{
    HBITMAP picture = loadResourcePicture(gPlayer.instance, MediaResourceBase + question, MediaResourceType,
                                          PictureSquare, PictureSquare);
    int width = PictureSquare;
    int height = PictureSquare;
    BITMAP size = {};
    if (picture && GetObjectA(picture, sizeof size, &size)) {
        width = size.bmWidth;
        height = size.bmHeight;
    }
    HWND box = createChild(board, "Static", "", SS_BITMAP | SS_CENTERIMAGE | WS_BORDER, c + 20,
                           R - PictureSquare, PictureSquare, PictureSquare, PictureBoxBase + question);
    if (picture)
        SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)picture);
    SetWindowPos(box, nullptr, c + 20 + (PictureSquare - width) / 2,
                 R - PictureSquare + (PictureSquare - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void createPictureControls(HWND board, int question)
{
    int c = gridColumnX(question, gPlayer.quiz->answersPerQuestion);
    int R = pictureRowY(question);
    createPictureBox(board, question, c, R);
    useDefaultGuiFont(createChild(board, "Static", "", SS_CENTER | SS_NOPREFIX | WS_TABSTOP, c + 20, R + 56,
                                  210, 35, CaptionLabelBase + question));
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

void createMediaButton(HWND board, int id, HICON icon, int x, int y, int width, int height)
{
    HWND button =
        createChild(board, "Button", "", BS_ICON | BS_DEFPUSHBUTTON | WS_TABSTOP, x, y, width, height, id);
    SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, (LPARAM)icon);
}

void createAudioControls(HWND board, int question, const ButtonIcons *icons)
{
    int c = gridColumnX(question, gPlayer.quiz->answersPerQuestion);
    int T = audioRowY(question);
    createMediaButton(board, PlayButtonBase + question, icons->play, c + 30, T + 160, 20, 21);
    createMediaButton(board, StopButtonBase + question, icons->stop, c + 30, T + 181, 20, 20);
}

// 0 when the question's player could not be created. Questions above the
// player table's 90 entries get their box but no player.
int createVideoControls(HWND board, int question, const ButtonIcons *icons)
{
    int c = gridColumnX(question, gPlayer.quiz->answersPerQuestion);
    int R = pictureRowY(question);
    createMediaButton(board, PlayButtonBase + question, icons->play, c + 15, R - 40, 20, 20);
    createMediaButton(board, StopButtonBase + question, icons->stop, c + 15, R - 20, 20, 20);
    HWND host =
        createChild(board, "Static", "", WS_BORDER, c + 15, R - 200, 200, 150, VideoHostBase + question);
    if (question > MaxVideoPlayers)
        return 1;
    return setUpVideoPlayer(question, host);
}

// 0 when the layout must end at this question.
int createKindControls(HWND board, int question, const ButtonIcons *icons)
{
    switch (gPlayer.quiz->kind) {
    case Text:
        createQuestionLabel(board, question);
        break;
    case Picture:
        createPictureControls(board, question);
        break;
    case Audio:
        createAudioControls(board, question, icons);
        break;
    case Video:
        return createVideoControls(board, question, icons);
    }
    return 1;
}

void createNumberLabel(HWND board, int question, const FieldPlace *place)
{
    char number[TextSize];
    snprintf(number, sizeof number, "%d.", question);
    createChild(board, "Static", number, SS_RIGHT, place->numberX, place->numberY, 19, 17, NumberLabelId);
}

// Field k with its saved text, subclassed, with its verdict label, judged once.
// With one answer each field takes the focus as it comes, so the field before
// it loses the focus and is judged again by its own procedure.
void createAnswer(HWND board, int question, int answer, const FieldPlace *place)
{
    int perQuestion = gPlayer.quiz->answersPerQuestion;
    int k = fieldNumber(question, answer, perQuestion);
    int fieldX = place->fieldX, fieldY = place->fieldY, fieldWidth = place->slotWidth;
    int fieldHeight = 20;
    int verdictX = place->verdictX, verdictY = place->verdictY;
    int verdictWidth = place->verdictWidth, verdictHeight = 21;
    if (perQuestion == 2) {
        fieldY += 20 * (answer - 1);
        fieldWidth -= 25;
        fieldHeight = 21;
        verdictX = place->fieldX + place->slotWidth - 20;
        verdictY = fieldY + 1;
        verdictWidth = 60;
        verdictHeight = 17;
    }

    char saved[TextSize] = "";
    readSavedAnswer(saved);
    HWND field = createChild(board, "Edit", saved, ES_CENTER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                             fieldX, fieldY, fieldWidth, fieldHeight, AnswerFieldBase + k);
    keepBoardControl(board, AnswerFieldBase + k, field);
    useDefaultGuiFont(field);
    if (perQuestion == 1)
        SetFocus(field);
    gBoardState.editProc = (WNDPROC)SetWindowLongPtrA(field, GWLP_WNDPROC, (LONG_PTR)answerEditProc);

    HWND verdict = createChild(board, "Static", "?", SS_CENTER | WS_BORDER | WS_TABSTOP, verdictX, verdictY,
                               verdictWidth, verdictHeight, VerdictLabelBase + k);
    keepBoardControl(board, VerdictLabelBase + k, verdict);
    if (perQuestion == 2)
        useDefaultGuiFont(verdict);
    checkAnswerField(gPlayer.quiz, board, AnswerFieldBase + k);
}

// 0 when the layout must end at this question. Fields exist only for one or
// two answers a question, the only counts the field numbering knows.
int layOutQuestion(HWND board, int question, const ButtonIcons *icons)
{
    if (!createKindControls(board, question, icons))
        return 0;
    int perQuestion = gPlayer.quiz->answersPerQuestion;
    FieldPlace place = fieldPlaceOf(gPlayer.quiz->kind, question, perQuestion);
    createNumberLabel(board, question, &place);
    if (perQuestion != 1 && perQuestion != 2)
        return 1;
    for (int answer = 1; answer <= perQuestion; ++answer)
        createAnswer(board, question, answer, &place);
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
