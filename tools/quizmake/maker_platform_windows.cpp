// quizmake's system calls on Windows: every path is widened to UTF-16 here
// and nowhere else.
#include "maker_platform.h"

#include <windows.h>

#include <shellapi.h>

#include "message_counts.h"

// The separator is an array with its terminator, so it can be appended to a std::string path
// directly.
const char PathSeparator[] = "\\";
const char ProgramFileName[] = "quizmake.exe";
const int TakesDroppedSources = 1;
// Filled by position: the message ids must stay in the order in which SystemWords declares its
// fields.
const SystemWords PlatformWords = {MessageWritableInProperties, MessageEditorNotepad, MessageUtf8InNotepad,
                                   MessageUtf16InNotepad, MessageFieldGuideWindows};

namespace {

// UTF-8 to UTF-16.
std::wstring widen(const std::string &utf8)
{
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered before it is
    // called.
    if (utf8.empty())
        return std::wstring();
    // The first call has no buffer and only measures; the second fills exactly that many units.
    // The length is passed explicitly, so no terminator is counted: the two bytes C3 A9 give a
    // size of 1.
    int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], size);
    return wide;
}

// UTF-16 to UTF-8. A Windows name holding a lone surrogate (which no
// keyboard types) comes out with U+FFFD in its place.
std::string narrow(const std::wstring &wide)
{
    if (wide.empty())
        return std::string();
    // Measured, then filled, as in widen; a single UTF-16 unit can need up to three bytes.
    int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], size, nullptr,
                        nullptr);
    return utf8;
}

// A message box holds a screenful: past this many lines the rest is counted.
const int MaxBoxLines = 30;

// Walks over at most maxLines line ends, then counts what is left. With maxLines 30, a text of 32
// lines that each end in a newline stops after the 30th and finds 2 more. A text that fits comes
// back unchanged.
std::string firstLines(const std::string &text, int maxLines)
{
    size_t end = 0;
    int lines = 0;
    while (end < text.size() && lines < maxLines) {
        size_t next = text.find('\n', end);
        end = next == std::string::npos ? text.size() : next + 1;
        ++lines;
    }
    int more = 0;
    for (size_t i = end; i < text.size(); ++i)
        more += text[i] == '\n';
    // A last line without a newline is not seen by the count above: 31 lines with the last one
    // unended give 0 there and 1 here.
    if (end < text.size() && text.back() != '\n')
        ++more;
    return more ? text.substr(0, end) + countedMessage(more, MessageMoreLinesOne, MessageMoreLinesMany)
                : text;
}

// Wine gives a program run from a Unix shell a console of its own too, tied
// to the shell's terminal, where the words are read; its window stays
// hidden. (On Windows the console window of a new terminal tab is hidden
// as well, so there the process count alone decides.)
int isWineTerminal()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Only Wine's ntdll exports wine_get_version, so finding it tells Wine from Windows.
    return ntdll && GetProcAddress(ntdll, "wine_get_version") && !IsWindowVisible(GetConsoleWindow());
}

DWORD attributesOf(const std::string &path)
{
    return GetFileAttributesW(widen(path).c_str());
}

// What tells one file from another whatever path leads to it: the file index is unique only within
// its volume, so all three numbers must match.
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
    // Closed before the result is looked at, so that a failed query does not leak the handle.
    CloseHandle(file);
    if (!ok)
        return 0;
    identity->volume = information.dwVolumeSerialNumber;
    identity->indexHigh = information.nFileIndexHigh;
    identity->indexLow = information.nFileIndexLow;
    return 1;
}

} // namespace

std::string systemErrorText(SystemError error)
{
    return message(MessageWindowsError, {std::to_string(error)});
}

// Windows keeps one error per thread and later calls may overwrite it, so ask right after the call
// that failed.
SystemError lastSystemError()
{
    return GetLastError();
}

// The arguments of main are ignored because they come in the ANSI code page, which cannot hold
// every file name; the command line is read again as UTF-16.
std::vector<std::string> commandWords(int, char **)
{
    std::vector<std::string> words;
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // Starts at 1 to skip the program's name. If the command line could not be split, arguments is
    // null and the list stays empty.
    for (int i = 1; arguments && i < count; ++i)
        words.push_back(narrow(arguments[i]));
    // CommandLineToArgvW returns the pointers and strings as one block, released by a single
    // LocalFree; null is accepted.
    LocalFree(arguments);
    return words;
}

// Nothing to keep: ownProgramPath asks Windows for the path.
void noteProgramPath(const char *) { }

std::string ownProgramPath()
{
    std::wstring path(32768, L'\0'); // the longest path Windows has
    DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    // Cuts the buffer to the characters written; a failed call returns 0 and so gives an empty
    // path.
    path.resize(length);
    return narrow(path);
}

MakerLanguage systemLanguage()
{
    // Compares the primary language alone, so French of any region counts as French.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_FRENCH ? FrenchWords : EnglishWords;
}

int startedWithoutConsole()
{
    // A caller that reads the output through a pipe or a file is there to
    // read it, whoever owns the console.
    DWORD processes[2], mode = 0;
    // A count of 1 means that this process alone is attached to the console, so no shell is
    // waiting in it. With more than two processes the call returns the number needed, which is not
    // 1 either. GetConsoleMode fails for a pipe or a file.
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)
           && !isWineTerminal();
}

