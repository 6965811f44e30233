// The quiz maker's portable side: UTF-8 to Windows-1252, the TOML source
// parser and its rules, the source writer of --dump, and the size limits of
// the packed resources. Sources are written as u8 literals (UTF-8 whatever
// the execution character set); expected record texts as plain literals,
// which this build compiles to Windows-1252.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "cp1252.h"
#include "maker_messages.h"
#include "maker_files.h"
#include "quiz/packed_string.h"
#include "quiz/quiz_alternatives.h"
#include "quiz/quiz_data.h"
#include "quiz_media.h"
#include "quiz_patches.h"
#include "quiz_record_diff.h"
#include "quiz_source.h"
#include "quiz_source_writer.h"

namespace {

// A parsed source that frees itself.
struct Parsed {
    // Freed in two steps: the destructor's body gives back what the source holds through
    // freeQuizSource, then this pointer deletes the QuizSource itself.
    std::unique_ptr<QuizSource> source {new QuizSource};
    MakerReport report;
    // What parseQuizSource returned: 1 when the source is accepted, 0 otherwise. The record may be
    // filled in part even when it is 0, and some tests below look at it then.
    int ok;
    explicit Parsed(const std::string &text, const char *name = "quiz.toml")
    {
        initQuizSource(source.get());
        // An exact-size heap copy, so that a read past the end is caught by
        // AddressSanitizer.
        std::unique_ptr<char[]> bytes(new char[text.size() + 1]);
        memcpy(bytes.get(), text.data(), text.size());
        // The name does two jobs: it starts each message, as in "quiz.toml:3: error", and its
        // folder is where loadQuizMedia later looks for the media files.
        ok = parseQuizSource(bytes.get(), text.size(), name, source.get(), &report);
    }
    ~Parsed()
    {
        // Runs for a refused source as well, so that what was read before the error is given back
        // too.
        freeQuizSource(source.get());
    }
    // Each message gets a line break at its end, so a test can search for a text plus "\n" and
    // thereby show that nothing follows it in the message.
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
    // Zero is left out of the round trip. The five skipped bytes have no character in
    // Windows-1252, so 255 - 5 = 250 bytes must come back unchanged.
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
    // Five characters that take two or three bytes each in UTF-8 become one byte each: E9, 80, 8C,
    // 93, FF.
    ASSERT_EQ(1, utf8ToCp1252(french, strlen(french), &out, &bad));
    EXPECT_EQ(std::string("\xE9\x80\x8C\x93\xFF"), out);
}

TEST(Cp1252, RefusesCharactersOutsideTheRepertoireAndBrokenUtf8)
{
    // badCodePoint tells two failures apart. Valid UTF-8 for a character outside Windows-1252
    // reports that character, so C2 81 gives 0x81; bytes that are not valid UTF-8 report
    // 0xFFFFFFFF, which is above the highest code point and so cannot be mistaken for one. The
    // second row starts with a good letter, which shows that the report is about the character
    // that failed and not the first.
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
    // #102030 is red 10, green 20, blue 30, and the record keeps red in the low byte, which turns
    // the pairs round to 0x302010.
    EXPECT_EQ(0x00302010u, quiz.boardColour);
    // A code may hold '|' because codes are stored as lines ended by 13 and 10; the other texts
    // are ended by '|' and refuse it.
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
    // answers-per-question, board-colour and author are not in the source, so these checks show
    // the values they take when left out: 1, C0C0C0 and an empty text.
    EXPECT_EQ(1, source.quiz.answersPerQuestion);
    EXPECT_EQ(0x00C0C0C0u, source.quiz.boardColour);
    EXPECT_STREQ("", source.quiz.author);
    // Paths stay in UTF-8, as the u8 literal shows, while the texts of the record are converted to
    // Windows-1252.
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
    // Works on a copy, so each case has one change. The check on at catches a pattern that no
    // longer occurs in CaptionQuiz after an edit there; only the first match is replaced, so a
    // text that occurs twice needs a longer pattern.
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = base;
        size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return text.replace(at, from.size(), to);
    };
    // The limit counts bytes after conversion. The euro sign takes three bytes in UTF-8 but one in
    // Windows-1252, so in the row with "€" and 259 letters the text is 260 bytes and not 262, one
    // over the limit of 259.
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
        {replaced("\"Paris\"", "\"Pa|ris\""),
         "quiz.toml:14: error: question[1].answer: the character '|' is not allowed"},
        {replaced("\"Italie\"", "\"Ita|lie\""),
         "quiz.toml:22: error: question[2].second-answer: the character '|' is not allowed"},
        {replaced(u8"Ville lumière", u8"Ville | lumière"),
         "quiz.toml:16: error: question[1].text: the character '|' is not allowed"},
        {replaced("\"Sur le Tibre\"", "\"Sur le|Tibre\""),
         "quiz.toml:24: error: question[2].caption: the character '|' is not allowed"},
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
    // The three bytes in front are the UTF-8 byte order mark, which must not be taken for part of
    // the first line. The author's text starts on the line after its opening quotes: TOML drops a
    // line break directly after three opening quotes, so the text is still one line and is not
    // refused for a line break.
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
            // Exactly one error: the refused mode must not lead on to a second message about a
            // caption or picture missing from the question, although the question has neither.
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
    // The counterpart: the caption mode, with a caption, is accepted in a picture quiz, so the
    // refusals above come from the kind and not from the mode.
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
    // There is no check that from was found: replace throws out_of_range for a position of npos,
    // so a pattern that does not match ends the test with an exception.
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
         "(in the text editor: Save as, encoding Unicode (UTF-8))"},
        {"UTF-16 file", std::string("\xFF\xFEk\0i\0", 6),
         "quiz.toml:1: error: the file is saved as UTF-16 (which some editors call Unicode), not UTF-8: save it as "
         "UTF-8"},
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
    // The cut falls after any byte, so it also lands inside accented letters, quoted texts and
    // field names. A prefix may still be a good quiz, such as the one that lacks only the final
    // line break, which is why ok is not fixed; a refusal must come with at least one message.
    for (size_t length = 0; length < text.size(); ++length) {
        Parsed parsed(text.substr(0, length));
        if (!parsed.ok) {
            EXPECT_FALSE(parsed.report.errors.empty()) << length;
        }
    }
}

TEST(QuizSourceWriter, WrittenSourceParsesBackToTheSameRecord)
{
    // Between them the sources hold captions, escaped quotes and backslashes in a title and a
    // code, a text that a picture quiz does not show, a colour, a second picture and accents, all
    // of which have to survive being written and read again.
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
        // The paths live in QuizSource beside the record, so the writer takes them in arrays of
        // their own, indexed by question from 0. Entries past the last question stay empty.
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

// The line of text that starts with start, counting from 1; the nth such.
int lineStarting(const std::string &text, const std::string &start, int nth = 1)
{
    int line = 1;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1, ++line) {
        // nth goes down only when the line matches, because && stops at the first false part; nth
        // = 2 thus passes over one matching line and returns the second.
        if (text.compare(at, start.size(), start) == 0 && --nth == 0)
            return line;
        // Without this the loop would not end: npos + 1 wraps round to 0 and the walk would start
        // again at the first line.
        if (text.find('\n', at) == std::string::npos)
            break;
    }
    return 0;
}

