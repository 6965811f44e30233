#include "board/layout.h"
#include "quiz/quiz.h"
