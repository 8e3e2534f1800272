// OPM (YM2151) engine: eight four-operator FM channels, per-operator envelopes, one LFO,
// noise on channel 7, stereo output; its registers, two timers, interrupt line, CT port
// and save state. The sound interface is 2151intf.
#pragma once

#include <cstdint>

#include "attotime.h"
#include "memory.h"

struct timer;

struct ym2151_operator
{
	uint32_t phase;           // bits 16-25 index the sine table
	uint32_t freq;            // phase increment without phase modulation
	int32_t dt1;
	uint32_t mul;             // MUL × 2, 1 for MUL 0
	uint32_t dt1_i;           // DT1 × 32: row in detune_table
	uint32_t dt2;             // offset into freq_table
	int32_t *output_target;   // null only for M1 of algorithm 5
	int32_t *mem_target;      // M1: where the delayed value is restored
	int32_t mem_value;        // M1: the channel's one-sample delayed value
	uint32_t fb_shift;        // M1: 0 or FB + 6
	int32_t fb_out_curr;
	int32_t fb_out_prev;
	uint32_t kc;
	uint32_t kc_i;            // index into freq_table of the key code and fraction
	uint32_t pms;             // M1 only
	uint32_t ams;             // M1 only
	uint32_t AMmask;
	uint32_t state;           // 4 attack, 3 decay, 2 sustain, 1 release, 0 off
	uint8_t eg_sh_ar;
	uint8_t eg_sel_ar;
	uint32_t tl;
	int32_t volume;           // 0 loudest, 1023 silent
	uint8_t eg_sh_d1r;
	uint8_t eg_sel_d1r;
	uint32_t d1l;
	uint8_t eg_sh_d2r;
	uint8_t eg_sel_d2r;
	uint8_t eg_sh_rr;
	uint8_t eg_sel_rr;
	uint32_t key;             // bit 0 key-on register, bit 1 CSM
	uint32_t ks;
	uint32_t ar;
	uint32_t d1r;
	uint32_t d2r;
	uint32_t rr;
	uint32_t reserved0;
	uint32_t reserved1;
};

struct ym2151_chip
{
	ym2151_operator oper[32];          // channel × 4 + position (M1, M2, C1, C2)
	uint32_t pan[16];
	uint32_t eg_cnt;
	uint32_t eg_timer;
	uint32_t eg_timer_add;
	uint32_t eg_timer_overflow;
	uint32_t lfo_phase;
	uint32_t lfo_timer;
	uint32_t lfo_timer_add;
	uint32_t lfo_overflow;
	uint32_t lfo_counter;
	uint32_t lfo_counter_add;
	uint8_t lfo_wsel;
	uint8_t amd;
	uint8_t pmd;
	int32_t lfa;
	int32_t lfp;
	uint8_t test;
	uint8_t ct;
	uint32_t noise;
	uint32_t noise_rng;
	uint32_t noise_p;
	uint32_t noise_f;
	uint32_t csm_req;
	uint32_t irq_enable;
	uint32_t status;
	uint8_t connect[8];
	timer *timer_a_handle;
	timer *timer_b_handle;
	attotime timer_a_period[1024];
	attotime timer_b_period[256];
	uint32_t irqlinestate;
	uint32_t timer_A_index;
	uint32_t timer_B_index;
	uint32_t timer_A_index_old;
	uint32_t timer_B_index_old;
	uint32_t freq_table[11 * 768];
	int32_t detune_table[256];
	uint32_t noise_period[32];
	void (*irq_callback)(int state);
	write8_handler port_write_callback;
	uint32_t clock;
	uint32_t sample_rate;

	// Signal words of the sample being computed: the channel sums and the node values
	// of the channel in hand. The operators' targets point here.
	int32_t channel_out[8];
	int32_t m2_in;
	int32_t c1_in;
	int32_t c2_in;
	int32_t mem_in;
};

ym2151_chip *ym2151_init(int index, int clock, int sample_rate);
void ym2151_shutdown(ym2151_chip *chip);
void ym2151_reset_chip(ym2151_chip *chip);
void ym2151_update_one(ym2151_chip *chip, int32_t **buffers, int length);
void ym2151_write_reg(ym2151_chip *chip, int r, int v);
int ym2151_read_status(ym2151_chip *chip);
void ym2151_set_irq_handler(ym2151_chip *chip, void (*handler)(int state));
void ym2151_set_port_write_handler(ym2151_chip *chip, write8_handler handler);
void ym2151_postload(void *chip);
