// quizmake with a teacher's files, run as its own process under Wine:
// folders and names outside ASCII (some outside Windows-1252 too, which no
// code page carries), outputs that would replace the teacher's files, the
// folder of --dump, a quiz given as the player, the messages that say what
// to do, the line on success, --help and --version, and quizmake started
// without a console (a source dropped on it), which answers in a message box.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "player_process.h"
#include "quiz/quiz_resources.h"
#include "quizmake_run.h"
#include "test_windows.h"

namespace {

const char *const FruitQuiz = u8R"(kind = "picture"
title = "Fruits"
reveal = "picture"
codes = ["un", "deux"]
[[question]]
answer = "pomme"
media = "images/pomme ŝ.bmp"
reveal-picture = "images/nom é.gif"
[[question]]
answer = "poire"
media = "images\\poire.bmp"
reveal-picture = "images/deux ŝ.gif"
)";

// Quizmake derives names from this one: the advice in its refusals and the quiz made from a
// dropped source both swap the ending, giving fruits é.exe.
const char *const FruitSourceName = u8"fruits é.toml";

// The four files FruitQuiz names, keyed by path relative to the quiz's folder with single
// backslashes. The keys must stay in step with the source text, since the same map both writes the
// files and reads them back.
std::map<std::string, std::string> fruitMedia()
{
    // Red for question 1 and green for question 2, so that a check by bytes tells the two pictures
    // apart if they are swapped.
    return {{u8"images\\pomme ŝ.bmp", bmpPicture(255, 0, 0)},
            {"images\\poire.bmp", bmpPicture(0, 255, 0)},
            {u8"images\\nom é.gif", gifPicture()},
            {u8"images\\deux ŝ.gif", gifPicture()}};
}

// base\Mes quiz\Français ŝ with the fruit quiz's source and media, and the
// empty folders base\ailleurs and base\Résultats ŝ; gives the quiz's folder.
std::string makeFruitFolders(const std::string &base)
{
    std::string quizzes = base + u8"\\Mes quiz";
    std::string folder = quizzes + u8"\\Français ŝ";
    // Each parent stands before its child in this list, so a folder is made only once the one that
    // holds it is there.
    for (const std::string &path :
         {quizzes, folder, folder + "\\images", base + "\\ailleurs", base + u8"\\Résultats ŝ"})
        makeFolder(path);
    writeFileUtf8(folder + "\\" + FruitSourceName, FruitQuiz);
    writeFiles(folder, fruitMedia());
    return folder;
}

// The bytes of every file a make reads, to check that none has changed.
std::map<std::string, std::string> inputBytes(const std::string &folder,
                                              const std::vector<std::string> &more = {})
{
    // The quiz's own files are keyed by relative path and the extra ones by the path given, so two
    // maps taken with the same arguments can be compared with == and differ as soon as one byte or
    // length does.
    std::map<std::string, std::string> bytes;
    bytes[FruitSourceName] = readFileUtf8(folder + "\\" + FruitSourceName);
    for (const auto &file : fruitMedia())
        bytes[file.first] = readFileUtf8(folder + "\\" + file.first);
    for (const std::string &path : more)
        bytes[path] = readFileUtf8(path);
    return bytes;
}

// An exact, case-sensitive search. Messages are matched by a part, so that sizes or lines printed
// around it do not matter to the test.
bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// Checks a made quiz by the resources inside it and not by the bytes of the whole program. The
// checks are EXPECTs, so a wrong quiz reports each difference and the calling test goes on.
void expectQuizOfFruits(const std::string &exe)
{
    std::map<std::string, std::string> resources = quizResources(exe);
    // The count comes before the lookups: operator[] on a map adds an empty entry for a key it
    // does not find, which would change the size. A missing picture then shows as an empty string
    // that differs from the expected bytes.
    EXPECT_EQ(6u, resources.size()) << exe;
    EXPECT_EQ(bmpPicture(255, 0, 0), resources[mediaKey(1)]);
    EXPECT_EQ(bmpPicture(0, 255, 0), resources[mediaKey(2)]);
    EXPECT_EQ(gifPicture(), resources[revealKey(2)]);
}

struct PathCase {
    const char *name;
    const char *runIn; // under the base folder
    std::string arguments;
    std::string output;  // under the base folder: where the quiz must be
    std::string printed; // the output as the success line names it
    std::string exe;     // the quizmake to run; empty: the built one
};

// Runs the same source through several spellings of its paths and of the tools' own folder, checks
// the resources each time, then damages the source to see a path in an error message. The
// unchanged-inputs check has to come before that damage.
TEST(QuizmakeFiles, MakesQuizzesWhateverTheFoldersAndNamesHold)
{
    std::string base = freshTempTree("quizmake-paths");
    std::string folder = makeFruitFolders(base);
    std::string source = folder + "\\" + FruitSourceName;
    std::string tools = base + u8"\\Outils é ŝ";
    makeFolder(tools);
    // Both programs are copied side by side, because the last case starts this copy without
    // --player and so depends on the player being found next to it.
    CopyFileW(wide(windowsPath(QUIZMAKE_EXE)).c_str(), wide(tools + "\\quizmake.exe").c_str(), FALSE);
    CopyFileW(wide(playerExePath()).c_str(), wide(tools + "\\quizplayer.exe").c_str(), FALSE);
    // Taken before the first run, as the reference for the comparison after the loop.
    std::map<std::string, std::string> before = inputBytes(folder);
    // An empty last field runs the built quizmake. Absolute cases carry the base folder in their
    // arguments and in the printed name, as the success line repeats the output just as it was
    // typed.
    PathCase cases[] = {
        {"in the quiz's folder", u8"Mes quiz\\Français ŝ", u8"\"fruits é.toml\" -o \"quiz ŝ.exe\"",
         u8"Mes quiz\\Français ŝ\\quiz ŝ.exe", u8"quiz ŝ.exe", ""},
        {"absolute paths, run elsewhere", "ailleurs",
         "\"" + source + u8"\" -o \"" + base + u8"\\Résultats ŝ\\fruits.exe\"", u8"Résultats ŝ\\fruits.exe",
         base + u8"\\Résultats ŝ\\fruits.exe", ""},
        {"relative paths, run elsewhere", "ailleurs",
         u8"\"..\\Mes quiz\\Français ŝ\\fruits é.toml\" -o \"..\\Résultats ŝ\\relatif é.exe\"",
         u8"Résultats ŝ\\relatif é.exe", u8"..\\Résultats ŝ\\relatif é.exe", ""},
        {"forward slashes", "ailleurs", u8"\"../Mes quiz/Français ŝ/fruits é.toml\" -o sortie.exe",
         "ailleurs\\sortie.exe", "sortie.exe", ""},
        {"a player in a folder with accents", "ailleurs",
         "\"" + source + u8"\" -o joueur.exe --player \"" + tools + "\\quizplayer.exe\"",
         "ailleurs\\joueur.exe", "joueur.exe", ""},
        {"quizmake in a folder with accents, its player beside it", "ailleurs",
         u8"\"../Mes quiz/Français ŝ/fruits é.toml\" -o outil.exe", "ailleurs\\outil.exe", "outil.exe",
         tools + "\\quizmake.exe"},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::string output = base + "\\" + c.output;
        // Clears the place first, so that a quiz found there afterwards comes from this run. When
        // nothing is there the call merely fails, which is fine.
        DeleteFileW(wide(output).c_str());
        MakerRun run = runQuizmake(c.arguments, base + "\\" + c.runIn, c.exe);
        // An ASSERT leaves the whole test, not just this case, so the later cases do not run once
        // one make has failed. SCOPED_TRACE has put the case's name in the report by then.
        ASSERT_EQ(0u, run.exitCode) << run.output;
        EXPECT_TRUE(contains(run.output, c.printed + ": quiz written: 2 questions, ")) << run.output;
        expectQuizOfFruits(output);
    }
    // One comparison after the loop covers all the runs: a change made to an input by one of them
    // would still show here.
    EXPECT_TRUE(before == inputBytes(folder));

    // A message names its path as it is, accents and all.
    writeFileUtf8(source, std::string(FruitQuiz).replace(std::string(FruitQuiz).find("poire.bmp"), 9,
                                                         u8"absente é.bmp"));
    // The source now asks for a picture that is not there. The 9 characters replaced are
    // poire.bmp, which occurs only in the second question's media line; the answer poire has no
    // .bmp after it and is passed over.
    MakerRun missing = runQuizmake("\"" + source + "\" -o x.exe", base + "\\ailleurs");
    EXPECT_EQ(1u, missing.exitCode);
    EXPECT_TRUE(
        contains(missing.output, source
                                     + u8":11: error: question[2].media: 'images\\absente é.bmp' cannot "
                                       u8"be read (looked for "
                                     + folder + u8"\\images\\absente é.bmp)"))
        << missing.output;
}

