// Video clips: one media player control per video question, created through
// COM, hosted in the question's box by the hosting library's attach entry,
// and told to play its working file "quizz<i>.mp4" or "quizz<i>.avi".
#include "media/video_player.h"

#include <oleauto.h>
#include <wmp.h>

#include "media/media_state.h"
#include "media/working_files.h"
#include "quiz/quiz_resources.h"

namespace {

// The control's identifiers, spelled out here because the import libraries
// don't carry them.
const CLSID MediaPlayerClassId = {
    0x6bf52a52, 0x394a, 0x11d3, {0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6}};
const IID MediaPlayerInterfaceId = {
    0x6bf52a4f, 0x394a, 0x11d3, {0xb1, 0x53, 0x00, 0xc0, 0x4f, 0x79, 0xfa, 0xa6}};
// In-process server and handler, and local server.
const DWORD MediaPlayerClassContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// The entry of question, or none outside 1 to 90.
VideoPlayer *entryOf(int question)
{
    if (question < 1 || question > MaxVideoPlayers)
        return nullptr;
    return &gMediaState.videoPlayers[question - 1];
}

void releaseEntry(VideoPlayer *entry)
{
    if (entry->controls)
        entry->controls->Release();
    if (entry->player)
        entry->player->Release();
    entry->host = nullptr;
    entry->player = nullptr;
    entry->controls = nullptr;
}

// Hosts the control in the box. The container is asked for and let go at
// once: that is what the library does itself when it isn't asked for, but
// Wine's library refuses to host anything without it. The box and the
// control keep the container alive for as long as they exist.
void attachToHost(IWMPPlayer *player, HWND host)
{
    IUnknown *container = nullptr;
    gMediaState.attachControl(player, host, &container);
    if (container)
        container->Release();
}

// The player's text properties take strings that the COM allocator owns.
void putInterfaceMode(IWMPPlayer *player, const wchar_t *mode)
{
    BSTR value = SysAllocString(mode);
    player->put_uiMode(value);
    SysFreeString(value);
}

void putClipName(IWMPPlayer *player, const char *name)
{
    wchar_t wideName[TextSize];
    MultiByteToWideChar(CP_ACP, 0, name, -1, wideName, TextSize);
    BSTR value = SysAllocString(wideName);
    player->put_URL(value);
    SysFreeString(value);
}

// Gives the player the clip's file name, relative to the current directory
// (or its path in the user's temporary folder), stops it (the control may
// start on a new name by itself) and deletes the file: the play button
// writes it again.
void primePlayer(VideoPlayer *entry, int question)
{
    char name[TextSize];
    videoWorkingFile(question, name);
    putClipName(entry->player, name);
    if (entry->controls)
        entry->controls->stop();
    DeleteFileA(name);
}

} // namespace

int loadVideoHost()
{
    gMediaState.hostLibrary = LoadLibraryA("atl.dll");
    if (!gMediaState.hostLibrary)
        return 0;
    gMediaState.attachControl = reinterpret_cast<AttachControlEntry>(
        reinterpret_cast<void *>(GetProcAddress(gMediaState.hostLibrary, "AtlAxAttachControl")));
    return 1;
}

void unloadVideoHost()
{
    if (gMediaState.hostLibrary)
        FreeLibrary(gMediaState.hostLibrary);
    gMediaState.hostLibrary = nullptr;
    gMediaState.attachControl = nullptr;
}

int setUpVideoPlayer(int question, HWND host)
{
    VideoPlayer *entry = entryOf(question);
    // A question beyond the table has no player and nothing to fail; the
    // layout goes on with its answer fields.
    if (!entry)
        return 1;
    releaseEntry(entry);
    entry->host = host;
    if (CoCreateInstance(MediaPlayerClassId, nullptr, MediaPlayerClassContext, MediaPlayerInterfaceId,
                         reinterpret_cast<void **>(&entry->player))
        != S_OK) {
        entry->player = nullptr;
        return 0;
    }
    // A hosting library without the attach entry can't show the players.
    // They are still created, unhosted, so the quiz stays answerable; the
    // clips then play without a picture in the box.
    if (gMediaState.attachControl)
        attachToHost(entry->player, host);
    entry->player->get_controls(&entry->controls);
    putInterfaceMode(entry->player, L"none");
    if (extractMedia(MediaResourceBase + question, VideoClip))
        primePlayer(entry, question);
    return 1;
}

void playVideo(int question)
{
    VideoPlayer *entry = entryOf(question);
    if (!entry)
        return;
    if (!extractMedia(MediaResourceBase + question, VideoClip))
        return;
    // Other players go on: several clips may play at once.
    if (entry->controls)
        entry->controls->play();
}

void stopAllVideos()
{
    for (int k = 0; k < MaxVideoPlayers; ++k)
        if (gMediaState.videoPlayers[k].controls)
            gMediaState.videoPlayers[k].controls->stop();
}

void releaseVideoPlayers()
{
    for (int k = 0; k < MaxVideoPlayers; ++k)
        releaseEntry(&gMediaState.videoPlayers[k]);
}
