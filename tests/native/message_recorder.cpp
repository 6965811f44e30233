/*
 * Keeps copies of each message's text and caption in one list, built on first use.
 */
#include "message_recorder.h"

#include "quiz/platform_seam.h"

std::vector<RecordedMessage> &recordedMessages()
{
    static std::vector<RecordedMessage> messages;
    return messages;
}

void showMessage(const char *text, const char *caption)
{
    recordedMessages().push_back({text, caption});
}
