// The floors of the start-up and F1 benchmarks: what no player could avoid,
// done in this one process on the quiz executable's own data, with the
// player's own picture and judge code and its board dialog template:
// - pictures: decoding and fitting every question picture into 210 x 210;
// - controls: as many plain controls of the same classes, styles, sizes and
//   fonts as the board creates, in one dialog of the board's template inside
//   a window of the player's size, shown and painted;
// - fill: the 180 judgements of the F1 fill, each alone, and on 180 plain
//   edit and static controls each field's text set, the focus moved to it
//   and its label's text set, then painted.
// The work is timed from its first call to the message queue being empty.
#include "bench_driver.h"

#include <cstdio>
#include <cstring>

#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "judge/judge.h"
#include "media/pictures.h"
#include "quiz/quiz_resources.h"
#include "quiz/quiz.h"
#include "quiz/quiz_loader.h"
#include "shell/main_window.h"

namespace {

enum { MaxFields = 2 * MaxQuestions };

Quiz benchQuiz;
HWND floorFields[MaxFields + 1];
HWND floorVerdicts[MaxFields + 1];

int loadBenchQuiz(const char *quizPath, HMODULE *module)
{
    *module = LoadLibraryExA(quizPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!*module) {
        fprintf(stderr, "bench_driver: cannot open %s\n", quizPath);
        return 0;
    }
    initQuiz(&benchQuiz);
    loadQuizFromModule(&benchQuiz, *module);
    return 1;
}

// Everything posted and every paint handled.
void runUntilIdle()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND child(HWND board, const char *className, const char *text, DWORD style, int x, int y, int width,
           int height, int id, int guiFont)
{
    HWND control = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                   board, (HMENU)(INT_PTR)id, GetModuleHandleA(nullptr), nullptr);
    if (guiFont)
        SendMessageA(control, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), TRUE);
    return control;
}

// The answer side of question i, as the board places it for each kind.
void answerPlace(int kind, int i, int answers, int *x, int *y, int *slot, int *numberX, int *numberY)
{
    int c = gridColumnX(i, answers), R = pictureRowY(i), T = audioRowY(i), r = textRowY(i);
    switch (kind) {
    case Picture:
        *x = c + 20, *y = R + 10, *slot = 210, *numberX = c, *numberY = R + 12;
        return;
    case Audio:
        *x = c + 50, *y = T + 160, *slot = 170, *numberX = c + 10, *numberY = T + 162;
        return;
    }
    *x = 615, *y = r, *slot = 100, *numberX = 30, *numberY = r + 3;
}

void createAnswers(HWND board, int kind, int i, int answers)
{
    int x, y, slot, numberX, numberY;
    answerPlace(kind, i, answers, &x, &y, &slot, &numberX, &numberY);
    child(board, "Static", "1.", SS_RIGHT, numberX, numberY, 19, 17, NumberLabelId, 0);
    for (int j = 1; j <= answers; ++j) {
        int k = fieldNumber(i, j, answers);
        int fieldY = y + 20 * (j - 1);
        DWORD fieldStyle = ES_CENTER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
        DWORD verdictStyle = SS_CENTER | WS_BORDER | WS_TABSTOP;
        if (answers == 1) {
            floorFields[k] =
                child(board, "Edit", "", fieldStyle, x, fieldY, slot, 20, AnswerFieldBase + k, 1);
            int verdictX = kind == Text ? 720 : x, verdictY = kind == Text ? y - 1 : y + 19;
            floorVerdicts[k] = child(board, "Static", "?", verdictStyle, verdictX, verdictY,
                                     kind == Text ? 90 : slot, 21, VerdictLabelBase + k, 0);
        } else {
            floorFields[k] =
                child(board, "Edit", "", fieldStyle, x, fieldY, slot - 25, 21, AnswerFieldBase + k, 1);
            floorVerdicts[k] = child(board, "Static", "?", verdictStyle, x + slot - 20, fieldY + 1, 60, 17,
                                     VerdictLabelBase + k, 1);
        }
    }
}

void createKindControls(HWND board, int kind, int i, int answers)
{
    int c = gridColumnX(i, answers), R = pictureRowY(i), T = audioRowY(i);
    switch (kind) {
    case Text:
        child(board, "Static", "Question", SS_CENTER | SS_NOPREFIX | WS_BORDER, 50, textRowY(i), 550, 20,
              QuestionLabelId, 1);
        break;
    case Picture:
        child(board, "Static", "", SS_BITMAP | SS_CENTERIMAGE | WS_BORDER, c + 20, R - 210, 210, 210,
              PictureBoxBase + i, 0);
        child(board, "Static", "", SS_CENTER | SS_NOPREFIX | WS_TABSTOP, c + 20, R + 56, 210, 35,
              CaptionLabelBase + i, 1);
        break;
    case Audio:
        child(board, "Button", "", BS_ICON | BS_DEFPUSHBUTTON | WS_TABSTOP, c + 30, T + 160, 20, 21,
              PlayButtonBase + i, 0);
        child(board, "Button", "", BS_ICON | BS_DEFPUSHBUTTON | WS_TABSTOP, c + 30, T + 181, 20, 20,
              StopButtonBase + i, 0);
        break;
    }
}

