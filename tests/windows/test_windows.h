// Shared helpers of the Windows tests: test quizzes, real player windows
// inside the test process, and quiz executables with chosen resources.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "quiz/quiz.h"

// A Linux path as Wine's Z: drive sees it.
std::string windowsPath(const std::string &unixPath);

// The built player executable (stripped), as a Windows path.
std::string playerExePath();

// A folder of its own for one test under the system's temporary folder,
// created empty.
std::string freshTempFolder(const char *name);

// Deletes every file of folder (read-only ones too), making the folder when
// it is missing.
void emptyFolder(const std::string &folder);

// Fills an initQuiz'd quiz with n questions of the given kind and answers per
// question: answer1 "reponse<i>", answer2 "second<i>", question text
// "Question <i>", caption "Legende <i>", codes "code<k>" and colour 0x00FFC080.
void fillTestQuiz(Quiz *quiz, int kind, int questionCount, int answersPerQuestion);

// Creates the main window and the board for quiz as the player does (the test
// executable's own resources stand in for the quiz executable's), shows them
// and handles pending messages. closePlayerWindows destroys them again. Both
// reset the run's state (resetPlayerState), so each quiz's windows start as
// in a fresh process and nothing is left naming destroyed windows.
void openPlayerWindows(Quiz *quiz);
void closePlayerWindows();

// Creates the main window alone, as the start-up does before the board, for
// an initQuiz'd quiz filled as fillTestQuiz does. Nothing is shown and no
// message handled, so what the creation posts is still waiting. Gives the
// main window (also gPlayer.mainWindow), or none. destroyMainWindowAlone
// destroys it, handles what is left and frees the quiz's questions.
// Both reset the run's state, as openPlayerWindows and closePlayerWindows do.
HWND createMainWindowAlone(Quiz *quiz, int kind, int questionCount, int answersPerQuestion);
void destroyMainWindowAlone(Quiz *quiz);

// Handles every message waiting in the test thread's queue.
void pumpMessages();

// Answer field k of the board open in this process.
HWND answerField(int k);

// The control of a message box that holds its text.
const int MessageTextId = 0xFFFF;

// The whole text of window. For a window of another process this is its
// caption, read without a message, so a busy process can't stall the test.
std::string windowText(HWND window);

// The whole text of parent's control id ("" when there is none), asked with
// WM_GETTEXT, so it also reads a control of another process (a message box's
// text) that windowText would not.
std::string controlText(HWND parent, int id);

// A pixel of a bitmap, read through a memory context; CLR_INVALID when the
// bitmap can't be selected (for example while another context holds it).
COLORREF pixelAt(HBITMAP bitmap, int x, int y);

// control's rectangle in window's client coordinates. placeInParent measures
// it from its own parent; placeIn from a window the test names, so a control
// made on the wrong parent still shows up as misplaced there.
RECT placeIn(HWND window, HWND control);
RECT placeInParent(HWND control);

struct ResourceToAdd {
    std::string type; // "PATCH", "IMG"
    int name;
    std::string bytes;
};

// A quiz's packed data and packed codes as the resources that carry them,
// and its website's bytes (not packed) as PATCH 106.
ResourceToAdd dataPatch(const std::string &packed);
ResourceToAdd codesPatch(const std::string &packed);
ResourceToAdd websitePatch(const std::string &bytes);

// Writes the player (or base) to path with the resources added, as quizmake
// does (addPeResources); 1 on success.
int makeQuizExe(const std::string &path, const std::vector<ResourceToAdd> &resources,
                const std::string &base = std::string());

// Reads a whole file; empty when it can't be read.
std::string readFileBytes(const std::string &path);
void writeFileBytes(const std::string &path, const std::string &bytes);

// The same on a file already opened (none: empty, nothing written); each
// closes it. For the callers that open a file their own way.
std::string readOpenedFile(FILE *file);
void writeOpenedFile(FILE *file, const std::string &bytes);

// Makes Wine refuse to load dll (a name such as "atl") in programs named
// exeName: a child process doesn't see WINEDLLOVERRIDES set by its parent,
// but it does see the per-program overrides in the registry. 1 on success.
int disableDllFor(const char *exeName, const char *dll);

// A test quiz shown in the real player windows inside the test process.
struct OpenTestQuiz {
    Quiz quiz;
    int opened = 0;
};

// Closes an earlier quiz of test, makes a fresh folderName the current
// directory (so no saved answers are read; nullptr keeps the current one),
// fills an initQuiz'd quiz as fillTestQuiz does, sets its revealMode and opens
// the player windows for it. closeTestQuiz closes the windows and frees the
// quiz's questions and brush; it does nothing when no quiz is open.
void openTestQuiz(OpenTestQuiz *test, const char *folderName, int kind, int questionCount,
                  int answersPerQuestion, int revealMode);
void closeTestQuiz(OpenTestQuiz *test);
