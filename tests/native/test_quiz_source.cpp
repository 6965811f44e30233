// The quiz maker's portable side: UTF-8 to Windows-1252, the TOML source
// parser and its rules, the source writer of --dump, and the size limits of
// the packed resources. Sources are written as u8 literals (UTF-8 whatever
// the execution character set); expected record texts as plain literals,
// which this build compiles to Windows-1252.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "cp1252.h"
#include "quiz/quiz_data.h"
#include "quiz_patches.h"
#include "quiz_record_diff.h"
#include "quiz_source.h"
#include "quiz_source_writer.h"

namespace {

// A parsed source that frees itself.
struct Parsed {
    std::unique_ptr<QuizSource> source {new QuizSource};
    MakerReport report;
    int ok;
    explicit Parsed(const std::string &text, const char *name = "quiz.toml")
    {
        initQuizSource(source.get());
        // An exact-size heap copy, so that a read past the end is caught by
        // AddressSanitizer.
        std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
        memcpy(bytes.get(), text.data(), text.size());
        ok = parseQuizSource(bytes.get(), text.size(), name, source.get(), &report);
    }
    ~Parsed()
    {
        freeQuizSource(source.get());
    }
    std::string errors() const
    {
        std::string all;
        for (const std::string &e : report.errors)
            all += e + "\n";
        return all;
    }
};

// Captions show only in picture quizzes; this one also keeps question texts.
const char *const CaptionQuiz = u8R"(# A small picture quiz with captions
kind = "picture"
title = "Capitales"
author = "Équipe € Œuvre"
explanation = "Trouvez « la » capitale"
answers-per-question = 2
first-answer-label = "Ville"
second-answer-label = "Pays"
reveal = "caption"
board-colour = "#102030"
codes = ["un|1", "deux"]

[[question]]
answer = "Paris"
second-answer = "France"
text = "Ville lumière"
caption = "Sur la Seine"
media = "paris.gif"

[[question]]
answer = "Rome"
second-answer = "Italie"
text = "Ville éternelle"
caption = "Sur le Tibre"
media = "rome.gif"
)";

TEST(Cp1252, ConvertsEveryCharacterOfTheRepertoireAndBack)
{
    int converted = 0;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
            continue;
        std::string original(1, static_cast<char>(byte));
        std::string utf8 = cp1252ToUtf8(original.data(), 1);
        std::string back;
        unsigned int bad = 0;
        ASSERT_EQ(1, utf8ToCp1252(utf8.data(), utf8.size(), &back, &bad)) << "byte " << byte;
        EXPECT_EQ(original, back) << "byte " << byte;
        ++converted;
    }
    EXPECT_EQ(250, converted);
    std::string out;
    unsigned int bad = 0;
    const char *french = u8"é€Œ“ÿ";
    ASSERT_EQ(1, utf8ToCp1252(french, strlen(french), &out, &bad));
    EXPECT_EQ(std::string("\xE9\x80\x8C\x93\xFF"), out);
}

TEST(Cp1252, RefusesCharactersOutsideTheRepertoireAndBrokenUtf8)
{
    struct Case {
        const char *utf8;
        unsigned int badCodePoint;
    } cases[] = {
        {u8"ŝ", 0x015D},
        {u8"a😀", 0x1F600},
        {"\xC2\x81", 0x0081},             // one of the five bytes Windows-1252 leaves undefined
        {"\xE2\x80\x8B", 0x200B},         // zero-width space
        {"\xC3", 0xFFFFFFFF},             // cut short
        {"\xC0\xAF", 0xFFFFFFFF},         // overlong '/'
        {"\xED\xA0\x80", 0xFFFFFFFF},     // a surrogate
        {"\xF4\x90\x80\x80", 0xFFFFFFFF}, // above U+10FFFF
        {"\x80", 0xFFFFFFFF},             // a lone continuation byte
    };
    for (const Case &c : cases) {
        std::string out;
        unsigned int bad = 0;
        EXPECT_EQ(0, utf8ToCp1252(c.utf8, strlen(c.utf8), &out, &bad)) << c.utf8;
        EXPECT_EQ(c.badCodePoint, bad) << c.utf8;
    }
}

