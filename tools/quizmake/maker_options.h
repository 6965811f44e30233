// The maker's command line. Options are read from one table (name, other
// name, what it sets), so an option is one line of it.
#pragma once

#include <string>
#include <vector>

struct MakerOptions {
    std::string input;    // SOURCE.toml, or QUIZ.exe with --dump
    std::string output;   // -o: the quiz, or the folder of --dump
    std::string player;   // --player: the quiz program to copy
    std::string language; // --lang: "fr" or "en", else the user's Windows language
    int dump = 0;         // --dump: quiz -> source and media
    int keepPictures = 0; // --keep-pictures: store pictures at their own size
    int force = 0;        // --force: --dump may write into a folder that holds files
    int help = 0;         // --help, -h
    int version = 0;      // --version
};

// Reads the words after the program's name. outputOptional: a missing -o is
// fine (the caller picks the output). 1 when the words make a command (or
// ask for --help or --version); 0 with *problem saying what is wrong.
int parseMakerOptions(const std::vector<std::string> &words, int outputOptional, MakerOptions *options,
                      std::string *problem);

// The output a lone source gets: its path with the extension .exe
// ("Mes quiz/fruits.toml" -> "Mes quiz/fruits.exe").
std::string quizPathBeside(const std::string &source);
