// A quiz run from a read-only folder, as from a locked school share: a bind
// mount of a writable folder (the teacher's side) made read-only (the
// pupil's side), set up as root outside Wine. The clips' working files go to
// the temporary folder, the answers to the user's own folder for the share,
// and nothing asks or fails; a writable folder keeps everything where it
// was. This executable holds the test media (IMG 407: an MP3 clip, IMG 409:
// an AVI clip).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_ids.h"
#include "media/working_files.h"
#include "player_process.h"
#include "run/file_places.h"
#include "run/player_state.h"
#include "saved/saved_answers.h"
#include "seam_recorder.h"
#include "shell/main_window_ids.h"
#include "test_media.h"
#include "working_folder.h"

namespace {

const char SavedFile[] = "test_read_only_folder.txt";

// "Z:\a\b" as the Linux path "/a/b"; empty for a path on another drive.
std::string unixPathOf(const std::string &windows)
{
    if (windows.size() < 3 || (windows[0] != 'Z' && windows[0] != 'z') || windows[1] != ':')
        return std::string();
    std::string path = windows.substr(2);
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// The folder of this test executable, in the build tree: mount points there
// belong to this build alone.
std::string testExeFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return folderOf(path);
}

// Runs script with /bin/sh outside Wine, which gives no handle to wait on,
// so the script ends by writing its result, "0" or what went wrong, to a
// status file that is waited for.
std::string runShell(const std::string &folder, const std::string &script)
{
    std::string scriptFile = folder + "\\step.sh", status = folder + "\\step.status";
    DeleteFileA(status.c_str());
    std::string unixStatus = unixPathOf(status);
    writeFileBytes(scriptFile, "PATH=/usr/sbin:/usr/bin:/sbin:/bin\nr=$(\n" + script + "\n)\necho \"$r\" > '"
                                   + unixStatus + ".part'\nmv '" + unixStatus + ".part' '" + unixStatus
                                   + "'\n");
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string commandLine = "sh \"" + unixPathOf(scriptFile) + "\"";
    if (!CreateProcessA("Z:\\bin\\sh", &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return "/bin/sh could not be started from Wine";
    for (int tenths = 0; tenths < 300 && !fileExists(status); ++tenths)
        Sleep(100);
    std::string result = readFileBytes(status);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result.empty() ? "no result from /bin/sh" : result;
}

std::vector<std::string> filesIn(const std::string &folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string tempFolder()
{
    char path[MAX_PATH] = "";
    GetTempPathA(sizeof path, path);
    return path;
}

// name in the user's own folder for folder, as the player places it.
std::string userCopyOf(const std::string &folder, const char *name)
{
    char path[260] = "";
    EXPECT_TRUE(userFolderFor(folder.c_str(), path)) << folder;
    return std::string(path) + name;
}

// The teacher's folder (share, writable) and the pupil's view of it
// (mounted, read-only), both in this build's tree.
class ReadOnlyFolder : public testing::Test {
protected:
    std::string base, share, mounted;
    bool isMounted = false;

    void SetUp() override
    {
        base = testExeFolder() + "\\read-only";
        share = base + "\\partage";
        mounted = base + "\\classe";
        CreateDirectoryA(base.c_str(), nullptr);
        std::string unixShare = unixPathOf(share), unixMounted = unixPathOf(mounted);
        if (unixShare.empty())
            GTEST_SKIP()
                << "a read-only folder is made with a Linux mount, so the build must be on Wine's Z: drive";
        // A mount left by an ended run goes first, then the share is emptied.
        runShell(base, "umount '" + unixMounted + "' 2>/dev/null; echo 0");
        emptyFolder(share);
        emptyFolder(mounted);
        std::string result = runShell(base, "if [ \"$(id -u)\" != 0 ]; then echo 'not run as root'; "
                                            "elif out=$(mount --bind '"
                                                + unixShare + "' '" + unixMounted
                                                + "' 2>&1 && mount -o remount,bind,ro '" + unixMounted
                                                + "' 2>&1); then echo 0; "
                                                  "else echo \"mount failed: $out\"; umount '"
                                                + unixMounted + "' 2>/dev/null; fi");
        if (result != "0")
            GTEST_SKIP() << "a read-only folder needs mount --bind and a read-only remount, as root: "
                         << result;
        isMounted = true;
        HANDLE probe =
            CreateFileA((mounted + "\\essai").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            DeleteFileA((mounted + "\\essai").c_str());
            GTEST_SKIP() << "the read-only mount still takes new files";
        }
    }

    // Nothing of this process or of a player may still stand in the mount,
    // or it could not be undone; a lazy unmount is the last resort.
    void TearDown() override
    {
        SetCurrentDirectoryA(base.c_str());
        resetRunFilePlaces();
        if (isMounted) {
            std::string unixMounted = unixPathOf(mounted);
            runShell(base,
                     "umount '" + unixMounted + "' 2>/dev/null || umount -l '" + unixMounted + "'; echo 0");
        }
    }
};

// WM_SETTEXT is carried across processes by the system.
void setText(HWND parent, int id, const char *text)
{
    SendMessageA(GetDlgItem(parent, id), WM_SETTEXT, 0, (LPARAM)text);
}

// The release of Tab in a field: judged, saved and the focus moved on when
// the call returns.
void releaseTab(HWND parent, int id)
{
    SendMessageA(GetDlgItem(parent, id), WM_KEYUP, VK_TAB, 1 | (0x0F << 16) | (3u << 30));
}

// A box of the player's own (a question, or an error), or null when none
// came within seconds.
HWND waitForBox(const PlayerProcess &quiz, int seconds)
{
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
        HWND box = findProcessWindow(quiz.process.dwProcessId, "#32770");
        if (box)
            return box;
        Sleep(100);
    }
    return nullptr;
}

bool waitForFileBytes(const std::string &path, const std::string &bytes, int seconds)
{
    for (int tenths = 0; tenths < seconds * 10 && readFileBytes(path) != bytes; ++tenths)
        Sleep(100);
    return readFileBytes(path) == bytes;
}

// The pupil's whole way: Play, answers typed, the window closed, the quiz
// started again from the same share, then started over for the next pupil.
TEST_F(ReadOnlyFolder, AnAudioQuizPlaysSavesAndComesBackWithNothingWrittenInTheShare)
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Audio, 2, 1);
    ASSERT_TRUE(
        makeQuizExeFor(&quiz, share + "\\ecoute.exe",
                       {{MediaResourceType, MediaResourceBase + 1, testMediaBytes(MEDIA_FILE_MP3_ONE)},
                        {MediaResourceType, MediaResourceBase + 2, testMediaBytes(MEDIA_FILE_MP3_TWO)}}));
    freeQuestions(&quiz);
    std::string clip = tempFolder() + "quizz.mp3";
    std::string answers = userCopyOf(mounted, "ecoute.txt");
    DeleteFileA(clip.c_str());
    DeleteFileA(answers.c_str());

    PlayerProcess first;
    ASSERT_TRUE(startPlayerWithBoard(mounted + "\\ecoute.exe", &first));
    // Sent with a time-out: an error box would hold the click until answered.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(GetDlgItem(first.board, PlayButtonBase + 1), BM_CLICK, 0, 0, SMTO_NORMAL, 30000,
                        &result);
    HWND box = findProcessWindow(first.process.dwProcessId, "#32770");
    EXPECT_EQ(box, nullptr) << controlText(box, MessageTextId);
    EXPECT_TRUE(readFileBytes(clip) == testMediaBytes(MEDIA_FILE_MP3_ONE))
        << readFileBytes(clip).size() << " bytes";

