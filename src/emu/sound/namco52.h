// Namco 52XX: plays one of 15 4-bit samples from a ROM through a high-pass and a
// low-pass filter.
#pragma once

#include <cstdint>

#include "sndintrf.h"

struct namco_52xx_interface
{
	int region;          // memory region of the sample ROM
	double play_rate;    // nibbles per second; 0 for clock / 384
	double hp_filt_fc;
	double hp_filt_q;
	double lp_filt_fc;
	double lp_filt_q;
	double lp_filt_gain;
};

void namco_52xx_write(int data);

void namco_52xx_get_info(void *token, uint32_t state, sound_info_value *info);
