// Answers are never lost: each judged change reaches the file at once, the
// file is replaced whole or not at all, and a close that can't save asks the
// student. The real board and fields in the test process; the file's writes
// counted (or made to fail) through the answers file's write step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/answer_saving.h"
#include "board/board_ids.h"
#include "run/player_state.h"
#include "saved/answers_file.h"
#include "saved/saved_answers.h"
#include "seam_recorder.h"
#include "test_windows.h"

namespace {

const char SavedFile[] = "test_answers_kept.txt";
const char WorkFile[] = "test_answers_kept.txt.tmp";

int gWrites = 0;

int countedWrite(HANDLE file, const char *bytes, DWORD length)
{
    ++gWrites;
    DWORD written = 0;
    return WriteFile(file, bytes, length, &written, nullptr) && written == length;
}

// Half of the bytes reach the file, then the write fails (a full disk, say).
int writeHalfThenFail(HANDLE file, const char *bytes, DWORD length)
{
    ++gWrites;
    DWORD written = 0;
    WriteFile(file, bytes, length / 2, &written, nullptr);
    return 0;
}

// The bytes are written, then their flush to the disk fails.
int failedFlush(HANDLE)
{
    return 0;
}

void releaseKey(UINT key)
{
    SendMessageA(GetFocus(), WM_KEYUP, key, 1 | (MapVirtualKeyA(key, MAPVK_VK_TO_VSC) << 16) | (3u << 30));
    pumpMessages();
}

// Every file of the current folder, by name.
std::vector<std::string> folderFiles()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

class AnswersKept : public testing::Test {
protected:
    OpenTestQuiz player;

    void SetUp() override
    {
        SetCurrentDirectoryA(freshTempFolder("answers-kept").c_str());
        gWrites = 0;
        setAnswersFileWrite(countedWrite);
        askedRetryQuestions().clear();
        retryAnswerer() = nullptr;
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
        setAnswersFileWrite(nullptr);
        setAnswersFileFlush(nullptr);
        retryAnswerer() = nullptr;
        SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_NORMAL);
    }

    // Lays the board out in the current folder, restoring its saved answers.
    void open(int kind, int questions, int answers)
    {
        openTestQuiz(&player, nullptr, kind, questions, answers, CaptionText);
    }

    // The student's typing: the field takes the focus and its text changes.
    void type(int k, const char *text)
    {
        SetFocus(answerField(k));
        pumpMessages();
        SetWindowTextA(answerField(k), text);
    }

    void close()
    {
        SendMessageA(gPlayer.mainWindow, WM_CLOSE, 0, 0);
        pumpMessages();
    }

    std::string saved()
    {
        return readFileBytes(SavedFile);
    }
};

struct LeavingCase {
    const char *how;
    std::function<void(HWND board)> leave; // leaves field 1, which has the focus
};

TEST_F(AnswersKept, EachWayOfLeavingAChangedFieldSavesItOnceAndAnUnchangedOneNever)
{
    const LeavingCase cases[] = {
        {"focus moved elsewhere", [](HWND board) { SetFocus(GetDlgItem(board, AnswerFieldBase + 3)); }},
        {"Enter", [](HWND) { releaseKey(VK_RETURN); }},
        {"Tab", [](HWND) { releaseKey(VK_TAB); }},
    };
    for (const LeavingCase &c : cases) {
        SCOPED_TRACE(c.how);
        SetCurrentDirectoryA(freshTempFolder("answers-kept").c_str());
        open(Text, 3, 1);
        gWrites = 0;
        type(1, "reponse1");
        c.leave(gPlayer.board);
        pumpMessages();
        EXPECT_EQ(gWrites, 1);
        EXPECT_EQ(saved(), "reponse1\r\n*\r\n*\r\n");
        EXPECT_EQ(controlText(gPlayer.board, VerdictLabelBase + 1), "BRAVO");
        // Back in the field and out again without a change: nothing written.
        SetFocus(answerField(1));
        pumpMessages();
        c.leave(gPlayer.board);
        SetFocus(answerField(2));
        pumpMessages();
        EXPECT_EQ(gWrites, 1);
        EXPECT_EQ(folderFiles(), std::vector<std::string> {SavedFile});
    }
}