TEST(QuizSource, ReadsEveryFieldIntoTheRecord)
{
    Parsed parsed(CaptionQuiz);
    ASSERT_TRUE(parsed.ok) << parsed.errors();
    EXPECT_TRUE(parsed.report.warnings.empty());
    const Quiz &quiz = parsed.source->quiz;
    EXPECT_EQ(Picture, quiz.kind);
    EXPECT_STREQ("Capitales", quiz.title);
    EXPECT_STREQ("Équipe € Œuvre", quiz.author);
    EXPECT_STREQ("Trouvez « la » capitale", quiz.explanation);
    EXPECT_STREQ("Ville", quiz.firstAnswerLabel);
    EXPECT_STREQ("Pays", quiz.secondAnswerLabel);
    EXPECT_EQ(2, quiz.answersPerQuestion);
    EXPECT_EQ(2, quiz.questionCount);
    EXPECT_EQ(CaptionText, quiz.revealMode);
    EXPECT_EQ(0x00302010u, quiz.boardColour);
    EXPECT_STREQ("un|1", quiz.codes[0]);
    EXPECT_STREQ("deux", quiz.codes[1]);
    const QuestionNode *second = questionAt(&quiz, 1);
    EXPECT_STREQ("Rome", second->answer1);
    EXPECT_STREQ("Italie", second->answer2);
    EXPECT_STREQ("Ville éternelle", second->questionText);
    EXPECT_STREQ("Sur le Tibre", second->revealCaption);
    EXPECT_EQ(second, quiz.tail);
    EXPECT_EQ("rome.gif", parsed.source->media[1].path);
}

TEST(QuizSource, PictureQuizKeepsMediaPathsWithTheirLinesAndDefaults)
{
    Parsed parsed(u8R"(kind = "picture"
title = "Formes"
reveal = "picture"
codes = ["a"]
[[question]]
answer = "carré"
media = "images/carré.gif"
reveal-picture = "b.jpg"
)");
    ASSERT_TRUE(parsed.ok) << parsed.errors();
    const QuizSource &source = *parsed.source;
    EXPECT_EQ(Picture, source.quiz.kind);
    EXPECT_EQ(1, source.quiz.answersPerQuestion);
    EXPECT_EQ(0x00C0C0C0u, source.quiz.boardColour);
    EXPECT_STREQ("", source.quiz.author);
    EXPECT_EQ(std::string(u8"images/carré.gif"), source.media[0].path);
    EXPECT_EQ(7, source.media[0].line);
    EXPECT_EQ("b.jpg", source.reveal[0].path);
    EXPECT_EQ(8, source.reveal[0].line);
}

TEST(QuizSource, TrimsAnswersWithAWarning)
{
    Parsed parsed(u8R"(kind = "text"
title = "T"
codes = ["a"]
[[question]]
answer = "  Paris "
text = "Capitale"
)");
    ASSERT_TRUE(parsed.ok) << parsed.errors();
    EXPECT_STREQ("Paris", parsed.source->quiz.head->answer1);
    ASSERT_EQ(1u, parsed.report.warnings.size());
    EXPECT_NE(std::string::npos,
              parsed.report.warnings[0].find("quiz.toml:5: warning: question[1].answer: spaces"));
}

