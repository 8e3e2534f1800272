// Intel 8080 and 8085A CPU core: one context, one execute loop and one instruction
// switch; `cpu_type` selects the 8085A's extra opcodes, SIM/RIM and the RST 5.5-7.5 lines.
#pragma once

#include <cstdint>

#include "cpu/regpair.h"
#include "cpuintrf.h"

// Input lines (the NMI line is TRAP).
constexpr int I8085_INTR_LINE = 0;
constexpr int I8085_RST55_LINE = 1;
constexpr int I8085_RST65_LINE = 2;
constexpr int I8085_RST75_LINE = 3;
constexpr int I8085_NMI_LINE = 32;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int I8085_PC = 1, I8085_SP = 2, I8085_AF = 3, I8085_BC = 4, I8085_DE = 5, I8085_HL = 6,
              I8085_HALT = 7, I8085_IM = 8, I8085_IREQ = 9, I8085_ISRV = 10, I8085_VECTOR = 11;

// The 8085A's own selectors: the SID input (non-zero sets it) and the SOD output
// callback (a function taking the bit written by SIM).
constexpr uint32_t i8085_sid_selector = CPUINFO_INT_CPU_SPECIFIC;
constexpr uint32_t i8085_sod_callback_selector = CPUINFO_PTR_CPU_SPECIFIC;
typedef void (*i8085_sod_func)(int state);

struct i8085_context
{
	int32_t cpu_type;            // 0 8080, 1 8085A
	reg_pair PC, SP, AF, BC, DE, HL, EA;
	uint8_t HALT;
	uint8_t IM;                  // masks, IEN, INTR mask, SOD, SID
	uint8_t IREQ;                // pending requests
	uint8_t ISRV;                // the request in service
	uint32_t INTR;               // INTR vector word
	uint32_t IRQ2;               // vector scheduled for the next instruction boundary
	uint32_t IRQ1;               // vector being accepted
	int8_t irq_state[4];
	cpu_irq_callback irq_callback;
	i8085_sod_func sod_callback;
	uint8_t trap_ien_latch;      // IEN before the last TRAP, read once by RIM (per CPU)
};

extern int32_t i8085_icount;

// DAA results (A << 8 | F) by a | carry << 8 | half carry << 9 | subtract << 10.
extern const uint16_t *const i8085_daa_table;   // 2048 entries

void i8080_get_info(uint32_t state, cpu_info_value *info);
void i8085_get_info(uint32_t state, cpu_info_value *info);
