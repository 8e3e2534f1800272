// Gaelco GAE1 and CG1V: 7 channels of 8-bit mono or interleaved stereo PCM from four
// ROM banks, played backwards from an end address, with a two-chunk loop. The
// registers are a 16-bit RAM of the board, reached through gaelco_sound_ram.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct gaelcosnd_interface
{
	int region;     // sample ROM
	int banks[4];   // byte offsets of the four banks
};

// The board's register RAM (8 words per channel); set by its address map.
extern uint16_t *gaelco_sound_ram;

READ16_HANDLER(gaelcosnd_r);
WRITE16_HANDLER(gaelcosnd_w);

void gaelco_gae1_get_info(void *token, uint32_t state, sound_info_value *info);
void gaelco_cg1v_get_info(void *token, uint32_t state, sound_info_value *info);
