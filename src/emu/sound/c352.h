// Namco C352: 32 channels of 8-bit linear or mu-law samples or noise, with loops,
// reverse and back-and-forth play, linked samples and four outputs.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct c352_interface
{
	int region;   // memory region of the sample ROM
};

READ16_HANDLER(c352_0_r);
WRITE16_HANDLER(c352_0_w);

void c352_get_info(void *token, uint32_t state, sound_info_value *info);