// Every rule of the source, each broken once in an otherwise good text quiz
// (or a variant of it), with the start of the message that must name it.
TEST(QuizSource, RefusesBrokenSourcesNamingLineAndField)
{
    const std::string base = CaptionQuiz;
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = base;
        size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return text.replace(at, from.size(), to);
    };
    std::string long260(260, 'x');
    std::string manyQuestions = "kind = \"text\"\ntitle = \"T\"\ncodes = []\n";
    for (int i = 0; i < 91; ++i)
        manyQuestions += "[[question]]\nanswer = \"a\"\ntext = \"t\"\n";
    struct Case {
        std::string source;
        const char *message;
    } cases[] = {
        {replaced("title = \"Capitales\"", "title = \"Capitales"), "quiz.toml:3: error: not valid TOML"},
        {replaced(u8"Ville lumière", u8"Ville ŝ"),
         u8"quiz.toml:16: error: question[1].text: character ŝ (U+015D) cannot be written in Windows-1252"},
        {replaced(u8"Ville lumière", long260),
         "quiz.toml:16: error: question[1].text: the text is 260 bytes in Windows-1252, 1 over the limit of 259"},
        {replaced(u8"Ville lumière", u8"€" + std::string(259, 'x')),
         "question[1].text: the text is 260 bytes"},
        {replaced("\"Capitales\"", "\"Capi|tales\""),
         "quiz.toml:3: error: title: the character '|' is not allowed"},
        {replaced("\"deux\"", "\"de\\nux\""), "quiz.toml:11: error: codes[2]: a line break is not allowed"},
        {replaced("\"deux\"", "\"de\\rux\""), "quiz.toml:11: error: codes[2]: a line break is not allowed"},
        {replaced("\"Sur le Tibre\"", "\"\"\"Sur\nle Tibre\"\"\""),
         "quiz.toml:24: error: question[2].caption: a line break is not allowed"},
        {replaced("\"Rome\"", "\"Ro\\u001Bme\""),
         "quiz.toml:21: error: question[2].answer: control character U+001B is not allowed"},
        {replaced("\"Rome\"", "\"   \""),
         "quiz.toml:21: error: question[2].answer: an empty answer can never be found"},
        {replaced("answers-per-question = 2", "answers-per-question = 3"),
         "quiz.toml:6: error: answers-per-question: must be 1 or 2"},
        {replaced("kind = \"picture\"", "kind = \"movie\""),
         "quiz.toml:2: error: kind: must be one of \"text\", \"picture\", \"audio\", \"video\""},
        {replaced("kind = \"picture\"\n", ""), "quiz.toml: error: kind: missing"},
        {replaced("reveal = \"caption\"", "reveal = \"picture\""),
         "quiz.toml:13: error: question[1].reveal-picture: missing (reveal is \"picture\")"},
        {replaced("board-colour = \"#102030\"", "board-colour = \"8080FF\""),
         "quiz.toml:10: error: board-colour: must be a colour written \"#RRGGBB\""},
        {replaced("board-colour = \"#102030\"", "board-colour = \"#12345G\""),
         "quiz.toml:10: error: board-colour"},
        {replaced("codes = [\"un|1\", \"deux\"]", "codes = [\"un\"]"),
         "quiz.toml:11: error: codes: 1 code for 2 questions"},
        {replaced("codes = [\"un|1\", \"deux\"]", "codes = [\"un\", \"deux\", \"trois\"]"),
         "quiz.toml:11: error: codes: 3 codes for 2 questions"},
        {replaced("second-answer = \"Italie\"\n", ""),
         "quiz.toml:20: error: question[2].second-answer: missing (answers-per-question is 2)"},
        {replaced("answer = \"Rome\"", "anwser = \"Rome\""),
         "quiz.toml:21: error: question[2].anwser: unknown field (did you mean \"answer\"?)"},
        {replaced("answer = \"Rome\"", "answer = 7"),
         "quiz.toml:21: error: question[2].answer: must be a text in quotes"},
        {replaced("title = \"Capitales\"", "titre = \"Capitales\""),
         "quiz.toml:3: error: titre: unknown field (did you mean \"title\"?)"},
        {replaced("media = \"paris.gif\"", "media = \"paris.gif\"\nmedia = \"a.gif\""),
         "quiz.toml:19: error: question[1].media: given a second time in this question (first on line 18)"},
        {replaced("reveal = \"caption\"", "reveal = \"none\""),
         "quiz.toml:17: error: question[1].caption: not used (only shown when reveal is \"caption\")"},
        {manyQuestions, "quiz.toml:274: error: question: 91 questions: a quiz has at most 90"},
        {"kind = \"text\"\ntitle = \"T\"\ncodes = []\n", "quiz.toml: error: question: no question"},
        {replaced("title = \"Capitales\"", u8"titré = \"Capitales\""),
         u8"quiz.toml:3: error: titré: a field's name is written without accents: did you mean \"title\"?"},
        {replaced("title = \"Capitales\"", u8"title = \"Capitales\" é"),
         "quiz.toml:3: error: title: something follows the text after its closing quote"},
        {replaced("title = \"Capitales\"", u8"title = \"Capi\\\"tales\" é"),
         "quiz.toml:3: error: title: something follows the text after its closing quote"},
        {replaced("title = \"Capitales\"", u8"title =0\"Capitalès\""),
         "quiz.toml:3: error: a character outside ASCII"},
        {replaced("title = \"Capitales\"", u8"title = \"Capi\"tales\"é\""),
         u8"quiz.toml:3: error: title: the text holds quotes \" that end it too early: write each of them as \\\" "
         u8"(title = \"Capi\\\"tales\\\"é\")"},
    };
    for (const Case &c : cases) {
        Parsed parsed(c.source);
        EXPECT_FALSE(parsed.ok) << c.message;
        EXPECT_NE(std::string::npos, parsed.errors().find(c.message))
            << "expected: " << c.message << "\ngot: " << parsed.errors();
    }
}

