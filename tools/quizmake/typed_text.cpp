#include "typed_text.h"

#include <cstring>
#include <vector>

#include "cp1252.h"
#include "maker_messages.h"
#include "utf8.h"

namespace {

struct Typographic {
    unsigned int first, last; // a range of code points
    TypedChange kind;
    const char *typed; // what a keyboard types in its place
    const char *shown; // in a shown text, when Windows-1252 lacks it; null: kept
};

const Typographic Typographics[] = {
    {0x0009, 0x0009, TabTyped, " ", " "},
    {0x00A0, 0x00A0, SpaceTyped, " ", nullptr},
    {0x00AB, 0x00AB, GuillemetsTyped, "", nullptr},
    {0x00AD, 0x00AD, InvisibleTyped, "", nullptr},
    {0x00B4, 0x00B4, ApostropheTyped, "'", nullptr},
    {0x00BB, 0x00BB, GuillemetsTyped, "", nullptr},
    {0x02BC, 0x02BC, ApostropheTyped, "'", u8"\u2019"},
    {0x2000, 0x2006, SpaceTyped, " ", " "},
    {0x2007, 0x2007, SpaceTyped, " ", u8"\u00A0"},
    {0x2008, 0x200A, SpaceTyped, " ", " "},
    {0x200B, 0x200F, InvisibleTyped, "", ""},
    {0x2010, 0x2011, DashTyped, "-", "-"},
    {0x2012, 0x2012, DashTyped, "-", u8"\u2013"},
    {0x2013, 0x2014, DashTyped, "-", nullptr},
    {0x2015, 0x2015, DashTyped, "-", u8"\u2014"},
    {0x2018, 0x201A, ApostropheTyped, "'", nullptr},
    {0x201B, 0x201B, ApostropheTyped, "'", u8"\u2018"},
    {0x201C, 0x201E, QuoteTyped, "\"", nullptr},
    {0x201F, 0x201F, QuoteTyped, "\"", u8"\u201C"},
    {0x2026, 0x2026, EllipsisTyped, "...", nullptr},
    {0x202F, 0x202F, SpaceTyped, " ", u8"\u00A0"},
    {0x2032, 0x2032, ApostropheTyped, "'", "'"},
    {0x2033, 0x2033, QuoteTyped, "\"", "\""},
    {0x2039, 0x203A, GuillemetsTyped, "", nullptr},
    {0x205F, 0x205F, SpaceTyped, " ", " "},
    {0x2060, 0x2060, InvisibleTyped, "", ""},
    {0x2212, 0x2212, DashTyped, "-", "-"},
    {0x3000, 0x3000, SpaceTyped, " ", " "},
    {0xFEFF, 0xFEFF, InvisibleTyped, "", ""},
};

const MessageId Reasons[TypedChangeCount] = {
    MessageTypedApostrophe, MessageTypedQuote, MessageTypedGuillemets, MessageTypedSpace,
    MessageTypedTab,        MessageTypedDash,  MessageTypedEllipsis,   MessageTypedInvisible};

// The kinds whose characters can't be seen: the reason names their code points.
int invisibleKind(TypedChange kind)
{
    return kind == SpaceTyped || kind == InvisibleTyped || kind == TabTyped;
}

const Typographic *typographicOf(unsigned int point)
{
    for (const Typographic &t : Typographics)
        if (point >= t.first && point <= t.last)
            return &t;
    return nullptr;
}

// One character of a text, as written and decoded.
struct Character {
    unsigned int point;
    std::string written;
};

// The characters of a UTF-8 text; the bytes from the first that is not
// UTF-8 on stay together as one unknown character, for the conversion to
// Windows-1252 to refuse.
std::vector<Character> charactersOf(const std::string &utf8)
{
    std::vector<Character> characters;
    size_t at = 0;
    while (at < utf8.size()) {
        unsigned int point = 0;
        size_t size = decodeUtf8(utf8.data() + at, utf8.size() - at, &point);
        if (size == 0) {
            characters.push_back({0xFFFFFFFFu, utf8.substr(at)});
            break;
        }
        characters.push_back({point, utf8.substr(at, size)});
        at += size;
    }
    return characters;
}

int isSpace(unsigned int point)
{
    const Typographic *t = typographicOf(point);
    return point == ' ' || (t && (t->kind == SpaceTyped || t->kind == TabTyped));
}

int isGuillemet(unsigned int point)
{
    const Typographic *t = typographicOf(point);
    return t && t->kind == GuillemetsTyped;
}

int isOpeningGuillemet(unsigned int point)
{
    return point == 0x00AB || point == 0x2039;
}

// Marks each guillemet and the spaces inside it, which go together.
std::vector<char> guillemetsAndTheirSpaces(const std::vector<Character> &characters)
{
    std::vector<char> dropped(characters.size(), 0);
    for (size_t i = 0; i < characters.size(); ++i) {
        if (!isGuillemet(characters[i].point))
            continue;
        dropped[i] = 1;
        if (isOpeningGuillemet(characters[i].point)) {
            for (size_t j = i + 1; j < characters.size() && isSpace(characters[j].point); ++j)
                dropped[j] = 1;
        } else {
            for (size_t j = i; j > 0 && isSpace(characters[j - 1].point); --j)
                dropped[j - 1] = 1;
        }
    }
    return dropped;
}

// Adds item to a list of items apart by separator, unless it is there.
void noteOnce(std::string *list, const std::string &item, const char *separator = " ")
{
    std::string apart = std::string(separator) + *list + separator;
    if (apart.find(separator + item + separator) == std::string::npos)
        *list += (list->empty() ? "" : separator) + item;
}

// What a French keyboard types: the printable ASCII, the accented letters
// of its keys (é è ç à ù), those of its two dead keys ^ and ¨ in both cases,
// and the signs of its keys (² ° £ ¤ µ § €). The dead keys behind AltGr (`
// and ~) and the Alt codes are left out: a pupil doesn't know them.
const char KeyboardCharacters[] = u8"éèçàù âêîôû ÂÊÎÔÛ äëïöüÿ ÄËÏÖÜ ²°£¤µ§€¨";

int keyboardTypes(unsigned int point)
{
    if (point >= 0x20 && point <= 0x7E)
        return 1;
    std::string character;
    appendUtf8(&character, point);
    return strstr(KeyboardCharacters, character.c_str()) != nullptr;
}

// What a pupil types for a character the keyboard lacks: the small letter
// of a capital whose small letter is on the keyboard (é for É: the quiz
// ignores the case of a to z only), else the plain letters (oe for œ, n for
// ñ). Empty when there is nothing to type instead.
std::string typedInstead(unsigned int point)
{
    if (point >= 0xC0 && point <= 0xDE && keyboardTypes(point + 0x20)) {
        std::string small;
        appendUtf8(&small, point + 0x20);
        return small;
    }
    const char *letters = plainLetters(point);
    return letters ? letters : "";
}

} // namespace

