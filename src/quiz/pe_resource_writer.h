// Writes a copy of a Windows executable with resources added, without the
// Win32 resource-update calls, so quizmake lays out the same bytes on every
// system: the player's resource tree is read (bounded), merged with the new
// entries, and laid out again as the image's last section; the section
// table, the image size, the resource directory and the checksum follow.
// Nothing in the result depends on the time or on chance.
#pragma once

#include <cstddef>
#include <vector>

// One resource to add: a string type ("PATCH", "IMG"), an integer name, the neutral language.
struct PeResourceToAdd {
    const char *type;           // ASCII type name
    int name;                   // 1..65535
    const unsigned char *bytes; // may be null when size is 0
    size_t size;
};

enum {
    PeWriteOk = 0,
    PeWriteNotAnImage = -1, // no PE file, or damaged headers, sections or resource tree
    PeWriteNoRoom = -2,     // no place for one more section header, or no resource directory entry
    PeWriteBadResource = -3,
    PeWriteTooLarge = -4 // the image would pass 2 GB, or a directory 65535 entries
};

// Lays out a copy of the player's image with the resources added to the ones it has
// (a resource of the same type, name and language is replaced). Deterministic: the
// same inputs always give the same bytes (no time stamp, no random byte).
//
// Type names are stored in capitals, as resource compilers store them and
// as the Win32 lookup compares them. The old resource section is dropped
// when it is the player's ".rsrc" and only relocations follow it (they move
// down into its place); otherwise it stays, renamed ".oldrsrc", and the new
// one comes after every section. What the file holds past its sections (a
// symbol table, a signature, which would no longer match) is left out, and
// the header fields that pointed at it are cleared. *out is only changed
// on PeWriteOk.
int addPeResources(const unsigned char *image, size_t imageSize, const PeResourceToAdd *resources,
                   size_t count, std::vector<unsigned char> *out);

// The optional header's CheckSum of a PE file as Windows computes it: the
// file's 16-bit little-endian words added with end-around carry, the field
// itself (4 bytes at checksumOffset) counted as zero, plus the file's size.
unsigned int peImageChecksum(const unsigned char *bytes, size_t size, size_t checksumOffset);