// Every control of the quiz's kind and counts, in the board's order.
void createPlainBoard(HWND board)
{
    int answers = benchQuiz.answersPerQuestion;
    if (answers == 2)
        for (int i = 1; i <= benchQuiz.questionCount; i += 3) {
            child(board, "Static", benchQuiz.firstAnswerLabel, SS_NOPREFIX, 3, audioRowY(i) + 162, 45, 20,
                  RowLabelId, 1);
            child(board, "Static", benchQuiz.secondAnswerLabel, SS_NOPREFIX, 3, audioRowY(i) + 182, 52, 20,
                  RowLabelId, 1);
        }
    for (int i = 1; i <= benchQuiz.questionCount; ++i) {
        createKindControls(board, benchQuiz.kind, i, answers);
        createAnswers(board, benchQuiz.kind, i, answers);
    }
}

INT_PTR CALLBACK floorDialogProc(HWND board, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        createPlainBoard(board);
        return TRUE;
    }
    return FALSE;
}

HWND createFloorWindow()
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_SCROLLBAR + 1);
    windowClass.lpszClassName = "BenchFloor";
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, "BenchFloor", "floor", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                           MainWindowWidth, MainWindowHeight, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

// The board's template, placed as the main window places the board.
HWND createFloorBoard(HWND window)
{
    HWND board = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(BoardTemplateId), window,
                                    floorDialogProc, 0);
    RECT client;
    GetClientRect(window, &client);
    SetWindowPos(board, nullptr, 5, 50, client.right - 30, client.bottom - 68, SWP_NOZORDER | SWP_NOACTIVATE);
    return board;
}

} // namespace

int pictureFloor(const char *quizPath)
{
    HMODULE module;
    if (!loadBenchQuiz(quizPath, &module))
        return 1;
    int decoded = 0;
    LARGE_INTEGER started = now();
    for (int i = 1; i <= benchQuiz.questionCount; ++i)
        decoded += loadResourcePicture(module, MediaResourceBase + i, MediaResourceType, 210, 210) != nullptr;
    double milliseconds = millisecondsSince(started);
    if (decoded != benchQuiz.questionCount) {
        fprintf(stderr, "bench_driver: %d of %d pictures decoded\n", decoded, benchQuiz.questionCount);
        return 1;
    }
    printResult(milliseconds, peakKilobytes(GetCurrentProcess()));
    return 0;
}

int controlFloor(const char *quizPath)
{
    HMODULE module;
    if (!loadBenchQuiz(quizPath, &module))
        return 1;
    HWND window = createFloorWindow();
    LARGE_INTEGER started = now();
    HWND board = createFloorBoard(window);
    ShowWindow(window, SW_SHOWNORMAL);
    ShowWindow(board, SW_SHOWNORMAL);
    runUntilIdle();
    double milliseconds = millisecondsSince(started);
    printResult(milliseconds, peakKilobytes(GetCurrentProcess()));
    return 0;
}

int fillFloor(const char *quizPath)
{
    HMODULE module;
    if (!loadBenchQuiz(quizPath, &module))
        return 1;
    int count = benchQuiz.questionCount * benchQuiz.answersPerQuestion;
    if (strlen(FillTypedText) != 259 || count != MaxFields) {
        fprintf(stderr, "bench_driver: the fill floor wants 180 fields and a 259-character text\n");
        return 1;
    }
    HWND window = createFloorWindow();
    HWND board = createFloorBoard(window);
    ShowWindow(window, SW_SHOWNORMAL);
    ShowWindow(board, SW_SHOWNORMAL);
    SetFocus(floorFields[1]);
    runUntilIdle();
    LARGE_INTEGER started = now();
    const QuestionNode *node = benchQuiz.head;
    for (int m = 1; m <= count; ++m) {
        const char *expected = m % 2 ? node->answer1 : node->answer2;
        const char *verdict = judgeAnswer(expected, FillTypedText);
        SetWindowTextA(floorFields[m], FillTypedText);
        SetFocus(floorFields[m]);
        SetWindowTextA(floorVerdicts[m], verdict);
        if (m % 2 == 0 && node->next)
            node = node->next;
    }
    SetFocus(floorFields[1]);
    runUntilIdle();
    double milliseconds = millisecondsSince(started);
    printResult(milliseconds, peakKilobytes(GetCurrentProcess()));
    return 0;
}
