// The resources that make a copy of the player a quiz: its packed data and
// score codes, and each question's medium and reveal picture. The loader,
// the board, the media, the maker and the web player find them by these.
#pragma once

enum {
    QuizDataResource = 104,           // PATCH: the packed quiz
    ScoreCodesResource = 105,         // PATCH: the packed score codes
    WebsiteResource = 106,            // PATCH, optional: the quiz's website address, plain bytes
    AlternativesResource = 107,       // PATCH, optional: the other accepted answers, packed
    MediaResourceBase = 400,          // IMG 400 + i: question i's picture, clip or video
    RevealPictureResourceBase = 10400 // IMG 10400 + i: question i's reveal picture
};

// The two resource types, as the resource tools write them.
constexpr char PatchResourceType[] = "PATCH";
constexpr char MediaResourceType[] = "IMG";
constexpr wchar_t PatchResourceTypeW[] = L"PATCH";
constexpr wchar_t MediaResourceTypeW[] = L"IMG";
