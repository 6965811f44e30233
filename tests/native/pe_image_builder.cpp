/*
 * Assembles a PE image in one growing string, writing fields at computed offsets. Resources are
 * grouped by type and name, then laid out as a tree whose directory positions are worked out
 * before any entry is written. That tree is padded and appended behind the headers and code, with
 * a relocation section after it on request. The declared image size goes in last, because it
 * depends on the sections added.
 */
#include "pe_image_builder.h"

#include <algorithm>

namespace {

// Grows the string with zeros when the field lies past its end; bits of value above the low 16 are
// dropped.
void put16(std::string *bytes, size_t offset, unsigned int value)
{
    if (bytes->size() < offset + 2)
        bytes->resize(offset + 2, '\0');
    (*bytes)[offset] = static_cast<char>(value & 0xFF);
    (*bytes)[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void align(std::string *bytes, size_t alignment)
{
    while (bytes->size() % alignment)
        bytes->push_back('\0');
}

struct NameGroup {
    unsigned int nameId;
    // Borrowed from the caller's vector, which must stay unchanged while the groups are in use.
    std::vector<const TestResource *> languages;
};

struct TypeGroup {
    // Stands for the whole group: its typeName, or its typeId when that is empty, is shared by all
    // members.
    const TestResource *first;
    std::vector<NameGroup> names;
};

// Groups keep the order of first appearance. Once a typeName is given, typeId plays no part in the
// match: two "IMG" resources with different ids still share one type.
std::vector<TypeGroup> groupResources(const std::vector<TestResource> &resources)
{
    std::vector<TypeGroup> types;
    for (const TestResource &resource : resources) {
        auto type = std::find_if(types.begin(), types.end(), [&](const TypeGroup &group) {
            return group.first->typeName == resource.typeName
                   && (!resource.typeName.empty() || group.first->typeId == resource.typeId);
        });
        if (type == types.end()) {
            types.push_back({&resource, {}});
            // push_back may move the elements, so the iterator is taken afresh.
            type = types.end() - 1;
        }
        auto name = std::find_if(type->names.begin(), type->names.end(),
                                 [&](const NameGroup &group) { return group.nameId == resource.nameId; });
        if (name == type->names.end()) {
            type->names.push_back({resource.nameId, {}});
            name = type->names.end() - 1;
        }
        name->languages.push_back(&resource);
    }
    // Named entries come before numbered ones, as the format orders them.
    std::stable_partition(types.begin(), types.end(),
                          [](const TypeGroup &group) { return !group.first->typeName.empty(); });
    return types;
}

void putDirectoryHeader(std::string *tree, size_t at, unsigned int named, unsigned int numbered)
{
    putLe32(tree, at, 0);
    putLe32(tree, at + 4, 0);
    putLe32(tree, at + 8, 0);
    put16(tree, at + 12, named);
    put16(tree, at + 14, numbered);
}

// The directory tree of the .rsrc section, its strings, data entries and
// data, with every offset relative to the section's start (data entries
// hold RVAs).
std::string buildResourceSection(const std::vector<TestResource> &resources, unsigned int rva)
{
    std::vector<TypeGroup> types = groupResources(resources);
    std::string tree;
    // Directories first, breadth by breadth as resource compilers write them.
    size_t named = 0;
    for (const TypeGroup &type : types)
        named += type.first->typeName.empty() ? 0 : 1;
    putDirectoryHeader(&tree, 0, static_cast<unsigned int>(named),
                       static_cast<unsigned int>(types.size() - named));
    size_t rootEntries = 16;
    size_t next = rootEntries + 8 * types.size();
    std::vector<size_t> typeDirectories, nameDirectories;
    for (const TypeGroup &type : types) {
        typeDirectories.push_back(next);
        next += 16 + 8 * type.names.size();
    }
    for (const TypeGroup &type : types)
        for (const NameGroup &name : type.names) {
            nameDirectories.push_back(next);
            next += 16 + 8 * name.languages.size();
        }
    tree.resize(next, '\0');

    // With one numbered type, one name and one language, the directories sit at 0, 24 and 48, each
    // 16 + 8 bytes, so the data entry is at 72 and the data starts at 88.
    size_t dataEntries = next;
    size_t entryCount = resources.size();
    size_t strings = dataEntries + 16 * entryCount;
    // Making room for the data entries now lets strings and data simply be appended at
    // tree.size().
    tree.resize(strings, '\0');

    // Both counters run on across types, matching the order in which nameDirectories was filled
    // and the data is appended below.
    size_t nameIndex = 0, dataIndex = 0;
    for (size_t t = 0; t < types.size(); ++t) {
        const TypeGroup &type = types[t];
        size_t entry = rootEntries + 8 * t;
        if (type.first->typeName.empty()) {
            putLe32(&tree, entry, type.first->typeId);
        } else {
            // Stored as a 16-bit character count and 16-bit units without a terminator, so "IMG"
            // takes 2 + 6 bytes. The cast to unsigned char keeps bytes above 0x7F from being
            // sign-extended.
            size_t at = tree.size();
            put16(&tree, at, static_cast<unsigned int>(type.first->typeName.size()));
            for (size_t c = 0; c < type.first->typeName.size(); ++c)
                put16(&tree, at + 2 + 2 * c, static_cast<unsigned char>(type.first->typeName[c]));
            align(&tree, 4);
            // The high bit marks a string offset instead of an id here, and a subdirectory instead
            // of a data entry in the field after it.
            putLe32(&tree, entry, 0x80000000u | static_cast<unsigned int>(at));
        }
        putLe32(&tree, entry + 4, 0x80000000u | static_cast<unsigned int>(typeDirectories[t]));
        putDirectoryHeader(&tree, typeDirectories[t], 0, static_cast<unsigned int>(type.names.size()));
        for (size_t n = 0; n < type.names.size(); ++n, ++nameIndex) {
            const NameGroup &name = type.names[n];
            size_t nameEntry = typeDirectories[t] + 16 + 8 * n;
            putLe32(&tree, nameEntry, name.nameId);
            putLe32(&tree, nameEntry + 4,
                    0x80000000u | static_cast<unsigned int>(nameDirectories[nameIndex]));
            putDirectoryHeader(&tree, nameDirectories[nameIndex], 0,
                               static_cast<unsigned int>(name.languages.size()));
            for (size_t l = 0; l < name.languages.size(); ++l, ++dataIndex) {
                size_t languageEntry = nameDirectories[nameIndex] + 16 + 8 * l;
                putLe32(&tree, languageEntry, name.languages[l]->language);
                putLe32(&tree, languageEntry + 4, static_cast<unsigned int>(dataEntries + 16 * dataIndex));
            }
        }
    }
    // Data last, each block on a 4-byte boundary, in the order of the entries.
    dataIndex = 0;
    for (const TypeGroup &type : types)
        for (const NameGroup &name : type.names)
            for (const TestResource *resource : name.languages) {
                // Padding comes before the position is taken, so the entry points at the data
                // itself: after 13 bytes at 88, the next block starts at 104.
                align(&tree, 8);
                size_t at = tree.size();
                tree += resource->bytes;
                size_t entry = dataEntries + 16 * dataIndex++;
                putLe32(&tree, entry, rva + static_cast<unsigned int>(at));
                putLe32(&tree, entry + 4, static_cast<unsigned int>(resource->bytes.size()));
                putLe32(&tree, entry + 8, 1252);
            }
    return tree;
}

// Fills one 40-byte section header. The name is written by index, so the image must already reach
// that far; a name of eight characters has no terminator.
void putSection(std::string *image, size_t at, const char *name, unsigned int virtualSize, unsigned int rva,
                unsigned int rawSize, unsigned int rawOffset, unsigned int characteristics)
{
    for (int i = 0; i < 8 && name[i]; ++i)
        (*image)[at + i] = name[i];
    putLe32(image, at + 8, virtualSize);
    putLe32(image, at + 12, rva);
    putLe32(image, at + 16, rawSize);
    putLe32(image, at + 20, rawOffset);
    putLe32(image, at + 36, characteristics);
}

// Rounds up by integer division: 0x2200 to 0x1000 gives 0x31FF / 0x1000 = 3, so 0x3000, while
// 0x2000 stays as it is.
unsigned int alignedTo(unsigned int value, unsigned int alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

} // namespace

void putLe32(std::string *bytes, size_t offset, unsigned int value)
{
    put16(bytes, offset, value & 0xFFFF);
    put16(bytes, offset + 2, value >> 16);
}

std::string buildPeImage(const std::vector<TestResource> &resources, const TestImageLayout &layout)
{
    std::string section =
        layout.withResourceSection ? buildResourceSection(resources, layout.resourceRva) : std::string();
    // Padded before the headers are filled, so the sizes declared for .rsrc count the padding too.
    align(&section, TestFileAlignment);
    // The image ends where the resources belong, so appending them lands at resourceFileOffset.
    // That offset must be at least 0x400, or they would overlap the .text bytes at 0x200 to 0x3FF.
    std::string image(layout.withResourceSection ? layout.resourceFileOffset : 0x400, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    putLe32(&image, 0x3C, TestPeHeaderOffset);
    // The explicit length keeps the two zero bytes, where a plain C string would end.
    image.replace(TestPeHeaderOffset, 4, std::string("PE\0\0", 4));
    size_t fileHeader = TestPeHeaderOffset + 4;
    unsigned int sectionCount =
        1 + (layout.withResourceSection ? 1 : 0) + (layout.relocationsAfterResources ? 1 : 0);
    put16(&image, fileHeader, layout.pe32Plus ? 0x8664 : 0x14C);
    put16(&image, fileHeader + 2, sectionCount);
    unsigned int optionalSize = layout.pe32Plus ? 240 : 224;
    put16(&image, fileHeader + 16, optionalSize);
    put16(&image, fileHeader + 18, 0x22);
    size_t optional = fileHeader + 20;
    put16(&image, optional, layout.pe32Plus ? 0x20B : 0x10B);
    putLe32(&image, optional + 32, TestSectionAlignment);
    putLe32(&image, optional + 36, TestFileAlignment);
    putLe32(&image, optional + 60, TestHeadersSize);
    // Wider fields in the 64-bit header push the directory count 16 bytes further. Eight-byte
    // directory entries follow it; counted from 0, resources are number 2 and relocations number
    // 5.
    size_t countField = optional + (layout.pe32Plus ? 108 : 92);
    putLe32(&image, countField, 16);
    size_t resourceEntry = countField + 4 + 8 * 2;
    size_t table = optional + optionalSize;
    // A small code section before the resources, so the lookup of an RVA
    // has to pick the right section.
    putSection(&image, table, ".text", 0x10, 0x1000, 0x200, 0x200, 0x60000020);
    image[0x200] = '\xC3';
    unsigned int imageEnd = 0x2000;
    if (layout.withResourceSection) {
        putLe32(&image, resourceEntry, layout.resourceRva);
        putLe32(&image, resourceEntry + 4, static_cast<unsigned int>(section.size()));
        putSection(&image, table + 40, ".rsrc", static_cast<unsigned int>(section.size()), layout.resourceRva,
                   static_cast<unsigned int>(section.size()), layout.resourceFileOffset, 0x40000040);
        image += section;
        imageEnd =
            alignedTo(layout.resourceRva + static_cast<unsigned int>(section.size()), TestSectionAlignment);
    }
    if (layout.relocationsAfterResources) {
        // One block for the code page: a 64-bit address at its start, and
        // the padding entry.
        unsigned int rva = imageEnd, rawOffset = static_cast<unsigned int>(image.size());
        size_t relocationEntry = countField + 4 + 8 * 5;
        putLe32(&image, relocationEntry, rva);
        putLe32(&image, relocationEntry + 4, 12);
        // The last header slot is index 2 behind .rsrc, or 1 without a resource section.
        putSection(&image, table + 40 * (sectionCount - 1), ".reloc", 12, rva, TestFileAlignment, rawOffset,
                   0x42000040);
        putLe32(&image, rawOffset, 0x1000);
        putLe32(&image, rawOffset + 4, 12);
        // One 32-bit write covers two 16-bit entries, 0xA000 and the zero padding; with the 8-byte
        // block header they make up the 12 bytes.
        putLe32(&image, rawOffset + 8, 0xA000);
        align(&image, TestFileAlignment);
        imageEnd += TestSectionAlignment;
    }
    // A padded section of 0x200 bytes at 0x2000 gives 0x3000 here, or 0x4000 with relocations
    // behind it.
    putLe32(&image, optional + 56, imageEnd);
    return image;
}
