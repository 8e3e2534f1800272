// K005289: two voices stepping through 4-bit waveforms of a PROM.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

// The chip configuration: the memory region (number or type) of the waveform PROM.
struct k005289_interface
{
	int region;
};

WRITE8_HANDLER(k005289_control_A_w);
WRITE8_HANDLER(k005289_control_B_w);
WRITE8_HANDLER(k005289_pitch_A_w);
WRITE8_HANDLER(k005289_pitch_B_w);
WRITE8_HANDLER(k005289_keylatch_A_w);
WRITE8_HANDLER(k005289_keylatch_B_w);

void k005289_get_info(void *token, uint32_t state, sound_info_value *info);
