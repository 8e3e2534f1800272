// Namco waveform sound generators: up to eight voices, each stepping through a
// 32-sample 4-bit waveform with a 20-bit frequency accumulator and one of 16 volume
// levels; the CUS30's voices can switch to a noise generator. Three sound types share
// one engine and differ in the register layout their handlers decode; every handler
// works on chip 0 of its type.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct namco_wsg_config
{
	int voices;      // 1 to 8
	int region;      // memory region of the wave PROM, -1 when the wave data is in RAM
	int stereo;      // non-zero: two outputs (left, right)
};

// The sound register RAM and the wave data, shared with the drivers' address maps.
extern uint8_t *namco_register_ram;
extern uint8_t *namco_wave_ram;

WRITE8_HANDLER(pacman_sound_enable_w);
WRITE8_HANDLER(pacman_sound_w);
WRITE8_HANDLER(polepos_sound_w);
WRITE8_HANDLER(snkwave_w);
WRITE8_HANDLER(_20pacgal_wavedata_w);
void namco_sound_enable(int enable);

WRITE8_HANDLER(namco_15xx_w);
void namco_15xx_sound_enable(int enable);

READ8_HANDLER(namcos1_cus30_r);
WRITE8_HANDLER(namcos1_cus30_w);

void namco_get_info(void *token, uint32_t state, sound_info_value *info);
void namco_15xx_get_info(void *token, uint32_t state, sound_info_value *info);
void namco_cus30_get_info(void *token, uint32_t state, sound_info_value *info);
