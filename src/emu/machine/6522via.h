// MOS 6522 VIA: two 8-bit ports with direction registers, the CA1/CA2/CB1/CB2 control
// lines with edge-triggered flags and handshakes, two 16-bit interval timers, an 8-bit
// shift register and the interrupt flag/enable pair behind one interrupt output. Up to
// eight VIAs, each configured at init with an interface record of callbacks.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_VIA = 8;

struct via_interface
{
	read8_handler in_a_func;
	read8_handler in_b_func;
	read8_handler in_ca1_func;      // part of the record, never called
	read8_handler in_cb1_func;      // never called
	read8_handler in_ca2_func;      // never called
	read8_handler in_cb2_func;      // each bit shifted in under CB1
	write8_handler out_a_func;
	write8_handler out_b_func;
	write8_handler out_ca1_func;    // never called
	write8_handler out_cb1_func;    // shift-out clock pulse
	write8_handler out_ca2_func;
	write8_handler out_cb2_func;
	void (*irq_func)(int state);
};

void via_config(int which, const via_interface *intf);
void via_set_clock(int which, int clock);
void via_reset();

uint8_t via_read(int which, offs_t offset);
void via_write(int which, offs_t offset, uint8_t data);

void via_set_input_a(int which, uint8_t data);
void via_set_input_b(int which, uint8_t data);
void via_set_input_ca1(int which, int data);
void via_set_input_ca2(int which, int data);
void via_set_input_cb1(int which, int data);
void via_set_input_cb2(int which, int data);

#define VIA_HANDLERS_DECLARE(n) \
	READ8_HANDLER(via_##n##_r); \
	WRITE8_HANDLER(via_##n##_w); \
	READ8_HANDLER(via_##n##_porta_r); \
	READ8_HANDLER(via_##n##_portb_r); \
	READ8_HANDLER(via_##n##_ca1_r); \
	READ8_HANDLER(via_##n##_ca2_r); \
	READ8_HANDLER(via_##n##_cb1_r); \
	READ8_HANDLER(via_##n##_cb2_r); \
	WRITE8_HANDLER(via_##n##_porta_w); \
	WRITE8_HANDLER(via_##n##_portb_w); \
	WRITE8_HANDLER(via_##n##_ca1_w); \
	WRITE8_HANDLER(via_##n##_ca2_w); \
	WRITE8_HANDLER(via_##n##_cb1_w); \
	WRITE8_HANDLER(via_##n##_cb2_w);
VIA_HANDLERS_DECLARE(0) VIA_HANDLERS_DECLARE(1) VIA_HANDLERS_DECLARE(2) VIA_HANDLERS_DECLARE(3)
VIA_HANDLERS_DECLARE(4) VIA_HANDLERS_DECLARE(5) VIA_HANDLERS_DECLARE(6) VIA_HANDLERS_DECLARE(7)
#undef VIA_HANDLERS_DECLARE