// Goes round the whole circle: source to quiz, quiz to dumped source, dumped source to a second
// quiz, whose resources must equal the first one's.
TEST(QuizmakeFiles, DumpsIntoAFolderWithAccentsAndMakesTheSameQuizAgain)
{
    std::string base = freshTempTree("quizmake-dump-paths");
    std::string folder = makeFruitFolders(base);
    const std::string make = u8"\"fruits é.toml\" -o \"quiz ŝ.exe\"";
    ASSERT_EQ(0u, runQuizmake(make, folder).exitCode);
    // This folder is not made beforehand: the dump has to create it. It lies under ailleurs
    // because the dump runs there and gives the folder by a relative name.
    std::string dumped = base + u8"\\ailleurs\\Dossier é ŝ";

    MakerRun dump = runQuizmake(u8"--dump \"..\\Mes quiz\\Français ŝ\\quiz ŝ.exe\" -o \"Dossier é ŝ\"",
                                base + "\\ailleurs");
    ASSERT_EQ(0u, dump.exitCode) << dump.output;
    // Four media files are two question pictures and two reveal pictures, one of each per
    // question.
    const std::string written = u8"Dossier é ŝ: source written: quiz.toml and 4 media files, 0 warnings";
    EXPECT_TRUE(contains(dump.output, written)) << dump.output;
    // The dump does not bring back the teacher's file names: the first question's picture pomme
    // ŝ.bmp comes out as q01.bmp, with the same bytes.
    EXPECT_EQ(bmpPicture(255, 0, 0), readFileUtf8(dumped + "\\q01.bmp"));
    // Run from the base folder with the source given in full, so the dumped media can be found
    // only relative to quiz.toml and not to the folder quizmake runs in.
    MakerRun again =
        runQuizmake("\"" + dumped + u8"\\quiz.toml\" -o \"" + dumped + u8"\\à nouveau.exe\"", base);
    ASSERT_EQ(0u, again.exitCode) << again.output;
    const std::string first = folder + u8"\\quiz ŝ.exe", second = dumped + u8"\\à nouveau.exe";
    // Compares the two maps of resources, keys and bytes alike, so a picture that moved to another
    // question would fail as much as a changed one.
    EXPECT_TRUE(quizResources(first) == quizResources(second));
}

// Copies the built quizmake and its player into folder\outils, so that a
// test may aim at them without risking the build's own.
std::string copyOfQuizmake(const std::string &folder)
{
    // The copy lies inside the quiz's folder, which lets a case name the player by a short
    // relative path such as outils\quizplayer.exe.
    std::string tools = folder + "\\outils";
    makeFolder(tools);
    CopyFileW(wide(windowsPath(QUIZMAKE_EXE)).c_str(), wide(tools + "\\quizmake.exe").c_str(), FALSE);
    CopyFileW(wide(playerExePath()).c_str(), wide(tools + "\\quizplayer.exe").c_str(), FALSE);
    return tools;
}

// One -o value that must be refused. message is what follows "output: error: " in the answer, and
// need only be its beginning. The last member has a default, so a case that does not hold the
// source open leaves it out.
struct RefusedOutput {
    const char *name;
    std::string output;
    std::string message;
    bool sourceHeldOpen = false; // by another program, for writing, sharing reading and writing
};

