// Placeholder until the saved answers are written.
#include "saved/saved_answers_format.h"
void answersFileNameFromPath(const char *, char name[260]) { name[0] = 0; }
void readAnswerLine(FILE *, char answer[260]) { answer[0] = 0; }
