// Placeholder until the score is written.
#include "judge/score.h"
void updateScore(const Quiz *, HWND) {}
