// quizmake: turns a quiz source file and its media into a quiz executable,
// or dumps a quiz executable back into a source file and media.
//
//   quizmake SOURCE.toml -o QUIZ.exe [--player PLAYER.exe] [--keep-pictures]
//   quizmake --dump QUIZ.exe -o FOLDER
//
// The player is quizplayer.exe in quizmake.exe's own folder unless --player
// names another. Exit code 0 on success, 1 when the source or a file is at
// fault (nothing is written then), 2 for a wrong command line. Messages go
// to stderr as "FILE:LINE: error: FIELD: text".
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "maker_report.h"
#include "quiz_exe.h"
#include "quiz_media.h"
#include "quiz_patches.h"
#include "quiz_pictures.h"
#include "quiz_source.h"
#include "text_fit.h"

// The codec's one message (memory exhausted) goes where the maker's go.
void showMessage(const char *text, const char *caption)
{
    fprintf(stderr, "quizmake: %s: %s\n", caption, text);
}

namespace {

struct Arguments {
    std::string input;    // source file, or the quiz executable with --dump
    std::string output;
    std::string player;
    int dump;
    int keepPictures;   // store pictures at their own size
};

const char *const Usage =
    "usage: quizmake SOURCE.toml -o QUIZ.exe [--player PLAYER.exe] [--keep-pictures]\n"
    "       quizmake --dump QUIZ.exe -o FOLDER\n";

int parseArguments(int argc, char **argv, Arguments *arguments)
{
    arguments->dump = 0;
    arguments->keepPictures = 0;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if ((argument == "-o" || argument == "--player") && i + 1 < argc)
            (argument == "-o" ? arguments->output : arguments->player) = argv[++i];
        else if (argument == "--dump")
            arguments->dump = 1;
        else if (argument == "--keep-pictures")
            arguments->keepPictures = 1;
        else if (argument.size() > 1 && argument[0] == '-')
            return 0;
        else if (arguments->input.empty())
            arguments->input = argument;
        else
            return 0;
    }
    return !arguments->input.empty() && !arguments->output.empty()
        && !(arguments->dump && (!arguments->player.empty() || arguments->keepPictures));
}

std::string defaultPlayer()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string own(path, length);
    size_t slash = own.find_last_of("/\\");
    return (slash == std::string::npos ? std::string() : own.substr(0, slash + 1)) + "quizplayer.exe";
}

int printReport(const MakerReport &report)
{
    for (const std::string &warning : report.warnings)
        fprintf(stderr, "%s\n", warning.c_str());
    for (const std::string &error : report.errors)
        fprintf(stderr, "%s\n", error.c_str());
    return report.errors.empty() ? 0 : 1;
}

int readSource(const std::string &path, std::string *text, MakerReport *report)
{
    FILE *file = fopen(path.c_str(), "rb");
    if (!file) {
        reportError(report, path, 0, "", "the source file cannot be read");
        return 0;
    }
    char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
        text->append(buffer, count);
    fclose(file);
    return 1;
}

// Every check comes before the first byte of the output is written.
int makeQuiz(const Arguments &arguments, MakerReport *report)
{
    std::string player = arguments.player.empty() ? defaultPlayer() : arguments.player;
    QuizSource *source = new QuizSource;
    initQuizSource(source);
    QuizPatches patches;
    std::string text;
    int ok = readSource(arguments.input, &text, report)
          && parseQuizSource(text.data(), text.size(), arguments.input.c_str(), source, report)
          && warnTextsThatDontFit(&source->quiz, arguments.input, report)
          && loadQuizMedia(source, report)
          && prepareQuizPictures(source, arguments.keepPictures, report)
          && packQuizPatches(&source->quiz, arguments.input, &patches, report)
          && checkPlayer(player, report)
          && writeQuizExe(player, arguments.output, patches, source, report);
    freeQuizSource(source);
    delete source;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    Arguments arguments;
    if (!parseArguments(argc, argv, &arguments)) {
        fputs(Usage, stderr);
        return 2;
    }
    MakerReport report;
    if (arguments.dump)
        dumpQuizExe(arguments.input, arguments.output, &report);
    else
        makeQuiz(arguments, &report);
    return printReport(report);
}
