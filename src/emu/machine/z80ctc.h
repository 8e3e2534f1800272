// Z80 CTC: four 8-bit down counters, each a timer (system clock through a prescaler of
// 16 or 256) or a counter (its trigger input), raising Z80 mode-2 interrupts through
// the daisy chain and pulsing its ZC/TO output at every zero count. Two CTCs.
#pragma once

#include <cstdint>

#include "attotime.h"
#include "memory.h"

constexpr int MAX_CTC = 2;

struct z80ctc_interface
{
	int baseclock;                  // system clock in Hz
	int notimer;                    // bit n: channel n never runs its own timer
	void (*intr)(int state);        // interrupt line: 1 assert, 0 clear
	write8_handler zc0;             // ZC/TO outputs of channels 0-2
	write8_handler zc1;
	write8_handler zc2;
};

void z80ctc_init(int which, const z80ctc_interface *intf);
void z80ctc_reset(int which);
void z80ctc_w(int which, offs_t offset, uint8_t data);
uint8_t z80ctc_r(int which, offs_t channel);
void z80ctc_trg_w(int which, int trigger, int level);
attotime z80ctc_getperiod(int which, int channel);

// Daisy-chain entries; the parameter is the CTC number.
int z80ctc_irq_state(int which);
int z80ctc_irq_ack(int which);
void z80ctc_irq_reti(int which);

#define Z80CTC_HANDLERS_DECLARE(n) \
	READ8_HANDLER(z80ctc_##n##_r); \
	WRITE8_HANDLER(z80ctc_##n##_w); \
	WRITE8_HANDLER(z80ctc_##n##_trg0_w); \
	WRITE8_HANDLER(z80ctc_##n##_trg1_w); \
	WRITE8_HANDLER(z80ctc_##n##_trg2_w); \
	WRITE8_HANDLER(z80ctc_##n##_trg3_w);
Z80CTC_HANDLERS_DECLARE(0) Z80CTC_HANDLERS_DECLARE(1)
#undef Z80CTC_HANDLERS_DECLARE
