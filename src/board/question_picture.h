// The picture box of a picture question: which picture it shows and where.
#pragma once

#include <windows.h>

// Picture resource resourceNumber (400 + i, the question's own; 10400 + i,
// its reveal) fitted into the 210 x 210 square; none when it is missing or
// can't be decoded. The caller owns the bitmap.
HBITMAP questionPicture(int resourceNumber);

// Question's box takes bitmap, or no picture when bitmap is none, and the
// bitmap it showed before is deleted. The box is centred at the bitmap's
// size in the question's 210 x 210 square, or fills the square without a
// picture, where the square now lies on the scrolled board. Without a box,
// bitmap is deleted.
void showQuestionPicture(HWND board, int question, HBITMAP bitmap);
