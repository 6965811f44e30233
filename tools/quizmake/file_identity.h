// Which file a path names, told by the file system rather than by the path's
// spelling: "quiz.toml", ".\QUIZ.TOML" and the full path are one file, and
// so are two names of one hard-linked file. Win32 only.
#pragma once

#include <string>

// 1 when both paths exist and are the same file: the same volume serial
// number and file index, as an open handle of each reports them.
int sameFile(const std::string &a, const std::string &b);

// 1 when the path names an existing file or folder / an existing folder.
int pathExists(const std::string &path);
int isFolder(const std::string &path);

// quizmake.exe's own path (UTF-8).
std::string ownExePath();
