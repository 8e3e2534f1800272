// Yamaha YMF278B, wave-table part: 24 slots playing 8-, 12- or 16-bit samples described
// by 12-byte headers in the sample ROM, with envelope, level, pan and two timers. The FM
// part makes no sound: its register writes are logged.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct timer;
struct stream;

struct ymf278b_interface
{
	int region;                         // sample ROM
	void (*irq_callback)(int state);    // 1 raised, 0 lowered (may be null)
};

struct YMF278BSlot
{
	uint16_t wave_number;
	uint16_t fnum;
	int8_t octave;
	uint8_t level_direct;
	uint8_t total_level;
	uint8_t pan;
	uint8_t lfo_speed, vib_depth, am_level;
	uint8_t attack_rate;
	uint8_t decay1_rate;
	uint8_t decay_level;
	uint8_t decay2_rate;
	uint8_t rate_correction;
	uint8_t release_rate;
	uint32_t pitch_step;
	uint32_t position;
	uint8_t playing;
	uint8_t sample_bits;
	uint32_t start_address;
	uint32_t loop_position;
	uint32_t end_position;
	int32_t env_stage;
	uint32_t env_atten;
	uint32_t env_atten_step;
	uint32_t env_atten_limit;
};

struct YMF278BChip
{
	YMF278BSlot slots[24];
	uint8_t header_bank;
	uint8_t memory_mode;
	uint32_t memory_address;
	int32_t fm_left_level, fm_right_level, pcm_left_level, pcm_right_level;
	uint8_t timer_a_count, timer_b_count, timer_control, timer_flags;
	timer *timer_a, *timer_b;
	int32_t irq_line;
	uint8_t port_a, port_b, port_c;
	void (*irq_callback)(int state);
	const uint8_t *rom;
	uint32_t rom_length;                // bytes of the sample ROM (0 without one)
	int clock;
	int32_t ymf278b_volume[1024];
	int32_t ymf278b_pan_left[16], ymf278b_pan_right[16];
	int32_t ymf278b_mix_level[8];
	stream *chan;
	int index;
	int32_t *mix;                       // left, right pairs
};

// The stereo mix buffer holds this many pairs; longer updates are rendered in pieces.
constexpr int YMF278B_MIX_PAIRS = 44100;

WRITE8_HANDLER(YMF278B_control_port_0_A_w);
WRITE8_HANDLER(YMF278B_data_port_0_A_w);
WRITE8_HANDLER(YMF278B_control_port_0_B_w);
WRITE8_HANDLER(YMF278B_data_port_0_B_w);
WRITE8_HANDLER(YMF278B_control_port_0_C_w);
WRITE8_HANDLER(YMF278B_data_port_0_C_w);
READ8_HANDLER(YMF278B_status_port_0_r);
READ8_HANDLER(ymf278b_read_zero_0);
WRITE8_HANDLER(YMF278B_control_port_1_A_w);
WRITE8_HANDLER(YMF278B_data_port_1_A_w);
WRITE8_HANDLER(YMF278B_control_port_1_B_w);
WRITE8_HANDLER(YMF278B_data_port_1_B_w);
WRITE8_HANDLER(YMF278B_control_port_1_C_w);
WRITE8_HANDLER(YMF278B_data_port_1_C_w);
READ8_HANDLER(YMF278B_status_port_1_r);
READ8_HANDLER(ymf278b_read_zero_1);

void ymf278b_get_info(void *token, uint32_t state, sound_info_value *info);

// The envelope step of a 4-bit stage rate over a distance (exposed for tests).
uint32_t ymf278b_rate_step(const YMF278BSlot *slot, int rate, uint32_t distance);
// The divisor of an effective rate 4-63.
uint32_t ymf278b_rate_divisor(int rate);
