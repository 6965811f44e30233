// quizmake's system calls on Linux and macOS: POSIX and the C library only
// (no /proc, no call one of the two lacks). Paths are UTF-8 bytes, as both
// systems' file names are.
#include "maker_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

const char PathSeparator[] = "/";
const char ProgramFileName[] = "quizmake";
const int TakesDroppedSources = 0;
#ifdef __EMSCRIPTEN__
// The studio's quizmake: no Documentation folder is beside it.
const MessageId FieldGuide = MessageFieldGuideStudio;
#else
const MessageId FieldGuide = MessageFieldGuidePosix;
#endif
// The values go by position, so they must follow the member order of SystemWords.
const SystemWords PlatformWords = {MessageWritableByChmod, MessageEditorOfSystem, MessageUtf8InEditor,
                                   MessageUtf16InEditor, FieldGuide};

namespace {

// Set by noteProgramPath and handed out by ownProgramPath; empty before that, or when the path
// can't be resolved.
std::string programPath;

// stat follows symbolic links, so callers judge the target, and a link to nothing counts as
// absent.
int statOf(const std::string &path, struct stat *info)
{
    return !path.empty() && stat(path.c_str(), info) == 0;
}

// realpath gives an absolute path free of links, "." and ".."; it fails when the file doesn't
// exist, which gives an empty string here.
std::string resolved(const std::string &path)
{
    char whole[PATH_MAX];
    return realpath(path.c_str(), whole) ? std::string(whole) : std::string();
}

// A name without a slash was found in the PATH, as the shell found it.
std::string foundInPath(const std::string &name)
{
    const char *path = getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    // The <= lets a last empty entry count: "/bin:" gives "/bin" and then "", which stands for the
    // current folder. An unset PATH is likewise one empty entry.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return resolved(candidate);
        start = end + 1;
    }
    return std::string();
}

int writeAll(int descriptor, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text: if it takes 4 bytes of 10, the next call starts at
        // byte 4 and asks for 6. A call interrupted by a signal is simply repeated.
        ssize_t written = write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return 0;
        done += static_cast<size_t>(written);
    }
    return 1;
}

} // namespace

std::string systemErrorText(SystemError error)
{
    return message(MessageSystemError, {std::to_string(error)});
}

// Must be asked right after the failure, since a later call may overwrite errno.
SystemError lastSystemError()
{
    return static_cast<SystemError>(errno);
}

std::vector<std::string> commandWords(int argc, char **argv)
{
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i)
        words.push_back(argv[i]);
    return words;
}

void noteProgramPath(const char *argv0)
{
    std::string name = argv0 ? argv0 : "";
    // A relative name is resolved against the current folder, so this has to run before any change
    // of folder.
    programPath = name.find('/') != std::string::npos ? resolved(name) : foundInPath(name);
}

std::string ownProgramPath()
{
    return programPath;
}

MakerLanguage systemLanguage()
{
    // The first of them that is set and not empty names the messages'
    // language, as the C library's own rule has it.
    const char *names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char *name : names) {
        const char *value = getenv(name);
        // Only the first two letters count, so "fr_CA.UTF-8" gives French. A first set value such
        // as "C" settles on English, and the later names are not looked at.
        if (value && value[0])
            return strncmp(value, "fr", 2) == 0 ? FrenchWords : EnglishWords;
    }
    return EnglishWords;
}

int startedWithoutConsole()
{
    return 0;
}

void printText(int toErrors, const std::string &text)
{
    writeAll(toErrors ? STDERR_FILENO : STDOUT_FILENO, text);
}

void showResultBox(const std::string &, int, int) { }

FILE *openFile(const std::string &path, const char *mode)
{
    return fopen(path.c_str(), mode);
}

int pathExists(const std::string &path)
{
    struct stat info;
    return statOf(path, &info);
}

int isFolder(const std::string &path)
{
    struct stat info;
    return statOf(path, &info) && S_ISDIR(info.st_mode);
}

