// The player started as its own process by the black-box tests: started in
// its quiz's folder, its windows found from outside, closed and its exit code
// read.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "quiz/quiz.h"
#include "test_windows.h"

struct PlayerProcess {
    PROCESS_INFORMATION process = {};
    HWND window = nullptr; // its visible "WindowsApp" window, once found
    HWND board = nullptr;  // that window's board (child "#32770"), if it has one

    PlayerProcess() = default;
    PlayerProcess(const PlayerProcess &) = delete;
    PlayerProcess &operator=(const PlayerProcess &) = delete;
    // A player still running when its test ends (a failed assertion returns
    // early) is killed: left running, it would hold the test's output open and
    // keep the test runner waiting until its time-out.
    ~PlayerProcess();
};

// The folder part of a Windows path (everything before the last '\').
std::string folderOf(const std::string &path);

// Copies the player to exe with quiz's data and codes as PATCH 104 and 105,
// packed, then the extra resources; 1 on success.
int makeQuizExeFor(const Quiz *quiz, const std::string &exe,
                   const std::vector<ResourceToAdd> &extra = std::vector<ResourceToAdd>());

// Starts exe with its folder as the current directory, since the player
// writes its working files there; 1 on success.
int startPlayerProcess(const std::string &exe, PlayerProcess *player);

// A visible top-level window of the class that belongs to the process, or
// null.
HWND findProcessWindow(DWORD processId, const char *className);

// Waits up to seconds for the process's visible "WindowsApp" window and fills
// in window and board; 1 when the window was found, 0 on time-out or when
// the process ended first.
int waitForPlayerWindow(PlayerProcess *player, int seconds);

// startPlayerProcess, then up to 60 seconds for the window; 1 only when both
// the window and its board are there.
int startPlayerWithBoard(const std::string &exe, PlayerProcess *player);

// Waits up to seconds for the process to end and closes its handles; its
// exit code, or 99 when it had to be terminated.
DWORD waitForExit(PlayerProcess *player, int seconds);

// Posts WM_CLOSE to the player's window, then waitForExit.
DWORD closePlayer(PlayerProcess *player, int seconds = 30);

// Terminates the process with code 99 and closes its handles.
void killPlayer(PlayerProcess *player);
