/*
 * Decides whether the answers file beside the output may stay, and moves it to a free name if not.
 * The three public functions share one AnswersAside: setAnswersAside fills it before the output is
 * replaced, then either reportAnswersAside or putAnswersBack acts on it, depending on how the
 * replacement went. An empty aside path means that nothing was moved, and both then do nothing.
 */
#include "answers_aside.h"

#include "earlier_quiz.h"
#include "maker_files.h"
#include "maker_platform.h"
#include "saved/saved_answers_format.h"

namespace {

// The teacher reads these names in her folder, in French whatever language
// quizmake speaks.
const char AsideWords[] = " (ancienne version";
const char AnswersEnding[] = ".txt";
enum { MostAsideNames = 999 };

// The player's own rule on the output's file name (its folder kept).
std::string answersBeside(const std::string &output)
{
    std::string folder = folderOfPath(output);
    char name[TextSize];
    answersFileNameFromPath(output.substr(folder.size()).c_str(), name);
    return folder + name;
}

// "capitales (ancienne version).txt", then "capitales (ancienne version 2).txt"...
std::string asideName(const std::string &answers, int number)
{
    // sizeof counts the closing zero, hence the - 1: "capitales.txt" loses 4 of its 13 characters
    // and leaves "capitales".
    std::string base = answers.substr(0, answers.size() - (sizeof AnswersEnding - 1));
    std::string words = AsideWords;
    if (number > 1)
        words += " " + std::to_string(number);
    return base + words + ")" + AnswersEnding;
}

// The status is tested first because the earlier questions are compared only when they were read
// in full.
int fitsTheNewQuiz(int earlierStatus, const Quiz *earlier, const Quiz *made)
{
    return earlierStatus == EarlierQuizRead && answersFit(earlier, made);
}

} // namespace

int setAnswersAside(const std::string &output, int earlierStatus, const Quiz *earlier, const Quiz *made,
                    AnswersAside *aside, MakerReport *report)
{
    aside->answers = answersBeside(output);
    aside->aside.clear();
    // A damaged quiz is still a quiz, so the file beside it counts as its answers; beside anything
    // else it is called a stray.
    int knownQuiz = earlierStatus == EarlierQuizRead || earlierStatus == EarlierQuizDamaged;
    aside->reason = knownQuiz ? MessageAnswersSetAside : MessageStrayAnswersSetAside;
    if (!pathExists(aside->answers) || isFolder(aside->answers)
        || fitsTheNewQuiz(earlierStatus, earlier, made))
        return 1;
    // The move itself finds out whether a name is taken, with no separate check beforehand. A
    // taken name leads to the next number, up to 999; any other failure ends the search at once
    // with the system's error.
    for (int number = 1; number <= MostAsideNames; ++number) {
        std::string to = asideName(aside->answers, number);
        SystemError error = 0;
        int taken = 0;
        if (moveToNewName(aside->answers, to, &error, &taken)) {
            aside->aside = to;
            return 1;
        }
        if (!taken) {
            reportError(report, aside->answers, 0, "",
                        message(MessageAnswersNotRenamed, {systemErrorText(error)}));
            return 0;
        }
    }
    reportError(report, aside->answers, 0, "",
                message(MessageNoNameForAnswers,
                        {asideName(aside->answers, 1), asideName(aside->answers, MostAsideNames)}));
    return 0;
}

void reportAnswersAside(const AnswersAside *aside, MakerReport *report)
{
    if (aside->aside.empty())
        return;
    std::string name = aside->aside.substr(folderOfPath(aside->aside).size());
    reportWarning(report, aside->answers, 0, "", message(aside->reason, {name}));
}

void putAnswersBack(const AnswersAside *aside)
{
    // Required by the call but not looked at: if the move back fails, the answers simply keep
    // their aside name.
    SystemError error = 0;
    int taken = 0;
    if (!aside->aside.empty())
        moveToNewName(aside->aside, aside->answers, &error, &taken);
}
