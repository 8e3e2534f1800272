// Intel 8253/8254 programmable interval timers: three 16-bit down counters per chip with
// six modes, binary or BCD counting, the latch command and (8254) the read-back command.
// Counters advance in whole input clocks when touched; timers fire only at output and
// frequency changes.
#pragma once

#include <cstdint>

#include "buslanes.h"
#include "memory.h"

constexpr int PIT8254 = 1;

struct pit8253_config
{
	int type;                   // PIT8254 honours the read-back command
	struct
	{
		double clockin;
		void (*output_changed)(int output);
		void (*frequency_changed)(double frequency);
	} timer[3];
};

int pit8253_init(int count, const pit8253_config *config);
void pit8253_reset(int which);

uint8_t pit8253_r(int which, offs_t offset);
void pit8253_w(int which, offs_t offset, uint8_t data);
void pit8253_gate_w(int which, int counter, int state);

int pit8253_get_output(int which, int counter);
int pit8253_get_frequency(int which, int counter);
void pit8253_set_clockin(int which, int counter, double clockin);

READ8_HANDLER(pit8253_0_r);
READ8_HANDLER(pit8253_1_r);
WRITE8_HANDLER(pit8253_0_w);
WRITE8_HANDLER(pit8253_1_w);
void pit8253_0_gate_w(int counter, int state);
void pit8253_1_gate_w(int counter, int state);
READ16_HANDLER(pit8253_0_lsb_r);
READ16_HANDLER(pit8253_1_lsb_r);
WRITE16_HANDLER(pit8253_0_lsb_w);
WRITE16_HANDLER(pit8253_1_lsb_w);
BUSLANES_DECLARE(pit8253, 0)
BUSLANES_DECLARE(pit8253, 1)
