// Shared pieces of the Konami wavetable chips: the 16.16 waveform counter step and
// the symmetric mixer lookup table.
#pragma once

#include <cstdint>

// Per-sample counter advance for a voice of the given period: the waveform of 32
// steps plays at clock / (period x 16) Hz. Single precision, as the chips' tables.
inline int32_t wavetable_step(int clock, int rate, int period)
{
	if (period <= 0 || rate / 32 <= 0)
		return 0;
	float step = float(clock) / float(period * 16) * 65536.0f / float(rate / 32);
	if (!(step >= 0.0f) || step > 2147483647.0f)
		return 0;
	return int32_t(step);
}

// Fills a table of 2 x half entries centred on zero: entry i (0 <= i < half) =
// min(i x 128 / divisor, 32767), entry -i its negative.
void wavetable_mixer_build(int16_t *table, int half, int divisor);

// The entry of a voice sum, clipped to the table's range.
inline int16_t wavetable_mix(const int16_t *table, int half, int sum)
{
	if (sum >= half)
		sum = half - 1;
	else if (sum < -half)
		sum = -half;
	return table[half + sum];
}
