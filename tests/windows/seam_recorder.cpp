#include "seam_recorder.h"

#include "quiz/platform_seam.h"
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
