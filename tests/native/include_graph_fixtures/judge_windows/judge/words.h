#pragma once

#include "media/sound.h"