// Aims -o at each input in turn, by several spellings and through hard links, and checks after
// every run that the inputs keep their bytes and that no temporary file is left.
TEST(QuizmakeFiles, RefusesAnOutputThatIsOneOfItsInputsAndChangesNothing)
{
    std::string base = freshTempTree("quizmake-refused");
    std::string folder = makeFruitFolders(base);
    std::string tools = copyOfQuizmake(folder);
    std::string link = folder + u8"\\lien é.exe";
    // A hard link is a second name for the same file, so no comparison of paths can reveal it:
    // quizmake has to recognise the file itself. The link ends in .exe, so a refusal for the
    // ending cannot stand in for the one expected.
    ASSERT_TRUE(CreateHardLinkW(wide(link).c_str(), wide(folder + "\\" + FruitSourceName).c_str(), nullptr));
    // The last question's files, under names a quiz could have (the paths
    // named first: a macro's text must stay within Windows-1252).
    std::string lastPicture = folder + "\\images\\poire.bmp", lastReveal = folder + u8"\\images\\deux ŝ.gif";
    // The last question is covered as well as the first, so that a check which stops one question
    // short would be noticed.
    ASSERT_TRUE(
        CreateHardLinkW(wide(folder + u8"\\dernière image.exe").c_str(), wide(lastPicture).c_str(), nullptr));
    ASSERT_TRUE(
        CreateHardLinkW(wide(folder + u8"\\dernier nom.exe").c_str(), wide(lastReveal).c_str(), nullptr));
    // The copied tools are inputs here too, since two of the cases aim the output at them.
    std::map<std::string, std::string> before =
        inputBytes(folder, {tools + "\\quizmake.exe", tools + "\\quizplayer.exe"});
    // The suggested name is the source's own with its ending swapped: fruits é.toml gives fruits
    // é.exe.
    const std::string theSource =
        "is the quiz's source: the quiz would replace it. Give the quiz a name of its own "
        u8"after -o, such as fruits é.exe";
    // The second case takes a detour through images and changes the case of the name, yet Windows
    // resolves it to the same file. Relative names are read from the quiz's folder, where each run
    // starts.
    RefusedOutput cases[] = {
        {"the source", FruitSourceName, theSource},
        {"the source, spelt otherwise", u8"images\\..\\FRUITS é.toml", theSource},
        {"the source by its full path", folder + "\\" + FruitSourceName, theSource},
        {"a hard link to the source", u8"lien é.exe", theSource},
        {"a question's picture", u8"images/pomme ŝ.bmp",
         "is the file of question[1].media: the quiz would replace it"},
        {"a reveal picture", folder + u8"\\images\\nom é.gif", "is the file of question[1].reveal-picture"},
        {"the last question's picture", u8"dernière image.exe",
         "is the file of question[2].media: the quiz would replace it"},
        {"the last question's reveal picture", u8"dernier nom.exe",
         "is the file of question[2].reveal-picture"},
        {"a hard link to the source, held open in an editor", u8"lien é.exe", theSource, true},
        {"the player", "outils\\quizplayer.exe", "is the player the quiz is made from"},
        {"quizmake", tools + "\\quizmake.exe", "is quizmake itself"},
    };
    for (const RefusedOutput &c : cases) {
        SCOPED_TRACE(c.name);
        // This value means that nothing is held, and is also what CreateFileW returns on failure,
        // so the one test before CloseHandle is enough.
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.sourceHeldOpen) {
            // Open for writing, with others allowed to read and write but not to delete. Another
            // program can open the file only if it shares writing in its turn, so quizmake must
            // still recognise its source under that condition.
            held = CreateFileW(wide(folder + "\\" + FruitSourceName).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, held);
        }
        // The copied quizmake runs, not the built one: the case that names quizmake itself is only
        // true of the program that is running, and a failure would cost no more than the copy.
        MakerRun run =
            runQuizmake(u8"\"fruits é.toml\" -o \"" + c.output + "\"", folder, tools + "\\quizmake.exe");
        // Closed before the inputs are read back, so that the handle cannot get in the way of that
        // reading or of the next case.
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_EQ(1u, run.exitCode) << run.output;
        // The message must begin with the output as it was typed, slashes and case included, and
        // not with a tidied path.
        EXPECT_TRUE(contains(run.output, c.output + ": error: " + c.message)) << run.output;
        EXPECT_TRUE(before == inputBytes(folder, {tools + "\\quizmake.exe", tools + "\\quizplayer.exe"}));
        // The cases put their output in these three folders, so each is searched for a
        // half-written quiz left behind.
        EXPECT_TRUE(filesMatching(folder, "*.tmp").empty());
        EXPECT_TRUE(filesMatching(folder + "\\images", "*.tmp").empty());
        EXPECT_TRUE(filesMatching(tools, "*.tmp").empty());
    }
}

// The teacher's other files at -o: another quiz's source, a picture, a
// program that is no quiz, a name without .exe. Each is refused and keeps
// its bytes; --force replaces the program, and a quiz is replaced as ever.
TEST(QuizmakeFiles, NeverReplacesAFileItDidNotMake)
{
    // The test goes from refusal to replacement on one file: programme.exe is refused, then
    // forced, then replaced freely because it has become a quiz. The later steps need the earlier
    // ones.
    std::string base = freshTempTree("quizmake-not-its-own");
    std::string folder = makeFruitFolders(base);
    // A copy of the empty player: a real program with the right ending but no quiz inside, so it
    // passes the check on the name and can be refused only for what it holds.
    std::string program = folder + "\\programme.exe";
    CopyFileW(wide(playerExePath()).c_str(), wide(program).c_str(), FALSE);
    writeFileUtf8(folder + "\\autre-quiz.toml", "kind = \"text\"\n# another quiz\n");
    writeFileUtf8(folder + "\\images\\drapeau.png", "\x89PNG\r\n\x1a\n a flag");
    // --force does not lift this refusal, and the message does not offer it, unlike the one for a
    // program that is no quiz.
    const std::string notExe =
        u8"does not end in .exe: a quiz is a program, and Windows opens a program only "
        u8"by that ending. Give the quiz a name ending in .exe after -o, such as fruits é.exe";
    const std::string notQuiz =
        "is not a quiz made by quizmake: the quiz would replace it. Give the quiz another "
        "name after -o, or add --force if that file may be replaced";
    // The output field may carry an option after the name here, as "base --force" does, because
    // the command below puts no quotes around it.
    RefusedOutput cases[] = {
        {"another quiz's source", "autre-quiz.toml", notExe},
        {"a picture", "images/drapeau.png", notExe},
        {"a name without .exe", "base", notExe},
        {"a name without .exe, forced", "base --force", notExe},
        {"a program that is no quiz", "programme.exe", notQuiz},
    };
    std::map<std::string, std::string> before =
        inputBytes(folder, {program, folder + "\\autre-quiz.toml", folder + "\\images\\drapeau.png"});
    for (const RefusedOutput &c : cases) {
        SCOPED_TRACE(c.name);
        // Left unquoted on purpose of the forced case: "base --force" must reach quizmake as two
        // arguments. Names in these cases therefore cannot hold spaces.
        MakerRun run = runQuizmake(u8"\"fruits é.toml\" -o " + c.output, folder);
        EXPECT_EQ(1u, run.exitCode) << run.output;
        // Cuts the option off to get the name the message starts with: "base --force" gives base.
        // Without a space find returns npos and substr keeps the whole text.
        std::string name = c.output.substr(0, c.output.find(' '));
        EXPECT_TRUE(contains(run.output, name + ": error: " + c.message)) << run.output;
        EXPECT_TRUE(
            before
            == inputBytes(folder, {program, folder + "\\autre-quiz.toml", folder + "\\images\\drapeau.png"}));
        // No file of the refused name may appear, nor in the forced case, which could otherwise
        // leave a quiz without its ending.
        EXPECT_FALSE(fileExists(folder + "\\base"));
        EXPECT_TRUE(filesMatching(folder, "*.tmp").empty());
    }

    // As a French teacher reads it.
    MakerRun french = runQuizmake(u8"\"fruits é.toml\" -o programme.exe --lang fr", folder);
    EXPECT_EQ(1u, french.exitCode) << french.output;
    EXPECT_TRUE(contains(french.output,
                         u8"programme.exe: erreur: n'est pas un quiz fait par quizmake : le quiz "
                         u8"prendrait sa place. Donnez au quiz un autre nom après -o, ou ajoutez "
                         u8"--force si ce fichier peut être remplacé"))
        << french.output;
    // Checked once more before the forced run below, which does change programme.exe and makes
    // this reference out of date.
    EXPECT_TRUE(
        before
        == inputBytes(folder, {program, folder + "\\autre-quiz.toml", folder + "\\images\\drapeau.png"}));

    // The same command as the refused case with --force added, so the option alone makes the
    // difference.
    MakerRun forced = runQuizmake(u8"\"fruits é.toml\" -o programme.exe --force", folder);
    ASSERT_EQ(0u, forced.exitCode) << forced.output;
    EXPECT_TRUE(
        contains(forced.output,
                 "programme.exe: warning: replaced the file that was there, which was not a quiz (--force)"))
        << forced.output;
    // The warning does not take the place of the success line: both must be printed.
    EXPECT_TRUE(contains(forced.output, "programme.exe: quiz written: 2 questions, ")) << forced.output;
    expectQuizOfFruits(program);

    // Now a quiz: made again without --force, and nothing to say about it.
    MakerRun again = runQuizmake(u8"\"fruits é.toml\" -o PROGRAMME.EXE", folder);
    // The output was typed as PROGRAMME.EXE. Windows names ignore case, so this is the same file,
    // and the ending must be accepted in capitals too.
    ASSERT_EQ(0u, again.exitCode) << again.output;
    EXPECT_FALSE(contains(again.output, ": warning: ")) << again.output;
    expectQuizOfFruits(program);
}

