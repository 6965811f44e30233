// The saved answers file of the test executable (test_saved_answers.txt in
// the current directory): written from the real board's fields, read back
// into them by the next layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/answer_saving.h"
#include "board/board_ids.h"
#include "judge/judge.h"
#include "run/player_state.h"
#include "saved/saved_answers.h"
#include "shell/main_window_ids.h"
#include "test_windows.h"

namespace {

const char SavedFile[] = "test_saved_answers.txt";

class SavedAnswers : public testing::Test {
protected:
    OpenTestQuiz player;
    Quiz &quiz = player.quiz;
    int kind = Text, questions = 0, answers = 1;

    // A current directory of the test's own: no file from another test.
    void SetUp() override
    {
        enterFolder("saved");
    }

    void enterFolder(const char *name)
    {
        std::string folder = freshTempFolder(name);
        SetCurrentDirectoryA(folder.c_str());
    }

    void quizOf(int quizKind, int questionCount, int answersPerQuestion)
    {
        kind = quizKind;
        questions = questionCount;
        answers = answersPerQuestion;
    }

    // Lays out the board afresh, reading the saved answers as at start-up.
    void open()
    {
        openTestQuiz(&player, nullptr, kind, questions, answers, CaptionText);
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
        SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_NORMAL);
    }

    void setFields(const std::vector<std::string> &texts)
    {
        for (size_t k = 0; k < texts.size(); ++k)
            SetDlgItemTextA(gPlayer.board, AnswerFieldBase + 1 + static_cast<int>(k), texts[k].c_str());
    }

    std::vector<std::string> fieldTexts()
    {
        std::vector<std::string> texts;
        for (int k = 1; k <= questions * answers; ++k)
            texts.push_back(controlText(gPlayer.board, AnswerFieldBase + k));
        return texts;
    }

    std::string saved()
    {
        return readFileBytes(SavedFile);
    }
};

TEST_F(SavedAnswers, FileIsNamedAfterTheExecutable)
{
    char name[260];
    answersFileName(name);
    EXPECT_STREQ(name, SavedFile);
}

TEST_F(SavedAnswers, WritesOneLinePerFieldWithAStarForAnEmptyOne)
{
    quizOf(Text, 3, 2);
    open();
    setFields({"Paris", "", "Rome", "Italie", "", ""});
    saveAnswers();
    EXPECT_EQ(saved(), "Paris\r\n*\r\nRome\r\nItalie\r\n*\r\n*\r\n");
}

TEST_F(SavedAnswers, NextLayoutRestoresAndJudgesTheAnswers)
{
    quizOf(Picture, 3, 2);
    open();
    ASSERT_EQ(fieldTexts(), std::vector<std::string>(6, "")); // no file yet
    const std::vector<std::string> typed = {"reponse1", "second1", "REPONSE2", "", "zzz", "second3"};
    setFields(typed);
    saveAnswers();
    open();
    EXPECT_EQ(fieldTexts(), typed);
    const char *verdicts[] = {"BRAVO", "BRAVO", "BRAVO", "?", "FAUX", "BRAVO"};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(controlText(gPlayer.board, VerdictLabelBase + k), verdicts[k - 1]) << k;
    EXPECT_EQ(controlText(gPlayer.board, CaptionLabelBase + 1), "Legende 1"); // revealed at layout
    EXPECT_EQ(controlText(gPlayer.board, CaptionLabelBase + 3), "");
    EXPECT_EQ(controlText(gPlayer.mainWindow, ScoreLabelId), " 1 / 3");
    EXPECT_EQ(controlText(gPlayer.mainWindow, CodeLabelId), "code1");
}

// A one-answer board judges each restored answer and then leaves the focus
// where the dialog manager puts it, on the first tab stop; the other fields
// never had it, so none shows a selection of its own.
TEST_F(SavedAnswers, OneAnswerLayoutEndsOnTheFirstTabStop)
{
    const struct {
        int kind;
        int focusId;
    } cases[] = {{Text, AnswerFieldBase + 1}, {Picture, CaptionLabelBase + 1}};
    const std::string long40(40, 'r');
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        writeFileBytes(SavedFile, "zzz\r\nreponse2\r\n*\r\n" + long40 + "\r\n");
        quizOf(c.kind, 4, 1);
        open();
        EXPECT_EQ(GetFocus(), GetDlgItem(gPlayer.board, c.focusId));
        const std::string verdicts[] = {judgeAnswer("reponse1", "zzz"), "BRAVO", "?",
                                        judgeAnswer("reponse4", long40.c_str())};
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(controlText(gPlayer.board, VerdictLabelBase + k), verdicts[k - 1]) << k;
            DWORD start = 1, end = 1;
            SendMessageA(answerField(k), EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
            int focused = GetFocus() == answerField(k);
            EXPECT_EQ(start, 0u) << k;
            EXPECT_EQ(end, focused ? 3u : 0u) << k; // "zzz", its start selected
        }
        EXPECT_EQ(controlText(gPlayer.board, CaptionLabelBase + 2), c.kind == Picture ? "Legende 2" : "");
        EXPECT_EQ(controlText(gPlayer.mainWindow, ScoreLabelId), " 1 / 4");
        closeTestQuiz(&player);
    }
}

TEST_F(SavedAnswers, LongTextsAreCutTo259AndAStarComesBackEmpty)
{
    quizOf(Text, 5, 1);
    open();
    const std::string long300(300, 'a'), exact259(259, 'b');
    setFields({long300, "*", exact259, "x", ""});
    ASSERT_EQ(controlText(gPlayer.board, AnswerFieldBase + 1).size(), 300u); // the field holds them all
    saveAnswers();
    EXPECT_EQ(saved(), long300.substr(0, 259) + "\r\n*\r\n" + exact259 + "\r\nx\r\n*\r\n");
    open();
    EXPECT_EQ(fieldTexts(), (std::vector<std::string> {long300.substr(0, 259), "", exact259, "x", ""}));
}