TEST(QuizSource, AcceptsCharactersOutsideAsciiInEveryKindOfStringAndComment)
{
    const std::string source = std::string("\xEF\xBB\xBF") + u8R"(# Questionnaire « été »
kind = "text"   # genre : texte à trous
title = 'Capitales d’été'
author = """
Équipe « été »"""
explanation = '''Trouvez "la" capitale, même « là »'''
codes = ["un \" é"]

[[question]]
answer = "Paris"
text = "Ville lumière"
)";
    Parsed parsed(source);
    EXPECT_TRUE(parsed.ok) << parsed.errors();
    EXPECT_STREQ(parsed.source->quiz.author, "Équipe « été »");
    EXPECT_STREQ(parsed.source->quiz.explanation, "Trouvez \"la\" capitale, même « là »");
    EXPECT_STREQ(parsed.source->quiz.codes[0], "un \" é");
}

TEST(QuizSource, MediaFieldsFollowTheKindAndRevealMode)
{
    struct Case {
        const char *source;
        const char *message;
    } cases[] = {
        {"kind = \"audio\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\n",
         "quiz.toml:4: error: question[1].media: missing (each question of this kind needs its file)"},
        {"kind = \"picture\"\ntitle = \"T\"\nreveal = \"picture\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\nmedia = \"a.gif\"\n",
         "quiz.toml:5: error: question[1].reveal-picture: missing (reveal is \"picture\")"},
        {"kind = \"picture\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\nmedia = \"a.gif\"\nreveal-picture = \"b.gif\"\n",
         "quiz.toml:7: error: question[1].reveal-picture: not used (only shown when reveal is \"picture\")"},
        {"kind = \"video\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\nmedia = \"\"\n",
         "quiz.toml:6: error: question[1].media: must be a file name in quotes"},
        {"kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\n",
         "quiz.toml:4: error: question[1].text: missing (a text quiz shows each question as its text)"},
        {"kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\ntext = \"q\"\nmedia = \"a.gif\"\n",
         "quiz.toml:7: error: question[1].media: not used (a text quiz has no media)"},
    };
    for (const Case &c : cases) {
        Parsed parsed(c.source);
        EXPECT_FALSE(parsed.ok);
        EXPECT_NE(std::string::npos, parsed.errors().find(c.message))
            << "expected: " << c.message << "\ngot: " << parsed.errors();
    }
}

