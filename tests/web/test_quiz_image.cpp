// The web player's loader on executables written by the test: the same
// messages, in the same order, and the same record as the Windows loader
// gives for the same resources, and its own results for files that are not
// quizzes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_log.h"
#include "pe_image_builder.h"
#include "quiz/lzw_codec.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources.h"
#include "quiz_image.h"

namespace {

// A two-question picture quiz with its codes.
struct SampleQuiz {
    // Fills a record, then keeps just its two packed forms, which the tests wrap in resources,
    // whole, damaged or padded. Serialising must come before freeQuestions, as the answers are in
    // the question list.
    SampleQuiz()
    {
        Quiz quiz;
        initQuiz(&quiz);
        quiz.kind = Picture;
        quiz.questionCount = 2;
        quiz.answersPerQuestion = 1;
        quiz.revealMode = SecondPicture;
        // Three different bytes, so that a colour read back in the wrong byte order would not
        // compare equal.
        quiz.boardColour = 0x00302010;
        copyText(quiz.title, "Formes");
        appendQuestion(&quiz, "cercle", "", "");
        // The last question's answer has a letter outside ASCII; read back through tail, it shows
        // that the list was loaded to its end and the byte kept.
        appendQuestion(&quiz, "carr\xE9", "", "");
        copyText(quiz.codes[0], "UN");
        copyText(quiz.codes[1], "DEUX");
        data = packedString(serializeQuizData(&quiz));
        codes = packedString(serializeQuizCodes(&quiz));
        freeQuestions(&quiz);
    }
    std::string data, codes;
};

// A resource of type PATCH, as the maker writes it (French language).
TestResource patch(unsigned name, const std::string &bytes)
{
    // The type is given by name, with 0 in the place of its number; the icon in the first test
    // does the reverse, with an empty name and 3.
    return {PatchResourceType, 0, name, 1036, bytes};
}

// What one load left behind. The record holds the question list, so each test ends its use of a
// Loaded with freeQuestions, even after a refused file.
struct Loaded {
    int result;
    std::vector<std::string> messages;
    Quiz quiz;
};

// Runs the loader on a file held in memory. The record is initialised first, so that after a
// refusal it can still be checked and freed. The file may be a temporary: it and the image are
// gone when the tests look at the record.
void load(const std::string &file, Loaded *loaded)
{
    initQuiz(&loaded->quiz);
    // The message log is shared by all loads; without this, a case would also collect the messages
    // of the one before.
    clearMessages();
    PeImage image;
    loaded->result = loadQuizFromImage(&loaded->quiz, reinterpret_cast<const unsigned char *>(file.data()),
                                       file.size(), &image);
    for (int i = 0; i < messageCount(); ++i)
        loaded->messages.push_back(messageText(i));
}

// The quiz data decides the result, and the codes do not: with PATCH 104 missing, empty or damaged
// there is no quiz, while the same troubles in PATCH 105 cost the codes and add one message. A
// file without any PATCH gives two messages, one with an empty PATCH 104 just the second of them.
TEST(QuizImage, MessagesAndRecordForEachStateOfTheResources)
{
    SampleQuiz sample;
    // Gives the "no PATCH at all" case a resource that is not the quiz's, so that it tests a
    // failed search and not an empty list.
    const TestResource icon = {"", 3, 1, 1033, "icon"};
    const TestResource quiz = patch(QuizDataResource, sample.data);
    const TestResource codes = patch(ScoreCodesResource, sample.codes);
    // The two padded rows stand on either side of the codec's limit: the sample's size plus
    // MaxCodecInput less that size is exactly MaxCodecInput, which loads, and one more zero byte
    // is refused as damaged. The subtraction is unsigned, so the sample must stay smaller than the
    // limit.
    struct Case {
        const char *what;
        std::vector<TestResource> resources;
        int result;
        // Compared whole, so the order and the number of messages count as well as their words.
        std::vector<std::string> messages;
        int questions; // -1: the record stays as initQuiz left it
        const char *firstCode;
    } cases[] = {
        {"complete", {quiz, codes, icon}, QuizImageLoaded, {}, 2, "UN"},
        {"no PATCH at all",
         {icon},
         QuizImageNoQuiz,
         {"Erreur dans le fichier", "Reponses non trouv\xe9"
                                    "es"},
         -1,
         ""},
        {"PATCH 104 empty",
         {patch(QuizDataResource, ""), codes},
         QuizImageNoQuiz,
         {"Reponses non trouv\xe9"
          "es"},
         -1,
         ""},
        {"PATCH 104 damaged",
         {patch(QuizDataResource, "\xff\xff\xff\xff"), codes},
         QuizImageDamaged,
         {"Erreur dans le d\xe9"
          "cryptage des reponses"},
         -1,
         ""},
        {"no PATCH 105", {quiz}, QuizImageLoaded, {"Codes non trouv\xe9s."}, 2, ""},
        {"PATCH 105 empty",
         {quiz, patch(ScoreCodesResource, "")},
         QuizImageLoaded,
         {"Codes non renseign\xe9s."},
         2,
         ""},
        {"PATCH 105 damaged",
         {quiz, patch(ScoreCodesResource, "\xff\xff")},
         QuizImageLoaded,
         {"Erreur dans le d\xe9"
          "cryptage des codes"},
         2,
         ""},
        // The codec reads at most its largest input; what follows the end
        // code is never read.
        {"PATCH 104 of the codec's largest input",
         {patch(QuizDataResource, sample.data + std::string(MaxCodecInput - sample.data.size(), '\0')),
          codes},
         QuizImageLoaded,
         {},
         2,
         "UN"},
        {"PATCH 104 one byte longer",
         {patch(QuizDataResource, sample.data + std::string(MaxCodecInput + 1 - sample.data.size(), '\0')),
          codes},
         QuizImageDamaged,
         {"Erreur dans le d\xe9"
          "cryptage des reponses"},
         -1,
         ""},
        {"type named in small letters",
         {{"patch", 0, QuizDataResource, 1036, sample.data},
          {"patch", 0, ScoreCodesResource, 1036, sample.codes}},
         QuizImageLoaded,
         {},
         2,
         "UN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Loaded loaded;
        load(buildPeImage(c.resources), &loaded);
        EXPECT_EQ(c.result, loaded.result);
        EXPECT_EQ(c.messages, loaded.messages);
        // A refused quiz must leave no half-filled record: no question list and a count of 0.
        if (c.questions < 0) {
            EXPECT_EQ(nullptr, loaded.quiz.head);
            EXPECT_EQ(0, loaded.quiz.questionCount);
        } else {
            EXPECT_EQ(c.questions, loaded.quiz.questionCount);
            EXPECT_STREQ("Formes", loaded.quiz.title);
            // An assertion that stops the test, because the next line reads through the pointer.
            ASSERT_NE(nullptr, loaded.quiz.tail);
            EXPECT_STREQ("carr\xe9", loaded.quiz.tail->answer1);
            EXPECT_EQ(0x00302010u, loaded.quiz.boardColour);
        }
        // Checked for refused quizzes too: the damaged PATCH 104 comes with good codes, and they
        // must not reach the record.
        EXPECT_STREQ(c.firstCode, loaded.quiz.codes[0]);
        EXPECT_STREQ("", loaded.quiz.website);
        freeQuestions(&loaded.quiz);
    }
}

// The website is optional and silent: it never adds a message, and bytes
// that are no address are as if there were none. It belongs to a quiz that
// loaded, so data that does not load leaves it empty with the rest.
TEST(QuizImage, TheWebsiteIsTakenOnlyWhenItIsAnAddress)
{
    SampleQuiz sample;
    const TestResource quiz = patch(QuizDataResource, sample.data);
    const TestResource codes = patch(ScoreCodesResource, sample.codes);
    // The table keeps pointers into this string, so it must stay unchanged and outlive the cases.
    const std::string address = "https://ecole.test/cm1/formes";
    // Each refused row breaks one thing. The address has 29 characters, so 231 more make the 260
    // that are too long; the NUL is a real byte of its resource, one past a good address; and the
    // IMG row has the right number under the wrong type.
    struct Case {
        const char *what;
        std::vector<TestResource> resources;
        int result;
        // A count is enough, as the words are compared in the test above. The messages counted
        // here come from the quiz data or the codes: 1 without codes or with damaged data, 2
        // without any PATCH 104.
        size_t messages;
        const char *website;
    } cases[] = {
        {"with its website",
         {quiz, codes, patch(WebsiteResource, address)},
         QuizImageLoaded,
         0,
         address.c_str()},
        {"without", {quiz, codes}, QuizImageLoaded, 0, ""},
        {"empty", {quiz, codes, patch(WebsiteResource, "")}, QuizImageLoaded, 0, ""},
        {"javascript", {quiz, codes, patch(WebsiteResource, "javascript:alert(1)")}, QuizImageLoaded, 0, ""},
        {"packed like the quiz data",
         {quiz, codes, patch(WebsiteResource, packedString(address))},
         QuizImageLoaded,
         0,
         ""},
        {"ended by a NUL", {quiz, codes, patch(WebsiteResource, address + '\0')}, QuizImageLoaded, 0, ""},
        {"260 bytes",
         {quiz, codes, patch(WebsiteResource, address + std::string(260 - address.size(), 'x'))},
         QuizImageLoaded,
         0,
         ""},
        {"as an IMG",
         {quiz, codes, {MediaResourceType, 0, WebsiteResource, 1036, address}},
         QuizImageLoaded,
         0,
         ""},
        {"without codes", {quiz, patch(WebsiteResource, address)}, QuizImageLoaded, 1, address.c_str()},
        {"quiz data damaged",
         {patch(QuizDataResource, "\xff\xff\xff\xff"), codes, patch(WebsiteResource, address)},
         QuizImageDamaged,
         1,
         ""},
        {"no quiz data", {patch(WebsiteResource, address)}, QuizImageNoQuiz, 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Loaded loaded;
        load(buildPeImage(c.resources), &loaded);
        EXPECT_EQ(c.result, loaded.result);
        EXPECT_EQ(c.messages, loaded.messages.size());
        EXPECT_STREQ(c.website, loaded.quiz.website);
        if (c.result == QuizImageLoaded) {
            EXPECT_STREQ("Formes", loaded.quiz.title);
        }
        freeQuestions(&loaded.quiz);
    }
}

// These files fail as images, before any resource is looked for, so the result alone tells what
// happened and the log stays empty. A sound image without a quiz is another matter: it does give
// messages.
TEST(QuizImage, FilesThatAreNoProgramOrAreCutSayNothingOfTheLoader)
{
    SampleQuiz sample;
    // One good file cut in two places: 100 bytes don't reach the end of the headers, while losing
    // the last 10 leaves the headers whole but the resources incomplete, which has its own result.
    std::string whole =
        buildPeImage({patch(QuizDataResource, sample.data), patch(ScoreCodesResource, sample.codes)});
    struct Case {
        const char *what;
        std::string bytes;
        int result;
    } cases[] = {
        {"text", "Paris\r\n*\r\n", QuizImageNotExecutable},
        {"empty", "", QuizImageNotExecutable},
        {"cut in the headers", whole.substr(0, 100), QuizImageNotExecutable},
        {"cut in the resources", whole.substr(0, whole.size() - 10), QuizImageTruncated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Loaded loaded;
        load(c.bytes, &loaded);
        EXPECT_EQ(c.result, loaded.result);
        EXPECT_TRUE(loaded.messages.empty());
        freeQuestions(&loaded.quiz);
    }
}

// The other accepted answers are read from the file's PATCH 107, as the
// Windows loader reads them from its module; damaged, they are said in the
// loader's words and the quiz keeps its first texts.
TEST(QuizImage, OtherAcceptedAnswersAreReadOrSaidDamaged)
{
    SampleQuiz sample;
    // The first byte is the question's number, 2 here, the one tail points to; the last case puts
    // 3 there, which a two-question quiz lacks. The text is a literal of its own because its "c"
    // would be read as part of the hex escape before it.
    const std::string others = std::string("\x02\x01\x01", 3) + "carre|";
    const std::string damagedWords = "Erreur dans le d\xe9"
                                     "cryptage des autres r\xe9ponses accept\xe9"
                                     "es";
    struct Case {
        const char *what;
        std::string alternatives;
        std::vector<std::string> messages;
        // How many answers are accepted besides the question's own text.
        int others;
    } cases[] = {
        {"packed", packedString(others), {}, 1},
        {"not packed", "\xff\xff", {damagedWords}, 0},
        {"a question the quiz lacks", packedString(std::string("\x03\x01\x01", 3) + "x|"), {damagedWords}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Loaded loaded;
        load(buildPeImage({patch(QuizDataResource, sample.data), patch(ScoreCodesResource, sample.codes),
                           patch(AlternativesResource, c.alternatives)}),
             &loaded);
        // Damage here never refuses the quiz: it loads with its codes, and the message is the only
        // sign.
        EXPECT_EQ(QuizImageLoaded, loaded.result);
        EXPECT_EQ(c.messages, loaded.messages);
        ASSERT_NE(nullptr, loaded.quiz.tail);
        // The count includes the question's own text, so one other answer makes 2. That text has
        // index 0 and the first other has index 1, which reads as an empty string when there is
        // none.
        EXPECT_EQ(1 + c.others, acceptedAnswerCount(loaded.quiz.tail, 1));
        EXPECT_STREQ(c.others ? "carre" : "", acceptedAnswer(loaded.quiz.tail, 1, 1));
        EXPECT_STREQ("UN", loaded.quiz.codes[0]);
        freeQuestions(&loaded.quiz);
    }
}

// A question's picture and its reveal picture have the same type and differ by the base added to
// the question's number, so each must be found under its own number.
TEST(QuizImage, PicturesAreFoundByTheirNumber)
{
    SampleQuiz sample;
    std::string file = buildPeImage({patch(QuizDataResource, sample.data),
                                     {MediaResourceType, 0, MediaResourceBase + 1, 1036, "GIF89a one"},
                                     {MediaResourceType, 0, RevealPictureResourceBase + 1, 1036, "reveal"}});
    Loaded loaded;
    load(file, &loaded);
    // Opened again here because load keeps its image to itself; the searches below need one.
    PeImage image;
    ASSERT_EQ(PeImageOk,
              peOpenImage(reinterpret_cast<const unsigned char *>(file.data()), file.size(), &image));
    PeResource media;
    ASSERT_EQ(1, findQuizMedia(&image, MediaResourceBase + 1, &media));
    // The offset counts from the start of the file, not of the resource section, so the bytes can
    // be cut straight from it.
    EXPECT_EQ("GIF89a one", file.substr(media.offset, media.size));
    ASSERT_EQ(1, findQuizMedia(&image, RevealPictureResourceBase + 1, &media));
    EXPECT_EQ("reveal", file.substr(media.offset, media.size));
    // Question 2 is in the quiz but has no picture in the file: the search answers 0 and does not
    // fall back on a neighbour's.
    EXPECT_EQ(0, findQuizMedia(&image, MediaResourceBase + 2, &media));
    freeQuestions(&loaded.quiz);
}

} // namespace
