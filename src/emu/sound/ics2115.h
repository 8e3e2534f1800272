// ICS2115: 32 voices of 8-bit linear or mu-law samples from up to 16 MB of ROM, two
// timers and an interrupt line shared by the timers and the voices' end interrupts.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ics2115_interface
{
	int region;                         // sample ROM
	void (*irq_callback)(int state);    // may be null
};

READ8_HANDLER(ics2115_r);
WRITE8_HANDLER(ics2115_w);

void ics2115_get_info(void *token, uint32_t state, sound_info_value *info);