// A text quiz source of these capitals, one question each, in this order.
std::string capitalsSource(const std::vector<std::string> &capitals, const char *title = "Capitales")
{
    // Writes one code for each question, so the two counts agree: Paris and Rome give codes =
    // ["code", "code"] and two question tables. Capitals go in unescaped and must hold no quote or
    // backslash.
    std::string source = std::string("kind = \"text\"\ntitle = \"") + title + "\"\ncodes = [";
    for (size_t i = 0; i < capitals.size(); ++i)
        source += std::string(i ? ", " : "") + "\"code\"";
    source += "]\n";
    for (const std::string &capital : capitals)
        source += "[[question]]\nanswer = \"" + capital + "\"\ntext = \"Capitale\"\n";
    return source;
}

// The common start of the warning, up to the name of the file the answers went to. The tests add
// that name, which differs from one step to the next.
const char *const SetAside = "capitales.txt: warning: the quiz's questions are not the same as before: the "
                             "answers given so far are kept in ";

// The pupils' answers beside a quiz made again: kept while every answer
// field keeps its question, set aside under a free name otherwise, and put
// back when the new quiz cannot take the old one's place.
TEST(QuizmakeFiles, SetsAsideAnswersThatNoLongerFitTheQuestions)
{
    // The steps below share one folder and build on each other: each make compares its questions
    // with those of the quiz the step before left there, so their order cannot be changed.
    std::string folder = freshTempTree("quizmake-answers-aside");
    std::string answers = folder + "\\capitales.txt";
    std::string firstAside = folder + "\\capitales (ancienne version).txt";
    // Rewrites the same source and makes the same quiz, so that only the questions or the title
    // differ between two calls. The source is rewritten even when the make is then refused.
    auto make = [&](const std::string &source) {
        writeFileUtf8(folder + "\\capitales.toml", source);
        return runQuizmake("capitales.toml -o capitales.exe", folder);
    };
    // The quiz comes first and its answers after it: a capitales.txt already there would belong to
    // no earlier version and be renamed.
    ASSERT_EQ(0u, make(capitalsSource({"Paris", "Rome"})).exitCode);
    writeFileUtf8(answers, "Paris\r\nRome\r\n");

    // Another title and a question at the end: every line keeps its question.
    MakerRun kept = make(capitalsSource({"Paris", "Rome", "Oslo"}, "Villes"));
    ASSERT_EQ(0u, kept.exitCode) << kept.output;
    // No warning may be counted when the answers stay where they are.
    EXPECT_TRUE(contains(kept.output, " KB, 0 warnings")) << kept.output;
    EXPECT_EQ("Paris\r\nRome\r\n", readFileUtf8(answers));
    EXPECT_FALSE(fileExists(firstAside));

    // A question at the top moves every answer onto another question.
    MakerRun moved = make(capitalsSource({"Bern", "Paris", "Rome", "Oslo"}));
    ASSERT_EQ(0u, moved.exitCode) << moved.output;
    EXPECT_TRUE(contains(moved.output, std::string(SetAside)
                                           + "capitales (ancienne version).txt, and the quiz starts again "
                                             "with empty answers\n"))
        << moved.output;
    EXPECT_TRUE(contains(moved.output, " KB, 1 warning\n")) << moved.output;
    // The answers were moved and not copied: had the old file stayed, the new quiz would read it.
    EXPECT_FALSE(fileExists(answers));
    EXPECT_EQ("Paris\r\nRome\r\n", readFileUtf8(firstAside));

    // That name taken, the next answers get a number.
    writeFileUtf8(answers, "Berne\r\n*\r\n*\r\n*\r\n");
    // The quiz before this one asked Bern, Paris, Rome and Oslo; taking Bern away shifts the
    // others up by one, so the answers no longer fit.
    MakerRun numbered = make(capitalsSource({"Paris", "Rome", "Oslo"}));
    ASSERT_EQ(0u, numbered.exitCode) << numbered.output;
    EXPECT_TRUE(contains(numbered.output, std::string(SetAside) + "capitales (ancienne version 2).txt, "))
        << numbered.output;
    EXPECT_EQ("Berne\r\n*\r\n*\r\n*\r\n", readFileUtf8(folder + "\\capitales (ancienne version 2).txt"));
    // The file set aside earlier must keep its own bytes: a taken name leads to a new number, not
    // to a replacement.
    EXPECT_EQ("Paris\r\nRome\r\n", readFileUtf8(firstAside));

    // The quiz held open, so that it cannot be replaced: the answers stay.
    writeFileUtf8(answers, "Paris\r\n");
    // Kept to show afterwards that the refused make left the quiz as it was.
    std::string made = readFileBytes(folder + "\\capitales.exe");
    // Shares reading only, so quizmake can still look into the old quiz and compare its questions,
    // but can neither write to it nor put another file in its place.
    HANDLE held = CreateFileW(wide(folder + "\\capitales.exe").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // The quiz there asks Paris, Rome and Oslo, so these questions would call for setting the
    // answers aside if the quiz could be replaced.
    MakerRun refused = make(capitalsSource({"Lima", "Paris"}));
    CloseHandle(held);
    EXPECT_EQ(1u, refused.exitCode) << refused.output;
    EXPECT_TRUE(contains(refused.output, "capitales.exe: error: cannot be replaced")) << refused.output;
    // Nothing was set aside in the end, so a warning that says so would send the teacher looking
    // for a file that is not there.
    EXPECT_FALSE(contains(refused.output, ": warning: ")) << refused.output;
    EXPECT_EQ("Paris\r\n", readFileUtf8(answers));
    // Version 2 is already taken, so 3 is the name the answers would have had, and it must not
    // remain once they are back in place.
    EXPECT_FALSE(fileExists(folder + "\\capitales (ancienne version 3).txt"));
    EXPECT_TRUE(made == readFileBytes(folder + "\\capitales.exe"));

    // Beside a new quiz, a file of that name is no answers of it.
    writeFileUtf8(folder + "\\nouveau.txt", "mes notes\r\n");
    // The source still holds Lima and Paris from the refused make. No nouveau.exe exists yet, so
    // there is no earlier quiz to which nouveau.txt could belong.
    MakerRun fresh = runQuizmake("capitales.toml -o nouveau.exe", folder);
    ASSERT_EQ(0u, fresh.exitCode) << fresh.output;
    EXPECT_TRUE(contains(fresh.output,
                         "nouveau.txt: warning: belongs to no earlier version of this quiz: it is "
                         "renamed nouveau (ancienne version).txt, so that the quiz neither reads "
                         "it as its answers nor writes over it"))
        << fresh.output;
    // The teacher's notes survive under the new name with their bytes unchanged.
    EXPECT_EQ("mes notes\r\n", readFileUtf8(folder + "\\nouveau (ancienne version).txt"));
}

// Each step gives a good source and an output that fails for a different cause, and expects a
// message with the remedy for that cause.
TEST(QuizmakeFiles, SaysWhatToDoWhenTheOutputCannotBeWritten)
{
    std::string folder = freshTempTree("quizmake-unwritable");
    // The source is valid, so that each failure below can only come from the output.
    writeFileUtf8(folder + "\\quiz.toml", "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n"
                                          "[[question]]\nanswer = \"a\"\ntext = \"q\"\n");
    makeFolder(folder + "\\dossier");
    MakerRun missing = runQuizmake(u8"quiz.toml -o \"absent é\\quiz.exe\"", folder);
    EXPECT_EQ(1u, missing.exitCode);
    EXPECT_TRUE(contains(missing.output, u8"absent é\\quiz.exe: error: the folder absent é\\ does not exist: "
                                         u8"create it first, or give another place after -o"))
        << missing.output;
    // The advice is built from the folder that was given and the source's name: dossier and
    // quiz.toml give dossier\quiz.exe.
    MakerRun intoFolder = runQuizmake("quiz.toml -o dossier", folder);
    EXPECT_EQ(1u, intoFolder.exitCode);
    EXPECT_TRUE(contains(intoFolder.output,
                         "dossier: error: is a folder: give the quiz's file name after -o, such as "
                         "dossier\\quiz.exe"))
        << intoFolder.output;

    // The text is no real quiz, yet the message expected below is the one about Read-only: that is
    // the obstacle the teacher must be told of here.
    writeFileUtf8(folder + "\\locked.exe", "an earlier quiz");
    SetFileAttributesA((folder + "\\locked.exe").c_str(), FILE_ATTRIBUTE_READONLY);
    MakerRun readOnly = runQuizmake("quiz.toml -o locked.exe", folder);
    EXPECT_EQ(1u, readOnly.exitCode);
    EXPECT_TRUE(contains(readOnly.output,
                         "locked.exe: error: is read-only: clear Read-only in its Properties, or "
                         "give the quiz another name after -o"))
        << readOnly.output;
    EXPECT_EQ("an earlier quiz", readFileBytes(folder + "\\locked.exe"));
    // Windows will not delete a file while it is read-only, so the attribute is cleared again to
    // let the folder be removed later.
    SetFileAttributesA((folder + "\\locked.exe").c_str(), FILE_ATTRIBUTE_NORMAL);

    // A running quiz holds its file: the message says to close it.
    ASSERT_EQ(0u, runQuizmake("quiz.toml -o quiz.exe", folder).exitCode);
    // Read before the player starts, for the comparison once it is closed.
    std::string made = readFileBytes(folder + "\\quiz.exe");
    PlayerProcess player;
    // The refused make below needs the quiz to be really running: Windows lets no one write to a
    // program's file while a process runs from it.
    ASSERT_EQ(1, startPlayerWithBoard(folder + "\\quiz.exe", &player));
    MakerRun running = runQuizmake("quiz.toml -o quiz.exe", folder);
    EXPECT_EQ(1u, running.exitCode);
    EXPECT_TRUE(contains(running.output,
                         "quiz.exe: error: cannot be replaced: it is in use, most likely the quiz is "
                         "running. Close the quiz first, then make it again"))
        << running.output;
    // The player must be gone before the last make, and its exit code 0 also shows that the
    // attempt to replace its file did not disturb it.
    EXPECT_EQ(0u, closePlayer(&player));
    EXPECT_TRUE(made == readFileBytes(folder + "\\quiz.exe"));
    EXPECT_TRUE(filesMatching(folder, "*.tmp").empty());
    // The same command that was refused now succeeds, so closing the quiz is indeed all the
    // message needed to ask for.
    EXPECT_EQ(0u, runQuizmake("quiz.toml -o quiz.exe", folder).exitCode);
}

// Dumps one quiz into a folder with edits, an empty folder, a folder that blocks the dump half
// way, and places where it must fail at once. The quiz made at the start serves all of them.
TEST(QuizmakeFiles, DumpKeepsTheTeachersEditsUnlessForced)
{
    std::string base = freshTempTree("quizmake-dump-safe");
    std::string folder = makeFruitFolders(base);
    ASSERT_EQ(0u, runQuizmake(u8"\"fruits é.toml\" -o quiz.exe", folder).exitCode);
    std::string edited = folder + u8"\\modifié";
    makeFolder(edited);
    // quiz.toml is a name the dump writes and notes.txt is one it does not, so that --force can be
    // seen to replace the first and leave the second alone.
    writeFileUtf8(edited + "\\quiz.toml", "# my edits\n");
    writeFileUtf8(edited + "\\notes.txt", "notes");

    MakerRun refused = runQuizmake(u8"--dump quiz.exe -o modifié", folder);
    EXPECT_EQ(1u, refused.exitCode);
    // The message is checked in two parts, leaving open which files it lists between the brackets.
    EXPECT_TRUE(contains(refused.output, u8"modifié: error: the folder is not empty (it holds "));
    EXPECT_TRUE(contains(refused.output,
                         "): give a new or empty folder after -o, or add --force to replace its files"))
        << refused.output;
    EXPECT_EQ("# my edits\n", readFileUtf8(edited + "\\quiz.toml"));
    // The refusal must come before the first write, so not even a picture with a free name may
    // appear.
    EXPECT_FALSE(fileExists(edited + "\\q01.bmp"));

    MakerRun forced = runQuizmake(u8"--dump quiz.exe -o modifié --force", folder);
    EXPECT_EQ(0u, forced.exitCode) << forced.output;
    EXPECT_TRUE(
        contains(forced.output, u8"modifié\\quiz.toml: warning: replaced the file that was there (--force)"))
        << forced.output;
    // Only a file that was replaced earns a warning: q01.bmp was not there before, so the count
    // below is 1, for quiz.toml alone.
    EXPECT_FALSE(contains(forced.output, "q01.bmp: warning")) << forced.output;
    EXPECT_TRUE(contains(forced.output, "and 4 media files, 1 warning")) << forced.output;
    EXPECT_NE("# my edits\n", readFileUtf8(edited + "\\quiz.toml"));
    EXPECT_EQ("notes", readFileUtf8(edited + "\\notes.txt"));

    // An empty folder needs no --force.
    makeFolder(folder + "\\vide");
    MakerRun intoEmpty = runQuizmake("--dump quiz.exe -o vide", folder);
    EXPECT_EQ(0u, intoEmpty.exitCode) << intoEmpty.output;
    EXPECT_TRUE(contains(intoEmpty.output, "vide: source written: quiz.toml and 4 media files, 0 warnings"))
        << intoEmpty.output;
    EXPECT_EQ(bmpPicture(255, 0, 0), readFileUtf8(folder + "\\vide\\q01.bmp"));

    // A forced dump that fails part way (a folder stands where its second
    // picture goes) leaves the folder it did not make with every file it
    // held, those it replaced by then included.
    std::string held = folder + "\\en partie";
    makeFolder(held);
    // A folder under the name of the second picture makes that one write fail even with --force,
    // after q01.bmp has been written.
    makeFolder(held + "\\q02.bmp");
    writeFileUtf8(held + "\\notes.txt", "notes");
    writeFileUtf8(held + "\\q01.bmp", "my picture");
    MakerRun partWay = runQuizmake("--dump quiz.exe -o \"en partie\" --force", folder);
    EXPECT_EQ(1u, partWay.exitCode) << partWay.output;
    EXPECT_TRUE(contains(partWay.output, "en partie\\q02.bmp: error: cannot be written")) << partWay.output;
    EXPECT_EQ("notes", readFileUtf8(held + "\\notes.txt"));
    // The first picture was replaced before the failure and keeps its new bytes: the dump does not
    // bring back the old ones.
    EXPECT_EQ(bmpPicture(255, 0, 0), readFileUtf8(held + "\\q01.bmp"));
    // The name belongs to a folder here, so this check counts on fileExists answering true for
    // folders too, as do the checks below that no folder was left.
    EXPECT_TRUE(fileExists(held + "\\q02.bmp"));

    // A dump that fails leaves no folder behind: not a program, a program
    // that holds no quiz, a folder that is a file.
    struct Failed {
        // The folder member is what must not exist after the run, relative to the quiz's folder.
        // It is empty where the output names an existing file, which must of course stay. For
        // absent\nouveau é it is the parent, so a half-made path is noticed as well.
        std::string arguments;
        std::string message;
        std::string folder;
    } failed[] = {
        {u8"--dump \"fruits é.toml\" -o \"nouveau é\"",
         u8"fruits é.toml: error: cannot be opened as a Windows program", u8"nouveau é"},
        {"--dump \"" + playerExePath() + u8"\" -o \"nouveau é\"",
         "error: not a quiz: it has no PATCH 104 resource", u8"nouveau é"},
        {u8"--dump quiz.exe -o \"fruits é.toml\"", u8"fruits é.toml: error: is a file, not a folder", ""},
        {u8"--dump quiz.exe -o \"absent\\nouveau é\"",
         u8"absent\\nouveau é: error: the folder cannot be created", "absent"},
    };
    // One of the cases gives the quiz's source as the dump folder, so the inputs are compared
    // after all the runs.
    std::map<std::string, std::string> before = inputBytes(folder);
    for (const Failed &f : failed) {
        SCOPED_TRACE(f.arguments);
        MakerRun run = runQuizmake(f.arguments, folder);
        EXPECT_EQ(1u, run.exitCode);
        EXPECT_TRUE(contains(run.output, f.message)) << run.output;
        if (!f.folder.empty()) {
            EXPECT_FALSE(fileExists(folder + "\\" + f.folder));
        }
    }
    EXPECT_TRUE(before == inputBytes(folder));
}

// The quiz under the name of a file its dump writes, dumped into its own
// folder with --force: the dump stops before that file, and the quiz is
// left whole.
TEST(QuizmakeFiles, ADumpNeverWritesOverTheQuizItDumps)
{
    std::string base = freshTempTree("quizmake-dump-itself");
    std::string folder = makeFruitFolders(base);
    ASSERT_EQ(0u, runQuizmake(u8"\"fruits é.toml\" -o quiz.exe", folder).exitCode);
    // The bytes of the whole program, not just its resources: the copy must come through each dump
    // unchanged.
    std::string quiz = readFileUtf8(folder + "\\quiz.exe");
    // One name is the source a dump writes and the other a picture of the second question, so both
    // kinds of file are covered.
    for (const char *name : {"quiz.toml", "q02.bmp"}) {
        SCOPED_TRACE(name);
        // Each name gets a folder of its own, such as "quiz.toml seul", so that files written by
        // one dump cannot affect the other.
        std::string own = base + "\\" + name + " seul";
        makeFolder(own);
        ASSERT_TRUE(CopyFileW(wide(folder + "\\quiz.exe").c_str(), wide(own + "\\" + name).c_str(), FALSE));
        // The folder already holds the quiz, so without --force the dump would be refused for not
        // being empty and would never reach the file in question.
        MakerRun run = runQuizmake(std::string("--dump ") + name + " -o . --force", own);
        EXPECT_EQ(1u, run.exitCode) << run.output;
        // The output folder was given as a dot, so the path in the message is .\quiz.toml or
        // .\q02.bmp.
        EXPECT_TRUE(contains(run.output, std::string(".\\") + name
                                             + ": error: is the quiz being dumped or quizmake itself: give "
                                               "another folder after -o"))
            << run.output;
        EXPECT_TRUE(quiz == readFileUtf8(own + "\\" + name));
    }
}

// Tries a complete quiz and a program with nothing but a picture added: either kind of resource
// must be enough to refuse it as the player.
TEST(QuizmakeFiles, RefusesAQuizAsThePlayer)
{
    std::string base = freshTempTree("quizmake-quiz-player");
    std::string folder = makeFruitFolders(base);
    ASSERT_EQ(0u, runQuizmake(u8"\"fruits é.toml\" -o ancien.exe", folder).exitCode);
    std::string imagesOnly = base + "\\images-only.exe"; // makeQuizExe takes an ASCII path
    // Holds one media resource and no PATCH, so a check that looked for PATCH alone would let it
    // through.
    ASSERT_EQ(1, makeQuizExe(imagesOnly, {{MediaResourceType, MediaResourceBase + 1, bmpPicture(1, 2, 3)}}));
    // The first name is relative to the quiz's folder, where the run starts, and the second is a
    // full path. The message repeats each as it was given.
    for (const std::string &player : {std::string("ancien.exe"), imagesOnly}) {
        SCOPED_TRACE(player);
        MakerRun run = runQuizmake(
            std::string(u8"\"fruits é.toml\" -o nouveau.exe --player \"") + player + "\"", folder);
        EXPECT_EQ(1u, run.exitCode);
        EXPECT_TRUE(contains(run.output, player
                                             + ": error: the player already holds a quiz (PATCH or IMG "
                                               "resources): give the empty player quizplayer.exe, not a "
                                               "quiz made from it"))
            << run.output;
        EXPECT_FALSE(fileExists(folder + "\\nouveau.exe"));
    }
}

// A whole source text and the message it must bring, which includes the file's name and the line
// of the slip.
struct SourceMessage {
    const char *name;
    std::string source;
    std::string message;
};

// The messages for a teacher's usual slips, as the console shows them
// (UTF-8 through a pipe).
TEST(QuizmakeFiles, MessagesSayWhatToDo)
{
    // A source without faults, on six lines: kind, title, codes, the question's heading, answer
    // and text. Each case below changes one thing in it, so the line numbers expected follow from
    // this order.
    const std::string good =
        "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n[[question]]\nanswer = \"a\"\ntext = \"q\"\n";
    // Works on a copy and changes the first place where the text occurs. That text must be in the
    // good source: otherwise find gives npos and replace throws.
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    SourceMessage cases[] = {
        {"caption in a text quiz", replaced("codes", "reveal = \"caption\"\ncodes"),
         u8"source é.toml:3: error: reveal: \"caption\" shows a text under the question's picture once solved: only a "
         u8"picture quiz has captions; use reveal = \"none\" in a text quiz"},
        {"curly quotes", replaced("\"T\"", u8"“T”"),
         u8"source é.toml:2: error: the curly quote “ (U+201C, left double quotation mark) does not start or end a "
         u8"text: write texts between straight quotes \"...\""},
        {"closing quote missing", replaced("\"q\"", "\"q"),
         u8"source é.toml:6: error: not valid TOML: a closing quote \" is missing: the text that starts on this line "
         u8"has no \" at its end"},
        {"misspelt field", replaced("answer", "anwser"),
         u8"source é.toml:5: error: question[1].anwser: unknown field (did you mean \"answer\"?)"},
        {"saved in Windows-1252", replaced("\"q\"", "\"caf\xE9\""),
         u8"source é.toml:6: error: the file is not valid UTF-8 (it was saved in another encoding): save it as UTF-8 "
         u8"(in Notepad: File, Save as, Encoding: UTF-8) and make the quiz again"},
    };
    std::string folder = freshTempTree("quizmake-messages");
    for (const SourceMessage &c : cases) {
        SCOPED_TRACE(c.name);
        writeFileUtf8(folder + u8"\\source é.toml", c.source);
        MakerRun run = runQuizmake(u8"\"source é.toml\" -o quiz.exe", folder);
        EXPECT_EQ(1u, run.exitCode);
        EXPECT_TRUE(contains(run.output, c.message)) << "expected: " << c.message << "\ngot: " << run.output;
        // The folder is shared by all the cases, so a quiz left by one of them would also show up
        // in those that follow.
        EXPECT_FALSE(fileExists(folder + "\\quiz.exe"));
    }
}

// Rebuilds the expected success line from the size of the file on disk, then makes a smaller quiz
// to see the singular and a count of zero.
TEST(QuizmakeFiles, OneLineOnSuccessWithQuestionsSizeAndWarnings)
{
    std::string folder = freshTempTree("quizmake-success");
    // The space before a and the one after b are there to bring one warning each, which makes the
    // 2 warnings expected below.
    writeFileUtf8(folder + "\\quiz.toml", "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\", \"d\"]\n"
                                          "[[question]]\nanswer = \" a\"\ntext = \"q\"\n"
                                          "[[question]]\nanswer = \"b \"\ntext = \"r\"\n");
    MakerRun run = runQuizmake("quiz.toml -o quiz.exe", folder);
    ASSERT_EQ(0u, run.exitCode) << run.output;
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA((folder + "\\quiz.exe").c_str(), GetFileExInfoStandard, &data));
    // The size in KB is rounded up: 2048 bytes give 2 and 2049 give 3. The low half of the size is
    // enough for a file below 4 GB.
    std::string line = "quiz.exe: quiz written: 2 questions, "
                       + std::to_string((data.nFileSizeLow + 1023) / 1024) + " KB, 2 warnings\n";
    EXPECT_TRUE(contains(run.output, line)) << run.output;
    // The line must start exactly its own length before the end, so nothing may follow it; if it
    // is missing, npos does not match either.
    EXPECT_EQ(run.output.size() - line.size(), run.output.find(line))
        << "the line comes last: " << run.output;

    writeFileUtf8(folder + "\\quiz.toml", "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n"
                                          "[[question]]\nanswer = \"a\"\ntext = \"q\"\n");
    run = runQuizmake("quiz.toml -o quiz.exe", folder);
    // One question is written without an s, while zero warnings below takes the plural.
    EXPECT_TRUE(contains(run.output, "quiz.exe: quiz written: 1 question, ")) << run.output;
    EXPECT_TRUE(contains(run.output, " KB, 0 warnings\n")) << run.output;
}

