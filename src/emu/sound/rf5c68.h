// Ricoh RF5C68: 8 channels of sign-magnitude 8-bit samples from 64 KB of wave RAM that
// the CPU fills through a 4 KB window; a byte 0xFF marks the loop point.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

WRITE8_HANDLER(RF5C68_reg_w);
READ8_HANDLER(RF5C68_r);
WRITE8_HANDLER(RF5C68_w);

void rf5c68_get_info(void *token, uint32_t state, sound_info_value *info);
