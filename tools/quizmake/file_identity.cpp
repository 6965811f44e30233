#include "file_identity.h"

#include <windows.h>

#include "maker_files.h"

namespace {

struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
};

// Opens the path without reading or writing it, sharing everything, so a
// file that another program holds open (a running quiz) is still seen;
// folders open only with backup semantics.
int identityOf(const std::string &path, FileIdentity *identity)
{
    HANDLE file = CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION information;
    int ok = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!ok)
        return 0;
    identity->volume = information.dwVolumeSerialNumber;
    identity->indexHigh = information.nFileIndexHigh;
    identity->indexLow = information.nFileIndexLow;
    return 1;
}

} // namespace

int sameFile(const std::string &a, const std::string &b)
{
    FileIdentity first, second;
    return identityOf(a, &first) && identityOf(b, &second) && first.volume == second.volume
           && first.indexHigh == second.indexHigh && first.indexLow == second.indexLow;
}

int pathExists(const std::string &path)
{
    return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int isFolder(const std::string &path)
{
    DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ownExePath()
{
    std::wstring path(32768, L'\0'); // the longest path Windows has
    DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    path.resize(length);
    return narrow(path);
}
