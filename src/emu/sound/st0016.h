// Seta ST0016 sound: 8 voices of signed 8-bit samples from the board's sound RAM with
// 16.16 frequencies, signed volumes and a loop taken first from the sample end.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct st0016_interface
{
	uint8_t **p_soundram;   // the board's pointer to its 2 MB sound RAM
};

// The voice registers (256 bytes) in the board's RAM; the board's address map sets it.
extern uint8_t *st0016_register_ram;

WRITE8_HANDLER(st0016_snd_w);

void st0016_get_info(void *token, uint32_t state, sound_info_value *info);
