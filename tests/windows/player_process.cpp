/*
 * Runs a player executable as a child process and follows it through its process id and windows.
 * The handles filled in by startPlayerProcess serve the wait for the window, the wait for the exit
 * and the kill. Both ways of ending, waitForExit and killPlayer, close them and set them to null,
 * and a null hProcess tells the destructor that nothing is left to kill.
 */
#include "player_process.h"

#include <cstring>

#include "quiz/packed_string.h"
#include "quiz/quiz_data.h"

namespace {

struct WindowSearch {
    DWORD processId;
    const char *className;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM parameter)
{
    WindowSearch *search = reinterpret_cast<WindowSearch *>(parameter);
    char className[64] = "";
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    GetClassNameA(window, className, sizeof className);
    // TRUE moves EnumWindows on to the next window; a match ends it, so found stays null when none
    // fits.
    if (owner != search->processId || strcmp(className, search->className) != 0 || !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

void closeHandles(PlayerProcess *player)
{
    CloseHandle(player->process.hProcess);
    CloseHandle(player->process.hThread);
    player->process.hProcess = nullptr;
    player->process.hThread = nullptr;
}

} // namespace

std::string folderOf(const std::string &path)
{
    // Without a backslash rfind gives npos, and the whole path comes back unchanged.
    return path.substr(0, path.rfind('\\'));
}

int makeQuizExeFor(const Quiz *quiz, const std::string &exe, const std::vector<ResourceToAdd> &extra)
{
    std::vector<ResourceToAdd> resources = {
        dataPatch(packedString(serializeQuizData(quiz))),
        codesPatch(packedString(serializeQuizCodes(quiz))),
    };
    resources.insert(resources.end(), extra.begin(), extra.end());
    return makeQuizExe(exe, resources);
}

int startPlayerProcess(const std::string &exe, PlayerProcess *player)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + exe + "\"";
    return CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folderOf(exe).c_str(), &startup, &player->process)
               ? 1
               : 0;
}

// Every top-level window is looked at, not just the first of the class, so
// that another program's player can't hide this one's.
HWND findProcessWindow(DWORD processId, const char *className)
{
    WindowSearch search = {processId, className, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int waitForPlayerWindow(PlayerProcess *player, int seconds)
{
    // A round without a window spends up to 100 ms in the wait below, so 60 seconds are 600
    // rounds; a player that ends cuts this short.
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
        HWND window = findProcessWindow(player->process.dwProcessId, "WindowsApp");
        if (window) {
            // The main window shows before the board is placed and laid
            // out; a loaded machine can take a while between the two.
            // Idle means the start-up is done (a message box waits idle too).
            WaitForInputIdle(player->process.hProcess, seconds * 1000);
            player->window = window;
            player->board = FindWindowExA(window, nullptr, "#32770", nullptr);
            return 1;
        }
        if (WaitForSingleObject(player->process.hProcess, 100) == WAIT_OBJECT_0)
            return 0;
    }
    return 0;
}

int startPlayerWithBoard(const std::string &exe, PlayerProcess *player)
{
    // On failure the process may still be running; its handles stay in player for the destructor.
    if (!startPlayerProcess(exe, player) || !waitForPlayerWindow(player, 60))
        return 0;
    return player->board != nullptr;
}

DWORD waitForExit(PlayerProcess *player, int seconds)
{
    if (WaitForSingleObject(player->process.hProcess, seconds * 1000) != WAIT_OBJECT_0) {
        killPlayer(player);
        return 99;
    }
    // 98 is left when the exit code can't be read.
    DWORD code = 98;
    GetExitCodeProcess(player->process.hProcess, &code);
    closeHandles(player);
    return code;
}

DWORD closePlayer(PlayerProcess *player, int seconds)
{
    // window must have been found first: a message posted to a null window goes to the caller's
    // own queue and never reaches the player.
    PostMessageA(player->window, WM_CLOSE, 0, 0);
    return waitForExit(player, seconds);
}

PlayerProcess::~PlayerProcess()
{
    if (process.hProcess)
        killPlayer(this);
}

void killPlayer(PlayerProcess *player)
{
    TerminateProcess(player->process.hProcess, 99);
    closeHandles(player);
}
