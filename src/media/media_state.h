// The media's part of the run's state: the open audio clip, the video
// players and the library that hosts them. One user-interface thread reads
// and writes it.
#pragma once

#include <windows.h>

#include "media/video_player.h"

struct IUnknown;
typedef HRESULT(WINAPI *AttachControlEntry)(IUnknown *control, HWND host, IUnknown **container);

struct MediaState {
    HWND audioWindow;                          // the open clip's MCI window, or none
    VideoPlayer videoPlayers[MaxVideoPlayers]; // question i's player in entry i - 1
    HMODULE hostLibrary;                       // "atl.dll" while a video quiz runs
    AttachControlEntry attachControl;          // its "AtlAxAttachControl", or none
};

extern MediaState gMediaState;

// Forgets the audio clip's window, which goes with its board. The video
// players and their host library stay: they are the start-up's to make and
// to release (setUpVideoPlayer, releaseVideoPlayers, loadVideoHost,
// unloadVideoHost), and forgetting them would leak them.
void resetMediaState();
