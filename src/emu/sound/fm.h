// OPN engine: the four-operator FM synthesiser of the YM2203, YM2612/YM3438 and the
// YM2608/YM2610 family, with its shared tables, register decoding, timers, status and
// save state, the ADPCM-A unit, and the chips built on them. The sound interfaces are
// 2203intf, 2612intf, 2608intf and 2610intf.
#pragma once

#include <array>
#include <cstdint>

#include "attotime.h"
#include "ymdeltat.h"

// Register slots +0, +4, +8, +12 of a channel are operators 1, 3, 2, 4.
struct opn_slot
{
	const int32_t *detune;     // one row of ST.detune_table
	uint8_t key_scale_shift;
	int32_t attack_rate;
	int32_t decay_rate;
	int32_t sustain_rate;
	int32_t release_rate;
	uint8_t key_scale_rate;
	int32_t multiple;          // MUL × 2, 1 for MUL 0
	uint32_t phase;
	int32_t phase_step;        // -1 marks the channel for a refresh
	uint8_t state;             // 0 off, 1 release, 2 sustain, 3 decay, 4 attack
	int32_t total_level;
	int32_t volume;            // 0 loudest, 1023 silent
	uint32_t sustain_level;
	uint32_t volume_out;
	uint8_t attack_shift, attack_select;
	uint8_t decay_shift, decay_select;
	uint8_t sustain_shift, sustain_select;
	uint8_t release_shift, release_select;
	uint8_t ssg_eg;            // bit 3 enable, 2 attack, 1 alternate, 0 hold
	uint8_t ssg_flags;         // bit 1 inverted, bit 0 hold reached
	uint32_t key_on;
	uint32_t am_mask;
};

struct opn_channel
{
	opn_slot SLOT[4];
	uint8_t algorithm;
	uint8_t feedback;          // 0, or FB + 6
	int32_t op1_out[2];
	int32_t *op1_target;       // null only in algorithm 5
	int32_t *op3_target;
	int32_t *op2_target;
	int32_t *op4_target;
	int32_t *delay_target;
	int32_t delay_value;
	int32_t pm_depth;          // PMS × 32
	uint8_t am_shift;
	uint32_t fc;
	uint8_t kcode;
	uint32_t frequency_word;   // block << 11 | F-number
};

// What an OPN chip with an SSG asks of it.
struct opn_ssg_interface
{
	void (*set_clock)(void *param, int clock);
	void (*write)(void *param, int address, int data);
	int (*read)(void *param);
	void (*reset)(void *param);
};

typedef void (*opn_timer_handler)(void *param, int c, int count, int clock);
typedef void (*opn_irq_handler)(void *param, int state);

struct opn_state
{
	void *param;
	int32_t clock;
	int32_t rate;
	double freq_base;
	int32_t timer_prescaler;
	attotime busy_expiry_time;
	uint8_t address;
	uint8_t irq;
	uint8_t irqmask;
	uint8_t status;
	uint32_t mode;
	uint8_t prescaler_sel;
	uint8_t fn_h;
	int32_t TA;
	int32_t TAC;
	uint8_t TB;
	int32_t TBC;
	int32_t detune_table[8][32];
	opn_timer_handler timer_handler;
	opn_irq_handler irq_handler;
	const opn_ssg_interface *ssg;
};

struct opn_sl3
{
	uint32_t fc[3];            // 0: A8/AC (operator 3), 1: A9/AD (operator 1), 2: AA/AE (operator 2)
	uint8_t fn_h;
	uint8_t kcode[3];
};

struct opn_engine
{
	uint8_t type;              // bit 1: LFO and pan registers; bit 2: six channels
	opn_state ST;
	opn_sl3 SL3;
	opn_channel *channels;
	uint32_t pan_masks[12];
	uint32_t eg_counter;
	uint32_t eg_timer;
	uint32_t eg_timer_step;
	uint32_t eg_timer_period;
	uint32_t fnum_table[4096];
	uint32_t lfo_counter;
	uint32_t lfo_step;
	uint32_t lfo_step_table[8];

