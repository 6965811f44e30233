#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/board_ids.h"
#include "exact_bytes.h"
#include "pe_image_builder.h"
#include "quiz/pe_resources.h"
#include "quiz/quiz_resources.h"

namespace {

std::vector<TestResource> quizResources()
{
    return {
        {PatchResourceType, 0, QuizDataResource, 1036, "packed quiz"},
        {PatchResourceType, 0, ScoreCodesResource, 1036, "codes"},
        {MediaResourceType, 0, MediaResourceBase + 1, 1036, "GIF89a first picture"},
        {MediaResourceType, 0, RevealPictureResourceBase + 1, 1036, std::string("JFIF\0reveal", 11)},
        {"", 3, 1, 1033, "icon bits"},
        {"", 5, BoardTemplateId, 1033, "dialog template"},
        {PatchResourceType, 0, 106, 1036, ""},
    };
}

std::string resourceText(const ExactBytes &file, const PeResource &found)
{
    return std::string(reinterpret_cast<const char *>(file.data.get()) + found.offset, found.size);
}

// Every reported place lies inside the file.
int findIn(const ExactBytes &file, PeResourceKey type, unsigned int name, int language, PeResource *found)
{
    PeImage image;
    peOpenImage(file.data.get(), file.size, &image);
    int result = peFindResource(&image, type, peNumberKey(name), language, found);
    if (result) {
        EXPECT_LE(found->offset, file.size);
        EXPECT_LE(found->size, file.size - found->offset);
    }
    return result;
}

TEST(PeResources, FindsEachResourceByTypeAndNameInBothHeaderKinds)
{
    for (bool pe32Plus : {true, false}) {
        SCOPED_TRACE(pe32Plus ? "PE32+" : "PE32");
        TestImageLayout layout;
        layout.pe32Plus = pe32Plus;
        ExactBytes file(buildPeImage(quizResources(), layout));
        PeImage image;
        ASSERT_EQ(PeImageOk, peOpenImage(file.data.get(), file.size, &image));
        for (const TestResource &wanted : quizResources()) {
            SCOPED_TRACE(wanted.typeName + " " + std::to_string(wanted.nameId));
            PeResourceKey type =
                wanted.typeName.empty() ? peNumberKey(wanted.typeId) : peNamedKey(wanted.typeName.c_str());
            PeResource found = {};
            ASSERT_EQ(1, findIn(file, type, wanted.nameId, -1, &found));
            EXPECT_EQ(wanted.bytes, resourceText(file, found));
            EXPECT_EQ(wanted.language, found.language);
        }
    }
}

// The question a maker asks of a player: does it hold any PATCH or IMG at
// all? A type is held when its directory lists a name, whatever the name.
TEST(PeResources, ATypeIsHeldWhenItListsAnyName)
{
    ExactBytes quiz(buildPeImage(quizResources()));
    ExactBytes player(
        buildPeImage({{"", 3, 1, 1033, "icon bits"}, {"", 5, BoardTemplateId, 1033, "dialog"}}));
    PeImage image;
    ASSERT_EQ(PeImageOk, peOpenImage(quiz.data.get(), quiz.size, &image));
    EXPECT_EQ(1, peHasResourceType(&image, peNamedKey("patch")));
    EXPECT_EQ(1, peHasResourceType(&image, peNamedKey(MediaResourceType)));
    EXPECT_EQ(1, peHasResourceType(&image, peNumberKey(5)));
    EXPECT_EQ(0, peHasResourceType(&image, peNamedKey("PATCHES")));
    EXPECT_EQ(0, peHasResourceType(&image, peNumberKey(4)));
    ASSERT_EQ(PeImageOk, peOpenImage(player.data.get(), player.size, &image));
    EXPECT_EQ(0, peHasResourceType(&image, peNamedKey(PatchResourceType)));
    EXPECT_EQ(0, peHasResourceType(&image, peNamedKey(MediaResourceType)));
    EXPECT_EQ(1, peHasResourceType(&image, peNumberKey(3)));
    ExactBytes notProgram(std::string("PATCH IMG"));
    peOpenImage(notProgram.data.get(), notProgram.size, &image);
    EXPECT_EQ(0, peHasResourceType(&image, peNamedKey(PatchResourceType)));
}

TEST(PeResources, TypeNamesMatchWithoutLetterCaseButWhole)
{
    ExactBytes file(buildPeImage(quizResources()));
    struct Case {
        const char *type;
        int found;
    } cases[] = {
        {"PATCH", 1}, {"patch", 1}, {"Patch", 1}, {"PATC", 0}, {"PATCHX", 0}, {"", 0}, {"IMG", 1}, {"img", 1},
    };
    for (const Case &c : cases) {
        PeResource found = {};
        EXPECT_EQ(c.found, findIn(file, peNamedKey(c.type), QuizDataResource, -1, &found)
                               || findIn(file, peNamedKey(c.type), MediaResourceBase + 1, -1, &found))
            << c.type;
    }
}

TEST(PeResources, NumbersAndNamesAreDifferentKeys)
{
    ExactBytes file(buildPeImage(quizResources()));
    PeResource found = {};
    EXPECT_EQ(0, findIn(file, peNamedKey(PatchResourceType), 107, -1, &found));              // no such name
    EXPECT_EQ(0, findIn(file, peNamedKey(MediaResourceType), QuizDataResource, -1, &found)); // other type
    EXPECT_EQ(0, findIn(file, peNumberKey(5), QuizDataResource, -1, &found)); // numbered type without it
    EXPECT_EQ(1, findIn(file, peNumberKey(5), BoardTemplateId, -1, &found));
    EXPECT_EQ(0, findIn(file, peNamedKey("5"), BoardTemplateId, -1, &found)); // a number is not a name
}

// A numbered entry's number is never read as the place of a name: here the
// only name entry is numbered with the place of the type's name "PATCH",
// and looking the name "PATCH" up finds nothing.
TEST(PeResources, ANamedLookupFindsNoNumberedEntry)
{
    unsigned int typeNamePlace = 88; // OnePatch::TypeName, the layout being the same
    ExactBytes file(buildPeImage({{PatchResourceType, 0, typeNamePlace, 1036, "packed quiz"}}));
    PeImage image;
    ASSERT_EQ(PeImageOk, peOpenImage(file.data.get(), file.size, &image));
    PeResource found = {};
    ASSERT_EQ(1, findIn(file, peNamedKey(PatchResourceType), typeNamePlace, -1, &found));
    EXPECT_EQ(
        0, peFindResource(&image, peNamedKey(PatchResourceType), peNamedKey(PatchResourceType), -1, &found));
    EXPECT_EQ(0, peFindResource(&image, peNamedKey(PatchResourceType), peNamedKey("patch"), 1036, &found));
}

TEST(PeResources, AResourceOfSizeZeroIsFoundWithSizeZero)
{
    ExactBytes file(buildPeImage(quizResources()));
    PeResource found = {};
    ASSERT_EQ(1, findIn(file, peNamedKey(PatchResourceType), 106, -1, &found));
    EXPECT_EQ(0u, found.size);
}

TEST(PeResources, LanguageMinusOneTakesTheFirstListedOtherwiseItMustMatch)
{
    ExactBytes file(buildPeImage({
        {PatchResourceType, 0, QuizDataResource, 1036, "french"},
        {PatchResourceType, 0, QuizDataResource, 1033, "english"},
    }));
    PeResource found = {};
    ASSERT_EQ(1, findIn(file, peNamedKey(PatchResourceType), QuizDataResource, -1, &found));
    EXPECT_EQ("french", resourceText(file, found));
    ASSERT_EQ(1, findIn(file, peNamedKey(PatchResourceType), QuizDataResource, 1033, &found));
    EXPECT_EQ("english", resourceText(file, found));
    EXPECT_EQ(0, findIn(file, peNamedKey(PatchResourceType), QuizDataResource, 1031, &found));

    // Language 0 is a language like any other, not "whichever".
    ExactBytes frenchOnly(buildPeImage({{PatchResourceType, 0, QuizDataResource, 1036, "french"}}));
    EXPECT_EQ(0, findIn(frenchOnly, peNamedKey(PatchResourceType), QuizDataResource, 0, &found));
    ASSERT_EQ(1, findIn(frenchOnly, peNamedKey(PatchResourceType), QuizDataResource, 1036, &found));
    EXPECT_EQ("french", resourceText(frenchOnly, found));
    ExactBytes neutral(buildPeImage({{PatchResourceType, 0, QuizDataResource, 0, "neutral"}}));
    ASSERT_EQ(1, findIn(neutral, peNamedKey(PatchResourceType), QuizDataResource, 0, &found));
    EXPECT_EQ("neutral", resourceText(neutral, found));
}

TEST(PeResources, FilesThatAreNotExecutablesAreRecognised)
{
    std::string good = buildPeImage(quizResources());
    std::string badSignature = good;
    badSignature[TestPeHeaderOffset + 1] = 'X';
    std::string farHeader = good;
    putLe32(&farHeader, 0x3C, 0xFFFFFFF0u);
    std::string badMagic = good;
    badMagic[TestPeHeaderOffset + 24] = 0x0C;
    const std::string cases[] = {
        "",
        "M",
        "MZ",
        std::string(64, 'M'),
        "Reponses non trouvees\r\n*\r\n",
        "GIF89a......",
        badSignature,
        farHeader,
        badMagic,
        good.substr(0, TestPeHeaderOffset + 10),
    };
    for (const std::string &bytes : cases) {
        ExactBytes file(bytes);
        PeImage image;
        EXPECT_EQ(PeNotExecutable, peOpenImage(file.data.get(), file.size, &image)) << bytes.size();
        PeResource found = {};
        EXPECT_EQ(0, peFindResource(&image, peNamedKey(PatchResourceType), peNumberKey(QuizDataResource), -1,
                                    &found));
    }
    PeImage image;
    EXPECT_EQ(PeNotExecutable, peOpenImage(nullptr, 0, &image));
}

TEST(PeResources, AnExecutableWithoutResourceDirectoryHasNoResources)
{
    std::string noDirectory = buildPeImage(quizResources());
    size_t countField = TestPeHeaderOffset + 4 + 20 + 108;
    putLe32(&noDirectory, countField + 4 + 16, 0); // resource directory RVA 0
    std::string fewDirectories = buildPeImage(quizResources());
    putLe32(&fewDirectories, countField, 2); // only export and import tables
    std::string unmapped = buildPeImage(quizResources());
    putLe32(&unmapped, countField + 4 + 16, 0x90000); // RVA in no section
    for (const std::string &bytes : {noDirectory, fewDirectories, unmapped}) {
        ExactBytes file(bytes);
        PeImage image;
        EXPECT_EQ(PeNoResources, peOpenImage(file.data.get(), file.size, &image));
        PeResource found = {};
        EXPECT_EQ(0, peFindResource(&image, peNamedKey(PatchResourceType), peNumberKey(QuizDataResource), -1,
                                    &found));
    }
}

// Every cut of a real-shaped file: a cut file is never taken for a whole
// one, and nothing is read past the cut (the sanitizers watch each block).
TEST(PeResources, EveryTruncationIsRefusedWithoutReadingPastTheCut)
{
    std::string whole = buildPeImage(quizResources());
    for (size_t length = 0; length < whole.size(); ++length) {
        ExactBytes file(whole.substr(0, length));
        PeImage image;
        int status = peOpenImage(file.data.get(), file.size, &image);
        ASSERT_TRUE(status == PeNotExecutable || status == PeTruncated) << length << " " << status;
        PeResource found = {};
        EXPECT_EQ(0, peFindResource(&image, peNamedKey(PatchResourceType), peNumberKey(QuizDataResource), -1,
                                    &found));
    }
}

// A download under way: every resource is found once its directory entries
// and all its bytes have come, at its place in the whole file, and never
// before; no read goes past the bytes at hand (each start is an exact block).
TEST(PeResources, TheStartOfAFileFindsEachResourceOnceAllOfItHasCome)
{
    std::vector<TestResource> resources = quizResources();
    resources.push_back({MediaResourceType, 0, MediaResourceBase + 2, 1036, std::string(700, 'p')});
    std::string whole = buildPeImage(resources);
    ExactBytes file(whole);
    std::vector<PeResource> places;
    size_t firstData = whole.size();
    for (const TestResource &resource : resources) {
        PeResourceKey type =
            resource.typeName.empty() ? peNumberKey(resource.typeId) : peNamedKey(resource.typeName.c_str());
        PeResource place = {};
        ASSERT_EQ(1, findIn(file, type, resource.nameId, -1, &place));
        places.push_back(place);
        if (place.size && place.offset < firstData)
            firstData = place.offset;
    }
    std::vector<int> foundBefore(resources.size(), 0);
    for (size_t received = 0; received <= whole.size(); ++received) {
        SCOPED_TRACE(received);
        ExactBytes start(whole.substr(0, received));
        PeImage image;
        peOpenImageStart(start.data.get(), received, whole.size(), &image);
        for (size_t i = 0; i < resources.size(); ++i) {
            const TestResource &resource = resources[i];
            PeResourceKey type = resource.typeName.empty() ? peNumberKey(resource.typeId)
                                                           : peNamedKey(resource.typeName.c_str());
            PeResource found = {};
            int isFound = peFindResource(&image, type, peNumberKey(resource.nameId), -1, &found);
            int hasCome = places[i].offset + places[i].size <= received;
            if (received >= firstData)
                EXPECT_EQ(hasCome, isFound) << resource.typeName << " " << resource.nameId;
            else
                EXPECT_TRUE(!isFound || hasCome);
            if (isFound) {
                EXPECT_EQ(places[i].offset, found.offset);
                EXPECT_EQ(places[i].size, found.size);
                EXPECT_EQ(places[i].language, found.language);
            }
            EXPECT_GE(isFound, foundBefore[i]);
            foundBefore[i] = isFound;
        }
    }
}

// The start is held to the whole file's headers: a section that the whole
// file could not hold is truncation, as in the whole file; more bytes than
// the total are read as the total.
TEST(PeResources, TheStartOfAFileIsCheckedAsTheWholeFile)
{
    std::string whole = buildPeImage(quizResources());
    ExactBytes file(whole);
    PeImage image;
    EXPECT_EQ(PeTruncated, peOpenImageStart(file.data.get(), file.size, file.size - 1, &image));
    PeResource found = {};
    EXPECT_EQ(0, peFindResource(&image, peNamedKey(PatchResourceType), peNumberKey(QuizDataResource), -1, &found));
    ASSERT_EQ(PeImageOk, peOpenImageStart(file.data.get(), file.size, file.size, &image));
    EXPECT_EQ(1, peFindResource(&image, peNamedKey(PatchResourceType), peNumberKey(QuizDataResource), -1, &found));
    std::string longer = whole + std::string(64, 'x');
    ExactBytes more(longer);
    ASSERT_EQ(PeImageOk, peOpenImageStart(more.data.get(), more.size, whole.size(), &image));
    EXPECT_EQ(whole.size(), image.size);
}

TEST(PeResources, ASectionTableLongerThanTheFileIsTruncation)
{
    std::string bytes = buildPeImage(quizResources());
    bytes[TestPeHeaderOffset + 4 + 2] = '\xFF';
    bytes[TestPeHeaderOffset + 4 + 3] = '\xFF';
    ExactBytes file(bytes);
    PeImage image;
    EXPECT_EQ(PeTruncated, peOpenImage(file.data.get(), file.size, &image));
}

// Offsets inside the .rsrc section of an image holding one PATCH 104: the
// root's entry, the type directory's entry, the name directory's entry and
// the data entry.
struct OnePatch {
    OnePatch()
        : layout()
        , bytes(buildPeImage({{PatchResourceType, 0, QuizDataResource, 1036, "packed quiz"}}, layout))
    {
    }
    size_t at(size_t sectionOffset) const
    {
        return layout.resourceFileOffset + sectionOffset;
    }
    TestImageLayout layout;
    std::string bytes;
    enum {
        RootEntry = 16,
        TypeDirectory = 24,
        TypeEntry = 40,
        NameDirectory = 48,
        NameEntry = 64,
        DataEntry = 72,
        TypeName = 88,     // the string "PATCH"
        SectionEnd = 0x200 // the section's bytes end with the file's
    };
};

TEST(PeResources, DamagedDirectoriesFindNothingAndEnd)
{
    struct Case {
        const char *what;
        size_t sectionOffset;
        unsigned int value;
        // Bytes of the section copied just past its end, into the file:
        // a valid-looking directory, string or data entry there.
        size_t copiedFrom = 0;
        size_t copiedLength = 0;
    } cases[] = {
        // Subdirectories that point back up or at themselves: the walk has a
        // fixed depth, so it ends with nothing found.
        {"type points at the root", OnePatch::RootEntry + 4, 0x80000000u},
        {"name points at the root", OnePatch::TypeEntry + 4, 0x80000000u},
        {"name points at its own type", OnePatch::TypeEntry + 4, 0x80000000u | OnePatch::TypeDirectory},
        {"language points at its own directory", OnePatch::NameEntry + 4,
         0x80000000u | OnePatch::NameDirectory},
        // Offsets and sizes out of range.
        {"type directory past the section", OnePatch::RootEntry + 4, 0x80000000u | 0x7FFFFFF0u},
        {"type name string past the section", OnePatch::RootEntry, 0x80000000u | 0x7FFFFFFFu},
        {"data entry past the section", OnePatch::NameEntry + 4, 0x7FFFFFFFu},
        {"data RVA in no section", OnePatch::DataEntry, 0x7FFF0000u},
        {"data RVA in the code section, size past it", OnePatch::DataEntry, 0x1000},
        {"data size past the file", OnePatch::DataEntry + 4, 0xFFFFFFF0u},
        {"data size one past the section", OnePatch::DataEntry + 4, 0x200},
        // An entry must say what it points at: a subdirectory or a data entry.
        {"type entry marked as data", OnePatch::RootEntry + 4, OnePatch::TypeDirectory},
        {"name entry marked as data", OnePatch::TypeEntry + 4, OnePatch::NameDirectory},
        {"language entry marked as a subdirectory", OnePatch::NameEntry + 4,
         0x80000000u | OnePatch::DataEntry},
        // Places just past the section, where the file goes on with a copy of
        // what was asked for: the section bounds every read, not the file.
        {"type directory just past the section", OnePatch::RootEntry + 4, 0x80000000u | OnePatch::SectionEnd,
         OnePatch::TypeDirectory, 24},
        {"name directory just past the section", OnePatch::TypeEntry + 4, 0x80000000u | OnePatch::SectionEnd,
         OnePatch::NameDirectory, 24},
        {"type name just past the section", OnePatch::RootEntry, 0x80000000u | OnePatch::SectionEnd,
         OnePatch::TypeName, 12},
        {"data entry just past the section", OnePatch::NameEntry + 4, OnePatch::SectionEnd,
         OnePatch::DataEntry, 16},
    };
    for (const Case &c : cases) {
        OnePatch patch;
        ASSERT_EQ(patch.at(OnePatch::SectionEnd), patch.bytes.size());
        if (std::string(c.what) == "data RVA in the code section, size past it")
            putLe32(&patch.bytes, patch.at(OnePatch::DataEntry + 4), 0x300);
        patch.bytes += patch.bytes.substr(patch.at(c.copiedFrom), c.copiedLength);
        putLe32(&patch.bytes, patch.at(c.sectionOffset), c.value);
        ExactBytes file(patch.bytes);
        for (int language : {-1, 1036}) {
            PeResource found = {};
            EXPECT_EQ(0, findIn(file, peNamedKey(PatchResourceType), QuizDataResource, language, &found))
                << c.what << ", language " << language;
        }
    }
}

TEST(PeResources, EntryCountsPastTheSectionEndTheSearch)
{
    OnePatch patch;
    putLe32(&patch.bytes, patch.at(12), 0xFFFFFFFFu); // 65535 named and 65535 numbered entries
    ExactBytes file(patch.bytes);
    PeResource found = {};
    EXPECT_EQ(0, findIn(file, peNamedKey(MediaResourceType), MediaResourceBase + 1, -1, &found));
    EXPECT_EQ(1, findIn(file, peNamedKey(PatchResourceType), QuizDataResource, -1, &found));
}

TEST(PeResources, TheUndamagedOnePatchImageIsFound)
{
    OnePatch patch;
    ExactBytes file(patch.bytes);
    PeResource found = {};
    ASSERT_EQ(1, findIn(file, peNamedKey(PatchResourceType), QuizDataResource, -1, &found));
    EXPECT_EQ("packed quiz", resourceText(file, found));
    EXPECT_EQ(patch.at(0x68), found.offset);
    const char typeName[] = {5, 0, 'P', 0, 'A', 0, 'T', 0, 'C', 0, 'H', 0};
    EXPECT_EQ(std::string(typeName, sizeof typeName), patch.bytes.substr(patch.at(OnePatch::TypeName), 12));
}

} // namespace
