/*
 * Defines the run's shared state, all null, zero or empty at start.
 */
#include "run/player_state.h"

PlayerState gPlayer = {};
