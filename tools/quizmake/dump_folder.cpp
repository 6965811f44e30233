#include "dump_folder.h"

#include <windows.h>

#include "file_identity.h"
#include "maker_files.h"
#include "maker_messages.h"

namespace {

// The first name in the folder other than "." and "..", or empty.
std::string firstEntry(const std::string &path)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(widen(path + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    std::string name;
    do {
        std::wstring entry = found.cFileName;
        if (entry != L"." && entry != L"..")
            name = narrow(entry);
    } while (name.empty() && FindNextFileW(search, &found));
    FindClose(search);
    return name;
}

} // namespace

int openDumpFolder(const std::string &path, const std::string &exePath, int force, DumpFolder *folder,
                   MakerReport *report)
{
    folder->path = path;
    folder->exePath = exePath;
    folder->created = 0;
    folder->written.clear();
    if (pathExists(path) && !isFolder(path)) {
        reportError(report, path, 0, "", message(MessageDumpIntoFile));
        return 0;
    }
    if (isFolder(path)) {
        std::string entry = firstEntry(path);
        if (!entry.empty() && !force) {
            reportError(report, path, 0, "", message(MessageDumpFolderNotEmpty, {entry}));
            return 0;
        }
        return 1;
    }
    if (!CreateDirectoryW(widen(path).c_str(), nullptr)) {
        reportError(report, path, 0, "", message(MessageDumpFolderNotCreated));
        return 0;
    }
    folder->created = 1;
    return 1;
}

int writeDumpFile(DumpFolder *folder, const std::string &name, const std::string &bytes, MakerReport *report)
{
    std::string path = folder->path + "\\" + name;
    if (sameFile(path, folder->exePath) || sameFile(path, ownExePath())) {
        reportError(report, path, 0, "", message(MessageDumpOverQuiz));
        return 0;
    }
    int replacing = pathExists(path);
    if (!writeWholeFile(path, bytes)) {
        reportError(report, path, 0, "", message(MessageFileNotWritten));
        return 0;
    }
    folder->written.push_back(path);
    if (replacing)
        reportWarning(report, path, 0, "", message(MessageDumpReplaced));
    return 1;
}

void abandonDumpFolder(DumpFolder *folder)
{
    if (!folder->created)
        return;
    for (const std::string &file : folder->written)
        DeleteFileW(widen(file).c_str());
    RemoveDirectoryW(widen(folder->path).c_str());
}
