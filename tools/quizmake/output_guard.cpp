#include "output_guard.h"

#include <memory>

#include "earlier_output.h"
#include "earlier_quiz.h"
#include "maker_files.h"
#include "maker_messages.h"
#include "maker_options.h"
#include "maker_platform.h"
#include "quiz_media.h"
#include "quiz_owner.h"

namespace {

// What the output is, when it is one of the files the quiz is made from;
// empty when it is none of them.
std::string inputAt(const std::string &output, const QuizSource *source, const std::string &player)
{
    if (sameFile(output, source->sourceName))
        return message(MessageInputSource);
    for (int i = 0; i < source->quiz.questionCount && i < MaxQuestions; ++i) {
        std::string number = std::to_string(i + 1);
        if (!source->media[i].path.empty() && sameFile(output, mediaFilePath(source, source->media[i])))
            return message(MessageInputMedia, {number});
        if (!source->reveal[i].path.empty() && sameFile(output, mediaFilePath(source, source->reveal[i])))
            return message(MessageInputReveal, {number});
    }
    if (sameFile(output, player))
        return message(MessageInputPlayer);
    if (sameFile(output, ownProgramPath()))
        return message(MessageInputQuizmake);
    return std::string();
}

// A file at the output that quizmake did not make is the teacher's: it is
// replaced only when she says so.
int outputMayBeReplaced(const std::string &output, int force, MakerReport *report)
{
    if (force)
        return 1;
    std::unique_ptr<QuizOwner> earlier = std::make_unique<QuizOwner>();
    SystemError error = 0;
    int status = inspectOutput(output, &earlier->quiz, &error);
    if (status == EarlierNotAQuiz) {
        reportError(report, output, 0, "", message(MessageOutputNotQuiz));
        return 0;
    }
    if (status == EarlierFileUnreadable) {
        reportError(report, output, 0, "", message(MessageOutputUnreadable, {systemErrorText(error)}));
        return 0;
    }
    return 1;
}

} // namespace

int checkQuizOutput(const std::string &output, const QuizSource *source, const std::string &player, int force,
                    MakerReport *report)
{
    std::string folder = folderOfPath(output);
    if (!folder.empty() && !isFolder(folder)) {
        reportError(report, output, 0, "", message(MessageOutputFolderMissing, {folder}));
        return 0;
    }
    if (isFolder(output)) {
        reportError(report, output, 0, "",
                    message(MessageOutputIsFolder, {resolvedPath(output + PathSeparator, "quiz.exe")}));
        return 0;
    }
    // Windows would refuse to replace it anyway, and a file made read-only
    // is one its owner wanted kept.
    if (isReadOnlyFile(output)) {
        reportError(report, output, 0, "",
                    message(MessageOutputReadOnly, {message(PlatformWords.makeWritable)}));
        return 0;
    }
    std::string input = inputAt(output, source, player);
    if (!input.empty()) {
        reportError(report, output, 0, "",
                    message(MessageOutputIsInput, {input, quizPathBeside(source->sourceName)}));
        return 0;
    }
    if (!hasQuizEnding(output)) {
        reportError(report, output, 0, "",
                    message(MessageOutputNotExe, {quizPathBeside(source->sourceName)}));
        return 0;
    }
    return outputMayBeReplaced(output, force, report);
}