// F1 puts the field's text into every unsolved field, each judged by its
// own focus loss; the file is written once, with all of them.
TEST_F(AnswersKept, FillOfTheUnsolvedFieldsSavesOnceWithEveryField)
{
    open(Text, 4, 1);
    type(3, "reponse3");
    releaseKey(VK_RETURN);
    ASSERT_EQ(gWrites, 1);
    type(2, "x");
    releaseKey(VK_F1);
    EXPECT_EQ(gWrites, 2);
    EXPECT_EQ(saved(), "x\r\nx\r\nreponse3\r\nx\r\n");
}

// The restore judges every field and moves the focus through them; none of
// that writes, whatever the file held, nor does leaving restored fields.
TEST_F(AnswersKept, TheRestoreWritesNothing)
{
    const struct {
        const char *what;
        int kind, questions, answers;
        std::string bytes; // empty: no file
    } cases[] = {
        {"no file", Text, 3, 1, ""},
        {"more lines than fields", Text, 2, 1, "un\r\ndeux\r\ntrois\r\n"},
        {"lone line feeds", Text, 3, 1, "reponse1\nx\n"},
        {"two answers, judged and revealed", Picture, 3, 2, "reponse1\r\nsecond1\r\nzzz\r\n*\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentDirectoryA(freshTempFolder("answers-kept").c_str());
        if (!c.bytes.empty())
            writeFileBytes(SavedFile, c.bytes);
        gWrites = 0;
        open(c.kind, c.questions, c.answers);
        for (int k = 1; k <= c.questions * c.answers; ++k) {
            SetFocus(answerField(k));
            pumpMessages();
        }
        SetFocus(gPlayer.mainWindow);
        pumpMessages();
        EXPECT_EQ(gWrites, 0);
        EXPECT_EQ(saved(), c.bytes);
    }
}

// A save whose bytes may not have reached the disk has failed, whether the
// write or the flush after it said so.
TEST_F(AnswersKept, AFailedWriteOrFlushLeavesTheOldFileByteForByteAndNoWorkFile)
{
    const struct {
        const char *what;
        AnswersFileWrite write;
        AnswersFileFlush flush;
    } cases[] = {
        {"a write failing half way", writeHalfThenFail, nullptr},
        {"a flush failing after the whole write", countedWrite, failedFlush},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentDirectoryA(freshTempFolder("answers-kept").c_str());
        const std::string earlier = "ancien\r\n*\r\nautre\r\n";
        writeFileBytes(SavedFile, earlier);
        open(Text, 3, 1);
        gWrites = 0;
        setAnswersFileWrite(c.write);
        setAnswersFileFlush(c.flush);
        type(2, "nouveau");
        SetFocus(answerField(3)); // the silent save as the field is left
        pumpMessages();
        EXPECT_EQ(gWrites, 1);
        EXPECT_EQ(saved(), earlier);
        EXPECT_EQ(folderFiles(), std::vector<std::string> {SavedFile});
        EXPECT_EQ(saveAnswers(), 0); // the close's save fails the same way
        EXPECT_EQ(saved(), earlier);
        EXPECT_EQ(folderFiles(), std::vector<std::string> {SavedFile});
        // Once writes work again the next change saves everything typed.
        setAnswersFileWrite(countedWrite);
        setAnswersFileFlush(nullptr);
        type(3, "fin");
        SetFocus(answerField(1));
        pumpMessages();
        EXPECT_EQ(saved(), "ancien\r\nnouveau\r\nfin\r\n");
        closeTestQuiz(&player);
    }
}

// A first save (no file yet) puts the work file in place the same way.
TEST_F(AnswersKept, AFirstSaveLeavesOnlyTheAnswersFile)
{
    open(Text, 2, 1);
    type(1, "un");
    SetFocus(answerField(2));
    pumpMessages();
    EXPECT_EQ(saved(), "un\r\n*\r\n");
    EXPECT_EQ(folderFiles(), std::vector<std::string> {SavedFile});
}

TEST_F(AnswersKept, AWorkFileLeftByAnEndedRunIsRemovedAtTheNextStart)
{
    writeFileBytes(SavedFile, "un\r\n");
    writeFileBytes(WorkFile, "un\r\ndeu"); // a run ended in the middle of a save
    open(Text, 1, 1);
    EXPECT_EQ(folderFiles(), std::vector<std::string> {SavedFile});
    EXPECT_EQ(controlText(gPlayer.board, AnswerFieldBase + 1), "un");
}

// A folder that lets the answers file be written but not a second file
// beside it: the work file's name is taken by a folder here.
TEST_F(AnswersKept, WithoutRoomForAWorkFileTheFileIsWrittenInPlace)
{
    writeFileBytes(SavedFile, "un\r\n*\r\n");
    ASSERT_TRUE(CreateDirectoryA(WorkFile, nullptr));
    open(Text, 2, 1);
    type(2, "deux");
    SetFocus(answerField(1));
    pumpMessages();
    EXPECT_EQ(saved(), "un\r\ndeux\r\n");
    RemoveDirectoryA(WorkFile);
}

struct CloseCase {
    const char *what;
    int retry;         // what the student answers the first question
    int questions;     // questions asked in all
    std::string after; // the file after the close
};

// A read-only file at close: the question names the file; Retry after it
// was made writable saves, Cancel leaves the old file as it was.
TEST_F(AnswersKept, ACloseThatCannotSaveAsksRetryOrCancel)
{
    const std::string earlier = "ancien\r\n*\r\n";
    const CloseCase cases[] = {
        {"Retry once the file is writable", 1, 1, "ancien\r\nnouveau\r\n"},
        {"Cancel", 0, 1, earlier},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentDirectoryA(freshTempFolder("answers-kept").c_str());
        writeFileBytes(SavedFile, earlier);
        open(Text, 2, 1);
        ASSERT_TRUE(SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_READONLY));
        type(2, "nouveau");
        SetFocus(answerField(1)); // the silent save fails and is remembered
        pumpMessages();
        ASSERT_EQ(saved(), earlier);
        askedRetryQuestions().clear();
        retryAnswerer() = [&c](const RecordedMessage &) {
            if (c.retry)
                SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_NORMAL);
            return c.retry;
        };
        close();
        ASSERT_EQ(askedRetryQuestions().size(), static_cast<size_t>(c.questions));
        char path[MAX_PATH];
        GetFullPathNameA(SavedFile, sizeof path, path, nullptr);
        const RecordedMessage &asked = askedRetryQuestions()[0];
        EXPECT_EQ(asked.caption, "Quizz");
        EXPECT_NE(asked.text.find(std::string("\n") + path + "\n"), std::string::npos) << asked.text;
        EXPECT_EQ(asked.text.find("Les réponses n'ont pas pu être enregistrées"), 0u) << asked.text;
        SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(saved(), c.after);
        EXPECT_EQ(folderFiles(), std::vector<std::string> {SavedFile});
        closeTestQuiz(&player);
    }
}

