// The two packed PATCH resources of a quiz, and the limits that the player's
// unpacker sets on them.
#pragma once

#include <string>

#include "maker_report.h"
#include "quiz/quiz.h"

struct QuizPatches {
    std::string quizData; // PATCH 104, packed
    std::string codeData; // PATCH 105, packed
    std::string alternativesData; // PATCH 107, packed; empty when no answer accepts another text
};

// Serializes and packs the quiz, its codes and its other accepted answers. The player's codec reads at
// most 65535 input bytes, so the unpacked bytes and the packed stream of each
// resource must stay at or below that; otherwise an error says by how many
// bytes the quiz is too large. 1 on success.
int packQuizPatches(const Quiz *quiz, const std::string &sourceName, QuizPatches *patches,
                    MakerReport *report);

// Unpacks a packed stream; 1 on success.
int unpackPatch(const std::string &packed, std::string *bytes);
