// French quiz sentences the benchmarks build their texts from, so that the
// codec and the player meet the words, accents and repeats of real quizzes.
// Windows-1252 once compiled (the build's charset flags).
#pragma once

#include <cstdint>
#include <string>

// Question-like sentences, answers and captions, each well under 259 bytes.
extern const char *const FrenchSentences[];
extern const int FrenchSentenceCount;

// A deterministic text of at most maxLength bytes: sentences picked one after
// another by a small generator started from seed, joined by spaces.
std::string frenchText(uint32_t *seed, int maxLength);