    setText(first.board, AnswerFieldBase + 1, "reponse1");
    releaseTab(first.board, AnswerFieldBase + 1);
    setText(first.board, AnswerFieldBase + 2, "zzz"); // typed, never left
    EXPECT_EQ(readFileBytes(answers), "reponse1\r\n*\r\n");
    // No question on close: it ends by itself, with code 0.
    EXPECT_EQ(closePlayer(&first), 0u);
    EXPECT_EQ(readFileBytes(answers), "reponse1\r\nzzz\r\n");
    EXPECT_FALSE(fileExists(clip));
    EXPECT_EQ(filesIn(share), std::vector<std::string> {"ecoute.exe"});

    PlayerProcess second;
    ASSERT_TRUE(startPlayerWithBoard(mounted + "\\ecoute.exe", &second));
    EXPECT_EQ(controlText(second.board, AnswerFieldBase + 1), "reponse1");
    EXPECT_EQ(controlText(second.board, AnswerFieldBase + 2), "zzz");
    EXPECT_EQ(controlText(second.board, VerdictLabelBase + 1), "BRAVO");
    EXPECT_EQ(controlText(second.board, VerdictLabelBase + 2), "FAUX");
    EXPECT_EQ(controlText(second.window, ScoreLabelId), " 1 / 2");