// Retry while the cause remains asks again; the close ends on Cancel.
TEST_F(AnswersKept, RetryWhileTheFileStaysReadOnlyAsksAgain)
{
    writeFileBytes(SavedFile, "ancien\r\n");
    open(Text, 1, 1);
    ASSERT_TRUE(SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_READONLY));
    type(1, "nouveau");
    retryAnswerer() = [](const RecordedMessage &) { return askedRetryQuestions().size() < 3 ? 1 : 0; };
    close();
    EXPECT_EQ(askedRetryQuestions().size(), 3u);
    SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(saved(), "ancien\r\n");
}

// Nothing typed since the restore: the file already holds every answer, so
// a close that can't write (a quiz in a read-only place) asks nothing.
TEST_F(AnswersKept, ACloseWithNothingAtRiskAsksNothing)
{
    writeFileBytes(SavedFile, "un\r\n*\r\n");
    open(Text, 2, 1);
    ASSERT_TRUE(SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_READONLY));
    close();
    EXPECT_TRUE(askedRetryQuestions().empty());
    SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(saved(), "un\r\n*\r\n");
}

// The layout that ended early keeps the stored answers for the run: no save
// as fields are left, none at close, no question, the file's bytes as they
// were, even though the file is no longer open.
TEST_F(AnswersKept, StoredAnswersKeptForTheRunAreNeverWrittenNorAskedAbout)
{
    const std::string stored = "reponse1\r\nautre chose\r\n*\r\n";
    writeFileBytes(SavedFile, stored);
    open(Text, 3, 1);
    keepStoredAnswers();
    gWrites = 0;
    type(2, "change");
    SetFocus(answerField(3));
    pumpMessages();
    EXPECT_EQ(saveAnswers(), 1);
    close();
    EXPECT_EQ(gWrites, 0);
    EXPECT_TRUE(askedRetryQuestions().empty());
    EXPECT_EQ(saved(), stored);
}

} // namespace
