// Tests of the working files run with a fresh folder of their own as the
// current directory, since the player writes and deletes its clips there.
#pragma once

#include <windows.h>

#include <string>

#include "test_windows.h"

// Makes a fresh temporary folder the current directory for its lifetime.
class WorkingFolder {
public:
    explicit WorkingFolder(const char *name)
    {
        GetCurrentDirectoryA(MAX_PATH, previous_);
        path_ = freshTempFolder(name);
        SetCurrentDirectoryA(path_.c_str());
    }
    ~WorkingFolder()
    {
        SetCurrentDirectoryA(previous_);
    }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    const std::string &path() const
    {
        return path_;
    }

private:
    char previous_[MAX_PATH] = "";
    std::string path_;
};

inline bool fileExists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The number of files (not folders) in folder.
inline int countFiles(const std::string &folder)
{
    int count = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

// True while some handle holds the file open (a player reading its clip, for
// example): an open that shares nothing then fails with a sharing violation.
inline bool fileHeldOpen(const char *path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}