void printText(int toErrors, const std::string &text)
{
    HANDLE stream = GetStdHandle(toErrors ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE || text.empty())
        return;
    DWORD mode = 0, written = 0;
    // A console takes UTF-16 and shows it whatever its code page; a pipe or a file gets the UTF-8
    // bytes as they are.
    if (GetConsoleMode(stream, &mode)) {
        std::wstring wide = widen(text);
        WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

void showResultBox(const std::string &text, int failed, int warned)
{
    // The console is hidden first, so that the box is the only window left to the user.
    HWND console = GetConsoleWindow();
    if (console)
        ShowWindow(console, SW_HIDE);
    UINT icon = failed ? MB_ICONERROR : warned ? MB_ICONWARNING : MB_ICONINFORMATION;
    MessageBoxW(nullptr, widen(firstLines(text, MaxBoxLines)).c_str(), L"quizmake",
                MB_OK | icon | MB_SETFOREGROUND);
}

FILE *openFile(const std::string &path, const char *mode)
{
    return _wfopen(widen(path).c_str(), widen(mode).c_str());
}

int pathExists(const std::string &path)
{
    return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

int isFolder(const std::string &path)
{
    DWORD attributes = attributesOf(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out before the mask, or a
    // missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int isReadOnlyFile(const std::string &path)
{
    DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

long long fileSize(const std::string &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data))
        return 0;
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301. The cast comes before the
    // shift, which would otherwise be too wide for a DWORD.
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Compares the files themselves, so a different spelling or a hard link still matches. If either
// path cannot be opened the answer is 0.
int sameFile(const std::string &a, const std::string &b)
{
    FileIdentity first, second;
    return identityOf(a, &first) && identityOf(b, &second) && first.volume == second.volume
           && first.indexHigh == second.indexHigh && first.indexLow == second.indexLow;
}

std::string wholePath(const std::string &path)
{
    std::wstring wide = widen(path);
    wchar_t whole[MAX_PATH * 4];
    DWORD size = GetFullPathNameW(wide.c_str(), MAX_PATH * 4, whole, nullptr);
    // On success the size leaves out the terminator; when the buffer is too small it is the size
    // needed instead, so a size at or past the buffer's means nothing usable was written. The path
    // then comes back as given.
    return size > 0 && size < MAX_PATH * 4 ? narrow(whole) : path;
}

int makeFolder(const std::string &path)
{
    return CreateDirectoryW(widen(path).c_str(), nullptr) != 0;
}

void removeFolder(const std::string &path)
{
    RemoveDirectoryW(widen(path).c_str());
}

std::string firstFolderEntry(const std::string &path)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(widen(path + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string();
    std::string name;
    // The search also lists "." and "..", so it goes on until another name turns up. An empty
    // result means an empty folder or one that could not be searched.
    do {
        std::wstring entry = found.cFileName;
        if (entry != L"." && entry != L"..")
            name = narrow(entry);
    } while (name.empty() && FindNextFileW(search, &found));
    FindClose(search);
    return name;
}

void removeFile(const std::string &path)
{
    DeleteFileW(widen(path).c_str());
}

int makeTemporaryFile(const std::string &folder, std::string *path, SystemError *error)
{
    wchar_t temporary[MAX_PATH];
    // With 0 as the number, Windows picks an unused name and creates the file, which keeps the
    // name taken; the caller has an empty file to fill, move or remove.
    if (!GetTempFileNameW(widen(folder.empty() ? "." : folder).c_str(), L"qmk", 0, temporary)) {
        *error = GetLastError();
        return 0;
    }
    *path = narrow(temporary);
    return 1;
}

int moveIntoPlace(const std::string &from, const std::string &to, SystemError *error, int *inUse)
{
    *inUse = 0;
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy.
    if (MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    *error = GetLastError();
    *inUse =
        *error == ERROR_ACCESS_DENIED || *error == ERROR_SHARING_VIOLATION || *error == ERROR_LOCK_VIOLATION;
    return 0;
}

int moveToNewName(const std::string &from, const std::string &to, SystemError *error, int *taken)
{
    *taken = 0;
    // Without the replace flag an existing target makes the move fail, so no separate check, with
    // a gap before the move, is needed.
    if (MoveFileExW(widen(from).c_str(), widen(to).c_str(), 0))
        return 1;
    *error = GetLastError();
    *taken = *error == ERROR_ALREADY_EXISTS || *error == ERROR_FILE_EXISTS;
    return 0;
}

// Maps a whole file for reading. On MapOk the caller owns the mapping and the view and gives them
// back with unmapFile; on any other result the struct stays empty.
int mapFile(const std::string &path, MappedFile *file, SystemError *error)
{
    *file = MappedFile {nullptr, 0, nullptr, nullptr};
    HANDLE handle =
        CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return *error == ERROR_FILE_NOT_FOUND || *error == ERROR_PATH_NOT_FOUND ? MapMissing : MapFailed;
    }
    LARGE_INTEGER size;
    int result = MapOk;
    if (!GetFileSizeEx(handle, &size)) {
        *error = GetLastError();
        result = MapFailed;
    } else if (size.QuadPart > 0) {
        // A mapping of an empty file is refused: such a file has no bytes.
        HANDLE mapping = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
        void *view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
        if (view) {
            *file = MappedFile {static_cast<const unsigned char *>(view), static_cast<size_t>(size.QuadPart),
                                mapping, view};
        } else {
            *error = GetLastError();
            result = MapFailed;
            if (mapping)
                CloseHandle(mapping);
        }
    }
    // The mapping keeps the file open by itself, so this handle can go on success too.
    CloseHandle(handle);
    return result;
}

void unmapFile(MappedFile *file)
{
    // Both are null for an empty file or a failed map. Clearing the struct afterwards makes a
    // second call harmless.
    if (file->view)
        UnmapViewOfFile(file->view);
    if (file->mapping)
        CloseHandle(file->mapping);
    *file = MappedFile {nullptr, 0, nullptr, nullptr};
}
