/*
 * Zero-initialised media state, whose reset forgets the audio window without closing it.
 */
#include "media/media_state.h"

MediaState gMediaState = {};

void resetMediaState()
{
    gMediaState.audioWindow = nullptr;
}
