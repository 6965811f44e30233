// Audio clips through one hidden MCI window.
#pragma once

#include <windows.h>

extern HWND audioWindow;   // the open clip's MCI window, or none

void playAudio(int question);
void stopAudio();
