// Where quizmake's words go. From a console they are printed as they come:
// with WriteConsoleW when the stream is a console, so that "Français" reads
// right whatever the console's code page, and as UTF-8 bytes when it is a
// pipe or a file. Started without a console of its caller (a source dropped
// on quizmake.exe, or a double-click: Windows then gives it a console window
// of its own, which would close with the words unread), quizmake hides that
// window and shows its words in a message box at the end instead. Those
// words are in the language of the user's Windows unless --lang says
// otherwise. Win32 only.
#pragma once

#include <string>

#include "maker_messages.h"

// The language of the user's Windows, as quizmake speaks it: French when
// its user-interface language is French (whichever country's), else
// English.
MakerLanguage windowsLanguage();

// 1 when no other process shares quizmake's console and the output goes to
// it: Windows made the console for quizmake alone, so nobody would read
// what it prints there.
int startedWithoutConsole();

// Prints UTF-8 text to the error output (toErrors) or the standard output.
void printText(int toErrors, const std::string &text);

// The message box of a quizmake started without a console: text (UTF-8),
// with an error icon when failed, a warning icon when warned.
void showResultBox(const std::string &text, int failed, int warned);