TypedAnswer typedAnswer(const std::string &utf8)
{
    TypedAnswer typed {};
    std::vector<Character> characters = charactersOf(utf8);
    std::vector<char> dropped = guillemetsAndTheirSpaces(characters);
    for (size_t i = 0; i < characters.size(); ++i) {
        const Character &c = characters[i];
        const Typographic *t = typographicOf(c.point);
        if (dropped[i] && !isGuillemet(c.point))
            continue; // a space inside guillemets, said with them
        if (!t) {
            typed.text += c.written;
            continue;
        }
        if (invisibleKind(t->kind))
            noteOnce(&typed.codes[t->kind], codePointName(c.point));
        noteOnce(&typed.seen[t->kind], c.written);
        typed.text += t->typed;
    }
    typed.changed = typed.text != utf8;
    return typed;
}

std::string typedChangeReasons(const TypedAnswer &typed)
{
    std::string reasons;
    for (int kind = 0; kind < TypedChangeCount; ++kind) {
        if (typed.seen[kind].empty())
            continue;
        const std::string &named =
            invisibleKind(static_cast<TypedChange>(kind)) ? typed.codes[kind] : typed.seen[kind];
        reasons += (reasons.empty() ? "" : message(MessageReasonsApart)) + message(Reasons[kind], {named});
    }
    return reasons;
}

std::string shownText(const std::string &utf8, int *tabs)
{
    *tabs = 0;
    std::string shown;
    for (const Character &c : charactersOf(utf8)) {
        const Typographic *t = typographicOf(c.point);
        if (c.point == '\t')
            ++*tabs;
        shown += t && t->shown ? t->shown : c.written;
    }
    return shown;
}

std::string untypedCharactersWarning(const std::string &cp1252)
{
    std::string named, suggestion;
    int everyOneHasAnother = 1;
    for (const Character &c : charactersOf(cp1252ToUtf8(cp1252.data(), cp1252.size()))) {
        if (keyboardTypes(c.point)) {
            suggestion += c.written;
            continue;
        }
        std::string instead = typedInstead(c.point);
        if (instead.empty())
            everyOneHasAnother = 0;
        suggestion += instead;
        noteOnce(&named, c.written + " (" + codePointName(c.point) + ")", ", ");
    }
    if (named.empty())
        return std::string();
    return everyOneHasAnother ? message(MessageUntypedWithSuggestion, {named, suggestion})
                              : message(MessageUntyped, {named});
}
