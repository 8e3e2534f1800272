// MOS 6532 RIOT (I/O and timer sections): two 8-bit ports with direction registers,
// an edge detector on PA7, an 8-bit interval timer with prescalers of 1, 8, 64 and
// 1024, and one interrupt output. Up to eight chips; their RAM is mapped by drivers.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_R6532 = 8;

struct r6532_interface
{
	read8_handler in_a_func;
	read8_handler in_b_func;
	write8_handler out_a_func;
	write8_handler out_b_func;
	void (*irq_func)(int state);
};

void r6532_init(int which, const r6532_interface *intf);
void r6532_set_clock(int which, int clock);
void r6532_reset(int which);
uint8_t r6532_read(int which, offs_t offset);
void r6532_write(int which, offs_t offset, uint8_t data);
void r6532_set_input_a(int which, uint8_t data);
void r6532_set_input_b(int which, uint8_t data);

#define R6532_HANDLERS_DECLARE(n) \
	READ8_HANDLER(r6532_##n##_r); \
	WRITE8_HANDLER(r6532_##n##_w); \
	READ8_HANDLER(r6532_##n##_porta_r); \
	READ8_HANDLER(r6532_##n##_portb_r); \
	WRITE8_HANDLER(r6532_##n##_porta_w); \
	WRITE8_HANDLER(r6532_##n##_portb_w);
R6532_HANDLERS_DECLARE(0) R6532_HANDLERS_DECLARE(1) R6532_HANDLERS_DECLARE(2) R6532_HANDLERS_DECLARE(3)
R6532_HANDLERS_DECLARE(4) R6532_HANDLERS_DECLARE(5) R6532_HANDLERS_DECLARE(6) R6532_HANDLERS_DECLARE(7)
#undef R6532_HANDLERS_DECLARE