// Asks for help by both spellings, for the version and for an option that does not exist, and
// checks the exit code of each.
TEST(QuizmakeFiles, HelpAndVersion)
{
    std::string folder = freshTempTree("quizmake-help");
    for (const char *option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        MakerRun run = runQuizmake(option, folder);
        EXPECT_EQ(0u, run.exitCode);
        // Only landmarks of the help are checked, so its wording may change around them: the two
        // commands, the example source and the names of the documentation pages.
        for (const char *part :
             {"usage: quizmake SOURCE.toml -o QUIZ.exe", "--dump QUIZ.exe -o FOLDER [--force]",
              "kind = \"picture\"", "answer = \"cercle\"", "codes = [", "[[question]]",
              "Documentation\\English", "quiz-format.html", "making-a-quiz.html", "answers.html"})
            EXPECT_TRUE(contains(run.output, part)) << part << "\n" << run.output;
    }
    MakerRun version = runQuizmake("--version", folder);
    EXPECT_EQ(0u, version.exitCode);
    // The whole output is compared, so --version may print nothing else. QUIZ_VERSION must be a
    // string literal, as it is joined to its neighbours when compiled.
    EXPECT_EQ("quizmake " QUIZ_VERSION "\n", version.output);
    MakerRun wrong = runQuizmake("--bogus", folder);
    // A wrong command line ends with 2, unlike a make or dump that fails, which ends with 1.
    EXPECT_EQ(2u, wrong.exitCode);
    EXPECT_TRUE(contains(wrong.output, "quizmake: unknown option --bogus\nusage: quizmake")) << wrong.output;
}

