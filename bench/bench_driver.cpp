// Start-up and F1 fill of a quiz, measured from outside the player:
//   bench_driver start QUIZ_EXE      process start to board complete and message loop idle
//   bench_driver fill QUIZ_EXE       F1 in field 1 to every field judged and painted
//   bench_driver pictures QUIZ_EXE   floor: its question pictures decoded and fitted
//   bench_driver controls QUIZ_EXE   floor: as many plain controls of the same classes in one dialog
//   bench_driver fill-floor QUIZ_EXE floor: the fill's judgements and window work on plain controls
// The player is not changed for this. "Idle" is what WaitForInputIdle
// reports: the player's thread waits in its message loop with nothing left
// to do (paints included). For F1, whose work comes after that first idle
// moment, the driver reads the last field until it holds the typed text (a
// read handled after the key waits for the key's handler to end), and a
// synchronous repaint of the whole window then waits for the paints it left.
// Each quiz starts in its own folder without a saved answers file, which is
// deleted again after the close.
#include "bench_driver.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board_ids.h"
#include "quiz/platform_seam.h"
#include "shell/header.h"

void showMessage(const char *text, const char *caption)
{
    fprintf(stderr, "bench_driver: message \"%s\" (%s)\n", text, caption);
}

void openWebsite(const char *) { }

const char FillTypedText[] =
    "Une reponse tapee pour remplir tous les champs : elle ne ressemble a aucune des reponses "
    "attendues, qui parlent d'autre chose, et sa longueur est celle du plus long texte qu'un "
    "champ puisse garder, deux cent cinquante-neuf caracteres en tout, pas un de plus !";

LARGE_INTEGER now()
{
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value;
}

