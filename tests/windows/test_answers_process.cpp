// Answers typed into a running quiz from outside survive a close and come
// back, judged, on the next start; a renamed copy keeps its own file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_ids.h"
#include "player_process.h"
#include "shell/main_window_ids.h"

namespace {

// Picture quiz of three questions with two answers each, revealing captions.
std::string makeAnswersQuiz(const std::string &folder)
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Picture, 3, 2);
    quiz.revealMode = CaptionText;
    std::string exe = folder + "\\quizz.exe";
    EXPECT_TRUE(makeQuizExeFor(&quiz, exe));
    freeQuestions(&quiz);
    return exe;
}

// WM_SETTEXT is carried across processes by the system, as controlText's
// WM_GETTEXT is.
void setText(HWND parent, int id, const char *text)
{
    SendMessageA(GetDlgItem(parent, id), WM_SETTEXT, 0, (LPARAM)text);
}

// The release of Tab in a field, sent so that it has been handled (the field
// judged, the focus moved on) when the call returns.
void releaseTab(HWND parent, int id)
{
    SendMessageA(GetDlgItem(parent, id), WM_KEYUP, VK_TAB, 1 | (0x0F << 16) | (3u << 30));
}

// Field 1 typed character by character, then left with Tab: the posted
// messages are handled in order, the verdict shows when they are done.
void typeRightFirstAnswerAndTab(const PlayerProcess &quiz)
{
    HWND field1 = GetDlgItem(quiz.board, AnswerFieldBase + 1);
    for (char c : std::string("reponse1"))
        PostMessageA(field1, WM_CHAR, (unsigned char)c, 1);
    PostMessageA(field1, WM_KEYUP, VK_TAB, 1 | (0x0F << 16) | (3u << 30));
    for (int tries = 0; tries < 100 && controlText(quiz.board, VerdictLabelBase + 1) != "BRAVO"; ++tries)
        Sleep(50);
}

std::vector<std::string> fieldTexts(const PlayerProcess &quiz)
{
    std::vector<std::string> texts;
    for (int k = 1; k <= 6; ++k)
        texts.push_back(controlText(quiz.board, AnswerFieldBase + k));
    return texts;
}

std::vector<std::string> verdicts(const PlayerProcess &quiz)
{
    std::vector<std::string> words;
    for (int k = 1; k <= 6; ++k)
        words.push_back(controlText(quiz.board, VerdictLabelBase + k));
    return words;
}

TEST(AnswersProcess, TypedAnswersComeBackJudgedAfterARestartAndARenamedCopyKeepsItsOwn)
{
    std::string folder = freshTempFolder("answers-process");
    std::string exe = makeAnswersQuiz(folder);
    std::string renamed = folder + "\\test.exe";
    ASSERT_TRUE(CopyFileA(exe.c_str(), renamed.c_str(), FALSE));

    PlayerProcess first;
    ASSERT_TRUE(startPlayerWithBoard(exe, &first));
    EXPECT_EQ(fieldTexts(first), std::vector<std::string>(6, ""));
    typeRightFirstAnswerAndTab(first);
    EXPECT_EQ(controlText(first.board, AnswerFieldBase + 1), "reponse1");
    EXPECT_EQ(controlText(first.board, VerdictLabelBase + 1), "BRAVO");
    const char *typed[] = {nullptr, "second1", "Reponse2", "", "zzz"};
    for (int k = 2; k <= 5; ++k) {
        setText(first.board, AnswerFieldBase + k, typed[k - 1]);
        releaseTab(first.board, AnswerFieldBase + k);
    }
    // The last answer is typed but never judged before the close.
    setText(first.board, AnswerFieldBase + 6, "second3");
    EXPECT_EQ(verdicts(first), (std::vector<std::string> {"BRAVO", "BRAVO", "BRAVO", "?", "FAUX", "?"}));
    EXPECT_EQ(controlText(first.window, ScoreLabelId), " 1 / 3");
    EXPECT_EQ(closePlayer(&first), 0u);

    const std::vector<std::string> expected = {"reponse1", "second1", "Reponse2", "", "zzz", "second3"};
    EXPECT_EQ(readFileBytes(folder + "\\quizz.txt"),
              "reponse1\r\nsecond1\r\nReponse2\r\n*\r\nzzz\r\nsecond3\r\n");

    PlayerProcess second;
    ASSERT_TRUE(startPlayerWithBoard(exe, &second));
    EXPECT_EQ(fieldTexts(second), expected);
    EXPECT_EQ(verdicts(second), (std::vector<std::string> {"BRAVO", "BRAVO", "BRAVO", "?", "FAUX", "BRAVO"}));
    EXPECT_EQ(controlText(second.window, ScoreLabelId), " 1 / 3");
    EXPECT_EQ(controlText(second.window, CodeLabelId), "code1");
    EXPECT_EQ(controlText(second.board, CaptionLabelBase + 1), "Legende 1");
    EXPECT_EQ(controlText(second.board, CaptionLabelBase + 2), "");
    EXPECT_EQ(closePlayer(&second), 0u);
    EXPECT_EQ(readFileBytes(folder + "\\quizz.txt"),
              "reponse1\r\nsecond1\r\nReponse2\r\n*\r\nzzz\r\nsecond3\r\n");

    // The renamed copy finds no answers of its own and writes test.txt.
    PlayerProcess copy;
    ASSERT_TRUE(startPlayerWithBoard(renamed, &copy));
    EXPECT_EQ(fieldTexts(copy), std::vector<std::string>(6, ""));
    EXPECT_EQ(controlText(copy.window, ScoreLabelId), " 0 / 3");
    setText(copy.board, AnswerFieldBase + 3, "autre");
    EXPECT_EQ(closePlayer(&copy), 0u);
    EXPECT_EQ(readFileBytes(folder + "\\test.txt"), "*\r\n*\r\nautre\r\n*\r\n*\r\n*\r\n");
    EXPECT_EQ(readFileBytes(folder + "\\quizz.txt"),
              "reponse1\r\nsecond1\r\nReponse2\r\n*\r\nzzz\r\nsecond3\r\n");
}

