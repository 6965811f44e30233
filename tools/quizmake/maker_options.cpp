/*
 * Turns the command line's words into a MakerOptions by looking each one up in a table whose rows
 * point at the member to set. parseMakerOptions fills the options word by word, then checks that
 * they fit together, and stops at the first problem. languageOption walks the words through the
 * same table but refuses none, so it can run before the parser. The path helpers at the end work
 * on the text of a path alone.
 */
#include "maker_options.h"

namespace {

// Windows starts a program only by this ending, in any case of its letters.
const char QuizEnding[] = ".exe";

// Each row sets exactly one of value and flag. The parser tests flag first and then uses value
// without a check, so a row with neither would break it.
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

struct LanguageCode {
    const char *code;
    MakerLanguage language;
};

const LanguageCode LanguageCodes[] = {
    {"fr", FrenchWords},
    {"en", EnglishWords},
};

// Returns 0 so that the parser can store the problem and fail in one statement.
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
            // The next word is the value whatever it looks like: in "-o --dump", "--dump" becomes
            // the output.
            if (i + 1 >= words.size())
                return refuse(problem, message(MessageOptionNeedsValue, {word}));
            options->*(option->value) = words[++i];
            MakerLanguage language;
            if (option->value == &MakerOptions::language && !languageOfCode(options->language, &language))
                return refuse(problem, message(MessageUnknownLanguage, {options->language}));
        } else if (word.size() > 1 && word[0] == '-') {
            // A lone "-" is too short for this test and is taken as a file name.
            return refuse(problem, message(MessageUnknownOption, {word}));
        } else if (options->input.empty()) {
            options->input = word;
        } else {
            return refuse(problem, message(MessageOneFileAtATime, {options->input, word}));
        }
    }
    // Help and version need no file, so they skip the checks below; a bad word anywhere in the
    // line has already been refused.
    if (options->help || options->version)
        return 1;
    if (options->input.empty())
        return refuse(problem, message(options->dump ? MessageNoQuizToDump : MessageNoSourceGiven));
    if (options->dump && !options->player.empty())
        return refuse(problem, message(MessageNotWithDump, {"--player"}));
    if (options->dump && options->keepPictures)
        return refuse(problem, message(MessageNotWithDump, {"--keep-pictures"}));
    // A dump needs its folder named even when outputOptional is set.
    if (options->output.empty() && (options->dump || !outputOptional))
        return refuse(problem,
                      message(options->dump ? MessageFolderOutputMissing : MessageQuizOutputMissing));
    return 1;
}

int languageOption(const std::vector<std::string> &words, MakerLanguage *language)
{
    const std::string *named = nullptr;
    for (size_t i = 0; i < words.size(); ++i) {
        const OptionSpec *option = findOption(words[i]);
        if (!option || option->flag || i + 1 >= words.size())
            continue;
        // Stepping over the value keeps it from being read as an option: in "-o --lang fr" the
        // output is "--lang" and no language is named.
        ++i;
        if (option->value == &MakerOptions::language)
            named = &words[i];
    }
    // Only the last --lang is looked up: "--lang fr --lang xx" gives 0 and leaves *language as it
    // was.
    return named && languageOfCode(*named, language);
}

int languageOfCode(const std::string &code, MakerLanguage *language)
{
    for (const LanguageCode &known : LanguageCodes)
        if (code == known.code) {
            *language = known.language;
            return 1;
        }
    return 0;
}

std::string quizPathBeside(const std::string &source)
{
    size_t slash = source.find_last_of("/\\");
    size_t dot = source.find_last_of('.');
    // A dot before the last separator belongs to a folder: "a.b/fruits" becomes "a.b/fruits.exe".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return source + QuizEnding;
    return source.substr(0, dot) + QuizEnding;
}

int hasQuizEnding(const std::string &path)
{
    // sizeof counts the terminating zero, so the length is 4.
    size_t length = sizeof QuizEnding - 1;
    if (path.size() < length)
        return 0;
    for (size_t i = 0; i < length; ++i) {
        char c = path[path.size() - length + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != QuizEnding[i])
            return 0;
    }
    return 1;
}
