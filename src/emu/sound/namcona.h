// Namco NA sound: a sequencer that interprets the songs the main program leaves in its
// memory, driving 32 sample voices mixed into 16 stereo channels.
#pragma once

#include <cstdint>

#include "sndintrf.h"

struct namcona_interface
{
	uint16_t *memory_base;   // the main program's memory, 16-bit words
	int metadata_offset;     // where the song data starts, in words from the base
	uint32_t memory_size;    // bytes of memory the chip may read; reads past it give 0
};

void namcona_get_info(void *token, uint32_t state, sound_info_value *info);
