// CEM3394 synthesizer voice: a voltage-controlled oscillator (triangle, sawtooth,
// pulse), an approximated filter and a VCA, driven by eight input voltages; an
// external source can be mixed in.
#pragma once

#include <cstdint>

#include "sndintrf.h"

enum
{
	CEM3394_VCO_FREQUENCY = 0,
	CEM3394_MODULATION_AMOUNT,
	CEM3394_WAVE_SELECT,
	CEM3394_PULSE_WIDTH,
	CEM3394_MIXER_BALANCE,
	CEM3394_FILTER_RESONANCE,
	CEM3394_FILTER_FREQENCY,
	CEM3394_FINAL_GAIN
};

struct cem3394_interface
{
	double vco_zero_freq;      // Hz at 0 V
	double filter_zero_freq;   // Hz at 0 V
	void (*external)(int chip, int count, int16_t *buffer);
};

void cem3394_set_voltage(int chip, int input, double voltage);
double cem3394_get_parameter(int chip, int input);

void cem3394_get_info(void *token, uint32_t state, sound_info_value *info);
