// Mitsubishi M58817 speech chip: the TMS5110 synthesis behind a nibble-wise address
// protocol on CTL and DRQ, reading its phrases from a speech ROM region, or playing
// each phrase as a recorded sample on Samples channel 0. All handlers act on chip 0.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

constexpr int M58817_MAX_SAMPLES = 20;

struct m58817_interface
{
	int rom_region;                        // -1: phrases are played as samples
	int sample_addr[M58817_MAX_SAMPLES];   // entry i: the ROM address that plays sample i
};

WRITE8_HANDLER(m58817_ctl_w);
WRITE8_HANDLER(m58817_drq_w);
READ8_HANDLER(m58817_status_r);
void m58817_set_frequency(int frequency);

void m58817_get_info(void *token, uint32_t state, sound_info_value *info);
