// A quiz record on the maker's heap whose question list goes with it. The
// record and its list are the player's (initQuiz, freeQuestions); the maker
// only wraps their lifetime.
#pragma once

#include "quiz/quiz.h"

struct QuizOwner {
    Quiz quiz;

    QuizOwner()
    {
        initQuiz(&quiz);
    }
    ~QuizOwner()
    {
        freeQuestions(&quiz);
    }
    QuizOwner(const QuizOwner &) = delete;
    QuizOwner &operator=(const QuizOwner &) = delete;
};
