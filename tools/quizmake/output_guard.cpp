#include "output_guard.h"

#include <windows.h>

#include "file_identity.h"
#include "maker_files.h"
#include "maker_options.h"
#include "quiz_media.h"

namespace {

// What the output is, when it is one of the files the quiz is made from;
// empty when it is none of them.
std::string inputAt(const std::string &output, const QuizSource *source, const std::string &player)
{
    if (sameFile(output, source->sourceName))
        return "the quiz's source";
    for (int i = 0; i < source->quiz.questionCount && i < MaxQuestions; ++i) {
        std::string number = std::to_string(i + 1);
        if (!source->media[i].path.empty() && sameFile(output, mediaFilePath(source, source->media[i])))
            return "the file of question[" + number + "].media";
        if (!source->reveal[i].path.empty() && sameFile(output, mediaFilePath(source, source->reveal[i])))
            return "the file of question[" + number + "].reveal-picture";
    }
    if (sameFile(output, player))
        return "the player the quiz is made from";
    if (sameFile(output, ownExePath()))
        return "quizmake itself";
    return std::string();
}

} // namespace

int checkQuizOutput(const std::string &output, const QuizSource *source, const std::string &player,
                    MakerReport *report)
{
    std::string folder = folderOfPath(output);
    if (!folder.empty() && !isFolder(folder)) {
        reportError(report, output, 0, "",
                    "the folder " + folder
                        + " does not exist: create it first, "
                          "or give another place after -o");
        return 0;
    }
    if (isFolder(output)) {
        reportError(report, output, 0, "",
                    "is a folder: give the quiz's file name after -o, such as "
                        + resolvedPath(output + "\\", "quiz.exe"));
        return 0;
    }
    // Windows would refuse to replace it anyway, and a file made read-only
    // is one its owner wanted kept.
    DWORD attributes = GetFileAttributesW(widen(output).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        reportError(report, output, 0, "",
                    "is read-only: clear Read-only in its Properties, or give the quiz "
                    "another name after -o");
        return 0;
    }
    std::string input = inputAt(output, source, player);
    if (!input.empty()) {
        reportError(report, output, 0, "",
                    "is " + input
                        + ": the quiz would replace it. Give the quiz a name "
                          "of its own after -o, such as "
                        + quizPathBeside(source->sourceName));
        return 0;
    }
    return 1;
}
