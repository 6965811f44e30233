#include "maker_console.h"

#include <windows.h>

#include "maker_files.h"
#include "message_counts.h"

namespace {

// A message box holds a screenful: past this many lines the rest is counted.
const int MaxBoxLines = 30;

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
    return ntdll && GetProcAddress(ntdll, "wine_get_version") && !IsWindowVisible(GetConsoleWindow());
}

} // namespace

MakerLanguage windowsLanguage()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_FRENCH ? FrenchWords : EnglishWords;
}

int startedWithoutConsole()
{
    // A caller that reads the output through a pipe or a file is there to
    // read it, whoever owns the console.
    DWORD processes[2], mode = 0;
    return GetConsoleProcessList(processes, 2) == 1 && GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)
           && !isWineTerminal();
}

void printText(int toErrors, const std::string &text)
{
    HANDLE stream = GetStdHandle(toErrors ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE || text.empty())
        return;
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(stream, &mode)) {
        std::wstring wide = widen(text);
        WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

void showResultBox(const std::string &text, int failed, int warned)
{
    HWND console = GetConsoleWindow();
    if (console)
        ShowWindow(console, SW_HIDE);
    UINT icon = failed ? MB_ICONERROR : warned ? MB_ICONWARNING : MB_ICONINFORMATION;
    MessageBoxW(nullptr, widen(firstLines(text, MaxBoxLines)).c_str(), L"quizmake",
                MB_OK | icon | MB_SETFOREGROUND);
}
