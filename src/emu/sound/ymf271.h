// Yamaha YMF271: 48 slots in 12 groups, each slot an FM operator or a PCM voice, with
// two timers, an IRQ and an external-memory port.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct timer;
struct stream;
typedef int32_t stream_sample_t;

struct ymf271_interface
{
	int region;                                     // sample ROM
	uint8_t (*ext_mem_read)(offs_t offset);         // external memory read (may be null)
	void (*ext_mem_write)(offs_t offset, uint8_t data);
	void (*irq_callback)(int state);                // 1 raised, 0 lowered
};

struct YMF271Slot
{
	uint8_t extout;
	uint8_t lfoFreq;
	uint8_t lfowave;
	uint8_t pms;
	uint8_t ams;
	uint8_t detune;
	uint8_t multiple;
	uint8_t tl;
	uint8_t keyscale;
	uint8_t ar;
	uint8_t decay1rate, decay2rate;
	uint8_t decay1lvl;
	uint8_t relrate;
	int32_t fns;
	uint8_t block;
	uint8_t feedback;
	uint8_t waveform;
	uint8_t accon;
	uint8_t algorithm;
	uint8_t ch0_level, ch1_level, ch2_level, ch3_level;
	uint32_t startaddr;
	uint32_t loopaddr;
	uint32_t endaddr;
	uint8_t fs, srcnote, srcb;
	int64_t step;
	int64_t stepptr;
	uint8_t active;
	uint8_t bits;
	int32_t volume;
	int32_t env_state;
	int32_t env_attack_step;
	int32_t env_decay1_step;
	int32_t env_decay2_step;
	int32_t env_release_step;
	int64_t feedback_modulation0;
	int64_t feedback_modulation1;
	uint32_t lfo_phase;
	int32_t lfo_step;
	int32_t lfo_amplitude;
	double lfo_ratio;
};

struct YMF271Group
{
	uint8_t sync, pfm;
};

struct YMF271Chip
{
	YMF271Slot slots[48];
	YMF271Group groups[12];
	int32_t timerA, timerB;
	int32_t timerAVal, timerBVal;
	int32_t irqstate;
	uint8_t status;
	uint8_t enable;
	timer *timer_a, *timer_b;
	uint8_t reg0, reg1, reg2, reg3, pcmreg, timerreg;
	uint32_t ext_address;
	uint8_t ext_read;
	const uint8_t *rom;
	uint32_t rom_length;                            // bytes of the sample ROM (0 without one)
	uint8_t (*ext_mem_read)(offs_t offset);
	void (*ext_mem_write)(offs_t offset, uint8_t data);
	void (*irq_callback)(int state);
	int index;
	int clock;
	stream *chan;
	int32_t *mix;                                   // left, right pairs
};

// The stereo mix buffer holds this many pairs; longer updates are rendered in pieces.
constexpr int YMF271_MIX_PAIRS = 48000;

WRITE8_HANDLER(YMF271_0_w);
READ8_HANDLER(YMF271_0_r);
WRITE8_HANDLER(YMF271_1_w);
READ8_HANDLER(YMF271_1_r);

void ymf271_get_info(void *token, uint32_t state, sound_info_value *info);

// Engine entry points the chip interface and tests use.
void ymf271_write_slot(YMF271Chip *chip, YMF271Slot *slot, int reg, uint8_t data);
int64_t ymf271_slot_step(const YMF271Slot *slot);
void ymf271_render(YMF271Chip *chip, stream_sample_t **outputs, int count);

// Shared tables.
struct ymf271_tables
{
	int16_t waves[8][1024];
	double plfo[4][8][256];
	int32_t alfo[4][256];
	int32_t env_gain[256];
	int32_t tl_gain[128];
	int32_t channel_gain[16];
};
const ymf271_tables &ymf271_get_tables();
