// Video quizzes started as their own process: the board's buttons clicked
// from outside, the working files looked at in the quiz's folder, and the
// layout when the media player control can't be created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_ids.h"
#include "quiz/quiz_data.h"
#include "test_media.h"
#include "working_folder.h"

namespace {

struct RunningQuiz {
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
    HWND board = nullptr;
};

// A video quiz of questionCount questions; question i's clip is IMG 400 + i
// with the bytes of clips[i - 1], and a question without a clip has none.
std::string makeVideoQuiz(const std::string &folder, const char *exeName, int questionCount,
                          const std::vector<std::string> &clips)
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Video, questionCount, 1);
    std::vector<ResourceToAdd> resources = {
        {"PATCH", 104, packBytes(serializeQuizData(&quiz))},
        {"PATCH", 105, packBytes(serializeQuizCodes(&quiz))},
    };
    for (size_t n = 0; n < clips.size(); ++n)
        resources.push_back({"IMG", PictureResourceBase + 1 + static_cast<int>(n), clips[n]});
    freeQuestions(&quiz);
    DeleteObject(quiz.boardBrush);
    std::string exe = folder + "\\" + exeName;
    EXPECT_TRUE(makeQuizExe(exe, resources));
    return exe;
}

// Every question's clip, alternating the two generated clips.
std::vector<std::string> clipsFor(int questionCount)
{
    std::vector<std::string> clips;
    for (int i = 1; i <= questionCount; ++i)
        clips.push_back(testMediaBytes(i % 2 ? MEDIA_FILE_AVI_ONE : MEDIA_FILE_AVI_TWO));
    return clips;
}

// Starts exe with its folder as the current directory and waits for its
// window and board.
bool startQuiz(const std::string &exe, RunningQuiz *quiz)
{
    std::string folder = exe.substr(0, exe.rfind('\\'));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + exe + "\"";
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &quiz->process))
        return false;
    for (int tenths = 0; tenths < 600; ++tenths) {
        HWND window = nullptr;
        while ((window = FindWindowExA(nullptr, window, "WindowsApp", nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == quiz->process.dwProcessId && IsWindowVisible(window)) {
                quiz->window = window;
                quiz->board = FindWindowExA(window, nullptr, "#32770", nullptr);
                return quiz->board != nullptr;
            }
        }
        if (WaitForSingleObject(quiz->process.hProcess, 100) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

DWORD closeQuiz(RunningQuiz *quiz)
{
    PostMessageA(quiz->window, WM_CLOSE, 0, 0);
    DWORD code = 99;
    if (WaitForSingleObject(quiz->process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(quiz->process.hProcess, 99);
    else
        GetExitCodeProcess(quiz->process.hProcess, &code);
    CloseHandle(quiz->process.hProcess);
    CloseHandle(quiz->process.hThread);
    return code;
}

// A click on one of the board's buttons; BM_CLICK is sent, so the click has
// been handled when the call returns.
void click(const RunningQuiz &quiz, int id)
{
    HWND button = GetDlgItem(quiz.board, id);
    ASSERT_NE(button, nullptr) << id;
    SendMessageA(button, BM_CLICK, 0, 0);
}

std::vector<int> childIds(HWND parent)
{
    std::vector<int> ids;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(child));
    return ids;
}

TEST(VideoProcess, PlayButtonsWriteEachQuestionsClipUnderItsNumber)
{
    WorkingFolder folder("video-names");
    std::vector<std::string> clips = clipsFor(12);
    std::string exe = makeVideoQuiz(folder.path(), "names.exe", 12, clips);
    RunningQuiz quiz;
    ASSERT_TRUE(startQuiz(exe, &quiz));
    EXPECT_EQ(countFiles(folder.path()), 1);   // the layout leaves no clip behind

    for (int question : {7, 12}) {
        SCOPED_TRACE(question);
        click(quiz, PlayButtonBase + question);
        std::string name = "quizz" + std::to_string(question) + ".avi";
        EXPECT_EQ(readFileBytes(folder.path() + "\\" + name), clips[question - 1]);
    }
    click(quiz, StopButtonBase + 1);
    EXPECT_EQ(closeQuiz(&quiz), 0u);
}

TEST(VideoProcess, TheEndOfRunDeletesAllNinetyVideoNamesAndTheAudioFile)
{
    WorkingFolder folder("video-clean-up");
    std::string exe = makeVideoQuiz(folder.path(), "cleanup.exe", 3, clipsFor(3));
    const char *leftByOthers[] = {"quizz50.avi", "quizz90.avi", "quizz.mp3"};
    for (const char *name : leftByOthers)
        writeFileBytes(folder.path() + "\\" + name, "left by another quiz");
    writeFileBytes(folder.path() + "\\quizz91.avi", "no video file name of a quiz");

    RunningQuiz quiz;
    ASSERT_TRUE(startQuiz(exe, &quiz));
    click(quiz, PlayButtonBase + 2);
    EXPECT_TRUE(fileExists(folder.path() + "\\quizz2.avi"));
    click(quiz, StopButtonBase + 3);
    EXPECT_EQ(closeQuiz(&quiz), 0u);

    for (const char *name : leftByOthers)
        EXPECT_FALSE(fileExists(folder.path() + "\\" + name)) << name;
    EXPECT_FALSE(fileExists(folder.path() + "\\quizz2.avi"));
    EXPECT_TRUE(fileExists(folder.path() + "\\quizz91.avi"));
}

TEST(VideoProcess, WithoutTheMediaPlayerOnlyQuestionOnesButtonsAndBoxAreLaidOut)
{
    WorkingFolder folder("video-no-player");
    std::string exe = makeVideoQuiz(folder.path(), "noplayer.exe", 3, clipsFor(3));
    ASSERT_TRUE(disableDllFor("noplayer.exe", "wmp"));
    // Saved answers that this run must neither read past nor replace.
    const std::string saved = "reponse1\r\nautre chose\r\n*\r\n";
    std::string savedFile = folder.path() + "\\noplayer.txt";
    writeFileBytes(savedFile, saved);

    RunningQuiz quiz;
    ASSERT_TRUE(startQuiz(exe, &quiz));
    std::vector<int> expected = {PlayButtonBase + 1, StopButtonBase + 1, VideoHostBase + 1};
    EXPECT_EQ(childIds(quiz.board), expected);
    EXPECT_EQ(GetWindow(GetDlgItem(quiz.board, VideoHostBase + 1), GW_CHILD), nullptr);
    EXPECT_EQ(closeQuiz(&quiz), 0u);

    EXPECT_EQ(readFileBytes(savedFile), saved);
}

} // namespace
