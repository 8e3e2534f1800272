// Motorola 6809 CPU core: the M6809 and the M6809E (the same CPU with an external
// clock, divided by 4). One interpreter serves both; the record of the CPU that runs is
// live in the core, and the CPU interface swaps records between CPUs.
#pragma once

#include <cstdint>

#include "cpu/regpair.h"
#include "cpuintrf.h"

// Input lines besides the non-maskable line (32).
constexpr int M6809_IRQ_LINE = 0;
constexpr int M6809_FIRQ_LINE = 1;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int M6809_PC = 1;
constexpr int M6809_S = 2;
constexpr int M6809_CC = 3;
constexpr int M6809_A = 4;
constexpr int M6809_B = 5;
constexpr int M6809_U = 6;
constexpr int M6809_X = 7;
constexpr int M6809_Y = 8;
constexpr int M6809_DP = 9;

// Condition-code bits.
enum : uint8_t
{
	M6809_CC_C = 0x01,
	M6809_CC_V = 0x02,
	M6809_CC_Z = 0x04,
	M6809_CC_N = 0x08,
	M6809_CC_I = 0x10,
	M6809_CC_H = 0x20,
	M6809_CC_F = 0x40,
	M6809_CC_E = 0x80
};

// Bits of int_state.
enum : uint8_t
{
	M6809_CWAI = 0x08,       // waiting in CWAI, the entire state already stacked
	M6809_SYNC = 0x10,       // waiting in SYNC
	M6809_LDS = 0x20         // NMI armed: S was loaded by LDS or LEAS since reset
};

// The state of one CPU; copied as one block by get_context and set_context. The 16-bit
// registers live in the low half of their cell; dp holds DP in b.h, so dp.d is the base
// of the direct page.
struct m6809_Regs
{
	reg_pair pc;
	reg_pair ppc;                // address of the instruction being executed
	reg_pair d;                  // A in b.h, B in b.l
	reg_pair dp;
	reg_pair u;
	reg_pair s;
	reg_pair x;
	reg_pair y;
	uint8_t cc;
	uint8_t opcode;              // page-1 opcode of the current instruction
	uint8_t irq_state[2];        // IRQ and FIRQ lines
	int32_t owed_cycles;         // charged by interrupt entries, taken off by execute
	cpu_irq_callback irq_ack_callback;
	uint8_t int_state;
	uint8_t nmi_state;
};

// Cycles left in the current execute call.
extern int32_t m6809_icount;

// Info functions of the two CPU types, for the CPU type table.
void m6809_get_info(uint32_t state, cpu_info_value *info);
void m6809e_get_info(uint32_t state, cpu_info_value *info);

// Entry points the info functions answer.
void m6809_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6809_reset();
void m6809_exit();
int m6809_execute(int cycles);
void m6809_get_context(void *dst);
void m6809_set_context(void *src);
void m6809_set_info(uint32_t state, cpu_info_value *info);
void m6809_set_irq_line(int line, int state);
void m6809_check_irq_lines();

// Base cycle counts of the three opcode pages (pages 2 and 3 include the prefix byte).
extern const uint8_t m6809_cycles_page1[256];
extern const uint8_t *const m6809_cycles_page2;
extern const uint8_t *const m6809_cycles_page3;

// Big-endian words on the program space, the second byte at the address + 1 (wrapped).
uint16_t m6809_read_word(uint16_t address);
void m6809_write_word(uint16_t address, uint16_t value);
