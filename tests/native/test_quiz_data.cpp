/*
 * Tests the bytes that hold a quiz and its codes by running the parsers and serializers against
 * each other and against bytes written by hand. Shapes and small string helpers build the input,
 * parseData and parseCodes hand it over in exact-length heap blocks, and expectParsedAs or field
 * checks judge the record. Good input must give 1; malformed input must give 0 and leave the
 * record as it was. A record goes through initQuiz before it is parsed into, and questionCount
 * must be set before codes are parsed, since it says how many lines to read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "quiz/quiz_data.h"
#include "quiz_record_diff.h"

namespace {

// A copy of bytes in a heap block of exactly their length, so that a read
// one byte past the end is caught by AddressSanitizer.
struct ExactBuffer {
    std::unique_ptr<unsigned char[]> data;
    int length;
    explicit ExactBuffer(const std::string &bytes)
        : data(new unsigned char[bytes.size()])
        , length(static_cast<int>(bytes.size()))
    {
        // An empty string gives a block of no bytes but still a pointer that is not null, so the
        // empty cases reach the parser as length 0 and not as a missing buffer.
        memcpy(data.get(), bytes.data(), bytes.size());
    }
};

int parseData(Quiz *quiz, const std::string &bytes)
{
    // The block is freed when this returns, so a record that kept a pointer into it would be
    // caught by AddressSanitizer as soon as a test reads the texts.
    ExactBuffer buffer(bytes);
    return parseQuizData(quiz, buffer.data.get(), buffer.length);
}

int parseCodes(Quiz *quiz, const std::string &bytes)
{
    ExactBuffer buffer(bytes);
    return parseQuizCodes(quiz, buffer.data.get(), buffer.length);
}

// label, then (if asked) a few Windows-1252 letters from the upper half,
// then padding up to length characters when length is given.
std::string makeText(const std::string &label, int length, bool highBytes)
{
    std::string text = label;
    if (highBytes)
        text += "\x80\xE9\xE8\xFF";
    // Nothing is added when the text is already long enough, and it is not cut either, so length 0
    // leaves the label alone. With label "title" and length 7 the loop adds 'a' and 'b' to give
    // "titleab". High padding runs over 0x80 to 0xFF, which keeps out the bytes that end a text or
    // a code: '|' and 13.
    for (int i = 0; static_cast<int>(text.size()) < length; ++i)
        text.push_back(highBytes ? static_cast<char>(0x80 + i % 128) : static_cast<char>('a' + i % 26));
    return text;
}

// Describes one quiz to build. The tables fill it by position, so a new or moved member shifts the
// meaning of the rows below.
struct QuizShape {
    const char *name;
    int kind;
    // Only the value 2 makes the format carry second answers; a row with 3 shows that it is
    // treated as 1 is.
    int answersPerQuestion;
    int questionCount;
    int revealMode;
    unsigned int boardColour;
    int textLength; // 0: the texts are just their labels
    bool highBytes;
};

// Every text, second answers and captions included, is filled whatever the
// shape says, so a round trip also shows what the format leaves out.
void buildQuiz(Quiz *quiz, const QuizShape &shape)
{
    // The record may hold garbage on entry but must not own questions, because initQuiz sets head
    // and tail to null and nothing here frees an older list.
    initQuiz(quiz);
    auto text = [&](const std::string &label) { return makeText(label, shape.textLength, shape.highBytes); };
    quiz->kind = shape.kind;
    quiz->answersPerQuestion = shape.answersPerQuestion;
    // appendQuestion does not count: the small quiz below sets 2 before its two appends and is
    // still written with N as 2. The count must therefore be set here and agree with the loop.
    quiz->questionCount = shape.questionCount;
    quiz->revealMode = shape.revealMode;
    quiz->boardColour = shape.boardColour;
    copyText(quiz->title, text("title").c_str());
    copyText(quiz->author, text("author").c_str());
    copyText(quiz->explanation, text("explanation").c_str());
    copyText(quiz->firstAnswerLabel, text("first label").c_str());
    copyText(quiz->secondAnswerLabel, text("second label").c_str());
    for (int i = 0; i < shape.questionCount; ++i) {
        std::string number = std::to_string(i + 1);
        appendQuestion(quiz, text("answer1 " + number).c_str(), text("answer2 " + number).c_str(),
                       text("question " + number).c_str());
        // appendQuestion takes no caption, so it goes into the node just added, which is the tail.
        copyText(quiz->tail->revealCaption, text("caption " + number).c_str());
    }
}

// The record that parsing written bytes should give: what was written, with
// no second answers unless A is 2 and no captions unless the mode is 2.
void expectParsedAs(const Quiz &written, const Quiz &parsed)
{
    // The plain copy also copies head and tail. Clearing them detaches the copy, so that the
    // appends below build a second list; otherwise they would extend the list of written, and both
    // records would free the same nodes.
    Quiz expected = written;
    expected.head = expected.tail = nullptr;
    for (const QuestionNode *node = written.head; node; node = node->next) {
        appendQuestion(&expected, node->answer1, written.answersPerQuestion == 2 ? node->answer2 : "",
                       node->questionText);
        copyText(expected.tail->revealCaption, written.revealMode == CaptionText ? node->revealCaption : "");
    }
    EXPECT_TRUE(sameQuiz(expected, parsed));
    int count = 0;
    for (const QuestionNode *node = parsed.head; node; node = node->next)
        ++count;
    EXPECT_EQ(count, written.questionCount);
    freeQuestions(&expected);
}

// GoogleTest makes a new object for each test, so a test starts from an empty record, and what it
// parses into quiz is freed even when an ASSERT leaves the test early.
struct QuizDataTest : ::testing::Test {
    Quiz quiz;
    void SetUp() override
    {
        initQuiz(&quiz);
    }
    void TearDown() override
    {
        freeQuestions(&quiz);
    }
};

// The rows cover the four kinds, answer counts of 1, 2 and 3, modes in and out of range, no
// questions and the most allowed. Row 0 is used again by ExactLengthBufferOfACaptionQuizParses,
// which expects its 3 questions and its colour 0x302010.
const QuizShape roundTripShapes[] = {
    {"TextOneAnswerCaptions", Text, 1, 3, CaptionText, 0x302010, 0, false},
    {"PictureTwoAnswersSecondPicture", Picture, 2, 4, SecondPicture, 0x00FFFFFF, 0, false},
    {"AudioOneAnswerNoReveal", Audio, 1, 2, 0, 0x000000, 0, false},
    {"VideoTwoAnswersCaptions", Video, 2, 5, CaptionText, 0x0000FF, 0, false},
    {"RevealModeOutOfRange", Text, 2, 2, 255, 0xFF0000, 0, false},
    {"OneAnswerCountOtherThanTwo", Picture, 3, 2, CaptionText, 0x123456, 0, false},
    {"NoQuestionsCaptionMode", Text, 1, 0, CaptionText, 0x302010, 0, false},
    {"NoQuestionsNoReveal", Audio, 2, 0, 0, 0x302010, 0, false},
    {"NinetyQuestions", Picture, 2, MaxQuestions, CaptionText, 0x808080, 0, false},
    {"TextsOf259Characters", Text, 2, 3, CaptionText, 0x302010, TextSize - 1, false},
    {"UpperHalfBytes", Video, 2, 3, CaptionText, 0x302010, 0, true},
    {"UpperHalfBytesOf259Characters", Audio, 2, 2, CaptionText, 0xFFFFFF, TextSize - 1, true},
};

TEST_F(QuizDataTest, SerializedQuizParsesBackFieldByField)
{
    for (const QuizShape &shape : roundTripShapes) {
        SCOPED_TRACE(shape.name);
        Quiz written;
        buildQuiz(&written, shape);
        // Makes sure that copyText kept all 259 characters; a shorter text would let the row pass
        // without touching the limit.
        if (shape.textLength) {
            EXPECT_EQ(strlen(written.title), static_cast<size_t>(shape.textLength));
        }
        Quiz parsed;
        initQuiz(&parsed);
        EXPECT_EQ(parseData(&parsed, serializeQuizData(&written)), 1);
        expectParsedAs(written, parsed);
        freeQuestions(&parsed);
        freeQuestions(&written);
    }
}

// A picture quiz of two questions with two answers and captions, written by
// hand: 0, kind+1, N, A, five texts, two questions, reveal mode 2, two
// captions, red green blue.
const std::string smallQuizBytes = std::string("\x00\x02\x02\x02", 4)
                                   + "Titre|Moi|R\xE9ponses en deux|Arbre|Son|" + "orme|titi|Q1|"
                                   + "brindille|plouf|Q2|" + "\x02"
                                   + "C\xE9l\xE8"
                                     "bre|Fin|"
                                   + "\x10\x20\x30";

// The record that smallQuizBytes describes. The two are compared in both directions, so a change
// to one needs the same change in the other.
void buildSmallQuiz(Quiz *quiz)
{
    initQuiz(quiz);
    quiz->kind = Picture;
    quiz->questionCount = 2;
    quiz->answersPerQuestion = 2;
    copyText(quiz->title, "Titre");
    copyText(quiz->author, "Moi");
    copyText(quiz->explanation, "R\xE9ponses en deux");
    copyText(quiz->firstAnswerLabel, "Arbre");
    copyText(quiz->secondAnswerLabel, "Son");
    appendQuestion(quiz, "orme", "titi", "Q1");
    // The literal is cut in two because a hex escape takes every hex digit after it: in one piece,
    // the b of "bre" would be read as a third digit of \xE8.
    copyText(quiz->tail->revealCaption, "C\xE9l\xE8"
                                        "bre");
    appendQuestion(quiz, "brindille", "plouf", "Q2");
    copyText(quiz->tail->revealCaption, "Fin");
    quiz->revealMode = CaptionText;
    quiz->boardColour = 0x302010;
}

// A round trip alone would still pass if writer and reader changed in the same way; comparing with
// fixed bytes pins the layout itself.
TEST_F(QuizDataTest, SmallQuizSerializesToTheHandWrittenBytes)
{
    buildSmallQuiz(&quiz);
    EXPECT_EQ(serializeQuizData(&quiz), smallQuizBytes);
}

TEST_F(QuizDataTest, HandWrittenBytesParseIntoTheSmallQuiz)
{
    ASSERT_EQ(parseData(&quiz, smallQuizBytes), 1);
    EXPECT_EQ(quiz.kind, Picture);
    EXPECT_EQ(quiz.questionCount, 2);
    EXPECT_EQ(quiz.answersPerQuestion, 2);
    EXPECT_STREQ(quiz.title, "Titre");
    EXPECT_STREQ(quiz.author, "Moi");
    EXPECT_STREQ(quiz.explanation, "R\xE9ponses en deux");
    EXPECT_STREQ(quiz.firstAnswerLabel, "Arbre");
    EXPECT_STREQ(quiz.secondAnswerLabel, "Son");
    EXPECT_EQ(quiz.revealMode, CaptionText);
    EXPECT_EQ(quiz.boardColour, 0x302010u);
    ASSERT_NE(questionAt(&quiz, 0), nullptr);
    EXPECT_STREQ(questionAt(&quiz, 0)->answer1, "orme");
    EXPECT_STREQ(questionAt(&quiz, 0)->answer2, "titi");
    EXPECT_STREQ(questionAt(&quiz, 0)->questionText, "Q1");
    EXPECT_STREQ(questionAt(&quiz, 0)->revealCaption, "C\xE9l\xE8"
                                                      "bre");
    EXPECT_STREQ(questionAt(&quiz, 1)->answer1, "brindille");
    EXPECT_STREQ(questionAt(&quiz, 1)->answer2, "plouf");
    EXPECT_STREQ(questionAt(&quiz, 1)->questionText, "Q2");
    EXPECT_STREQ(questionAt(&quiz, 1)->revealCaption, "Fin");
    EXPECT_EQ(quiz.head->next, quiz.tail);
}

// A quiz without questions: its reveal-mode byte follows the fifth text.
std::string emptyQuizBytes(unsigned char kindByte)
{
    // The explicit lengths keep the zero bytes, at which a string made from a plain literal would
    // stop. The header is 0, kind, 0 questions and 1 answer; mode 1 has no captions, so the three
    // colour bytes follow it directly.
    return std::string("\x00", 1) + static_cast<char>(kindByte) + std::string("\x00\x01", 2) + "a|b|c|d|e|"
           + "\x01" + "\x10\x20\x30";
}

TEST_F(QuizDataTest, KindIsTheByteMinusOneWithoutRangeCheck)
{
    // The stored byte is read as unsigned and lowered by one: 0 gives -1 and 255 gives 254, so
    // code that uses kind as an index must check it first.
    const struct {
        unsigned char byte;
        int kind;
    } cases[] = {
        {1, Text}, {2, Picture}, {3, Audio}, {4, Video}, {0, -1}, {5, 4}, {255, 254},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        Quiz parsed;
        initQuiz(&parsed);
        ASSERT_EQ(parseData(&parsed, emptyQuizBytes(c.byte)), 1);
        EXPECT_EQ(parsed.kind, c.kind);
        EXPECT_EQ(parsed.head, nullptr);
        EXPECT_EQ(parsed.boardColour, 0x302010u);
    }
}

TEST_F(QuizDataTest, BytesAfterTheColourAreNotRead)
{
    // The trailer has no '|' and would fault if anything tried to read it.
    std::string bytes = smallQuizBytes + std::string(300, 'z') + std::string("\x05\x00\xFF", 3);
    ASSERT_EQ(parseData(&quiz, bytes), 1);
    Quiz expected;
    buildSmallQuiz(&expected);
    expectParsedAs(expected, quiz);
    freeQuestions(&expected);
}

TEST_F(QuizDataTest, ModeOtherThanCaptionsHasColourRightAfterTheModeByte)
{
    // Mode 1, and colour bytes that contain a '|': read as colour, not text.
    std::string bytes = std::string("\x00\x01\x01\x01", 4) + "t|a|e|f|s|" + "x|q|" + "\x01" + "|\x7C\xFE";
    ASSERT_EQ(parseData(&quiz, bytes), 1);
    EXPECT_EQ(quiz.revealMode, SecondPicture);
    // The colour bytes are 7C (the '|'), 7C and FE. Red goes to the low byte and blue to bits 16
    // to 23, which gives 0xFE7C7C.
    EXPECT_EQ(quiz.boardColour, 0xFE7C7Cu);
    ASSERT_NE(quiz.head, nullptr);
    EXPECT_STREQ(quiz.head->answer1, "x");
    EXPECT_STREQ(quiz.head->answer2, "");
    EXPECT_STREQ(quiz.head->questionText, "q");
    EXPECT_STREQ(quiz.head->revealCaption, "");
}

TEST_F(QuizDataTest, ParseLeavesCodesAlone)
{
    // They come from their own bytes.
    copyText(quiz.codes[0], "kept");
    ASSERT_EQ(parseData(&quiz, smallQuizBytes), 1);
    EXPECT_STREQ(quiz.codes[0], "kept");
}

TEST_F(QuizDataTest, SecondParseReplacesTheQuestionList)
{
    ASSERT_EQ(parseData(&quiz, smallQuizBytes), 1);
    // The test does not free the first list, so replacing it is left to the parse; TearDown sees
    // only the list that quiz holds at the end.
    ASSERT_EQ(parseData(&quiz, emptyQuizBytes(4)), 1);
    EXPECT_EQ(quiz.kind, Video);
    EXPECT_EQ(quiz.head, nullptr);
    EXPECT_EQ(quiz.tail, nullptr);
    ASSERT_EQ(parseData(&quiz, smallQuizBytes), 1);
    EXPECT_EQ(quiz.head->next, quiz.tail);
    EXPECT_EQ(quiz.tail->next, nullptr);
}

TEST_F(QuizDataTest, NullPointersAreRefused)
{
    ExactBuffer buffer(smallQuizBytes);
    EXPECT_EQ(parseQuizData(nullptr, buffer.data.get(), buffer.length), 0);
    EXPECT_EQ(parseQuizData(&quiz, nullptr, buffer.length), 0);
    EXPECT_EQ(parseQuizCodes(nullptr, buffer.data.get(), buffer.length), 0);
    // Even with no codes to read a null buffer is refused, while NoQuestionsReadNoCodes shows that
    // an empty one is accepted.
    quiz.questionCount = 0;
    EXPECT_EQ(parseQuizCodes(&quiz, nullptr, 0), 0);
    EXPECT_EQ(quiz.head, nullptr);
}

// Bytes of a quiz with the given shape, through the serializer.
std::string bytesOf(const QuizShape &shape)
{
    Quiz quiz;
    buildQuiz(&quiz, shape);
    std::string bytes = serializeQuizData(&quiz);
    freeQuestions(&quiz);
    return bytes;
}

const QuizShape twoQuestionsCaptions = {"", Text, 2, 2, CaptionText, 0x302010, 0, false};
// Mode 1 has no captions in its bytes, so the colour comes right after the mode byte although the
// mode is not 0.
const QuizShape twoQuestionsNoReveal = {"", Text, 2, 2, SecondPicture, 0x302010, 0, false};

std::string withByte(std::string bytes, size_t offset, char value)
{
    bytes[offset] = value;
    return bytes;
}

std::string cutAt(const std::string &bytes, size_t length)
{
    return bytes.substr(0, length);
}

// The offset just past the n-th '|' of bytes.
size_t afterBar(const std::string &bytes, int n)
{
    // The search begins at offset 4, past the header, whose count bytes could equal '|'. In
    // smallQuizBytes the title fills offsets 4 to 8 and its bar is at 9, so n = 1 gives 10; n = 0
    // gives 4, where the title starts. The bytes must hold at least n bars, since npos + 1 wraps
    // round to offset 0.
    size_t at = 3;
    for (int i = 0; i < n; ++i)
        at = bytes.find('|', at + 1);
    return at + 1;
}

std::string withTitle(const std::string &title)
{
    return std::string("\x00\x01\x00\x01", 4) + title + "|b|c|d|e|" + std::string(1, '\0') + "\x10\x20\x30";
}

// One question with one answer; a caption only in mode 2.
std::string oneQuestion(const std::string &answer, char revealMode, const std::string &caption)
{
    std::string bytes = std::string("\x00\x01\x01\x01", 4) + "a|b|c|d|e|" + answer + "|q|" + revealMode;
    if (revealMode == CaptionText)
        bytes += caption + "|";
    return bytes + "\x10\x20\x30";
}

struct MalformedData {
    const char *name;
    std::string bytes;
};

std::vector<MalformedData> malformedData()
{
    std::string captions = bytesOf(twoQuestionsCaptions);
    std::string noReveal = bytesOf(twoQuestionsNoReveal);
    // Question texts end at bar 5 + 2 * 3; captions follow the mode byte.
    size_t modeByte = afterBar(captions, 11);
    QuizShape ninetyOne = twoQuestionsNoReveal;
    // The serializer writes a count above the limit all the same, so the bytes are whole and the
    // count is the only thing wrong with them.
    ninetyOne.questionCount = MaxQuestions + 1;
    QuizShape countOf255 = twoQuestionsNoReveal;
    countOf255.questionCount = 255;
    // Offsets are counted in bars: five texts, then three per question. Bar 7 ends the second
    // answer of question 1, so adding 2 cuts inside its question text; bar 12 ends the first
    // caption. CaptionsMissingInCaptionMode turns the mode byte of a quiz without captions into 2,
    // so the colour bytes are taken for a caption that has no bar.
    return {
        {"Empty", ""},
        {"ThreeBytes", std::string("\x00\x01\x00", 3)},
        {"FourBytesOnly", std::string("\x00\x01\x00\x01", 4)},
        {"TitleOf260Characters", withTitle(std::string(TextSize, 'x'))},
        {"TitleOf259CharactersAtTheEnd", std::string("\x00\x01\x00\x01", 4) + std::string(TextSize - 1, 'x')},
        {"AnswerOf260Characters", oneQuestion(std::string(TextSize, 'x'), 0, "")},
        {"CaptionOf260Characters", oneQuestion("x", CaptionText, std::string(TextSize, 'c'))},
        {"MissingBarAtTheEnd", std::string("\x00\x01\x00\x01", 4) + "a|b|c|d|e"},
        {"TruncatedInsideAQuestion", cutAt(captions, afterBar(captions, 7) + 2)},
        {"TruncatedBeforeTheRevealByte", cutAt(captions, modeByte)},
        {"TruncatedInsideTheCaptions", cutAt(captions, afterBar(captions, 12))},
        {"TruncatedAfterTheCaptions", cutAt(captions, captions.size() - 3)},
        {"TruncatedInsideTheColourByTwo", cutAt(captions, captions.size() - 2)},
        {"TruncatedInsideTheColourByOne", cutAt(captions, captions.size() - 1)},
        {"NoReveal.TruncatedBeforeTheColour", cutAt(noReveal, noReveal.size() - 3)},
        {"CaptionsMissingInCaptionMode", withByte(noReveal, afterBar(noReveal, 11), CaptionText)},
        {"NinetyOneQuestions", bytesOf(ninetyOne)},
        {"CountOf255", bytesOf(countOf255)},
    };
}

TEST_F(QuizDataTest, MalformedDataGivesZeroAndLeavesTheRecordAsItWas)
{
    // A record that already holds a quiz shows any change, list included.
    ASSERT_EQ(parseData(&quiz, smallQuizBytes), 1);
    copyText(quiz.codes[0], "kept");
    for (const MalformedData &c : malformedData()) {
        SCOPED_TRACE(c.name);
        Quiz before;
        // The copy is made with memcpy because an assignment need not copy padding, which memcmp
        // could then report as a difference. Comparing head and tail this way shows that the
        // record still points at the same list, and listBefore catches a change inside the nodes.
        memcpy(&before, &quiz, sizeof quiz);
        std::string listBefore = serializeQuizData(&quiz);
        EXPECT_EQ(parseData(&quiz, c.bytes), 0);
        EXPECT_EQ(memcmp(&before, &quiz, sizeof quiz), 0);
        EXPECT_EQ(serializeQuizData(&quiz), listBefore);
    }
}

TEST_F(QuizDataTest, MalformedCasesAreOneFaultAwayFromValid)
{
    // Guards the table: the intact bytes the cases are cut from do parse,
    // and so do the limits right below the faulty ones.
    QuizShape ninety = twoQuestionsNoReveal;
    ninety.questionCount = MaxQuestions;
    QuizShape longest = twoQuestionsCaptions;
    longest.textLength = TextSize - 1;
    const std::string valid[] = {
        bytesOf(twoQuestionsCaptions),
        bytesOf(twoQuestionsNoReveal),
        bytesOf(ninety),
        bytesOf(longest),
        withTitle(std::string(TextSize - 1, 'x')),
        oneQuestion(std::string(TextSize - 1, 'x'), 0, ""),
        oneQuestion("x", CaptionText, std::string(TextSize - 1, 'c')),
    };
    for (const std::string &bytes : valid) {
        Quiz parsed;
        initQuiz(&parsed);
        EXPECT_EQ(parseData(&parsed, bytes), 1) << bytes.size() << " bytes";
        freeQuestions(&parsed);
    }
}

TEST_F(QuizDataTest, ExactLengthBufferOfACaptionQuizParses)
{
    // The colour is the very last byte of the block.
    std::string bytes = bytesOf(roundTripShapes[0]);
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    exact.shrink_to_fit();
    ASSERT_EQ(parseQuizData(&quiz, exact.data(), static_cast<int>(exact.size())), 1);
    EXPECT_EQ(quiz.boardColour, 0x302010u);
    EXPECT_EQ(quiz.questionCount, 3);
}

TEST_F(QuizDataTest, EveryShorterPrefixIsRefused)
{
    // Each prefix is its own exact-length block: whichever read comes first
    // at the cut, none may look past it.
    std::string bytes = smallQuizBytes;
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(parseData(&quiz, cutAt(bytes, length)), 0) << length;
    EXPECT_EQ(quiz.head, nullptr);
}

// Each case parses bytes with count questions into codes that held "kept";
// the codes past count must stay as they were.
TEST_F(QuizDataTest, CodesAreTheLinesUpToByte13)
{
    // In the third row the first line ends at the 13, the C after it is skipped, and the second
    // code is just "D"; the 10 after its own 13 is skipped in the same way. Each count must stay
    // below MaxQuestions, because the last check reads the code at index count.
    const struct {
        const char *name;
        int count;
        std::string bytes;
        std::vector<std::string> codes;
    } cases[] = {
        {"LinesEndedByCrLf", 3, "un\r\ndeux code\r\n\xE9t\xE9\r\n", {"un", "deux code", "\xE9t\xE9"}},
        {"LinesPastTheCountAreIgnored", 2, "un\r\ndeux\r\ntrois\r\nno end", {"un", "deux"}},
        // The byte after 13 is stepped over whatever it is.
        {"LineEndedBy13AloneSwallowsTheNextFirstCharacter", 3, "AB\rCD\r\nEF\r\n", {"AB", "D", "EF"}},
        // The byte stepped over after it is never read, so it need not exist.
        {"LastLineMayEndWith13AtTheVeryEnd", 2, "un\r\ndeux\r", {"un", "deux"}},
        {"CodeOf259Characters", 1, std::string(TextSize - 1, 'c') + "\r\n", {std::string(TextSize - 1, 'c')}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < MaxQuestions; ++k)
            copyText(quiz.codes[k], "kept");
        quiz.questionCount = c.count;
        ASSERT_EQ(c.codes.size(), static_cast<size_t>(c.count));
        ASSERT_EQ(parseCodes(&quiz, c.bytes), 1);
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(quiz.codes[k], c.codes[k]) << k;
        EXPECT_STREQ(quiz.codes[c.count], "kept");
    }
}

TEST_F(QuizDataTest, NoQuestionsReadNoCodes)
{
    quiz.questionCount = 0;
    copyText(quiz.codes[0], "kept");
    EXPECT_EQ(parseCodes(&quiz, ""), 1);
    EXPECT_EQ(parseCodes(&quiz, "no end of line"), 1);
    EXPECT_STREQ(quiz.codes[0], "kept");
    EXPECT_EQ(serializeQuizCodes(&quiz), "");
}

TEST_F(QuizDataTest, CodesSerializeAndParseBack)
{
    const struct {
        int count;
        int length;
        bool highBytes;
    } cases[] = {
        {1, 0, false}, {3, 0, true}, {MaxQuestions, 0, false}, {4, TextSize - 1, true}, {2, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        Quiz written;
        initQuiz(&written);
        written.questionCount = c.count;
        for (int k = 0; k < MaxQuestions; ++k)
            copyText(written.codes[k],
                     makeText("code " + std::to_string(k + 1), c.length, c.highBytes).c_str());
        std::string bytes = serializeQuizCodes(&written);
        Quiz parsed;
        initQuiz(&parsed);
        parsed.questionCount = c.count;
        ASSERT_EQ(parseCodes(&parsed, bytes), 1);
        for (int k = 0; k < c.count; ++k)
            EXPECT_STREQ(parsed.codes[k], written.codes[k]) << k;
        // The row with MaxQuestions skips this check, because the code at that index would lie
        // outside the array.
        if (c.count < MaxQuestions) {
            EXPECT_STREQ(parsed.codes[c.count], "") << "only the first questionCount codes are written";
        }
    }
}

TEST_F(QuizDataTest, CodesSerializeAsLinesEndedByCrLf)
{
    quiz.questionCount = 2;
    copyText(quiz.codes[0], "un");
    copyText(quiz.codes[1], "");
    copyText(quiz.codes[2], "not written");
    EXPECT_EQ(serializeQuizCodes(&quiz), "un\r\n\r\n");
}

TEST_F(QuizDataTest, MalformedCodesGiveZeroAndLeaveTheCodesAsTheyWere)
{
    // CountOf91 has bytes enough for 100 empty codes, two for each, so only the count can be what
    // refuses it. In SecondLineOf260Characters the first line is good, which shows that a good
    // line is not kept when a later one fails.
    const struct {
        const char *name;
        int count;
        std::string bytes;
    } cases[] = {
        {"Empty", 1, ""},
        {"CodeOf260Characters", 1, std::string(TextSize, 'c') + "\r\n"},
        {"CodeOf259CharactersAtTheEnd", 1, std::string(TextSize - 1, 'c')},
        {"LastLineWithoutByte13", 2, "un\r\ndeux"},
        {"FewerLinesThanQuestions", 3, "un\r\ndeux\r\n"},
        {"SecondLineOf260Characters", 2, "un\r\n" + std::string(TextSize, 'c') + "\r\n"},
        {"EndedBy10Only", 1, "un\n"},
        {"CountOf91", MaxQuestions + 1, std::string(200, '\r')},
        {"NegativeCount", -1, "un\r\n"},
    };
    for (int k = 0; k < MaxQuestions; ++k)
        copyText(quiz.codes[k], ("old " + std::to_string(k)).c_str());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        quiz.questionCount = c.count;
        char before[MaxQuestions][TextSize];
        memcpy(before, quiz.codes, sizeof before);
        EXPECT_EQ(parseCodes(&quiz, c.bytes), 0);
        EXPECT_EQ(memcmp(before, quiz.codes, sizeof before), 0);
    }
}

} // namespace
