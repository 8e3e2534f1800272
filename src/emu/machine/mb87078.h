// Fujitsu MB87078 four-channel electronic volume control: 0 to -31.5 dB in 0.5 dB
// steps, -32 dB or mute per channel, reported to the driver on every change. Up to
// four chips.
#pragma once

#include <cstdint>

constexpr int MAX_MB87078 = 4;

struct MB87078interface
{
	void (*gain_changed)(int channel, int percent);
};

void mb87078_init(int chip, const MB87078interface *intf);
void mb87078_data_w(int chip, int data, int dsel);
void mb87078_reset_comp_w(int chip, int level);
float mb87078_gain_decibel_r(int chip, int channel);
int mb87078_gain_percent_r(int chip, int channel);
