// Motorola 6805 family CPU core: the M6805, the M68705 (two interrupt sources) and the
// HD63705 (eight sources, NMI, a larger stack window and vectors at 0x1FFx). One
// interpreter serves all three; the record of the CPU that runs is live in the core,
// and the CPU interface swaps records between CPUs.
#pragma once

#include <cstdint>

#include "cpu/regpair.h"
#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int M6805_PC = 1;
constexpr int M6805_S = 2;
constexpr int M6805_CC = 3;
constexpr int M6805_A = 4;
constexpr int M6805_X = 5;

// Variants, as kept in the record's subtype.
enum
{
	SUBTYPE_M6805 = 0,
	SUBTYPE_M68705 = 1,
	SUBTYPE_HD63705 = 2
};

// Condition-code bits; bits 7-5 have no function.
enum : uint8_t
{
	M6805_CC_C = 0x01,
	M6805_CC_Z = 0x02,
	M6805_CC_N = 0x04,
	M6805_CC_I = 0x08,
	M6805_CC_H = 0x10
};

// Bit of pending_interrupts that latches the NMI line (bits 0-7: input lines 0-7).
constexpr uint16_t M6805_NMI_PENDING = 0x100;

// The state of one CPU; copied as one block by get_context and set_context.
struct m6805_Regs
{
	int32_t subtype;
	uint32_t sp_mask;            // top of the stack window
	uint32_t sp_low;             // bottom of the stack window
	reg_pair pc;
	reg_pair s;
	uint8_t a;
	uint8_t x;
	uint8_t cc;
	uint16_t pending_interrupts;
	cpu_irq_callback irq_callback;
	int32_t irq_state[9];
	int32_t nmi_state;
};

// Cycles left in the current execute call.
extern int32_t m6805_icount;

// Cycles charged per opcode; illegal opcodes are charged ILLEGAL_CYCLES.
extern const uint8_t *const m6805_cycles;
constexpr int M6805_ILLEGAL_CYCLES = 2;

// Info functions of the three CPU types, for the CPU type table.
void m6805_get_info(uint32_t state, cpu_info_value *info);
void m68705_get_info(uint32_t state, cpu_info_value *info);
void hd63705_get_info(uint32_t state, cpu_info_value *info);

// Entry points the info functions answer.
void m6805_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m68705_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void hd63705_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6805_reset();
void m68705_reset();
void hd63705_reset();
void m6805_exit();
int m6805_execute(int cycles);
void m6805_get_context(void *dst);
void m6805_set_context(void *src);
void m6805_set_info(uint32_t state, cpu_info_value *info);
void m68705_set_info(uint32_t state, cpu_info_value *info);
void hd63705_set_info(uint32_t state, cpu_info_value *info);
void m6805_interrupt();
void m68705_interrupt();
