// Video clips through the media player control hosted in each question's box.
#pragma once

#include <windows.h>

#include "quiz/quiz.h"

struct IWMPPlayer;
struct IWMPControls;

// Question i's player lives in entry i - 1; questions above 90 have none.
enum { MaxVideoPlayers = 90 };

struct VideoPlayer {
    HWND host;              // the question's video host box
    IWMPPlayer *player;     // the control, or none
    IWMPControls *controls; // its playback controls, or none
};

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
