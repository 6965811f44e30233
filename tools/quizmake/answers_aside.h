// The pupils' answers file beside a quiz that quizmake replaces. The player
// keeps a quiz's answers in NAME.txt beside NAME.exe and gives its lines to
// the answer fields in order, so a rebuilt quiz whose questions moved would
// show each pupil's old answers under other questions. Such a file is moved
// out of the way to "NAME (ancienne version).txt" (a number is added when
// that name is taken), where the teacher still finds it; one that fits the
// new questions stays.
#pragma once

#include <string>

#include "maker_messages.h"
#include "maker_report.h"
#include "quiz/quiz.h"

struct AnswersAside {
    std::string answers; // the answers file beside the output
    std::string aside;   // where it went; empty when it stays
    MessageId reason;    // the words that say why it went
};

// Before the quiz takes the output's place. earlierStatus and earlier: what
// inspectOutput found at the output (earlier_output.h); made: the new quiz.
// The file stays only beside an earlier quiz whose answers fit made
// (answersFit); beside anything else it is no answers file of this quiz,
// and would be read as one. 1 when the make may go on; 0 with an error when
// the file had to move and could not.
int setAnswersAside(const std::string &output, int earlierStatus, const Quiz *earlier, const Quiz *made,
                    AnswersAside *aside, MakerReport *report);

// Once the quiz is in place: the warning that says where the answers went.
void reportAnswersAside(const AnswersAside *aside, MakerReport *report);

// When the quiz could not take the output's place: the file goes back.
void putAnswersBack(const AnswersAside *aside);
