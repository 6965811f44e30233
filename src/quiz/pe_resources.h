// Reads the resource directory of a Windows executable held in memory, so a
// quiz's PATCH and IMG resources can be found without the Win32 loader (the
// web player, tools on Linux). Every read is checked against the file's
// size: whatever the bytes hold, nothing outside them is read, and the walk
// of the directory has a fixed depth (type, name, language), so a directory
// that points back at itself ends the search instead of looping.
#pragma once

#include <cstddef>

// What opening an image found.
enum PeImageStatus {
    PeImageOk = 1,       // a PE file with a resource directory
    PeNotExecutable = 0, // no MZ / PE signature, or headers that do not fit
    PeNoResources = -1,  // a PE file without a resource directory
    PeTruncated = -2     // headers promise bytes past the end of the file
};

struct PeImage {
    const unsigned char *bytes; // the whole file, not owned
    size_t size;
    size_t sectionTable;       // file offset of the first section header
    unsigned int sectionCount; // headers that fit in the file
    unsigned int resourceRva;  // relative virtual address of the directory
    size_t resourceOffset;     // file offset of the directory
    size_t resourceSize;       // bytes of the directory's section from there
};

// A type or name: a number, or (text not null) a name compared without
// regard to ASCII letter case, as the Win32 lookup does.
struct PeResourceKey {
    unsigned int id;
    const char *text;
};

// Where one resource's bytes lie in the file.
struct PeResource {
    size_t offset;
    size_t size;
    unsigned int language;
};

// Checks the headers and finds the resource directory. On PeImageOk the image
// can be searched; any other status leaves it empty (searches find nothing).
int peOpenImage(const unsigned char *bytes, size_t size, PeImage *image);

// The same for the start of a file of total bytes whose first received
// bytes are at hand, as a download brings them: the headers are checked as
// the whole file's, and a search reads only the bytes at hand, so it finds
// a resource once its directory entries and all its bytes have come, at
// the place it has in the whole file. Until the headers have come, the
// status is PeNotExecutable or PeTruncated, and searches find nothing.
int peOpenImageStart(const unsigned char *bytes, size_t received, size_t total, PeImage *image);

// Finds the resource of this type and name; language -1 takes the first
// language listed, as a lookup without a language preference does. 1 and
// the resource's place when found and its bytes lie wholly inside the file,
// 0 otherwise.
int peFindResource(const PeImage *image, PeResourceKey type, PeResourceKey name, int language,
                   PeResource *resource);

// The file offset of length bytes at rva, when they lie wholly inside one
// section's bytes in the file: 1 and *offset, 0 otherwise.
int peMapRva(const PeImage *image, unsigned int rva, size_t length, size_t *offset);

// 1 when the image lists at least one resource of this type (of any name).
int peHasResourceType(const PeImage *image, PeResourceKey type);

// Keys for the two forms.
PeResourceKey peNamedKey(const char *text);
PeResourceKey peNumberKey(unsigned int id);
