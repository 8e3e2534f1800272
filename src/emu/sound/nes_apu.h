// N2A03 sound unit (APU): two square channels with envelope and sweep, a triangle
// with a linear counter, a noise channel and a DPCM sample channel that reads its
// bytes from the CPU's 64 KB address space and can interrupt the CPU. Time-based
// counters count output samples derived from screen 0's frame rate.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

// The chip configuration: the memory region (number or type) holding the CPU's
// 64 KB address space, from which DPCM samples are read.
struct n2a03_sound_config
{
	int region;
};

WRITE8_HANDLER(NESPSG_0_w);
WRITE8_HANDLER(NESPSG_1_w);
READ8_HANDLER(NESPSG_0_r);
READ8_HANDLER(NESPSG_1_r);

void nesapu_get_info(void *token, uint32_t state, sound_info_value *info);
