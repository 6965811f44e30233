#include "maker_report.h"

namespace {

std::string formatMessage(const char *level, const std::string &file, int line, const std::string &field,
                          const std::string &text)
{
    std::string message = file;
    if (line > 0)
        message += ":" + std::to_string(line);
    message += std::string(": ") + level + ": ";
    if (!field.empty())
        message += field + ": ";
    return message + text;
}

} // namespace

void reportError(MakerReport *report, const std::string &file, int line, const std::string &field,
                 const std::string &text)
{
    report->errors.push_back(formatMessage("error", file, line, field, text));
}

void reportWarning(MakerReport *report, const std::string &file, int line, const std::string &field,
                   const std::string &text)
{
    report->warnings.push_back(formatMessage("warning", file, line, field, text));
}
