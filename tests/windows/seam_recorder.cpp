/*
 * Keeps what the seam functions are given in function-local statics, handed out by reference, so a
 * test reads, clears or replaces the very objects they use. Entries stay until a test clears them.
 */
#include "seam_recorder.h"

#include "quiz/platform_seam.h"
#include "saved/saved_answers.h"
#include "shell/header.h"

std::vector<RecordedMessage> &recordedMessages()
{
    static std::vector<RecordedMessage> messages;
    return messages;
}

std::vector<std::string> &openedWebsites()
{
    static std::vector<std::string> addresses;
    return addresses;
}

void showMessage(const char *text, const char *caption)
{
    recordedMessages().push_back({text, caption});
}

void openWebsite(const char *address)
{
    openedWebsites().push_back(address);
}

std::vector<RecordedMessage> &askedRetryQuestions()
{
    static std::vector<RecordedMessage> questions;
    return questions;
}

std::function<int(const RecordedMessage &)> &retryAnswerer()
{
    static std::function<int(const RecordedMessage &)> answerer;
    return answerer;
}

int askRetryOrCancel(HWND, const char *text, const char *caption)
{
    // Recorded before it is answered, so the answerer already finds its question in the list;
    // without an answerer, 0 means Cancel.
    askedRetryQuestions().push_back({text, caption});
    return retryAnswerer() ? retryAnswerer()(askedRetryQuestions().back()) : 0;
}
