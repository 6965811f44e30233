// The board's part of the run's state: the answer fields' chained procedure,
// the controls found so far, the fixed brushes and button icons, the holds of
// the score and of the paints, and the fields' bytes for the saved answers.
// One user-interface thread reads and writes it.
#pragma once

#include <windows.h>

#include "board/board_ids.h"
#include "saved/saved_answers_format.h"

enum {
    FirstKeptId = AnswerFieldBase + 1, // field 1
    LastKeptId = PictureBoxBase + 90,  // the last picture box
    KeptIds = LastKeptId - FirstKeptId + 1
};

struct BoardState {
    WNDPROC editProc;    // the platform's edit procedure that every answer field chains to
    HWND keptBoard;      // the board whose controls are kept below
    HWND kept[KeptIds];  // controls by id from field 1 to the last picture box, once found
    HBRUSH rightBrush;   // fixed fills, each made when first asked for and kept,
    HBRUSH anagramBrush; // so that no paint creates a graphics object
    HBRUSH wrongBrush;
    HBRUSH questionBrush;
    HBRUSH boardBrush;         // the fill of the quiz's own colour, made again only when the colour changes
    COLORREF boardBrushColour; // the colour boardBrush was made of
    HICON playIcon;            // the play and stop icons as the buttons show them, made
    HICON stopIcon;            // at the first media layout and kept
    int scoreHeld;             // score updates wait for releaseScoreUpdates
    int scorePending;          // an update was asked for while held
    HWND paintsHeld;           // the board whose paints wait for releaseBoardPaints, if any
    int heldChangeCount;       // the changes noted while held
    int heldChanges[KeptIds];  // by id from field 1: the number of its last change while held, or 0
    char fieldBytes[AnswersFileCapacity]; // the fields as the file's bytes, to compare or to save
};

extern BoardState gBoardState;

// Forgets the fields' procedure, the kept controls and the holds, as
// before the first board. The brushes and icons stay: they are the same for
// every board of the process, so they are made once.
void resetBoardState();
