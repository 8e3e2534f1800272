// Fujitsu MB86233 ("TGP"): a 32-bit floating-point DSP with four arithmetic registers,
// sixteen general registers, 1024 words of on-chip RAM in two banks, a two-way FIFO to
// the host through callbacks, banked external memory in the program space and a
// function unit (sine, cosine, arctangent, reciprocal, inverse square root).
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int MB86233_PC = 1;
constexpr int MB86233_A = 2;
constexpr int MB86233_B = 3;
constexpr int MB86233_D = 4;
constexpr int MB86233_P = 5;
constexpr int MB86233_REP = 6;
constexpr int MB86233_SP = 7;
constexpr int MB86233_EB = 8;
constexpr int MB86233_SHIFT = 9;
constexpr int MB86233_FLAGS = 10;
constexpr int MB86233_R0 = 11;   // R0-R15: 11-26

// The board's FIFO: read_fifo stores the next host word and returns nonzero, or returns
// 0 when the FIFO is empty; write_fifo appends a word for the host.
struct mb86233_callbacks
{
	int (*read_fifo)(uint32_t *data);
	void (*write_fifo)(uint32_t data);
};

struct mb86233_context
{
	uint16_t PC;
	uint32_t A, B, D, P;
	uint16_t REPS;
	uint16_t pc_stack[4];
	uint8_t PCSP;
	uint32_t EB;
	uint32_t SHIFT;
	uint32_t REPCnt;
	uint16_t FL;
	uint32_t R[16];
	uint32_t unit_port[48];
	int fifo_stall;
	int (*read_fifo)(uint32_t *data);
	void (*write_fifo)(uint32_t data);
	uint32_t *RAM;
	uint32_t *ARAM;
	uint32_t *BRAM;
};

extern int mb86233_cycles_left;

void mb86233_get_info(uint32_t state, cpu_info_value *info);
