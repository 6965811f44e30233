// Quiz executables with damaged PATCH resources, each started as its own
// process. Every one must start, show the loader's message in a box of its
// own (caption "Quizz"), go on to its quiz window once the box is dismissed,
// and close with exit code 0. Damaged quiz data leaves an empty quiz (no
// title); damaged codes leave the quiz whole but for its codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_process.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_data.h"

namespace {

const char QuizDataMessage[] = "Erreur dans le décryptage des reponses";
const char CodesMessage[] = "Erreur dans le décryptage des codes";
const int StartSeconds = 60;

std::string validQuizData(int kind = Text)
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, kind, 3, 1);
    std::string data = serializeQuizData(&quiz);
    freeQuestions(&quiz);
    return data;
}

std::string validCodes()
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Text, 3, 1);
    std::string codes = serializeQuizCodes(&quiz);
    freeQuestions(&quiz);
    return codes;
}

// Header bytes (byte 0, kind + 1, N, A) followed by body.
std::string quizBytes(int kindByte, int questionCount, int answers, const std::string &body)
{
    std::string bytes;
    bytes.push_back(0);
    bytes.push_back(static_cast<char>(kindByte));
    bytes.push_back(static_cast<char>(questionCount));
    bytes.push_back(static_cast<char>(answers));
    return bytes + body;
}

// Five header texts and n questions of one answer, each text ended by '|'.
std::string textsFor(int questionCount)
{
    std::string body = "Titre|Auteur|Explication|Reponse|Seconde|";
    for (int i = 1; i <= questionCount; ++i)
        body += "reponse" + std::to_string(i) + "|Question " + std::to_string(i) + "|";
    return body;
}

std::string withKind(std::string data, int kindByte)
{
    data[1] = static_cast<char>(kindByte);
    return data;
}

struct BadQuiz {
    const char *name;
    std::string patch104; // the PATCH 104 resource as stored (packed)
    std::string patch105;
    std::vector<std::string> messages;
    std::string title; // the quiz window's title once started
};

std::vector<BadQuiz> badQuizzes()
{
    const std::string packedQuiz = packedString(validQuizData());
    const std::string packedCodes = packedString(validCodes());
    const std::string tooLong(300, 'x');
    const std::string garbage = "\xFF\xFF\xFF\xFF\x13\x37\xC0\xDE garbage \x01\x02\x03";
    return {
        {"stream-cut-in-half",
         packedQuiz.substr(0, packedQuiz.size() / 2),
         packedCodes,
         {QuizDataMessage},
         ""},
        {"stream-cut-in-first-code", packedQuiz.substr(0, 1), packedCodes, {QuizDataMessage}, ""},
        {"stream-without-end-code",
         packedQuiz.substr(0, packedQuiz.size() - 2),
         packedCodes,
         {QuizDataMessage},
         ""},
        {"garbage-bytes", garbage, packedCodes, {QuizDataMessage}, ""},
        {"count-above-the-questions",
         packedString(quizBytes(1, 5, 1, textsFor(3) + "\x01\x10\x20\x30")),
         packedCodes,
         {QuizDataMessage},
         ""},
        {"texts-without-separator",
         packedString(quizBytes(1, 1, 1, "Titre sans separateur")),
         packedCodes,
         {QuizDataMessage},
         ""},
        {"text-over-259-characters",
         packedString(quizBytes(1, 1, 1, tooLong + "|" + textsFor(1).substr(6))),
         packedCodes,
         {QuizDataMessage},
         ""},
        {"count-255",
         packedString(quizBytes(1, 255, 1, textsFor(255) + "\x01\x10\x20\x30")),
         packedCodes,
         {QuizDataMessage},
         ""},
        {"only-the-four-header-bytes",
         packedString(quizBytes(1, 3, 1, "")),
         packedCodes,
         {QuizDataMessage},
         ""},
        {"colour-bytes-missing",
         packedString(quizBytes(1, 1, 1, textsFor(1) + "\x01\x10")),
         packedCodes,
         {QuizDataMessage},
         ""},
        {"codes-stream-cut",
         packedQuiz,
         packedCodes.substr(0, packedCodes.size() / 2),
         {CodesMessage},
         "Quiz de test"},
        {"fewer-codes-than-questions",
         packedQuiz,
         packedString("code1\r\ncode2\r\n"),
         {CodesMessage},
         "Quiz de test"},
        {"code-without-line-end",
         packedQuiz,
         packedString("code1\r\ncode2\r\ncode3"),
         {CodesMessage},
         "Quiz de test"},
        // Kind 9 is no kind the player knows; with sound data it loads without
        // a message and its board is laid out like a text quiz.
        {"kind-9", packedString(withKind(validQuizData(), 10)), packedCodes, {}, "Quiz de test"},
    };
}

// Reads, checks the caption of and dismisses each message box of the child
// until its quiz window is visible (then child's window); the texts of the
// boxes in order. Stops at the deadline or when the child ends.
std::vector<std::string> collectMessagesUntilWindow(PlayerProcess *child)
{
    std::vector<std::string> messages;
    DWORD processId = child->process.dwProcessId;
    child->window = nullptr;
    for (int tenths = 0; tenths < StartSeconds * 10; ++tenths) {
        HWND box = findProcessWindow(processId, "#32770");
        if (box) {
            std::string text = controlText(box, MessageTextId);
            EXPECT_EQ(windowText(box), "Quizz") << text;
            messages.push_back(text);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            // The same box must not be read twice: wait until it is gone.
            while (IsWindow(box) && WaitForSingleObject(child->process.hProcess, 50) == WAIT_TIMEOUT)
                continue;
            continue;
        }
        child->window = findProcessWindow(processId, "WindowsApp");
        if (child->window)
            return messages;
        if (WaitForSingleObject(child->process.hProcess, 100) == WAIT_OBJECT_0)
            return messages;
    }
    return messages;
}

TEST(BadQuizzes, EachShowsItsMessageThenItsWindowAndClosesWithExitCodeZero)
{
    for (const BadQuiz &bad : badQuizzes()) {
        SCOPED_TRACE(bad.name);
        std::string exe = freshTempFolder(bad.name) + "\\quiz.exe";
        ASSERT_TRUE(makeQuizExe(exe, {dataPatch(bad.patch104), codesPatch(bad.patch105)}));
        PlayerProcess child;
        ASSERT_TRUE(startPlayerProcess(exe, &child));

        std::vector<std::string> messages = collectMessagesUntilWindow(&child);
        EXPECT_EQ(messages, bad.messages);
        if (!child.window) {
            ADD_FAILURE() << "no quiz window";
            killPlayer(&child);
            continue;
        }
        EXPECT_EQ(windowText(child.window), bad.title);
        EXPECT_EQ(closePlayer(&child), 0u);
    }
}

} // namespace
