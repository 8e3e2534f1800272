// Phoenix sound: a melody chip, a discrete network for the two effect sounds and a
// noise generator stream built on an 18-bit shift register. The shift-register table and
// the RC counter steps are shared with the Pleiads-type sound.
#pragma once

#include <cstdint>

#include "memory.h"

struct custom_sound_callbacks;
struct discrete_node_descriptor;

constexpr int32_t PHOENIX_VMAX = 0x7fff;
constexpr int POLY18_WORDS = 8192;

// 2^18 successive output bits of the 18-bit shift register, 32 to a word.
void poly18_fill(uint32_t *table);
inline int poly18_bit(const uint32_t *table, uint32_t offset)
{
	offset &= 0x3ffff;
	return int((table[offset >> 5] >> (offset & 31)) & 1);
}

// Steps a counter that fell to 0 or below by whole periods of rate; returns the count.
inline int32_t rc_step(int32_t &counter, int32_t rate)
{
	const int32_t n = (-counter / rate) + 1;
	counter += n * rate;
	return n;
}

// Moves a capacitor level toward full (charge) or toward empty (discharge) with time
// constant t, counted at the sample rate.
void rc_charge(int32_t &level, int32_t &counter, double t, int32_t rate);
void rc_discharge(int32_t &level, int32_t &counter, double t, int32_t rate);

// The noise generator: C24 and C25 levels, the noise and low-pass counters.
struct phoenix_noise
{
	int32_t c24_level, c24_counter;
	int32_t c25_level, c25_counter;
	int32_t noise_counter;
	uint32_t offset;
	int32_t noise_bit;
	int32_t lowpass_counter;
	int32_t lowpass_bit;
};

// The noise clock for the two capacitor voltages: 588 Hz up to 6912 Hz.
inline int32_t phoenix_noise_frequency(int32_t vc24, int32_t vc25)
{
	return 588 + ((((vc24 + vc25) / 2) * 6325) >> 15);
}

// One output sample for sound latch A.
int32_t phoenix_noise_sample(phoenix_noise &s, const uint32_t *poly18, uint8_t latch_a, int32_t rate);

extern const custom_sound_callbacks phoenix_custom_interface;
extern const discrete_node_descriptor phoenix_discrete_interface[];

WRITE8_HANDLER(phoenix_sound_control_a_w);
WRITE8_HANDLER(phoenix_sound_control_b_w);
