// Where quizmake may write a quiz: never over one of the teacher's files or
// its own.
#pragma once

#include <string>

#include "maker_report.h"
#include "quiz_source.h"

// 1 when output may receive the quiz. Refused (an error names the output):
// a folder; a place whose folder does not exist; a read-only file; the
// source file, a media file the source names, the player or quizmake
// itself, each compared as files (sameFile), not by the spelling of the
// path; a name that does not end in .exe; and, unless force, a file there
// that is not a quiz quizmake made (a program holding PATCH 104 and 105),
// or one that cannot be read to tell. A quiz there is replaced as it is.
int checkQuizOutput(const std::string &output, const QuizSource *source, const std::string &player, int force,
                    MakerReport *report);