// In a console window the words are Unicode text, whatever the console's
// code page: read back from the console's screen, the paths are as typed.
TEST(QuizmakeFiles, PrintsPathsIntoAConsoleAsTheyAre)
{
    std::string folder = freshTempTree("quizmake-console");
    std::string quizzes = folder + u8"\\Français ŝ";
    makeFolder(quizzes);
    writeFileUtf8(quizzes + u8"\\quiz é.toml", "kind = \"text\"\ntitle = \"T\"\ncodes = [\"c\"]\n"
                                               "[[question]]\nanwser = \"a\"\ntext = \"q\"\n");
    // A process can have only one console and AllocConsole fails while it has one, so any console
    // the test was started in is let go first.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    // The TRUE makes the screen handle inheritable; without it the handle given to quizmake would
    // mean nothing in that process.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // CONOUT$ opens the new console's screen itself, even when the test's own output is
    // redirected. Read access is needed to get the text back afterwards.
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inherit, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, screen);
    CONSOLE_SCREEN_BUFFER_INFO information;
    ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &information));
    // Every cell of the screen buffer, including rows scrolled out of the window: 80 columns by 25
    // rows would be 2000.
    DWORD cells = static_cast<DWORD>(information.dwSize.X) * information.dwSize.Y, count = 0;
    // Blanks the screen so that what is read back later comes from quizmake alone.
    FillConsoleOutputCharacterW(screen, L' ', cells, COORD {0, 0}, &count);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // Output and errors both go straight to the screen and not through a pipe, as the way text is
    // written to a console is what this test is about.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = screen;
    startup.hStdError = screen;
    std::wstring program = wide(windowsPath(QUIZMAKE_EXE));
    std::wstring commandLine =
        L"\"" + program + L"\" \"" + wide(quizzes + u8"\\quiz é.toml") + L"\" -o q.exe";
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into its command line, so it gets the string's own buffer and not a
    // constant. Handles must be inherited here for the screen to reach quizmake.
    ASSERT_TRUE(CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                               wide(folder).c_str(), &startup, &process));
    // Waits a minute at most, so that a quizmake that hangs fails the test without blocking it.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
    // Starts as a value the test does not expect, so a failed GetExitCodeProcess cannot pass for
    // the exit code 1.
    DWORD exitCode = 999;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    EXPECT_EQ(1u, exitCode);

    std::wstring shown(cells, L' ');
    // Cells are read row after row with no line breaks between them, so a long path that wraps at
    // the right edge is still one unbroken piece for the search below.
    ReadConsoleOutputCharacterW(screen, &shown[0], cells, COORD {0, 0}, &count);
    CloseHandle(screen);
    FreeConsole();
    std::wstring expected = wide(quizzes + u8"\\quiz é.toml:5: error: question[1].anwser: unknown field");
    EXPECT_NE(std::wstring::npos, shown.find(expected))
        << "the console shows: " << narrowText(shown.substr(0, 300).c_str());
}

