// The board's layout pass with real windows: where every control of a
// question lands, the creation (z-) order, texts shown as stored, pictures,
// video players and the media buttons' commands.
#include <gtest/gtest.h>

#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/answer_edit.h"
#include "board/board_dialog.h"
#include "board/board_ids.h"
#include "board/board_places.h"
#include "board/board_state.h"
#include "media/audio_player.h"
#include "media/media_state.h"
#include "media/video_player.h"
#include "player_process.h"
#include "quiz/quiz_data.h"
#include "run/player_state.h"
#include "seam_recorder.h"
#include "test_windows.h"

namespace {

// A rectangle in the board's client coordinates (the board unscrolled).
struct Box {
    int x, y, width, height;
    bool operator==(const Box &other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

void PrintTo(const Box &box, std::ostream *out)
{
    *out << "(" << box.x << ", " << box.y << ") " << box.width << "x" << box.height;
}

Box boxOf(HWND control)
{
    RECT rect = placeIn(gPlayer.board, control);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The board's children in z-order, which is their creation order.
std::vector<HWND> boardChildren()
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(gPlayer.board, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::vector<int> childIds()
{
    std::vector<int> ids;
    for (HWND child : boardChildren())
        ids.push_back(GetDlgCtrlID(child));
    return ids;
}

// The first child with id and, when given, that text; ids 153, 156 and 3000
// are shared, so their controls are told apart by their texts.
HWND findChild(int id, const char *text = nullptr)
{
    for (HWND child : boardChildren())
        if (GetDlgCtrlID(child) == id && (!text || windowText(child) == text))
            return child;
    return nullptr;
}

HWND numberLabel(int question)
{
    char text[16];
    snprintf(text, sizeof text, "%d.", question);
    return findChild(NumberLabelId, text);
}

// Every test gets a folder of its own as current directory, so no saved
// answers file or working file of another run is found. A video quiz gets
// COM and the hosting library, as the player's start gives it.
class BoardLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        initQuiz(&quiz);
        SetCurrentDirectoryA(freshTempFolder("board-layout").c_str());
        recordedMessages().clear();
    }

    void TearDown() override
    {
        closePlayerWindows();
        if (videoReady) {
            releaseVideoPlayers();
            CoUninitialize();
            unloadVideoHost();
        }
        freeQuestions(&quiz);
    }

    void fill(int kind, int questionCount, int answersPerQuestion)
    {
        fillTestQuiz(&quiz, kind, questionCount, answersPerQuestion);
    }

    void open()
    {
        if (quiz.kind == Video && !videoReady) {
            CoInitialize(nullptr);
            videoReady = loadVideoHost();
            ASSERT_TRUE(videoReady);
        }
        openPlayerWindows(&quiz);
        ASSERT_NE(gPlayer.board, nullptr);
    }

    Quiz quiz;
    int videoReady = 0;
};

struct Placed {
    int id;
    const char *text; // tells shared ids apart; nullptr for a unique id
    Box box;
};

struct LayoutCase {
    const char *name;
    int kind, answersPerQuestion, questionCount, question;
    Box number;
    int firstField;            // field number k of the question's first answer
    std::vector<Box> fields;   // answer fields k, k + 1
    std::vector<Box> verdicts; // their verdict labels
    std::vector<Placed> kindControls;
};

const LayoutCase LayoutCases[] = {
    {"TextFirst",
     Text,
     1,
     3,
     1,
     {30, 13, 19, 17},
     1,
     {{615, 10, 100, 20}},
     {{720, 9, 90, 21}},
     {{QuestionLabelId, "Question 1", {50, 10, 550, 20}}}},
    {"TextThird",
     Text,
     1,
     3,
     3,
     {30, 63, 19, 17},
     3,
     {{615, 60, 100, 20}},
     {{720, 59, 90, 21}},
     {{QuestionLabelId, "Question 3", {50, 60, 550, 20}}}},
    {"TextTwoAnswers",
     Text,
     2,
     2,
     2,
     {30, 38, 19, 17},
     3,
     {{615, 35, 75, 21}, {615, 55, 75, 21}},
     {{695, 36, 60, 17}, {695, 56, 60, 17}},
     {{QuestionLabelId, "Question 2", {50, 35, 550, 20}}}},
    // The seventh picture sits alone in the third row, first column: c = 30, R = 850.
    {"PictureSeventh",
     Picture,
     1,
     7,
     7,
     {30, 862, 19, 17},
     7,
     {{50, 860, 210, 20}},
     {{50, 879, 210, 21}},
     {{PictureBoxBase + 7, nullptr, {50, 640, 210, 210}},
      {CaptionLabelBase + 7, nullptr, {50, 906, 210, 35}}}},
    {"PictureTwoAnswersMiddle",
     Picture,
     2,
     6,
     5,
     {305, 552, 19, 17},
     9,
     {{325, 550, 185, 21}, {325, 570, 185, 21}},
     {{515, 551, 60, 17}, {515, 571, 60, 17}},
     {{PictureBoxBase + 5, nullptr, {325, 330, 210, 210}},
      {CaptionLabelBase + 5, nullptr, {325, 596, 210, 35}}}},
    {"AudioSecond",
     Audio,
     1,
     3,
     2,
     {305, 62, 19, 17},
     2,
     {{345, 60, 170, 20}},
     {{345, 79, 170, 21}},
     {{PlayButtonBase + 2, nullptr, {325, 60, 20, 21}}, {StopButtonBase + 2, nullptr, {325, 81, 20, 20}}}},
    {"AudioSecondRow",
     Audio,
     1,
     6,
     4,
     {40, 182, 19, 17},
     4,
     {{80, 180, 170, 20}},
     {{80, 199, 170, 21}},
     {{PlayButtonBase + 4, nullptr, {60, 180, 20, 21}}, {StopButtonBase + 4, nullptr, {60, 201, 20, 20}}}},
    // Question 3 of a two-answer quiz owns fields 4005, 4006 and verdicts 5005, 5006.
    {"AudioTwoAnswersThird",
     Audio,
     2,
     3,
     3,
     {580, 62, 19, 17},
     5,
     {{620, 60, 145, 21}, {620, 80, 145, 21}},
     {{770, 61, 60, 17}, {770, 81, 60, 17}},
     {{PlayButtonBase + 3, nullptr, {600, 60, 20, 21}}, {StopButtonBase + 3, nullptr, {600, 81, 20, 20}}}},
    {"VideoSecondRow",
     Video,
     1,
     4,
     4,
     {20, 504, 19, 17},
     4,
     {{65, 500, 180, 20}},
     {{65, 519, 180, 21}},
     {{PlayButtonBase + 4, nullptr, {45, 500, 20, 20}},
      {StopButtonBase + 4, nullptr, {45, 520, 20, 20}},
      {VideoHostBase + 4, nullptr, {45, 340, 200, 150}}}},
    {"VideoTwoAnswers",
     Video,
     2,
     2,
     2,
     {295, 194, 19, 17},
     3,
     {{340, 190, 155, 21}, {340, 210, 155, 21}},
     {{500, 191, 60, 17}, {500, 211, 60, 17}},
     {{PlayButtonBase + 2, nullptr, {320, 190, 20, 20}},
      {StopButtonBase + 2, nullptr, {320, 210, 20, 20}},
      {VideoHostBase + 2, nullptr, {320, 30, 200, 150}}}},
    // A kind the player doesn't know answers like a text quiz, without question labels.
    {"UnknownKind", 7, 1, 2, 2, {30, 38, 19, 17}, 2, {{615, 35, 100, 20}}, {{720, 34, 90, 21}}, {}},
};

class LayoutTable : public BoardLayout, public ::testing::WithParamInterface<LayoutCase> { };

TEST_P(LayoutTable, PlacesTheQuestionsControls)
{
    const LayoutCase &expected = GetParam();
    fill(expected.kind, expected.questionCount, expected.answersPerQuestion);
    open();

    HWND number = numberLabel(expected.question);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(boxOf(number), expected.number);
    for (size_t j = 0; j < expected.fields.size(); ++j) {
        int k = expected.firstField + static_cast<int>(j);
        HWND field = GetDlgItem(gPlayer.board, AnswerFieldBase + k);
        HWND verdict = GetDlgItem(gPlayer.board, VerdictLabelBase + k);
        ASSERT_NE(field, nullptr) << "field " << k;
        ASSERT_NE(verdict, nullptr) << "verdict " << k;
        EXPECT_EQ(boxOf(field), expected.fields[j]) << "field " << k;
        EXPECT_EQ(boxOf(verdict), expected.verdicts[j]) << "verdict " << k;
    }
    for (const Placed &placed : expected.kindControls) {
        HWND control = findChild(placed.id, placed.text);
        ASSERT_NE(control, nullptr) << placed.id;
        EXPECT_EQ(boxOf(control), placed.box) << placed.id;
    }
    if (expected.kind == 7) {
        EXPECT_EQ(findChild(QuestionLabelId), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Board, LayoutTable, ::testing::ValuesIn(LayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase> &info) {
                             return std::string(info.param.name);
                         });

struct OrderCase {
    const char *name;
    int kind, answersPerQuestion, questionCount;
    std::vector<int> ids;
};

const OrderCase OrderCases[] = {
    // One line per question, after the row labels of the answers.
    {"Text",
     Text,
     1,
     2,
     {QuestionLabelId, NumberLabelId, AnswerFieldBase + 1, VerdictLabelBase + 1, QuestionLabelId,
      NumberLabelId, AnswerFieldBase + 2, VerdictLabelBase + 2}},
    {"TextTwoAnswers",
     Text,
     2,
     2,
     {RowLabelId, RowLabelId, QuestionLabelId, NumberLabelId, AnswerFieldBase + 1, VerdictLabelBase + 1,
      AnswerFieldBase + 2, VerdictLabelBase + 2, QuestionLabelId, NumberLabelId, AnswerFieldBase + 3,
      VerdictLabelBase + 3, AnswerFieldBase + 4, VerdictLabelBase + 4}},
    {"Picture",
     Picture,
     1,
     2,
     {PictureBoxBase + 1, CaptionLabelBase + 1, NumberLabelId, AnswerFieldBase + 1, VerdictLabelBase + 1,
      PictureBoxBase + 2, CaptionLabelBase + 2, NumberLabelId, AnswerFieldBase + 2, VerdictLabelBase + 2}},
    {"PictureTwoRowsOfLabels",
     Picture,
     2,
     4,
     {RowLabelId,           RowLabelId,           RowLabelId,           RowLabelId,
      PictureBoxBase + 1,   CaptionLabelBase + 1, NumberLabelId,        AnswerFieldBase + 1,
      VerdictLabelBase + 1, AnswerFieldBase + 2,  VerdictLabelBase + 2, PictureBoxBase + 2,
      CaptionLabelBase + 2, NumberLabelId,        AnswerFieldBase + 3,  VerdictLabelBase + 3,
      AnswerFieldBase + 4,  VerdictLabelBase + 4, PictureBoxBase + 3,   CaptionLabelBase + 3,
      NumberLabelId,        AnswerFieldBase + 5,  VerdictLabelBase + 5, AnswerFieldBase + 6,
      VerdictLabelBase + 6, PictureBoxBase + 4,   CaptionLabelBase + 4, NumberLabelId,
      AnswerFieldBase + 7,  VerdictLabelBase + 7, AnswerFieldBase + 8,  VerdictLabelBase + 8}},
    {"AudioTwoAnswers",
     Audio,
     2,
     1,
     {RowLabelId, RowLabelId, PlayButtonBase + 1, StopButtonBase + 1, NumberLabelId, AnswerFieldBase + 1,
      VerdictLabelBase + 1, AnswerFieldBase + 2, VerdictLabelBase + 2}},
    {"Video",
     Video,
     1,
     2,
     {PlayButtonBase + 1, StopButtonBase + 1, VideoHostBase + 1, NumberLabelId, AnswerFieldBase + 1,
      VerdictLabelBase + 1, PlayButtonBase + 2, StopButtonBase + 2, VideoHostBase + 2, NumberLabelId,
      AnswerFieldBase + 2, VerdictLabelBase + 2}},
    {"UnknownKind",
     9,
     1,
     2,
     {NumberLabelId, AnswerFieldBase + 1, VerdictLabelBase + 1, NumberLabelId, AnswerFieldBase + 2,
      VerdictLabelBase + 2}},
    {"NoQuestionsNoRowLabels", Picture, 2, 0, {}},
    {"NoQuestionsText", Text, 2, 0, {}},
    {"NoQuestionsAudio", Audio, 2, 0, {}},
    {"NoQuestionsVideo", Video, 2, 0, {}},
};

class OrderTable : public BoardLayout, public ::testing::WithParamInterface<OrderCase> { };

TEST_P(OrderTable, CreatesControlsInLayoutOrder)
{
    const OrderCase &expected = GetParam();
    fill(expected.kind, expected.questionCount, expected.answersPerQuestion);
    open();
    EXPECT_EQ(childIds(), expected.ids);
}

INSTANTIATE_TEST_SUITE_P(Board, OrderTable, ::testing::ValuesIn(OrderCases),
                         [](const ::testing::TestParamInfo<OrderCase> &info) {
                             return std::string(info.param.name);
                         });

// The core's table of places against the controls the board creates: the
// same controls, in the same (creation and stacking) order, at the same
// places, for every kind, answer count and a few question counts.
struct TableCase {
    int kind, answersPerQuestion, questionCount;
};

std::vector<TableCase> tableCases()
{
    std::vector<TableCase> cases;
    for (int kind : {Text, Picture, Audio, Video})
        for (int answers : {1, 2, 3})
            for (int count : {1, 4, 22, 90})
                cases.push_back({kind, answers, count});
    return cases;
}

int idOfPlace(const BoardPlace &place)
{
    switch (place.role) {
    case RowLabelFirstRole:
    case RowLabelSecondRole:
        return RowLabelId;
    case QuestionLabelRole:
        return QuestionLabelId;
    case PictureSquareRole:
        return PictureBoxBase + place.number;
    case CaptionRole:
        return CaptionLabelBase + place.number;
    case PlayButtonRole:
        return PlayButtonBase + place.number;
    case StopButtonRole:
        return StopButtonBase + place.number;
    case VideoBoxRole:
        return VideoHostBase + place.number;
    case NumberLabelRole:
        return NumberLabelId;
    case AnswerFieldRole:
        return AnswerFieldBase + place.number;
    case VerdictLabelRole:
        return VerdictLabelBase + place.number;
    }
    return -1;
}

std::vector<BoardPlace> tablePlaces(const Quiz &quiz)
{
    std::vector<BoardPlace> all;
    BoardPlace places[MostQuestionPlaces];
    if (quiz.answersPerQuestion == 2)
        for (int question = 1; question <= quiz.questionCount; ++question)
            all.insert(all.end(), places, places + rowLabelPlaces(question, places));
    for (int question = 1; question <= quiz.questionCount; ++question)
        all.insert(all.end(), places,
                   places + questionPlaces(quiz.kind, question, quiz.answersPerQuestion, places));
    return all;
}

class PlaceTable : public BoardLayout, public ::testing::WithParamInterface<TableCase> { };

TEST_P(PlaceTable, BoardCreatesTheCoresTable)
{
    const TableCase &c = GetParam();
    fill(c.kind, c.questionCount, c.answersPerQuestion);
    open();
    std::vector<BoardPlace> expected = tablePlaces(quiz);
    std::vector<HWND> children = boardChildren();
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const BoardPlace &place = expected[i];
        EXPECT_EQ(GetDlgCtrlID(children[i]), idOfPlace(place)) << "control " << i;
        Box box = boxOf(children[i]);
        if (place.role == PictureSquareRole) {
            // A picture box takes its bitmap's size, centred in its square.
            EXPECT_LE(box.width, place.width) << "control " << i;
            EXPECT_LE(box.height, place.height) << "control " << i;
            EXPECT_EQ(box.x, place.x + (place.width - box.width) / 2) << "control " << i;
            EXPECT_EQ(box.y, place.y + (place.height - box.height) / 2) << "control " << i;
        } else {
            EXPECT_EQ(box, (Box {place.x, place.y, place.width, place.height})) << "control " << i;
        }
    }
}

std::string tableCaseName(const ::testing::TestParamInfo<TableCase> &info)
{
    static const char *const kinds[] = {"Text", "Picture", "Audio", "Video"};
    return std::string(kinds[info.param.kind]) + "_" + std::to_string(info.param.answersPerQuestion)
           + "Answers_" + std::to_string(info.param.questionCount) + "Questions";
}

INSTANTIATE_TEST_SUITE_P(Board, PlaceTable, ::testing::ValuesIn(tableCases()), tableCaseName);

// Row labels follow the audio rows whatever the kind: 120 pixels apart.
TEST_F(BoardLayout, RowLabelsStandLevelWithTheAudioRowsForEveryKind)
{
    const int kinds[] = {Text, Picture, Audio};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        freeQuestions(&quiz);
        initQuiz(&quiz);
        fill(kind, 4, 2);
        open();
        std::vector<Box> boxes;
        std::vector<std::string> texts;
        for (HWND child : boardChildren())
            if (GetDlgCtrlID(child) == RowLabelId) {
                boxes.push_back(boxOf(child));
                texts.push_back(windowText(child));
            }
        const std::vector<Box> expected = {
            {3, 62, 45, 20}, {3, 82, 52, 20}, {3, 182, 45, 20}, {3, 202, 52, 20}};
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(texts, (std::vector<std::string> {"Titre", "Auteur", "Titre", "Auteur"}));
        closePlayerWindows();
    }
}

// The texts are window texts, never formats: percent signs and the like stay.
TEST_F(BoardLayout, QuestionTextWithFormattingCharactersIsShownAsStored)
{
    const char stored[] = "100 % des %s et %d%% de %n & \\n";
    fill(Text, 2, 2);
    copyText(quiz.head->questionText, stored);
    copyText(quiz.firstAnswerLabel, "%s & %d");
    open();
    HWND label = findChild(QuestionLabelId);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(windowText(label), stored);
    EXPECT_EQ(windowText(findChild(RowLabelId)), "%s & %d");
    EXPECT_NE(findChild(QuestionLabelId, "Question 2"), nullptr);
}

TEST_F(BoardLayout, MissingPictureLeavesAnEmptyBorderedSquare)
{
    fill(Picture, 7, 1);
    open();
    HWND box = GetDlgItem(gPlayer.board, PictureBoxBase + 7);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(boxOf(box), (Box {50, 640, 210, 210}));
    EXPECT_TRUE(GetWindowLongA(box, GWL_STYLE) & WS_BORDER);
    EXPECT_EQ(SendMessageA(box, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}

// Question 1 finds the test executable's 210 x 140 picture (IMG 401): the box
// takes the bitmap's size, centred in the square at (c + 20, R - 210).
TEST_F(BoardLayout, PictureBoxTakesTheBitmapsSizeCentredInItsSquare)
{
    fill(Picture, 2, 1);
    open();
    HWND box = GetDlgItem(gPlayer.board, PictureBoxBase + 1);
    ASSERT_NE(box, nullptr);
    HBITMAP shown = (HBITMAP)SendMessageA(box, STM_GETIMAGE, IMAGE_BITMAP, 0);
    ASSERT_NE(shown, nullptr);
    BITMAP size = {};
    ASSERT_TRUE(GetObjectA(shown, sizeof size, &size));
    EXPECT_EQ(size.bmWidth, 210);
    EXPECT_EQ(size.bmHeight, 140);
    EXPECT_EQ(boxOf(box), (Box {50, 55, 210, 140}));
}

// Fonts: the default GUI font on fields, question and row labels, captions
// and the two-answer verdicts; none set on number labels and one-answer
// verdicts. Fields are subclassed, buttons show their icons.
TEST_F(BoardLayout, FieldsAreSubclassedAndControlsGetTheirFontsAndIcons)
{
    HGDIOBJ guiFont = GetStockObject(DEFAULT_GUI_FONT);
    auto fontOf = [](HWND control) { return (HGDIOBJ)SendMessageA(control, WM_GETFONT, 0, 0); };

    fill(Audio, 2, 1);
    open();
    HWND field = GetDlgItem(gPlayer.board, AnswerFieldBase + 2);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(field, GWLP_WNDPROC), (LONG_PTR)answerEditProc);
    ASSERT_NE(gBoardState.editProc, nullptr);
    EXPECT_NE((void *)gBoardState.editProc, (void *)answerEditProc);
    EXPECT_EQ(fontOf(field), guiFont);
    EXPECT_EQ(windowText(field), "");
    EXPECT_EQ(fontOf(numberLabel(1)), nullptr);
    EXPECT_EQ(fontOf(GetDlgItem(gPlayer.board, VerdictLabelBase + 2)), nullptr);
    for (int id : {PlayButtonBase + 1, StopButtonBase + 1, PlayButtonBase + 2, StopButtonBase + 2})
        EXPECT_NE(SendMessageA(GetDlgItem(gPlayer.board, id), BM_GETIMAGE, IMAGE_ICON, 0), 0) << id;
    closePlayerWindows();

    freeQuestions(&quiz);
    initQuiz(&quiz);
    fill(Picture, 1, 2);
    open();
    EXPECT_EQ(fontOf(findChild(RowLabelId)), guiFont);
    EXPECT_EQ(fontOf(GetDlgItem(gPlayer.board, CaptionLabelBase + 1)), guiFont);
    EXPECT_EQ(fontOf(GetDlgItem(gPlayer.board, VerdictLabelBase + 2)), guiFont);
    EXPECT_EQ(windowText(GetDlgItem(gPlayer.board, VerdictLabelBase + 2)), "?");
}

// The player table has 90 entries: question 91 of a video quiz gets its
// buttons, host box and answer side, and no player.
TEST_F(BoardLayout, VideoQuestionBeyondThePlayerTableIsLaidOutWithoutAPlayer)
{
    fill(Video, 91, 1);
    open();
    HWND host = GetDlgItem(gPlayer.board, VideoHostBase + 91);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(boxOf(host), (Box {45, 9330, 200, 150}));
    EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
    EXPECT_NE(GetWindow(GetDlgItem(gPlayer.board, VideoHostBase + 90), GW_CHILD), nullptr);
    ASSERT_NE(numberLabel(91), nullptr);
    EXPECT_EQ(boxOf(numberLabel(91)), (Box {20, 9494, 19, 17}));
    EXPECT_NE(GetDlgItem(gPlayer.board, AnswerFieldBase + 91), nullptr);
    EXPECT_NE(GetDlgItem(gPlayer.board, VerdictLabelBase + 91), nullptr);
}

// The icons' shapes (a triangle, a square, black on white) show in the
// middle of the buttons as painted on the screen.
TEST_F(BoardLayout, PlayAndStopButtonsShowTheirShapes)
{
    fill(Audio, 2, 1);
    open();
    for (int id : {PlayButtonBase + 2, StopButtonBase + 2}) {
        HWND button = GetDlgItem(gPlayer.board, id);
        ASSERT_NE(button, nullptr);
        InvalidateRect(button, nullptr, TRUE);
        UpdateWindow(button);
        RECT client;
        GetClientRect(button, &client);
        HDC dc = GetDC(button);
        EXPECT_EQ(GetPixel(dc, client.right / 2, client.bottom / 2), RGB(0, 0, 0)) << id;
        ReleaseDC(button, dc);
    }
}

// The player as its own process, with the media player refused to it: the
// control can't be created, so question 1 keeps its buttons and host box and
// nothing else is laid out. The saved answers stay open for reading, so the
// save on close can't replace them and they survive unchanged.
TEST(BoardLayoutProcess, VideoPlayerThatCantBeCreatedEndsTheLayout)
{
    Quiz quiz;
    initQuiz(&quiz);
    fillTestQuiz(&quiz, Video, 3, 1);
    std::string folder = freshTempFolder("board-noplayer");
    std::string exe = folder + "\\noplayer.exe";
    int made = makeQuizExeFor(&quiz, exe);
    freeQuestions(&quiz);
    ASSERT_TRUE(made);
    ASSERT_TRUE(disableDllFor("noplayer.exe", "wmp"));
    const std::string saved = "un\r\ndeux\r\ntrois\r\n";
    writeFileBytes(folder + "\\noplayer.txt", saved);

    PlayerProcess player;
    ASSERT_TRUE(startPlayerProcess(exe, &player));
    ASSERT_TRUE(waitForPlayerWindow(&player, 60));
    HWND board = player.board;
    ASSERT_NE(board, nullptr);
    std::vector<int> ids;
    for (HWND child = GetWindow(board, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(child));
    EXPECT_EQ(ids, (std::vector<int> {PlayButtonBase + 1, StopButtonBase + 1, VideoHostBase + 1}));

    DWORD code = closePlayer(&player, 30);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(readFileBytes(folder + "\\noplayer.txt"), saved);
}

struct CommandCase {
    const char *name;
    int kind;
    int button; // clicked with BM_CLICK when notification is BN_CLICKED
    int notification;
    int attempted; // whether the audio player is asked for a clip
};

// Questions of the audio quiz have no clips in the test executable, so a play
// that reaches the audio player shows the missing clip's message.
const CommandCase CommandCases[] = {
    {"PlayClickPlays", Audio, PlayButtonBase + 2, BN_CLICKED, 1},
    {"PlayBeyond90", Audio, PlayButtonBase + 91, BN_CLICKED, 0},
    {"StopBeyond90", Audio, StopButtonBase + 91, BN_CLICKED, 0},
    {"PlayFocusNotification", Audio, PlayButtonBase + 2, BN_SETFOCUS, 0},
    {"PlayDoubleClickNotification", Audio, PlayButtonBase + 2, BN_DOUBLECLICKED, 0},
    {"PlayInTextQuiz", Text, PlayButtonBase + 2, BN_CLICKED, 0},
};

class CommandTable : public BoardLayout, public ::testing::WithParamInterface<CommandCase> { };

TEST_P(CommandTable, OnlyClicksOfTheFirst90ButtonsReachThePlayer)
{
    const CommandCase &command = GetParam();
    fill(command.kind, 91, 1);
    open();
    HWND button = GetDlgItem(gPlayer.board, command.button);
    if (command.kind == Audio) {
        ASSERT_NE(button, nullptr);
    }
    recordedMessages().clear();
    LRESULT result = 0;
    if (button && command.notification == BN_CLICKED)
        SendMessageA(button, BM_CLICK, 0, 0);
    else
        result = SendMessageA(gPlayer.board, WM_COMMAND, MAKEWPARAM(command.button, command.notification),
                              (LPARAM)button);
    pumpMessages();
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(!recordedMessages().empty() || gMediaState.audioWindow != nullptr, command.attempted != 0);
    EXPECT_EQ(GetFileAttributesA("quizz.mp3"), INVALID_FILE_ATTRIBUTES);
    stopAudio();
}

INSTANTIATE_TEST_SUITE_P(Board, CommandTable, ::testing::ValuesIn(CommandCases),
                         [](const ::testing::TestParamInfo<CommandCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
