/*
 * Converts a PE image's resource section into nested ordered maps of type, name and language, and
 * lays such maps out as a new section. Reading descends from the root directory one function per
 * level, with a single TreeWalk counting entries across all of them. Laying out goes over the maps
 * twice, first adding up sizes and then writing through the cursors in Layout, so both passes must
 * count the same bytes in the same order. Leaves point into the image instead of owning their
 * data, so the image's bytes must stay alive until the tree is laid out.
 */
#include "quiz/pe_resource_tree.h"

#include <cstring>

#include "quiz/pe_bytes.h"

namespace {

// In an entry's name field this bit marks a string offset instead of a number; in its target
// field, a subdirectory instead of a data entry.
const uint32_t HighBit = 0x80000000u;

enum { DirectoryHeaderSize = 16, DirectoryEntrySize = 8, DataEntrySize = 16, DataAlignment = 8 };

// The section may not reach 2 GB: offsets inside it keep the high bit free.
const uint64_t MaxSectionBytes = 0x7FFFFFFFu;

// Several entries may lead to the same subdirectory, so the section's size alone doesn't bound the
// work; the shared count does.
struct TreeWalk {
    const PeImage *image;
    size_t entries; // entries read so far, all levels
};

// Two bounds apply: the offset must fit the resource section, and the resulting position must fit
// the image's bytes.
int readTree16(const TreeWalk *walk, uint64_t offset, uint32_t *value)
{
    const PeImage *image = walk->image;
    return peFits(offset, 2, image->resourceSize)
           && peRead16(image->bytes, image->size, image->resourceOffset + offset, value);
}

int readTree32(const TreeWalk *walk, uint64_t offset, uint32_t *value)
{
    const PeImage *image = walk->image;
    return peFits(offset, 4, image->resourceSize)
           && peRead32(image->bytes, image->size, image->resourceOffset + offset, value);
}

// A name is a 16-bit count followed by that many 16-bit units: for 0x80000120 the count is read at
// 0x120 and the first unit at 0x122. The count can't pass 65535, which bounds the resize.
int readKey(const TreeWalk *walk, uint32_t entryName, PeTreeKey *key)
{
    key->named = (entryName & HighBit) != 0;
    key->id = key->named ? 0 : entryName;
    key->units.clear();
    if (!key->named)
        return 1;
    uint32_t at = entryName & ~HighBit, length = 0;
    if (!readTree16(walk, at, &length))
        return 0;
    key->units.resize(length);
    for (uint32_t i = 0; i < length; ++i) {
        uint32_t unit = 0;
        if (!readTree16(walk, at + 2ull + 2ull * i, &unit))
            return 0;
        key->units[i] = static_cast<uint16_t>(unit);
    }
    return 1;
}

// Entry i of the directory at offset: its name and target, the target's
// subdirectory bit checked against what the level wants.
int readEntry(TreeWalk *walk, uint32_t directory, uint32_t i, int wantDirectory, uint32_t *name,
              uint32_t *target)
{
    if (++walk->entries > MaxTreeEntries)
        return 0;
    // Entries follow the header directly: entry 2 of a directory at 0x40 is at 0x40 + 16 + 16 =
    // 0x60.
    uint64_t at = directory + static_cast<uint64_t>(DirectoryHeaderSize) + DirectoryEntrySize * uint64_t(i);
    uint32_t data = 0;
    if (!readTree32(walk, at, name) || !readTree32(walk, at + 4, &data))
        return 0;
    // This fixes the depth at three levels: type and name entries must lead to a directory,
    // language entries to a data entry. A directory that points back to itself therefore can't
    // cause endless descent.
    if (((data & HighBit) != 0) != (wantDirectory != 0))
        return 0;
    *target = data & ~HighBit;
    return 1;
}

int entryCount(const TreeWalk *walk, uint32_t directory, uint32_t *count)
{
    uint32_t named = 0, numbered = 0;
    if (!readTree16(walk, directory + 12ull, &named) || !readTree16(walk, directory + 14ull, &numbered))
        return 0;
    *count = named + numbered;
    return 1;
}

int readLeaf(const TreeWalk *walk, uint32_t dataEntry, PeTreeLeaf *leaf)
{
    uint32_t rva = 0, size = 0, codePage = 0;
    if (!readTree32(walk, dataEntry, &rva) || !readTree32(walk, dataEntry + 4ull, &size)
        || !readTree32(walk, dataEntry + 8ull, &codePage))
        return 0;
    leaf->codePage = codePage;
    leaf->size = size;
    leaf->bytes = nullptr;
    // An empty leaf keeps null bytes and its address is not mapped, so a meaningless one doesn't
    // fail the read.
    if (size == 0)
        return 1;
    // Data is addressed by RVA, unlike directories and strings, whose offsets count from the start
    // of the section.
    size_t offset = 0;
    if (!peMapRva(walk->image, rva, size, &offset))
        return 0;
    leaf->bytes = walk->image->bytes + offset;
    return 1;
}

int readLanguages(TreeWalk *walk, uint32_t directory, PeTreeLanguages *languages)
{
    uint32_t count = 0;
    if (!entryCount(walk, directory, &count))
        return 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t name = 0, dataEntry = 0;
        PeTreeLeaf leaf;
        // A language is a number; a named one is no tree a linker writes.
        if (!readEntry(walk, directory, i, 0, &name, &dataEntry) || (name & HighBit)
            || !readLeaf(walk, dataEntry, &leaf))
            return 0;
        languages->emplace(name, leaf);
    }
    return 1;
}

