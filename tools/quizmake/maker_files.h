// Files named by UTF-8 paths, the only form a path takes inside the maker;
// the system's seam (maker_platform.h) opens them.
#pragma once

#include <cstddef>
#include <string>

// Reads a whole file of at most maxBytes; 1 on success. 0 when it can't be
// read or is larger (then *tooLarge is 1, when tooLarge is given).
int readWholeFile(const std::string &path, size_t maxBytes, std::string *bytes, int *tooLarge = nullptr);

// Writes bytes as the whole file; 1 on success.
int writeWholeFile(const std::string &path, const std::string &bytes);
int writeWholeFile(const std::string &path, const unsigned char *bytes, size_t size);

// The folder part of a path with its last separator ("a/b/" of "a/b/c.toml"),
// or empty when the path names a file in the current folder.
std::string folderOfPath(const std::string &path);

// A path as it is when absolute ("C:\...", "\\server\...", "/..."), else
// joined to folder (as folderOfPath gives it).
std::string resolvedPath(const std::string &folder, const std::string &path);
