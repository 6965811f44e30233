// quizmake's message table: every message in both languages with the same
// places, and places filled as plain text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "maker_messages.h"
#include "message_counts.h"

namespace {

// The places {1}..{9} a text holds.
std::multiset<std::string> placesOf(const std::string &text)
{
    // A multiset counts repeats but ignores order, so a translation may swap {1} and {2}, yet
    // "{1}{1}" does not match a single "{1}".
    std::multiset<std::string> places;
    // Adding 2 to i, not subtracting 2 from the unsigned size, keeps texts shorter than three
    // characters from wrapping round to a huge bound.
    for (size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            places.insert(text.substr(i, 3));
    return places;
}

// The chosen language is shared by the whole program. Declare a guard before the first
// setMakerLanguage: its destructor puts the saved language back however the test ends.
struct LanguageGuard {
    MakerLanguage saved = makerLanguage();
    ~LanguageGuard()
    {
        setMakerLanguage(saved);
    }
};

} // namespace

TEST(MakerMessages, EveryMessageHasBothLanguagesWithTheSamePlaces)
{
    for (int id = 0; id < MessageCount; ++id) {
        const char *english = messageWords(id, EnglishWords);
        const char *french = messageWords(id, FrenchWords);
        // These two must stop the test, because placesOf below would build a std::string from a
        // null pointer.
        ASSERT_NE(english, nullptr) << "message " << id;
        ASSERT_NE(french, nullptr) << "message " << id;
        EXPECT_STRNE(english, "") << "message " << id;
        EXPECT_STRNE(french, "") << "message " << id;
        EXPECT_EQ(placesOf(english), placesOf(french)) << "message " << id << ": " << english;
    }
}

TEST(MakerMessages, IdsOutsideTheTableHaveNoWords)
{
    EXPECT_EQ(messageWords(-1, EnglishWords), nullptr);
    // Ids run from 0 to MessageCount - 1, so MessageCount is the first one past the end.
    EXPECT_EQ(messageWords(MessageCount, FrenchWords), nullptr);
}

TEST(MakerMessages, TheLanguageChoosesTheWords)
{
    LanguageGuard guard;
    setMakerLanguage(EnglishWords);
    EXPECT_EQ(message(MessageErrorLevel), "error");
    setMakerLanguage(FrenchWords);
    EXPECT_EQ(message(MessageErrorLevel), "erreur");
}

TEST(MakerMessages, PlacesAreFilledAsPlainText)
{
    struct Case {
        const char *words;
        const char *expected;
    };
    // Arguments: "a.toml", "{2}%s", "é".
    const Case cases[] = {
        {"{1}: error", "a.toml: error"},
        {"{2} then {1}", "{2}%s then a.toml"}, // an argument's own places stay as they are
        {"{3}{3}", u8"éé"},
        {"{4} has no argument", "{4} has no argument"},
        {"{0} {x} {12", "{0} {x} {12"},
        {"ends with {", "ends with {"},
        {"{1", "{1"},
        {"", ""},
    };
    // Three arguments are given, so {4} finds none and stays as written, as do {0}, {x} and a
    // place with no closing brace.
    for (const Case &c : cases)
        EXPECT_EQ(fillPlaces(c.words, {"a.toml", "{2}%s", u8"é"}), c.expected) << c.words;
}

TEST(MakerMessages, CountsTakeTheSingularAsTheirLanguageSays)
{
    LanguageGuard guard;
    struct Case {
        MakerLanguage language;
        long long count;
        const char *expected;
    };
    // Zero tells the languages apart: English keeps the singular for 1 alone, French uses it for 0
    // and 1.
    const Case cases[] = {
        {EnglishWords, 0, "0 warnings"},        {EnglishWords, 1, "1 warning"},
        {EnglishWords, 2, "2 warnings"},        {FrenchWords, 0, "0 avertissement"},
        {FrenchWords, 1, "1 avertissement"},    {FrenchWords, 2, "2 avertissements"},
        {FrenchWords, 90, "90 avertissements"},
    };
    for (const Case &c : cases) {
        setMakerLanguage(c.language);
        EXPECT_EQ(c.expected, countedMessage(c.count, MessageWarningsOne, MessageWarningsMany));
    }
}