// The answers of the fields left so far survive a killed process: each was
// saved as it was judged.
TEST(AnswersProcess, AnswersOfLeftFieldsSurviveAKilledProcessAndComeBackJudged)
{
    std::string folder = freshTempFolder("answers-killed");
    std::string exe = makeAnswersQuiz(folder);
    PlayerProcess first;
    ASSERT_TRUE(startPlayerWithBoard(exe, &first));
    typeRightFirstAnswerAndTab(first);
    setText(first.board, AnswerFieldBase + 2, "second1");
    releaseTab(first.board, AnswerFieldBase + 2);
    setText(first.board, AnswerFieldBase + 3, "typed, never left"); // lost with the process, as expected
    killPlayer(&first);
    EXPECT_EQ(readFileBytes(folder + "\\quizz.txt"), "reponse1\r\nsecond1\r\n*\r\n*\r\n*\r\n*\r\n");

    PlayerProcess second;
    ASSERT_TRUE(startPlayerWithBoard(exe, &second));
    EXPECT_EQ(fieldTexts(second), (std::vector<std::string> {"reponse1", "second1", "", "", "", ""}));
    EXPECT_EQ(verdicts(second), (std::vector<std::string> {"BRAVO", "BRAVO", "?", "?", "?", "?"}));
    EXPECT_EQ(controlText(second.window, ScoreLabelId), " 1 / 3");
    EXPECT_EQ(closePlayer(&second), 0u);
}

// The close's question, seen from outside: a box of the player's own with
// the caption "Quizz", naming the file, with Retry and Cancel; null when
// none came within seconds or the process ended.
HWND waitForSaveQuestion(PlayerProcess *quiz, int seconds)
{
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
        HWND box = findProcessWindow(quiz->process.dwProcessId, "#32770");
        if (box)
            return box;
        if (WaitForSingleObject(quiz->process.hProcess, 100) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

TEST(AnswersProcess, ReadOnlyFileAtCloseAsksRetryOrCancel)
{
    const std::string earlier = "ancien\r\n*\r\n*\r\n*\r\n*\r\n*\r\n";
    for (int answer : {IDRETRY, IDCANCEL}) {
        SCOPED_TRACE(answer == IDRETRY ? "Retry" : "Cancel");
        std::string folder = freshTempFolder("answers-read-only");
        std::string exe = makeAnswersQuiz(folder);
        std::string file = folder + "\\quizz.txt";
        writeFileBytes(file, earlier);
        ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));

        PlayerProcess quiz;
        ASSERT_TRUE(startPlayerWithBoard(exe, &quiz));
        setText(quiz.board, AnswerFieldBase + 3, "Reponse2");
        releaseTab(quiz.board, AnswerFieldBase + 3); // its silent save fails
        PostMessageA(quiz.window, WM_CLOSE, 0, 0);
        HWND box = waitForSaveQuestion(&quiz, 30);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(windowText(box), "Quizz");
        std::string text = controlText(box, MessageTextId);
        EXPECT_EQ(text.find("Les réponses n'ont pas pu être enregistrées"), 0u) << text;
        EXPECT_NE(text.find("quiztest-answers-read-only\\quizz.txt\n"), std::string::npos) << text;
        EXPECT_NE(GetDlgItem(box, IDRETRY), nullptr);
        EXPECT_NE(GetDlgItem(box, IDCANCEL), nullptr);
        EXPECT_EQ(readFileBytes(file), earlier);

        if (answer == IDRETRY)
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        PostMessageA(box, WM_COMMAND, answer, 0);
        EXPECT_EQ(waitForExit(&quiz, 30), 0u);
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(readFileBytes(file),
                  answer == IDRETRY ? "ancien\r\n*\r\nReponse2\r\n*\r\n*\r\n*\r\n" : earlier);
    }
}

} // namespace
