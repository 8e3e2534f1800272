// TMS5110 sound interface: the sound type, its stream and the handlers drivers use.
// All handlers act on chip 0.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct tms5110_interface
{
	int unused;          // not read by the chip
	int (*M0_callback)(); // the next data bit in bit 0 (mandatory)
};

WRITE8_HANDLER(tms5110_ctl_w);
WRITE8_HANDLER(tms5110_pdc_w);
READ8_HANDLER(tms5110_status_r);
int tms5110_ready_r();
void tms5110_set_frequency(int frequency);

void tms5110_get_info(void *token, uint32_t state, sound_info_value *info);
