#include "saved/answers_file.h"

#include <cstring>

#include "saved/saved_state.h"

namespace {

const char WorkFileSuffix[] = ".tmp";
enum { WorkNameSize = MAX_PATH + sizeof WorkFileSuffix };

int writeAllBytes(HANDLE file, const char *bytes, DWORD length)
{
    DWORD written = 0;
    return WriteFile(file, bytes, length, &written, nullptr) && written == length;
}

int flushToDisk(HANDLE file)
{
    return FlushFileBuffers(file) != 0;
}

int workFileName(const char *name, char work[WorkNameSize])
{
    size_t length = strlen(name);
    if (length + sizeof WorkFileSuffix > WorkNameSize)
        return 0;
    memcpy(work, name, length);
    memcpy(work + length, WorkFileSuffix, sizeof WorkFileSuffix);
    return 1;
}

HANDLE createForWriting(const char *name)
{
    return CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// 1 when the whole of bytes reached the disk and the file was closed.
int writeAndClose(HANDLE file, const char *bytes, DWORD length)
{
    AnswersFileWrite write = gSavedState.write ? gSavedState.write : writeAllBytes;
    AnswersFileFlush flush = gSavedState.flush ? gSavedState.flush : flushToDisk;
    int ok = write(file, bytes, length) && flush(file);
    return CloseHandle(file) && ok;
}

// The replace keeps the old file's attributes and security; a first save has
// no old file to replace, and a rename puts the new one in place. Wine's
// replace refuses names relative to the current directory, so it is given
// full paths.
int putInPlace(const char *work, const char *name)
{
    char workPath[WorkNameSize], namePath[WorkNameSize];
    DWORD workLength = GetFullPathNameA(work, sizeof workPath, workPath, nullptr);
    DWORD nameLength = GetFullPathNameA(name, sizeof namePath, namePath, nullptr);
    if (workLength && workLength < sizeof workPath && nameLength && nameLength < sizeof namePath
        && ReplaceFileA(namePath, workPath, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return 1;
    if (GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES)
        return 0;
    return MoveFileExA(work, name, MOVEFILE_WRITE_THROUGH);
}

// The old file, when there is one, must be free to be replaced: opened for
// writing without sharing, which fails while any other handle holds it
// (another program, or a reader of this one). Windows' replace refuses such
// a file by itself; Wine's renames over it, so both are asked the same way.
int oldFileReplaceable(const char *name)
{
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    CloseHandle(file);
    return 1;
}

} // namespace

void setAnswersFileWrite(AnswersFileWrite write)
{
    gSavedState.write = write;
}

void setAnswersFileFlush(AnswersFileFlush flush)
{
    gSavedState.flush = flush;
}

void removeAnswersWorkFile(const char *name)
{
    char work[WorkNameSize];
    if (workFileName(name, work))
        DeleteFileA(work);
}

// Windows refuses to replace a read-only file; Wine run by the superuser
// does not, so the attribute is honoured here as well.
int replaceAnswersFile(const char *name, const char *bytes, DWORD length)
{
    DWORD attributes = GetFileAttributesA(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return 0;
    if (!oldFileReplaceable(name))
        return 0;
    char work[WorkNameSize];
    HANDLE file = workFileName(name, work) ? createForWriting(work) : INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE) {
        file = createForWriting(name);
        return file != INVALID_HANDLE_VALUE && writeAndClose(file, bytes, length);
    }
    if (writeAndClose(file, bytes, length) && putInPlace(work, name))
        return 1;
    DeleteFileA(work);
    return 0;
}
