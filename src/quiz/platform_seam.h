// The message seam: showMessage, which the player defines with a message box,
// quizmake with its own output, the web core with its message log and tests
// with a recorder. The portable core shows nothing itself; the loaders, the
// media and quizmake say what went wrong through it.
#pragma once

// Shows text under caption to the user and waits until it is dismissed.
void showMessage(const char *text, const char *caption);

// What a caller facing a user shows when a codec call gives CodecNoMemory.
inline void showNoMemoryMessage()
{
    showMessage("Impossible d'allouer la memoire", "information");
}