    // The next pupil starts over through the window menu's command.
    PostMessageA(second.window, WM_SYSCOMMAND, RestartMenuId, 0);
    HWND question = waitForBox(second, 30);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(windowText(question), "Quizz");
    PostMessageA(question, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(waitForFileBytes(answers, "*\r\n*\r\n", 30));
    EXPECT_EQ(controlText(second.board, AnswerFieldBase + 1), "");
    EXPECT_EQ(controlText(second.board, VerdictLabelBase + 1), "?");
    EXPECT_EQ(controlText(second.window, ScoreLabelId), " 0 / 2");
    EXPECT_EQ(closePlayer(&second), 0u);
    EXPECT_EQ(filesIn(share), std::vector<std::string> {"ecoute.exe"});
}

// The working files of both kinds are written and deleted in the temporary
// folder; the share gets none.
TEST_F(ReadOnlyFolder, ClipWorkingFilesAreWrittenAndDeletedInTheTemporaryFolder)
{
    SetCurrentDirectoryA(mounted.c_str());
    placeRunFiles();
    ASSERT_TRUE(runFilesMoved());
    const struct {
        int resource, kind;
        const char *name, *media;
        void (*remove)();
    } cases[] = {
        {MediaMp3One, AudioClip, "quizz.mp3", MEDIA_FILE_MP3_ONE, deleteAudioWorkingFile},
        {MediaAviOne, VideoClip, "quizz9.avi", MEDIA_FILE_AVI_ONE, deleteVideoWorkingFiles},
        {MediaMp4One, VideoClip, "quizz11.mp4", MEDIA_FILE_MP4_ONE, deleteVideoWorkingFiles},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = tempFolder() + c.name;
        DeleteFileA(file.c_str());
        EXPECT_EQ(extractMedia(c.resource, c.kind), 1);
        EXPECT_TRUE(readFileBytes(file) == testMediaBytes(c.media)) << readFileBytes(file).size() << " bytes";
        c.remove();
        EXPECT_FALSE(fileExists(file));
    }
    EXPECT_TRUE(filesIn(share).empty());
}

// The share's own answers (left there by the teacher) show until the user
// has a copy; from then on the copy is read and written, the share's file
// stays as it was, and no close asks anything.
TEST_F(ReadOnlyFolder, TheSharesAnswersShowUntilTheUsersCopyTakesOver)
{
    const std::string teachers = "reponse1\r\n*\r\n";
    writeFileBytes(share + "\\" + SavedFile, teachers);
    std::string copy = userCopyOf(mounted, SavedFile);
    DeleteFileA(copy.c_str());
    askedRetryQuestions().clear();
    SetCurrentDirectoryA(mounted.c_str());

    OpenTestQuiz player;
    openTestQuiz(&player, nullptr, Text, 2, 1, CaptionText);
    EXPECT_EQ(controlText(gPlayer.board, AnswerFieldBase + 1), "reponse1");
    EXPECT_EQ(controlText(gPlayer.board, VerdictLabelBase + 1), "BRAVO");
    SetFocus(answerField(2));
    pumpMessages();
    SetWindowTextA(answerField(2), "reponse2");
    SetFocus(answerField(1)); // the save as the field is left
    pumpMessages();
    EXPECT_EQ(readFileBytes(copy), "reponse1\r\nreponse2\r\n");
    SendMessageA(gPlayer.mainWindow, WM_CLOSE, 0, 0);
    pumpMessages();
    closeTestQuiz(&player);
    EXPECT_TRUE(askedRetryQuestions().empty());

    openTestQuiz(&player, nullptr, Text, 2, 1, CaptionText);
    EXPECT_EQ(controlText(gPlayer.board, AnswerFieldBase + 2), "reponse2");
    EXPECT_EQ(controlText(gPlayer.mainWindow, ScoreLabelId), " 2 / 2");
    closeTestQuiz(&player);
    EXPECT_EQ(readFileBytes(share + "\\" + SavedFile), teachers);
    EXPECT_EQ(filesIn(share), std::vector<std::string> {SavedFile});
    DeleteFileA(copy.c_str());
}

// A writable folder keeps its own file, even with a user's copy for it
// about (left by a run when the folder was read-only): the copy is neither
// read nor written, and nothing else is left in the folder.
TEST(WritableFolder, KeepsItsOwnAnswersFileAndIgnoresTheUsersCopy)
{
    WorkingFolder folder("writable-answers");
    std::string copy = userCopyOf(folder.path(), SavedFile);
    CreateDirectoryA(folderOf(folderOf(copy)).c_str(), nullptr);
    CreateDirectoryA(folderOf(copy).c_str(), nullptr);
    writeFileBytes(copy, "autre\r\nautre\r\n");
    writeFileBytes(SavedFile, "reponse1\r\n*\r\n");

    OpenTestQuiz player;
    openTestQuiz(&player, nullptr, Text, 2, 1, CaptionText);
    EXPECT_FALSE(runFilesMoved());
    EXPECT_EQ(controlText(gPlayer.board, AnswerFieldBase + 1), "reponse1");
    SetFocus(answerField(2));
    pumpMessages();
    SetWindowTextA(answerField(2), "x");
    SetFocus(answerField(1));
    pumpMessages();
    closeTestQuiz(&player);
    EXPECT_EQ(readFileBytes(SavedFile), "reponse1\r\nx\r\n");
    EXPECT_EQ(readFileBytes(copy), "autre\r\nautre\r\n");
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string> {SavedFile});
    DeleteFileA(copy.c_str());
}

