/*
 * Reads and writes whole files in binary mode through openFile, and splits or joins paths by their
 * text alone, without asking the file system. Both forms of writeWholeFile end in the one that
 * takes a pointer and a size. folderOfPath keeps the last separator, so resolvedPath can join by
 * plain concatenation.
 */
#include "maker_files.h"

#include <cstdio>

#include "maker_platform.h"

namespace {

int isAbsolute(const std::string &path)
{
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 1 && path[1] == ':');
}

} // namespace

int readWholeFile(const std::string &path, size_t maxBytes, std::string *bytes, int *tooLarge)
{
    if (tooLarge)
        *tooLarge = 0;
    FILE *file = openFile(path, "rb");
    if (!file)
        return 0;
    bytes->clear();
    char buffer[65536];
    size_t count;
    int ok = 1;
    while (ok && (count = fread(buffer, 1, sizeof buffer, file)) > 0) {
        // Checked before appending, so bytes never grows past maxBytes; a file of exactly maxBytes
        // still passes.
        if (bytes->size() + count > maxBytes) {
            ok = 0;
            if (tooLarge)
                *tooLarge = 1;
        } else {
            bytes->append(buffer, count);
        }
    }
    if (ferror(file))
        ok = 0;
    fclose(file);
    return ok;
}

int writeWholeFile(const std::string &path, const std::string &bytes)
{
    return writeWholeFile(path, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

int writeWholeFile(const std::string &path, const unsigned char *bytes, size_t size)
{
    FILE *file = openFile(path, "wb");
    if (!file)
        return 0;
    int ok = fwrite(bytes, 1, size, file) == size;
    // Buffered bytes may be written out only by fclose, so its failure is a failed write too.
    if (fclose(file) != 0)
        ok = 0;
    return ok;
}

std::string folderOfPath(const std::string &path)
{
    size_t slash = path.find_last_of("/\\");
    // A drive without a slash is kept: "C:quiz.toml" gives "C:".
    if (slash == std::string::npos)
        return path.size() > 1 && path[1] == ':' ? path.substr(0, 2) : std::string();
    return path.substr(0, slash + 1);
}

std::string resolvedPath(const std::string &folder, const std::string &path)
{
    return isAbsolute(path) ? path : folder + path;
}
