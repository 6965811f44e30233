// Placeholder until the saved answers are written.
#include "saved/saved_answers.h"
void answersFileName(char name[260]) { name[0] = 0; }
void saveAnswers() {}
int openSavedAnswers() { return 0; }
void readSavedAnswer(char answer[260]) { answer[0] = 0; }
void closeSavedAnswers() {}
