// Irem GA20: four channels of unsigned 8-bit samples at their own rates and volumes.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct iremga20_interface
{
	int region;   // memory region of the sample ROM
};

WRITE16_HANDLER(IremGA20_w);
READ16_HANDLER(IremGA20_r);

void iremga20_get_info(void *token, uint32_t state, sound_info_value *info);
