// The maker's messages: errors stop it before anything is written, warnings
// are printed and the quiz is made all the same.
#pragma once

#include <string>
#include <vector>

struct MakerReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// "FILE:LINE: error: FIELD: TEXT"; the line is left out when it is 0 (a
// message about the whole file) and the field when it is empty.
void reportError(MakerReport *report, const std::string &file, int line, const std::string &field,
                 const std::string &text);
void reportWarning(MakerReport *report, const std::string &file, int line, const std::string &field,
                   const std::string &text);
