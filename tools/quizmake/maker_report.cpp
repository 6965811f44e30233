/*
 * Turns each problem into one line of text and appends it to the errors or the warnings of the
 * caller's MakerReport, in the order reported. Both entry points share one formatter and differ
 * only in the level word and the list they add to.
 */
#include "maker_report.h"

#include "maker_messages.h"

namespace {

std::string formatMessage(const std::string &level, const std::string &file, int line,
                          const std::string &field, const std::string &text)
{
    std::string said = file;
    if (line > 0)
        said += ":" + std::to_string(line);
    said += ": " + level + ": ";
    if (!field.empty())
        said += field + ": ";
    return said + text;
}

} // namespace

void reportError(MakerReport *report, const std::string &file, int line, const std::string &field,
                 const std::string &text)
{
    report->errors.push_back(formatMessage(message(MessageErrorLevel), file, line, field, text));
}

void reportWarning(MakerReport *report, const std::string &file, int line, const std::string &field,
                   const std::string &text)
{
    report->warnings.push_back(formatMessage(message(MessageWarningLevel), file, line, field, text));
}
