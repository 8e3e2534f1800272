// Volume filter: a pseudo sound chip that scales the samples routed through it.
#pragma once

#include <cstdint>

#include "sndintrf.h"

struct stream;

struct flt_vol_info
{
	stream *channel;          // 1 input, 1 output
	int32_t gain;             // 8.8 fixed point, 256 = unity
};

void flt_vol_get_info(void *token, uint32_t state, sound_info_value *info);
// Sets the gain of volume filter number `num` from the next sample it renders on.
void flt_vol_set_volume(int num, float volume);
