// One-bit speaker: a stream that holds the level a driver latches.
#pragma once

#include <cstdint>

#include "sndintrf.h"

// Sets Speaker chip n's level index (clamped to the levels it has).
void speaker_level_w(int index, int level);

void speaker_get_info(void *token, uint32_t state, sound_info_value *info);
