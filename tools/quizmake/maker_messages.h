// Every word quizmake says, in English and in French, in one table. Each
// group of messages is kept in a list of its own (messages_*.def, one line
// per message: MAKER_MESSAGE(Id, "English", "Français")), and the lists are
// joined here into one enum and one table, so a message is written once and
// a test can walk every message of the program.
//
// Both words are u8 literals: the build's strings are Windows-1252 (the
// player's), but quizmake speaks UTF-8 (maker_console.h).
//
// A message may hold the places {1} to {9}: message() puts its arguments
// there as plain text (an argument is never read for places of its own), so a
// file name or a quiz text can never change the words around it.
#pragma once

#include <initializer_list>
#include <string>

enum MessageId {
#define MAKER_MESSAGE(id, english, french) id,
#include "messages_command.def"
#include "messages_files.def"
#include "messages_source.def"
#include "messages_video.def"
#include "messages_alternatives.def"
#undef MAKER_MESSAGE
    MessageCount
};

enum MakerLanguage { EnglishWords = 0, FrenchWords = 1 };

// The language of every message from now on (English until set).
void setMakerLanguage(MakerLanguage language);
MakerLanguage makerLanguage();

// The message's words in the given language, places left as they are; null
// for an id outside the table.
const char *messageWords(int id, MakerLanguage language);

// words with their places filled: {n} is the n-th argument, a place without
// an argument is left as written.
std::string fillPlaces(const char *words, std::initializer_list<std::string> arguments);

// The message in the current language, its places filled.
std::string message(MessageId id, std::initializer_list<std::string> arguments = {});
