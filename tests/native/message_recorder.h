// The native tests' side of the message seam: every showMessage call is kept
// in order instead of being shown.
#pragma once

#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
};

std::vector<RecordedMessage> &recordedMessages();
