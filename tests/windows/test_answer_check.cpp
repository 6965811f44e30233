// Judging answer fields on the real board: verdict labels, reveal of the
// caption or second picture, score and code in the header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "board/board_ids.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_loader.h"
#include "quiz/quiz_resources.h"
#include "run/player_state.h"
#include "seam_recorder.h"
#include "shell/main_window_ids.h"
#include "shell/scrolling.h"
#include "test_media.h"
#include "test_windows.h"

namespace {

const char NoCode[] = "      ";

class AnswerCheck : public testing::Test {
protected:
    OpenTestQuiz player;

    void open(int kind, int questions, int answers, int revealMode)
    {
        openTestQuiz(&player, "answer-check", kind, questions, answers, revealMode);
    }

    // The quiz of a quiz executable made with these resources, loaded by the
    // player's own loader (its messages recorded) and opened in the windows.
    void openMade(const std::vector<ResourceToAdd> &resources)
    {
        closeTestQuiz(&player);
        std::string exe = freshTempFolder("answer-check-made") + "\\quiz.exe";
        ASSERT_TRUE(makeQuizExe(exe, resources));
        HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        recordedMessages().clear();
        initQuiz(&player.quiz);
        loadQuizFromModule(&player.quiz, module);
        FreeLibrary(module);
        SetCurrentDirectoryA(freshTempFolder("answer-check").c_str());
        openPlayerWindows(&player.quiz);
        player.opened = 1;
    }

    void TearDown() override
    {
        closeTestQuiz(&player);
    }

    // The user types text into field k and then clicks into another field.
    void enterAnswer(int k, const char *text)
    {
        SetFocus(answerField(k));
        SetWindowTextA(answerField(k), text);
        SetFocus(answerField(k == 1 ? 2 : 1));
        pumpMessages();
    }