// A quiz not made from a source (an older maker's) may hold what no source
// can: the dump leaves it out, so that its source makes the quiz again, and
// says so for each text, at the line that holds it.
TEST(QuizSourceWriter, CharactersNoSourceCanHoldAreLeftOutAndNamed)
{
    struct Texts {
        const char *title, *answer1, *answer2, *code1;
    };
    // Fills two records in the same way but for four texts, so held and expected differ only in
    // the characters to be left out. The mode is set to 0 because initQuiz sets captions, which
    // the source of a text quiz refuses.
    auto build = [](Quiz *quiz, const Texts &texts) {
        initQuiz(quiz);
        quiz->kind = Text;
        quiz->answersPerQuestion = 1;
        quiz->revealMode = 0;
        quiz->questionCount = 2;
        copyText(quiz->title, texts.title);
        appendQuestion(quiz, texts.answer1, "", "question une");
        appendQuestion(quiz, texts.answer2, "", "question deux");
        copyText(quiz->codes[0], texts.code1);
        copyText(quiz->codes[1], "deux|2");
    };
    Quiz held, expected;
    // The second answer is "deux" with 7F twice and 9D once among its letters. The literal is cut
    // before the e because a hex escape would take it as another digit.
    build(&held, {"Ti\ttre\x01", "un\x7f",
                  "d\x7f"
                  "e\x7fu\x9dx",
                  "un\x81"});
    build(&expected, {"Titre", "un", "deux", "un"});
    std::string media[MaxQuestions], reveal[MaxQuestions];
    MakerReport report;
    // The name and the report are what the warnings need: they use the name given here and the
    // line numbers of the text being written, so the test finds those lines with lineStarting
    // instead of fixing them.
    std::string written = writeQuizSource(&held, media, reveal, "dump\\quiz.toml", &report);
    Parsed back(written, "dump\\quiz.toml");
    ASSERT_TRUE(back.ok) << back.errors() << written;
    EXPECT_TRUE(sameQuiz(expected, back.source->quiz)) << written;
    const std::string end = " left out: a quiz source cannot hold it";
    // One warning per text, in the order of the written source: title, codes, then the answers. A
    // character that occurs twice is named once, as U+007F in the second answer. Codes are written
    // one to a line with two spaces before them, which is how the first is found. The whole list
    // is compared, so an extra warning fails too.
    std::vector<std::string> said = {
        "dump\\quiz.toml:" + std::to_string(lineStarting(written, "title = "))
            + ": warning: title: control character U+0009, U+0001" + end,
        "dump\\quiz.toml:" + std::to_string(lineStarting(written, "  \"un\","))
            + ": warning: codes[1]: control character U+0081" + end,
        "dump\\quiz.toml:" + std::to_string(lineStarting(written, "answer = "))
            + ": warning: question[1].answer: control character U+007F" + end,
        "dump\\quiz.toml:" + std::to_string(lineStarting(written, "answer = ", 2))
            + ": warning: question[2].answer: control character U+007F, U+009D" + end,
    };
    EXPECT_EQ(said, report.warnings);
    freeQuestions(&held);
    freeQuestions(&expected);
}

// A two-answer caption quiz of 90 questions whose four texts per question
// each fill the 259 characters, built in the record directly.
void fillLargestQuiz(Quiz *quiz, char (*letter)(int, int))
{
    // letter gets the number of the text, i * 4 + t, from 0 to 359, and the position in it, so a
    // caller can make the texts alike or all different. It must not return zero or '|', which are
    // the ends of a text in the record and in the bytes.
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
            // Positions 0 to 258 hold letters and 259 the closing zero, so copyText and
            // appendQuestion have nothing to cut.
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
    // The 360 texts take 259 letters and a bar each, 360 * 260 = 93600 bytes, so the size is well
    // past 65535 before anything is packed.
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
    // Unsigned arithmetic wraps, so mixing the text number and the position this way gives
    // scattered values without a random generator, the same on each run. The result lies between
    // 0xA0 and 0xFF, which leaves out '|' and zero.
    fillLargestQuiz(quiz.get(), [](int t, int c) {
        unsigned int x = static_cast<unsigned int>(t * 7919 + c * 104729);
        x ^= x >> 7;
        x *= 2654435761u;
        return static_cast<char>(0xA0 + (x >> 24) % 96);
    });
    for (QuestionNode *node = quiz->head; node; node = node->next) {
        // A zero at index 240 shortens each text to 240 letters. With bars that is 90 * 3 * 241 =
        // 65070 bytes, and the empty captions add 90 bars: 65160, which leaves room for the
        // header, the labels and the colour under 65535.
        node->answer1[240] = node->answer2[240] = node->questionText[240] = '\0';
        node->revealCaption[0] = '\0';
    }
    // Without this check the quiz could be refused by the first limit, on the unpacked size, and
    // the test would say nothing about the second.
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
    // Packing is checked by unpacking and comparing with the serialized bytes, not against fixed
    // packed bytes, so a change in how tightly the data is packed does not break the test.
    ASSERT_EQ(1, unpackPatch(patches.quizData, &data));
    ASSERT_EQ(1, unpackPatch(patches.codeData, &codes));
    EXPECT_EQ(serializeQuizData(&parsed.source->quiz), data);
    EXPECT_EQ(std::string("un|1\r\ndeux\r\n"), codes);
}

} // namespace

