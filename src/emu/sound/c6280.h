// HuC6280 programmable sound generator: six channels of 32-step 5-bit waveforms,
// direct output or (channels 4 and 5) noise, with stereo channel and master volumes.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

WRITE8_HANDLER(C6280_0_w);
WRITE8_HANDLER(C6280_1_w);
READ8_HANDLER(C6280_r);

void c6280_get_info(void *token, uint32_t state, sound_info_value *info);
