// RC filter: a pseudo sound chip modelling a resistor-capacitor network between a chip
// and the amplifier, as a one-pole low-pass or high-pass.
#pragma once

#include <cstdint>

#include "sndintrf.h"

struct stream;

enum
{
	FLT_RC_LOWPASS = 0,
	FLT_RC_HIGHPASS = 1,
	FLT_RC_AC = 2
};

// The chip configuration: resistances in ohms, capacitance in farads.
struct flt_rc_config
{
	int32_t type;
	double R1, R2, R3;
	double C;
};

struct flt_rc_info
{
	stream *channel;          // 1 input, 1 output
	int32_t k;                // 16 fraction bits
	int32_t memory;           // the capacitor's state
	int32_t type;
};

void flt_rc_get_info(void *token, uint32_t state, sound_info_value *info);
// Changes the network of RC filter number `num`; earlier samples keep the old response.
void filter_rc_setRC(int num, int type, double R1, double R2, double R3, double C);