TEST_F(SavedAnswers, HandWrittenFilesFillTheFieldsInOrder)
{
    const struct {
        const char *what;
        std::string bytes;
        std::vector<std::string> fields;
    } cases[] = {
        {"fewer lines than fields", "un\r\ndeux\r\n", {"un", "deux", "", ""}},
        {"more lines than fields",
         "un\r\ndeux\r\ntrois\r\nquatre\r\ncinq\r\nsix\r\n",
         {"un", "deux", "trois", "quatre"}},
        {"lone line feeds, last line unended",
         "un\ndeux\r\ntrois\nquatre",
         {"un", "deux", "trois", "quatre"}},
        {"empty file", "", {"", "", "", ""}},
        {"stars and empty lines", "*\r\n\r\n*\r\nR\xe9ponse\r\n", {"", "", "", "R\xe9ponse"}},
        // Read as bytes, as the web player reads the file: a Ctrl+Z is a
        // character like another, not the end of the file, and a CR is
        // kept inside a line and dropped at its end.
        {"Ctrl+Z inside a line",
         "un\r\nde\x1aux\r\ntrois\r\nquatre\r\n",
         {"un", "de\x1aux", "trois", "quatre"}},
        {"Ctrl+Z alone on a line",
         "\x1a\r\ndeux\r\n\x1a\x1a\r\nquatre",
         {"\x1a", "deux", "\x1a\x1a", "quatre"}},
        {"CRs", "un\rdeux\r\ntrois\r\r\nquatre\r", {"un\rdeux", "trois", "quatre", ""}},
    };
    quizOf(Text, 4, 1);
    for (const auto &c : cases) {
        writeFileBytes(SavedFile, c.bytes);
        open();
        EXPECT_EQ(fieldTexts(), c.fields) << c.what;
    }
    // Extra lines are dropped by the next save.
    writeFileBytes(SavedFile, "un\r\ndeux\r\ntrois\r\nquatre\r\ncinq\r\n");
    open();
    saveAnswers();
    EXPECT_EQ(saved(), "un\r\ndeux\r\ntrois\r\nquatre\r\n");
}

// A pasted text may hold any byte but NUL; the player writes it as it is
// and reads it back whole, with the fields after it.
TEST_F(SavedAnswers, FieldsHoldingControlBytesComeBackWhole)
{
    quizOf(Text, 4, 1);
    open();
    const std::vector<std::string> texts = {"fin\x1a", "\x1a", "tab\tet\x1b", "dernier"};
    setFields(texts);
    saveAnswers();
    EXPECT_EQ(saved(), "fin\x1a\r\n\x1a\r\ntab\tet\x1b\r\ndernier\r\n");
    open();
    EXPECT_EQ(fieldTexts(), texts);
}

TEST_F(SavedAnswers, FileThatCannotBeReplacedKeepsItsEarlierContent)
{
    quizOf(Text, 2, 1);
    const std::string earlier = "ancien\r\n*\r\n";
    for (const char *how : {"read-only", "held open without sharing"}) {
        SCOPED_TRACE(how);
        SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_NORMAL);
        writeFileBytes(SavedFile, earlier);
        open();
        setFields({"nouveau", "texte"});
        HANDLE holder = INVALID_HANDLE_VALUE;
        if (std::string(how) == "read-only")
            ASSERT_TRUE(SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_READONLY));
        else
            holder = CreateFileA(SavedFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        saveAnswers();
        if (holder != INVALID_HANDLE_VALUE)
            CloseHandle(holder);
        SetFileAttributesA(SavedFile, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(saved(), earlier);
    }
}

// A file still open for reading (the layout stopped before closing it) is
// not replaced either: the save asks for the file without sharing.
TEST_F(SavedAnswers, FileStillOpenForReadingIsNotReplaced)
{
    quizOf(Text, 2, 1);
    writeFileBytes(SavedFile, "un\r\ndeux\r\n");
    open();
    ASSERT_TRUE(openSavedAnswers());
    setFields({"autre", ""});
    saveAnswers();
    closeSavedAnswers();
    EXPECT_EQ(saved(), "un\r\ndeux\r\n");
    saveAnswers();
    EXPECT_EQ(saved(), "autre\r\n*\r\n");
}

// Without a board there is nothing to read: the earlier answers stay.
TEST_F(SavedAnswers, NoBoardLeavesTheFileAlone)
{
    quizOf(Text, 2, 1);
    writeFileBytes(SavedFile, "un\r\ndeux\r\n");
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Text, 2, 1);
    gPlayer.quiz = &quiz;
    gPlayer.board = nullptr;
    saveAnswers();
    EXPECT_EQ(saved(), "un\r\ndeux\r\n");
    freeQuestions(&quiz);
}

TEST_F(SavedAnswers, EachCurrentDirectoryKeepsItsOwnFile)
{
    quizOf(Text, 1, 1);
    enterFolder("saved-first");
    open();
    setFields({"premier"});
    saveAnswers();
    enterFolder("saved-second");
    open();
    EXPECT_EQ(fieldTexts(), std::vector<std::string> {""});
    setFields({"second"});
    saveAnswers();

    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    SetCurrentDirectoryA((std::string(folder) + "quiztest-saved-first").c_str());
    open();
    EXPECT_EQ(fieldTexts(), std::vector<std::string> {"premier"});
    SetCurrentDirectoryA((std::string(folder) + "quiztest-saved-second").c_str());
    open();
    EXPECT_EQ(fieldTexts(), std::vector<std::string> {"second"});
}

} // namespace
