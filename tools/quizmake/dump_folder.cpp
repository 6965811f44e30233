#include "dump_folder.h"

#include <windows.h>

#include "file_identity.h"
#include "maker_files.h"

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
        reportError(report, path, 0, "", "is a file, not a folder: give a new or empty folder after -o");
        return 0;
    }
    if (isFolder(path)) {
        std::string entry = firstEntry(path);
        if (!entry.empty() && !force) {
            reportError(report, path, 0, "",
                        "the folder is not empty (it holds " + entry
                            + "): give a new or "
                              "empty folder after -o, or add --force to replace its files");
            return 0;
        }
        return 1;
    }
    if (!CreateDirectoryW(widen(path).c_str(), nullptr)) {
        reportError(report, path, 0, "", "the folder cannot be created (does the folder it goes in exist?)");
        return 0;
    }
    folder->created = 1;
    return 1;
}

int writeDumpFile(DumpFolder *folder, const std::string &name, const std::string &bytes, MakerReport *report)
{
    std::string path = folder->path + "\\" + name;
    if (sameFile(path, folder->exePath) || sameFile(path, ownExePath())) {
        reportError(report, path, 0, "",
                    "is the quiz being dumped or quizmake itself: give another folder after -o");
        return 0;
    }
    int replacing = pathExists(path);
    if (!writeWholeFile(path, bytes)) {
        reportError(report, path, 0, "", "cannot be written");
        return 0;
    }
    folder->written.push_back(path);
    if (replacing)
        reportWarning(report, path, 0, "", "replaced the file that was there (--force)");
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
