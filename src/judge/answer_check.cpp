// Placeholder until the answer check is written.
#include "judge/answer_check.h"
void checkAnswerField(const Quiz *, HWND, int) {}
