// Motorola 6840 PTM: three 16-bit down counters (or pairs of cascaded 8-bit counters)
// clocked by the internal E clock or their own external clocks, each with a latch, a
// gate, an output line and an interrupt flag behind one interrupt output. Up to four
// PTMs, each configured at init with an interface record.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_PTM = 4;

struct ptm6840_interface
{
	int internal_clock;             // E clock in Hz
	int external_clock[3];          // each counter's external clock in Hz (0 is taken as 1)
	write8_handler out_func[3];     // output lines of counters 1-3
	void (*irq_func)(int state);    // interrupt line
};

void ptm6840_config(int which, const ptm6840_interface *intf);
void ptm6840_reset(int which);
uint8_t ptm6840_read(int which, offs_t offset);
void ptm6840_write(int which, offs_t offset, uint8_t data);

void ptm6840_set_g1(int which, int state);
void ptm6840_set_g2(int which, int state);
void ptm6840_set_g3(int which, int state);
void ptm6840_set_c1(int which, int state);
void ptm6840_set_c2(int which, int state);
void ptm6840_set_c3(int which, int state);
int ptm6840_get_status(int which, int counter);

#define PTM6840_HANDLERS_DECLARE(n) \
	READ8_HANDLER(ptm6840_##n##_r); \
	WRITE8_HANDLER(ptm6840_##n##_w); \
	READ16_HANDLER(ptm6840_##n##_lsb_r); \
	READ16_HANDLER(ptm6840_##n##_msb_r); \
	WRITE16_HANDLER(ptm6840_##n##_lsb_w); \
	WRITE16_HANDLER(ptm6840_##n##_msb_w);
PTM6840_HANDLERS_DECLARE(0) PTM6840_HANDLERS_DECLARE(1) PTM6840_HANDLERS_DECLARE(2) PTM6840_HANDLERS_DECLARE(3)
#undef PTM6840_HANDLERS_DECLARE
