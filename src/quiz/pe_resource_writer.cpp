/*
 * Rebuilds a PE image in memory with more resources in it. addPeResources drives the work: it
 * checks the request, reads the headers and sections into Headers, merges the existing tree with
 * the new entries, and decides where each section goes before it allocates the result. Section
 * carries both the planned file position and the position its bytes are copied from, so the layout
 * can change while the input stays untouched. The helpers before it decide whether the old
 * resource section may be dropped, which needs proof that nothing else refers to the addresses
 * involved.
 */
#include "quiz/pe_resource_writer.h"

#include <cstdint>
#include <cstring>

#include "quiz/pe_bytes.h"
#include "quiz/pe_resource_tree.h"
#include "quiz/pe_resources.h"

namespace {

// Sizes are in bytes. The three directory values are indices into the data directory array, not
// offsets.
enum {
    FileHeaderSize = 20,
    SectionHeaderSize = 40,
    Pe32Magic = 0x10B,
    Pe32PlusMagic = 0x20B,
    ResourceDirectory = 2,
    SecurityDirectory = 4,
    RelocationDirectory = 5,
    InitializedData = 0x40,
    MaxTypeNameLength = 64,
    MaxAlignment = 0x10000,
    RelocationPage = 0x1000
};

const uint32_t ResourceSectionFlags = 0x40000040u; // initialized data, readable
// The limit on the output file, one byte below 2 GB, tested before the output buffer is allocated.
const uint64_t MaxImageBytes = 0x7FFFFFFFu;

// The header is kept as raw bytes so that fields not decoded here survive the copy. The decoded
// numbers are separate: after changing one, call putHeaderFields or the written table keeps the
// old value.
struct Section {
    unsigned char header[SectionHeaderSize];
    uint32_t virtualSize, virtualAddress, rawSize, rawOffset, flags;
    uint32_t sourceOffset; // where its bytes are in the player
};

// Places in the file are 64-bit because they are sums of 32-bit fields read from it, which could
// wrap in 32 bits.
struct Headers {
    uint64_t fileHeader;
    uint64_t optional;
    uint64_t directories;    // the data directory array
    uint32_t directoryCount; // entries of it inside the optional header
    uint64_t sectionTable;
    uint32_t sectionAlignment, fileAlignment, sizeOfHeaders;
    std::vector<Section> sections;
};

// One data directory entry. An rva of zero stands for an absent one.
struct Directory {
    uint32_t rva, size;
};

// Rounds up to a multiple: 0x1001 with alignment 0x200 gives 0x1200, and an exact multiple stays
// as it is. The alignment must not be zero; readHeaders ensures that for the two taken from the
// image.
uint64_t alignUp(uint64_t value, uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Subtracting one flips the lowest set bit and those below it, so 0x200 & 0x1FF is 0 while 0x300 &
// 0x2FF is 0x200. Zero has to be refused separately.
int powerOfTwo(uint32_t value)
{
    return value && !(value & (value - 1));
}

// The bytes of the address space a section takes. Its bytes in the file
// count too where they are more: the reader maps an RVA by them.
uint64_t sectionSpan(const Section &section, uint32_t sectionAlignment)
{
    // With a virtual size of 0x1234, a raw size of 0x1400 and an alignment of 0x1000 the span is
    // 0x2000.
    return alignUp(section.virtualSize > section.rawSize ? section.virtualSize : section.rawSize,
                   sectionAlignment);
}

// The first comparison must come first: it keeps the unsigned subtraction from wrapping for an
// address below the section.
int sectionHolds(const Section &section, uint32_t sectionAlignment, uint64_t rva)
{
    return rva >= section.virtualAddress
           && rva - section.virtualAddress < sectionSpan(section, sectionAlignment);
}

// The name field is 8 bytes, padded with zeros but not terminated when full, hence the bounded
// comparison.
int nameIs(const Section &section, const char *name)
{
    return strncmp(reinterpret_cast<const char *>(section.header), name, 8) == 0;
}

// An index past the array yields zeros, so callers need not test the count before asking for a
// directory.
Directory directoryAt(const unsigned char *image, size_t size, const Headers &headers, uint32_t index)
{
    Directory directory = {0, 0};
    if (index < headers.directoryCount) {
        peRead32(image, size, headers.directories + 8ull * index, &directory.rva);
        peRead32(image, size, headers.directories + 8ull * index + 4, &directory.size);
    }
    return directory;
}

// Relies on readHeaders having checked that sizeOfHeaders lies within the file: each header is
// then bounded by sizeOfHeaders alone before it is copied.
int readSections(const unsigned char *image, size_t size, uint32_t count, Headers *headers)
{
    uint64_t virtualEnd = 0;
    for (uint32_t i = 0; i < count; ++i) {
        Section section;
        uint64_t at = headers->sectionTable + static_cast<uint64_t>(SectionHeaderSize) * i;
        if (!peFits(at, SectionHeaderSize, headers->sizeOfHeaders))
            return 0;
        memcpy(section.header, image + at, SectionHeaderSize);
        peRead32(image, size, at + 8, &section.virtualSize);
        peRead32(image, size, at + 12, &section.virtualAddress);
        peRead32(image, size, at + 16, &section.rawSize);
        peRead32(image, size, at + 20, &section.rawOffset);
        peRead32(image, size, at + 36, &section.flags);
        // Taken before rawOffset can change: the copy at the end of addPeResources reads from
        // here, whatever new place the section gets.
        section.sourceOffset = section.rawOffset;
        // A section without bytes in the file has no place there either:
        // its offset might lie past the end of the copy.
        if (section.rawSize == 0) {
            section.rawOffset = 0;
            pePut32(section.header, 20, 0);
        } else if (!peFits(section.rawOffset, section.rawSize, size)) {
            return 0;
        }
        // The loader maps sections in ascending, separate address ranges.
        uint64_t span = sectionSpan(section, headers->sectionAlignment);
        // virtualEnd is the rounded end of the previous section, so an overlap and a descending
        // order both fail here. The span is 64-bit, so a sum near 4 GB is caught instead of
        // wrapping.
        if (section.virtualAddress < virtualEnd || section.virtualAddress + span > 0xFFFFFFFFu)
            return 0;
        virtualEnd = section.virtualAddress + span;
        headers->sections.push_back(section);
    }
    return 1;
}

// Finds the header parts and checks the values later steps depend on; the sections come last
// because their checks need the alignments and sizeOfHeaders.
int readHeaders(const unsigned char *image, size_t size, Headers *headers)
{
    uint32_t peHeader = 0, sections = 0, optionalSize = 0, magic = 0;
    if (!peRead32(image, size, 0x3C, &peHeader))
        return 0;
    // The 4 bytes skipped are the PE signature.
    headers->fileHeader = static_cast<uint64_t>(peHeader) + 4;
    headers->optional = headers->fileHeader + FileHeaderSize;
    if (!peRead16(image, size, headers->fileHeader + 2, &sections)
        || !peRead16(image, size, headers->fileHeader + 16, &optionalSize)
        || !peRead16(image, size, headers->optional, &magic)
        || (magic != Pe32Magic && magic != Pe32PlusMagic))
        return 0;
    // The directory count sits 16 bytes further in PE32+, where several optional header fields are
    // wider. The array follows the count directly.
    uint64_t countField = headers->optional + (magic == Pe32Magic ? 92 : 108);
    headers->directories = countField + 4;
    headers->sectionTable = headers->optional + optionalSize;
    uint32_t directoryCount = 0;
    if (!peRead32(image, size, headers->optional + 32, &headers->sectionAlignment)
        || !peRead32(image, size, headers->optional + 36, &headers->fileAlignment)
        || !peRead32(image, size, headers->optional + 60, &headers->sizeOfHeaders)
        || !peRead32(image, size, countField, &directoryCount)
        || headers->directories > headers->sectionTable)
        return 0;
    // The stated count is cut to what the optional header can hold. A PE32 header of 224 bytes has
    // its array at 96, leaving 128 bytes or 16 entries, even if the count says more.
    uint64_t room = (headers->sectionTable - headers->directories) / 8;
    headers->directoryCount = directoryCount < room ? directoryCount : static_cast<uint32_t>(room);
    // Non-zero alignments keep alignUp from dividing by zero, and the size limits let
    // addPeResources copy sizeOfHeaders bytes and write section headers inside them.
    if (!powerOfTwo(headers->fileAlignment) || headers->fileAlignment > MaxAlignment
        || !powerOfTwo(headers->sectionAlignment) || headers->sectionAlignment < headers->fileAlignment
        || headers->sizeOfHeaders > size || headers->sectionTable > headers->sizeOfHeaders)
        return 0;
    return readSections(image, size, sections, headers);
}

// Whether the page of some base relocation block lies in [start, end): such
// a block would patch whatever moves there.
int relocationsTouch(const unsigned char *image, size_t size, const Section &relocations, Directory directory,
                     uint64_t start, uint64_t end)
{
    // canDropSection calls this only after checking that the directory lies in this section's raw
    // bytes, so the subtraction cannot wrap.
    uint64_t at = relocations.sourceOffset + (directory.rva - relocations.virtualAddress);
    uint64_t left = directory.size;
    while (left >= 8) {
        uint32_t page = 0, blockSize = 0;
        // A block that cannot be read, or is shorter than its own 8-byte header, counts as
        // touching, which keeps the old section in place. A size of zero would also never advance
        // the loop.
        if (!peRead32(image, size, at, &page) || !peRead32(image, size, at + 4, &blockSize) || blockSize < 8)
            return 1;
        // A block covers 0x1000 bytes from its page. With start at 0x5000, page 0x4000 ends
        // exactly there and does not touch, while page 0x5000 does.
        if (page + static_cast<uint64_t>(RelocationPage) > start && page < end)
            return 1;
        if (blockSize > left)
            break;
        at += blockSize;
        left -= blockSize;
    }
    return 0;
}

// Whether a data directory other than those listed points into the section.
int otherDirectoryIn(const unsigned char *image, size_t size, const Headers &headers, const Section &section,
                     uint32_t allowed)
{
    for (uint32_t i = 0; i < headers.directoryCount; ++i) {
        Directory directory = directoryAt(image, size, headers, i);
        // The security entry is skipped because it holds a file offset, not an RVA; the resource
        // entry because it is about to be replaced.
        if (i != allowed && i != ResourceDirectory && i != SecurityDirectory && directory.rva
            && sectionHolds(section, headers.sectionAlignment, directory.rva))
            return 1;
    }
    return 0;
}

// Whether the old resource section (index old) can go: a ".rsrc" that only
// the resource directory points into, followed only by relocation sections
// that can move down.
int canDropSection(const unsigned char *image, size_t size, const Headers &headers, size_t old)
{
    const Section &resources = headers.sections[old];
    if (!nameIs(resources, ".rsrc") || otherDirectoryIn(image, size, headers, resources, ResourceDirectory))
        return 0;
    Directory relocations = directoryAt(image, size, headers, RelocationDirectory);
    // The range runs from the old section to the end of the last one, covering both the addresses
    // that vanish and those of the sections that move.
    uint64_t start = resources.virtualAddress;
    const Section &last = headers.sections.back();
    uint64_t end = last.virtualAddress + sectionSpan(last, headers.sectionAlignment);
    for (size_t i = old + 1; i < headers.sections.size(); ++i) {
        const Section &section = headers.sections[i];
        // The order of these tests matters: sectionHolds must pass before the subtraction, and the
        // directory must fit the raw bytes before relocationsTouch reads it.
        if (!nameIs(section, ".reloc") || !relocations.rva
            || !sectionHolds(section, headers.sectionAlignment, relocations.rva)
            || relocations.rva - section.virtualAddress > section.rawSize
            || relocations.size > section.rawSize - (relocations.rva - section.virtualAddress)
            || otherDirectoryIn(image, size, headers, section, RelocationDirectory)
            || relocationsTouch(image, size, section, relocations, start, end))
            return 0;
    }
    return 1;
}

// Accepts type names of 1 to 64 printable ASCII characters without spaces. typeKey depends on
// this, since it turns each char into one UTF-16 unit.
int validResource(const PeResourceToAdd &resource)
{
    if (!resource.type || resource.name < 1 || resource.name > 0xFFFF || (!resource.bytes && resource.size))
        return 0;
    size_t length = strlen(resource.type);
    if (length == 0 || length > MaxTypeNameLength)
        return 0;
    for (size_t i = 0; i < length; ++i)
        if (resource.type[i] <= ' ' || resource.type[i] > '~')
            return 0;
    return 1;
}

// Builds a named key in capitals, so "img" and "IMG" address the same entry: 'i' is 105 and
// becomes 73, 'I'.
PeTreeKey typeKey(const char *type)
{
    PeTreeKey key = {1, 0, {}};
    for (const char *c = type; *c; ++c)
        key.units.push_back(static_cast<uint16_t>(*c >= 'a' && *c <= 'z' ? *c - 32 : *c));
    return key;
}

// Copies the four placement fields back into the raw header. Flags are not among them, so
// resourceSection writes those itself.
void putHeaderFields(Section *section)
{
    pePut32(section->header, 8, section->virtualSize);
    pePut32(section->header, 12, section->virtualAddress);
    pePut32(section->header, 16, section->rawSize);
    pePut32(section->header, 20, section->rawOffset);
}

// The new resource section's header, after the other sections.
Section resourceSection(const Section *old, uint32_t virtualAddress, uint32_t rawOffset, uint32_t treeSize,
                        uint32_t fileAlignment)
{
    Section section;
    memset(&section, 0, sizeof section);
    memcpy(section.header, ".rsrc", 5);
    section.flags = old ? old->flags : ResourceSectionFlags;
    pePut32(section.header, 36, section.flags);
    // The virtual size is the exact size of the tree and the raw size is rounded: 0x1234 bytes
    // with a file alignment of 0x200 take 0x1400 in the file. sourceOffset stays zero, as these
    // bytes come from the layout and not from the image.
    section.virtualSize = treeSize;
    section.virtualAddress = virtualAddress;
    section.rawSize = static_cast<uint32_t>(alignUp(treeSize, fileAlignment));
    section.rawOffset = rawOffset;
    putHeaderFields(&section);
    return section;
}

} // namespace

unsigned int peImageChecksum(const unsigned char *bytes, size_t size, size_t checksumOffset)
{
    uint64_t sum = 0;
    // The field counts as zero byte by byte: a header at an odd offset puts
    // it across two words.
    auto byteAt = [&](size_t i) -> uint32_t {
        // An index past the end also reads as zero, so the last byte of an odd-sized file is
        // paired with a zero high byte.
        return i >= size || (i >= checksumOffset && i - checksumOffset < 4) ? 0 : bytes[i];
    };
    for (size_t i = 0; i < size; i += 2) {
        sum += byteAt(i) | byteAt(i + 1) << 8;
        // Adds the carry back in at the low end: 0xFFFF + 0x0002 is 0x10001, which folds to
        // 0x0002. Folding in each round keeps the sum within 16 bits.
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<unsigned int>((sum & 0xFFFF) + size);
}

int addPeResources(const unsigned char *image, size_t imageSize, const PeResourceToAdd *resources,
                   size_t count, std::vector<unsigned char> *out)
{
    if (!out || (count && !resources))
        return PeWriteBadResource;
    for (size_t i = 0; i < count; ++i) {
        if (!validResource(resources[i]))
            return PeWriteBadResource;
        // Resource sizes are 32-bit in the format, so larger ones are refused before anything is
        // laid out.
        if (resources[i].size > 0xFFFFFFFFu)
            return PeWriteTooLarge;
    }
    PeImage opened;
    int status = peOpenImage(image, imageSize, &opened);
    Headers headers;
    // An image without resources is accepted and simply gets its first resource section.
    if ((status != PeImageOk && status != PeNoResources) || !readHeaders(image, imageSize, &headers))
        return PeWriteNotAnImage;
    if (headers.directoryCount <= ResourceDirectory)
        return PeWriteNoRoom;
    PeResourceTree tree;
    if (!peReadResourceTree(&opened, &tree))
        return PeWriteNotAnImage;
    for (size_t i = 0; i < count; ++i) {
        PeTreeKey name = {0, static_cast<uint32_t>(resources[i].name), {}};
        PeTreeLeaf leaf = {0, resources[i].bytes, resources[i].size};
        // Indexing creates missing levels and overwrites an existing leaf, so of two equal type
        // and name pairs in the request the later one wins. The leaf only points at the caller's
        // bytes, which must stay valid until the tree is laid out.
        tree[typeKey(resources[i].type)][name][0] = leaf;
    }

    // The old resource section: dropped, the relocations after it moved
    // down, or kept where it is under another name.
    std::vector<Section> &sections = headers.sections;
    // An index equal to the section count means there is no old resource section. The address
    // ranges are separate, so at most one section can match.
    size_t old = sections.size();
    for (size_t i = 0; status == PeImageOk && i < sections.size(); ++i)
        if (sectionHolds(sections[i], headers.sectionAlignment, opened.resourceRva))
            old = i;
    Section oldSection;
    memset(&oldSection, 0, sizeof oldSection);
    int hadOld = old < sections.size();
    if (hadOld)
        oldSection = sections[old];
    int dropOld = hadOld && canDropSection(image, imageSize, headers, old);
    std::vector<Section> kept(sections.begin(), sections.begin() + (dropOld ? old : sections.size()));
    // Exactly 8 characters fill the name field, so no terminator is copied.
    if (hadOld && !dropOld && nameIs(sections[old], ".rsrc"))
        memcpy(kept[old].header, ".oldrsrc", 8);
    uint64_t fileEnd = headers.sizeOfHeaders;
    uint64_t virtualEnd = alignUp(headers.sizeOfHeaders, headers.sectionAlignment);
    for (const Section &section : kept) {
        if (section.rawSize && section.rawOffset + static_cast<uint64_t>(section.rawSize) > fileEnd)
            fileEnd = section.rawOffset + static_cast<uint64_t>(section.rawSize);
        uint64_t end = section.virtualAddress + sectionSpan(section, headers.sectionAlignment);
        if (end > virtualEnd)
            virtualEnd = end;
    }
    Directory relocations = directoryAt(image, imageSize, headers, RelocationDirectory);
    uint32_t relocationRva = relocations.rva;
    // When the old section is dropped, kept.size() starts at its index, so i + 1 names the first
    // section after it. Each one moves to the lowest free address and file position.
    for (size_t i = kept.size(); dropOld && i + 1 < sections.size(); ++i) {
        Section moved = sections[i + 1];
        virtualEnd = alignUp(virtualEnd, headers.sectionAlignment);
        // Must run before the section's address changes. The offset inside the section is
        // preserved: 0x6010 in a section moved from 0x6000 to 0x5000 becomes 0x5010.
        if (sectionHolds(moved, headers.sectionAlignment, relocations.rva))
            relocationRva = relocations.rva - moved.virtualAddress + static_cast<uint32_t>(virtualEnd);
        moved.virtualAddress = static_cast<uint32_t>(virtualEnd);
        virtualEnd += sectionSpan(moved, headers.sectionAlignment);
        if (moved.rawSize) {
            moved.rawOffset = static_cast<uint32_t>(alignUp(fileEnd, headers.fileAlignment));
            fileEnd = moved.rawOffset + static_cast<uint64_t>(moved.rawSize);
        }
        putHeaderFields(&moved);
        kept.push_back(moved);
    }

    // Room for the section table, and for a new header where there was none.
    uint64_t tableEnd = headers.sectionTable + static_cast<uint64_t>(SectionHeaderSize) * (kept.size() + 1);
    uint64_t firstRaw = headers.sizeOfHeaders;
    // The original sections are searched because the table must end before the first section
    // bytes, even when sizeOfHeaders reaches further.
    for (const Section &section : sections)
        if (section.rawSize && section.sourceOffset < firstRaw)
            firstRaw = section.sourceOffset;
    uint64_t oldTableEnd = headers.sectionTable + static_cast<uint64_t>(SectionHeaderSize) * sections.size();
    if (tableEnd > firstRaw)
        return PeWriteNoRoom;
    // Space after the table may hold other header data, so it is used only if it is zero. The
    // earlier test keeps these reads inside the headers.
    for (uint64_t i = oldTableEnd; i < tableEnd; ++i)
        if (image[i])
            return PeWriteNoRoom;

    // The address has to be settled before the layout, because data entries store the RVAs of
    // their bytes, not offsets in the section.
    uint64_t resourceRva = alignUp(virtualEnd, headers.sectionAlignment);
    uint64_t resourceOffset = alignUp(fileEnd, headers.fileAlignment);
    std::vector<unsigned char> section;
    if (resourceRva >= 0xFFFFFFFFu
        || !peLayOutResourceTree(tree, static_cast<uint32_t>(resourceRva), &section))
        return PeWriteTooLarge;
    uint64_t imageEnd = alignUp(resourceRva + section.size(), headers.sectionAlignment);
    uint64_t outSize = resourceOffset + alignUp(section.size(), headers.fileAlignment);
    if (outSize > MaxImageBytes || imageEnd > 0xFFFFFFFFu)
        return PeWriteTooLarge;
    kept.push_back(resourceSection(hadOld ? &oldSection : nullptr, static_cast<uint32_t>(resourceRva),
                                   static_cast<uint32_t>(resourceOffset),
                                   static_cast<uint32_t>(section.size()), headers.fileAlignment));

    // Starts out as zeros, so alignment gaps between sections have fixed contents.
    std::vector<unsigned char> bytes(static_cast<size_t>(outSize), 0);
    memcpy(bytes.data(), image, headers.sizeOfHeaders);
    uint32_t initializedData = 0;
    peRead32(image, imageSize, headers.optional + 8, &initializedData);
    // Keeps the header's total of initialized data in step: the dropped section's raw size goes
    // out, the new one's comes in.
    if (dropOld && (oldSection.flags & InitializedData))
        initializedData -= oldSection.rawSize;
    initializedData += kept.back().rawSize;
    for (size_t i = 0; i < kept.size(); ++i) {
        const Section &placed = kept[i];
        memcpy(bytes.data() + headers.sectionTable + SectionHeaderSize * i, placed.header, SectionHeaderSize);
        // The last entry is the new resource section, whose bytes are not in the image; they are
        // copied from the layout after the loop.
        if (placed.rawSize && i + 1 < kept.size())
            memcpy(bytes.data() + placed.rawOffset, image + placed.sourceOffset, placed.rawSize);
    }
    memcpy(bytes.data() + resourceOffset, section.data(), section.size());

    unsigned char *at = bytes.data();
    pePut16(at, headers.fileHeader + 2, static_cast<uint32_t>(kept.size()));
    pePut32(at, headers.fileHeader + 8, 0); // the symbol table was past the sections
    pePut32(at, headers.fileHeader + 12, 0);
    pePut32(at, headers.optional + 8, initializedData);
    pePut32(at, headers.optional + 56, static_cast<uint32_t>(imageEnd));
    pePut32(at, headers.directories + 8 * ResourceDirectory, static_cast<uint32_t>(resourceRva));
    pePut32(at, headers.directories + 8 * ResourceDirectory + 4, static_cast<uint32_t>(section.size()));
    // Without this test a shorter directory array would put these writes into whatever follows it,
    // such as the section table.
    if (headers.directoryCount > SecurityDirectory) {
        pePut32(at, headers.directories + 8 * SecurityDirectory, 0);
        pePut32(at, headers.directories + 8 * SecurityDirectory + 4, 0);
    }
    if (relocationRva != relocations.rva)
        pePut32(at, headers.directories + 8 * RelocationDirectory, relocationRva);
    size_t checksumOffset = static_cast<size_t>(headers.optional + 64);
    // Must be the last write, since the sum covers the whole file apart from its own field.
    pePut32(at, checksumOffset, peImageChecksum(at, bytes.size(), checksumOffset));
    out->swap(bytes);
    return PeWriteOk;
}
