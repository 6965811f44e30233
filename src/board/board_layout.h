// The board's one layout pass: every control of every question, created in
// the order that is also their z-order and tab order.
#pragma once

#include <windows.h>

// Creates the controls of the run's quiz in board, restores the saved
// answers and judges every field once. Always TRUE, the answer that lets the
// dialog manager give the first tab stop the focus.
INT_PTR layOutBoard(HWND board);
