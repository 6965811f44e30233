#include <windows.h>

#include "quiz/quiz.h"
