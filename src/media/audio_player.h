// Audio clips through one hidden MCI window.
#pragma once

#include <windows.h>

void playAudio(int question);
void stopAudio();
