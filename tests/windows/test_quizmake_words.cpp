// quizmake's language, run as its own process under Wine. A program Wine
// starts has the language of its starter, so quizmake speaks the language
// that this test's ctest entry gives it (QUIZ_TEST_LOCALE, wine-run.sh): the
// entry test_quizmake_words_fr runs the French cases under a French
// Windows, test_quizmake_words_en the English ones under an English one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quizmake_run.h"
#include "test_windows.h"

namespace {

// Two questions, the first answer with a space that quizmake trims and
// warns about.
const char *const TwoQuestions = "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\", \"d\"]\n"
                                 "[[question]]\nanswer = \" a\"\ntext = \"q\"\n"
                                 "[[question]]\nanswer = \"b\"\ntext = \"r\"\n";
// The clean counterpart of the source above: its answer has no space to trim, so quizmake has
// nothing to warn about. It gives the counts 1 question and 0 warnings, where French and English
// differ on the plural.
const char *const OneQuestion =
    "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\ntext = \"q\"\n";

// One run of quizmake and what it must answer. The cases expect exit code 0 for success, 1 for a
// source that can't be made into a quiz and 2 for a wrong command line.
struct Spoken {
    const char *name;
    std::string arguments;
    DWORD exitCode;
    std::vector<std::string> said; // parts of what quizmake prints
    // Parts that must be missing, mostly words of the other language, so that a text mixing both
    // is caught. An empty list checks nothing.
    std::vector<std::string> unsaid;
};

// A folder holding the two sources, deux.toml and un.toml.
std::string folderOfSources(const char *name)
{
    // Each test passes a name of its own, so the programs made by one test are not found by
    // another.
    std::string folder = freshTempTree(name);
    writeFileUtf8(folder + "\\deux.toml", TwoQuestions);
    writeFileUtf8(folder + "\\un.toml", OneQuestion);
    return folder;
}

// Runs the cases in order in one folder, so a case may use a file that an earlier one made.
void expectSpoken(const std::vector<Spoken> &cases, const std::string &folder)
{
    for (const Spoken &c : cases) {
        SCOPED_TRACE(c.name);
        MakerRun run = runQuizmake(c.arguments, folder);
        // A wrong exit code doesn't end the loop: the parts and the later cases are still checked.
        EXPECT_EQ(c.exitCode, run.exitCode) << run.output;
        // Each part is sought from the start of the output, byte for byte, so the order of the
        // parts isn't checked and accented letters must arrive as UTF-8.
        for (const std::string &part : c.said)
            EXPECT_NE(std::string::npos, run.output.find(part))
                << "expected: " << part << "\ngot: " << run.output;
        for (const std::string &part : c.unsaid)
            EXPECT_EQ(std::string::npos, run.output.find(part))
                << "not expected: " << part << "\ngot: " << run.output;
    }
}

// The cases without --lang fail under any other language. The summaries are given in two parts
// because the size in Ko between them isn't fixed here. The line end after "avertissement"
// matters: without it, "1 avertissements" would match too.
TEST(QuizmakeInFrench, SpeaksFrenchToAFrenchWindows)
{
    std::string folder = folderOfSources("quizmake-words-fr");
    // The dump must stay after the case that makes un.exe, which it reads.
    expectSpoken(
        {
            {"help",
             "--help",
             0,
             {u8"fabrique un quiz", u8"utilisation : quizmake SOURCE.toml -o QUIZ.exe",
              u8"quizmake --dump QUIZ.exe -o DOSSIER [--force]", u8"--lang fr|en",
              u8"remplace un fichier que quizmake n'a pas fait", u8"website = \"https://", u8"codes = [",
              u8"Les codes : quand k questions sont trouvées", u8"format-du-quiz.html"},
             {"usage:"}},
            {"a wrong option",
             "--bogus",
             2,
             {u8"quizmake : option inconnue --bogus\nutilisation : quizmake",
              u8"quizmake --help en dit plus."},
             {"unknown"}},
            {"a source that can't be read",
             "absent.toml -o absent.exe",
             1,
             {u8"absent.toml: erreur: le fichier source ne peut pas être lu"},
             {}},
            {"one question, one warning",
             "deux.toml -o deux.exe",
             0,
             {u8"deux.exe: quiz créé : 2 questions, ", u8" Ko, 1 avertissement\n", u8": attention: "},
             {}},
            {"singular at 1 and 0",
             "un.toml -o un.exe",
             0,
             {u8"un.exe: quiz créé : 1 question, ", u8" Ko, 0 avertissement\n"},
             {}},
            {"the dump",
             "--dump un.exe -o dossier",
             0,
             {u8"dossier: source écrite : quiz.toml et 0 fichier média, 0 avertissement\n"},
             {}},
        },
        folder);
}

// The language has to be known before the first complaint is worded: in "--bogus --lang en" the
// wrong option comes first, yet its message is English. In "a.toml --lang en b.toml", "en" must
// not count as a file. A refused value such as "de" leaves the language of Windows, hence the
// French message.
TEST(QuizmakeInFrench, LangEnSpeaksEnglishEvenAmongWrongWords)
{
    std::string folder = folderOfSources("quizmake-words-fr-en");
    expectSpoken(
        {
            {"help",
             "--help --lang en",
             0,
             {"quizmake --dump QUIZ.exe -o FOLDER [--force]", "--lang fr|en"},
             {"utilisation"}},
            {"a wrong option before --lang",
             "--bogus --lang en",
             2,
             {"quizmake: unknown option --bogus\nusage: quizmake"},
             {}},
            {"two files",
             "a.toml --lang en b.toml",
             2,
             {"one file at a time: a.toml and b.toml were given"},
             {}},
            {"the summary",
             "deux.toml -o deux.exe --lang en",
             0,
             {"deux.exe: quiz written: 2 questions, ", " KB, 1 warning\n", ": warning: "},
             {}},
            {"a language quizmake doesn't speak",
             "--lang de",
             2,
             {u8"--lang prend fr (français) ou en (anglais), pas 'de'"},
             {}},
        },
        folder);
}

// The message box of a source dropped on quizmake.exe, made and refused.
TEST(QuizmakeInFrench, ADroppedSourceIsAnsweredInFrench)
{
    // A drop gives a full path and no -o: the quiz takes the source's name and folder, deux.toml
    // giving deux.exe.
    std::string folder = folderOfSources("quizmake-words-dropped");
    DroppedRun made = dropOnQuizmake(folder + "\\deux.toml");
    // Without a box there is no text to check, so the test stops here.
    ASSERT_TRUE(made.box != nullptr) << "no message box";
    EXPECT_EQ(0u, made.exitCode);
    EXPECT_NE(std::string::npos, made.text.find(folder + u8"\\deux.exe: quiz créé : 2 questions, "))
        << made.text;
    EXPECT_NE(std::string::npos, made.text.find(u8" Ko, 1 avertissement")) << made.text;

    // The third question has no text, and the source still lists only two codes.
    writeFileUtf8(folder + "\\deux.toml", std::string(TwoQuestions) + "[[question]]\nanswer = \"c\"\n");
    DroppedRun refused = dropOnQuizmake(folder + "\\deux.toml");
    ASSERT_TRUE(refused.box != nullptr) << "no message box";
    EXPECT_EQ(1u, refused.exitCode);
    // The path and the word for an error are sought apart, so something may stand between them.
    EXPECT_NE(std::string::npos, refused.text.find(folder + "\\deux.toml:")) << refused.text;
    EXPECT_NE(std::string::npos, refused.text.find(u8": erreur: ")) << refused.text;
    // A box that gave the error and still announced a quiz would pass the checks above.
    EXPECT_EQ(std::string::npos, refused.text.find(u8"quiz créé")) << refused.text;
}

// The mirror of the French tests: --lang fr wins over an English Windows, whether it stands before
// or after the other words. English takes the plural at zero, "0 warnings", where French keeps "0
// avertissement".
TEST(QuizmakeInEnglish, SpeaksEnglishToAnEnglishWindowsUnlessLangFr)
{
    std::string folder = folderOfSources("quizmake-words-en");
    expectSpoken(
        {
            {"help",
             "--help",
             0,
             {"makes a quiz program", "usage: quizmake SOURCE.toml -o QUIZ.exe", "--lang fr|en"},
             {"utilisation"}},
            {"the summary",
             "un.toml -o un.exe",
             0,
             {"un.exe: quiz written: 1 question, ", " KB, 0 warnings\n"},
             {}},
            {"help in French",
             "--lang fr -h",
             0,
             {u8"utilisation : quizmake SOURCE.toml -o QUIZ.exe"},
             {"usage:"}},
            {"a wrong option before --lang",
             "--bogus --lang fr",
             2,
             {u8"quizmake : option inconnue --bogus"},
             {}},
            {"the summary in French",
             "--lang fr deux.toml -o deux.exe",
             0,
             {u8"deux.exe: quiz créé : 2 questions, ", u8" Ko, 1 avertissement\n"},
             {}},
        },
        folder);
}

} // namespace
