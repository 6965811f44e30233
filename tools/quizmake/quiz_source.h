// The quiz source file: TOML in UTF-8 that a teacher writes in any editor,
// read into the quiz record that the player's data format serializes, with
// every rule the player relies on checked here. Portable and free of file
// access, so that it can be tested natively and fuzzed: the media files that
// the source names are read afterwards by loadQuizMedia (quiz_media.h).
#pragma once

#include <cstddef>
#include <string>

#include "maker_report.h"
#include "quiz/quiz.h"

// One media file named by the source.
struct MediaFile {
    std::string path;  // as written in the source (UTF-8); empty when none
    int line;          // line of its field in the source
    std::string bytes; // the file's content, filled by loadQuizMedia
};

// Tens of kilobytes: made on the heap (std::make_unique). It starts as
// initQuizSource leaves it and releases its question list when it goes, so
// it is never copied.
struct QuizSource {
    std::string sourceName;         // the file as named on the command line
    std::string website;            // PATCH 106: the quiz's own http(s) address, empty for none
    Quiz quiz;                      // everything PATCH 104 and 105 hold
    MediaFile media[MaxQuestions];  // IMG 400+i, for question i (index i-1)
    MediaFile reveal[MaxQuestions]; // IMG 10400+i, the reveal picture

    QuizSource();
    ~QuizSource();
    QuizSource(const QuizSource &) = delete;
    QuizSource &operator=(const QuizSource &) = delete;
};

// Prepares a source record (initQuiz, no media); freeQuizSource releases its
// question list (again harmless: the destructor does too).
void initQuizSource(QuizSource *source);
void freeQuizSource(QuizSource *source);

// Parses the source text (length bytes, need not be NUL-terminated) into
// source, which initQuizSource prepared. sourceName names the file in the
// messages. Every error found is added to report (not only the first); gives
// 1 when there was none. Answers with spaces at either end are trimmed, with
// a warning: the player trims only the typed text, so such an answer could
// never be found. *readable (when given) is 1 when the text was read as
// TOML, so that every field was checked and the record holds what was
// right (a field in error is left empty, its media unnamed), and 0 when the
// reading stopped at its first mistake.
int parseQuizSource(const char *text, size_t length, const char *sourceName, QuizSource *source,
                    MakerReport *report, int *readable = nullptr);

// Names used in the source for the quiz kinds (QuizKind) and reveal modes
// (0 none, SecondPicture, CaptionText); null for a value without a name.
const char *quizKindName(int kind);
const char *revealModeName(int revealMode);
