// Ricoh RF5C400: 32 channels of 16-bit or 8-bit sign-magnitude samples from a ROM of
// 16-bit words, with octave-shifted frequencies, loops counted back from the end and
// an attack/decay/release envelope.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct rf5c400_interface
{
	int region;   // memory region of the sample ROM
};

READ16_HANDLER(RF5C400_0_r);
WRITE16_HANDLER(RF5C400_0_w);

void rf5c400_get_info(void *token, uint32_t state, sound_info_value *info);
