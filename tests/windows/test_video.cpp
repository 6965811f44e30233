// Video players: the real media player control created through COM and
// hosted by the real hosting library in video host boxes made here like the
// board's. This executable holds the generated AVI clips as IMG 409 and 410
// and the MP4 clip as IMG 411, so questions 9 to 11 have clips and question
// 12 has none.
//
// Under Wine the control does not report its play state (get_playState is
// not implemented there), so a clip counts as playing while its player holds
// the working file open: it opens the file on play and lets it go on stop.
#include <gtest/gtest.h>

#include <windows.h>

#include <wmp.h>

#include <string>

#include "board/board_ids.h"
#include "media/media_state.h"
#include "media/video_player.h"
#include "seam_recorder.h"
#include "test_media.h"
#include "working_folder.h"

namespace {

const int ClipOneQuestion = MediaAviOne - MediaResourceBase;
const int ClipTwoQuestion = MediaAviTwo - MediaResourceBase;
const int Mp4ClipQuestion = MediaMp4One - MediaResourceBase;
const int MissingClipQuestion = MediaFirstMissing - MediaResourceBase;

std::string clipFileName(int question, const char *extension = "avi")
{
    return "quizz" + std::to_string(question) + "." + extension;
}

bool entryIsEmpty(const VideoPlayer &entry)
{
    return !entry.host && !entry.player && !entry.controls;
}

// The first child window of host, or none.
HWND hostedWindow(HWND host)
{
    return GetWindow(host, GW_CHILD);
}

std::wstring urlOf(IWMPPlayer *player)
{
    BSTR url = nullptr;
    std::wstring text;
    if (player->get_URL(&url) == S_OK && url)
        text = url;
    SysFreeString(url);
    return text;
}

// Where the control reports its state, it must be the expected one.
void expectPlayStateIfReported(IWMPPlayer *player, WMPPlayState expected)
{
    WMPPlayState state = wmppsUndefined;
    if (player->get_playState(&state) == S_OK) {
        EXPECT_EQ(state, expected);
    }
}

class VideoPlayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        recordedMessages().clear();
        CoInitialize(nullptr);
        ASSERT_EQ(loadVideoHost(), 1);
        frame = CreateWindowExA(0, "Static", "videos", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 400,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        // The shut-down order of the player: windows first, then the
        // references, then COM and the library.
        DestroyWindow(frame);
        pumpMessages();
        releaseVideoPlayers();
        CoUninitialize();
        unloadVideoHost();
    }
    // A bordered 200 x 150 host box for question, as the board makes it.
    HWND makeHost(int question)
    {
        int column = (question - 1) % 3;
        return CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 15 + 265 * column, 10, 200,
                               150, frame,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(VideoHostBase + question)),
                               GetModuleHandleA(nullptr), nullptr);
    }
    WorkingFolder folder {"video"};
    HWND frame = nullptr;
};

TEST_F(VideoPlayers, EveryHostBoxGetsAPrimedPlayerAndNoFileStaysBehind)
{
    const int questions[] = {ClipOneQuestion, ClipTwoQuestion};
    HWND hosts[2];
    for (int n = 0; n < 2; ++n) {
        hosts[n] = makeHost(questions[n]);
        EXPECT_EQ(setUpVideoPlayer(questions[n], hosts[n]), 1);
    }
    pumpMessages();
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(questions[n]);
        const VideoPlayer &entry = gMediaState.videoPlayers[questions[n] - 1];
        EXPECT_EQ(entry.host, hosts[n]);
        ASSERT_NE(entry.player, nullptr);
        EXPECT_NE(entry.controls, nullptr);
        EXPECT_NE(hostedWindow(hosts[n]), nullptr); // the control's own window, in the box
        // The player keeps the clip's name; the file is written again on play.
        std::string name = clipFileName(questions[n]);
        EXPECT_EQ(urlOf(entry.player), std::wstring(name.begin(), name.end()));
        EXPECT_FALSE(fileExists(name));
    }
    for (int k = 0; k < MaxVideoPlayers; ++k) {
        if (k != ClipOneQuestion - 1 && k != ClipTwoQuestion - 1) {
            EXPECT_TRUE(entryIsEmpty(gMediaState.videoPlayers[k])) << k;
        }
    }
    EXPECT_TRUE(recordedMessages().empty());
    EXPECT_EQ(countFiles(folder.path()), 0);

    releaseVideoPlayers();
    for (int k = 0; k < MaxVideoPlayers; ++k)
        EXPECT_TRUE(entryIsEmpty(gMediaState.videoPlayers[k])) << k;
}

