// quizmake run as its own process by the Windows tests, and the small files
// and checks those tests share. Paths and arguments are UTF-8 and reach
// Windows through its wide-character API, so they may hold any character
// (the tests use some outside Windows-1252 on purpose).
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

struct MakerRun {
    DWORD exitCode;
    std::string output; // stdout and stderr together (UTF-8)
};

// Runs the quizmake at exe (default: the built one) with the arguments, in
// folder, and gathers what it prints.
MakerRun runQuizmake(const std::string &arguments, const std::string &folder,
                     const std::string &exe = std::string());

// quizmake started as Explorer starts it for a dropped source: a console of
// its own, no handles from the caller; it answers in a message box.
struct DroppedRun {
    HWND box;         // null when no box came
    std::string text; // the box's text (UTF-8)
    DWORD exitCode;
};

// Starts quizmake with the source, waits for its message box, reads the
// box's text, presses OK and waits for the exit code.
DroppedRun dropOnQuizmake(const std::string &source);

// The message box of a process once it shows, and its text (UTF-8): a box
// is made hidden with an empty text, then given its text and shown, and a
// loaded machine can be looked at in between. Null when none shows within
// the seconds or the process ends first.
HWND waitForShownBox(DWORD processId, HANDLE process, int seconds, std::string *text);

// UTF-8 <-> UTF-16 for the tests' own file access and for texts read from
// windows.
std::wstring wide(const std::string &utf8);
std::string narrowText(const wchar_t *text);

// Wide-API file helpers on UTF-8 paths.
void writeFiles(const std::string &folder, const std::map<std::string, std::string> &files);
void writeFileUtf8(const std::string &path, const std::string &bytes);
std::string readFileUtf8(const std::string &path); // empty when unreadable
bool fileExists(const std::string &path);
void makeFolder(const std::string &path);

// freshTempFolder, and any folders an earlier run left in it taken away too.
std::string freshTempTree(const char *name);

// The names of the files in folder matching pattern ("*.tmp").
std::vector<std::string> filesMatching(const std::string &folder, const char *pattern);

// Every PATCH and IMG resource of a module, keyed by resourceKey.
std::map<std::string, std::string> quizResources(const std::string &exe);
std::string resourceKey(const char *type, int name); // "IMG 401"
std::string patchKey(int name);
std::string mediaKey(int question);  // question's picture, clip or video
std::string revealKey(int question); // question's reveal picture

// A real 4 x 4 24-bit BMP of one colour; a 1 x 1 GIF.
std::string bmpPicture(unsigned char red, unsigned char green, unsigned char blue);
std::string gifPicture();

// Files the maker accepts by their first bytes; the maker checks no more.
std::string mp3Clip(char tag);
std::string aviVideo(char tag);
// The start of an MP4 file as a phone writes it (its ftyp box), then tag.
std::string mp4Video(char tag);
