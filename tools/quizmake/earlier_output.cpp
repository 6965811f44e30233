/*
 * Turns the outcome of mapping the output into an EarlierQuiz status, and lets readEarlierQuiz
 * judge the bytes only when there are some.
 */
#include "earlier_output.h"

#include "earlier_quiz.h"

int inspectOutput(const std::string &path, Quiz *quiz, SystemError *error)
{
    *error = 0;
    MappedFile file;
    int mapped = mapFile(path, &file, error);
    if (mapped == MapMissing)
        return NoEarlierFile;
    if (mapped == MapFailed)
        return EarlierFileUnreadable;
    // An empty file is no quiz.
    int status = file.size > 0 ? readEarlierQuiz(file.bytes, file.size, quiz) : EarlierNotAQuiz;
    unmapFile(&file);
    return status;
}
