// Konami custom CPU core: a 6809-family processor with an opcode map of its own, in
// which one postbyte selects the addressing mode of every memory-operand instruction.
// The record of the CPU that runs is live in the core; the CPU interface swaps records
// between CPUs. The core registers no save-state items.
#pragma once

#include <cstdint>

#include "cpu/regpair.h"
#include "cpuintrf.h"

// Input lines besides the non-maskable line (32).
constexpr int KONAMI_IRQ_LINE = 0;
constexpr int KONAMI_FIRQ_LINE = 1;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int KONAMI_PC = 1;
constexpr int KONAMI_S = 2;
constexpr int KONAMI_CC = 3;
constexpr int KONAMI_A = 4;
constexpr int KONAMI_B = 5;
constexpr int KONAMI_U = 6;
constexpr int KONAMI_X = 7;
constexpr int KONAMI_Y = 8;
constexpr int KONAMI_DP = 9;

// The set-lines callback, installed with cpunum_set_info_fct; SETLN calls it with its byte.
constexpr uint32_t KONAMI_SETLINES_CALLBACK = CPUINFO_PTR_CPU_SPECIFIC;
typedef void (*konami_set_lines_func)(int lines);

// Condition-code bits.
enum : uint8_t
{
	KONAMI_CC_C = 0x01,
	KONAMI_CC_V = 0x02,
	KONAMI_CC_Z = 0x04,
	KONAMI_CC_N = 0x08,
	KONAMI_CC_I = 0x10,
	KONAMI_CC_H = 0x20,
	KONAMI_CC_F = 0x40,
	KONAMI_CC_E = 0x80
};

// int_state: S has been loaded (LDS or LEAS) since reset, which arms the NMI.
constexpr uint8_t KONAMI_LDS = 0x20;

// The state of one CPU, copied as one block by get-context and set-context. The 16-bit
// registers live in the low half of their cell; dp holds DP in b.h, so dp.d is the base
// of the direct page.
struct konami_context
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
	uint8_t ireg;                // opcode of the current instruction
	uint8_t irq_state[2];        // IRQ and FIRQ lines
	int32_t extra_cycles;        // owed by interrupt entries, charged by execute
	cpu_irq_callback irq_callback;
	uint8_t int_state;
	uint8_t nmi_state;
	konami_set_lines_func konami_set_lines_callback;
};

// Cycles left in the current execute call.
extern int32_t konami_icount;

// The info function, for the CPU type table.
void konami_get_info(uint32_t state, cpu_info_value *info);

// Entry points the info function answers.
void konami_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void konami_reset();
void konami_exit();
int konami_execute(int cycles);
void konami_get_context(void *dst);
void konami_set_context(void *src);
void konami_set_info(uint32_t state, cpu_info_value *info);
void konami_set_irq_line(int line, int state);
void konami_check_irq_lines();

// Base cycle count of every opcode; addressing modes and the other extras come on top.
extern const uint8_t konami_cycles[256];