namespace {

// The language of quizmake's words, put back when a test ends.
struct LanguageGuard {
    // The initialiser runs before the constructor's body, so it saves the language in use before
    // the new one is set. The order matters: the other way round the guard would restore its own
    // language.
    MakerLanguage saved = makerLanguage();
    explicit LanguageGuard(MakerLanguage language)
    {
        setMakerLanguage(language);
    }
    ~LanguageGuard()
    {
        // Also runs when an ASSERT returns from the test early, so a failed test in French does
        // not leave French messages to the tests after it.
        setMakerLanguage(saved);
    }
};

// A text quiz of one question: its answer and text as given, lines 5 and 6.
std::string oneQuestionQuiz(const std::string &answer, const std::string &text = "\"q\"")
{
    return "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = " + answer
           + "\ntext = " + text + "\n";
}

std::string allOf(const std::vector<std::string> &lines)
{
    std::string all;
    for (const std::string &line : lines)
        all += line + "\n";
    return all;
}

// What a word processor writes in an answer becomes what a French keyboard
// types, each change said on the answer's line, before the answer is
// stored (the player compares the typed text with the stored one).
TEST(TypedAnswers, BecomeWhatAKeyboardTypesWithOneWarningEach)
{
    // stored is compared after each \" in it is turned into a plain quote, because the row for
    // “Oui” gives it as it would be written in a source. The last row has two changes, an
    // apostrophe and a no-break space, and still one warning, with the two parts joined by a
    // semicolon.
    struct Case {
        std::string written; // the answer, in the source's quotes
        const char *stored;  // Windows-1252, as the player compares it
        std::string warning; // the warning on line 5
    } cases[] = {
        {u8"l’île", "l'île",
         u8"quiz.toml:5: warning: question[1].answer: \"l’île\" written \"l'île\": a keyboard types ' , not ’"},
        {u8"‘Bonjour‚", "'Bonjour'", u8"a keyboard types ' , not ‘ ‚"},
        {u8"“Oui”", "\\\"Oui\\\"", u8"written \"\"Oui\"\": a keyboard types \" , not “ ”"},
        {u8"« Le Petit Prince »", "Le Petit Prince",
         u8"written \"Le Petit Prince\": « » left out with the spaces inside them: a pupil types the words"},
        {u8"il a dit «\u00A0oui\u00A0» hier", "il a dit oui hier",
         u8"written \"il a dit oui hier\": « » left out"},
        {u8"100\u00A0km", "100 km",
         u8"written \"100 km\": a keyboard types a plain space, not a word processor's no-break or thin space (U+00A0)"},
        {u8"deux\u202Fmots\u2009ici", "deux mots ici", u8"no-break or thin space (U+202F U+2009)"},
        {u8"Jean\u2011Pierre", "Jean-Pierre", u8"a keyboard types - , not \u2011"},
        {u8"1914–1918", "1914-1918", u8"a keyboard types - , not –"},
        {u8"Et après…", "Et après...", u8"written \"Et après...\": a keyboard types ... , not …"},
        {"Ro\\tme", "Ro me", u8"written \"Ro me\": a space, not a tab: the Tab key moves to the next field"},
        {u8"caf\u00ADé", "café", u8"invisible characters left out (U+00AD): no keyboard types them"},
        {u8"l’été\u202F!", "l'été !", u8"a keyboard types ' , not ’; a keyboard types a plain space"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written);
        Parsed parsed(oneQuestionQuiz("\"" + c.written + "\""));
        ASSERT_TRUE(parsed.ok) << parsed.errors();
        std::string stored = c.stored;
        // Searching again from the front comes to an end because each round takes one backslash
        // away.
        for (size_t at = stored.find("\\\""); at != std::string::npos; at = stored.find("\\\""))
            stored.replace(at, 2, "\"");
        EXPECT_STREQ(stored.c_str(), parsed.source->quiz.head->answer1);
        ASSERT_EQ(1u, parsed.report.warnings.size()) << allOf(parsed.report.warnings);
        EXPECT_NE(std::string::npos, parsed.report.warnings[0].find(c.warning)) << parsed.report.warnings[0];
        EXPECT_EQ(0u, parsed.report.warnings[0].find("quiz.toml:5: warning: question[1].answer: "));
    }
}

// Trimmed after the keyboard's spaces: a no-break space at the end goes.
// A second answer is an answer too; a question's text is only shown and
// keeps its typography, a narrow no-break space becoming the no-break space
// Windows-1252 has.
TEST(TypedAnswers, SecondAnswersTooAndShownTextsKeepTheirTypography)
{
    Parsed parsed(u8"kind = \"text\"\ntitle = \"L’île « été »\"\nanswers-per-question = 2\ncodes = [\"c\"]\n"
                  u8"[[question]]\nanswer = \"Paris\u00A0\"\nsecond-answer = \"Ô Séoul – oui\"\n"
                  u8"text = \"Qu’est-ce que c’est\u202F?\"\n");
    ASSERT_TRUE(parsed.ok) << parsed.errors();
    const Quiz &quiz = parsed.source->quiz;
    EXPECT_STREQ("Paris", quiz.head->answer1);
    EXPECT_STREQ("Ô Séoul - oui", quiz.head->answer2);
    EXPECT_STREQ("L\x92île « été »", quiz.title);
    // The literal is in pieces because the e of "est" is a hex digit and would be taken into the
    // escape before it. 0x92 is the curly apostrophe and 0xA0 the no-break space; the narrow
    // U+202F of the source has become A0.
    EXPECT_STREQ("Qu\x92"
                 "est-ce que c\x92"
                 "est\xA0?",
                 quiz.head->questionText);
    std::string warnings = allOf(parsed.report.warnings);
    // Three in all: the first answer has two, one for the space removed and one for the text as
    // rewritten, and the second answer has one. The title and the question's text give none.
    EXPECT_EQ(3u, parsed.report.warnings.size()) << warnings;
    EXPECT_NE(std::string::npos,
              warnings.find("quiz.toml:6: warning: question[1].answer: spaces at the start or end removed"));
    EXPECT_NE(std::string::npos,
              warnings.find(u8"quiz.toml:6: warning: question[1].answer: \"Paris\u00A0\" written \"Paris\""));
    EXPECT_NE(
        std::string::npos,
        warnings.find(
            u8"quiz.toml:7: warning: question[1].second-answer: \"Ô Séoul – oui\" written \"Ô Séoul - oui\""));
}

TEST(TypedAnswers, ATabInAShownTextBecomesASpaceWithAWarningAndATabBetweenFieldsIsFine)
{
    Parsed parsed(oneQuestionQuiz("\"a\"", "\"Question\t1\"") + "caption\t=\t\"x\"\n");
    EXPECT_FALSE(parsed.ok); // the caption is unused in a text quiz: the tabs around '=' were read
    EXPECT_NE(std::string::npos, parsed.errors().find("quiz.toml:7: error: question[1].caption: not used"))
        << parsed.errors();
    // The record is filled even though ok is 0, so the converted text can be checked in a refused
    // quiz.
    EXPECT_STREQ("Question 1", parsed.source->quiz.head->questionText);
    ASSERT_EQ(1u, parsed.report.warnings.size());
    EXPECT_EQ("quiz.toml:6: warning: question[1].text: a tab became a space: the quiz shows the text on one "
              "line, where a tab would leave a wide gap",
              parsed.report.warnings[0]);
}

// A character that stays in an answer and that no key of a French keyboard
// types is a warning naming it, with the answer a pupil would type when
// there is one.
TEST(TypedAnswers, CharactersNoFrenchKeyboardTypesAreNamed)
{
    // The suggested answer appears only when each named character has something to be typed in its
    // place: œ gives oe, É gives é, Ç gives ç and ñ gives n. © has nothing, so "Cœur ©" gets the
    // general advice instead. The last two rows hold accents and signs that the check lets
    // through, among them ç, ù, Ê and ².
    struct Case {
        std::string answer;
        std::string warning; // empty: none
    } cases[] = {
        {u8"cœur",
         u8"a French keyboard does not type œ (U+0153), and the quiz ignores nothing but the case of a to z, "
         u8"so no pupil would find this answer: write \"coeur\", as a pupil types it"},
        {u8"États-Unis",
         u8"does not type É (U+00C9), and the quiz ignores nothing but the case of a to z, so no "
         u8"pupil would find this answer: write \"états-Unis\""},
        {u8"Ça va, España",
         u8"does not type Ç (U+00C7), ñ (U+00F1), and the quiz ignores nothing but the case "
         u8"of a to z, so no pupil would find this answer: write \"ça va, Espana\""},
        {u8"Cœur ©",
         u8"does not type œ (U+0153), © (U+00A9), and the quiz ignores nothing but the case of a to z, "
         u8"so no pupil would find this answer: write it with the keyboard's characters"},
        {u8"château, Noël, ÊTRE, 5 €, 2²", ""},
        {u8"où ça, à l'île", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        Parsed parsed(oneQuestionQuiz("\"" + c.answer + "\""));
        ASSERT_TRUE(parsed.ok) << parsed.errors();
        // An empty warning means that the source must give no warning at all; the search below
        // would find an empty text in any message.
        if (c.warning.empty()) {
            EXPECT_TRUE(parsed.report.warnings.empty()) << allOf(parsed.report.warnings);
            continue;
        }
        ASSERT_EQ(1u, parsed.report.warnings.size()) << allOf(parsed.report.warnings);
        EXPECT_EQ(0u, parsed.report.warnings[0].find("quiz.toml:5: warning: question[1].answer: "));
        EXPECT_NE(std::string::npos, parsed.report.warnings[0].find(c.warning)) << parsed.report.warnings[0];
    }
}

TEST(TypedAnswers, WarningsInFrench)
{
    LanguageGuard french(FrenchWords);
    std::string source =
        oneQuestionQuiz(u8"\"« l’île »\"") + u8"[[question]]\nanswer = \"cœur\"\ntext = \"r\"\n";
    // A second question has been added, so the list of codes must grow to two. The 5 is the length
    // of ["c"]. replace changes source itself and Parsed reads the result.
    Parsed parsed(source.replace(source.find("[\"c\"]"), 5, "[\"c\", \"d\"]"));
    ASSERT_TRUE(parsed.ok) << parsed.errors();
    EXPECT_EQ(
        allOf(parsed.report.warnings),
        u8"quiz.toml:5: attention: question[1].answer: « « l’île » » écrit « l'île » : un clavier tape ' et "
        u8"non ’ ; « » retirés avec leurs espaces intérieures : un élève tape les mots, pas les guillemets, "
        u8"qu'aucun clavier n'a\n"
        u8"quiz.toml:8: attention: question[2].answer: un clavier français ne tape pas œ (U+0153), et le quiz "
        u8"n'ignore que les majuscules de a à z : aucun élève ne trouverait cette réponse ; écrivez « coeur », "
        u8"comme un élève la tape\n");
}

} // namespace

namespace {

// A picture quiz of two questions, the lines numbered as the slips below
// change them.
const char *const SlipQuiz = u8R"(kind = "picture"
title = "Montagnes"
codes = ["un", "deux"]
[[question]]
answer = "Everest"
media = "images/everest.png"
[[question]]
answer = "Mont Blanc"
media = "images/mont-blanc.png"
)";

// Where the TOML library stops at a teacher's usual slip, the message names
// the line and the field and says how to write it.
TEST(SourceSlips, AreToldInClearWordsWithTheFieldAndLine)
{
    // A pattern that is not found is reported and the text is returned unchanged, so a wrong row
    // shows as a failed check and the other rows still run.
    auto replaced = [](const std::string &from, const std::string &to) {
        std::string text = SlipQuiz;
        size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char *name;
        std::string source;
        std::string error; // the one error, whole
    } cases[] = {
        {"Windows path", replaced("images/everest.png", u8"images\\montagne-été.png"),
         u8"quiz.toml:6: error: question[1].media: a backslash \\ in double quotes starts a special sign (\\n is a "
         u8"line break, \\t a tab): write the path with / (media = \"images/montagne-été.png\") or put it in single "
         u8"quotes (media = 'images\\montagne-été.png')"},
        {"backslash before an accent", replaced("images/everest.png", u8"images\\été\\a.png"),
         u8"quiz.toml:6: error: question[1].media: a backslash \\ in double quotes starts a special sign (\\n is a "
         u8"line break, \\t a tab): write the path with / (media = \"images/été/a.png\") or put it in single quotes "
         u8"(media = 'images\\été\\a.png')"},
        {"whole Windows path", replaced("images/mont-blanc.png", "C:\\\\Users\\Prof\\blanc.png"),
         "quiz.toml:9: error: question[2].media: a backslash \\ in double quotes starts a special sign (\\n is a "
         "line break, \\t a tab): write the path with / (media = \"C:/Users/Prof/blanc.png\") or put it in single "
         "quotes (media = 'C:\\Users\\Prof\\blanc.png')"},
        {"path of escapes that read", replaced("images/everest.png", "images\\nord\\tour.png"),
         "quiz.toml:6: error: question[1].media: a backslash \\ in double quotes starts a special sign (\\n is a "
         "line break, \\t a tab): write the path with / (media = \"images/nord/tour.png\") or put it in single "
         "quotes (media = 'images\\nord\\tour.png')"},
        {"backslash in a text", replaced("\"Montagnes\"", "\"1\\2\""),
         "quiz.toml:2: error: title: a backslash \\ in double quotes starts a special sign (\\\" is a quote, \\n a "
         "line break): to write a backslash itself, write \\\\ or put the text in single quotes '...'"},
        {"no quotes", replaced("\"Everest\"", "Everest"),
         "quiz.toml:5: error: question[1].answer: a text goes in quotes: write answer = \"Everest\""},
        {"no quotes, accented", replaced("\"Everest\"", u8"Éverest"),
         u8"quiz.toml:5: error: question[1].answer: a text goes in quotes: write answer = \"Éverest\""},
        {"no quotes, read as a boolean", replaced("\"Montagnes\"", "fort"),
         "quiz.toml:2: error: title: a text goes in quotes: write title = \"fort\""},
        {"no quotes, a number first", replaced("\"Everest\"", "8848 m # haut"),
         "quiz.toml:5: error: question[1].answer: a text goes in quotes: write answer = \"8848 m\""},
        {"colour without quotes", replaced("codes", "board-colour = #FF0000\ncodes"),
         "quiz.toml:3: error: board-colour: a text goes in quotes: write board-colour = \"#FF0000\""},
        {"codes without brackets", replaced("[\"un\", \"deux\"]", "un, deux"),
         "quiz.toml:3: error: codes: the codes are a list of texts in quotes, between brackets: write codes = "
         "[\"un\", \"deux\"]"},
        {"codes without brackets, quoted", replaced("[\"un\", \"deux\"]", "\"un\", \"deux\""),
         "quiz.toml:3: error: codes: the codes are a list of texts in quotes, between brackets: write codes = "
         "[\"un\", \"deux\"]"},
        {"codes without commas", replaced("[\"un\", \"deux\"]", "[\"un\" \"deux\"]"),
         "quiz.toml:3: error: codes: the texts of a list are parted by commas: codes = [\"un\", \"deux\"]"},
        {"count in words", replaced("codes", "answers-per-question = deux\ncodes"),
         "quiz.toml:3: error: answers-per-question: write the number 1 or 2, without quotes: "
         "answers-per-question = 2"},
        {"quotes in a text", replaced("\"Montagnes\"", "\"Qui a dit \"bonjour\" ?\""),
         "quiz.toml:2: error: title: the text holds quotes \" that end it too early: write each of them as \\\" "
         u8"(title = \"Qui a dit \\\"bonjour\\\" ?\"), or use « » instead"},
        {"quotes in a text, accents after", replaced("\"Montagnes\"", u8"\"Qui a dit \"bonjour\" à Léa ?\""),
         u8"quiz.toml:2: error: title: the text holds quotes \" that end it too early: write each of them as \\\" "
         u8"(title = \"Qui a dit \\\"bonjour\\\" à Léa ?\"), or use « » instead"},
        {"apostrophe in single quotes", replaced("\"Montagnes\"", u8"'L'île'"),
         u8"quiz.toml:2: error: title: a text in single quotes ends at the next ', such as the apostrophe inside "
         u8"it: put the text in double quotes (title = \"L'île\")"},
        {"words after a text", replaced("\"Montagnes\"", "\"Montagnes\" du monde"),
         "quiz.toml:2: error: title: something follows the text after its closing quote: a field holds one "
         "text, and a comment starts with #"},
        {"no =", replaced("answer = \"Everest\"", "answer \"Everest\""),
         "quiz.toml:5: error: question[1].answer: a = is missing between the field's name and its value: write "
         "answer = \"Everest\""},
        {": for =", replaced("answer = \"Everest\"", "answer: \"Everest\""),
         "quiz.toml:5: error: question[1].answer: a = is missing between the field's name and its value: write "
         "answer = \"Everest\""},
        {"name alone", replaced("answer = \"Everest\"", "answer"),
         "quiz.toml:5: error: question[1].answer: answer has no value: write answer = \"...\""},
        {"no value", replaced("answer = \"Everest\"", "answer ="),
         "quiz.toml:5: error: question[1].answer: answer has no value: write answer = \"...\""},
        {"a sentence",
         replaced("[[question]]\nanswer = \"Mont",
                  "[[question]]\nQuelle est la plus haute ?\nanswer = \"Mont"),
         "quiz.toml:8: error: question[2].Quelle: this line is not a field: each line holds a field written name "
         "= \"text\", a table line such as [[question]], or a comment that starts with #"},
        {"answer twice",
         replaced("media = \"images/everest.png\"", "media = \"images/everest.png\"\nanswer = \"K2\""),
         "quiz.toml:7: error: question[1].answer: given a second time in this question (first on line 5): keep "
         "one, or start the next question with a line [[question]]"},
        {"title twice", replaced("codes", "title = \"Sommets\"\ncodes"),
         "quiz.toml:3: error: title: given a second time (first on line 2): keep only one"},
        {"one bracket short", replaced("[[question]]\nanswer = \"Mont", "[[question]\nanswer = \"Mont"),
         "quiz.toml:7: error: a question starts with the line [[question]]: two brackets on each side, nothing "
         "else on the line"},
        {"single brackets", replaced("[[question]]\nanswer = \"Ever", "[question]\nanswer = \"Ever"),
         "quiz.toml:4: error: a question starts with the line [[question]]: two brackets on each side, nothing "
         "else on the line"},
        {"list not closed", replaced("[\"un\", \"deux\"]", "[\"un\", \"deux\""),
         "quiz.toml:3: error: codes: the list that starts here has no ] at its end: close it on this line, as "
         "codes = [\"un\", \"deux\"]"},
        {"nothing recognised", replaced("\"Montagnes\"", "{ nom = \"x\""),
         "quiz.toml:2: error: not valid TOML: Error while parsing inline table: expected key or closing '}', "
         "saw '\\n'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 1, so a row that expects 0 passes only when the parser sets it.
        int readable = 1;
        MakerReport report;
        std::unique_ptr<QuizSource> source(new QuizSource);
        EXPECT_EQ(0, parseQuizSource(c.source.data(), c.source.size(), "quiz.toml", source.get(), &report,
                                     &readable));
        // Equality, not a search: one slip must give exactly one error, without follow-up
        // messages.
        EXPECT_EQ(c.error + "\n", allOf(report.errors));
        // Only the path's escapes read as TOML: its field is then refused.
        EXPECT_EQ(std::string(c.name) == "path of escapes that read", readable);
    }
}

// A field's name with an accent is read all the same (the first step puts
// it in quotes), so that it is told with every other mistake of the run.
TEST(SourceSlips, AccentedFieldNamesAreToldWithTheOtherMistakes)
{
    auto replaced = [](const std::string &from, const std::string &to) {
        std::string text = SlipQuiz;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char *name;
        std::string source;
        std::string error;
    } cases[] = {
        {"accented name", replaced("answer = \"Everest\"", u8"réponse = \"Everest\""),
         u8"quiz.toml:5: error: question[1].réponse: a field's name is written without accents: did you mean "
         u8"\"answer\"?"},
        {"accented caption",
         replaced("media = \"images/everest.png\"", u8"media = \"images/everest.png\"\nlégende = \"x\""),
         u8"quiz.toml:7: error: question[1].légende: a field's name is written without accents: did you mean "
         u8"\"caption\"?"},
        {"accented media", replaced("media = \"images/everest.png\"", u8"média = \"images/everest.png\""),
         u8"quiz.toml:6: error: question[1].média: a field's name is written without accents: did you mean \"media\"?"},
        {"accented unknown name", replaced("codes", u8"catégorie = \"x\"\ncodes"),
         u8"quiz.toml:3: error: catégorie: a field's name is written without accents, and \"catégorie\" is none of "
         u8"the quiz's fields (Documentation/English/quiz-format.html, beside quizmake, lists them)"},
        {"accented table", replaced("[[question]]\nanswer = \"Mont", u8"[[quéstion]]\nanswer = \"Mont"),
         u8"quiz.toml:7: error: quéstion: a field's name is written without accents: did you mean \"question\"?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string source = c.source;
        Parsed parsed(source.replace(0, 16, "kind = \"photo\""));
        EXPECT_NE(std::string::npos, parsed.errors().find(c.error + "\n")) << parsed.errors();
        EXPECT_NE(std::string::npos, parsed.errors().find("quiz.toml:1: error: kind: must be one of"))
            << parsed.errors();
    }
    // An earlier slip that stops the reading is told first.
    Parsed both(replaced("answer = \"Everest\"\nmedia = \"images/everest.png\"",
                         u8"answer = Everest\nmédia = \"images/everest.png\""));
    EXPECT_EQ("quiz.toml:5: error: question[1].answer: a text goes in quotes: write answer = \"Everest\"\n",
              both.errors());
    // Whichever step finds it, the first mistake of the file is told.
    auto twice = [&](const std::string &from, const std::string &to, const std::string &from2,
                     const std::string &to2) {
        // The second pattern is looked for in the text that already has the first change, so the
        // first must not remove or repeat it.
        std::string text = replaced(from, to);
        return text.replace(text.find(from2), from2.size(), to2);
    };
    Parsed pathFirst(twice("\"Mont Blanc\"", u8"“Mont Blanc”", "images/everest", "images\\everest"));
    EXPECT_EQ(0u, pathFirst.errors().find("quiz.toml:6: error: question[1].media: a backslash"))
        << pathFirst.errors();
    Parsed curlyFirst(twice("\"Everest\"", u8"“Everest”", "images/mont", "images\\mont"));
    EXPECT_EQ(0u, curlyFirst.errors().find(u8"quiz.toml:5: error: the curly quote “")) << curlyFirst.errors();
    Parsed accentFirst(twice("\"Everest\"", u8"Éverest", "[\"un\", \"deux\"]", "un"));
    EXPECT_EQ(0u, accentFirst.errors().find("quiz.toml:3: error: codes: the codes are a list"))
        << accentFirst.errors();
    Parsed accentAlone(twice("\"Everest\"", u8"Éverest", "images/mont", "images\\mont"));
    EXPECT_EQ(0u, accentAlone.errors().find("quiz.toml:5: error: question[1].answer: a text goes in quotes"))
        << accentAlone.errors();
    // Where no '=' follows, the reading stops at the name.
    Parsed noEquals(replaced("answer = \"Everest\"", u8"réponse \"Everest\""));
    // This error must be the whole report, since nothing after the name is read.
    EXPECT_EQ(
        u8"quiz.toml:5: error: question[1].réponse: a field's name is written without accents: did you mean "
        u8"\"answer\"?\n",
        noEquals.errors());
}

TEST(SourceSlips, AreToldInFrench)
{
    // Set before the sources are parsed, because a message is worded when the parser reports it.
    LanguageGuard french(FrenchWords);
    auto replaced = [](const std::string &from, const std::string &to) {
        std::string text = SlipQuiz;
        return text.replace(text.find(from), from.size(), to);
    };
    // Six slips of the English tests again: a path, missing quotes, an accented name, a field
    // given twice, quotes inside a text and a missing =. The field names, the line numbers and the
    // corrected source stay as they are; only the words round them change.
    struct Case {
        std::string source;
        std::string error;
    } cases[] = {
        {replaced("images/everest.png", u8"images\\montagne-été.png"),
         u8"quiz.toml:6: erreur: question[1].media: une barre oblique inverse \\ entre guillemets doubles annonce "
         u8"un signe spécial (\\n est un retour à la ligne, \\t une tabulation) : écrivez le chemin avec des / "
         u8"(media = \"images/montagne-été.png\") ou mettez-le entre apostrophes (media = "
         u8"'images\\montagne-été.png')"},
        {replaced("\"Everest\"", "Everest"),
         u8"quiz.toml:5: erreur: question[1].answer: un texte se met entre guillemets : écrivez answer = \"Everest\""},
        {replaced("answer = \"Everest\"", u8"réponse = \"Everest\""),
         u8"quiz.toml:5: erreur: question[1].réponse: le nom d'un champ s'écrit sans accent : vouliez-vous dire "
         u8"\"answer\" ?"},
        {replaced("media = \"images/everest.png\"", "media = \"images/everest.png\"\nanswer = \"K2\""),
         u8"quiz.toml:7: erreur: question[1].answer: donné une seconde fois dans cette question (la première à la "
         u8"ligne 5) : n'en gardez qu'un, ou commencez la question suivante par une ligne [[question]]"},
        {replaced("\"Montagnes\"", "\"Qui a dit \"bonjour\" ?\""),
         u8"quiz.toml:2: erreur: title: le texte contient des guillemets \" qui le terminent trop tôt : écrivez "
         u8"chacun d'eux \\\" (title = \"Qui a dit \\\"bonjour\\\" ?\"), ou utilisez plutôt « »"},
        {replaced("answer = \"Everest\"", "answer \"Everest\""),
         u8"quiz.toml:5: erreur: question[1].answer: il manque = entre le nom du champ et sa valeur : écrivez "
         u8"answer = \"Everest\""},
    };
    for (const Case &c : cases) {
        Parsed parsed(c.source);
        EXPECT_NE(std::string::npos, parsed.errors().find(c.error + "\n")) << parsed.errors();
    }
}

} // namespace

namespace {

const char *const NoCodesQuiz = "kind = \"text\"\ntitle = \"T\"\n[[question]]\nanswer = \"a\"\ntext = \"q\"\n"
                                "[[question]]\nanswer = \"b\"\ntext = \"r\"\n";

// Without codes the quiz is made with empty ones, which the header shows
// as an empty code: one empty line per question in PATCH 105.
TEST(QuizCodes, AreOptionalAndEmptyWithoutTheField)
{
    Parsed parsed(NoCodesQuiz);
    ASSERT_TRUE(parsed.ok) << parsed.errors();
    EXPECT_TRUE(parsed.report.warnings.empty());
    for (int k = 0; k < MaxQuestions; ++k)
        EXPECT_STREQ("", parsed.source->quiz.codes[k]);
    QuizPatches patches;
    MakerReport report;
    ASSERT_EQ(1, packQuizPatches(&parsed.source->quiz, "quiz.toml", &patches, &report));
    std::string codes;
    ASSERT_EQ(1, unpackPatch(patches.codeData, &codes));
    EXPECT_EQ("\r\n\r\n", codes);
    // The record's codes as the player reads them back: empty.
    std::string data = serializeQuizData(&parsed.source->quiz);
    std::unique_ptr<Quiz> read(new Quiz);
    initQuiz(read.get());
    ASSERT_EQ(1, parseQuizData(read.get(), reinterpret_cast<const unsigned char *>(data.data()),
                               static_cast<int>(data.size())));
    // Filled with x and no closing zero, so the two empty codes can only have been written by
    // parseQuizCodes. It needs the questionCount that parseQuizData has just set; after initQuiz
    // alone the count is 0 and no line would be read.
    memset(read->codes, 'x', sizeof read->codes);
    ASSERT_EQ(1, parseQuizCodes(read.get(), reinterpret_cast<const unsigned char *>(codes.data()),
                                static_cast<int>(codes.size())));
    EXPECT_STREQ("", read->codes[0]);
    EXPECT_STREQ("", read->codes[1]);
    freeQuestions(read.get());
}

// Given, there is one per question; the message says what they are for.
TEST(QuizCodes, WhenGivenThereIsOnePerQuestion)
{
    const std::string base = NoCodesQuiz;
    // Leaving codes out and giving an empty list are different: the first is accepted, the second
    // counts as 0 codes for 2 questions. The reason in brackets is checked in full once; the other
    // rows stop before its end.
    struct Case {
        std::string codes;
        std::string error;
    } cases[] = {
        {"codes = []\n",
         "quiz.toml:3: error: codes: 0 codes for 2 questions: give exactly one code per question, or "
         "leave codes out (code k shows in the quiz's header once k questions are solved, and a "
         "pupil shows it to the teacher as the proof of the score)"},
        {"codes = [\"a\", \"b\", \"c\"]\n",
         "quiz.toml:3: error: codes: 3 codes for 2 questions: give exactly"},
        {"codes = \"a\"\n",
         "quiz.toml:3: error: codes: must be a list of texts in brackets, one per question: "
         "codes = [\"...\", \"...\"], or leave codes out (code k shows in the quiz's header"},
    };
    for (const Case &c : cases) {
        Parsed parsed(std::string(base).insert(base.find("[[question]]"), c.codes));
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(0u, parsed.errors().find(c.error)) << parsed.errors();
    }
    // Set only after the English cases above have been parsed; it lasts to the end of the test.
    // The single code also shows that the message says "1 code" and not "1 codes".
    LanguageGuard french(FrenchWords);
    Parsed parsed(std::string(base).insert(base.find("[[question]]"), "codes = [\"a\"]\n"));
    EXPECT_EQ(
        u8"quiz.toml:3: erreur: codes: 1 code pour 2 questions : donnez exactement un code par question, ou "
        u8"retirez le champ codes (le code k s'affiche en haut du quiz quand k questions sont trouvées, et l'élève le "
        u8"montre à l'enseignant pour prouver son score)\n",
        parsed.errors());
}

TEST(QuizWebsite, IsAnHttpAddressOfPlainAsciiWithinATextSize)
{
    const std::string base = NoCodesQuiz;
    auto withWebsite = [&](const std::string &value) {
        return std::string(base).insert(base.find("[[question]]"), "website = " + value + "\n");
    };
    for (const std::string &address :
         {std::string("https://ecole.example/quiz?id=3&x=%20"), std::string("http://a"),
          std::string("HTTPS://A.example/"), "https://" + std::string(251, 'a')}) {
        Parsed parsed(withWebsite("\"" + address + "\""));
        ASSERT_TRUE(parsed.ok) << address << ": " << parsed.errors();
        EXPECT_EQ(address, parsed.source->website);
        EXPECT_STREQ(address.c_str(), parsed.source->quiz.website);
    }
    Parsed none(base);
    EXPECT_EQ("", none.source->website);

    struct Case {
        std::string value;
        std::string error;
    } cases[] = {
        {"\"www.ecole.example\"",
         "quiz.toml:3: error: website: must be a web address starting with http:// or "
         "https:// (copy it from the browser's address bar)"},
        {"\"ftp://ecole.example\"", "website: must be a web address starting with http:// or https://"},
        {"\"https://\"", "website: must be a web address starting with http:// or https://"},
        {"\"javascript:alert(1)\"", "website: must be a web address starting with http:// or https://"},
        {"\"\"", "website: must be a web address starting with http:// or https://"},
        {u8"\"https://mon école.example\"",
         "quiz.toml:3: error: website: an address holds no space: write it as the "
         "browser's address bar copies it (a space there is %20)"},
        {u8"\"https://école.example\"", u8"quiz.toml:3: error: website: an address is plain ASCII, without é "
                                        u8"(U+00E9): write it as the browser's address bar copies it"},
        {"\"https://a\\tb\"", "website: an address is plain ASCII, without U+0009"},
        {"\"https://" + std::string(252, 'a') + "\"",
         "quiz.toml:3: error: website: the address is 260 bytes, 1 over the limit of 259"},
        {"42", "quiz.toml:3: error: website: must be a text in quotes"},
    };
    for (const Case &c : cases) {
        Parsed parsed(withWebsite(c.value));
        EXPECT_FALSE(parsed.ok) << c.value;
        EXPECT_NE(std::string::npos, parsed.errors().find(c.error)) << parsed.errors();
        // A refused address is not stored, so the field reads as if it had not been given, like
        // the one of none above.
        EXPECT_EQ("", parsed.source->website);
    }
    // withWebsite puts the line where the first [[question]] of base was, so that offset is now
    // the start of website; replacing its 7 letters with site makes the unknown name.
    Parsed site(withWebsite("\"https://a\"").replace(base.find("[[question]]"), 7, "site"));
    EXPECT_NE(std::string::npos,
              site.errors().find("quiz.toml:3: error: site: unknown field (did you mean \"website\"?)"))
        << site.errors();
}

// A character that Windows-1252 lacks is shown with its code point.
TEST(QuizSource, CharactersOutsideWindows1252AreShownAndNamed)
{
    // The third row gives an e and the accent U+0301 apart, written as TOML escapes, and the
    // message must tell the writer to type the letter again. An emoji is called an emoji and not a
    // character. In each row the error has to be the first one reported.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {u8"Ŝtar",
         u8"quiz.toml:6: error: question[1].text: character Ŝ (U+015C) cannot be written in Windows-1252, "
         u8"the quiz's character set: write it another way"},
        {u8"Bravo 😀", u8"quiz.toml:6: error: question[1].text: the emoji 😀 (U+1F600) cannot be written in "
                      u8"Windows-1252, the quiz's character set: leave it out"},
        {"Caf\\u0065\\u0301",
         "quiz.toml:6: error: question[1].text: character U+0301 is an accent typed apart from "
         "its letter, which Windows-1252 cannot write: type the letter with its accent again"},
        {u8"a → b", u8"quiz.toml:6: error: question[1].text: character → (U+2192) cannot be written"},
    };
    for (const Case &c : cases) {
        Parsed parsed(oneQuestionQuiz("\"a\"", "\"" + c.text + "\""));
        EXPECT_EQ(0u, parsed.errors().find(c.error)) << parsed.errors();
    }
    // A word processor's typography that Windows-1252 lacks in a shown
    // text becomes what it has.
    Parsed shown(oneQuestionQuiz("\"a\"", u8"\"Jean\u2011Pierre\u202F: oui\u200B \u2212 non\""));
    // U+2011 and U+2212 become plain hyphens, the narrow space U+202F becomes A0 and the
    // zero-width U+200B goes. No warning is given, because a shown text is not compared with what
    // a pupil types.
    ASSERT_TRUE(shown.ok) << shown.errors();
    EXPECT_STREQ("Jean-Pierre\xA0: oui - non", shown.source->quiz.head->questionText);
    EXPECT_TRUE(shown.report.warnings.empty());
}

// A source that reads as TOML has every field checked, so that the caller
// goes on to check its media and texts too; one that doesn't stops there.
TEST(QuizSource, SaysWhetherTheSourceWasReadAsToml)
{
    // readable is apart from ok. An unknown field or an accented name is refused but still read,
    // giving 0 and 1. A second text in the last question is a key given twice, which TOML does not
    // allow, so that source is not readable; neither is a value without quotes, nor the opening
    // bytes of a PNG picture.
    struct Case {
        std::string source;
        int ok, readable;
    } cases[] = {
        {NoCodesQuiz, 1, 1},
        {std::string(NoCodesQuiz) + "zzz = 1\n", 0, 1},
        {std::string(NoCodesQuiz) + "text = \"x\"\n", 0, 0},
        {std::string(NoCodesQuiz) + u8"réponse = 1\n", 0, 1},
        {std::string(NoCodesQuiz) + u8"text = é\n", 0, 0},
        {"\x89PNG\r\n\x1A\n", 0, 0},
    };
    for (const Case &c : cases) {
        MakerReport report;
        std::unique_ptr<QuizSource> source(new QuizSource);
        // -1 is neither answer, so the parser must have set it in each case.
        int readable = -1;
        EXPECT_EQ(c.ok, parseQuizSource(c.source.data(), c.source.size(), "q.toml", source.get(), &report,
                                        &readable));
        EXPECT_EQ(c.readable, readable) << c.source;
    }
}

} // namespace

