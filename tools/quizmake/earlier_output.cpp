#include "earlier_output.h"

#include "earlier_quiz.h"
#include "maker_files.h"

int inspectOutput(const std::string &path, Quiz *quiz, DWORD *error)
{
    *error = 0;
    HANDLE file =
        CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return *error == ERROR_FILE_NOT_FOUND || *error == ERROR_PATH_NOT_FOUND ? NoEarlierFile
                                                                                : EarlierFileUnreadable;
    }
    LARGE_INTEGER size;
    int status = EarlierNotAQuiz;
    if (!GetFileSizeEx(file, &size)) {
        *error = GetLastError();
        status = EarlierFileUnreadable;
    } else if (size.QuadPart > 0) {
        // A mapping of an empty file is refused: such a file is no quiz.
        HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        const void *view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
        if (view) {
            status = readEarlierQuiz(static_cast<const unsigned char *>(view),
                                     static_cast<size_t>(size.QuadPart), quiz);
            UnmapViewOfFile(view);
        } else {
            *error = GetLastError();
            status = EarlierFileUnreadable;
        }
        if (mapping)
            CloseHandle(mapping);
    }
    CloseHandle(file);
    return status;
}
