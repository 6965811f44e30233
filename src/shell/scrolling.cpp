// Placeholder until scrolling is written.
#include "shell/scrolling.h"
HWND gScrollBar = nullptr;
void createScrollBar(HWND) {}
void onVScroll(int) {}
void onScrollKey(WPARAM) {}
void onMouseWheel(WPARAM) {}
void postScrollRequest(int) {}
int currentScrollPosition() { return 0; }
