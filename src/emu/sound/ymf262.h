// OPL3 engine (YMF262): eighteen two-operator channels in two register sets, six
// pairs joinable into four-operator channels, eight waveforms, four outputs with
// per-channel enables, an OPL2-compatible mode, timers and status.
#pragma once

#include <cstdint>

#include "attotime.h"

typedef void (*opl3_timer_fn)(void *param, int c, attotime period);
typedef void (*opl3_irq_fn)(void *param, int irq);
typedef void (*opl3_update_fn)(void *param, int min_interval);

// Where an operator's output goes: the two modulation cells or a channel's sum.
enum : uint8_t { OPL3_TO_M1 = 0, OPL3_TO_M2 = 1, OPL3_TO_CHANNEL = 2 };

struct opl3_slot
{
	uint32_t ar, dr, rr;
	uint8_t KSR;
	uint8_t ksl;
	uint8_t rate_key;
	uint8_t mul;
	uint32_t Cnt;
	uint32_t phase_step;
	uint8_t FB;
	uint8_t target;             // OPL3_TO_M1, OPL3_TO_M2, or OPL3_TO_CHANNEL + channel
	int32_t op1_out[2];
	uint8_t CON;
	uint8_t eg_type;
	uint8_t state;
	uint32_t TL;
	int32_t tl_ksl;
	int32_t volume;
	uint32_t sl;
	uint32_t eg_mask_ar;
	uint8_t eg_shift_ar, eg_select_ar;
	uint32_t eg_mask_dr;
	uint8_t eg_shift_dr, eg_select_dr;
	uint32_t eg_mask_rr;
	uint8_t eg_shift_rr, eg_select_rr;
	uint32_t key;
	uint32_t AMmask;
	uint8_t vib;
	uint8_t waveform;
	uint32_t wavetable;
};

struct opl3_channel
{
	opl3_slot SLOT[2];
	uint32_t block_fnum;
	uint32_t base_step;
	uint32_t ksl_level;
	uint8_t kcode;
	uint8_t four_op;
};

struct opl3_chip
{
	opl3_channel P_CH[18];
	uint32_t output_mask[72];
	uint32_t eg_cnt;
	uint32_t eg_timer;
	uint32_t eg_timer_step;
	uint32_t eg_timer_period;
	uint32_t fnum_table[1024];
	uint8_t lfo_am_depth;
	uint8_t lfo_pm_depth_range;
	uint32_t lfo_am_cnt, lfo_am_step;
	uint32_t lfo_pm_cnt, lfo_pm_step;
	uint32_t noise_rng;
	uint32_t noise_p;
	uint32_t noise_step;
	uint8_t opl3_mode;
	uint8_t rhythm;
	int32_t T[2];
	uint8_t st[2];
	uint32_t address;
	uint8_t status;
	uint8_t statusmask;
	uint8_t note_select;
	opl3_timer_fn timer_handler;
	void *timer_param;
	opl3_irq_fn irq_handler;
	void *irq_param;
	opl3_update_fn update_handler;
	void *update_param;
	int32_t clock;
	int32_t rate;
	double freq_base;
	attotime timer_base;
};

opl3_chip *opl3_create(int clock, int rate);
void opl3_destroy(opl3_chip *chip);
void opl3_reset(opl3_chip *chip);
int opl3_timer_over(opl3_chip *chip, int c);
int opl3_write(opl3_chip *chip, int port, int value);
uint8_t opl3_read(opl3_chip *chip, int port);
void opl3_update(opl3_chip *chip, int32_t **buffers, int length);
void opl3_set_timer_handler(opl3_chip *chip, opl3_timer_fn handler, void *param);
void opl3_set_irq_handler(opl3_chip *chip, opl3_irq_fn handler, void *param);
void opl3_set_update_handler(opl3_chip *chip, opl3_update_fn handler, void *param);
// Registers the chip's state under "YMF262" and a post-load that checks it.
void opl3_save_state(opl3_chip *chip, int index);
void opl3_postload(opl3_chip *chip);

const int32_t *opl3_level_table();     // 6656 entries
const uint32_t *opl3_sine_table();     // 8 × 1024