// A box found before its text is written, as a loaded machine may show it,
// is read only once it shows with its text.
TEST(QuizmakeFiles, AMessageBoxIsReadOnceItShowsItsText)
{
    // #32770 is the window class Windows uses for dialogs, message boxes included. The box is made
    // without WS_VISIBLE, so it exists but does not show yet.
    HWND box = CreateWindowExW(0, L"#32770", L"quizmake", WS_POPUP | WS_CAPTION, 0, 0, 300, 120, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(box != nullptr);
    // For a child window the menu argument carries its identifier, and this is the one by which
    // the box's text is looked up. The text starts empty.
    HWND words = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 10, 10, 280, 40, box,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(MessageTextId)),
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(words != nullptr);
    // A marker that the waits below must leave alone until they find a box that is ready.
    std::string text = "none";
    // The box is still hidden, so the wait must run out and give null.
    EXPECT_EQ(nullptr, waitForShownBox(GetCurrentProcessId(), GetCurrentProcess(), 1, &text));
    // Shows the box without activating it, so the test does not take the focus.
    ShowWindow(box, SW_SHOWNA);
    EXPECT_EQ(nullptr, waitForShownBox(GetCurrentProcessId(), GetCurrentProcess(), 1, &text))
        << "shown, but its text not yet written";
    EXPECT_EQ("none", text);
    SetWindowTextW(words, L"quiz écrit");
    // Shown and with its text: now both the box and its words, as UTF-8, are given back.
    EXPECT_EQ(box, waitForShownBox(GetCurrentProcessId(), GetCurrentProcess(), 1, &text));
    EXPECT_EQ(u8"quiz écrit", text);
    DestroyWindow(box);
}