namespace {

// A folder of its own under the system's temporary folder, removed with
// its files when the test ends.
struct TempFolder {
    std::string path;
    TempFolder()
    {
        // An array and not a pointer to a literal, because mkdtemp writes the real name over the
        // six X.
        char name[] = "/tmp/quiz-media-XXXXXX";
        // An empty path means that the folder could not be made; the destructor then leaves the
        // disk alone.
        path = mkdtemp(name) ? name : "";
    }
    ~TempFolder()
    {
        std::string command = "rm -rf '" + path + "'";
        // The empty path is tested first, so that rm runs only for a folder made here. The name
        // comes from the fixed template and holds no single quote, so the quotes round it in the
        // command hold. ADD_FAILURE marks the test as failed without leaving the destructor.
        if (!path.empty() && system(command.c_str()) != 0)
            ADD_FAILURE() << command;
    }
};

// A missing file is named with the whole path looked for; a file of the
// wrong type is refused for the quiz's kind, and keeps no bytes.
TEST(QuizMedia, ErrorsNameTheWholePathAndTheKindNeeded)
{
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    ASSERT_EQ(1, writeWholeFile(folder.path + "/clip.mp3", "ID3 a clip"));
    // A full path as the source's name, since media paths start from the source's folder:
    // "images/absent.png" becomes this folder plus /images/absent.png.
    std::string name = folder.path + "/quiz.toml";
    Parsed parsed(
        "kind = \"picture\"\ntitle = \"T\"\n[[question]]\nanswer = \"a\"\nmedia = \"images/absent.png\"\n"
        "[[question]]\nanswer = \"b\"\nmedia = \"clip.mp3\"\n",
        name.c_str());
    // The parser does not look at the files: the source is good even though one file is missing
    // and the other is of the wrong type. loadQuizMedia finds both.
    ASSERT_TRUE(parsed.ok) << parsed.errors();
    MakerReport report;
    EXPECT_EQ(0, loadQuizMedia(parsed.source.get(), &report));
    // The first error does not stop the loading, so both files are told in one run.
    ASSERT_EQ(2u, report.errors.size());
    EXPECT_EQ(
        name + ":5: error: question[1].media: 'images/absent.png' cannot be read (looked for " + folder.path
            + "/images/absent.png): check the file's name, its extension and its folder, which starts from "
              "the source's folder",
        report.errors[0]);
    EXPECT_EQ(
        name
            + ":8: error: question[2].media: 'clip.mp3' is an MP3 clip, but a picture quiz needs pictures "
              "(PNG, JPEG, GIF, BMP...)",
        report.errors[1]);
    EXPECT_TRUE(parsed.source->media[1].bytes.empty());
}

// A source named from the current folder: the path looked for is whole all
// the same. A kind left unknown by an error checks no file's type.
TEST(QuizMedia, ASourceWithErrorsHasItsFilesCheckedAsFarAsItWasRead)
{
    TempFolder folder;
    char here[4096];
    ASSERT_NE(nullptr, getcwd(here, sizeof here));
    // The current folder belongs to the whole process, so the last line goes back to the starting
    // one; otherwise the tests after this would run in a folder that has been removed.
    ASSERT_EQ(0, chdir(folder.path.c_str()));
    ASSERT_EQ(1, writeWholeFile("clip.mp3", "ID3 a clip"));
    Parsed parsed("kind = \"movie\"\ntitle = \"T\"\n[[question]]\nanswer = \"a\"\nmedia = \"clip.mp3\"\n"
                  "[[question]]\nanswer = \"b\"\nmedia = \"absent.avi\"\n");
    EXPECT_FALSE(parsed.ok);
    MakerReport report;
    EXPECT_EQ(0, loadQuizMedia(parsed.source.get(), &report));
    // Asked of the system after the chdir and not taken from folder.path, because the two names
    // can differ where the temporary folder is reached through a link.
    std::string whole = std::string(getcwd(here + 2048, 2048)) + "/absent.avi";
    EXPECT_EQ(allOf(report.errors),
              "quiz.toml:8: error: question[2].media: 'absent.avi' cannot be read (looked for " + whole
                  + "): check the file's name, its extension and its folder, which starts "
                    "from the source's folder\n");
    // With no known kind there is nothing to compare the clip with, so its bytes are kept, unlike
    // in the test above.
    EXPECT_EQ("ID3 a clip", parsed.source->media[0].bytes);
    ASSERT_EQ(0, chdir(here));
}

} // namespace

