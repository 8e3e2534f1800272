// TMS3615: thirteen square-wave notes at 8' and 16' from one clock, sounding while
// the driver keeps writing their enable bits.
#pragma once

#include <cstdint>

#include "sndintrf.h"

void tms3615_enable_w(int chip, int enable);

void tms3615_get_info(void *token, uint32_t state, sound_info_value *info);
