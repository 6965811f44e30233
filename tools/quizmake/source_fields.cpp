/*
 * Turns a field name that the quiz source doesn't know into the known one it most likely stands
 * for. The name is first reduced to small unaccented letters, then looked up among French words,
 * then compared by edit distance with the caller's list. The wording for accented names rests on
 * that same search, so both give the same answer.
 */
#include "source_fields.h"

#include <cstring>

#include "cp1252.h"
#include "judge/judge.h"
#include "maker_messages.h"
#include "maker_platform.h"
#include "quiz/quiz.h"
#include "utf8.h"

namespace {

// Names a teacher may well write in French (accents already left out), and
// the field each means.
const char *const FrenchNames[][2] = {
    {"titre", "title"},
    {"auteur", "author"},
    {"explication", "explanation"},
    {"explications", "explanation"},
    {"reponse", "answer"},
    {"seconde-reponse", "second-answer"},
    {"deuxieme-reponse", "second-answer"},
    {"texte", "text"},
    {"legende", "caption"},
    {"image", "media"},
    {"son", "media"},
    {"image-revelee", "reveal-picture"},
    {"couleur", "board-colour"},
    {"codes-secrets", "codes"},
    {"type", "kind"},
    {"genre", "kind"},
    {"site", "website"},
    {"site-web", "website"},
};

// A name in small plain letters: "Réponse" -> "reponse" (a byte that is not
// UTF-8 is read as Windows-1252).
std::string plainName(const std::string &name)
{
    std::string plain;
    size_t at = 0;
    while (at < name.size()) {
        unsigned int point = 0;
        size_t size = decodeUtf8(name.data() + at, name.size() - at, &point);
        // Taking one byte keeps the loop moving past bad input: a lone 0xE9 becomes U+00E9, the é.
        if (size == 0) {
            point = static_cast<unsigned char>(name[at]);
            size = 1;
        }
        at += size;
        const char *letters = plainLetters(point);
        if (letters)
            plain += letters;
        else if (point < 0x80)
            plain += static_cast<char>(point);
        else
            plain += '?';
    }
    // Done last, so that capitals coming from plainLetters are lowered too.
    for (char &c : plain)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return plain;
}

} // namespace

const char *nearestField(const std::string &unknown, const char *const *names, int count)
{
    std::string plain = plainName(unknown);
    for (const auto &french : FrenchNames)
        for (int i = 0; i < count; ++i)
            if (plain == french[0] && strcmp(names[i], french[1]) == 0)
                return names[i];
    // The judge's distance takes texts of the player's size.
    if (plain.size() >= TextSize)
        return nullptr;
    const char *best = nullptr;
    // One more than the largest distance allowed; as only a smaller distance replaces the best, a
    // tie keeps the earlier name.
    int bestDistance = 3;
    for (int i = 0; i < count; ++i) {
        int distance = editDistance(plain.c_str(), names[i]);
        // Short names get one edit, or unrelated words would match: "titl" gives "title", but
        // "cod", two edits from "codes", doesn't give it.
        int allowed = strlen(names[i]) < 6 ? 1 : 2;
        if (distance <= allowed && distance < bestDistance) {
            best = names[i];
            bestDistance = distance;
        }
    }
    return best;
}

std::string accentedNameWords(const std::string &name, const char *const *names, int count)
{
    int accented = 0;
    // The unsigned type matters: as a signed char, a byte of 0x80 or more would be negative and
    // never pass this test.
    for (unsigned char c : name)
        accented |= c >= 0x80;
    if (!accented)
        return std::string();
    const char *meant = nearestField(name, names, count);
    return meant ? message(MessageAccentedName, {meant})
                 : message(MessageAccentedNameUnknown,
                           {name, message(PlatformWords.fieldGuide, {ProgramFileName})});
}
