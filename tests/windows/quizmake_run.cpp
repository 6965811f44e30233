/*
 * Runs quizmake as a child process in two ways and supplies the files, folders and resource maps
 * its tests compare. runQuizmake collects the printed output through a pipe, while dropOnQuizmake
 * gives the child its own console and answers its message box. wide turns UTF-8 into UTF-16 on the
 * way to Windows, and narrowText turns a box's text back. quizResources reads an exe into a map,
 * so two quizzes can be compared whole with ==.
 */
#include "quizmake_run.h"

#include <cstdio>

#include "player_process.h"
#include "quiz/quiz_resources.h"
#include "test_windows.h"

std::wstring wide(const std::string &utf8)
{
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty())
        return std::wstring();
    int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], size);
    return text;
}

std::string narrowText(const wchar_t *text)
{
    // A length of -1 counts the closing null too: "ab" gives 3, and the resize below brings it
    // back to 2. A failed call gives 0 and so an empty string.
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], size, nullptr, nullptr);
    utf8.resize(utf8.empty() ? 0 : utf8.size() - 1);
    return utf8;
}

DroppedRun dropOnQuizmake(const std::string &source)
{
    // 999 remains as the exit code when the process can't be started.
    DroppedRun run = {nullptr, std::string(), 999};
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring program = wide(windowsPath(QUIZMAKE_EXE));
    std::wstring commandLine = L"\"" + program + L"\" \"" + wide(source) + L"\"";
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                        nullptr, nullptr, &startup, &process))
        return run;
    // By the time the run is returned this handle no longer names a live window; it tells the
    // caller that a box came.
    run.box = waitForShownBox(process.dwProcessId, process.hProcess, 60, &run.text);
    if (run.box)
        PostMessageW(run.box, WM_COMMAND, IDOK, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return run;
}

HWND waitForShownBox(DWORD processId, HANDLE process, int seconds, std::string *text)
{
    for (int tenths = 0; tenths < seconds * 10; ++tenths) {
        HWND box = findProcessWindow(processId, "#32770");
        if (box && IsWindowVisible(box)) {
            wchar_t words[4096] = L"";
            GetDlgItemTextW(box, MessageTextId, words, 4096); // wide: it may name paths outside Windows-1252
            // A box still without text counts as not there yet and is looked at again in the next
            // round.
            if (words[0]) {
                *text = narrowText(words);
                return box;
            }
        }
        if (WaitForSingleObject(process, 100) == WAIT_OBJECT_0)
            break;
    }
    return nullptr;
}

MakerRun runQuizmake(const std::string &arguments, const std::string &folder, const std::string &exe)
{
    MakerRun run = {999, std::string()};
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return run;
    // The pipe was made with both ends inheritable; the child is to get only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::wstring program = wide(exe.empty() ? windowsPath(QUIZMAKE_EXE) : exe);
    std::wstring commandLine = L"\"" + program + L"\" " + wide(arguments);
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                  wide(folder).c_str(), &startup, &process);
    // The parent's copy of the write end must go before the reading starts: while it is open,
    // ReadFile would keep waiting after the child has ended instead of reporting the end of the
    // pipe.
    CloseHandle(writeEnd);
    if (started) {
        char buffer[4096];
        DWORD count = 0;
        // The output is read to its end before the wait for the exit, since a child that fills the
        // pipe stops until someone reads.
        while (ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0)
            run.output.append(buffer, count);
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    return run;
}

void writeFileUtf8(const std::string &path, const std::string &bytes)
{
    writeOpenedFile(_wfopen(wide(path).c_str(), L"wb"), bytes);
}

std::string readFileUtf8(const std::string &path)
{
    return readOpenedFile(_wfopen(wide(path).c_str(), L"rb"));
}

void writeFiles(const std::string &folder, const std::map<std::string, std::string> &files)
{
    for (const auto &file : files)
        writeFileUtf8(folder + "\\" + file.first, file.second);
}

