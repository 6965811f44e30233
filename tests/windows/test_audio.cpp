// Audio playback through the real MCI window on the board of an audio quiz.
// This executable holds the generated MP3 clips as IMG 407 and 408, so
// questions 7 and 8 have clips and question 11 has none.
#include <gtest/gtest.h>

#include <windows.h>

#include <vfw.h>

#include <string>
#include <vector>

#include "media/audio_player.h"
#include "media/media_state.h"
#include "run/player_state.h"
#include "seam_recorder.h"
#include "test_media.h"
#include "working_folder.h"

namespace {

// A question's number is its clip's resource id less MediaResourceBase, so IMG 407 gives question
// 7 and IMG 408 gives question 8.
const int ClipOneQuestion = MediaMp3One - MediaResourceBase;
const int ClipTwoQuestion = MediaMp3Two - MediaResourceBase;
const int MissingClipQuestion = MediaFirstMissing - MediaResourceBase;

// The MCI windows that are children of the board.
std::vector<HWND> mciWindowsOfBoard()
{
    std::vector<HWND> found;
    // Walks the direct children of the board only, from the top of the z-order down; an MCI window
    // nested deeper would not be found.
    for (HWND child = GetWindow(gPlayer.board, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[64] = "";
        GetClassNameA(child, className, sizeof className);
        if (std::string(className) == "MCIWndClass")
            found.push_back(child);
    }
    return found;
}

long modeOf(HWND mciWindow)
{
    // With no buffer and length 0 the mode's name is not copied out; the MCI_MODE_ number that the
    // tests compare is the return value.
    return static_cast<long>(MCIWndGetMode(mciWindow, nullptr, 0));
}

class AudioPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorded messages outlive a single test, and the tests below compare their exact
        // count, so each test has to start from an empty list.
        recordedMessages().clear();
        // The number of the question without a clip doubles as the question count: with 11
        // questions, 7, 8 and 11 all lie inside the quiz.
        openTestQuiz(&player, nullptr, Audio, MissingClipQuestion, 1, CaptionText);
        ASSERT_NE(gPlayer.board, nullptr);
    }
    void TearDown() override
    {
        // The clip's window is a child of the board, so the clip is stopped while the board still
        // exists. Tests that have already stopped it rely on a second stop being harmless.
        stopAudio();
        closeTestQuiz(&player);
    }
    // Declared before player so that it is constructed first and destroyed last.
    WorkingFolder folder {"audio"};
    OpenTestQuiz player;
};

TEST_F(AudioPlayback, PlayingAnotherQuestionClosesTheOpenClipFirst)
{
    playAudio(ClipTwoQuestion);
    HWND first = gMediaState.audioWindow;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(modeOf(first), MCI_MODE_PLAY);
    EXPECT_EQ(readFileBytes("quizz.mp3"), testMediaBytes(MEDIA_FILE_MP3_TWO));

    playAudio(ClipOneQuestion);
    EXPECT_FALSE(IsWindow(first));
    ASSERT_NE(gMediaState.audioWindow, nullptr);
    // Comparing the whole list proves both that one MCI window is left and that it is the one
    // gMediaState holds.
    EXPECT_EQ(mciWindowsOfBoard(), std::vector<HWND> {gMediaState.audioWindow});
    EXPECT_EQ(modeOf(gMediaState.audioWindow), MCI_MODE_PLAY);
    EXPECT_EQ(readFileBytes("quizz.mp3"), testMediaBytes(MEDIA_FILE_MP3_ONE));
    EXPECT_TRUE(recordedMessages().empty());
}

TEST_F(AudioPlayback, AnEarlierAudioFileIsReplacedByThePlayedClip)
{
    // The comparison below covers the whole file, so any x left over after the clip's own bytes
    // would fail it.
    writeFileBytes("quizz.mp3", std::string(100000, 'x'));
    playAudio(ClipOneQuestion);
    ASSERT_NE(gMediaState.audioWindow, nullptr);
    EXPECT_EQ(readFileBytes("quizz.mp3"), testMediaBytes(MEDIA_FILE_MP3_ONE));
}

TEST_F(AudioPlayback, StopClosesTheOpenClipAndDeletesItsFile)
{
    playAudio(ClipOneQuestion);
    // Kept because stopAudio clears gMediaState.audioWindow, and the old handle is still needed to
    // check that the window is gone.
    HWND open = gMediaState.audioWindow;
    ASSERT_NE(open, nullptr);
    stopAudio();
    EXPECT_EQ(gMediaState.audioWindow, nullptr);
    EXPECT_FALSE(IsWindow(open));
    EXPECT_TRUE(mciWindowsOfBoard().empty());
    EXPECT_FALSE(fileExists("quizz.mp3"));
}

TEST_F(AudioPlayback, StopWithNothingOpenDoesNothing)
{
    // A file no clip of this run wrote is not the stop button's business.
    writeFileBytes("quizz.mp3", "left by an earlier run");
    stopAudio();
    EXPECT_EQ(gMediaState.audioWindow, nullptr);
    EXPECT_EQ(readFileBytes("quizz.mp3"), "left by an earlier run");
    EXPECT_TRUE(recordedMessages().empty());
}

TEST_F(AudioPlayback, TheMciWindowIsNeverVisible)
{
    playAudio(ClipTwoQuestion);
    ASSERT_NE(gMediaState.audioWindow, nullptr);
    // Messages still queued are handled first, so that a late show request would be noticed.
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(gMediaState.audioWindow));
    playAudio(ClipOneQuestion);
    ASSERT_NE(gMediaState.audioWindow, nullptr);
    pumpMessages();
    EXPECT_FALSE(IsWindowVisible(gMediaState.audioWindow));
    EXPECT_EQ(GetParent(gMediaState.audioWindow), gPlayer.board);
}

TEST_F(AudioPlayback, MissingClipShowsItsMessageOnEveryClickAfterClosingTheOpenClip)
{
    playAudio(ClipOneQuestion);
    HWND open = gMediaState.audioWindow;
    ASSERT_NE(open, nullptr);
    // The first click closes the open clip, the second starts with none open; the message count
    // must go from 1 to 2.
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        playAudio(MissingClipQuestion);
        ASSERT_EQ(recordedMessages().size(), static_cast<size_t>(click));
        EXPECT_EQ(recordedMessages().back().text, "Impossible de localiser le fichier audio.");
        EXPECT_EQ(recordedMessages().back().caption, "Information");
        EXPECT_EQ(gMediaState.audioWindow, nullptr);
        EXPECT_FALSE(IsWindow(open));
        EXPECT_TRUE(mciWindowsOfBoard().empty());
        EXPECT_FALSE(fileExists("quizz.mp3"));
    }
}

TEST_F(AudioPlayback, ClosingTheMainWindowWhileAClipPlaysLeavesNoClip)
{
    playAudio(ClipTwoQuestion);
    HWND open = gMediaState.audioWindow;
    ASSERT_NE(open, nullptr);
    // SendMessageA returns once the close has been handled, so the checks can follow at once.
    // TearDown still runs afterwards on this closed quiz.
    SendMessageA(gPlayer.mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(gMediaState.audioWindow, nullptr);
    EXPECT_FALSE(IsWindow(open));
    EXPECT_FALSE(fileExists("quizz.mp3"));
}

} // namespace
