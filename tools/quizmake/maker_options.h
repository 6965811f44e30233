// The maker's command line. Options are read from one table (name, other
// name, what it sets), so an option is one line of it.
#pragma once

#include <string>
#include <vector>

#include "maker_messages.h"

struct MakerOptions {
    std::string input;    // SOURCE.toml, or QUIZ.exe with --dump
    std::string output;   // -o: the quiz, or the folder of --dump
    std::string player;   // --player: the quiz program to copy
    std::string language; // --lang: "fr" or "en", else the system's language
    int dump = 0;         // --dump: quiz -> source and media
    int keepPictures = 0; // --keep-pictures: store pictures at their own size
    int force = 0;        // --force: replace an output that is no quiz; --dump into a full folder
    int help = 0;         // --help, -h
    int version = 0;      // --version
};

// Reads the words after the program's name. outputOptional: a missing -o is
// fine (the caller picks the output). 1 when the words make a command (or
// ask for --help or --version); 0 with *problem saying what is wrong, in
// the current language.
int parseMakerOptions(const std::vector<std::string> &words, int outputOptional, MakerOptions *options,
                      std::string *problem);

// The language that a --lang among words names, read as the parser reads
// options but going past any word it would refuse, so that quizmake can
// speak that language before it says what is wrong with the others. 1 with
// *language set; 0 when no --lang names a language quizmake speaks. The
// last one counts, as for every option.
int languageOption(const std::vector<std::string> &words, MakerLanguage *language);

// The language of a --lang value ("fr", "en"); 0 for any other.
int languageOfCode(const std::string &code, MakerLanguage *language);

// The output a lone source gets: its path with the extension .exe
// ("Mes quiz/fruits.toml" -> "Mes quiz/fruits.exe").
std::string quizPathBeside(const std::string &source);

// 1 when path ends in ".exe", letters in any case: the name of a program.
int hasQuizEnding(const std::string &path);
