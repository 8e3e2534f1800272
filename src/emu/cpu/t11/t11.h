// DEC T-11 CPU core: eight 16-bit registers (R6 the stack pointer, R7 the program
// counter), a status byte, a byte-addressed 64 KiB program space of little-endian words
// and four interrupt request lines.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int T11_R0 = 1, T11_R1 = 2, T11_R2 = 3, T11_R3 = 4, T11_R4 = 5, T11_R5 = 6;
constexpr int T11_SP = 7, T11_PC = 8, T11_PSW = 9;

constexpr int T11_IRQ0 = 0;
constexpr int T11_IRQ1 = 1;
constexpr int T11_IRQ2 = 2;
constexpr int T11_IRQ3 = 3;

// Bits 15-13 of the mode word choose the start address.
struct t11_config
{
	uint16_t mode;
};

struct t11_state
{
	uint32_t ppc;               // address of the instruction being executed (low 16 bits)
	uint32_t reg[8];            // R0-R7, value in the low 16 bits
	uint32_t psw;               // status byte in the low 8 bits
	uint16_t op;                // instruction word being executed
	uint16_t initial_pc;        // chosen at init, loaded by reset
	uint8_t wait_state;         // set by WAIT until an interrupt is taken
	uint8_t irq_state;          // bit n: input line n asserted
	uint8_t in_irq_check;       // an interrupt check is running (line changes only record)
	int32_t interrupt_cycles;   // cycles of interrupts taken, not yet charged
	cpu_irq_callback irq_acknowledge;
};

extern int32_t t11_icount;

void t11_get_info(uint32_t state, cpu_info_value *info);
void t11_set_info(uint32_t state, cpu_info_value *info);
int t11_execute(int cycles);
