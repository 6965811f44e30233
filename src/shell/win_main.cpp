#include <windows.h>

#include "shell/player_start.h"

// The command line and the previous instance are ignored: a quiz takes
// everything from its own resources.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showState)
{
    return runPlayer(instance, showState);
}