// Answers given as lists of the texts they accept: read with the rules of an
// answer, refused with clear words when empty, written back by --dump as
// lists, and packed into PATCH 107 beside an unchanged PATCH 104.
namespace {

// A two-answer text quiz; line 6 is question 1's answer, line 7 its second.
std::string twoAnswerQuiz(const std::string &answer, const std::string &second = "\"Alpes\"")
{
    // The values come with their own quotes or brackets, which is how the tests pass either a
    // single text or a list.
    return "kind = \"text\"\ntitle = \"Montagnes\"\nanswers-per-question = 2\ncodes = [\"c\"]\n[[question]]\n"
           "answer = "
           + answer + "\nsecond-answer = " + second + "\ntext = \"Le plus haut\"\n";
}

std::vector<std::string> accepted(const QuestionNode *node, int answer)
{
    // answer is 1 or 2, for the node's first or second answer. Index 0 of the accepted texts is
    // the one kept in answer1 or answer2, and the others follow in the order of the source.
    std::vector<std::string> texts;
    for (int i = 0; i < acceptedAnswerCount(node, answer); ++i)
        texts.push_back(acceptedAnswer(node, answer, i));
    return texts;
}

TEST(AcceptedAnswersSource, AListGivesTheFirstTextAndTheOthers)
{
    Parsed parsed(twoAnswerQuiz(u8R"(["Mont Blanc", "Mont-Blanc", " le mont Blanc "])",
                                u8R"(["Saint-Étienne", "St-Étienne"])"));
    ASSERT_TRUE(parsed.ok) << allOf(parsed.report.errors);
    const QuestionNode *node = parsed.source->quiz.head;
    EXPECT_STREQ(node->answer1, "Mont Blanc");
    EXPECT_EQ(accepted(node, 1), std::vector<std::string>({"Mont Blanc", "Mont-Blanc", "le mont Blanc"}));
    EXPECT_EQ(accepted(node, 2), std::vector<std::string>({"Saint-\xc9tienne", "St-\xc9tienne"}));
    // Each text of a list is an answer: trimmed, and checked for what a
    // keyboard types, with warnings that name its place in the list.
    ASSERT_EQ(parsed.report.warnings.size(), 3u) << allOf(parsed.report.warnings);
    // A place in a list is counted from 1, so [3] is " le mont Blanc ". A find result of 0 means
    // that the message starts with the words given; the rest of it is left open.
    EXPECT_EQ(parsed.report.warnings[0].find("quiz.toml:6: warning: question[1].answer[3]: spaces"), 0u);
    EXPECT_EQ(parsed.report.warnings[1].find("quiz.toml:7: warning: question[1].second-answer[1]: a French "
                                             u8"keyboard does not type É"),
              0u);
    EXPECT_EQ(parsed.report.warnings[2].find("quiz.toml:7: warning: question[1].second-answer[2]: a French"),
              0u);
}

TEST(AcceptedAnswersSource, ASingleTextAndAListOfOneMakeTheSameQuiz)
{
    // Both fields are plain texts in the first source and lists of one in the second, so answer
    // and second-answer are covered together.
    Parsed single(twoAnswerQuiz("\"Mont Blanc\""));
    Parsed list(twoAnswerQuiz("[\"Mont Blanc\"]", "[\"Alpes\"]"));
    ASSERT_TRUE(single.ok && list.ok) << allOf(list.report.errors);
    EXPECT_TRUE(sameQuiz(single.source->quiz, list.source->quiz));
    QuizPatches patches;
    MakerReport report;
    ASSERT_TRUE(packQuizPatches(&list.source->quiz, "quiz.toml", &patches, &report));
    EXPECT_EQ(patches.alternativesData, "") << "no PATCH 107 without other texts";
}

TEST(AcceptedAnswersSource, TheQuizDataHoldsTheFirstTextsAsBefore)
{
    // The first texts of both lists are the texts of the single source. The quiz data must then be
    // the same byte for byte, and the other texts go only into alternativesData.
    Parsed single(twoAnswerQuiz("\"Mont Blanc\"", "\"Saint-\xc3\x89tienne\""));
    Parsed list(twoAnswerQuiz(u8R"(["Mont Blanc", "Mont-Blanc"])", u8R"(["Saint-Étienne", "St-Étienne"])"));
    ASSERT_TRUE(single.ok && list.ok) << allOf(list.report.errors);
    QuizPatches before, after;
    MakerReport report;
    ASSERT_TRUE(packQuizPatches(&single.source->quiz, "quiz.toml", &before, &report));
    ASSERT_TRUE(packQuizPatches(&list.source->quiz, "quiz.toml", &after, &report));
    EXPECT_EQ(after.quizData, before.quizData);
    EXPECT_EQ(after.codeData, before.codeData);
    // Only the texts after the first are here, in Windows-1252, each ended by '|'. Of the three
    // bytes before each text the middle one differs between the answers: 1 for answer, 2 for
    // second-answer.
    std::string expected =
        std::string("\x01\x01\x01", 3) + "Mont-Blanc|" + std::string("\x01\x02\x01", 3) + "St-\xc9tienne|";
    EXPECT_EQ(unpackedString(after.alternativesData), expected);
}

TEST(AcceptedAnswersSource, BadListsAreErrorsInBothLanguages)
{
    // Errors about the list as a whole name the field, as in question[1].answer; errors about one
    // text add its place, as in question[1].answer[2]. Nine one-letter answers are one more than
    // the 8 allowed. A text of spaces only counts as empty.
    struct Case {
        std::string answer;
        std::string english;
        std::string french;
    } cases[] = {
        {"[]", "quiz.toml:6: error: question[1].answer: an empty list of answers: write at least one answer",
         u8"quiz.toml:6: erreur: question[1].answer: liste de réponses vide : écrivez au moins une réponse"},
        {u8R"(["Mont Blanc", ""])",
         "quiz.toml:6: error: question[1].answer[2]: an empty answer in the list can never be found",
         u8"question[1].answer[2]: une réponse vide dans la liste ne peut jamais être trouvée"},
        {u8R"(["  ", "Mont Blanc"])", "question[1].answer[1]: an empty answer in the list",
         u8"question[1].answer[1]: une réponse vide dans la liste"},
        {u8R"(["a", "b", "c", "d", "e", "f", "g", "h", "i"])",
         "question[1].answer: the list holds 9 answers: a field accepts at most 8",
         u8"question[1].answer: la liste compte 9 réponses : une case en accepte au plus 8"},
        {u8R"(["Mont Blanc", 4807])", "question[1].answer[2]: must be a text in quotes",
         u8"question[1].answer[2]: doit être un texte entre guillemets"},
        {u8R"(["Mont Blanc", "a|b"])", "question[1].answer[2]: the character '|' is not allowed",
         u8"question[1].answer[2]: le caractère '|' n'est pas permis"},
        {"[\"Mont Blanc\", \"" + std::string(260, 'x') + "\"]",
         "question[1].answer[2]: the text is 260 bytes in Windows-1252, 1 over the limit of 259",
         "question[1].answer[2]: le texte fait 260 octets"},
    };
    for (const Case &c : cases) {
        for (MakerLanguage language : {EnglishWords, FrenchWords}) {
            // This test has no LanguageGuard, so it sets English itself once both languages of a
            // source are done, and the check after the loop relies on that.
            setMakerLanguage(language);
            Parsed parsed(twoAnswerQuiz(c.answer));
            EXPECT_FALSE(parsed.ok) << c.answer;
            std::string errors = allOf(parsed.report.errors);
            EXPECT_NE(errors.find(language == EnglishWords ? c.english : c.french), std::string::npos)
                << c.answer << "\n"
                << errors;
        }
        setMakerLanguage(EnglishWords);
    }
    // The second answer is read the same way.
    Parsed second(twoAnswerQuiz("\"Mont Blanc\"", "[]"));
    EXPECT_FALSE(second.ok);
    EXPECT_NE(
        allOf(second.report.errors).find("quiz.toml:7: error: question[1].second-answer: an empty list"),
        std::string::npos)
        << allOf(second.report.errors);
}

TEST(AcceptedAnswersSource, TheDumpWritesListsBackAndMakesTheSameQuiz)
{
    Parsed first(twoAnswerQuiz(u8R"(["Mont Blanc", "Mont-Blanc", "le \"mont\" Blanc"])", "\"Alpes\""));
    ASSERT_TRUE(first.ok) << allOf(first.report.errors);
    std::string media[MaxQuestions], reveal[MaxQuestions];
    std::string written = writeQuizSource(&first.source->quiz, media, reveal);
    // Three texts must come back as a list on one line, with the inner quotes escaped, and a
    // single text as a plain text without brackets.
    EXPECT_NE(written.find(u8"answer = [\"Mont Blanc\", \"Mont-Blanc\", \"le \\\"mont\\\" Blanc\"]\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("second-answer = \"Alpes\"\n"), std::string::npos) << written;
    Parsed second(written, "dumped.toml");
    ASSERT_TRUE(second.ok) << allOf(second.report.errors) << written;
    EXPECT_TRUE(sameQuiz(first.source->quiz, second.source->quiz)) << written;
    QuizPatches a, b;
    MakerReport report;
    // Both records are packed as well, so that the texts after the first are compared in the form
    // that goes into the patches and not only by sameQuiz.
    ASSERT_TRUE(packQuizPatches(&first.source->quiz, "quiz.toml", &a, &report));
    ASSERT_TRUE(packQuizPatches(&second.source->quiz, "dumped.toml", &b, &report));
    EXPECT_EQ(a.quizData, b.quizData);
    EXPECT_EQ(a.alternativesData, b.alternativesData);
}

} // namespace
