// Sega MultiPCM (315-5560): 28 voices of signed 8-bit samples described by a sample
// table at the start of the ROM, with exponential pitch, pan, volume, forward loops,
// two banks chosen by pan and a linear release for looping voices.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct multipcm_interface
{
	int region;   // memory region of the sample ROM
};

WRITE8_HANDLER(MultiPCM_reg_0_w);
WRITE8_HANDLER(MultiPCM_reg_1_w);
READ8_HANDLER(MultiPCM_reg_0_r);
READ8_HANDLER(MultiPCM_reg_1_r);
void MultiPCM_set_bank(int which, uint32_t leftoffs, uint32_t rightoffs);

void multipcm_get_info(void *token, uint32_t state, sound_info_value *info);