// Captions and second pictures show only on a picture quiz's board: every
// other kind refuses both modes once, on the reveal line, saying where they
// show, and asks no question for a caption or picture.
TEST(QuizSource, RevealModesThatShowOnlyInPictureQuizzes)
{
    struct Case {
        const char *kind;
        const char *question; // the question's fields beside its answer
    } kinds[] = {
        {"text", "text = \"q\"\n"},
        {"audio", "media = \"a.mp3\"\n"},
        {"video", "media = \"a.avi\"\n"},
    };
    for (const Case &c : kinds) {
        for (const char *mode : {"caption", "picture"}) {
            SCOPED_TRACE(std::string(c.kind) + " " + mode);
            std::string source = std::string("kind = \"") + c.kind + "\"\ntitle = \"T\"\nreveal = \"" + mode
                                 + "\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\n" + c.question;
            Parsed parsed(source);
            EXPECT_FALSE(parsed.ok);
            ASSERT_EQ(1u, parsed.report.errors.size()) << parsed.errors();
            std::string expected =
                std::string("quiz.toml:3: error: reveal: \"") + mode + "\" "
                + (std::string(mode) == "caption"
                       ? "shows a text under the question's picture once solved: only a picture quiz has captions"
                       : "reveals a second picture: only a picture quiz has them (it replaces the question's picture once solved)")
                + "; use reveal = \"none\" in a " + c.kind + " quiz";
            EXPECT_NE(std::string::npos, parsed.errors().find(expected)) << parsed.errors();
        }
    }
    Parsed caption("kind = \"picture\"\ntitle = \"T\"\nreveal = \"caption\"\ncodes = [\"c\"]\n"
                   "[[question]]\nanswer = \"a\"\nmedia = \"a.gif\"\ncaption = \"Bravo\"\n");
    EXPECT_TRUE(caption.ok) << caption.errors();
    EXPECT_STREQ("Bravo", caption.source->quiz.head->revealCaption);
}

