/*
 * Joins the message lists into one table indexed by MessageId and turns an id into text. message()
 * picks the words in the current language, a setting shared by the whole program, and fillPlaces()
 * copies them with the arguments put in. A change of language affects only the messages built
 * after it.
 */
#include "maker_messages.h"

#include <vector>

namespace {

struct MessageWords {
    const char *english;
    const char *french;
};

// An id is the index of its row, so the lists must come in the same order as in the enum; the
// assertion below compares only the counts.
const MessageWords Messages[] = {
#define MAKER_MESSAGE(id, english, french) {english, french},
#include "messages_command.def"
#include "messages_files.def"
#include "messages_source.def"
#include "messages_video.def"
#include "messages_alternatives.def"
#undef MAKER_MESSAGE
};
static_assert(sizeof(Messages) / sizeof(Messages[0]) == MessageCount, "one entry for each message id");

MakerLanguage currentLanguage = EnglishWords;

} // namespace

void setMakerLanguage(MakerLanguage language)
{
    currentLanguage = language;
}

MakerLanguage makerLanguage()
{
    return currentLanguage;
}

const char *messageWords(int id, MakerLanguage language)
{
    if (id < 0 || id >= MessageCount)
        return nullptr;
    return language == FrenchWords ? Messages[id].french : Messages[id].english;
}

std::string fillPlaces(const char *words, std::initializer_list<std::string> arguments)
{
    std::vector<const std::string *> values;
    for (const std::string &argument : arguments)
        values.push_back(&argument);
    std::string text;
    for (const char *c = words; *c; ++c) {
        // The tests run left to right, so the terminating zero ends them before anything past it
        // is read. With one argument, "{2}" is copied as written.
        if (c[0] == '{' && c[1] >= '1' && c[1] <= '9' && c[2] == '}'
            && static_cast<size_t>(c[1] - '1') < values.size()) {
            text += *values[c[1] - '1'];
            c += 2;
        } else {
            text += *c;
        }
    }
    return text;
}

std::string message(MessageId id, std::initializer_list<std::string> arguments)
{
    const char *words = messageWords(id, currentLanguage);
    return words ? fillPlaces(words, arguments) : std::string();
}
