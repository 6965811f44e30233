// Starting the quiz over, for the next pupil on a shared computer.
#pragma once

#include <windows.h>

// Empties every answer field of board and judges each again, so every
// verdict label reads "?" and every caption is cleared; puts each picture
// question's own picture back in place of a revealed second picture; shows
// the score and code of a fresh start; then saves, so the answers file holds
// a "*" line for each field. Nothing when there is no quiz or no board.
void clearAllAnswers(HWND board);