int isReadOnlyFile(const std::string &path)
{
    struct stat info;
    // Read-only means that nobody has a write bit: mode 0444 counts, 0464 doesn't. It says nothing
    // of whether this user may write the file.
    return statOf(path, &info) && !S_ISDIR(info.st_mode) && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

long long fileSize(const std::string &path)
{
    struct stat info;
    return statOf(path, &info) ? static_cast<long long>(info.st_size) : 0;
}

int sameFile(const std::string &a, const std::string &b)
{
    struct stat first, second;
    // Inode numbers are unique only within one device, so both must match.
    return statOf(a, &first) && statOf(b, &second) && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

std::string wholePath(const std::string &path)
{
    char folder[PATH_MAX];
    // The parts are joined as text, so the file need not exist and ".." stays: "../a.toml" in
    // /home/x gives "/home/x/../a.toml".
    if (path.empty() || path[0] == '/' || !getcwd(folder, sizeof folder))
        return path;
    return std::string(folder) + "/" + path;
}

int makeFolder(const std::string &path)
{
    // The umask narrows these rights. A folder that is already there makes mkdir fail, which gives
    // 0.
    return mkdir(path.c_str(), 0777) == 0;
}

void removeFolder(const std::string &path)
{
    // rmdir refuses a folder that still has entries, so no content is lost.
    rmdir(path.c_str());
}

std::string firstFolderEntry(const std::string &path)
{
    DIR *folder = opendir(path.c_str());
    if (!folder)
        return std::string();
    std::string name;
    // The first name is the first that readdir gives, in no sorted order. A folder that can't be
    // opened gives the same empty string as an empty one.
    while (name.empty()) {
        struct dirent *entry = readdir(folder);
        if (!entry)
            break;
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            name = entry->d_name;
    }
    closedir(folder);
    return name;
}

void removeFile(const std::string &path)
{
    unlink(path.c_str());
}

int makeTemporaryFile(const std::string &folder, std::string *path, SystemError *error)
{
    std::string pattern = (folder.empty() ? std::string("./") : folder) + "qmkXXXXXX";
    // mkstemp writes the name it picks over the six X's, so it needs a writable buffer with a
    // terminating zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        *error = static_cast<SystemError>(errno);
        return 0;
    }
    // mkstemp makes the file for its owner alone; the quiz gets the rights
    // any new file of the user gets.
    mode_t mask = umask(0);
    // The mask can be read only by setting it, so the old one is put back at once. With a mask of
    // 022 the file gets 0644.
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    // The empty file stays on disk and holds the name; only its path is handed back.
    close(descriptor);
    *path = name.data();
    return 1;
}

int moveIntoPlace(const std::string &from, const std::string &to, SystemError *error, int *inUse)
{
    *inUse = 0;
    // rename works only within one file system, so from has to be on the same one as to.
    if (rename(from.c_str(), to.c_str()) == 0)
        return 1;
    *error = static_cast<SystemError>(errno);
    *inUse = errno == ETXTBSY || errno == EBUSY;
    return 0;
}

int moveToNewName(const std::string &from, const std::string &to, SystemError *error, int *taken)
{
    *taken = 0;
    // rename replaces silently; a hard link is refused where the name is
    // taken, so link-then-unlink is a rename that never writes over a file.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return 1;
    }
    if (errno == EEXIST) {
        *taken = 1;
        return 0;
    }
    // A file system without hard links (a FAT memory stick): look first.
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK) {
        if (pathExists(to)) {
            *taken = 1;
            return 0;
        }
        if (rename(from.c_str(), to.c_str()) == 0)
            return 1;
    }
    *error = static_cast<SystemError>(errno);
    return 0;
}

int mapFile(const std::string &path, MappedFile *file, SystemError *error)
{
    *file = MappedFile {nullptr, 0, nullptr, nullptr};
    int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0) {
        *error = static_cast<SystemError>(errno);
        // ENOTDIR means that a folder part of the path is really a file, so nothing can be at path
        // either. *error is set for MapMissing too.
        return errno == ENOENT || errno == ENOTDIR ? MapMissing : MapFailed;
    }
    struct stat info;
    int result = MapOk;
    if (fstat(descriptor, &info) != 0) {
        *error = static_cast<SystemError>(errno);
        result = MapFailed;
    } else if (info.st_size > 0) {
        // mmap refuses a length of zero, so an empty file never gets here and keeps the null bytes
        // and size 0 set at the start.
        size_t size = static_cast<size_t>(info.st_size);
        void *view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (view == MAP_FAILED) {
            *error = static_cast<SystemError>(errno);
            result = MapFailed;
        } else {
            *file = MappedFile {static_cast<const unsigned char *>(view), size, nullptr, view};
        }
    }
    // A mapping outlives its descriptor, so it can be closed whatever the result; view and size
    // are enough to unmap later.
    close(descriptor);
    return result;
}

void unmapFile(MappedFile *file)
{
    // An empty file or a failed mapping has no view to release. The reset below makes a second
    // call on the same struct do nothing.
    if (file->view)
        munmap(file->view, file->size);
    *file = MappedFile {nullptr, 0, nullptr, nullptr};
}
