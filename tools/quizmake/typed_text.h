// What a pupil's keyboard types, against what a word processor writes.
//
// The player compares a typed answer with the stored one letter for letter
// (only the case of a to z is ignored), so an expected answer must be made
// of what a French keyboard types: a teacher's "l’île" (typographic
// apostrophe) could never be found by a pupil who types "l'île". Other
// texts are only shown, and keep their typography where Windows-1252 can
// show it.
#pragma once

#include <string>

// The typographic characters of an answer that become what a keyboard
// types, by kind (each kind is one reason in the warning).
enum TypedChange {
    ApostropheTyped, // ’ ‘ ‚ ‛ ʼ ´ ′ -> '
    QuoteTyped,      // “ ” „ ‟ ″ -> "
    GuillemetsTyped, // « » ‹ › left out with the spaces inside them
    SpaceTyped,      // no-break, narrow and thin spaces -> space
    TabTyped,        // a tab -> space
    DashTyped,       // ‐ ‑ ‒ – — ― − -> -
    EllipsisTyped,   // … -> ...
    InvisibleTyped,  // soft hyphen, zero-width characters: left out
    TypedChangeCount
};

struct TypedAnswer {
    std::string text;                    // UTF-8, as a keyboard types it
    std::string seen[TypedChangeCount];  // the characters replaced, each once, by kind (UTF-8)
    std::string codes[TypedChangeCount]; // the same as code points ("U+00A0 U+202F")
    int changed;                         // 1 when text differs from the answer as written
};

// The answer (UTF-8) as a French keyboard types it.
//
// Guillemets are left out rather than made '"': they frame a title or a
// quoted word, and a pupil asked for "« Le Petit Prince »" types the words
// alone (no French keyboard has guillemets, and nothing tells a pupil to
// type straight quotes in their place). The spaces inside them go with
// them, those outside stay: "dit « oui »" becomes "dit oui".
TypedAnswer typedAnswer(const std::string &utf8);

// The reasons of the changes, one per kind, in the current language
// ("a keyboard types ' , not ’; ..."), for the warning.
std::string typedChangeReasons(const TypedAnswer &typed);

// A shown text (UTF-8) with the typographic characters that Windows-1252
// lacks replaced by the nearest it has (a narrow no-break space by a
// no-break space, a non-breaking hyphen by '-', zero-width characters left
// out), so that a word processor's typography never stops the quiz. Tabs
// become spaces and are counted in *tabs: a label shows a tab as a wide gap.
std::string shownText(const std::string &utf8, int *tabs);

// The warning for a Windows-1252 answer holding characters that a French
// keyboard does not type (œ, É, ñ...), in the current language; empty when
// a pupil can type all of it.
std::string untypedCharactersWarning(const std::string &cp1252);
