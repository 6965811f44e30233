// Audio clips: one MCI window at a time, child of the board and never shown,
// playing "quizz.mp3" where the run's working files go.
#include "media/audio_player.h"

#include <vfw.h>

#include "media/media_state.h"
#include "media/working_files.h"
#include "quiz/quiz_resources.h"
#include "run/player_state.h"

void playAudio(int question)
{
    // The open clip is closed first, so its player no longer reads
    // "quizz.mp3" when the file is rewritten.
    stopAudio();
    if (!extractMedia(MediaResourceBase + question, AudioClip))
        return;
    char clipFile[TextSize];
    audioWorkingFile(clipFile);
    HWND clip = MCIWndCreateA(gPlayer.board, gPlayer.instance, WS_CHILD | MCIWNDF_NOMENU, clipFile);
    gMediaState.audioWindow = clip;
    if (!clip)
        return;
    // A child MCI window is made visible and bordered whatever style it is
    // given; the board must show only its buttons.
    ShowWindow(clip, SW_HIDE);
    // The MCI command message itself (MCI_PLAY, 0x0806) with no parameters.
    SendMessageA(clip, MCI_PLAY, 0, 0);
}

void stopAudio()
{
    if (!gMediaState.audioWindow)
        return;
    SendMessageA(gMediaState.audioWindow, MCI_STOP, 0, 0);
    SendMessageA(gMediaState.audioWindow, WM_CLOSE, 0, 0);
    gMediaState.audioWindow = nullptr;
    deleteAudioWorkingFile();
}
