#include "shell/player_start.h"

#include <cstdlib>

#include "board/board_dialog.h"
#include "board/board_ids.h"
#include "board/board_state.h"
#include "media/media_state.h"
#include "media/video_player.h"
#include "media/working_files.h"
#include "quiz/quiz_loader.h"
#include "run/file_places.h"
#include "run/player_state.h"
#include "saved/saved_state.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

void resetPlayerState()
{
    gPlayer.quiz = nullptr;
    gPlayer.mainWindow = nullptr;
    gPlayer.board = nullptr;
    resetRunFilePlaces();
    resetShellState();
    resetBoardState();
    resetMediaState();
    resetSavedState();
}

int registerMainWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_SCROLLBAR + 1);
    windowClass.lpszClassName = MainWindowClass;
    return RegisterClassExA(&windowClass) != 0;
}

HWND createMainWindow(HINSTANCE instance)
{
    return CreateWindowExA(0, MainWindowClass, gPlayer.quiz->title, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                           CW_USEDEFAULT, CW_USEDEFAULT, MainWindowWidth, MainWindowHeight, nullptr, nullptr,
                           instance, nullptr);
}

void centreWindow(HWND window)
{
    RECT desktop, frame;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(window, &frame);
    int x = desktop.left + ((desktop.right - desktop.left) - (frame.right - frame.left)) / 2;
    int y = desktop.top + ((desktop.bottom - desktop.top) - (frame.bottom - frame.top)) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

HWND createBoard(HINSTANCE instance, HWND mainWindow)
{
    return CreateDialogParamA(instance, MAKEINTRESOURCEA(BoardTemplateId), mainWindow, boardDialogProc, 0);
}

// Where the run's files go is settled first: the board reads the answers as
// it is laid out.
int showPlayerWindows(HINSTANCE instance, int showState)
{
    placeRunFiles();
    gPlayer.mainWindow = createMainWindow(instance);
    centreWindow(gPlayer.mainWindow);
    gPlayer.board = createBoard(instance, gPlayer.mainWindow);
    ShowWindow(gPlayer.mainWindow, showState);
    ShowWindow(gPlayer.board, showState);
    return gPlayer.mainWindow && gPlayer.board;
}

void destroyPlayerWindows()
{
    if (gPlayer.mainWindow)
        DestroyWindow(gPlayer.mainWindow);
    gPlayer.mainWindow = nullptr;
    gPlayer.board = nullptr;
}

namespace {

int runMessageLoop()
{
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

// The video player control needs COM for the whole run and is released
// before COM goes; the main window takes the hosted players with it. The
// players are stopped first so that none still holds a clip file open when
// the files are deleted.
void shutDownVideo()
{
    stopAllVideos();
    deleteVideoWorkingFiles();
    destroyPlayerWindows();
    releaseVideoPlayers();
    CoUninitialize();
    unloadVideoHost();
}

} // namespace

int runPlayer(HINSTANCE instance, int showState)
{
    gPlayer.instance = instance;
    gPlayer.quiz = static_cast<Quiz *>(malloc(sizeof(Quiz)));
    initQuiz(gPlayer.quiz);
    loadQuiz(gPlayer.quiz);

    if (!registerMainWindowClass(instance))
        return 0;
    int video = gPlayer.quiz->kind == Video;
    if (video) {
        if (!loadVideoHost())
            return 1;
        CoInitialize(nullptr);
    }

    // The windows are always made; a quiz whose window can't be made has no
    // other way to end either.
    showPlayerWindows(instance, showState);

    int exitCode = runMessageLoop();

    if (video)
        shutDownVideo();
    freeQuestions(gPlayer.quiz);
    free(gPlayer.quiz);
    gPlayer.quiz = nullptr;
    return exitCode;
}
