// The quiz's own website (PATCH 106, optional): plain bytes, the address
// itself with no NUL. The header shows it as its link and opens it on a
// click, so only an address a browser opens as a web page is taken: the
// rule is here once, for the loaders of both players and for the header.
#pragma once

#include <cstddef>

#include "quiz/quiz.h"

// The longest address: it fits a 260-byte text with its NUL.
enum { MaxWebsiteLength = TextSize - 1 };

// 1 when the length bytes are an address the players show and open:
// "http://" or "https://" (the scheme in any letter case, as addresses
// allow), then at least one more byte; every byte printable ASCII other
// than the space (33 to 126), so no control byte, NUL or letter outside
// ASCII; at most MaxWebsiteLength bytes. 0 for anything else.
int isWebsiteAddress(const unsigned char *bytes, size_t length);

// Takes the resource's bytes as the quiz's website when they are an
// address; otherwise the website is left empty, as if there were none. 1
// when it was taken.
int readQuizWebsite(Quiz *quiz, const unsigned char *bytes, size_t length);

// The address the header shows and opens: the quiz's website when it is an
// address, else "" (nothing shown, nothing opened).
const char *quizWebsite(const Quiz *quiz);
