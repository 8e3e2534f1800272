// MSM5232: eight-voice organ tone generator in two groups of four; each voice gives
// four footages of a divided square wave, or the shared noise, under an
// attack/decay/release envelope timed by an external capacitor.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

// The capacitor of each voice's envelope, in farads.
struct msm5232_interface
{
	double capacitors[8];
};

WRITE8_HANDLER(MSM5232_0_w);
WRITE8_HANDLER(MSM5232_1_w);

void msm5232_get_info(void *token, uint32_t state, sound_info_value *info);
