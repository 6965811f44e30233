/*
 * Builds small PE images, has addPeResources() put quiz resources into them and checks the
 * resulting file. Test data goes from playerResources() and quizResources() through buildPeImage()
 * and write() to listResources(), whose result is compared with expectedListing(). That listing
 * walks the directory bytes itself and uses the project's reader only to find the directory and to
 * turn RVAs into file offsets; one test also looks each resource up with the reader. Further tests
 * check section headers, the checksum, repeated and reordered input, and the images and resources
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board_ids.h"
#include "exact_bytes.h"
#include "pe_image_builder.h"
#include "quiz/pe_resource_writer.h"
#include "quiz/pe_resources.h"
#include "quiz/quiz_resources.h"

namespace {

// The casts matter where char is signed: 0xFF would otherwise widen to -1 and set all the higher
// bits. Bytes 0x0B 0x02 give 0x20B.
unsigned int le16(const std::string &bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

unsigned int le32(const std::string &bytes, size_t at)
{
    return le16(bytes, at) | (le16(bytes, at + 2) << 16);
}

// One resource as the directory lists it.
struct Listed {
    std::string type; // a name, or "#" and the number
    std::string name;
    unsigned int language;
    // The writer gives added resources 0 here, while the player's own keep the 1252 they came
    // with.
    unsigned int codePage;
    std::string bytes;
    // Compares the bytes too, so equal listings mean equal contents and not just equal names.
    bool operator==(const Listed &other) const
    {
        return type == other.type && name == other.name && language == other.language
               && codePage == other.codePage && bytes == other.bytes;
    }
};

// gtest prints a mismatch through this. It shows the size in place of the bytes, which can run to
// megabytes.
std::ostream &operator<<(std::ostream &out, const Listed &listed)
{
    return out << listed.type << "/" << listed.name << "/" << listed.language << " (" << listed.bytes.size()
               << " bytes)";
}

// Walks the whole directory of a written file, the way a resource tool
// lists it, and checks each directory's order on the way: named entries
// first by their units, then numbers ascending.
struct Listing {
    std::string file;
    size_t base;      // the directory's file offset
    unsigned int rva; // its RVA
    std::vector<Listed> resources;
    bool ordered = true;

    // Turns an entry's name field into text. With the high bit clear the field is a number, so 5
    // gives "#5". With it set, the other 31 bits are an offset from the directory's start to a
    // 16-bit length and that many 16-bit units: 0x80000120 has its length at base + 0x120 and its
    // first unit at base + 0x122.
    std::string key(unsigned int entryName)
    {
        if (!(entryName & 0x80000000u))
            return "#" + std::to_string(entryName);
        size_t at = base + (entryName & 0x7FFFFFFFu);
        std::string text;
        for (unsigned int i = 0; i < le16(file, at); ++i)
            text.push_back(static_cast<char>(le16(file, at + 2 + 2 * i)));
        return text;
    }
    // Works on one directory table: the count of named entries is at +12, that of numbered ones at
    // +14, and the 8-byte entries start at +16. A violation only clears ordered, so the walk goes
    // on and one flag covers the whole tree.
    void checkOrder(size_t directory)
    {
        unsigned int named = le16(file, base + directory + 12),
                     count = named + le16(file, base + directory + 14);
        for (unsigned int i = 0; i < count; ++i) {
            unsigned int entryName = le32(file, base + directory + 16 + 8 * i);
            // The high bit must be set on exactly the first "named" entries; a numbered entry
            // among them, or a named one later, breaks the order.
            if (((entryName & 0x80000000u) != 0) != (i < named))
                ordered = false;
            // The first entry of each group has no neighbour of its own kind to be compared with.
            if (i == 0 || i == named)
                continue;
            unsigned int previous = le32(file, base + directory + 16 + 8 * (i - 1));
            // Both comparisons are strict, so a duplicate key counts as a wrong order too.
            if (i < named ? !(key(previous) < key(entryName)) : !(previous < entryName))
                ordered = false;
        }
    }
    // Gives each entry's raw name field and its offset from the directory's start. The mask drops
    // the high bit that marks a subdirectory; on the language level that bit is clear and the mask
    // changes nothing.
    std::vector<std::pair<unsigned int, unsigned int>> entries(size_t directory)
    {
        checkOrder(directory);
        std::vector<std::pair<unsigned int, unsigned int>> found;
        unsigned int count = le16(file, base + directory + 12) + le16(file, base + directory + 14);
        for (unsigned int i = 0; i < count; ++i)
            found.push_back({le32(file, base + directory + 16 + 8 * i),
                             le32(file, base + directory + 20 + 8 * i) & 0x7FFFFFFFu});
        return found;
    }
};

Listing listResources(const std::string &file)
{
    ExactBytes exact(file);
    PeImage image;
    Listing listing;
    listing.file = file;
    // EXPECT, since this function returns a value and ASSERT cannot be used in it.
    EXPECT_EQ(PeImageOk, peOpenImage(exact.data.get(), exact.size, &image));
    listing.base = image.resourceOffset;
    listing.rva = image.resourceRva;
    // Three levels: the root at offset 0 lists types, each type its names, each name its
    // languages. Nested this way, the resources come out in file order, which the tests compare
    // without sorting.
    for (auto type : listing.entries(0))
        for (auto name : listing.entries(type.second))
            for (auto language : listing.entries(name.second)) {
                // A language entry leads to a data entry: RVA at +0, size at +4, code page at +8.
                // The RVA is an address in the loaded image, so it must be mapped before the
                // file's bytes can be read.
                size_t dataEntry = listing.base + language.second;
                unsigned int rva = le32(file, dataEntry), size = le32(file, dataEntry + 4);
                size_t offset = 0;
                // An empty resource has no bytes to map; offset stays 0 and substr(0, 0) gives an
                // empty string.
                if (size) {
                    EXPECT_EQ(1, peMapRva(&image, rva, size, &offset));
                }
                std::string bytes = file.substr(offset, size);
                listing.resources.push_back({listing.key(type.first), listing.key(name.first), language.first,
                                             le32(file, dataEntry + 8), bytes});
            }
    return listing;
}

// Forms the same label as Listing::key(), "#5" for a number or the name itself, so that expected
// and found types can be compared as text.
std::string typeLabel(const TestResource &resource)
{
    return resource.typeName.empty() ? "#" + std::to_string(resource.typeId) : resource.typeName;
}

// What a mingw-linked player holds, in the order a listing gives it.
std::vector<TestResource> playerResources()
{
    // The empty first field means the type is given by its number. The two resources of type 3
    // have different bytes, so swapping them would show.
    return {
        {"", 1, 1, 1033, "cursor bits"},
        {"", 3, 1, 1033, std::string(304, '\x11')},
        {"", 3, 2, 1033, std::string(304, '\x22')},
        {"", 5, BoardTemplateId, 1033, "dialog template"},
        {"", 14, 1, 1033, "group icon"},
        {"", 16, 1, 1033, "version"},
        {"", 24, 1, 1033, "<assembly/>"},
    };
}

// Deterministic bytes of any length.
std::string noise(size_t length, unsigned int seed)
{
    std::string out(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the bytes are the same
        // everywhere. Seed 1 becomes 0x41C67EA6, and its bits 16 to 23 give 0xC6 as the first
        // byte. The lowest bits of such a generator repeat quickly, hence the shift.
        seed = seed * 1103515245u + 12345u;
        out[i] = static_cast<char>(seed >> 16);
    }
    return out;
}

// Owns its strings, unlike PeResourceToAdd, which holds bare pointers.
struct ToAdd {
    std::string type;
    int name;
    std::string bytes;
};

// The list points into the strings of its argument, so it can be used only while that vector lives
// and stays unchanged. The loop must go by reference: a copy of each element would leave pointers
// to freed text.
std::vector<PeResourceToAdd> toAdd(const std::vector<ToAdd> &resources)
{
    std::vector<PeResourceToAdd> list;
    for (const ToAdd &resource : resources)
        list.push_back({resource.type.c_str(), resource.name,
                        reinterpret_cast<const unsigned char *>(resource.bytes.data()),
                        resource.bytes.size()});
    return list;
}

// Runs one addPeResources() call on a player held as a string. written is replaced on failure as
// well: out starts empty, so a refusal that leaves out alone empties written.
int write(const std::string &player, const std::vector<ToAdd> &resources, std::string *written)
{
    ExactBytes exact(player);
    std::vector<PeResourceToAdd> list = toAdd(resources);
    std::vector<unsigned char> out;
    int result = addPeResources(exact.data.get(), exact.size, list.data(), list.size(), &out);
    written->assign(out.begin(), out.end());
    return result;
}

// The quiz's resources at every size that matters: none, one byte, both
// sides of the 8-byte boundary the data keeps, a page, several megabytes.
std::vector<ToAdd> quizResources()
{
    // PATCH comes before IMG, so the writer has to sort. The three short "GIF89a" entries are 7, 8
    // and 9 bytes long, around the 8-byte boundary. The JPEG-like bytes need their explicit 8
    // because they contain a NUL.
    return {
        {PatchResourceType, QuizDataResource, noise(977, 1)},
        {PatchResourceType, ScoreCodesResource, "x"},
        {PatchResourceType, WebsiteResource, "https://classe.test/formes"},
        {MediaResourceType, MediaResourceBase + 1, "GIF89a!"},
        {MediaResourceType, MediaResourceBase + 2, "GIF89a!!"},
        {MediaResourceType, MediaResourceBase + 3, "GIF89a!!!"},
        {MediaResourceType, MediaResourceBase + 4, ""},
        {MediaResourceType, MediaResourceBase + 5, noise(4096, 2)},
        {MediaResourceType, MediaResourceBase + 6, noise(5 * 1024 * 1024 + 3, 3)},
        {MediaResourceType, RevealPictureResourceBase + 1, std::string("\xFF\xD8\xFF\0jpeg", 8)},
        {MediaResourceType, RevealPictureResourceBase + 6, ""},
    };
}

// The player's resources, then the quiz's, as the listing of the result
// must give them: named types first (IMG before PATCH), numbered ones after.
std::vector<Listed> expectedListing(const std::vector<TestResource> &player, const std::vector<ToAdd> &added)
{
    std::vector<Listed> expected;
    // Added resources are expected with language 0 and code page 0.
    for (const ToAdd &resource : added)
        expected.push_back({resource.type, "#" + std::to_string(resource.name), 0, 0, resource.bytes});
    for (const TestResource &resource : player)
        expected.push_back({typeLabel(resource), "#" + std::to_string(resource.nameId), resource.language,
                            1252, resource.bytes});
    // Language is not compared, and the stable sort keeps entries with equal type and name in the
    // order they were given. A caller with several languages of one resource must list them in
    // ascending order.
    std::stable_sort(expected.begin(), expected.end(), [](const Listed &a, const Listed &b) {
        // The "#" that marks a number tells the two kinds apart, so a named type used here must
        // not begin with it.
        bool aNamed = a.type[0] != '#', bCNamed = b.type[0] != '#';
        if (aNamed != bCNamed)
            return aNamed;
        // Names are compared as integers: as text "#10" would come before "#9".
        if (aNamed)
            return a.type != b.type ? a.type < b.type
                                    : std::stoi(a.name.substr(1)) < std::stoi(b.name.substr(1));
        int aType = std::stoi(a.type.substr(1)), bType = std::stoi(b.type.substr(1));
        return aType != bType ? aType < bType : std::stoi(a.name.substr(1)) < std::stoi(b.name.substr(1));
    });
    return expected;
}

struct PlayerCase {
    const char *what;
    TestImageLayout layout;
};

std::vector<PlayerCase> playerCases()
{
    // A case sets only what differs from the defaults of TestImageLayout, which are PE32+ with a
    // resource section and no .reloc after it.
    std::vector<PlayerCase> cases(5);
    cases[0].what = "PE32+, .rsrc then .reloc, as the linker lays the player";
    cases[0].layout.relocationsAfterResources = true;
    cases[1].what = "PE32+, .rsrc last";
    cases[2].what = "PE32, .rsrc then .reloc";
    cases[2].layout.pe32Plus = false;
    cases[2].layout.relocationsAfterResources = true;
    cases[3].what = "no .rsrc";
    cases[3].layout.withResourceSection = false;
    cases[4].what = "no .rsrc, .reloc";
    cases[4].layout.withResourceSection = false;
    cases[4].layout.relocationsAfterResources = true;
    return cases;
}

// The section headers of a written file.
struct SectionRow {
    std::string name;
    unsigned int virtualSize, rva, rawSize, rawOffset;
};

size_t optionalHeader()
{
    return TestOptionalHeaderOffset;
}

// The PE signature takes 4 bytes and the file header follows, with the section count at +2 and the
// optional header's size at +16. The section table starts where the optional header ends, which
// differs between PE32 and PE32+, so its place is computed from that size.
std::vector<SectionRow> sectionsOf(const std::string &file)
{
    size_t table = optionalHeader() + le16(file, TestPeHeaderOffset + 4 + 16);
    std::vector<SectionRow> rows;
    for (unsigned int i = 0; i < le16(file, TestPeHeaderOffset + 4 + 2); ++i) {
        size_t at = table + 40 * i;
        // The name field is 8 bytes padded with zeros and has no terminator when full, as with
        // ".oldrsrc". Cutting at the first zero makes it comparable with a plain literal.
        std::string name = file.substr(at, 8);
        name.resize(strnlen(name.c_str(), 8));
        rows.push_back(
            {name, le32(file, at + 8), le32(file, at + 12), le32(file, at + 16), le32(file, at + 20)});
    }
    return rows;
}

// Gives the file offset of a data directory's RVA; its size follows 4 bytes later. The magic
// number 0x20B means PE32+, whose directories start at 112 instead of 96, so index 2 is at 112 +
// 16 = 128 there. The tests use 2 for resources, 3 for exceptions and 5 for relocations.
size_t directoryField(const std::string &file, int index)
{
    bool pe32Plus = le16(file, optionalHeader()) == 0x20B;
    return optionalHeader() + (pe32Plus ? 112 : 96) + 8 * index;
}

TEST(PeResourceWriter, TheReaderFindsEveryResourceAddedAndThePlayersOwn)
{
    for (const PlayerCase &player : playerCases()) {
        SCOPED_TRACE(player.what);
        // Without a resource section the built player holds none of its resources, so only the
        // quiz's are expected.
        std::vector<TestResource> own =
            player.layout.withResourceSection ? playerResources() : std::vector<TestResource>();
        std::string written;
        ASSERT_EQ(PeWriteOk,
                  write(buildPeImage(playerResources(), player.layout), quizResources(), &written));
        ExactBytes file(written);
        PeImage image;
        ASSERT_EQ(PeImageOk, peOpenImage(file.data.get(), file.size, &image));
        for (const ToAdd &added : quizResources()) {
            SCOPED_TRACE(added.type + " " + std::to_string(added.name));
            // Asked for language 0 or for -1, the reader must return the language 0 entry.
            for (int language : {0, -1}) {
                PeResource found = {};
                ASSERT_EQ(1, peFindResource(&image, peNamedKey(added.type.c_str()), peNumberKey(added.name),
                                            language, &found));
                EXPECT_EQ(0u, found.language);
                // The found range is cut from the written string, so the offset must be right for
                // the file itself.
                EXPECT_EQ(added.bytes, written.substr(found.offset, found.size));
            }
        }
        Listing listing = listResources(written);
        EXPECT_TRUE(listing.ordered);
        EXPECT_EQ(expectedListing(own, quizResources()), listing.resources);
    }
}

TEST(PeResourceWriter, ThePlayersHeadersSectionsAndCodeStayWhereTheyWere)
{
    for (const PlayerCase &player : playerCases()) {
        SCOPED_TRACE(player.what);
        // before is kept whole, because the checks below compare its sections and bytes with the
        // written file's.
        std::string before = buildPeImage(playerResources(), player.layout), written;
        ASSERT_EQ(PeWriteOk, write(before, quizResources(), &written));
        std::vector<SectionRow> old = sectionsOf(before), now = sectionsOf(written);
        // .text untouched; the old .rsrc gone; .reloc moved down with its
        // bytes; the new .rsrc last.
        ASSERT_EQ(old.size() + (player.layout.withResourceSection ? 0 : 1), now.size());
        EXPECT_EQ(".text", now[0].name);
        EXPECT_EQ(old[0].rva, now[0].rva);
        // The built image has .text at file offset 0x200 with 0x200 bytes; its bytes must be the
        // same wherever the written file puts them.
        EXPECT_EQ(before.substr(0x200, 0x200), written.substr(now[0].rawOffset, now[0].rawSize));
        EXPECT_EQ(".rsrc", now.back().name);
        for (size_t i = 1; i < now.size(); ++i) {
            SCOPED_TRACE(now[i].name);
            // Each section must start on the first 0x1000 boundary after the one before, without a
            // gap in the address space. A section at 0x1000 with 0x234 bytes ends at 0x1234, so
            // the next has to be at 0x2000.
            EXPECT_EQ((now[i - 1].rva + now[i - 1].virtualSize + 0xFFFu) & ~0xFFFu, now[i].rva);
            EXPECT_EQ(0u, now[i].rawOffset % TestFileAlignment);
            EXPECT_EQ(0u, now[i].rawSize % TestFileAlignment);
            // Raw data may not overlap or run backwards, but unlike the addresses it may leave
            // gaps.
            EXPECT_GE(now[i].rawOffset, now[i - 1].rawOffset + now[i - 1].rawSize);
        }
        if (player.layout.relocationsAfterResources) {
            // The new .rsrc is last, so .reloc is the one before it. Directory 5 must follow it to
            // its new address, or the loader would look for relocations in the old place.
            const SectionRow &relocations = now[now.size() - 2];
            EXPECT_EQ(".reloc", relocations.name);
            EXPECT_EQ(relocations.rva, le32(written, directoryField(written, 5)));
            EXPECT_EQ(12u, le32(written, directoryField(written, 5) + 4));
            // In the player .reloc was the last section, hence old.back(). Only its 12 bytes of
            // data are compared, not the padding after them.
            EXPECT_EQ(before.substr(old.back().rawOffset, 12), written.substr(relocations.rawOffset, 12));
        }
        const SectionRow &resources = now.back();
        EXPECT_EQ(resources.rva, le32(written, directoryField(written, 2)));
        EXPECT_EQ(resources.virtualSize, le32(written, directoryField(written, 2) + 4));
        // Nothing may follow the raw data of the last section.
        EXPECT_EQ(written.size(), size_t(resources.rawOffset) + resources.rawSize);
        // Offset 56 of the optional header is the size of the loaded image: the end of the last
        // section, rounded up to 0x1000.
        EXPECT_EQ((resources.rva + resources.virtualSize + 0xFFFu) & ~0xFFFu,
                  le32(written, optionalHeader() + 56));
        EXPECT_EQ(now.size(), le16(written, TestPeHeaderOffset + 4 + 2));
        ExactBytes file(written);
        // The function counts the field at the given offset as zero, so it can be run on a file
        // that already holds its checksum and must give the same value.
        EXPECT_EQ(peImageChecksum(file.data.get(), file.size, optionalHeader() + 64),
                  le32(written, optionalHeader() + 64));
        // A zero on both sides would satisfy the comparison above, so it is ruled out here.
        EXPECT_NE(0u, le32(written, optionalHeader() + 64));
    }
}

TEST(PeResourceWriter, TheSameInputsGiveTheSameBytesInAnyOrder)
{
    TestImageLayout layout;
    layout.relocationsAfterResources = true;
    std::string player = buildPeImage(playerResources(), layout);
    std::string first, second, reversed, again;
    ASSERT_EQ(PeWriteOk, write(player, quizResources(), &first));
    ASSERT_EQ(PeWriteOk, write(player, quizResources(), &second));
    std::vector<ToAdd> backwards = quizResources();
    std::reverse(backwards.begin(), backwards.end());
    ASSERT_EQ(PeWriteOk, write(player, backwards, &reversed));
    // Comparing inside EXPECT_TRUE keeps gtest from printing two files of several megabytes on a
    // mismatch.
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first == reversed);
    // Writing the same resources into the result changes nothing.
    ASSERT_EQ(PeWriteOk, write(first, quizResources(), &again));
    EXPECT_TRUE(first == again);
}

TEST(PeResourceWriter, AResourceOfTheSameTypeNameAndLanguageIsReplaced)
{
    std::vector<TestResource> player = playerResources();
    // The two PATCH entries differ only in language. The added resources carry language 0, so the
    // first is replaced and the French one stays.
    player.push_back({PatchResourceType, 0, QuizDataResource, 0, "earlier quiz"});
    player.push_back({PatchResourceType, 0, QuizDataResource, 1036, "french quiz"});
    player.push_back({"", 5, BoardTemplateId, 0, "neutral dialog"});
    std::string written;
    // "patch" and PATCH name the same type, and both entries have the same number: the later one
    // wins, leaving "new quiz". IMG 5 shares only a number with the player's type 5 and must not
    // touch it.
    ASSERT_EQ(PeWriteOk, write(buildPeImage(player),
                               {{"patch", QuizDataResource, "first"},
                                {PatchResourceType, QuizDataResource, "new quiz"},
                                {"IMG", 5, "a named type, not dialog 5"}},
                               &written));
    std::vector<Listed> expected = {
        {"IMG", "#5", 0, 0, "a named type, not dialog 5"},
        {"PATCH", "#104", 0, 0, "new quiz"},
        {"PATCH", "#104", 1036, 1252, "french quiz"},
    };
    std::vector<Listed> listed = listResources(written).resources;
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(expected, std::vector<Listed>(listed.begin(), listed.begin() + 3));
    // Ten resources in the player, one of them replaced and IMG 5 added, make eleven.
    EXPECT_EQ(player.size() + 1, listed.size());
    // The neutral dialog stands beside the one for 1033 and keeps its code page.
    EXPECT_NE(listed.end(),
              std::find(listed.begin(), listed.end(), Listed {"#5", "#1001", 0, 1252, "neutral dialog"}));
}

TEST(PeResourceWriter, ManyResources)
{
    std::vector<ToAdd> many;
    // Names run down from 65535 to 62536, odd ones under IMG and even ones under DATA, so the
    // input is in reverse order and switches type at each step. Sizes go from 0 to 36 bytes.
    for (int i = 1; i <= 3000; ++i)
        many.push_back({i % 2 ? MediaResourceType : "DATA", 65536 - i, noise(i % 37, i)});
    // Added last, these two have the lowest numbers and must come first under IMG.
    many.push_back({MediaResourceType, 1, "first"});
    many.push_back({MediaResourceType, 2, "second"});
    TestImageLayout layout;
    layout.relocationsAfterResources = true;
    std::string written;
    ASSERT_EQ(PeWriteOk, write(buildPeImage(playerResources(), layout), many, &written));
    Listing listing = listResources(written);
    EXPECT_TRUE(listing.ordered);
    std::vector<Listed> expected = expectedListing(playerResources(), many);
    ASSERT_EQ(expected.size(), listing.resources.size());
    // Compared one at a time with ASSERT, so a mismatch reports one index instead of the whole
    // list of 3009.
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(expected[i], listing.resources[i]) << i;
}

TEST(PeResourceWriter, NamedNamesAndTypesOfThePlayerAreKept)
{
    // The reader looks names up; a named name is kept with its string.
    std::string written;
    ASSERT_EQ(PeWriteOk,
              write(buildPeImage({{"TEXT", 0, 7, 1033, "seven"}, {"", 24, 1, 1033, "manifest"}}),
                    {{"ZZZ", 1, "z"}, {"AAA", 1, "a"}, {"TEXTS", 1, "s"}, {"TEX", 1, "t"}}, &written));
    Listing listing = listResources(written);
    EXPECT_TRUE(listing.ordered);
    std::vector<std::string> types;
    for (const Listed &listed : listing.resources)
        types.push_back(listed.type);
    // A name that begins another sorts before it: TEX, TEXT, TEXTS. The numbered type comes last,
    // after ZZZ.
    EXPECT_EQ((std::vector<std::string> {"AAA", "TEX", "TEXT", "TEXTS", "ZZZ", "#24"}), types);
}

TEST(PeResourceWriter, AnOldResourceSectionThatOthersUseStaysUnderAnotherName)
{
    // The exception table pointing into .rsrc: it may not go.
    std::string player = buildPeImage(playerResources());
    // In this image .rsrc starts at RVA 0x2000, so the exception directory now covers the 8 bytes
    // from 0x2040, inside that section.
    putLe32(&player, directoryField(player, 3), 0x2000 + 0x40);
    putLe32(&player, directoryField(player, 3) + 4, 8);
    std::string written;
    ASSERT_EQ(PeWriteOk, write(player, quizResources(), &written));
    std::vector<SectionRow> now = sectionsOf(written);
    // .text, the old section under its new name and the new .rsrc.
    ASSERT_EQ(3u, now.size());
    EXPECT_EQ(".oldrsrc", now[1].name);
    EXPECT_EQ(0x2000u, now[1].rva);
    // Without .reloc the old .rsrc runs from file offset 0x400 to the end of the player; its bytes
    // must be kept as they were.
    EXPECT_EQ(player.substr(0x400), written.substr(now[1].rawOffset, now[1].rawSize));
    EXPECT_EQ(".rsrc", now[2].name);
    // The player's resources are listed once, from the new directory, although the old section
    // still holds their bytes.
    EXPECT_EQ(expectedListing(playerResources(), quizResources()), listResources(written).resources);
}

TEST(PeResourceWriter, TheChecksumIsTheWordSumWithCarryPlusTheLength)
{
    // Words 0x0001, 0xFFFF, 0x0002 (the field at 6 counts as zero): 0x10002
    // folds to 3, plus 10 bytes.
    const unsigned char even[] = {0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0xAA, 0xBB, 0xCC, 0xDD};
    EXPECT_EQ(13u, peImageChecksum(even, sizeof even, 6));
    // An odd last byte is a word of its own.
    const unsigned char odd[] = {0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0x80};
    // The first words fold to 3 as before. The last byte adds 0x80, which makes 0x83, and the
    // length adds 11.
    EXPECT_EQ(0x83u + 11u, peImageChecksum(odd, sizeof odd, 6));
    // With a length of 0 no word is read and nothing is added, even though the field's offset lies
    // past the end.
    EXPECT_EQ(0u, peImageChecksum(odd, 0, 6));
}

TEST(PeResourceWriter, DamagedPlayersAreRefusedAndNothingIsWritten)
{
    TestImageLayout layout;
    layout.relocationsAfterResources = true;
    std::string good = buildPeImage(playerResources(), layout);
    // The default layout is PE32+, so the section table is at its 64-bit place. A section header
    // is 40 bytes, so table + 40 is that of .rsrc, whose raw data, and with it the root directory,
    // starts at file offset 0x400.
    size_t optional = optionalHeader(), table = TestSectionTableOffset64, resources = 0x400;
    // Each row overwrites four bytes of an intact player, also where the field has only two. In
    // the last row the count of data directories becomes 2, which leaves indexes 0 and 1 and no
    // entry for resources at index 2.
    struct Case {
        const char *what;
        size_t at;
        unsigned int value;
        int expected;
    } cases[] = {
        {"not MZ", 0, 0x5A4E, PeWriteNotAnImage},
        {"PE header past the file", 0x3C, 0x7FFFFFF0u, PeWriteNotAnImage},
        {"not PE", TestPeHeaderOffset, 0x00004551, PeWriteNotAnImage},
        {"unknown optional header", optional, 0x30B, PeWriteNotAnImage},
        {"file alignment zero", optional + 36, 0, PeWriteNotAnImage},
        {"file alignment not a power of two", optional + 36, 0x300, PeWriteNotAnImage},
        {"section alignment below file alignment", optional + 32, 0x100, PeWriteNotAnImage},
        {"headers larger than the file", optional + 60, 0x7FFFFFFFu, PeWriteNotAnImage},
        {"section table past the headers", TestPeHeaderOffset + 4 + 16, 0x1F0, PeWriteNotAnImage},
        {"section bytes past the file", table + 40 + 16, 0x100000, PeWriteNotAnImage},
        {"sections overlapping", table + 40 + 12, 0x1000, PeWriteNotAnImage},
        {"type directory pointing at the root", resources + 16 + 4, 0x80000000u, PeWriteNotAnImage},
        {"type entry marked as data", resources + 16 + 4, 0x20, PeWriteNotAnImage},
        {"entry counts past the section", resources + 12, 0xFFFFFFFFu, PeWriteNotAnImage},
        {"resource bytes in no section", resources + 0x180, 0x7FFF0000u, PeWriteNotAnImage},
        {"no resource directory entry", optional + 108, 2, PeWriteNoRoom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one change at a time is tested.
        std::string bytes = good;
        if (c.at + 4 <= bytes.size())
            putLe32(&bytes, c.at, c.value);
        ExactBytes exact(bytes);
        // Three known bytes go in, to show that a refusal leaves the caller's vector alone rather
        // than clearing it.
        std::vector<unsigned char> out = {1, 2, 3};
        PeResourceToAdd one = {PatchResourceType, QuizDataResource, exact.data.get(), 4};
        EXPECT_EQ(c.expected, addPeResources(exact.data.get(), exact.size, &one, 1, &out));
        EXPECT_EQ((std::vector<unsigned char> {1, 2, 3}), out);
    }
}

// Every cut of a whole player is refused, and nothing past the cut is read
// (the sanitizers watch each block).
TEST(PeResourceWriter, EveryCutPlayerIsRefused)
{
    TestImageLayout layout;
    layout.relocationsAfterResources = true;
    std::string whole = buildPeImage(playerResources(), layout);
    // An empty resource with null bytes is accepted with an intact player, so each refusal here is
    // due to the cut.
    PeResourceToAdd one = {PatchResourceType, QuizDataResource, nullptr, 0};
    // Stops one byte short of the whole player, which would be accepted.
    for (size_t length = 0; length < whole.size(); ++length) {
        ExactBytes exact(whole.substr(0, length));
        std::vector<unsigned char> out;
        // ASSERT ends the test at the first cut that is not refused, instead of reporting each of
        // them.
        ASSERT_EQ(PeWriteNotAnImage, addPeResources(exact.data.get(), exact.size, &one, 1, &out)) << length;
    }
    std::vector<unsigned char> out;
    EXPECT_EQ(PeWriteNotAnImage, addPeResources(nullptr, 0, &one, 1, &out));
}

TEST(PeResourceWriter, ResourcesThatCannotBeWrittenAreRefused)
{
    std::string player = buildPeImage(playerResources());
    ExactBytes exact(player);
    // The only byte behind the valid pointers below. The row that claims more than 4 GB also
    // points here, so its size has to be refused before any copying.
    const unsigned char byte = 'x';
    // The rows lie on both sides of the limits: a type of 64 letters is accepted and one of 65
    // refused, and a number of 65535 is accepted while 0, -1 and 65536 are not. Null bytes are
    // refused with a size of 1 and accepted with 0.
    struct Case {
        const char *what;
        PeResourceToAdd resource;
        int expected;
    } cases[] = {
        {"no type", {nullptr, 1, &byte, 1}, PeWriteBadResource},
        {"empty type", {"", 1, &byte, 1}, PeWriteBadResource},
        {"a space in the type", {"MY IMG", 1, &byte, 1}, PeWriteBadResource},
        {"a letter outside ASCII", {"IMG\xE9", 1, &byte, 1}, PeWriteBadResource},
        {"a type too long",
         {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDE", 1, &byte, 1},
         PeWriteBadResource},
        {"name 0", {"IMG", 0, &byte, 1}, PeWriteBadResource},
        {"name -1", {"IMG", -1, &byte, 1}, PeWriteBadResource},
        {"name 65536", {"IMG", 65536, &byte, 1}, PeWriteBadResource},
        {"bytes missing", {"IMG", 1, nullptr, 1}, PeWriteBadResource},
        {"more than 4 GB", {"IMG", 1, &byte, size_t(0xFFFFFFFFu) + 1}, PeWriteTooLarge},
        {"no bytes at all", {"IMG", 1, nullptr, 0}, PeWriteOk},
        {"the longest type",
         {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCD", 65535, &byte, 1},
         PeWriteOk},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // With a 32-bit size_t, 0xFFFFFFFF + 1 wraps to 0 and the row would describe an empty
        // resource.
        if (sizeof(size_t) < 8 && std::string(c.what) == "more than 4 GB")
            continue;
        std::vector<unsigned char> out;
        EXPECT_EQ(c.expected, addPeResources(exact.data.get(), exact.size, &c.resource, 1, &out));
    }
    std::vector<unsigned char> out;
    // A null list is refused when the count says 1 and accepted below when it says 0. A null
    // output is refused even with nothing to add.
    EXPECT_EQ(PeWriteBadResource, addPeResources(exact.data.get(), exact.size, nullptr, 1, &out));
    EXPECT_EQ(PeWriteBadResource, addPeResources(exact.data.get(), exact.size, nullptr, 0, nullptr));
    EXPECT_EQ(PeWriteOk, addPeResources(exact.data.get(), exact.size, nullptr, 0, &out));
    // Adding nothing still writes a complete image, with the player's own resources and no others.
    EXPECT_EQ(expectedListing(playerResources(), {}),
              listResources(std::string(out.begin(), out.end())).resources);
}

TEST(PeResourceWriter, APlayerWithoutRoomForAnotherSectionHeaderIsRefused)
{
    // Three sections fill the headers; the old .rsrc must stay (the
    // exception table points into it), so a fourth header is needed.
    TestImageLayout layout;
    layout.relocationsAfterResources = true;
    std::string full = buildPeImage(playerResources(), layout);
    putLe32(&full, directoryField(full, 3), 0x2000 + 0x40);
    // Two sections leave room for a third, unless the bytes there are used.
    TestImageLayout bare;
    bare.withResourceSection = false;
    bare.relocationsAfterResources = true;
    // With two sections in use, the third header slot covers bytes 80 to 119 of the table. The
    // byte set below, 80 + 39, is the last of that slot, so a check of only its first bytes would
    // miss it.
    std::string used = buildPeImage({}, bare);
    used[TestSectionTableOffset64 + 80 + 39] = 1;
    for (const std::string &player : {full, used}) {
        std::string written = "untouched";
        EXPECT_EQ(PeWriteNoRoom, write(player, quizResources(), &written));
        // write() copies the vector that the refused call left empty, which is why "untouched" is
        // gone.
        EXPECT_EQ("", written);
    }
}

} // namespace
