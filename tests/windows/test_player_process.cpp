// The player started as its own process, looked at and closed from outside.
#include <gtest/gtest.h>

#include <cstdlib>

#include "player_process.h"
#include "shell/main_window_ids.h"

namespace {

// Writes small quiz executables, starts them as separate processes and checks them by their window
// handles and exit codes. makeSampleQuiz puts the executable into a fresh folder and returns its
// path; the quiz record is released once it is written. One test measures the window and its
// children and closes it, the other waits for a player that has to give up by itself.
std::string makeSampleQuiz(const char *folderName, int kind, int questionCount,
                           const char *exeName = "quiz.exe")
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, kind, questionCount, 1);
    std::string exe = freshTempFolder(folderName) + "\\" + exeName;
    EXPECT_TRUE(makeQuizExeFor(&quiz, exe));
    freeQuestions(&quiz);
    return exe;
}

TEST(PlayerProcess, OpensCentredFixedWindowAndClosesWithExitCodeZero)
{
    std::string exe = makeSampleQuiz("spine", Text, 3);
    PlayerProcess player;
    ASSERT_TRUE(startPlayerProcess(exe, &player));
    ASSERT_TRUE(waitForPlayerWindow(&player, 60));
    HWND window = player.window;

    EXPECT_EQ(windowText(window), "Quiz de test");
    RECT frame, desktop;
    GetWindowRect(window, &frame);
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(frame.right - frame.left, 870);
    EXPECT_EQ(frame.bottom - frame.top, 650);
    // Centred on the whole desktop: on one 1024 pixels wide the left edge is (1024 - 870) / 2 =
    // 77.
    EXPECT_EQ(frame.left, desktop.left + ((desktop.right - desktop.left) - 870) / 2);
    EXPECT_EQ(frame.top, desktop.top + ((desktop.bottom - desktop.top) - 650) / 2);

    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    HWND footer = GetDlgItem(window, FooterLabelId);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(windowText(footer), "Réalisé avec la version 2.0");
    RECT footerRect = placeIn(window, footer);
    EXPECT_EQ(footerRect.left, 725);
    EXPECT_EQ(footerRect.top, 600);
    EXPECT_EQ(footerRect.right - footerRect.left, 130);
    EXPECT_EQ(footerRect.bottom - footerRect.top, 15);

    char className[64] = "";
    // #32770 is the window class Windows gives to dialogs.
    HWND board = FindWindowExA(window, nullptr, "#32770", nullptr);
    ASSERT_NE(board, nullptr);
    GetClassNameA(board, className, sizeof className);
    RECT boardRect = placeIn(window, board);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(boardRect.left, 5);
    EXPECT_EQ(boardRect.top, 50);
    // With the left edge at 5 this leaves 25 pixels free on the right; below the board 18 remain.
    EXPECT_EQ(boardRect.right - boardRect.left, client.right - 30);
    EXPECT_EQ(boardRect.bottom - boardRect.top, client.bottom - 68);

    EXPECT_EQ(closePlayer(&player, 30), 0u);
}

TEST(PlayerProcess, VideoQuizWithoutItsHostLibraryExitsWithOneAndNoWindow)
{
    std::string exe = makeSampleQuiz("noatl", Video, 2, "noatl.exe");
    // The library is disabled by executable name, so this quiz has a name of its own and the other
    // tests' quiz.exe isn't affected.
    ASSERT_TRUE(disableDllFor("noatl.exe", "atl"));
    PlayerProcess player;
    ASSERT_TRUE(startPlayerProcess(exe, &player));
    DWORD code = waitForExit(&player, 60);
    EXPECT_EQ(code, 1u);
    // Looked for after the process has ended, to show that it left no main window behind.
    EXPECT_EQ(FindWindowA("WindowsApp", nullptr), nullptr);
}

} // namespace
