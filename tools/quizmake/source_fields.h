// The names of a quiz source's fields, and the field a teacher most likely
// meant by a name that is none of them: the parser's unknown fields and the
// names that the TOML library refuses (a name with an accent) both ask here.
#pragma once

#include <iterator>
#include <string>

// The whole quiz's fields, above the first [[question]].
inline constexpr const char *RootFields[] = {"kind",
                                             "title",
                                             "author",
                                             "explanation",
                                             "first-answer-label",
                                             "second-answer-label",
                                             "answers-per-question",
                                             "reveal",
                                             "board-colour",
                                             "codes",
                                             "website",
                                             "question"};
// A question's fields, in the order they are checked.
inline constexpr const char *QuestionFields[] = {"answer",  "second-answer", "text",
                                                 "caption", "media",         "reveal-picture"};
inline constexpr int RootFieldCount = static_cast<int>(std::size(RootFields));
inline constexpr int QuestionFieldCount = static_cast<int>(std::size(QuestionFields));

// The known name closest to an unknown one: the field a French word means
// ("reponse", "légende"), or a name one edit away (two for names of six
// letters or more); capitals are read as small letters and accented letters
// as plain ones. Null when none of names is that close.
const char *nearestField(const std::string &unknown, const char *const *names, int count);

// The words for a field's name written with an accent: the field it means,
// or that it is none; empty for a name in plain ASCII.
std::string accentedNameWords(const std::string &name, const char *const *names, int count);