double millisecondsSince(LARGE_INTEGER start)
{
    LARGE_INTEGER end = now(), frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

unsigned long peakKilobytes(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        return 0;
    return static_cast<unsigned long>(counters.PeakWorkingSetSize / 1024);
}

void printResult(double milliseconds, unsigned long peakKb)
{
    printf("ms=%.2f peak_kB=%lu\n", milliseconds, peakKb);
    fflush(stdout);
}

namespace {

struct RunningQuiz {
    PROCESS_INFORMATION process;
    char savedAnswers[MAX_PATH]; // the file the player writes on close
    HWND window;
    HWND board;
};

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK matchQuizWindow(HWND window, LPARAM data)
{
    WindowSearch *search = reinterpret_cast<WindowSearch *>(data);
    DWORD owner = 0;
    char className[64] = "";
    GetWindowThreadProcessId(window, &owner);
    GetClassNameA(window, className, sizeof className);
    if (owner == search->processId && strcmp(className, "WindowsApp") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The saved answers file: the executable's name with its last three
// characters replaced by txt.
void savedAnswersOf(const char *quizPath, char *saved)
{
    snprintf(saved, MAX_PATH, "%s", quizPath);
    size_t length = strlen(saved);
    if (length >= 3)
        memcpy(saved + length - 3, "txt", 3);
}

int startQuiz(const char *quizPath, RunningQuiz *quiz, LARGE_INTEGER *started)
{
    char folder[MAX_PATH], command[MAX_PATH + 2];
    char *name = nullptr;
    if (!GetFullPathNameA(quizPath, sizeof folder, folder, &name) || !name)
        return 0;
    savedAnswersOf(folder, quiz->savedAnswers);
    DeleteFileA(quiz->savedAnswers);
    snprintf(command, sizeof command, "\"%s\"", folder);
    *name = 0;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    *started = now();
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &quiz->process)) {
        fprintf(stderr, "bench_driver: cannot start %s\n", quizPath);
        return 0;
    }
    if (WaitForInputIdle(quiz->process.hProcess, 120000) != 0) {
        fprintf(stderr, "bench_driver: %s never waited for input\n", quizPath);
        return 0;
    }
    return 1;
}

// The main window and its board; 0 when the board is not complete, which
// would make the time meaningless.
int findBoard(RunningQuiz *quiz, int lastVerdictId)
{
    WindowSearch search = {quiz->process.dwProcessId, nullptr};
    EnumWindows(matchQuizWindow, reinterpret_cast<LPARAM>(&search));
    quiz->window = search.found;
    quiz->board = search.found ? FindWindowExA(search.found, nullptr, "#32770", nullptr) : nullptr;
    if (!quiz->board || (lastVerdictId && !GetDlgItem(quiz->board, lastVerdictId))) {
        fprintf(stderr, "bench_driver: no complete board\n");
        return 0;
    }
    return 1;
}

void closeQuiz(RunningQuiz *quiz)
{
    if (quiz->window)
        PostMessageA(quiz->window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(quiz->process.hProcess, 20000) != WAIT_OBJECT_0)
        TerminateProcess(quiz->process.hProcess, 1);
    CloseHandle(quiz->process.hThread);
    CloseHandle(quiz->process.hProcess);
    DeleteFileA(quiz->savedAnswers);
}

int measureStart(const char *quizPath)
{
    RunningQuiz quiz = {};
    LARGE_INTEGER started;
    if (!startQuiz(quizPath, &quiz, &started))
        return 1;
    double milliseconds = millisecondsSince(started);
    unsigned long peak = peakKilobytes(quiz.process.hProcess);
    int complete = findBoard(&quiz, 0);
    closeQuiz(&quiz);
    if (!complete)
        return 1;
    printResult(milliseconds, peak);
    return 0;
}

// A message sent to the player is handled before a posted one that is still
// queued, so the first read may come before the key; any read handled after
// the key's handler began waits for its end, since the handler handles no
// other message. 1 once field 180 holds the typed text.
int waitForLastField(HWND board)
{
    HWND last = GetDlgItem(board, AnswerFieldBase + 180);
    for (int attempt = 0; last && attempt < 100000; ++attempt) {
        char text[260] = "";
        DWORD_PTR copied = 0;
        if (!SendMessageTimeoutA(last, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                                 120000, &copied))
            return 0;
        if (strcmp(text, FillTypedText) == 0)
            return 1;
        Sleep(0);
    }
    return 0;
}

// F1 released in field 1, which holds the typed text; ends when every field
// has been filled, judged and painted.
int measureFill(const char *quizPath)
{
    RunningQuiz quiz = {};
    LARGE_INTEGER started;
    if (!startQuiz(quizPath, &quiz, &started) || !findBoard(&quiz, 5180)) {
        closeQuiz(&quiz);
        return 1;
    }
    HWND field = GetDlgItem(quiz.board, AnswerFieldBase + 1);
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(FillTypedText));
    DWORD_PTR ignored;
    SendMessageTimeoutA(field, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
    RedrawWindow(quiz.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    LARGE_INTEGER pressed = now();
    PostMessageA(field, WM_KEYUP, VK_F1, 0xC03B0001);
    int filled = waitForLastField(quiz.board);
    RedrawWindow(quiz.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    double milliseconds = millisecondsSince(pressed);
    unsigned long peak = peakKilobytes(quiz.process.hProcess);
    closeQuiz(&quiz);
    if (!filled) {
        fprintf(stderr, "bench_driver: field 180 was not filled\n");
        return 1;
    }
    printResult(milliseconds, peak);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3) {
        const char *mode = argv[1], *quiz = argv[2];
        if (strcmp(mode, "start") == 0)
            return measureStart(quiz);
        if (strcmp(mode, "fill") == 0)
            return measureFill(quiz);
        if (strcmp(mode, "pictures") == 0)
            return pictureFloor(quiz);
        if (strcmp(mode, "controls") == 0)
            return controlFloor(quiz);
        if (strcmp(mode, "fill-floor") == 0)
            return fillFloor(quiz);
    }
    fprintf(stderr, "usage: bench_driver start|fill|pictures|controls|fill-floor QUIZ_EXE\n");
    return 2;
}