// Mistakes a teacher makes in an editor, each with a message that says what
// to do about it.
TEST(QuizSource, MessagesSayWhatToDo)
{
    const std::string good =
        "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\ntext = \"q\"\n";
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char *name;
        std::string source;
        std::string message;
    } cases[] = {
        {"curly quotes", replaced("\"T\"", u8"“Mon quiz”"),
         u8"quiz.toml:2: error: the curly quote “ (U+201C, left double quotation mark) does not start or end a "
         u8"text: write texts between straight quotes \"...\""},
        {"curly single quote", replaced("\"q\"", u8"‘q’"),
         u8"quiz.toml:6: error: the curly quote ‘ (U+2018, left single"},
        {"guillemets", replaced("\"T\"", u8"« Mon quiz »"),
         u8"quiz.toml:2: error: the curly quote « (U+00AB, left guillemet)"},
        {"closing curly quote", replaced("\"T\"", u8"\"Mon quiz”"),
         u8"quiz.toml:2: error: not valid TOML: a closing quote \" is missing: the text that starts on this line "
         u8"has no \" at its end (the curly quote ” (U+201D, right double quotation mark) does not close it)"},
        {"open string", replaced("\"q\"", "\"q"),
         "quiz.toml:6: error: not valid TOML: a closing quote \" is missing"},
        {"open string in a list", replaced("[\"c\"]", "[\"c]"),
         "quiz.toml:3: error: not valid TOML: a closing quote \" is missing"},
        {"open literal string", replaced("\"T\"", "'T"),
         "quiz.toml:2: error: not valid TOML: a closing quote"},
        {"open at the end", good + "text = \"q", "quiz.toml:7: error: not valid TOML: a closing quote"},
        {"Windows-1252 file", replaced("\"q\"", "\"caf\xE9\""),
         "quiz.toml:6: error: the file is not valid UTF-8 (it was saved in another encoding): save it as UTF-8 "
         "(in Notepad: File, Save as, Encoding: UTF-8)"},
        {"UTF-16 file", std::string("\xFF\xFEk\0i\0", 6),
         "quiz.toml:1: error: the file is saved as UTF-16 (which Notepad calls Unicode), not UTF-8: save it as UTF-8"},
        {"misspelt field", replaced("answer", "anser"),
         "quiz.toml:5: error: question[1].anser: unknown field (did you mean \"answer\"?)"},
        {"capital letter", replaced("title", "Title"),
         "quiz.toml:2: error: Title: unknown field (did you mean \"title\"?)"},
        {"misspelt long field", replaced("title = \"T\"", "title = \"T\"\nanswers-per-questoin = 1"),
         "quiz.toml:3: error: answers-per-questoin: unknown field (did you mean \"answers-per-question\"?)"},
        {"British or not", replaced("title = \"T\"", "title = \"T\"\nboard-color = \"#000000\""),
         "board-color: unknown field (did you mean \"board-colour\"?)"},
        {"French name", replaced("text = ", "legende = \"x\"\ntext = "),
         "question[1].legende: unknown field (did you mean \"caption\"?)"},
        {"question field above", replaced("title", "media = \"a.gif\"\ntitle"),
         "quiz.toml:2: error: media: unknown field (\"media\" belongs to a question: put it under its [[question]])"},
        {"quiz field in a question", good + "title = \"x\"\n",
         "question[1].title: unknown field (\"title\" belongs to the whole quiz, above the first [[question]])"},
        {"nothing near", replaced("title = \"T\"", "title = \"T\"\nzzz = 1"),
         "quiz.toml:3: error: zzz: unknown field\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Parsed parsed(c.source);
        EXPECT_FALSE(parsed.ok);
        EXPECT_NE(std::string::npos, parsed.errors().find(c.message))
            << "expected: " << c.message << "\ngot: " << parsed.errors();
    }
}

// Whatever is cut off a good source, the parser answers without reading
// past the text (AddressSanitizer watches the exact-size copies).
TEST(QuizSource, EveryCutOfAGoodSourceIsHandled)
{
    std::string text = CaptionQuiz;
    for (size_t length = 0; length < text.size(); ++length) {
        Parsed parsed(text.substr(0, length));
        if (!parsed.ok) {
            EXPECT_FALSE(parsed.report.errors.empty()) << length;
        }
    }
}

TEST(QuizSourceWriter, WrittenSourceParsesBackToTheSameRecord)
{
    const char *sources[] = {
        CaptionQuiz,
        u8R"(kind = "picture"
title = "Guillemets \" et \\ barre"
reveal = "picture"
board-colour = "#FFC080"
codes = ["a\"b"]
[[question]]
answer = "ça"
text = "not shown but kept"
media = "q01.gif"
reveal-picture = "q01-reveal.jpg"
)",
        u8R"(kind = "audio"
title = "Dictée"
codes = ["1", "2"]
[[question]]
answer = "château"
media = "q01.mp3"
[[question]]
answer = "forêt"
media = "q02.mp3"
)",
    };
    for (const char *text : sources) {
        Parsed first(text);
        ASSERT_TRUE(first.ok) << first.errors();
        std::string media[MaxQuestions], reveal[MaxQuestions];
        for (int i = 0; i < MaxQuestions; ++i) {
            media[i] = first.source->media[i].path;
            reveal[i] = first.source->reveal[i].path;
        }
        std::string written = writeQuizSource(&first.source->quiz, media, reveal);
        Parsed second(written, "dumped.toml");
        ASSERT_TRUE(second.ok) << second.errors() << written;
        EXPECT_TRUE(sameQuiz(first.source->quiz, second.source->quiz)) << written;
        for (int i = 0; i < first.source->quiz.questionCount; ++i) {
            EXPECT_EQ(media[i], second.source->media[i].path);
            EXPECT_EQ(reveal[i], second.source->reveal[i].path);
        }
    }
}

