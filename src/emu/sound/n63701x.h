// Namco 63701X: two voices of 8-bit samples with run-length silences, one per output.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct namco_63701x_interface
{
	int region;   // memory region of the sample ROM (up to eight 64 KB banks)
};

WRITE8_HANDLER(namco_63701x_w);

void namco_63701x_get_info(void *token, uint32_t state, sound_info_value *info);
