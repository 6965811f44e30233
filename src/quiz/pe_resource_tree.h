// An image's resources as plain data, so they can be merged with new ones
// and laid out again: read from a PE file's resource directory (bounded, a
// damaged directory refused), then written as the bytes of a .rsrc section.
// The maps keep the order the format wants in each directory: named entries
// first, by their UTF-16 units, then numbered ones ascending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "quiz/pe_resources.h"

// A type, a name or a language: a number, or a string of UTF-16 units.
struct PeTreeKey {
    int named;
    uint32_t id;                 // when not named
    std::vector<uint16_t> units; // when named
};

bool operator<(const PeTreeKey &a, const PeTreeKey &b);

// One resource's bytes, not owned: they stay in the image read or with the
// caller until the tree is laid out.
struct PeTreeLeaf {
    uint32_t codePage;
    const unsigned char *bytes;
    size_t size;
};

typedef std::map<uint32_t, PeTreeLeaf> PeTreeLanguages;
typedef std::map<PeTreeKey, PeTreeLanguages> PeTreeNames;
typedef std::map<PeTreeKey, PeTreeNames> PeResourceTree;

// A directory holds at most this many entries of each form, and a whole
// tree read from an image at most MaxTreeEntries (a directory can be listed
// many times over by a damaged tree; this bounds the walk).
enum { MaxDirectoryEntries = 0xFFFF, MaxTreeEntries = 0x10000 };

// Adds the resources of an image that peOpenImage opened to tree (one
// already there is kept). An image without resources adds nothing. 1 on
// success, 0 when the directory is damaged: an entry, a string or a
// resource's bytes outside the directory's section or the file, a level
// that is not what its depth requires, too many entries.
int peReadResourceTree(const PeImage *image, PeResourceTree *tree);

// The bytes of a .rsrc section laid out at rva: the directories level by
// level, the data entries, the strings, then each resource's bytes on an
// 8-byte boundary; time stamps and versions zero. 0 when a directory would
// hold too many entries or the section would not fit below 2 GB.
int peLayOutResourceTree(const PeResourceTree &tree, uint32_t rva, std::vector<unsigned char> *out);
