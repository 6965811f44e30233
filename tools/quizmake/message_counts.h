// A count said with its noun in the current language: "1 question",
// "2 questions". English takes the singular for 1 alone ("0 warnings"),
// French for 0 and 1 ("0 avertissement").
#pragma once

#include <string>

#include "maker_messages.h"

// 1 when count takes the singular in language.
int takesSingular(long long count, MakerLanguage language);

// The message one or many, by count, its place {1} filled with count.
std::string countedMessage(long long count, MessageId one, MessageId many);