	// Values of the sample being computed; the channels' targets point here.
	int32_t op3_input;
	int32_t op2_input;
	int32_t op4_input;
	int32_t delay_register;
	int32_t channel_out[8];
	uint32_t lfo_am;
	uint32_t lfo_pm;
};

constexpr uint8_t OPN_TYPE_YM2203 = 1;
constexpr uint8_t OPN_TYPE_YM2612 = 14;
constexpr uint8_t OPN_TYPE_YM2610 = 0x17;   // also the YM2608's, with bit 2 following register 0x29

/***************************************************************************
    ENGINE
***************************************************************************/

int opn_init_tables();
void opn_set_prescaler(opn_engine *OPN, int pres, int timer_pres, int ssg_pres);
void opn_write_reg(opn_engine *OPN, int r, int v);
void opn_write_mode(opn_engine *OPN, int r, int v);
void opn_prescaler_write(opn_engine *OPN, int sel, int pre_divider);
void opn_status_set(opn_state *ST, int bits);
void opn_status_reset(opn_state *ST, int bits);
void opn_irqmask_set(opn_state *ST, int mask);
void opn_busy_set(opn_state *ST);
int opn_status_read(opn_state *ST);
void opn_reset_channels(opn_state *ST, opn_channel *CH, int count);
void opn_refresh_channel(opn_engine *OPN, opn_channel *CH);
void opn_advance_lfo(opn_engine *OPN);
void opn_advance_eg(opn_engine *OPN, opn_channel *CH);
void opn_channel_calc(opn_engine *OPN, opn_channel *CH);
void opn_save_state_st(const char *module, int instance, opn_state *ST);
void opn_save_state_channels(const char *module, int instance, opn_channel *CH, int count);

// Tables, for the tests.
extern int32_t opn_pm_table[128 * 8 * 32];

/***************************************************************************
    YM2203
***************************************************************************/

struct ym2203_chip
{
	uint8_t REGS[256];
	opn_engine OPN;
	opn_channel CH[3];
};

ym2203_chip *ym2203_init(void *param, int index, int clock, int rate,
                         opn_timer_handler timer_handler, opn_irq_handler irq_handler,
                         const opn_ssg_interface *ssg);
void ym2203_shutdown(ym2203_chip *chip);
void ym2203_reset_chip(ym2203_chip *chip);
int ym2203_write(ym2203_chip *chip, int a, int v);
int ym2203_read(ym2203_chip *chip, int a);
void ym2203_update_one(ym2203_chip *chip, int32_t *buffer, int length);
int ym2203_timer_over(ym2203_chip *chip, int c);
void ym2203_postload(ym2203_chip *chip);
// Brings the chip's FM stream up to date; supplied by the sound interface.
void ym2203_update_request(void *param);

/***************************************************************************
    YM2612 / YM3438
***************************************************************************/

struct ym2612_chip
{
	uint8_t REGS[512];
	opn_engine OPN;
	opn_channel CH[6];
	uint8_t addr_A1;
	uint32_t dac_enable;
	int32_t dac_out;
};

ym2612_chip *ym2612_init(void *param, int index, int clock, int rate,
                         opn_timer_handler timer_handler, opn_irq_handler irq_handler);
void ym2612_shutdown(ym2612_chip *chip);
void ym2612_reset_chip(ym2612_chip *chip);
int ym2612_write(ym2612_chip *chip, int a, int v);
int ym2612_read(ym2612_chip *chip, int a);
void ym2612_update_one(ym2612_chip *chip, int32_t **buffers, int length);
int ym2612_timer_over(ym2612_chip *chip, int c);
void ym2612_postload(ym2612_chip *chip);
void ym2612_update_request(void *param);

/***************************************************************************
    SOUND INTERFACE HELPERS
***************************************************************************/

struct timer;
// Starts (count not 0) or stops a chip's host timer c the way every OPN interface does:
// a running timer keeps its expiry.
void opn_host_timer(timer *host, int count, int clock);