    std::string verdict(int k)
    {
        return controlText(gPlayer.board, VerdictLabelBase + k);
    }
    std::string caption(int q)
    {
        return controlText(gPlayer.board, CaptionLabelBase + q);
    }
    std::string score()
    {
        return controlText(gPlayer.mainWindow, ScoreLabelId);
    }
    std::string code()
    {
        return controlText(gPlayer.mainWindow, CodeLabelId);
    }
};

struct TypedCase {
    const char *typed;
    const char *verdict;
    const char *caption; // the caption after the check
    const char *score;
    const char *code;
};

TEST_F(AnswerCheck, TypedTextGivesItsVerdictCaptionScoreAndCode)
{
    open(Picture, 4, 1, CaptionText);
    const TypedCase cases[] = {
        {"reponse1", "BRAVO", "Legende 1", " 1 / 4", "code1"},
        // Right for the judge, but not the stored text: counted, not revealed.
        {"REPONSE1", "BRAVO", "", " 1 / 4", "code1"},
        {" reponse1 ", "BRAVO", "", " 1 / 4", "code1"},
        {"esnoper1", "Anagramme", "", " 0 / 4", NoCode},
        {"reponse2", "Quasiment", "", " 0 / 4", NoCode},
        {"reponze2", "Presque", "", " 0 / 4", NoCode},
        {"reponse1xyz", "TROP LONG", "", " 0 / 4", NoCode},
        {"zzzz", "FAUX", "", " 0 / 4", NoCode},
        {"*", "FAUX", "", " 0 / 4", NoCode},
        {"", "?", "", " 0 / 4", NoCode},
    };
    for (const TypedCase &c : cases) {
        enterAnswer(1, ""); // each case starts from an empty, unrevealed field
        enterAnswer(1, c.typed);
        EXPECT_EQ(verdict(1), c.verdict) << '"' << c.typed << '"';
        EXPECT_EQ(caption(1), c.caption) << '"' << c.typed << '"';
        EXPECT_EQ(score(), c.score) << '"' << c.typed << '"';
        EXPECT_EQ(code(), c.code) << '"' << c.typed << '"';
        EXPECT_EQ(caption(2), "");
    }
}

TEST_F(AnswerCheck, ScoreAndCodeFollowTheCountOfSolvedQuestions)
{
    open(Text, 4, 1, CaptionText);
    // The layout judged every empty field once.
    EXPECT_EQ(score(), " 0 / 4");
    EXPECT_EQ(code(), NoCode);

    const struct {
        int field;
        const char *typed;
        const char *score;
        const char *code;
    } steps[] = {
        {1, "reponse1", " 1 / 4", "code1"}, {3, "reponse3", " 2 / 4", "code2"},
        {2, "Reponse2", " 3 / 4", "code3"}, {4, "reponse4", " 4 / 4", "code4"}, // all solved: the last code
        {2, "reponse", " 3 / 4", "code3"}, // spoiled: the code of the lower count
        {1, "", " 2 / 4", "code2"},         {3, "x", " 1 / 4", "code1"},
        {4, "esnoper4", " 0 / 4", NoCode},
    };
    for (const auto &step : steps) {
        enterAnswer(step.field, step.typed);
        EXPECT_EQ(score(), step.score) << step.field << " " << step.typed;
        EXPECT_EQ(code(), step.code) << step.field << " " << step.typed;
    }
}

TEST_F(AnswerCheck, TwoAnswerQuestionRevealsOnlyWhenBothFieldsHoldTheStoredTexts)
{
    open(Picture, 3, 2, CaptionText);
    // Question 3 owns fields 5 and 6; the other questions' fields play no part.
    enterAnswer(1, "reponse3");
    enterAnswer(5, "reponse3");
    EXPECT_EQ(verdict(5), "BRAVO");
    EXPECT_EQ(verdict(6), "?");
    EXPECT_EQ(caption(3), "");
    EXPECT_EQ(score(), " 0 / 3");

    enterAnswer(6, "second3");
    EXPECT_EQ(verdict(6), "BRAVO");
    EXPECT_EQ(caption(3), "Legende 3");
    EXPECT_EQ(caption(1), "");
    EXPECT_EQ(caption(2), "");
    EXPECT_EQ(score(), " 1 / 3");
    EXPECT_EQ(code(), "code1");

    // Judged right again with another letter case: still counted, the caption
    // is neither rewritten nor cleared.
    enterAnswer(6, "SECOND3");
    EXPECT_EQ(caption(3), "Legende 3");
    EXPECT_EQ(score(), " 1 / 3");

    // A wrong first answer clears it; righting the second field again does
    // not reveal while the first differs in case.
    enterAnswer(5, "zzz");
    EXPECT_EQ(caption(3), "");
    EXPECT_EQ(score(), " 0 / 3");
    enterAnswer(5, "REPONSE3");
    enterAnswer(6, "second3");
    EXPECT_EQ(score(), " 1 / 3");
    EXPECT_EQ(caption(3), "");
    // The first field made exact reveals through its own check.
    enterAnswer(5, "reponse3");
    EXPECT_EQ(caption(3), "Legende 3");
}

TEST_F(AnswerCheck, WrongOrEmptyAnswerClearsTheRevealedCaption)
{
    open(Picture, 2, 2, CaptionText);
    const struct {
        int field;
        const char *spoiler;
        const char *verdict;
    } cases[] = {{1, "", "?"}, {2, "", "?"}, {1, "rep", "FAUX"}, {2, "secondd1", "Quasiment"}};
    for (const auto &c : cases) {
        enterAnswer(1, "reponse1");
        enterAnswer(2, "second1");
        ASSERT_EQ(caption(1), "Legende 1");
        enterAnswer(c.field, c.spoiler);
        EXPECT_EQ(verdict(c.field), c.verdict) << c.field << " " << c.spoiler;
        EXPECT_EQ(caption(1), "") << c.field << " " << c.spoiler;
        EXPECT_EQ(score(), " 0 / 2");
    }
}

TEST_F(AnswerCheck, OtherRevealModesAndKindsShowNoCaption)
{
    const struct {
        int kind;
        int revealMode;
    } cases[] = {{Picture, 0}, {Picture, 3}, {Text, CaptionText}, {Audio, CaptionText}};
    for (const auto &c : cases) {
        open(c.kind, 3, 1, c.revealMode);
        enterAnswer(2, "reponse2");
        EXPECT_EQ(verdict(2), "BRAVO") << c.kind << " " << c.revealMode;
        EXPECT_EQ(caption(2), "") << c.kind << " " << c.revealMode;
        EXPECT_EQ(score(), " 1 / 3");
        closeTestQuiz(&player);
    }
}

// ---- Second picture ----

struct BoxState {
    RECT place;     // in board client coordinates
    HBITMAP bitmap; // what the box shows
    HWND previous;  // the sibling before it in the z-order
};

BoxState boxState(int question)
{
    HWND box = GetDlgItem(gPlayer.board, PictureBoxBase + question);
    BoxState state = {};
    state.place = placeIn(gPlayer.board, box);
    state.bitmap = (HBITMAP)SendMessageA(box, STM_GETIMAGE, IMAGE_BITMAP, 0);
    state.previous = GetWindow(box, GW_HWNDPREV);
    return state;
}

SIZE bitmapSize(HBITMAP bitmap)
{
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// The reveal pictures of the test executable: 70 x 105, 1024 x 768 and
// 140 x 70, fitted into 210 x 210. Question 4 has none.
struct RevealCase {
    int question;
    int width;
    int height;
};
const RevealCase RevealPictures[] = {{1, 140, 210}, {2, 210, 157}, {3, 210, 105}};

TEST_F(AnswerCheck, RightAnswerShowsTheSecondPictureCentredInItsSquare)
{
    open(Picture, 6, 1, SecondPicture);
    for (const RevealCase &c : RevealPictures) {
        BoxState before = boxState(c.question);
        std::string answer = "reponse" + std::to_string(c.question);
        enterAnswer(c.question, answer.c_str());
        BoxState after = boxState(c.question);
        SCOPED_TRACE(c.question);
        EXPECT_EQ(verdict(c.question), "BRAVO");
        ASSERT_NE(after.bitmap, nullptr);
        EXPECT_NE(after.bitmap, before.bitmap);
        EXPECT_EQ(bitmapSize(after.bitmap).cx, c.width);
        EXPECT_EQ(bitmapSize(after.bitmap).cy, c.height);
        // The bitmap shown before is gone, the new one is a live bitmap.
        EXPECT_EQ(GetObjectType(before.bitmap), 0u);
        EXPECT_EQ(GetObjectType(after.bitmap), static_cast<DWORD>(OBJ_BITMAP));
        EXPECT_EQ(after.place.left, gridColumnX(c.question, 1) + 20 + (210 - c.width) / 2);
        EXPECT_EQ(after.place.top, pictureRowY(c.question) - 210 + (210 - c.height) / 2);
        EXPECT_EQ(after.place.right - after.place.left, c.width);
        EXPECT_EQ(after.place.bottom - after.place.top, c.height);
        EXPECT_EQ(after.previous, before.previous); // z-order kept
        EXPECT_EQ(caption(c.question), "");
    }
    // No reveal picture: the box stays as it was.
    BoxState before = boxState(4);
    enterAnswer(4, "reponse4");
    BoxState after = boxState(4);
    EXPECT_EQ(verdict(4), "BRAVO");
    EXPECT_EQ(after.bitmap, before.bitmap);
    EXPECT_TRUE(EqualRect(&after.place, &before.place));
}

TEST_F(AnswerCheck, RevealedPictureStaysAfterAWrongAnswerAndIsReloadedWhenRightAgain)
{
    open(Picture, 3, 2, SecondPicture);
    enterAnswer(3, "reponse2");
    enterAnswer(4, "second2");
    BoxState revealed = boxState(2);
    ASSERT_EQ(bitmapSize(revealed.bitmap).cx, 210);
    ASSERT_EQ(bitmapSize(revealed.bitmap).cy, 157);
    // Two answers per question: the square's column starts at 40.
    EXPECT_EQ(revealed.place.left, gridColumnX(2, 2) + 20);
    EXPECT_EQ(revealed.place.top, pictureRowY(2) - 210 + (210 - 157) / 2);

    enterAnswer(3, "faux");
    BoxState spoiled = boxState(2);
    EXPECT_EQ(score(), " 0 / 3");
    EXPECT_EQ(spoiled.bitmap, revealed.bitmap);
    EXPECT_TRUE(EqualRect(&spoiled.place, &revealed.place));
    EXPECT_EQ(GetObjectType(revealed.bitmap), static_cast<DWORD>(OBJ_BITMAP));

    enterAnswer(3, "reponse2");
    BoxState again = boxState(2);
    EXPECT_NE(again.bitmap, revealed.bitmap);
    EXPECT_EQ(GetObjectType(revealed.bitmap), 0u);
    EXPECT_TRUE(EqualRect(&again.place, &revealed.place));
}

TEST_F(AnswerCheck, SecondPictureOnAScrolledBoardLinesUpWithItsNeighbours)
{
    open(Picture, 6, 1, SecondPicture);
    postScrollRequest(SB_PAGEDOWN);
    postScrollRequest(SB_PAGEDOWN);
    pumpMessages();
    int position = currentScrollPosition();
    ASSERT_GT(position, 0);
    // Question 3's first picture, moved by the scrolling.
    RECT neighbour = placeIn(gPlayer.board, GetDlgItem(gPlayer.board, PictureBoxBase + 3));

    enterAnswer(2, "reponse2");
    BoxState after = boxState(2);
    EXPECT_EQ(after.place.top, pictureRowY(2) - 210 + (210 - 157) / 2 - 10 * position);
    // Question 3's first picture (a 210 x 140 fit) sits in the same row.
    EXPECT_EQ(after.place.top - (210 - 157) / 2,
              neighbour.top - (210 - (neighbour.bottom - neighbour.top)) / 2);
}

// A picture quiz of two questions of two answers, with captions, whose first
// question accepts other texts; made with the others in PATCH 107 or (with
// damaged bytes given) a PATCH 107 of those bytes.
std::vector<ResourceToAdd> acceptingQuiz(const std::string *damaged = nullptr)
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Picture, 2, 2);
    quiz.revealMode = CaptionText;
    copyText(quiz.head->answer1, "Mont Blanc");
    addOtherAnswer(quiz.head, 1, "Mont-Blanc");
    addOtherAnswer(quiz.head, 1, "le mont Blanc");
    copyText(quiz.head->answer2, "Alpes");
    addOtherAnswer(quiz.head, 2, "les Alpes");
    std::vector<ResourceToAdd> resources = {
        dataPatch(packedString(serializeQuizData(&quiz))),
        codesPatch(packedString(serializeQuizCodes(&quiz))),
        {PatchResourceType, AlternativesResource,
         damaged ? *damaged : packedString(serializeQuizAlternatives(&quiz))}};
    freeQuestions(&quiz);
    return resources;
}

