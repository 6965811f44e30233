// The Windows tests' side of the seams: messages, website openings and the
// close's Retry / Cancel questions are recorded in order instead of shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
};

std::vector<RecordedMessage> &recordedMessages();
std::vector<std::string> &openedWebsites();

// Every Retry / Cancel question asked, and who answers it: by default
// Cancel; a test may set an answerer that acts (makes a file writable, say)
// and answers 1 for Retry.
std::vector<RecordedMessage> &askedRetryQuestions();
std::function<int(const RecordedMessage &)> &retryAnswerer();
