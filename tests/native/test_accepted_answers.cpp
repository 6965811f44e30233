// Fields that accept more than one text: the best verdict of the judge over
// them, the reveal against each, PATCH 107 read and written, and the loader
// with it (present, absent, damaged).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_rules.h"
#include "judge/judge.h"
#include "message_recorder.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_data.h"
#include "quiz/quiz_resources_loading.h"

namespace {

typedef std::vector<std::string> Texts;

// A picture quiz with caption reveal; question i's answer j accepts
// accepted[i][j] (the first stored in the quiz data, the others added).
struct AcceptingQuiz {
    // Owned by this object: the constructor appends the nodes and the destructor frees them, so
    // node pointers taken from it end with it.
    Quiz quiz;
    AcceptingQuiz(int answers, const std::vector<std::vector<Texts>> &accepted)
    {
        initQuiz(&quiz);
        quiz.kind = Picture;
        quiz.answersPerQuestion = answers;
        quiz.revealMode = CaptionText;
        for (const std::vector<Texts> &question : accepted) {
            // A one-answer question stores "" as its second answer and never reads question[1], so
            // its list may have a single entry. Each answer that is used needs at least one text,
            // because element 0 is read without a check.
            appendQuestion(&quiz, question[0][0].c_str(), answers == 2 ? question[1][0].c_str() : "", "");
            copyText(quiz.tail->revealCaption, "vu");
            // Starts at 1 because text 0 is already the stored answer. Answers are numbered from 1
            // in addOtherAnswer, hence j + 1. A refused text fails the test that built the quiz.
            for (int j = 0; j < answers; ++j)
                for (size_t i = 1; i < question[j].size(); ++i)
                    EXPECT_TRUE(addOtherAnswer(quiz.tail, j + 1, question[j][i].c_str()));
            // The count is kept by hand beside the list and must go up once for each appended
            // question.
            ++quiz.questionCount;
        }
    }
    ~AcceptingQuiz()
    {
        freeQuestions(&quiz);
    }
};

// The callback through which checkOutcome reads the typed fields. Fields are numbered from 1, so
// field 1 is element 0, and a number outside the list gives null instead of reading past the
// vector.
const char *textAt(int k, void *context)
{
    const Texts *texts = static_cast<const Texts *>(context);
    return k >= 1 && k <= (int)texts->size() ? (*texts)[k - 1].c_str() : nullptr;
}

// Takes the fields by value, so the callback's context points to a local copy that lives until
// checkOutcome has returned.
CheckOutcome checkOf(const Quiz *quiz, int k, Texts fields)
{
    CheckOutcome outcome;
    checkOutcome(quiz, k, textAt, &fields, &outcome);
    return outcome;
}

// Against one typed text, an expected text for each verdict, best first.
const std::string Typed = "ANTIKONSTITUSIONELLEMENT";
// Here expected is what the question accepts; the typed text is the same for all samples.
struct VerdictSample {
    const char *verdict;
    std::string expected;
};
// The order is part of the data: a lower index means a better verdict, and the test over pairs
// takes its expected result from it.
const std::vector<VerdictSample> &samplesBestFirst()
{
    // Typed has 24 letters. It is the start of both the 30-letter and the 40-letter text, yet
    // these give different verdicts, so the length of the lacking part matters. KONSTITUSION is
    // the reverse case, a text contained whole in what was typed.
    static const std::vector<VerdictSample> samples = {
        {VerdictRight, Typed},
        {VerdictAnagram, std::string(Typed.rbegin(), Typed.rend())},
        {VerdictOneEdit, Typed + "S"},
        {VerdictTwoEdits, Typed + "SX"},
        {VerdictTooLong, "KONSTITUSION"},
        {VerdictTooShort, Typed + "XXXXXX"},
        {VerdictNotFar, Typed + std::string(16, 'X')},
        {VerdictSimilar, "ANTICONSTITUTIONNELLEMENT"},
        {VerdictWrong, "CHAT"},
    };
    return samples;
}

// Checks the table itself. If a sample gave another verdict on its own, the test over pairs below
// would compare the wrong things.
TEST(AcceptedAnswers, EachSampleGivesItsVerdictAlone)
{
    for (const VerdictSample &sample : samplesBestFirst())
        EXPECT_STREQ(judgeAnswer(sample.expected.c_str(), Typed.c_str()), sample.verdict) << sample.expected;
}

// Every pair of verdicts, in both orders of the list: the better one shows.
TEST(AcceptedAnswers, TheBestVerdictOfEveryPairShows)
{
    const std::vector<VerdictSample> &samples = samplesBestFirst();
    // Nine samples make 36 pairs, and each is tried in two orders, so 72 quizzes are judged.
    for (size_t better = 0; better < samples.size(); ++better)
        for (size_t worse = better + 1; worse < samples.size(); ++worse)
            for (int betterFirst = 0; betterFirst < 2; ++betterFirst) {
                // With the worse text first, code that stops at the first text fails; with the
                // better one first, code that keeps the last verdict fails.
                Texts accepted = {samples[worse].expected, samples[better].expected};
                if (betterFirst)
                    std::swap(accepted[0], accepted[1]);
                AcceptingQuiz t(1, {{accepted}});
                EXPECT_STREQ(checkOf(&t.quiz, 1, {Typed}).verdict, samples[better].verdict)
                    << samples[better].verdict << " against " << samples[worse].verdict
                    << (betterFirst ? ", better first" : ", better second");
            }
}

TEST(AcceptedAnswers, VerdictsOverSeveralTexts)
{
    // Each row gives the accepted texts, what is typed, the verdict and the score flag. For
    // example "Mont Blan" is one letter short of "Mont Blanc", which beats its verdict against the
    // two other texts. In the accent row, the bytes E9 and C9 differ, which makes one edit against
    // the second text.
    struct Case {
        Texts accepted;
        const char *typed;
        const char *verdict;
        int right;
    } cases[] = {
        // No others: the judge against the stored answer, as ever.
        {{"PARIS"}, "pari", VerdictOneEdit, 0},
        {{"PARIS"}, "  paris ", VerdictRight, 1},
        {{"PARIS"}, "   ", VerdictNone, 0},
        // Right against a later text, a..z case and spaces typed around
        // still as the judge says.
        {{"Mont Blanc", "Mont-Blanc", "le mont Blanc"}, "mont-blanc", VerdictRight, 1},
        {{"Mont Blanc", "Mont-Blanc", "le mont Blanc"}, " Le Mont Blanc", VerdictRight, 1},
        {{"Mont Blanc", "Mont-Blanc", "le mont Blanc"}, "Mont Blan", VerdictOneEdit, 0},
        // Accents count: no text of the list has this É.
        {{"Saint-\xc9tienne", "St-\xc9tienne"}, "st-\xe9tienne", VerdictOneEdit, 0},
        {{"Saint-\xc9tienne", "St-\xc9tienne"}, "ST-\xc9TIENNE", VerdictRight, 1},
        // Nothing typed is "?" whatever the list.
        {{"Mont Blanc", "Mont-Blanc"}, "", VerdictNone, 0},
        // The most texts a field takes; the last one is judged too.
        {{"a1", "a2", "a3", "a4", "a5", "a6", "a7", "LAST"}, "last", VerdictRight, 1},
    };
    for (const Case &c : cases) {
        AcceptingQuiz t(1, {{c.accepted}});
        // The same typed text goes through checkOutcome here and through fieldVerdict below, and
        // both must give the same verdict.
        CheckOutcome outcome = checkOf(&t.quiz, 1, {c.typed});
        EXPECT_STREQ(outcome.verdict, c.verdict) << c.typed;
        EXPECT_EQ(outcome.right, c.right) << c.typed;
        EXPECT_STREQ(fieldVerdict(t.quiz.head, 1, c.typed), c.verdict) << c.typed;
    }
}

// Each field of a two-answer question may match a different text of its
// list; the reveal still wants the exact text of one of them.
TEST(AcceptedAnswers, RevealWithEachFieldOnAnotherText)
{
    // One question with two answers gives fields 1 and 2, each with its own list of two texts.
    AcceptingQuiz t(2, {{{"Mont Blanc", "Mont-Blanc"}, {"Alpes", "les Alpes"}}});
    // k is the field being checked, and right speaks of that field alone, while reveal depends on
    // both. In the row with "Les Alpes", field 1 is right, but the capital L matches no text of
    // the second list exactly, so nothing is revealed.
    struct Case {
        Texts fields;
        int k, right, reveal;
    } cases[] = {
        {{"Mont-Blanc", "Alpes"}, 1, 1, 1},
        {{"Mont Blanc", "les Alpes"}, 2, 1, 1},
        {{"Mont-Blanc", "les Alpes"}, 1, 1, 1},
        // Right for the score, but not written as any text of the list.
        {{"mont-blanc", "les Alpes"}, 1, 1, 0},
        {{"Mont-Blanc", "Les Alpes"}, 1, 1, 0},
        // The other field is not right yet.
        {{"Mont-Blanc", "Alps"}, 1, 1, 0},
        // A text of the other field's list is no answer of this one.
        {{"Alpes", "Mont Blanc"}, 1, 0, 0},
    };
    for (const Case &c : cases) {
        CheckOutcome outcome = checkOf(&t.quiz, c.k, c.fields);
        EXPECT_EQ(outcome.right, c.right) << c.fields[0] << " / " << c.fields[1];
        EXPECT_EQ(outcome.reveal, c.reveal) << c.fields[0] << " / " << c.fields[1];
        // The caption is to be cleared exactly when the checked field is not right, whether or not
        // the reveal happens.
        EXPECT_EQ(outcome.clearCaption, !c.right) << c.fields[0] << " / " << c.fields[1];
    }
}

TEST(AcceptedAnswers, AFieldTakesAtMostItsTable)
{
    AcceptingQuiz t(1, {{{"first"}}});
    // The limit counts the stored answer too. "first" takes one place, so the loop from 1 adds
    // MaxAcceptedAnswers - 1 texts and the next one must be refused.
    for (int i = 1; i < MaxAcceptedAnswers; ++i)
        EXPECT_TRUE(addOtherAnswer(t.quiz.head, 1, ("other" + std::to_string(i)).c_str()));
    EXPECT_FALSE(addOtherAnswer(t.quiz.head, 1, "one too many"));
    // There is no answer 3 in a question, so the call must return false and leave the count of
    // answer 1 as it was.
    EXPECT_FALSE(addOtherAnswer(t.quiz.head, 3, "no such answer"));
    EXPECT_EQ(acceptedAnswerCount(t.quiz.head, 1), MaxAcceptedAnswers);
    EXPECT_STREQ(acceptedAnswer(t.quiz.head, 1, 0), "first");
    EXPECT_STREQ(acceptedAnswer(t.quiz.head, 1, MaxAcceptedAnswers - 1), "other7");
    // Index 0 is the stored answer and the last valid index is MaxAcceptedAnswers - 1. One past it
    // gives "" and not null, so the result can be compared as a string.
    EXPECT_STREQ(acceptedAnswer(t.quiz.head, 1, MaxAcceptedAnswers), "");
    EXPECT_EQ(acceptedAnswerCount(nullptr, 1), 0);
}

// ---- PATCH 107 ----

std::string entry(int question, int answer, const Texts &texts)
{
    // Builds one entry by hand, apart from the code under test: a byte each for question, answer
    // and number of texts, then every text followed by a bar. entry(2, 1, {"a"}) is the bytes 2,
    // 1, 1, then "a|".
    std::string out = {static_cast<char>(question), static_cast<char>(answer),
                       static_cast<char>(texts.size())};
    for (const std::string &text : texts)
        out += text + "|";
    return out;
}

Texts othersOf(const Quiz *quiz, int question, int answer)
{
    // Questions count from 1 in the entries, but questionAt counts from 0.
    const QuestionNode *node = questionAt(quiz, question - 1);
    Texts texts;
    // Begins at 1 to leave out the stored answer, which is not part of the resource.
    for (int i = 1; i < acceptedAnswerCount(node, answer); ++i)
        texts.push_back(acceptedAnswer(node, answer, i));
    return texts;
}

TEST(AlternativesResource, WrittenAndReadBack)
{
    AcceptingQuiz t(2, {{{"a"}, {"b"}},
                        {{"Mont Blanc", "Mont-Blanc", "le mont Blanc"}, {"Alpes"}},
                        {{"c"}, {"Saint-\xc9tienne", "St-\xc9tienne"}}});
    std::string bytes = serializeQuizAlternatives(&t.quiz);
    // Fields without other texts get no entry: question 1 is absent, and questions 2 and 3 have
    // one entry each. Entries follow the order of the questions.
    EXPECT_EQ(bytes, entry(2, 1, {"Mont-Blanc", "le mont Blanc"}) + entry(3, 2, {"St-\xc9tienne"}));

    AcceptingQuiz plain(2, {{{"a"}, {"b"}}, {{"Mont Blanc"}, {"Alpes"}}, {{"c"}, {"Saint-\xc9tienne"}}});
    // The quiz data is that of the quiz without other answers, byte for byte.
    EXPECT_EQ(serializeQuizData(&t.quiz), serializeQuizData(&plain.quiz));
    EXPECT_EQ(serializeQuizAlternatives(&plain.quiz), "");
    // The texts are read into a quiz that already has its three questions, since an entry can
    // refer only to a question that exists.
    ASSERT_TRUE(parseQuizAlternatives(&plain.quiz, reinterpret_cast<const unsigned char *>(bytes.data()),
                                      static_cast<int>(bytes.size())));
    EXPECT_EQ(othersOf(&plain.quiz, 2, 1), Texts({"Mont-Blanc", "le mont Blanc"}));
    EXPECT_EQ(othersOf(&plain.quiz, 3, 2), Texts({"St-\xc9tienne"}));
    EXPECT_EQ(othersOf(&plain.quiz, 1, 1), Texts());
    EXPECT_EQ(serializeQuizAlternatives(&plain.quiz), bytes);
    // Read again, the texts replace those the fields held.
    std::string again = entry(1, 2, {"B"});
    // These bytes name only answer 2 of question 1, yet the result must equal them exactly. So a
    // read also empties the fields it does not mention, here those of questions 2 and 3.
    ASSERT_TRUE(parseQuizAlternatives(&plain.quiz, reinterpret_cast<const unsigned char *>(again.data()),
                                      static_cast<int>(again.size())));
    EXPECT_EQ(serializeQuizAlternatives(&plain.quiz), again);
}

TEST(AlternativesResource, DamagedDataChangesNoField)
{
    // TextSize includes the closing NUL, so the longest text that fits has TextSize - 1 bytes.
    const std::string longest(TextSize - 1, 'x');
    Texts most(MaxAcceptedAnswers - 1, "t");
    Texts tooMany(MaxAcceptedAnswers, "t");
    // The rows go in pairs around each limit where they can. Texts with a NUL are built with an
    // explicit length, as a plain literal would end there. The entry without its bar is 5 bytes
    // cut to 4, and the one cut short has a question and an answer but no count.
    struct Case {
        const char *what;
        std::string bytes;
        int read;
    } cases[] = {
        {"nothing", "", 1},
        {"the longest text", entry(1, 1, {longest}), 1},
        {"the most texts", entry(2, 2, most), 1},
        {"two fields in order", entry(1, 2, {"b"}) + entry(2, 1, {"c"}), 1},
        {"a text one byte too long", entry(1, 1, {longest + "x"}), 0},
        {"too many texts", entry(1, 1, tooMany), 0},
        {"no text", entry(1, 1, {}), 0},
        {"an empty text", entry(1, 1, {"a", ""}), 0},
        {"a text holding a NUL", entry(1, 1, {std::string("a\0b", 3)}), 0},
        {"a text starting with a NUL", entry(1, 1, {std::string("\0b", 2)}), 0},
        {"question 0", entry(0, 1, {"a"}), 0},
        {"a question past the quiz", entry(3, 1, {"a"}), 0},
        {"answer 0", entry(1, 0, {"a"}), 0},
        {"answer 3", entry(1, 3, {"a"}), 0},
        {"a field twice", entry(1, 1, {"a"}) + entry(1, 1, {"b"}), 0},
        {"fields out of order", entry(2, 1, {"a"}) + entry(1, 2, {"b"}), 0},
        {"a text without its bar", entry(1, 1, {"a"}).substr(0, 4), 0},
        {"an entry cut short", entry(1, 1, {"a"}) + std::string("\x02\x01", 2), 0},
        {"bytes after the last bar", entry(1, 1, {"a"}) + "b", 0},
    };
    for (const Case &c : cases) {
        // Made anew for each row, with one other text in place, so that a refused read can be seen
        // to have changed nothing.
        AcceptingQuiz t(2, {{{"a", "kept"}, {"b"}}, {{"c"}, {"d"}}});
        int read = parseQuizAlternatives(&t.quiz, reinterpret_cast<const unsigned char *>(c.bytes.data()),
                                         static_cast<int>(c.bytes.size()));
        EXPECT_EQ(read, c.read) << c.what;
        if (!read) {
            // Matters most where a good entry comes before the bad one, as in "a field twice": the
            // first must not stay applied when the second is refused.
            EXPECT_EQ(othersOf(&t.quiz, 1, 1), Texts({"kept"})) << c.what;
        }
    }
    AcceptingQuiz one(1, {{{"a"}}});
    std::string second = entry(1, 2, {"b"});
    EXPECT_FALSE(parseQuizAlternatives(&one.quiz, reinterpret_cast<const unsigned char *>(second.data()),
                                       static_cast<int>(second.size())))
        << "answer 2 of a one-answer quiz";
    // A null pointer is refused even with size 0, whereas the "nothing" row above passes a real
    // pointer with size 0 and is accepted.
    EXPECT_FALSE(parseQuizAlternatives(&one.quiz, nullptr, 0));
}

// ---- The loader ----

struct LoadedQuiz {
    Quiz quiz;
    std::vector<std::string> messages;
    int result;
    LoadedQuiz(const std::string &data, const std::string &codes, const QuizResourceBytes *alternatives)
    {
        initQuiz(&quiz);
        // The recorder is shared by all loads, so it is emptied first; otherwise the messages of
        // an earlier case would be counted in this one.
        recordedMessages().clear();
        // The first member says whether the resource is present. The pointers refer to the
        // caller's strings, which outlive the load call.
        QuizResourceBytes dataBytes = {1, reinterpret_cast<const unsigned char *>(data.data()), data.size()};
        QuizResourceBytes codeBytes = {1, reinterpret_cast<const unsigned char *>(codes.data()),
                                       codes.size()};
        // The website is absent in every load, and that alone gives no message, as the "present"
        // case shows.
        QuizResourceBytes website = {0, nullptr, 0};
        result = loadQuizResources(&quiz, &dataBytes, &codeBytes, &website, alternatives);
        for (const RecordedMessage &m : recordedMessages())
            messages.push_back(m.text + " / " + m.caption);
    }
    ~LoadedQuiz()
    {
        freeQuestions(&quiz);
    }
};

TEST(AlternativesResource, TheLoaderReadsItOrSaysItIsDamaged)
{
    AcceptingQuiz t(1, {{{"Mont Blanc", "Mont-Blanc"}}, {{"Alpes"}}});
    copyText(t.quiz.codes[0], "UN");
    std::string data = packedString(serializeQuizData(&t.quiz));
    std::string codes = packedString(serializeQuizCodes(&t.quiz));
    std::string good = packedString(serializeQuizAlternatives(&t.quiz));
    // Well packed and well formed, but it names question 5 of a quiz that has two, so it gets past
    // unpacking and is refused by the parser.
    std::string badEntry = packedString(entry(5, 1, {"x"}));
    // The literal is split after \xe9 because the next letters, c and e, are hexadecimal digits
    // and would be taken into the escape.
    const std::string damagedWords = "Erreur dans le d\xe9"
                                     "cryptage des autres r\xe9ponses accept\xe9"
                                     "es / Quizz";
    // "absent" and "empty" both carry no bytes, but an absent resource is normal and silent, while
    // a present one of size 0 is damaged.
    struct Case {
        const char *what;
        QuizResourceBytes alternatives;
        int others;
        std::vector<std::string> messages;
    } cases[] = {
        {"present", {1, reinterpret_cast<const unsigned char *>(good.data()), good.size()}, 1, {}},
        {"absent", {0, nullptr, 0}, 0, {}},
        {"not packed", {1, reinterpret_cast<const unsigned char *>("\xff\xff"), 2}, 0, {damagedWords}},
        {"empty", {1, reinterpret_cast<const unsigned char *>(""), 0}, 0, {damagedWords}},
        {"a field the quiz lacks",
         {1, reinterpret_cast<const unsigned char *>(badEntry.data()), badEntry.size()},
         0,
         {damagedWords}},
    };
    for (const Case &c : cases) {
        LoadedQuiz loaded(data, codes, &c.alternatives);
        // Damage to the other answers does not fail the load: the result is the same in every
        // case, and the player is told by message.
        EXPECT_EQ(loaded.result, QuizResourcesLoaded) << c.what;
        EXPECT_EQ(loaded.messages, c.messages) << c.what;
        ASSERT_EQ(loaded.quiz.questionCount, 2) << c.what;
        EXPECT_STREQ(loaded.quiz.codes[0], "UN") << c.what;
        // The quiz plays against its first texts in every case.
        EXPECT_STREQ(fieldVerdict(loaded.quiz.head, 1, "mont blanc"), VerdictRight) << c.what;
        // Without the second text, "mont-blanc" is judged against "Mont Blanc" alone, where the
        // hyphen in place of the space is one edit.
        EXPECT_STREQ(fieldVerdict(loaded.quiz.head, 1, "mont-blanc"),
                     c.others ? VerdictRight : VerdictOneEdit)
            << c.what;
    }
    // The damaged message comes before the codes' own.
    QuizResourceBytes notPacked = {1, reinterpret_cast<const unsigned char *>("\xff\xff"), 2};
    // Both resources are bad here, so the load must give both messages, which fixes their order.
    LoadedQuiz withoutCodes(data, "", &notPacked);
    EXPECT_EQ(withoutCodes.messages,
              std::vector<std::string>({damagedWords, "Codes non renseign\xe9s. / Quizz"}));
}

} // namespace
