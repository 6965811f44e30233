#include "board/board_dialog.h"

#include "board/board_colours.h"
#include "board/board_ids.h"
#include "board/board_layout.h"
#include "media/audio_player.h"
#include "media/video_player.h"
#include "run/player_state.h"

namespace {

enum { MediaButtonCount = 90 }; // buttons with an action: questions 1 to 90

// The whole command word is compared, so only a button's click (notification
// code 0) matches; other notifications and buttons past 90 do nothing.
// FALSE, as for every command: the dialog manager's own handling goes on.
INT_PTR onCommand(WPARAM command)
{
    int kind = gPlayer.quiz->kind;
    if (kind != Audio && kind != Video)
        return FALSE;
    if (command > PlayButtonBase && command <= PlayButtonBase + MediaButtonCount) {
        int question = static_cast<int>(command - PlayButtonBase);
        if (kind == Audio)
            playAudio(question);
        else
            playVideo(question);
    } else if (command > StopButtonBase && command <= StopButtonBase + MediaButtonCount) {
        if (kind == Audio)
            stopAudio();
        else
            stopAllVideos();
    }
    return FALSE;
}

} // namespace

INT_PTR CALLBACK boardDialogProc(HWND board, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return layOutBoard(board);
    case WM_COMMAND:
        return onCommand(wParam);
    case WM_CTLCOLORDLG:
        return boardBackgroundColour();
    case WM_CTLCOLORSTATIC:
        return boardStaticColour(board, (HDC)wParam, (HWND)lParam);
    }
    return FALSE;
}