TEST_F(VideoPlayers, TwoClipsPlayAtOnceAndOneStopStopsBoth)
{
    for (int question : {ClipOneQuestion, ClipTwoQuestion})
        ASSERT_EQ(setUpVideoPlayer(question, makeHost(question)), 1);

    playVideo(ClipOneQuestion);
    playVideo(ClipTwoQuestion);
    const struct {
        int question;
        const char *mediaFile;
    } clips[] = {{ClipOneQuestion, MEDIA_FILE_AVI_ONE}, {ClipTwoQuestion, MEDIA_FILE_AVI_TWO}};
    for (const auto &clip : clips) {
        SCOPED_TRACE(clip.question);
        std::string name = clipFileName(clip.question);
        EXPECT_EQ(readFileBytes(name), testMediaBytes(clip.mediaFile));
        EXPECT_TRUE(fileHeldOpen(name.c_str()));
        expectPlayStateIfReported(gMediaState.videoPlayers[clip.question - 1].player, wmppsPlaying);
    }

    stopAllVideos();
    for (const auto &clip : clips) {
        SCOPED_TRACE(clip.question);
        std::string name = clipFileName(clip.question);
        EXPECT_TRUE(fileExists(name)); // a stop deletes no file
        EXPECT_FALSE(fileHeldOpen(name.c_str()));
        expectPlayStateIfReported(gMediaState.videoPlayers[clip.question - 1].player, wmppsStopped);
    }
    EXPECT_TRUE(recordedMessages().empty());
}

// An MP4 clip is handed to its player under a name that says MP4, since the
// control picks its decoder by the name; it plays from that file, and no
// AVI name is ever written for it.
TEST_F(VideoPlayers, AnMp4ClipIsHandedToItsPlayerAndPlayedUnderTheMp4Name)
{
    HWND host = makeHost(Mp4ClipQuestion);
    ASSERT_EQ(setUpVideoPlayer(Mp4ClipQuestion, host), 1);
    pumpMessages();
    const VideoPlayer &entry = gMediaState.videoPlayers[Mp4ClipQuestion - 1];
    ASSERT_NE(entry.player, nullptr);
    std::string name = clipFileName(Mp4ClipQuestion, "mp4");
    EXPECT_EQ(urlOf(entry.player), std::wstring(name.begin(), name.end()));
    EXPECT_EQ(countFiles(folder.path()), 0); // primed, then deleted

    playVideo(Mp4ClipQuestion);
    EXPECT_EQ(readFileBytes(name), testMediaBytes(MEDIA_FILE_MP4_ONE));
    EXPECT_FALSE(fileExists(clipFileName(Mp4ClipQuestion)));
    EXPECT_EQ(countFiles(folder.path()), 1);
    stopAllVideos();
    EXPECT_TRUE(fileExists(name)); // a stop deletes no file
    EXPECT_TRUE(recordedMessages().empty());
}

TEST_F(VideoPlayers, MissingClipIsReportedAtSetUpAndOnEveryPlay)
{
    ASSERT_EQ(setUpVideoPlayer(MissingClipQuestion, makeHost(MissingClipQuestion)), 1);
    EXPECT_NE(gMediaState.videoPlayers[MissingClipQuestion - 1].player, nullptr); // a player without a clip
    ASSERT_EQ(recordedMessages().size(), 1u);
    for (int click = 1; click <= 2; ++click)
        playVideo(MissingClipQuestion);
    ASSERT_EQ(recordedMessages().size(), 3u);
    for (const RecordedMessage &message : recordedMessages()) {
        EXPECT_EQ(message.text, "Impossible de localiser le fichier vidéo.");
        EXPECT_EQ(message.caption, "Information");
    }
    EXPECT_EQ(countFiles(folder.path()), 0);
}

TEST_F(VideoPlayers, QuestionsOutsideTheTableAreLeftAlone)
{
    HWND host = makeHost(91);
    EXPECT_EQ(setUpVideoPlayer(91, host), 1); // nothing to fail: the layout goes on
    EXPECT_EQ(setUpVideoPlayer(0, host), 1);
    for (int question : {91, 0, -1, 1000})
        playVideo(question);
    stopAllVideos();
    for (int k = 0; k < MaxVideoPlayers; ++k)
        EXPECT_TRUE(entryIsEmpty(gMediaState.videoPlayers[k])) << k;
    EXPECT_EQ(hostedWindow(host), nullptr);
    EXPECT_TRUE(recordedMessages().empty());
    EXPECT_EQ(countFiles(folder.path()), 0);
}

TEST_F(VideoPlayers, WithoutTheAttachEntryPlayersAreMadeUnhostedAndStillPlay)
{
    // With the library gone there is no attach entry, as with a library
    // that lacks the export.
    unloadVideoHost();
    HWND host = makeHost(ClipOneQuestion);
    ASSERT_EQ(setUpVideoPlayer(ClipOneQuestion, host), 1);
    EXPECT_NE(gMediaState.videoPlayers[ClipOneQuestion - 1].controls, nullptr);
    EXPECT_EQ(hostedWindow(host), nullptr);
    playVideo(ClipOneQuestion);
    EXPECT_TRUE(fileHeldOpen(clipFileName(ClipOneQuestion).c_str()));
    stopAllVideos();
    EXPECT_FALSE(fileHeldOpen(clipFileName(ClipOneQuestion).c_str()));
    ASSERT_EQ(loadVideoHost(), 1); // for the tear-down's unload
}

} // namespace