// A two-answer caption quiz of 90 questions whose four texts per question
// each fill the 259 characters, built in the record directly.
void fillLargestQuiz(Quiz *quiz, char (*letter)(int, int))
{
    initQuiz(quiz);
    quiz->kind = Text;
    quiz->answersPerQuestion = 2;
    quiz->revealMode = CaptionText;
    quiz->questionCount = MaxQuestions;
    for (int i = 0; i < MaxQuestions; ++i) {
        char texts[4][TextSize];
        for (int t = 0; t < 4; ++t) {
            for (int c = 0; c < TextSize - 1; ++c)
                texts[t][c] = letter(i * 4 + t, c);
            texts[t][TextSize - 1] = '\0';
        }
        appendQuestion(quiz, texts[0], texts[1], texts[2]);
        copyText(quiz->tail->revealCaption, texts[3]);
        copyText(quiz->codes[i], "code");
    }
}

TEST(QuizPatches, RefusesAQuizTooLargeToUnpackSayingByHowMuch)
{
    std::unique_ptr<Quiz> quiz(new Quiz);
    fillLargestQuiz(quiz.get(), [](int, int c) { return static_cast<char>('a' + c % 26); });
    size_t size = serializeQuizData(quiz.get()).size();
    ASSERT_GT(size, 93000u);
    QuizPatches patches;
    MakerReport report;
    EXPECT_EQ(0, packQuizPatches(quiz.get(), "big.toml", &patches, &report));
    ASSERT_EQ(1u, report.errors.size());
    std::string expected =
        "big.toml: error: the quiz is " + std::to_string(size - 65535) + " bytes too large";
    EXPECT_EQ(0u, report.errors[0].find(expected)) << report.errors[0];
    freeQuestions(quiz.get());
}

TEST(QuizPatches, RefusesDataThatPacksPastTheLimit)
{
    // Texts of scattered letters barely pack: 90 x 3 x 240 bytes stay under
    // 65535 unpacked, but their packed stream does not.
    std::unique_ptr<Quiz> quiz(new Quiz);
    fillLargestQuiz(quiz.get(), [](int t, int c) {
        unsigned int x = static_cast<unsigned int>(t * 7919 + c * 104729);
        x ^= x >> 7;
        x *= 2654435761u;
        return static_cast<char>(0xA0 + (x >> 24) % 96);
    });
    for (QuestionNode *node = quiz->head; node; node = node->next) {
        node->answer1[240] = node->answer2[240] = node->questionText[240] = '\0';
        node->revealCaption[0] = '\0';
    }
    ASSERT_LE(serializeQuizData(quiz.get()).size(), 65535u);
    QuizPatches patches;
    MakerReport report;
    EXPECT_EQ(0, packQuizPatches(quiz.get(), "dense.toml", &patches, &report));
    ASSERT_EQ(1u, report.errors.size());
    EXPECT_NE(std::string::npos, report.errors[0].find("once packed")) << report.errors[0];
    freeQuestions(quiz.get());
}

TEST(QuizPatches, PacksAGoodQuizSoThatItUnpacksToItsData)
{
    Parsed parsed(CaptionQuiz);
    ASSERT_TRUE(parsed.ok);
    QuizPatches patches;
    MakerReport report;
    ASSERT_EQ(1, packQuizPatches(&parsed.source->quiz, "quiz.toml", &patches, &report));
    std::string data, codes;
    ASSERT_EQ(1, unpackPatch(patches.quizData, &data));
    ASSERT_EQ(1, unpackPatch(patches.codeData, &codes));
    EXPECT_EQ(serializeQuizData(&parsed.source->quiz), data);
    EXPECT_EQ(std::string("un|1\r\ndeux\r\n"), codes);
}

} // namespace