int readNames(TreeWalk *walk, uint32_t directory, PeTreeNames *names)
{
    uint32_t count = 0;
    if (!entryCount(walk, directory, &count))
        return 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t name = 0, languages = 0;
        PeTreeKey key;
        // A key that occurs twice reaches the same map element, so the languages of both entries
        // are gathered there.
        if (!readEntry(walk, directory, i, 1, &name, &languages) || !readKey(walk, name, &key)
            || !readLanguages(walk, languages, &(*names)[key]))
            return 0;
    }
    return 1;
}

// The cursors are offsets from the section's start. The buffer has its full size before they are
// used and must not be resized while they are, since raw pointers into it are held.
struct Layout {
    std::vector<unsigned char> *out;
    uint64_t nextDataEntry;
    uint64_t nextString;
    uint64_t nextData;
};

// The place of a key's string, or the number itself.
uint32_t keyField(Layout *layout, const PeTreeKey &key)
{
    // Each call for a named key writes its string and moves nextString on, so call it once per
    // entry. Three units take 2 + 6 = 8 bytes.
    if (!key.named)
        return key.id;
    uint64_t at = layout->nextString;
    unsigned char *bytes = layout->out->data();
    pePut16(bytes, at, static_cast<uint32_t>(key.units.size()));
    for (size_t i = 0; i < key.units.size(); ++i)
        pePut16(bytes, at + 2 + 2 * i, key.units[i]);
    layout->nextString += 2 + 2 * key.units.size();
    return HighBit | static_cast<uint32_t>(at);
}

// Only the two counts are written; the other header fields stay zero from the buffer's fill.
template<class Map> void putDirectoryHeader(Layout *layout, uint64_t at, const Map &entries)
{
    uint32_t named = 0;
    for (const auto &entry : entries)
        named += entry.first.named ? 1 : 0;
    unsigned char *bytes = layout->out->data();
    pePut16(bytes, at + 12, named);
    pePut16(bytes, at + 14, static_cast<uint32_t>(entries.size()) - named);
}

void putLanguageHeader(Layout *layout, uint64_t at, const PeTreeLanguages &languages)
{
    pePut16(layout->out->data(), at + 14, static_cast<uint32_t>(languages.size()));
}

// Named and numbered entries are limited separately because each kind has its own 16-bit count in
// the header.
template<class Map> int directoryFits(const Map &entries)
{
    uint32_t named = 0;
    for (const auto &entry : entries)
        named += entry.first.named ? 1 : 0;
    return named <= MaxDirectoryEntries && entries.size() - named <= MaxDirectoryEntries;
}

// With alignment 8, 13 becomes 20 / 8 * 8 = 16, while 16 stays 16.
uint64_t alignUp(uint64_t value, uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Must agree with what keyField writes, or strings would run into the data.
uint64_t stringBytes(const PeTreeKey &key)
{
    return key.named ? 2 + 2 * static_cast<uint64_t>(key.units.size()) : 0;
}

} // namespace

// The maps iterate in this order and entries are written as iterated, which gives the format's
// required sorting: named entries first, then numbers, each ascending.
bool operator<(const PeTreeKey &a, const PeTreeKey &b)
{
    if (a.named != b.named)
        return a.named > b.named;
    if (!a.named)
        return a.id < b.id;
    return a.units < b.units;
}

// An image without resources succeeds and adds nothing. The tree isn't cleared first, and a
// failure leaves in it what was read until then.
int peReadResourceTree(const PeImage *image, PeResourceTree *tree)
{
    if (!image->resourceSize)
        return 1;
    TreeWalk walk = {image, 0};
    uint32_t count = 0;
    if (!entryCount(&walk, 0, &count))
        return 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t name = 0, names = 0;
        PeTreeKey key;
        if (!readEntry(&walk, 0, i, 1, &name, &names) || !readKey(&walk, name, &key)
            || !readNames(&walk, names, &(*tree)[key]))
            return 0;
    }
    return 1;
}

