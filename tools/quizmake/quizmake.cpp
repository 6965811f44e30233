// quizmake: turns a quiz source file and its media into a quiz executable,
// or dumps a quiz executable back into a source file and media.
//
//   quizmake SOURCE.toml -o QUIZ.exe [--player PLAYER.exe] [--keep-pictures] [--force]
//   quizmake --dump QUIZ.exe -o FOLDER [--force]
//   quizmake --help | --version
//   any of them with --lang fr|en
//
// The player is quizplayer.exe in quizmake's own folder unless --player
// names another. Exit code 0 on success, 1 when the source or a file is at
// fault (nothing is written then), 2 for a wrong command line. Messages go
// to stderr as "FILE:LINE: error: FIELD: text" ("erreur" in French); one
// line on stdout says what was written. Paths are kept as UTF-8 (on Windows
// read from the wide command line, which every file access widens again:
// no path ever passes through the system's code page). Started without a
// console (a source dropped on quizmake.exe), it makes SOURCE.exe beside
// the source and shows its words in a message box. It speaks French to a
// French Windows or a French locale elsewhere and English otherwise, or
// the language --lang names. What differs between Windows and POSIX is in
// maker_platform.h alone.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1252.h"
#include "maker_files.h"
#include "maker_messages.h"
#include "maker_options.h"
#include "maker_platform.h"
#include "maker_report.h"
#include "message_counts.h"
#include "output_guard.h"
#include "picture_convert.h"
#include "quiz/platform_seam.h"
#include "quiz_exe.h"
#include "quiz_media.h"
#include "quiz_patches.h"
#include "quiz_pictures.h"
#include "quiz_source.h"
#include "text_fit.h"

namespace {

// What quizmake says: printed at once, or gathered for the message box of a
// quizmake started without a console.
struct Speaker {
    int boxed;
    std::string box;
};

Speaker speaker = {0, std::string()};

void say(int toErrors, const std::string &text)
{
    if (speaker.boxed)
        speaker.box += text;
    else
        printText(toErrors, text);
}

} // namespace

// The message seam's one message here (memory exhausted while packing or
// unpacking, in Windows-1252 as the player shows it) goes where the maker's go.
void showMessage(const char *text, const char *caption)
{
    say(1, "quizmake: " + cp1252ToUtf8(caption, strlen(caption)) + ": " + cp1252ToUtf8(text, strlen(text))
               + "\n");
}

namespace {

std::string defaultPlayer()
{
    return folderOfPath(ownProgramPath()) + "quizplayer.exe";
}

std::string warningCount(const MakerReport &report)
{
    return countedMessage(static_cast<long long>(report.warnings.size()), MessageWarningsOne,
                          MessageWarningsMany);
}

// A quiz source is a few kilobytes; one past this is not a quiz source.
const size_t MaxSourceBytes = 4u * 1024 * 1024;

int readSource(const std::string &path, std::string *text, MakerReport *report)
{
    int tooLarge = 0;
    if (!readWholeFile(path, MaxSourceBytes, text, &tooLarge)) {
        reportError(report, path, 0, "",
                    tooLarge
                        ? message(MessageSourceTooLarge, {std::to_string(MaxSourceBytes / (1024 * 1024))})
                        : message(MessageSourceUnreadable));
        return 0;
    }
    return 1;
}

// Every check comes before the first byte of the output is written, and
// every check that can run does: a source that reads as TOML has its
// fields, its media files, the output, the player and its texts' fit all
// checked in the one run, so the teacher sees every mistake at once. Only a
// file that can't be read at all stops at its first. On success *summary is
// the line that says what was made.
int makeQuiz(const MakerOptions &options, const std::string &output, MakerReport *report,
             std::string *summary)
{
    std::string player = options.player.empty() ? defaultPlayer() : options.player;
    std::unique_ptr<QuizSource> source = std::make_unique<QuizSource>();
    std::string text;
    int readable = 0;
    if (!readSource(options.input, &text, report))
        return 0;
    int parsed =
        parseQuizSource(text.data(), text.size(), options.input.c_str(), source.get(), report, &readable);
    if (!readable)
        return 0;
    warnTextsThatDontFit(&source->quiz, options.input, report);
    int media = loadQuizMedia(source.get(), report);
    int outputFree = checkQuizOutput(output, source.get(), player, options.force, report);
    // Pictures that were read are decoded even when another file failed.
    int pictures = prepareQuizPictures(source.get(), options.keepPictures, report);
    int playerFits = checkPlayer(player, report);
    QuizPatches patches;
    int ok = parsed && media && outputFree && pictures && playerFits
             && packQuizPatches(&source->quiz, options.input, &patches, report)
             && writeQuizExe(player, output, patches, source.get(), report);
    if (ok)
        *summary = message(
            MessageQuizWritten,
            {output, countedMessage(source->quiz.questionCount, MessageQuestionsOne, MessageQuestionsMany),
             std::to_string((fileSize(output) + 1023) / 1024), warningCount(*report)});
    return ok;
}

int dumpQuiz(const MakerOptions &options, MakerReport *report, std::string *summary)
{
    int files = 0;
    if (!dumpQuizExe(options.input, options.output, options.force, &files, report))
        return 0;
    *summary =
        message(MessageSourceWritten,
                {options.output, countedMessage(files - 1, MessageMediaFilesOne, MessageMediaFilesMany),
                 warningCount(*report)});
    return 1;
}

void sayReport(const MakerReport &report)
{
    for (const std::string &warning : report.warnings)
        say(1, warning + "\n");
    for (const std::string &error : report.errors)
        say(1, error + "\n");
}

// *warned: the command succeeded with warnings.
int run(const std::vector<std::string> &words, int *warned)
{
    MakerOptions options;
    std::string problem;
    *warned = 0;
    if (!parseMakerOptions(words, speaker.boxed, &options, &problem)) {
        say(1, speaker.boxed ? message(MessageDropASource)
                             : message(MessageCommandProblem, {problem}) + message(MessageUsage)
                                   + message(MessageMoreHelp));
        return 2;
    }
    if (options.help) {
        say(0, message(MessageHelpTitle, {QUIZ_VERSION}) + message(MessageUsage)
                   + message(MessageHelp,
                             {std::to_string(StoredPictureLimit),
                              TakesDroppedSources ? message(MessageHelpDropped) : std::string(),
                              ProgramFileName, std::string("Documentation") + PathSeparator + "English"}));
        return 0;
    }
    if (options.version) {
        say(0, "quizmake " QUIZ_VERSION "\n");
        return 0;
    }
    MakerReport report;
    std::string summary;
    std::string output = options.output.empty() ? quizPathBeside(options.input) : options.output;
    int ok =
        options.dump ? dumpQuiz(options, &report, &summary) : makeQuiz(options, output, &report, &summary);
    sayReport(report);
    if (ok)
        say(0, summary);
    *warned = ok && !report.warnings.empty();
    return ok ? 0 : 1;
}

// The language is chosen before a word is said, even when the command line
// is wrong: a --lang that can be read among wrong words still counts.
MakerLanguage chosenLanguage(const std::vector<std::string> &words)
{
    MakerLanguage language = systemLanguage();
    languageOption(words, &language);
    return language;
}

} // namespace

int main(int argc, char **argv)
{
    noteProgramPath(argc > 0 ? argv[0] : nullptr);
    std::vector<std::string> words = commandWords(argc, argv);
    setMakerLanguage(chosenLanguage(words));
    speaker.boxed = startedWithoutConsole();
    int warned = 0;
    int status = run(words, &warned);
    if (speaker.boxed)
        showResultBox(speaker.box, status != 0, warned);
    return status;
}
