// Capcom Q-Sound as its sound CPU sees it: 16 channels of signed 8-bit samples with
// pitch, loops, volume and a square-root pan law, programmed through a data latch and
// a command port.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct qsound_interface
{
	int region;   // sample ROM
};

WRITE8_HANDLER(qsound_data_h_w);
WRITE8_HANDLER(qsound_data_l_w);
WRITE8_HANDLER(qsound_cmd_w);
READ8_HANDLER(qsound_status_r);

void qsound_get_info(void *token, uint32_t state, sound_info_value *info);
