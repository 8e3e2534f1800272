// Sega PCM: 16 channels of unsigned 8-bit samples from a banked ROM, driven through a
// 2 KB register RAM that the sound CPU reads and writes directly.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct segapcm_interface
{
	int bank;     // bits 0-7 bank shift; bits 16-31 bank mask (0x70 when not given)
	int region;   // memory region of the sample ROM
};

WRITE8_HANDLER(SegaPCM_w);
READ8_HANDLER(SegaPCM_r);

void segapcm_get_info(void *token, uint32_t state, sound_info_value *info);
