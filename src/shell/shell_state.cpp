/*
 * Defines the shell's shared state and resets only its scrolling members.
 */
#include "shell/shell_state.h"

ShellState gShellState = {nullptr, {}, -1, nullptr, nullptr, nullptr};

void resetShellState()
{
    gShellState.scrollBar = nullptr;
    gShellState.scroll = {};
    gShellState.thumbTarget = -1;
}
