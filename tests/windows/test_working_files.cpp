// Working files written from the generated test media that this executable
// holds as IMG resources, in a fresh current directory.
#include <gtest/gtest.h>

#include <string>

#include "media/working_files.h"
#include "run/player_state.h"
#include "seam_recorder.h"
#include "test_media.h"
#include "working_folder.h"

namespace {

// GoogleTest builds a new fixture for each test, so every test starts in an empty current
// directory and with no recorded messages. That is what lets the tests count files and messages
// absolutely instead of comparing before and after.
class WorkingFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorded messages outlive a single test, so whatever an earlier one left would be
        // counted here.
        recordedMessages().clear();
    }
    // Being a member, it is set up before SetUp and undone after the test body, so relative names
    // such as "quizz.mp3" land in it throughout.
    WorkingFolder folder {"working-files"};
};

// One extraction: the IMG resource and the kind asked for, the file name expected, and the test
// media whose bytes that file must hold.
struct ExtractCase {
    int resource;
    int kind;
    const char *fileName;
    const char *mediaFile;
};

// The kind chooses the naming rule, and for video the content chooses the ending: MediaMp4One
// gives quizz11.mp4 as a video clip but quizz.mp3 as an audio clip.
TEST_F(WorkingFiles, WritesTheResourceBytesUnderTheKindsName)
{
    const ExtractCase cases[] = {
        {MediaMp3One, AudioClip, "quizz.mp3", MEDIA_FILE_MP3_ONE},
        // A video clip of no known type keeps the name video clips always had.
        {MediaMp3One, VideoClip, "quizz7.avi", MEDIA_FILE_MP3_ONE},
        {MediaAviTwo, VideoClip, "quizz10.avi", MEDIA_FILE_AVI_TWO},
        {MediaMp4One, VideoClip, "quizz11.mp4", MEDIA_FILE_MP4_ONE},
        {MediaMp4One, AudioClip, "quizz.mp3", MEDIA_FILE_MP4_ONE}, // an audio clip's name never changes
    };
    for (const ExtractCase &c : cases) {
        SCOPED_TRACE(c.fileName);
        // Each case gets an emptied folder inside the fixture's run, so a count of 1 proves that
        // this extraction wrote its file and nothing beside it.
        WorkingFolder own("working-files-each");
        EXPECT_EQ(extractMedia(c.resource, c.kind), 1);
        std::string expected = testMediaBytes(c.mediaFile);
        // readFileBytes gives an empty string for a missing file, so an empty expectation would
        // match a file that was never written.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(readFileBytes(c.fileName), expected);
        EXPECT_EQ(countFiles(own.path()), 1);
    }
    EXPECT_TRUE(recordedMessages().empty());
}

TEST_F(WorkingFiles, TheVideoNameFollowsTheQuestionsClip)
{
    const struct {
        int question;
        const char *name;
    } cases[] = {
        {MediaAviOne - MediaResourceBase, "quizz9.avi"},
        {MediaMp4One - MediaResourceBase, "quizz11.mp4"},
        {MediaMp3One - MediaResourceBase, "quizz7.avi"},
        {MediaFirstMissing - MediaResourceBase, "quizz12.avi"}, // no clip: the usual name
    };
    for (const auto &c : cases) {
        char path[260];
        videoWorkingFile(c.question, path);
        EXPECT_STREQ(path, c.name);
    }
    EXPECT_TRUE(recordedMessages().empty()); // naming a file shows nothing, even without a clip
}

TEST_F(WorkingFiles, ReplacesAnEarlierFileWholly)
{
    // Where the old file is longer than the clip, a write that did not truncate would leave a tail
    // of x's and fail the comparison.
    writeFileBytes("quizz.mp3", std::string(200000, 'x'));
    EXPECT_EQ(extractMedia(MediaMp3Two, AudioClip), 1);
    EXPECT_EQ(readFileBytes("quizz.mp3"), testMediaBytes(MEDIA_FILE_MP3_TWO));
}

