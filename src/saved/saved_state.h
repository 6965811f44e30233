// The saved answers' part of the run's state: the file being read, where
// saving stands, what the file holds as far as the run knows, and the write
// and flush steps. One user-interface thread reads and writes it.
#pragma once

#include <cstdio>

#include "saved/answers_file.h"
#include "saved/saved_answers_format.h"

enum SavingState {
    SavingNotStarted, // the board is being laid out: the restore writes nothing
    SavingOn,         // every field exists; changes are saved as they are judged
    StoredAnswersKept // the layout ended early: the file is left as it was
};

struct SavedState {
    FILE *reading;      // the file being read while the board is laid out; none at other times
    SavingState saving; // whether a changed field is saved: not yet, yes, or never this run
    int savesHeld;      // saves held while many fields change at once (the fill of every field)
    // What the file holds as far as this run knows: the restored fields, then
    // each successful save. A failed save leaves it, so the fields then differ.
    char storedBytes[AnswersFileCapacity];
    int storedLength;
    AnswersFileWrite write; // the write step: none for WriteFile, or a test's replacement
    AnswersFileFlush flush; // the flush step: none for FlushFileBuffers, or a test's replacement
};

extern SavedState gSavedState;

// Closes the file being read and forgets where saving stood and what the
// file holds, as before the first board. The write and flush steps stay:
// they are the tests' settings (setAnswersFileWrite, setAnswersFileFlush),
// not the run's.
void resetSavedState();
