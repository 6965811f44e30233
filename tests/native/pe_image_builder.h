// Writes small PE files with a resource directory, the way a linker and a
// resource compiler lay them out (DOS stub header, PE header, one optional
// header, a .text and a .rsrc section, type / name / language levels), so
// the resource reader can be tested on exact, known bytes and on damaged
// copies of them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TestResource {
    std::string typeName; // a named type ("PATCH", "IMG") or, when empty,
    unsigned int typeId;  // a numbered one (3 icon, 5 dialog, ...)
    unsigned int nameId;
    unsigned int language;
    std::string bytes;
};

struct TestImageLayout {
    bool pe32Plus = true; // 64-bit optional header (mingw x86_64) or 32-bit
    unsigned int resourceRva = 0x2000;
    unsigned int resourceFileOffset = 0x400;
    bool withResourceSection = true;        // false: a .text section alone, no resource directory
    bool relocationsAfterResources = false; // a .reloc section after .rsrc, as mingw's linker lays it
};

// The alignments and header size every built image declares (the headers
// end where .text begins, so a third section header fills them).
enum { TestSectionAlignment = 0x1000, TestFileAlignment = 0x200, TestHeadersSize = 0x200 };

// The file's bytes. Resources of the same type and name with several
// languages share one name directory, in the order given.
std::string buildPeImage(const std::vector<TestResource> &resources,
                         const TestImageLayout &layout = TestImageLayout());

// Offsets inside an image that buildPeImage wrote, for tests that damage it.
enum {
    TestPeHeaderOffset = 0x80, // "PE\0\0"
    TestOptionalHeaderOffset = TestPeHeaderOffset + 4 + 20,
    TestSectionTableOffset64 = TestOptionalHeaderOffset + 240,
    TestSectionTableOffset32 = TestOptionalHeaderOffset + 224
};

// Writes a 32-bit little-endian value at offset.
void putLe32(std::string *bytes, size_t offset, unsigned int value);
