// Motorola 6850 ACIA at the bit level: a transmitter driving a TX pin and a receiver
// sampling an RX pin, one bit per tick of their clocks through a divider of 1, 16 or
// 64, with word formats, transmit interrupt and RTS control and the CTS, RTS and DCD
// lines. The pins are bytes owned by the driver. Up to four chips.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_ACIA = 4;

struct acia6850_interface
{
	int tx_clock;                   // Hz
	int rx_clock;                   // Hz
	uint8_t *rx_pin;                // receive line (required)
	uint8_t *tx_pin;                // transmit line (required)
	uint8_t *cts_pin;               // may be null
	uint8_t *rts_pin;               // may be null
	uint8_t *dcd_pin;               // may be null; non-zero = carrier lost
	void (*int_callback)(int level);  // the IRQ pin: 0 while an interrupt is pending
};

void acia6850_config(int which, const acia6850_interface *intf);
void acia6850_ctrl_w(int which, uint8_t data);
void acia6850_data_w(int which, uint8_t data);
uint8_t acia6850_stat_r(int which);
uint8_t acia6850_data_r(int which);

#define ACIA6850_HANDLERS_DECLARE(n) \
	WRITE8_HANDLER(acia6850_##n##_ctrl_w); \
	WRITE8_HANDLER(acia6850_##n##_data_w); \
	READ8_HANDLER(acia6850_##n##_stat_r); \
	READ8_HANDLER(acia6850_##n##_data_r); \
	WRITE16_HANDLER(acia6850_##n##_ctrl_lsb_w); \
	WRITE16_HANDLER(acia6850_##n##_data_lsb_w); \
	WRITE16_HANDLER(acia6850_##n##_ctrl_msb_w); \
	WRITE16_HANDLER(acia6850_##n##_data_msb_w); \
	READ16_HANDLER(acia6850_##n##_stat_lsb_r); \
	READ16_HANDLER(acia6850_##n##_data_lsb_r); \
	READ16_HANDLER(acia6850_##n##_stat_msb_r); \
	READ16_HANDLER(acia6850_##n##_data_msb_r);
ACIA6850_HANDLERS_DECLARE(0) ACIA6850_HANDLERS_DECLARE(1) ACIA6850_HANDLERS_DECLARE(2) ACIA6850_HANDLERS_DECLARE(3)
#undef ACIA6850_HANDLERS_DECLARE
