// Motorola 6821 peripheral interface adapter: two 8-bit ports with data direction
// registers, the CA1/CA2 and CB1/CB2 control lines and two interrupt outputs. Up to
// eight PIAs, each configured at init with an interface record of callbacks.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_PIA = 8;

// Interrupt outputs: 1 asserted, 0 clear.
typedef void (*pia_irq_func)(int state);

struct pia6821_interface
{
	read8_handler in_a_func;
	read8_handler in_b_func;
	read8_handler in_ca1_func;
	read8_handler in_cb1_func;
	read8_handler in_ca2_func;
	read8_handler in_cb2_func;
	write8_handler out_a_func;
	write8_handler out_b_func;
	write8_handler out_ca2_func;
	write8_handler out_cb2_func;
	pia_irq_func irq_a_func;
	pia_irq_func irq_b_func;
};

void pia_config(int which, const pia6821_interface *intf);
void pia_reset();

uint8_t pia_read(int which, offs_t offset);
void pia_write(int which, offs_t offset, uint8_t data);
// The same with the two register-select lines swapped.
uint8_t pia_alt_read(int which, offs_t offset);
void pia_alt_write(int which, offs_t offset, uint8_t data);

// Inputs pushed from outside (instead of input callbacks).
void pia_set_input_a(int which, uint8_t data, uint8_t z_mask);
void pia_set_input_b(int which, uint8_t data);
void pia_set_input_ca1(int which, int data);
void pia_set_input_ca2(int which, int data);
void pia_set_input_cb1(int which, int data);
void pia_set_input_cb2(int which, int data);
void pia_set_port_a_z_mask(int which, uint8_t data);

// Outputs polled from outside (instead of output callbacks).
uint8_t pia_read_port_a(int which);
uint8_t pia_get_output_b(int which);
int pia_get_output_ca2(int which);
int pia_get_output_cb2(int which);
int pia_get_output_cb2_z(int which);
uint8_t pia_get_port_b_z_mask(int which);
int pia_get_irq_a(int which);
int pia_get_irq_b(int which);

#define PIA_HANDLERS_DECLARE(n) \
	READ8_HANDLER(pia_##n##_r); \
	WRITE8_HANDLER(pia_##n##_w); \
	READ8_HANDLER(pia_##n##_alt_r); \
	WRITE8_HANDLER(pia_##n##_alt_w); \
	READ16_HANDLER(pia_##n##_lsb_r); \
	WRITE16_HANDLER(pia_##n##_lsb_w); \
	READ16_HANDLER(pia_##n##_msb_r); \
	WRITE16_HANDLER(pia_##n##_msb_w); \
	READ16_HANDLER(pia_##n##_lsb_alt_r); \
	WRITE16_HANDLER(pia_##n##_lsb_alt_w); \
	READ16_HANDLER(pia_##n##_msb_alt_r); \
	WRITE16_HANDLER(pia_##n##_msb_alt_w); \
	WRITE8_HANDLER(pia_##n##_porta_w); \
	WRITE8_HANDLER(pia_##n##_portb_w); \
	WRITE8_HANDLER(pia_##n##_ca1_w); \
	WRITE8_HANDLER(pia_##n##_ca2_w); \
	WRITE8_HANDLER(pia_##n##_cb1_w); \
	WRITE8_HANDLER(pia_##n##_cb2_w); \
	READ8_HANDLER(pia_##n##_porta_r); \
	READ8_HANDLER(pia_##n##_portb_r); \
	READ8_HANDLER(pia_##n##_ca1_r); \
	READ8_HANDLER(pia_##n##_ca2_r); \
	READ8_HANDLER(pia_##n##_cb1_r); \
	READ8_HANDLER(pia_##n##_cb2_r);
PIA_HANDLERS_DECLARE(0) PIA_HANDLERS_DECLARE(1) PIA_HANDLERS_DECLARE(2) PIA_HANDLERS_DECLARE(3)
PIA_HANDLERS_DECLARE(4) PIA_HANDLERS_DECLARE(5) PIA_HANDLERS_DECLARE(6) PIA_HANDLERS_DECLARE(7)
#undef PIA_HANDLERS_DECLARE
