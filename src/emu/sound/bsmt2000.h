// BSMT2000: up to 12 looping voices of signed 8-bit samples in 64 KB banks and an
// optional ADPCM voice, in five modes chosen at reset by the last register written.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct bsmt2000_interface
{
	int region;   // sample ROM
};

WRITE16_HANDLER(BSMT2000_data_0_w);

void bsmt2000_get_info(void *token, uint32_t state, sound_info_value *info);
