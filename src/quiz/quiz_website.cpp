#include "quiz/quiz_website.h"

#include <cstring>

namespace {

// The scheme's letters are compared in small letters, so "HTTPS://" is the
// same scheme as "https://".
int startsWithScheme(const unsigned char *bytes, size_t length, const char *scheme)
{
    size_t schemeLength = strlen(scheme);
    if (length < schemeLength)
        return 0;
    for (size_t i = 0; i < schemeLength; ++i) {
        unsigned char byte = bytes[i];
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<unsigned char>(byte - 'A' + 'a');
        if (byte != static_cast<unsigned char>(scheme[i]))
            return 0;
    }
    return 1;
}

// No space, no control byte, nothing outside ASCII: the address can't hide
// a second word or a line break from the shell or the page.
int isPrintableWithoutSpace(const unsigned char *bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (bytes[i] < 33 || bytes[i] > 126)
            return 0;
    return 1;
}

} // namespace

int isWebsiteAddress(const unsigned char *bytes, size_t length)
{
    if (!bytes || length > MaxWebsiteLength || !isPrintableWithoutSpace(bytes, length))
        return 0;
    size_t scheme = startsWithScheme(bytes, length, "https://")  ? 8
                    : startsWithScheme(bytes, length, "http://") ? 7
                                                                 : 0;
    return scheme != 0 && length > scheme;
}

int readQuizWebsite(Quiz *quiz, const unsigned char *bytes, size_t length)
{
    quiz->website[0] = '\0';
    if (!isWebsiteAddress(bytes, length))
        return 0;
    memcpy(quiz->website, bytes, length);
    quiz->website[length] = '\0';
    return 1;
}

const char *quizWebsite(const Quiz *quiz)
{
    const unsigned char *address = reinterpret_cast<const unsigned char *>(quiz->website);
    return isWebsiteAddress(address, strnlen(quiz->website, TextSize)) ? quiz->website : "";
}
