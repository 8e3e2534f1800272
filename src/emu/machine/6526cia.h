// MOS 6526 CIA and its 8520 variant: two 8-bit ports with direction registers, two
// 16-bit interval timers (cascadable, or counting CNT edges), a time-of-day clock with
// an alarm, a serial shift register and the interrupt control register behind one
// interrupt output. Two chips.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_CIA = 2;

enum
{
	CIA6526 = 0,    // time of day in BCD
	CIA8520 = 1     // time of day as a 24-bit counter
};

struct cia_port_interface
{
	uint8_t (*read)();
	void (*write)(uint8_t data);
};

struct cia_interface
{
	int type;
	void (*irq_func)(int state);
	int clock;                  // Hz; 0 = CPU 0's clock
	int tod_clock;              // Hz; 0 = ticked by the caller
	cia_port_interface port[2];
};

void cia_config(int which, const cia_interface *intf);
void cia_reset();
uint8_t cia_read(int which, offs_t offset);
void cia_write(int which, offs_t offset, uint8_t data);
void cia_clock_tod(int which);
void cia_set_input_cnt(int which, int data);
void cia_set_input_sp(int which, int data);
void cia_pulse_flag(int which);
uint8_t cia_get_output_a(int which);
uint8_t cia_get_output_b(int which);
int cia_get_irq(int which);

READ8_HANDLER(cia_0_r);
READ8_HANDLER(cia_1_r);
WRITE8_HANDLER(cia_0_w);
WRITE8_HANDLER(cia_1_w);