bool fileExists(const std::string &path)
{
    return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void makeFolder(const std::string &path)
{
    CreateDirectoryW(wide(path).c_str(), nullptr);
}

namespace {

void removeTree(const std::wstring &path)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Following these two would recurse into the same folder or its parent; continue still
            // runs the FindNextFileW in the loop's condition.
            if (name == L"." || name == L"..")
                continue;
            std::wstring entry = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(entry);
            } else {
                // DeleteFileW refuses a read-only file.
                SetFileAttributesW(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(entry.c_str());
            }
        } while (FindNextFileW(search, &found));
        // An open search keeps the folder in use, so it is closed before RemoveDirectoryW, which
        // takes only an empty folder.
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

} // namespace

std::string freshTempTree(const char *name)
{
    std::string folder = freshTempFolder(name);
    removeTree(wide(folder));
    CreateDirectoryW(wide(folder).c_str(), nullptr);
    return folder;
}

std::vector<std::string> filesMatching(const std::string &folder, const char *pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::map<std::string, std::string> quizResources(const std::string &exe)
{
    std::map<std::string, std::string> resources;
    // Loaded as data, so none of the exe's code runs. An exe that can't be loaded gives an empty
    // map, just like one without such resources.
    HMODULE module = LoadLibraryExW(wide(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return resources;
    for (const char *type : {PatchResourceType, MediaResourceType}) {
        // Numbers are probed one by one up to 10499; a resource numbered higher is left out.
        for (int name = 1; name < 10500; ++name) {
            HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(name), type);
            if (!found)
                continue;
            const char *bytes = static_cast<const char *>(LockResource(LoadResource(module, found)));
            // Copied while the module is loaded, since bytes points into it.
            resources[resourceKey(type, name)] = std::string(bytes, SizeofResource(module, found));
        }
    }
    FreeLibrary(module);
    return resources;
}

std::string resourceKey(const char *type, int name)
{
    return std::string(type) + " " + std::to_string(name);
}

std::string patchKey(int name)
{
    return resourceKey(PatchResourceType, name);
}

std::string mediaKey(int question)
{
    return resourceKey(MediaResourceType, MediaResourceBase + question);
}

std::string revealKey(int question)
{
    return resourceKey(MediaResourceType, RevealPictureResourceBase + question);
}

std::string bmpPicture(unsigned char red, unsigned char green, unsigned char blue)
{
    // 54 header bytes and 16 pixels of 3 bytes make 102. A row of 4 pixels is 12 bytes, a multiple
    // of 4 as BMP rows must be, so no padding is needed.
    unsigned char header[54] = {'B', 'M', 54 + 48, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                                0,   0,   0,       4, 0, 0, 0, 4, 0, 0, 0,  1, 0, 24, 0};
    std::string bytes(reinterpret_cast<char *>(header), sizeof header);
    for (int pixel = 0; pixel < 16; ++pixel) {
        bytes.push_back(static_cast<char>(blue));
        bytes.push_back(static_cast<char>(green));
        bytes.push_back(static_cast<char>(red));
    }
    return bytes;
}

std::string gifPicture()
{
    static const unsigned char gif[] = {'G', 'I',  'F', '8', '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                        0,   0xFF, 0,   0,   0,   0,   0, 0x2C, 0, 0, 0,    0,
                                        1,   0,    1,   0,   0,   2,   2, 0x44, 1, 0, 0x3B};
    return std::string(reinterpret_cast<const char *>(gif), sizeof gif);
}

std::string mp3Clip(char tag)
{
    // The explicit length keeps the zero bytes, at which the string would otherwise end; tag lets
    // a test make clips that differ.
    return std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + tag;
}
std::string mp4Video(char tag)
{
    // The literal is split after \x18 because the f of ftyp would be read as another hex digit.
    // That byte is 24, the length of the whole box, so tag lies behind it.
    return std::string("\x00\x00\x00\x18"
                       "ftypmp42\x00\x00\x00\x00"
                       "isommp42",
                       24)
           + tag;
}
std::string aviVideo(char tag)
{
    // Split before AVI for the same reason: A is a hex digit too.
    return std::string("RIFF\x04\x00\x00\x00"
                       "AVI ",
                       12)
           + tag;
}
