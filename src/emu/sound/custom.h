// Custom sound chip: a driver's own sound generator in the sound-chip frame. The chip
// calls the driver's start, stop and reset and keeps the driver's token.
#pragma once

#include <cstdint>

#include "sndintrf.h"

// The chip configuration, static data of the driver; every callback may be absent.
struct custom_sound_callbacks
{
	void *(*start)(int clock, const custom_sound_callbacks *config);   // null token: failure
	void (*stop)(void *token);
	void (*reset)(void *token);
};

// The driver's token of Custom chip n.
void *custom_get_token(int index);

void custom_get_info(void *token, uint32_t state, sound_info_value *info);
