// The saved answers file: one line per answer field, kept between runs in the
// current directory, named after the executable.
#pragma once

// The file name: the module's file name after its last backslash, with its
// last three characters replaced by "txt".
void answersFileName(char name[260]);

// Writes every answer field of the board ("*" for an empty one), CR LF after each.
void saveAnswers();

// Opening, reading line by line and closing while the board is laid out.
int openSavedAnswers();
void readSavedAnswer(char answer[260]);
void closeSavedAnswers();
