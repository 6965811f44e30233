/*
 * Holds the single saved-answers state; a reset zeroes storedLength but does not wipe storedBytes.
 */
#include "saved/saved_state.h"

SavedState gSavedState = {};

void resetSavedState()
{
    if (gSavedState.reading)
        fclose(gSavedState.reading);
    gSavedState.reading = nullptr;
    gSavedState.saving = SavingNotStarted;
    gSavedState.savesHeld = 0;
    gSavedState.storedLength = 0;
}
