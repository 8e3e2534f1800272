// OPLL engine (YM2413): nine two-operator channels playing 15 built-in instruments or
// one user instrument, rhythm mode with five drums on a second output, damp phase
// before every attack, tremolo, vibrato and noise; register decoding and reset.
#pragma once

#include <cstdint>

typedef void (*ym2413_update_fn)(void *param, int min_interval);

struct opll_slot
{
	uint32_t ar, dr, rr;
	uint8_t KSR;
	uint8_t ksl;
	uint8_t rate_key;
	uint8_t mul;
	uint32_t phase;
	uint32_t phase_step;
	uint8_t fb_shift;
	int32_t op1_out[2];
	uint8_t eg_type;
	uint8_t state;              // 5 damp, 4 attack, 3 decay, 2 sustain, 1 release, 0 off
	uint32_t TL;
	uint32_t tl_ksl;
	int32_t volume;
	uint32_t sl;
	uint8_t eg_shift_dp, eg_select_dp;
	uint8_t eg_shift_ar, eg_select_ar;
	uint8_t eg_shift_dr, eg_select_dr;
	uint8_t eg_shift_rr, eg_select_rr;
	uint8_t eg_shift_rs, eg_select_rs;
	uint32_t key;
	uint32_t AMmask;
	uint8_t vib;
	uint32_t wavetable;         // 0 full sine, 1024 half sine
};

struct opll_channel
{
	opll_slot SLOT[2];
	uint32_t block_fnum;        // block bits 9-11, F-number bits 0-8
	uint32_t base_step;
	uint32_t ksl_level;
	uint8_t kcode;
	uint8_t sus;
};

struct ym2413_chip
{
	opll_channel P_CH[9];
	uint8_t instvol[9];
	uint32_t eg_cnt;
	uint32_t eg_timer;
	uint32_t eg_timer_step;
	uint32_t eg_timer_period;
	uint8_t rhythm;
	uint32_t lfo_am_cnt, lfo_am_step;
	uint32_t lfo_pm_cnt, lfo_pm_step;
	uint32_t noise_rng;
	uint32_t noise_p;
	uint32_t noise_step;
	uint8_t inst_table[19][8];
	ym2413_update_fn update_handler;
	void *update_param;
	uint32_t fnum_table[1024];
	uint8_t address;
	int32_t clock;
	int32_t rate;
	double freq_base;
};

extern const uint8_t ym2413_instrument_rom[19][8];

ym2413_chip *ym2413_init(int clock, int rate);
void ym2413_shutdown(ym2413_chip *chip);
void ym2413_reset_chip(ym2413_chip *chip);
void ym2413_write(ym2413_chip *chip, int port, int data);
void ym2413_write_reg(ym2413_chip *chip, int r, int v);
void ym2413_load_instrument(ym2413_chip *chip, int channel, int row);
void ym2413_set_update_handler(ym2413_chip *chip, ym2413_update_fn handler, void *param);
// buffers[0] melody, buffers[1] rhythm.
void ym2413_update_one(ym2413_chip *chip, int32_t **buffers, int length);
// Registers the chip's state under "YM2413" and a post-load that recomputes derived values.
void ym2413_save_state(ym2413_chip *chip, int index);
void ym2413_postload(ym2413_chip *chip);

const int32_t *ym2413_level_table();    // 5632 entries
const uint32_t *ym2413_sine_table();    // 2 × 1024
