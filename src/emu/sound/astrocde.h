// Astrocade sound generator: a master oscillator modulated by vibrato or noise clocks
// three square-wave tone counters; they and a 15-bit noise source are summed with
// 4-bit volumes.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

WRITE8_HANDLER(astrocade_sound1_w);
WRITE8_HANDLER(astrocade_sound2_w);

void astrocade_get_info(void *token, uint32_t state, sound_info_value *info);
