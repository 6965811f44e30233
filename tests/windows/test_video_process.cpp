// Video quizzes started as their own process: the board's buttons clicked
// from outside, the working files looked at in the quiz's folder, and the
// layout when the media player control can't be created.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_ids.h"
#include "quiz/quiz_resources.h"
#include "player_process.h"
#include "test_media.h"
#include "working_folder.h"

namespace {

// A video quiz of questionCount questions; question i's clip is IMG 400 + i
// with the bytes of clips[i - 1], and a question without a clip has none.
std::string makeVideoQuiz(const std::string &folder, const char *exeName, int questionCount,
                          const std::vector<std::string> &clips)
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Video, questionCount, 1);
    std::vector<ResourceToAdd> resources;
    for (size_t n = 0; n < clips.size(); ++n)
        resources.push_back({MediaResourceType, MediaResourceBase + 1 + static_cast<int>(n), clips[n]});
    std::string exe = folder + "\\" + exeName;
    EXPECT_TRUE(makeQuizExeFor(&quiz, exe, resources));
    freeQuestions(&quiz);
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

// A click on one of the board's buttons; BM_CLICK is sent, so the click has
// been handled when the call returns.
void click(const PlayerProcess &quiz, int id)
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
    PlayerProcess quiz;
    ASSERT_TRUE(startPlayerWithBoard(exe, &quiz));
    EXPECT_EQ(countFiles(folder.path()), 1); // the layout leaves no clip behind

    for (int question : {7, 12}) {
        SCOPED_TRACE(question);
        click(quiz, PlayButtonBase + question);
        std::string name = "quizz" + std::to_string(question) + ".avi";
        EXPECT_EQ(readFileBytes(folder.path() + "\\" + name), clips[question - 1]);
    }
    click(quiz, StopButtonBase + 1);
    EXPECT_EQ(closePlayer(&quiz), 0u);
}

// A quiz of MP4 clips, as quizmake stores a phone's clips: each play writes
// the clip under its .mp4 name, the player raises no message box, and the
// close leaves no working file of either type.
TEST(VideoProcess, Mp4ClipsPlayFromTheirMp4NameAndTheCloseLeavesNoWorkingFile)
{
    WorkingFolder folder("video-mp4");
    const std::string clip = testMediaBytes(MEDIA_FILE_MP4_ONE);
    ASSERT_FALSE(clip.empty());
    std::string exe = makeVideoQuiz(folder.path(), "telephone.exe", 3, {clip, clip, clip});
    PlayerProcess quiz;
    ASSERT_TRUE(startPlayerWithBoard(exe, &quiz));
    EXPECT_EQ(countFiles(folder.path()), 1); // the layout leaves no clip behind

    for (int question : {2, 3}) {
        SCOPED_TRACE(question);
        click(quiz, PlayButtonBase + question);
        std::string name = folder.path() + "\\quizz" + std::to_string(question);
        EXPECT_EQ(readFileBytes(name + ".mp4"), clip);
        EXPECT_FALSE(fileExists(name + ".avi"));
    }
    pumpMessages();
    EXPECT_EQ(findProcessWindow(quiz.process.dwProcessId, "#32770"), nullptr); // no message box
    click(quiz, StopButtonBase + 1);
    EXPECT_EQ(closePlayer(&quiz), 0u);
    EXPECT_EQ(countFiles(folder.path()), 2); // the quiz and its answers file
    EXPECT_TRUE(fileExists(folder.path() + "\\telephone.txt"));
}

TEST(VideoProcess, TheEndOfRunDeletesAllNinetyVideoNamesAndTheAudioFile)
{
    WorkingFolder folder("video-clean-up");
    std::string exe = makeVideoQuiz(folder.path(), "cleanup.exe", 3, clipsFor(3));
    const char *leftByOthers[] = {"quizz50.avi", "quizz90.avi", "quizz1.mp4", "quizz90.mp4", "quizz.mp3"};
    for (const char *name : leftByOthers)
        writeFileBytes(folder.path() + "\\" + name, "left by another quiz");
    writeFileBytes(folder.path() + "\\quizz91.avi", "no video file name of a quiz");
    writeFileBytes(folder.path() + "\\quizz91.mp4", "no video file name of a quiz");

    PlayerProcess quiz;
    ASSERT_TRUE(startPlayerWithBoard(exe, &quiz));
    click(quiz, PlayButtonBase + 2);
    EXPECT_TRUE(fileExists(folder.path() + "\\quizz2.avi"));
    click(quiz, StopButtonBase + 3);
    EXPECT_EQ(closePlayer(&quiz), 0u);

    for (const char *name : leftByOthers)
        EXPECT_FALSE(fileExists(folder.path() + "\\" + name)) << name;
    EXPECT_FALSE(fileExists(folder.path() + "\\quizz2.avi"));
    EXPECT_TRUE(fileExists(folder.path() + "\\quizz91.avi"));
    EXPECT_TRUE(fileExists(folder.path() + "\\quizz91.mp4"));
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

    PlayerProcess quiz;
    ASSERT_TRUE(startPlayerWithBoard(exe, &quiz));
    std::vector<int> expected = {PlayButtonBase + 1, StopButtonBase + 1, VideoHostBase + 1};
    EXPECT_EQ(childIds(quiz.board), expected);
    EXPECT_EQ(GetWindow(GetDlgItem(quiz.board, VideoHostBase + 1), GW_CHILD), nullptr);
    EXPECT_EQ(closePlayer(&quiz), 0u);

    EXPECT_EQ(readFileBytes(savedFile), saved);
}

} // namespace
