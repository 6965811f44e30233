// Which PATCH 106 bytes become the quiz's link: the one rule both players
// follow, on the bytes as they come out of the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quiz/quiz.h"
#include "quiz/quiz_website.h"

namespace {

// The pointer aims into the string itself, so it holds only while that string lives unchanged. The
// byte count travels apart, which lets rows with a NUL inside reach the calls whole.
const unsigned char *unsignedBytes(const std::string &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.data());
}

// An https address of exactly length bytes.
std::string addressOfLength(size_t length)
{
    // The start is 15 bytes long, so a length of 259 adds 244 letters. A length below 15 would
    // wrap the unsigned subtraction round to a huge count.
    std::string address = "https://a.test/";
    address.append(length - address.size(), 'p');
    return address;
}

TEST(QuizWebsite, OnlyHttpAndHttpsAddressesOfPrintableAsciiBecomeTheLink)
{
    // The bytes are a std::string because some rows hold a NUL and give their length. The address
    // value is both the result expected of the two calls and the choice between the text itself
    // and an empty link.
    struct Case {
        const char *what;
        std::string bytes;
        int address;
    } cases[] = {
        {"https", "https://www.ecole.test/cm1/", 1},
        {"http", "http://ecole.test", 1},
        {"query and fragment", "https://ecole.test/quiz?a=1&b=%C3%A9#fin", 1},
        {"scheme in capitals", "HTTPS://ECOLE.TEST/", 1},
        {"scheme in mixed letters", "Http://ecole.test/", 1},
        {"every printable byte but the space", "http://!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", 1},
        {"259 bytes", addressOfLength(259), 1},
        {"260 bytes", addressOfLength(260), 0},
        {"a long resource", addressOfLength(259) + std::string(5000, 'p'), 0},
        {"empty", "", 0},
        {"scheme alone", "https://", 0},
        {"http scheme alone", "http://", 0},
        {"no scheme", "www.ecole.test", 0},
        {"ftp", "ftp://ecole.test/quiz", 0},
        {"javascript", "javascript:alert(1)", 0},
        {"javascript named like a site", "javascript://ecole.test/%0aalert(1)", 0},
        {"data", "data:text/html,<b>x</b>", 0},
        {"file", "file:///C:/Windows/notepad.exe", 0},
        {"scheme without slashes", "https:ecole.test", 0},
        {"scheme after a space", " https://ecole.test", 0},
        {"space inside", "https://ecole.test/ma classe", 0},
        {"trailing space", "https://ecole.test/ ", 0},
        {"tab", "https://ecole.test/\tx", 0},
        {"line break", "https://ecole.test/\r\nx", 0},
        {"NUL inside", std::string("https://ecole.test/\0x", 21), 0},
        {"NUL at the end", std::string("https://ecole.test/\0", 20), 0},
        {"delete byte", "https://ecole.test/\x7f", 0},
        {"letter outside ASCII",
         "https://\xe9"
         "cole.test/",
         0},
        {"packed bytes", "\x30\x98\x8c\x70\x00", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rule alone is asked first, so a failing row shows whether the test of the bytes or
        // their storing went wrong.
        EXPECT_EQ(c.address, isWebsiteAddress(unsignedBytes(c.bytes), c.bytes.size()));

        Quiz quiz;
        initQuiz(&quiz);
        EXPECT_STREQ("", quiz.website);
        EXPECT_EQ(c.address, readQuizWebsite(&quiz, unsignedBytes(c.bytes), c.bytes.size()));
        // An accepted row must arrive whole: 259 characters and their NUL fill the 260 bytes of
        // the field exactly. A refused row must leave it empty.
        EXPECT_STREQ(c.address ? c.bytes.c_str() : "", quiz.website);
        EXPECT_STREQ(c.address ? c.bytes.c_str() : "", quizWebsite(&quiz));
    }
}

TEST(QuizWebsite, BytesThatAreNoAddressLeaveNoEarlierAddressBehind)
{
    Quiz quiz;
    initQuiz(&quiz);
    const std::string first = "https://ecole.test/";
    ASSERT_EQ(1, readQuizWebsite(&quiz, unsignedBytes(first), first.size()));
    const std::string damaged = "javascript:alert(1)";
    // The same record is used again on purpose: with a fresh one, a reader that merely skipped bad
    // bytes would pass too.
    EXPECT_EQ(0, readQuizWebsite(&quiz, unsignedBytes(damaged), damaged.size()));
    EXPECT_STREQ("", quiz.website);
    EXPECT_EQ(0, readQuizWebsite(&quiz, nullptr, 0));
    // The length of 12 promises bytes that a null pointer cannot give, so the pointer has to be
    // tested before anything is read.
    EXPECT_EQ(0, isWebsiteAddress(nullptr, 12));
}

// The header asks quizWebsite, not the field: a record filled some other
// way than by the loader still gives no link unless it holds an address.
TEST(QuizWebsite, TheLinkOfARecordIsItsAddressOrNothing)
{
    struct Case {
        const char *field;
        const char *link;
    } cases[] = {
        {"https://ecole.test/", "https://ecole.test/"},
        {"", ""},
        {"javascript:alert(1)", ""},
        {"www.ecole.test", ""},
        {"https://ecole.test/ma classe", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        Quiz quiz;
        initQuiz(&quiz);
        // The text goes straight into the field, past the test that readQuizWebsite makes.
        copyText(quiz.website, c.field);
        EXPECT_STREQ(c.link, quizWebsite(&quiz));
    }

    // A field without its NUL is not read past its 260 bytes.
    Quiz full;
    initQuiz(&full);
    // This has the form of the 259-byte address accepted above, so its length is the only reason
    // to refuse it.
    std::string address = addressOfLength(TextSize);
    memcpy(full.website, address.data(), TextSize);
    EXPECT_STREQ("", quizWebsite(&full));
}

} // namespace