// Two quizzes of one file name in two folders never share a copy; one
// folder, however its path is spelt, has one.
TEST(UserFolder, OneForEachFolderWhateverItsSpelling)
{
    char appData[MAX_PATH] = "";
    ASSERT_TRUE(GetEnvironmentVariableA("APPDATA", appData, sizeof appData));
    const std::string prefix = std::string(appData) + "\\Quizz\\";
    auto of = [](const char *folder) {
        char path[260] = "";
        EXPECT_TRUE(userFolderFor(folder, path)) << folder;
        return std::string(path);
    };
    std::string cm1 = of("Z:\\classes\\CM1");
    EXPECT_EQ(cm1.find(prefix), 0u) << cm1;
    // Sixteen hexadecimal digits and a final backslash after the prefix.
    ASSERT_EQ(cm1.size(), prefix.size() + 17) << cm1;
    EXPECT_EQ(cm1.find_first_not_of("0123456789abcdef", prefix.size()), cm1.size() - 1) << cm1;
    EXPECT_NE(of("Z:\\classes\\CM2"), cm1);
    EXPECT_NE(of("Z:\\autres\\CM1"), cm1);
    EXPECT_EQ(of("z:\\CLASSES\\cm1"), cm1);
    EXPECT_EQ(of("Z:\\classes\\CM1\\"), cm1);
    EXPECT_EQ(of("Z:\\classes\\.\\CM1"), cm1);
    WorkingFolder here("user-folder");
    EXPECT_EQ(of("."), of(here.path().c_str()));
}

} // namespace
