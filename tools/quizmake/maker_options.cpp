#include "maker_options.h"

namespace {

struct OptionSpec {
    const char *name;
    const char *otherName;            // or null
    std::string MakerOptions::*value; // an option followed by a value...
    int MakerOptions::*flag;          // ...or one that stands alone
};

const OptionSpec Options[] = {
    {"-o", "--output", &MakerOptions::output, nullptr},
    {"--player", nullptr, &MakerOptions::player, nullptr},
    {"--lang", nullptr, &MakerOptions::language, nullptr},
    {"--keep-pictures", nullptr, nullptr, &MakerOptions::keepPictures},
    {"--dump", nullptr, nullptr, &MakerOptions::dump},
    {"--force", nullptr, nullptr, &MakerOptions::force},
    {"--help", "-h", nullptr, &MakerOptions::help},
    {"--version", nullptr, nullptr, &MakerOptions::version},
};

const OptionSpec *findOption(const std::string &word)
{
    for (const OptionSpec &option : Options)
        if (word == option.name || (option.otherName && word == option.otherName))
            return &option;
    return nullptr;
}

int refuse(std::string *problem, const std::string &text)
{
    *problem = text;
    return 0;
}

} // namespace

int parseMakerOptions(const std::vector<std::string> &words, int outputOptional, MakerOptions *options,
                      std::string *problem)
{
    *options = MakerOptions();
    problem->clear();
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        const OptionSpec *option = findOption(word);
        if (option && option->flag) {
            options->*(option->flag) = 1;
        } else if (option) {
            if (i + 1 >= words.size())
                return refuse(problem, word + " needs a name after it");
            options->*(option->value) = words[++i];
        } else if (word.size() > 1 && word[0] == '-') {
            return refuse(problem, "unknown option " + word);
        } else if (options->input.empty()) {
            options->input = word;
        } else {
            return refuse(problem, "one file at a time: " + options->input + " and " + word + " were given");
        }
    }
    if (options->help || options->version)
        return 1;
    if (options->input.empty())
        return refuse(problem, options->dump ? "no quiz to dump" : "no quiz source given");
    if (options->dump && !options->player.empty())
        return refuse(problem, "--player goes with making a quiz, not with --dump");
    if (options->dump && options->keepPictures)
        return refuse(problem, "--keep-pictures goes with making a quiz, not with --dump");
    if (options->force && !options->dump)
        return refuse(problem, "--force goes with --dump");
    if (options->output.empty() && (options->dump || !outputOptional))
        return refuse(problem, options->dump ? "-o FOLDER is missing" : "-o QUIZ.exe is missing");
    return 1;
}

std::string quizPathBeside(const std::string &source)
{
    size_t slash = source.find_last_of("/\\");
    size_t dot = source.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return source + ".exe";
    return source.substr(0, dot) + ".exe";
}
