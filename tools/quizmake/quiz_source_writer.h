// Writes a quiz record back out as a quiz source file (UTF-8 TOML), the
// inverse of parseQuizSource: what `quizmake --dump` leaves for editing.
#pragma once

#include <string>

#include "quiz/quiz.h"

// mediaNames[i] and revealNames[i] name the files of question i+1 (empty:
// none); arrays of MaxQuestions entries. Texts are converted from
// Windows-1252 and quoted, so that parsing the result gives the same record.
// The quiz's website is written when it has one, the codes are left out
// when every one is empty, and the comments are in quizmake's language.
std::string writeQuizSource(const Quiz *quiz, const std::string *mediaNames, const std::string *revealNames);
