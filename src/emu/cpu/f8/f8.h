// Fairchild F8 CPU core: accumulator, status, 64 scratchpad registers addressed directly
// or through IS, two data counters and a one-deep return register, with the next
// opcode fetched ahead of each instruction.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int F8_PC0 = 1, F8_PC1 = 2, F8_DC0 = 3, F8_DC1 = 4, F8_W = 5, F8_A = 6, F8_IS = 7;
constexpr int F8_J = 8, F8_HU = 9, F8_HL = 10, F8_KU = 11, F8_KL = 12, F8_QU = 13, F8_QL = 14;
constexpr int F8_R0 = 15;    // R0-R8 are 15-23
constexpr int F8_R16 = 24;   // R16-R63 are 24-71

constexpr int F8_INPUT_LINE_INT_REQ = 0;

struct f8_state
{
	uint16_t pc0;           // one past the opcode already fetched
	uint16_t pc1;           // return register
	uint16_t dc0;           // data counter
	uint16_t dc1;           // second data counter
	uint8_t a;
	uint8_t w;              // status: S C Z O I in bits 0-4
	uint8_t is;             // indirect scratchpad address, below 64
	uint8_t bus_byte;       // the next opcode between instructions
	cpu_irq_callback irq_acknowledge;
	uint8_t scratchpad[64];
	int32_t irq_line;
};

extern int32_t f8_icount;

void f8_get_info(uint32_t state, cpu_info_value *info);
void f8_set_info(uint32_t state, cpu_info_value *info);
int f8_execute(int cycles);
