// Pleiads-type custom sound (Pleiads, Naughty Boy, Pop Flamer): four square-wave tones,
// six RC capacitor levels and a noise source, controlled by three write-only latches.
// Latch B also plays notes on the board's melody chip.
#pragma once

#include <cstdint>

#include "memory.h"

struct custom_sound_callbacks;

// The constant set of one board.
struct pleiads_constants
{
	double a5_charge, a5_discharge, a6_charge;
	double b4_charge, b4_discharge;
	double c4_charge, c4_discharge;
	double c5_charge, c5_discharge;
	int32_t w5, wa;
	int32_t tone2_max, tone3_max, tone4_max;
	int32_t noise_freq;
	int32_t d1, d2;
};

extern const pleiads_constants naughtyb_constants;
extern const pleiads_constants popflame_constants;
extern const pleiads_constants pleiads_constants_set;

// The generator state; the latches are written by the handlers.
struct pleiads_generator
{
	const pleiads_constants *k;
	uint8_t latch_a, latch_b, latch_c;
	int32_t tone1_counter, tone1_divider, tone1_ff;
	int32_t b4_level, b4_counter;
	int32_t tone2_counter, tone2_ff;
	int32_t tone3_counter, tone3_ff;
	int32_t c4_level, c4_counter;
	int32_t c5_level, c5_counter;
	int32_t a5_level, a5_counter;
	int32_t tone4_counter, tone4_ff;
	int32_t a6_level, a6_counter;
	int32_t noise_counter;
	uint32_t offset;
	int32_t noise_bit;
};

void pleiads_generator_init(pleiads_generator &g, const pleiads_constants &k);
int32_t pleiads_sample(pleiads_generator &g, const uint32_t *poly18, int32_t rate);

extern const custom_sound_callbacks naughtyb_custom_interface;
extern const custom_sound_callbacks popflame_custom_interface;
extern const custom_sound_callbacks pleiads_custom_interface;

WRITE8_HANDLER(pleiads_sound_control_a_w);
WRITE8_HANDLER(pleiads_sound_control_b_w);
WRITE8_HANDLER(pleiads_sound_control_c_w);
