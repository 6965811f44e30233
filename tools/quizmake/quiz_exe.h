// Quiz executables: a copy of the player with the quiz's resources added
// (PATCH 104, PATCH 105, PATCH 106 when the quiz has a website, PATCH 107
// when an answer accepts other texts, IMG 400+i, IMG 10400+i), and reading
// them back through the core's resource reader.
#pragma once

#include <string>

#include "maker_report.h"
#include "quiz_patches.h"
#include "quiz_source.h"

// Checks that playerPath is a readable, stripped Windows executable that
// holds no quiz yet. A player with a symbol table is a development build,
// whose debugging sections would go into every quiz, so it is refused; so
// is one with PATCH or IMG resources (an existing quiz), whose media would
// linger in the new quiz. 1 when fine.
int checkPlayer(const std::string &playerPath, MakerReport *report);

// Writes outputPath: the player's bytes with the resources added by the
// core's writer (addPeResources, the same bytes on every run) into a
// temporary file in the output's folder, then renamed over outputPath. The pupils'
// answers file beside it is set aside first when its answers no longer fit
// (answers_aside.h). On failure the temporary file is deleted and outputPath
// and the answers file are left as they were (an output in use by a running
// quiz is named as such). 1 on success.
int writeQuizExe(const std::string &playerPath, const std::string &outputPath, const QuizPatches &patches,
                 const QuizSource *source, MakerReport *report);

// Dumps a quiz executable into folder: quiz.toml (with the quiz's website
// when PATCH 106 holds one the player would open) and the media files
// (q01.jpg, q01-reveal.gif...), named by their magic bytes. The folder must
// be new or empty unless force (see dump_folder.h). *fileCount: the files
// written. 1 on success.
int dumpQuizExe(const std::string &exePath, const std::string &folder, int force, int *fileCount,
                MakerReport *report);