TEST_F(WorkingFiles, MissingResourceShowsTheKindsMessageAndWritesNothing)
{
    const struct {
        int kind;
        const char *text;
    } cases[] = {
        {AudioClip, "Impossible de localiser le fichier audio."},
        {VideoClip, "Impossible de localiser le fichier vidéo."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        recordedMessages().clear();
        EXPECT_EQ(extractMedia(MediaFirstMissing, c.kind), 0);
        // An ASSERT, because the next lines index the first message and must not run on an empty
        // list.
        ASSERT_EQ(recordedMessages().size(), 1u);
        EXPECT_EQ(recordedMessages()[0].text, c.text);
        EXPECT_EQ(recordedMessages()[0].caption, "Information");
    }
    EXPECT_EQ(countFiles(folder.path()), 0);
}

// The missing resource with kind 7 shows that an unknown kind stays silent even where an audio or
// video clip would bring up a message.
TEST_F(WorkingFiles, OtherKindsAndVideoNumbersBeyondNinetyWriteNothingSilently)
{
    const struct {
        int resource;
        int kind;
    } cases[] = {
        {MediaMp3One, 0},
        {MediaMp3One, 3},
        {MediaMp3One, -1},
        {MediaFirstMissing, 7},
        // IMG 10401 exists (a reveal picture) but would be question 10001,
        // whose video file no clean-up would ever delete.
        {MediaRevealGif70x105, VideoClip},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(extractMedia(c.resource, c.kind), 0);
    }
    EXPECT_TRUE(recordedMessages().empty());
    EXPECT_EQ(countFiles(folder.path()), 0);
}

TEST_F(WorkingFiles, AFileThatCannotBeReplacedKeepsItsContentAndTheResultIsOne)
{
    writeFileBytes("quizz.mp3", "earlier clip");
    // Share mode 0 makes every other open of the file fail while this handle lives, which blocks
    // the replacement.
    HANDLE holder = CreateFileA("quizz.mp3", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // The result is 1 although nothing was written, so callers can't take it as proof that the
    // file holds the new clip.
    EXPECT_EQ(extractMedia(MediaMp3One, AudioClip), 1);
    // Must come before the read below, which the unshared handle would also block.
    CloseHandle(holder);
    EXPECT_EQ(readFileBytes("quizz.mp3"), "earlier clip");
    EXPECT_TRUE(recordedMessages().empty());
}

TEST_F(WorkingFiles, VideoCleanUpDeletesExactlyTheNinetyNamesOfEachType)
{
    const char *deleted[] = {"quizz1.avi", "quizz7.avi", "quizz50.avi", "quizz90.avi",
                             "quizz1.mp4", "quizz7.mp4", "quizz50.mp4", "quizz90.mp4"};
    // Near misses: the numbers just outside 1 to 90, a leading zero, the audio clip and other
    // endings. A clean-up by wildcard would take some of them.
    const char *kept[] = {"quizz0.avi",  "quizz91.avi", "quizz01.avi", "quizz.mp3",  "quizz0.mp4",
                          "quizz91.mp4", "quizz01.mp4", "quizz7.mov",  "quizz7.webm"};
    for (const char *name : deleted)
        writeFileBytes(name, "clip");
    for (const char *name : kept)
        writeFileBytes(name, "clip");
    deleteVideoWorkingFiles();
    for (const char *name : deleted)
        EXPECT_FALSE(fileExists(name)) << name;
    for (const char *name : kept)
        EXPECT_TRUE(fileExists(name)) << name;
}

TEST_F(WorkingFiles, ClosingATextOrPictureQuizDeletesTheAudioFile)
{
    for (int kind : {Text, Picture}) {
        SCOPED_TRACE(kind);
        Quiz quiz;
        initQuiz(&quiz);
        fillTestQuiz(&quiz, kind, 2, 1);
        openPlayerWindows(&quiz);
        // Written once the windows are open, and checked before closePlayerWindows, so only
        // WM_CLOSE can account for the deletion. SendMessageA returns after the window has handled
        // it.
        writeFileBytes("quizz.mp3", "left by an audio quiz");
        SendMessageA(gPlayer.mainWindow, WM_CLOSE, 0, 0);
        EXPECT_FALSE(fileExists("quizz.mp3"));
        closePlayerWindows();
        freeQuestions(&quiz);
    }
}

} // namespace