// Quizmake gets nothing but the path of the source here, so it must choose the output itself and
// answer in a box. The same source is dropped twice, good and then misspelt.
TEST(QuizmakeFiles, ASourceDroppedOnQuizmakeIsMadeBesideItWithTheResultInABox)
{
    std::string base = freshTempTree("quizmake-dropped");
    std::string folder = makeFruitFolders(base);
    std::string source = folder + "\\" + FruitSourceName;
    std::string quiz = folder + u8"\\fruits é.exe";

    DroppedRun made = dropOnQuizmake(source);
    // Without a box there is no text to check, so the test stops here.
    ASSERT_TRUE(made.box != nullptr) << "no message box";
    EXPECT_EQ(0u, made.exitCode);
    // The quiz is named by its full path, since the teacher typed no output from which its place
    // could be known.
    EXPECT_TRUE(contains(made.text, quiz + ": quiz written: 2 questions, ")) << made.text;
    expectQuizOfFruits(quiz);

    writeFileUtf8(source, std::string(FruitQuiz).replace(std::string(FruitQuiz).find("answer"), 6, "anwser"));
    DroppedRun refused = dropOnQuizmake(source);
    ASSERT_TRUE(refused.box != nullptr) << "no message box";
    EXPECT_EQ(1u, refused.exitCode);
    EXPECT_TRUE(contains(refused.text, source
                                           + ":6: error: question[1].anwser: unknown field (did you mean "
                                             "\"answer\"?)"))
        << refused.text;
    // The quiz from the first drop may still lie beside the source, so the box must not speak of a
    // quiz written when this make failed.
    EXPECT_FALSE(contains(refused.text, "quiz written"));
}

} // namespace
