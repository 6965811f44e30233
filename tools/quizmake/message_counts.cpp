/*
 * Chooses between a message's singular and plural by the language's rule and fills in the count.
 */
#include "message_counts.h"

int takesSingular(long long count, MakerLanguage language)
{
    return count == 1 || (language == FrenchWords && count == 0);
}

std::string countedMessage(long long count, MessageId one, MessageId many)
{
    return message(takesSingular(count, makerLanguage()) ? one : many, {std::to_string(count)});
}
