// GI SP0250 LPC synthesizer: 15-byte frames written to a FIFO drive six second-order
// filter stages with a pulse or noise excitation. The write handler acts on chip 0.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct sp0250_interface
{
	void (*drq_callback)(int state);   // DRQ output (1: the FIFO can take a frame)
};

WRITE8_HANDLER(sp0250_w);

void sp0250_get_info(void *token, uint32_t state, sound_info_value *info);
