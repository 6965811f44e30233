// The start-up and F1 benchmark driver, run under Wine: each mode does one
// measurement and prints one line "ms=<milliseconds> peak_kB=<kilobytes>".
#pragma once

#include <windows.h>

// The answer every field of the F1 quiz is filled with: 259 characters,
// unlike every stored answer, so all 180 fields stay unsolved.
extern const char FillTypedText[];

double millisecondsSince(LARGE_INTEGER start);
LARGE_INTEGER now();
unsigned long peakKilobytes(HANDLE process);
void printResult(double milliseconds, unsigned long peakKb);

// Floors, measured inside this process from the quiz executable's own data.
int pictureFloor(const char *quizPath);
int controlFloor(const char *quizPath);
int fillFloor(const char *quizPath);
