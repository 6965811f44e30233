// The Windows tests' side of the seams: messages and website openings are
// recorded in order instead of shown.
#pragma once

#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
};

std::vector<RecordedMessage> &recordedMessages();
std::vector<std::string> &openedWebsites();
