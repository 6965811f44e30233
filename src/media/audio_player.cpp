// Placeholder until audio playback is written.
#include "media/audio_player.h"
HWND audioWindow = nullptr;
void playAudio(int) {}
void stopAudio() {}
