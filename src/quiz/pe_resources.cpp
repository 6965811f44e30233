/*
 * Finds resources in a PE image held in memory, without loading or copying it. openImage checks
 * the headers and section bounds, then records in a PeImage where the section table and the
 * resource directory lie. A lookup descends through type, name and language with one findEntry
 * call for each level, and mapRva turns the address it ends at into a file offset. Reads inside
 * the directory go through readDirectory16 and readDirectory32, which depend on the range recorded
 * in the PeImage, so an image has to be opened before it is searched.
 */
#include "quiz/pe_resources.h"

#include <cstdint>

#include "quiz/pe_bytes.h"

namespace {

enum {
    DosSignature = 0x5A4D,    // "MZ"
    PeSignature = 0x00004550, // "PE\0\0"
    DosNewHeaderField = 0x3C,
    FileHeaderSize = 20,
    SectionHeaderSize = 40,
    Pe32Magic = 0x10B,
    Pe32PlusMagic = 0x20B,
    ResourceDirectoryIndex = 2,
    DirectoryHeaderSize = 16,
    DirectoryEntrySize = 8
};

// In an entry's first field this bit marks a string's offset instead of a number; in the second it
// marks a subdirectory instead of a data entry.
const uint32_t HighBit = 0x80000000u;

struct Section {
    uint32_t virtualAddress;
    uint32_t rawSize;
    uint32_t rawOffset;
};

// The index is widened before multiplying, and a header outside the bytes at hand makes a read
// fail. openImage calls this on a PeImage whose table place is set but which is not yet handed
// out.
int readSection(const PeImage *image, unsigned int index, Section *section)
{
    uint64_t header = image->sectionTable + static_cast<uint64_t>(index) * SectionHeaderSize;
    return peRead32(image->bytes, image->size, header + 12, &section->virtualAddress)
           && peRead32(image->bytes, image->size, header + 16, &section->rawSize)
           && peRead32(image->bytes, image->size, header + 20, &section->rawOffset);
}

// The file offset of length bytes at rva, when they lie inside one section's
// bytes in the file; the end of that section's bytes (cut to the file) in
// *end.
int mapRva(const PeImage *image, uint32_t rva, uint64_t length, uint64_t *offset, uint64_t *end)
{
    for (unsigned int i = 0; i < image->sectionCount; ++i) {
        Section section;
        if (!readSection(image, i, &section))
            return 0;
        // Only bytes present in the file count, so the raw size decides and not the virtual size.
        // The first test keeps the subtraction from wrapping.
        if (rva < section.virtualAddress || rva - section.virtualAddress >= section.rawSize)
            continue;
        // With a section at RVA 0x3000 and file offset 0x1000, RVA 0x3010 maps to 0x1010.
        uint64_t start = static_cast<uint64_t>(section.rawOffset) + (rva - section.virtualAddress);
        uint64_t sectionEnd = static_cast<uint64_t>(section.rawOffset) + section.rawSize;
        if (sectionEnd > image->size)
            sectionEnd = image->size;
        // Comparing with the bytes left avoids adding length to start, which could overflow. A
        // range that leaves its section fails at once; later sections are not tried.
        if (start > sectionEnd || length > sectionEnd - start)
            return 0;
        *offset = start;
        *end = sectionEnd;
        return 1;
    }
    return 0;
}

// Reads inside the resource directory: offsets are relative to its start and
// must stay within its section's bytes.
int readDirectory32(const PeImage *image, uint64_t offset, uint32_t *value)
{
    if (!peFits(offset, 4, image->resourceSize))
        return 0;
    return peRead32(image->bytes, image->size, image->resourceOffset + offset, value);
}

int readDirectory16(const PeImage *image, uint64_t offset, uint32_t *value)
{
    if (!peFits(offset, 2, image->resourceSize))
        return 0;
    return peRead16(image->bytes, image->size, image->resourceOffset + offset, value);
}

// Narrows to char, so a unit of 0x80 or more must be ruled out by the caller first.
char upperAscii(uint32_t c)
{
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
}

// A directory string is a 16-bit length and that many UTF-16 units; it
// matches a text whose bytes equal its units, ASCII letter case aside.
int nameMatches(const PeImage *image, uint32_t stringOffset, const char *text)
{
    uint32_t length = 0;
    if (!readDirectory16(image, stringOffset, &length))
        return 0;
    uint32_t i = 0;
    for (; i < length; ++i) {
        uint32_t unit = 0;
        if (!readDirectory16(image, stringOffset + 2 + 2ull * i, &unit))
            return 0;
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The end of text is tested first, so a longer stored name never reads past it. Units from
        // 0x80 up must be equal as they stand: narrowed, 0x141 would pass for 'A'.
        if (c == 0 || (unit != c && (unit >= 0x80 || upperAscii(unit) != upperAscii(c))))
            return 0;
    }
    // The text has to end too, or a stored "IMG" would match "IMGS".
    return text[i] == 0;
}

// A key with text matches only named entries and one without only numbered entries, so the text
// "5" does not find the number 5.
int keyMatches(const PeImage *image, uint32_t entryName, PeResourceKey key)
{
    if (key.text)
        return (entryName & HighBit) && nameMatches(image, entryName & ~HighBit, key.text);
    return !(entryName & HighBit) && entryName == key.id;
}

// The entry of the directory at offset that matches key (any entry when
// anyEntry is set); its target in *target. wantDirectory says whether the
// target must be a subdirectory or a data entry.
int findEntry(const PeImage *image, uint32_t directory, PeResourceKey key, int anyEntry, int wantDirectory,
              uint32_t *entryName, uint32_t *target)
{
    uint32_t named = 0, numbered = 0;
    if (!readDirectory16(image, directory + 12ull, &named)
        || !readDirectory16(image, directory + 14ull, &numbered))
        return 0;
    uint64_t entries = static_cast<uint64_t>(directory) + DirectoryHeaderSize;
    // Named and numbered entries form one array, named ones first. The counts need no check of
    // their own, as an entry outside the directory's range fails to read and ends the search.
    for (uint32_t i = 0; i < named + numbered; ++i) {
        uint32_t name = 0, data = 0;
        if (!readDirectory32(image, entries + static_cast<uint64_t>(DirectoryEntrySize) * i, &name)
            || !readDirectory32(image, entries + static_cast<uint64_t>(DirectoryEntrySize) * i + 4, &data))
            return 0;
        if (!anyEntry && !keyMatches(image, name, key))
            continue;
        // When any entry will do, one of the wrong kind is passed over; for a given key the first
        // match is decisive and the wrong kind means failure.
        if (((data & HighBit) != 0) != (wantDirectory != 0)) {
            if (anyEntry)
                continue;
            return 0;
        }
        *entryName = name;
        *target = data & ~HighBit;
        return 1;
    }
    return 0;
}

} // namespace

