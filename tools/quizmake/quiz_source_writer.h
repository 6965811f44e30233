// Writes a quiz record back out as a quiz source file (UTF-8 TOML), the
// inverse of parseQuizSource: what `quizmake --dump` leaves for editing.
#pragma once

#include <string>

#include "maker_report.h"
#include "quiz/quiz.h"

// mediaNames[i] and revealNames[i] name the files of question i+1 (empty:
// none); arrays of MaxQuestions entries. Texts are converted from
// Windows-1252 and quoted, so that parsing the result gives the same record.
// The quiz's website is written when it has one, the codes are left out
// when every one is empty, and the comments are in quizmake's language.
// A quiz not made from a source may hold characters that no source can
// (control characters, DEL among them, and the five bytes Windows-1252
// leaves undefined, which read as control characters too): they are left
// out, so that the source still makes a quiz, and each text that lost one
// is named in a warning for sourceName (when report is given), with the
// line of the source that holds it.
std::string writeQuizSource(const Quiz *quiz, const std::string *mediaNames, const std::string *revealNames,
                            const std::string &sourceName = std::string(), MakerReport *report = nullptr);
