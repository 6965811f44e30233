// The maker's command line and its paths, which need no Windows: options
// from their table, the output beside a dropped source, joined media paths
// and bounded file reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "maker_files.h"
#include "maker_options.h"

namespace {

// One command line and what must come of it. The words start with the first argument, without a
// program name. The expected options count only when ok is 1, while problem is always compared and
// is empty for a good command.
struct Command {
    std::vector<std::string> words;
    int outputOptional;
    int ok;
    MakerOptions expected;
    const char *problem;
};

// Sets all the compared fields but keepPictures and language, which stay as MakerOptions starts
// them. The two helpers below change those on a copy, so a table row can wrap one call in another.
MakerOptions options(const char *input, const char *output, const char *player, int dump, int force, int help,
                     int version)
{
    MakerOptions o;
    o.input = input;
    o.output = output;
    o.player = player;
    o.dump = dump;
    o.force = force;
    o.help = help;
    o.version = version;
    return o;
}

MakerOptions keeping(MakerOptions o)
{
    o.keepPictures = 1;
    return o;
}

MakerOptions speaking(const char *language, MakerOptions o)
{
    o.language = language;
    return o;
}

TEST(MakerOptions, ReadsEachOptionAndRefusesWhatMakesNoCommand)
{
    // Options and the source may come in any order. With outputOptional at 1, a lone source passes
    // and leaves output empty, but --dump still needs its -o. Help and version need neither a
    // source nor an output, yet an unknown option or a bad language after --help is still refused.
    // Language names are matched with their case: "fr" passes, "FR" does not.
    const Command commands[] = {
        {{"quiz.toml", "-o", "quiz.exe"}, 0, 1, options("quiz.toml", "quiz.exe", "", 0, 0, 0, 0), ""},
        {{"-o", u8"Français/q.exe", u8"Mes quiz/é.toml", "--player", "p.exe"},
         0,
         1,
         options(u8"Mes quiz/é.toml", u8"Français/q.exe", "p.exe", 0, 0, 0, 0),
         ""},
        {{"--output", "q.exe", "s.toml"}, 0, 1, options("s.toml", "q.exe", "", 0, 0, 0, 0), ""},
        {{"s.toml", "--keep-pictures", "-o", "q.exe"},
         0,
         1,
         keeping(options("s.toml", "q.exe", "", 0, 0, 0, 0)),
         ""},
        {{"--dump", "q.exe", "-o", "d", "--force"}, 0, 1, options("q.exe", "d", "", 1, 1, 0, 0), ""},
        {{"s.toml"}, 1, 1, options("s.toml", "", "", 0, 0, 0, 0), ""},
        {{"-h"}, 0, 1, options("", "", "", 0, 0, 1, 0), ""},
        {{"--help", "--bogus-later-is-fine"}, 0, 0, MakerOptions(), "unknown option --bogus-later-is-fine"},
        {{"--version"}, 0, 1, options("", "", "", 0, 0, 0, 1), ""},
        {{}, 0, 0, MakerOptions(), "no quiz source given"},
        {{"s.toml"}, 0, 0, MakerOptions(), "-o QUIZ.exe is missing"},
        {{"--dump", "q.exe"}, 1, 0, MakerOptions(), "-o FOLDER is missing"},
        {{"s.toml", "-o"}, 0, 0, MakerOptions(), "-o needs a name after it"},
        {{"a.toml", "b.toml", "-o", "x.exe"},
         0,
         0,
         MakerOptions(),
         "one file at a time: a.toml and b.toml were given"},
        {{"--dump", "q.exe", "-o", "d", "--player", "p.exe"},
         0,
         0,
         MakerOptions(),
         "--player goes with making a quiz, not with --dump"},
        {{"s.toml", "-o", "q.exe", "--force"}, 0, 1, options("s.toml", "q.exe", "", 0, 1, 0, 0), ""},
        {{"--dump", "-o", "d"}, 0, 0, MakerOptions(), "no quiz to dump"},
        {{"--dump", "q.exe", "-o", "d", "--keep-pictures"},
         0,
         0,
         MakerOptions(),
         "--keep-pictures goes with making a quiz, not with --dump"},
        {{"s.toml", "--lang", "fr", "-o", "q.exe"},
         0,
         1,
         speaking("fr", options("s.toml", "q.exe", "", 0, 0, 0, 0)),
         ""},
        {{"--lang", "en", "--dump", "q.exe", "-o", "d"},
         0,
         1,
         speaking("en", options("q.exe", "d", "", 1, 0, 0, 0)),
         ""},
        {{"--help", "--lang", "fr"}, 0, 1, speaking("fr", options("", "", "", 0, 0, 1, 0)), ""},
        {{"s.toml", "-o", "q.exe", "--lang", "de"},
         0,
         0,
         MakerOptions(),
         "--lang takes fr (French) or en (English), not 'de'"},
        {{"--help", "--lang", "FR"},
         0,
         0,
         MakerOptions(),
         "--lang takes fr (French) or en (English), not 'FR'"},
        {{"s.toml", "-o", "q.exe", "--lang"}, 0, 0, MakerOptions(), "--lang needs a name after it"},
    };
    for (const Command &c : commands) {
        std::string all;
        for (const std::string &word : c.words)
            all += word + " ";
        // Names the failing row by its words in every message below, since all rows share the same
        // lines.
        SCOPED_TRACE(all);
        // Made anew for each row, so that no option read from one command can carry over into the
        // next.
        MakerOptions read;
        std::string problem;
        ASSERT_EQ(c.ok, parseMakerOptions(c.words, c.outputOptional, &read, &problem)) << problem;
        EXPECT_EQ(c.problem, problem);
        // For a refused command only the problem matters; what the parser left in the options is
        // not checked.
        if (!c.ok)
            continue;
        EXPECT_EQ(c.expected.input, read.input);
        EXPECT_EQ(c.expected.output, read.output);
        EXPECT_EQ(c.expected.player, read.player);
        EXPECT_EQ(c.expected.dump, read.dump);
        EXPECT_EQ(c.expected.force, read.force);
        EXPECT_EQ(c.expected.help, read.help);
        EXPECT_EQ(c.expected.version, read.version);
        EXPECT_EQ(c.expected.keepPictures, read.keepPictures);
        EXPECT_EQ(c.expected.language, read.language);
    }
}

// The language is read before anything is said, also from words that make
// no command.
TEST(MakerOptions, FindsTheLanguageAmongWordsThatMakeNoCommand)
{
    struct Case {
        std::vector<std::string> words;
        int found;
        MakerLanguage language;
    };
    // The last --lang decides, even when its name is unknown: "en" then "de" finds nothing. Words
    // are still paired with their options as in a real command, so -o takes "--lang" as its value
    // and "fr" is left a plain word.
    const Case cases[] = {
        {{"--bogus", "--lang", "fr", "a.toml", "b.toml"}, 1, FrenchWords},
        {{"--lang", "en"}, 1, EnglishWords},
        {{"--lang", "fr", "--lang", "en"}, 1, EnglishWords},
        {{"--lang", "en", "--lang", "de"}, 0, FrenchWords}, // the last names none: the caller's stays
        {{"-o", "--lang", "fr"}, 0, FrenchWords},           // "--lang" is -o's file name
        {{"--player", "p.exe", "--dump", "--lang", "en"}, 1, EnglishWords},
        {{"s.toml", "--lang"}, 0, FrenchWords},
        {{}, 0, FrenchWords},
    };
    for (const Case &c : cases) {
        std::string all;
        for (const std::string &word : c.words)
            all += word + " ";
        SCOPED_TRACE(all);
        // Starts as French so that rows finding nothing show the caller's value untouched, and
        // rows expecting English show it was written.
        MakerLanguage language = FrenchWords;
        EXPECT_EQ(c.found, languageOption(c.words, &language));
        EXPECT_EQ(c.language, language);
    }
}

TEST(MakerPaths, QuizBesideItsSourceAndMediaBesideTheSource)
{
    // Only a .toml ending is replaced: "quiz.txt.toml" gives "quiz.txt.exe". Any other name gets
    // .exe added, and the dot in the folder "a.b" is not taken for an ending.
    EXPECT_EQ(u8"Mes quiz/Français CE2/fruits.exe", quizPathBeside(u8"Mes quiz/Français CE2/fruits.toml"));
    EXPECT_EQ("C:\\a.b\\quiz.exe", quizPathBeside("C:\\a.b\\quiz"));
    EXPECT_EQ("quiz.txt.exe", quizPathBeside("quiz.txt.toml"));

    // The folder keeps its last separator, or the colon of a bare drive, so a relative media path
    // can be put straight after it. A name with no folder gives an empty string, which leaves the
    // media path as it is.
    EXPECT_EQ(u8"Z:\\Mes quiz\\Français\\", folderOfPath(u8"Z:\\Mes quiz\\Français\\f.toml"));
    EXPECT_EQ("a/b/", folderOfPath("a/b/f.toml"));
    EXPECT_EQ("", folderOfPath("f.toml"));
    EXPECT_EQ("C:", folderOfPath("C:f.toml"));

    EXPECT_EQ(u8"Z:\\Mes quiz\\images/pomme.gif", resolvedPath(u8"Z:\\Mes quiz\\", "images/pomme.gif"));
    EXPECT_EQ("images/pomme.gif", resolvedPath("", "images/pomme.gif"));
    // A drive, a network share or a leading slash of either kind makes a path absolute, and the
    // source's folder is then not put before it.
    for (const char *absolute : {"C:\\img\\a.gif", "\\\\server\\share\\a.gif", "/home/a.gif", "\\a.gif"})
        EXPECT_EQ(absolute, resolvedPath("Z:\\quiz\\", absolute));
}

TEST(MakerPaths, AQuizIsANameEndingInExe)
{
    // Case does not matter, folders are not looked at, and ".exe" alone is enough.
    for (const char *quiz : {"quiz.exe", "Q.EXE", u8"Mes quiz/été.Exe", "C:\\a.toml\\b.exe", ".exe"})
        EXPECT_EQ(1, hasQuizEnding(quiz)) << quiz;
    // The ending must be the very last characters, dot included: a space or a dot after it, or
    // "exe" alone, does not count.
    for (const char *other : {"base", "autre-quiz.toml", "images/drapeau.png", "quiz.exe.txt", "quiz.ex",
                              "quiz.exe ", "quiz.exe.", "quiz_exe", "exe", ""})
        EXPECT_EQ(0, hasQuizEnding(other)) << other;
    EXPECT_EQ(1, hasQuizEnding(quizPathBeside("fruits.toml")));
}

TEST(MakerFiles, ReadsAreBounded)
{
    std::string path = ::testing::TempDir() + "maker-files-bounded.bin";
    ASSERT_EQ(1, writeWholeFile(path, std::string(70000, 'x')));
    std::string bytes;
    int tooLarge = 0;
    // The limit is inclusive: a file of exactly 70000 bytes is read whole, and one byte less of
    // room refuses it.
    EXPECT_EQ(1, readWholeFile(path, 70000, &bytes, &tooLarge));
    EXPECT_EQ(70000u, bytes.size());
    EXPECT_EQ(0, tooLarge);
    EXPECT_EQ(0, readWholeFile(path, 69999, &bytes, &tooLarge));
    EXPECT_EQ(1, tooLarge);
    // tooLarge is still 1 from the call before, so this also shows that a read failing for another
    // reason sets it back to 0. Callers can thus tell a missing file from one over the limit.
    EXPECT_EQ(0, readWholeFile(path + ".absent", 10, &bytes, &tooLarge));
    EXPECT_EQ(0, tooLarge);
    remove(path.c_str());
}

} // namespace
