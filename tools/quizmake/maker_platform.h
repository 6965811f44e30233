// What quizmake asks of the system it runs on, and nothing more: files and
// folders named by UTF-8 paths, moving a finished file into place in one
// step, the user's language, the console and (on Windows) the message box
// of a source dropped on quizmake.exe. maker_platform_windows.cpp answers
// through Windows' wide-character API, so a name may hold any character
// whatever the code page; maker_platform_posix.cpp through POSIX alone, so
// the same quizmake builds on Linux and on a Mac. Everything else in the
// maker is the same code on both.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "maker_messages.h"

// The separator the maker puts between a folder and a name it adds.
extern const char PathSeparator[];

// quizmake's own file name, as its help names it ("quizmake.exe",
// "quizmake"), and whether a source can be dropped on it (Windows: it then
// answers in a message box).
extern const char ProgramFileName[];
extern const int TakesDroppedSources;

// The words of the few messages that name what a teacher has on this
// system, each a message of the table (so French and English): how a
// read-only file is made writable, the text editor a source is written in,
// how it saves a file as UTF-8 and what it calls UTF-16, and where the guide
// of the fields is beside quizmake (its {1}: ProgramFileName).
struct SystemWords {
    MessageId makeWritable;
    MessageId textEditor;
    MessageId saveAsUtf8;
    MessageId utf16Name;
    MessageId fieldGuide;
};
extern const SystemWords PlatformWords;

// The system's number for why a call failed (GetLastError, errno), and the
// words that name it in a message ("Windows error 5", "system error 13").
typedef unsigned long SystemError;
std::string systemErrorText(SystemError error);

// Why the last call of the system or of the C library failed.
SystemError lastSystemError();

// The words of the command line after the program's name, as UTF-8 (on
// Windows from the wide command line, not from argv).
std::vector<std::string> commandWords(int argc, char **argv);

// quizmake's own file, whole (UTF-8). notePath gives it argv[0], which
// POSIX resolves against the current folder or the PATH; Windows asks the
// system and needs no hint.
void noteProgramPath(const char *argv0);
std::string ownProgramPath();

// The user's language as quizmake speaks it: on Windows French when its
// display language is French (any country's); elsewhere French when
// LC_ALL, LC_MESSAGES or LANG (the first one set) starts with "fr".
MakerLanguage systemLanguage();

// 1 when no other process shares quizmake's console: Windows made one for
// quizmake alone (a dropped source), so nobody would read what it prints.
// Always 0 on POSIX.
int startedWithoutConsole();

// Prints UTF-8 text to the error output (toErrors) or the standard output.
void printText(int toErrors, const std::string &text);

// The message box of a quizmake started without a console: text (UTF-8),
// with an error icon when failed, a warning icon when warned. Windows only
// (POSIX never starts without a console, and prints).
void showResultBox(const std::string &text, int failed, int warned);

// An open C stream on the file at path (mode as fopen takes it); null when
// it can't be opened.
FILE *openFile(const std::string &path, const char *mode);

// 1 when the path names an existing file or folder / an existing folder / a
// file its owner made read-only.
int pathExists(const std::string &path);
int isFolder(const std::string &path);
int isReadOnlyFile(const std::string &path);

// The file's size in bytes; 0 when it can't be told.
long long fileSize(const std::string &path);

// 1 when both paths exist and are the same file, as the file system
// identifies it (volume and file number, device and inode), not by the
// spelling of the path: "quiz.toml", "./QUIZ.TOML" and a hard link are one.
int sameFile(const std::string &a, const std::string &b);

// The path from the file system's root when it is relative, so that a
// message says where quizmake looked; as given when it can't be told.
std::string wholePath(const std::string &path);

// Folders: made (1 on success), removed when empty, and the first name in
// one other than "." and ".." (empty when none).
int makeFolder(const std::string &path);
void removeFolder(const std::string &path);
std::string firstFolderEntry(const std::string &path);

// Deletes a file (nothing when it is not there).
void removeFile(const std::string &path);

// Creates a new empty file of its own name in folder ("" is the current
// one) and gives its path; 0 with *error when the folder takes none.
int makeTemporaryFile(const std::string &folder, std::string *path, SystemError *error);

// Puts from in to's place in one step, replacing to when it is there: a
// reader sees the old file or the new one, never a part. 1 on success;
// *inUse when the system said the file is held by a running program.
int moveIntoPlace(const std::string &from, const std::string &to, SystemError *error, int *inUse);

// Renames from to to only when no file is named to; 1 on success, else 0
// with *taken when the name was taken (any other failure in *error).
int moveToNewName(const std::string &from, const std::string &to, SystemError *error, int *taken);

// A file seen whole, read-only, without reading it all into memory (a quiz
// of many clips): only the pages looked at are read.
struct MappedFile {
    const unsigned char *bytes;
    size_t size;
    void *mapping; // the system's own handles, for unmapFile
    void *view;
};

enum MapResult { MapOk, MapMissing, MapFailed };

// MapOk with the file's bytes (an empty file gives size 0 and no bytes);
// MapMissing when nothing is at path; MapFailed with *error otherwise. A
// file that a running program holds open may still be mapped.
int mapFile(const std::string &path, MappedFile *file, SystemError *error);
void unmapFile(MappedFile *file);
