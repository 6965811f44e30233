#include "run/file_places.h"

#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <cstring>

#include "run/player_state.h"

namespace {

// The program's own folder in the user's application data.
const char ProgramFolder[] = "Quizz";
// The longest working file name: the end-of-run clean-up's last video.
const char LongestWorkingFile[] = "quizz90.avi";
enum { ProbeAttempts = 8 };

// Only a write tells whether a folder takes new files: its attributes say
// nothing of a read-only mount or of a share's own rules. The probe has a
// name of this process's own and is deleted at once. A folder that lets a
// file be made but not deleted refuses too: its working files could never
// be cleaned up, nor its answers file replaced.
int currentFolderTakesFiles()
{
    char probe[64];
    for (int attempt = 0; attempt < ProbeAttempts; ++attempt) {
        snprintf(probe, sizeof probe, "quizz-%lu-%d.tmp", GetCurrentProcessId(), attempt);
        HANDLE file =
            CreateFileA(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return DeleteFileA(probe) != 0;
        }
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return 0;
    }
    // Every name taken: nothing was learnt, so the files stay where they were.
    return 1;
}

// FNV-1a, 64 bits, over the path in capitals: Windows names ignore case, so
// Z:\Partage and z:\partage are one folder. With 64 bits two folders of a
// school sharing one key are out of reach; the quiz's own file name then
// keeps apart the quizzes of one folder.
unsigned long long folderKey(const char *path)
{
    char upper[MAX_PATH];
    snprintf(upper, sizeof upper, "%s", path);
    CharUpperBuffA(upper, static_cast<DWORD>(strlen(upper)));
    unsigned long long key = 0xcbf29ce484222325ULL;
    for (const char *c = upper; *c; ++c) {
        key ^= static_cast<unsigned char>(*c);
        key *= 0x100000001b3ULL;
    }
    return key;
}

// The full path of folder without a final backslash, except for a drive's
// root, whose backslash is part of its name.
int canonicalFolder(const char *folder, char full[MAX_PATH])
{
    DWORD length = GetFullPathNameA(folder, MAX_PATH, full, nullptr);
    if (!length || length >= MAX_PATH)
        return 0;
    if (length > 3 && full[length - 1] == '\\')
        full[length - 1] = 0;
    return 1;
}

int isFolder(const char *path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes "<application data>\Quizz\" and the key's folder below it.
int makeUserFolder(const char *path)
{
    char parent[MAX_PATH];
    snprintf(parent, sizeof parent, "%s", path);
    size_t length = strlen(parent);
    if (length < 2)
        return 0;
    parent[length - 1] = 0; // the final backslash
    char *last = strrchr(parent, '\\');
    if (!last)
        return 0;
    *last = 0;
    CreateDirectoryA(parent, nullptr);
    CreateDirectoryA(path, nullptr);
    return isFolder(path);
}

void placeWorkingFiles()
{
    char temp[MAX_PATH];
    DWORD length = GetTempPathA(sizeof temp, temp);
    if (length && length + sizeof LongestWorkingFile <= sizeof gPlayer.workingFolder)
        memcpy(gPlayer.workingFolder, temp, length + 1);
}

void placeAnswersFile()
{
    char here[MAX_PATH], user[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof here, here);
    if (length && length < sizeof here && userFolderFor(here, user) && makeUserFolder(user))
        snprintf(gPlayer.userFolder, sizeof gPlayer.userFolder, "%s", user);
}

} // namespace

void resetRunFilePlaces()
{
    gPlayer.filesMoved = 0;
    gPlayer.workingFolder[0] = 0;
    gPlayer.userFolder[0] = 0;
}

void placeRunFiles()
{
    resetRunFilePlaces();
    if (currentFolderTakesFiles())
        return;
    gPlayer.filesMoved = 1;
    placeWorkingFiles();
    placeAnswersFile();
}

int runFilesMoved()
{
    return gPlayer.filesMoved;
}

void runFilePath(int kind, const char *name, char path[260])
{
    const char *folder = kind == WorkingFile ? gPlayer.workingFolder : gPlayer.userFolder;
    int length = snprintf(path, TextSize, "%s%s", folder, name);
    if (length < 0 || length >= TextSize)
        snprintf(path, TextSize, "%s", name);
}

int userFolderFor(const char *folder, char path[260])
{
    char full[MAX_PATH], appData[MAX_PATH];
    if (!canonicalFolder(folder, full))
        return 0;
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, appData)
        != S_OK)
        return 0;
    unsigned long long key = folderKey(full);
    int length =
        snprintf(path, TextSize, "%s\\%s\\%08lx%08lx\\", appData, ProgramFolder,
                 static_cast<unsigned long>(key >> 32), static_cast<unsigned long>(key & 0xffffffffUL));
    return length > 0 && length < TextSize;
}