TEST_F(AnswerCheck, ATypedTextIsJudgedAgainstEveryTextItsFieldAccepts)
{
    openMade(acceptingQuiz());
    EXPECT_TRUE(recordedMessages().empty());
    const struct {
        int k;
        const char *typed;
        const char *verdict;
        const char *caption; // of question 1, after the check
        const char *score;
    } steps[] = {
        {1, "mont-blanc", "BRAVO", "", " 0 / 2"},
        // The better word of the three texts: one letter from the third.
        {1, "le mont blan", "Quasiment", "", " 0 / 2"},
        {1, "Mont Blanc Mont-Blanc", "TROP LONG", "", " 0 / 2"},
        // Each field right against another text of its own list: solved, but
        // not written as any text of the lists: no caption.
        {1, "LE MONT BLANC", "BRAVO", "", " 0 / 2"},
        {2, "les alpes", "BRAVO", "", " 1 / 2"},
        // The caption once each field holds one of its texts exactly.
        {2, "les Alpes", "BRAVO", "", " 1 / 2"},
        {1, "Mont-Blanc", "BRAVO", "Legende 1", " 1 / 2"},
        {1, "Alpes", "FAUX", "", " 0 / 2"},
        // Another question's text is no answer of this one.
        {3, "Mont Blanc", "FAUX", "", " 0 / 2"},
        {3, "reponse2", "BRAVO", "", " 0 / 2"},
    };
    for (const auto &step : steps) {
        enterAnswer(step.k, step.typed);
        EXPECT_EQ(verdict(step.k), step.verdict) << step.typed;
        EXPECT_EQ(caption(1), step.caption) << step.typed;
        EXPECT_EQ(score(), step.score) << step.typed;
    }
}

TEST_F(AnswerCheck, DamagedOtherTextsAreSaidAndTheFirstOnesStillPlay)
{
    // Question 5 of a two-question quiz.
    const std::string damaged = packedString(std::string("\x05\x01\x01", 3) + "autre|");
    openMade(acceptingQuiz(&damaged));
    ASSERT_EQ(recordedMessages().size(), 1u);
    EXPECT_EQ(recordedMessages()[0].text, "Erreur dans le d\xe9"
                                          "cryptage des autres r\xe9ponses accept\xe9"
                                          "es");
    EXPECT_EQ(recordedMessages()[0].caption, "Quizz");
    enterAnswer(1, "Mont-Blanc");
    EXPECT_EQ(verdict(1), "Quasiment");
    enterAnswer(1, "Mont Blanc");
    enterAnswer(2, "Alpes");
    EXPECT_EQ(verdict(1), "BRAVO");
    EXPECT_EQ(verdict(2), "BRAVO");
    EXPECT_EQ(caption(1), "Legende 1");
    EXPECT_EQ(score(), " 1 / 2");
}

} // namespace
