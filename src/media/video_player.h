// Video clips through the media player control hosted in each question's box.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

// Loads the hosting library and takes its attach entry; 1 on success, 0
// when the library can't be loaded.
int loadVideoHost();
void unloadVideoHost();

// Creates, hosts and primes question's player in host; 0 when the control
// could not be created.
int setUpVideoPlayer(int question, HWND host);
void playVideo(int question);
void stopAllVideos();

// Releases every player and controls reference (before COM is uninitialised).
void releaseVideoPlayers();
