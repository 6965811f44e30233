/*
 * Prepares the dump's folder, writes files into it and can undo the work. openDumpFolder resets
 * the shared DumpFolder, each successful writeDumpFile adds to its list, and abandonDumpFolder
 * relies on that list and on the created flag.
 */
#include "dump_folder.h"

#include "maker_files.h"
#include "maker_messages.h"
#include "maker_platform.h"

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
        std::string entry = firstFolderEntry(path);
        if (!entry.empty() && !force) {
            reportError(report, path, 0, "", message(MessageDumpFolderNotEmpty, {entry}));
            return 0;
        }
        // created stays 0 here, which later keeps abandonDumpFolder away from a folder that was
        // already there.
        return 1;
    }
    if (!makeFolder(path)) {
        reportError(report, path, 0, "", message(MessageDumpFolderNotCreated));
        return 0;
    }
    folder->created = 1;
    return 1;
}

int writeDumpFile(DumpFolder *folder, const std::string &name, const std::string &bytes, MakerReport *report)
{
    std::string path = folder->path + PathSeparator + name;
    // Checked before anything is written and whatever force says, since the folder may be the one
    // holding the quiz or quizmake itself.
    if (sameFile(path, folder->exePath) || sameFile(path, ownProgramPath())) {
        reportError(report, path, 0, "", message(MessageDumpOverQuiz));
        return 0;
    }
    // Asked before the write, after which the path would exist in either case.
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
        removeFile(file);
    removeFolder(folder->path);
}
