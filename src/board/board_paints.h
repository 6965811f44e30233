// The board's paints held while F1 fills every unsolved field at once.
#pragma once

#include <windows.h>

// While held, the board and its controls draw nothing: each field taking
// the focus and each label given a text would otherwise paint at once,
// most of them outside the board's view, and only the last state of each is
// seen. The changes are noted instead, and the release repaints each
// changed control in the board's view as its change would have, in its
// final state and in the order of the last changes (a label paints at once,
// over the labels it overlaps; a field is marked to be painted with the
// others), so that the screen ends as it would have without the hold. A
// control outside the view is painted when scrolling brings it in, as
// always. The hold only starts when nothing waits to be painted, since
// turning the redraw off throws that away, and never on a video board.
void holdBoardPaints(HWND board);
void releaseBoardPaints(HWND board);
int boardPaintsHeld(HWND board);

// Called before board control id's text changes: noted while the paints are
// held. A change the hold can't repaint that way (a control that isn't
// kept) ends the hold first, as does one that reaches beyond its control
// (noteBoardChange: a picture box given a new picture and moved).
void noteControlChange(HWND board, int id);
void noteBoardChange(HWND board);