// Leaves *offset alone on failure. It needs only the section table, but openImage fills that in
// for the caller only when it returns PeImageOk.
int peMapRva(const PeImage *image, unsigned int rva, size_t length, size_t *offset)
{
    uint64_t start = 0, end = 0;
    if (!image || !mapRva(image, rva, length, &start, &end))
        return 0;
    *offset = static_cast<size_t>(start);
    return 1;
}

// The key keeps the pointer and not a copy, so text must outlive it.
PeResourceKey peNamedKey(const char *text)
{
    PeResourceKey key = {0, text};
    return key;
}

// The null text is what marks the key as a number.
PeResourceKey peNumberKey(unsigned int id)
{
    PeResourceKey key = {id, nullptr};
    return key;
}

namespace {

// Opens the image of a file of total bytes whose first size bytes are at
// hand: the sections are checked against the whole file, every read stays
// in the bytes at hand.
int openImage(const unsigned char *bytes, size_t size, size_t total, PeImage *image)
{
    *image = PeImage {bytes, size, 0, 0, 0, 0, 0};
    // The PeImage was just reset to an empty one, so after a failure its resourceSize is zero and
    // lookups find nothing.
    uint32_t value = 0, peHeader = 0;
    if (!bytes || !peRead16(bytes, size, 0, &value) || value != DosSignature
        || !peRead32(bytes, size, DosNewHeaderField, &peHeader) || !peRead32(bytes, size, peHeader, &value)
        || value != PeSignature)
        return PeNotExecutable;
    uint64_t fileHeader = static_cast<uint64_t>(peHeader) + 4;
    uint32_t sections = 0, optionalSize = 0, magic = 0;
    if (!peRead16(bytes, size, fileHeader + 2, &sections)
        || !peRead16(bytes, size, fileHeader + 16, &optionalSize))
        return PeNotExecutable;
    uint64_t optional = fileHeader + FileHeaderSize;
    if (!peRead16(bytes, size, optional, &magic) || (magic != Pe32Magic && magic != Pe32PlusMagic))
        return PeNotExecutable;
    uint64_t countField = optional + (magic == Pe32Magic ? 92 : 108);
    uint32_t directoryCount = 0;
    if (!peRead32(bytes, size, countField, &directoryCount))
        return PeNotExecutable;
    uint64_t table = optional + optionalSize;
    // The whole table must be at hand, since the loop below and later address mapping read it.
    if (!peFits(table, static_cast<uint64_t>(sections) * SectionHeaderSize, size))
        return PeTruncated;

    // Filled in apart from *image, which receives it only once the resource directory has been
    // located.
    PeImage found = *image;
    found.sectionTable = static_cast<size_t>(table);
    found.sectionCount = sections;
    for (unsigned int i = 0; i < sections; ++i) {
        Section section;
        // The limit is total, not size: in a partly received file a section whose bytes have not
        // arrived yet still passes.
        if (!readSection(&found, i, &section) || !peFits(section.rawOffset, section.rawSize, total))
            return PeTruncated;
    }
    uint32_t rva = 0, length = 0;
    uint64_t entry = countField + 4 + 8ull * ResourceDirectoryIndex;
    // The entry must be both counted and inside the optional header: a count of 2 covers only
    // indices 0 and 1, and an entry reaching past table would be read from section headers.
    if (directoryCount <= ResourceDirectoryIndex || entry + 8 > table || !peRead32(bytes, size, entry, &rva)
        || !peRead32(bytes, size, entry + 4, &length) || rva == 0)
        return PeNoResources;
    uint64_t offset = 0, end = 0;
    if (!mapRva(&found, rva, DirectoryHeaderSize, &offset, &end))
        return PeNoResources;
    found.resourceRva = rva;
    found.resourceOffset = static_cast<size_t>(offset);
    // The range runs to the end of the section's bytes at hand. The length stated in the directory
    // entry has to be readable but does not limit it.
    found.resourceSize = static_cast<size_t>(end - offset);
    *image = found;
    return PeImageOk;
}

} // namespace