/***************************************************************************
    ADPCM-A UNIT AND THE YM2608 / YM2610 FAMILY
***************************************************************************/

struct adpcma_channel
{
	uint8_t flag;              // 1 while playing
	uint8_t flag_mask;         // the end flag this channel raises (0: none)
	uint8_t now_data;
	uint32_t now_addr;         // position in nibbles
	uint32_t now_step;         // position fraction, 16.16
	uint32_t step;
	uint32_t start;            // byte addresses; end inclusive
	uint32_t end;
	uint8_t instrument_level;  // stored inverted
	int32_t adpcm_acc;         // 12-bit sample
	int32_t adpcm_step;        // step index × 16, 0..768
	int32_t adpcm_out;
	int8_t level_mul;
	uint8_t level_shift;
	int32_t *pan;              // one of the chip's ADPCM-A output slots
};

// Decode table [step index × 16 + nibble], from the OKI ADPCM step sizes.
extern const std::array<int32_t, 49 * 16> adpcma_decode_table;

// The YM2610 and YM2610B; the YM2608 adds its two flag registers.
struct ym2610_chip
{
	uint8_t REGS[512];
	opn_engine OPN;
	opn_channel CH[6];
	uint8_t addr_A1;
	const uint8_t *adpcma_rom;
	uint32_t adpcma_rom_size;
	uint8_t adpcma_total_level;          // stored inverted
	adpcma_channel adpcma_channels[6];
	uint32_t adpcma_regs[48];
	uint8_t adpcm_arrivedEndAddress;
	deltat_unit deltat;
	uint8_t rhythm;                      // 1 on the YM2608: channels 4 and 5 at half rate
	// Output slots by pan bits: 0 never mixed (cleared each sample), 1 right, 2 left, 3 both.
	int32_t adpcma_slots[4];
	int32_t deltat_slots[4];
};

struct ym2608_chip : ym2610_chip
{
	uint8_t flag_enable;
	uint8_t irq_enable;
};

void adpcma_write(ym2610_chip *chip, int reg, int value);
void adpcma_calc_channel(ym2610_chip *chip, adpcma_channel *ch);
void adpcma_save_state(const char *module, int index, adpcma_channel *channels);

// `index` numbers the chip's save-state items.
ym2610_chip *ym2610_init(void *param, int index, int clock, int rate,
                         const uint8_t *adpcma_rom, uint32_t adpcma_size,
                         uint8_t *deltat_rom, uint32_t deltat_size,
                         opn_timer_handler timer_handler, opn_irq_handler irq_handler,
                         const opn_ssg_interface *ssg);
void ym2610_shutdown(ym2610_chip *chip);
void ym2610_reset_chip(ym2610_chip *chip);
int ym2610_write(ym2610_chip *chip, int a, int v);
int ym2610_read(ym2610_chip *chip, int a);
void ym2610_update_one(ym2610_chip *chip, int32_t **buffers, int length);
void ym2610b_update_one(ym2610_chip *chip, int32_t **buffers, int length);
int ym2610_timer_over(ym2610_chip *chip, int c);
void ym2610_postload(ym2610_chip *chip);
void ym2610_update_request(void *param);

// The built-in rhythm samples: 8192 bytes of ADPCM-A data.
extern const std::array<uint8_t, 8192> ym2608_rhythm_rom;

ym2608_chip *ym2608_init(void *param, int index, int clock, int rate,
                         uint8_t *deltat_rom, uint32_t deltat_size,
                         opn_timer_handler timer_handler, opn_irq_handler irq_handler,
                         const opn_ssg_interface *ssg);
void ym2608_shutdown(ym2608_chip *chip);
void ym2608_reset_chip(ym2608_chip *chip);
int ym2608_write(ym2608_chip *chip, int a, int v);
int ym2608_read(ym2608_chip *chip, int a);
void ym2608_update_one(ym2608_chip *chip, int32_t **buffers, int length);
int ym2608_timer_over(ym2608_chip *chip, int c);
void ym2608_postload(ym2608_chip *chip);
void ym2608_update_request(void *param);