// rva is the address the section will be loaded at. Every refusal comes before the buffer is
// touched, so *out is unchanged when 0 is returned.
int peLayOutResourceTree(const PeResourceTree &tree, uint32_t rva, std::vector<unsigned char> *out)
{
    // Sizes first: directories, data entries, strings, data.
    uint64_t directories = DirectoryHeaderSize + DirectoryEntrySize * uint64_t(tree.size());
    uint64_t leaves = 0, strings = 0, data = 0;
    if (!directoryFits(tree))
        return 0;
    for (const auto &type : tree) {
        strings += stringBytes(type.first);
        directories += DirectoryHeaderSize + DirectoryEntrySize * uint64_t(type.second.size());
        if (!directoryFits(type.second))
            return 0;
        for (const auto &name : type.second) {
            strings += stringBytes(name.first);
            directories += DirectoryHeaderSize + DirectoryEntrySize * uint64_t(name.second.size());
            if (name.second.size() > MaxDirectoryEntries)
                return 0;
            leaves += name.second.size();
            // Aligns before adding, as the writing loop does: sizes 5 and 3 give 5, then 8 + 3 =
            // 11. Counting from zero works because dataStart is itself aligned.
            for (const auto &language : name.second)
                data = alignUp(data, DataAlignment) + language.second.size;
        }
    }
    uint64_t dataStart = alignUp(directories + DataEntrySize * leaves + strings, DataAlignment);
    // An empty resource at the very end would point just past the section.
    uint64_t total = alignUp(dataStart + data, DataAlignment) + DataAlignment;
    // The first limit leaves the high bit free in offsets; the second keeps rva plus an offset
    // within 32 bits.
    if (total > MaxSectionBytes || total > 0xFFFFFFFFu - rva)
        return 0;

    out->assign(static_cast<size_t>(total), 0);
    Layout layout = {out, directories, directories + DataEntrySize * leaves, dataStart};
    unsigned char *bytes = out->data();
    // Level by level: the root, every type's directory, every name's.
    putDirectoryHeader(&layout, 0, tree);
    // Directories of one level lie together. One type with two names puts its directory at 16 + 8
    // = 24 and the first name's at 24 + 16 + 16 = 56.
    uint64_t typeDirectory = DirectoryHeaderSize + DirectoryEntrySize * uint64_t(tree.size());
    uint64_t nameDirectory = typeDirectory;
    for (const auto &type : tree)
        nameDirectory += DirectoryHeaderSize + DirectoryEntrySize * uint64_t(type.second.size());
    uint64_t rootEntry = DirectoryHeaderSize;
    for (const auto &type : tree) {
        pePut32(bytes, rootEntry, keyField(&layout, type.first));
        pePut32(bytes, rootEntry + 4, HighBit | static_cast<uint32_t>(typeDirectory));
        rootEntry += DirectoryEntrySize;
        putDirectoryHeader(&layout, typeDirectory, type.second);
        uint64_t typeEntry = typeDirectory + DirectoryHeaderSize;
        // Moves on only after the root entry and typeEntry have taken the current position.
        typeDirectory += DirectoryHeaderSize + DirectoryEntrySize * uint64_t(type.second.size());
        for (const auto &name : type.second) {
            pePut32(bytes, typeEntry, keyField(&layout, name.first));
            pePut32(bytes, typeEntry + 4, HighBit | static_cast<uint32_t>(nameDirectory));
            typeEntry += DirectoryEntrySize;
            putLanguageHeader(&layout, nameDirectory, name.second);
            uint64_t nameEntry = nameDirectory + DirectoryHeaderSize;
            nameDirectory += DirectoryHeaderSize + DirectoryEntrySize * uint64_t(name.second.size());
            for (const auto &language : name.second) {
                const PeTreeLeaf &leaf = language.second;
                uint64_t dataEntry = layout.nextDataEntry;
                layout.nextDataEntry += DataEntrySize;
                pePut32(bytes, nameEntry, language.first);
                pePut32(bytes, nameEntry + 4, static_cast<uint32_t>(dataEntry));
                nameEntry += DirectoryEntrySize;
                layout.nextData = alignUp(layout.nextData, DataAlignment);
                // The field holds an RVA, so rva is added here, but not to the directory and
                // string offsets above.
                pePut32(bytes, dataEntry, rva + static_cast<uint32_t>(layout.nextData));
                pePut32(bytes, dataEntry + 4, static_cast<uint32_t>(leaf.size));
                pePut32(bytes, dataEntry + 8, leaf.codePage);
                if (leaf.size)
                    memcpy(bytes + layout.nextData, leaf.bytes, leaf.size);
                layout.nextData += leaf.size;
            }
        }
    }
    return 1;
}
