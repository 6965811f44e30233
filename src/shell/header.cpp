// Placeholder until the header is written.
#include "shell/header.h"
HFONT gLinkFont = nullptr;
void buildHeader(HWND) {}
LRESULT headerControlColour(HDC, HWND) { return 0; }
void onHeaderCommand(WPARAM) {}
