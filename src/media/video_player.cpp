// Placeholder until video playback is written.
#include "media/video_player.h"
int loadVideoHost() { return LoadLibraryA("atl.dll") != nullptr; }
void unloadVideoHost() {}
int setUpVideoPlayer(int, HWND) { return 1; }
void playVideo(int) {}
void stopAllVideos() {}
void releaseVideoPlayers() {}
