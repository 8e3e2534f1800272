// Cinematronics vector CPU core: two 12-bit accumulators, a 4-bit page register, a data
// memory of 256 words, single-bit inputs and outputs, and vectors drawn through the
// board's callback, paced to the video frame.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int CCPU_PC = 1, CCPU_FLAGS = 2, CCPU_A = 3, CCPU_B = 4, CCPU_I = 5, CCPU_J = 6, CCPU_P = 7;
constexpr int CCPU_X = 8, CCPU_Y = 9, CCPU_T = 10;

struct ccpu_config
{
	int (*mi_input)();
	void (*vector_draw)(int16_t sx, int16_t sy, int16_t ex, int16_t ey, uint8_t shift);
};

struct ccpu_state
{
	uint16_t PC;
	uint16_t A;
	uint16_t B;
	uint8_t I;
	uint16_t J;
	uint8_t P;
	int16_t X;
	int16_t Y;
	uint16_t T;
	uint16_t *active_acc;
	uint16_t a0_source;
	uint16_t no_carry;
	uint16_t compare_acc;
	uint16_t compare_operand;
	uint16_t mi_word;
	uint16_t mi_pipe1, mi_pipe2;
	uint16_t dr_flag;
	int (*mi_input)();
	void (*vector_draw)(int16_t sx, int16_t sy, int16_t ex, int16_t ey, uint8_t shift);
	uint8_t scrnum;
};

extern int32_t ccpu_icount;

void ccpu_get_info(uint32_t state, cpu_info_value *info);
void ccpu_set_info(uint32_t state, cpu_info_value *info);
int ccpu_execute(int cycles);