int peOpenImage(const unsigned char *bytes, size_t size, PeImage *image)
{
    return openImage(bytes, size, size, image);
}

// A received count above total is cut to total, so reads never go past the stated file size.
int peOpenImageStart(const unsigned char *bytes, size_t received, size_t total, PeImage *image)
{
    return openImage(bytes, received < total ? received : total, total, image);
}

int peFindResource(const PeImage *image, PeResourceKey type, PeResourceKey name, int language,
                   PeResource *resource)
{
    if (!image || !image->resourceSize)
        return 0;
    uint32_t entryName = 0, names = 0, languages = 0, dataEntry = 0;
    // A negative language means the first usable one; the key made from it is then ignored by
    // findEntry.
    PeResourceKey languageKey = peNumberKey(static_cast<unsigned int>(language));
    if (!findEntry(image, 0, type, 0, 1, &entryName, &names)
        || !findEntry(image, names, name, 0, 1, &entryName, &languages)
        || !findEntry(image, languages, languageKey, language < 0, 0, &entryName, &dataEntry))
        return 0;
    // The data entry itself is found by its offset in the directory, but the address it holds is
    // an RVA and has to go through mapRva.
    uint32_t rva = 0, size = 0;
    if (!readDirectory32(image, dataEntry, &rva) || !readDirectory32(image, dataEntry + 4ull, &size))
        return 0;
    uint64_t offset = 0, end = 0;
    if (!mapRva(image, rva, size, &offset, &end))
        return 0;
    resource->offset = static_cast<size_t>(offset);
    resource->size = size;
    // Reports the language actually found, which matters when the caller accepted any.
    resource->language = entryName & ~HighBit;
    return 1;
}

// True when the type's directory claims at least one name; the entries below it are not followed,
// so peFindResource can still fail.
int peHasResourceType(const PeImage *image, PeResourceKey type)
{
    if (!image || !image->resourceSize)
        return 0;
    uint32_t entryName = 0, names = 0, named = 0, numbered = 0;
    return findEntry(image, 0, type, 0, 1, &entryName, &names)
           && readDirectory16(image, names + 12ull, &named)
           && readDirectory16(image, names + 14ull, &numbered) && named + numbered > 0;
}
