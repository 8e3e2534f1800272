// Saturn CPU core: a 4-bit processor whose 20-bit program space holds one nibble per
// byte (low four bits), with 64-bit working registers handled nibble by nibble, an
// eight-entry return stack and no save-state items (the whole state is the context).
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n for integers, 0x20006 + n for display texts).
constexpr int SATURN_A = 1;
constexpr int SATURN_B = 2;
constexpr int SATURN_C = 3;
constexpr int SATURN_D = 4;
constexpr int SATURN_R0 = 5;
constexpr int SATURN_R1 = 6;
constexpr int SATURN_R2 = 7;
constexpr int SATURN_R3 = 8;
constexpr int SATURN_R4 = 9;
constexpr int SATURN_RSTK0 = 10;
constexpr int SATURN_RSTK1 = 11;
constexpr int SATURN_RSTK2 = 12;
constexpr int SATURN_RSTK3 = 13;
constexpr int SATURN_RSTK4 = 14;
constexpr int SATURN_RSTK5 = 15;
constexpr int SATURN_RSTK6 = 16;
constexpr int SATURN_RSTK7 = 17;
constexpr int SATURN_PC = 18;
constexpr int SATURN_D0 = 19;
constexpr int SATURN_D1 = 20;
constexpr int SATURN_P = 21;
constexpr int SATURN_IN = 22;
constexpr int SATURN_OUT = 23;
constexpr int SATURN_CARRY = 24;
constexpr int SATURN_ST = 25;
constexpr int SATURN_HST = 26;
constexpr int SATURN_IRQ_STATE = 29;

// Board hardware that is not memory-mapped; every entry is optional.
struct saturn_config
{
	void (*write_out)(unsigned value);
	uint16_t (*read_in)();
	void (*bus_reset)();
	void (*bus_configure)(unsigned address);
	void (*bus_unconfigure)(unsigned address);
	uint32_t (*read_chip_id)();
	void (*data_read_hook)(unsigned address, unsigned data);
};

// Indexes into saturn_regs::reg, as the instruction tables number them.
constexpr int SATURN_REG_R0 = 0, SATURN_REG_A = 5, SATURN_REG_B = 6, SATURN_REG_C = 7, SATURN_REG_D = 8;

struct saturn_regs
{
	const saturn_config *config;
	uint64_t reg[9];           // R0-R4, A, B, C, D
	uint32_t d[2];             // D0, D1
	uint32_t pc;
	uint32_t oldpc;
	uint32_t rstk[8];          // rstk[0] is the top
	int32_t stack_depth;       // pushes minus pops, reported as SP only
	uint8_t p;                 // 0-15
	uint16_t in;
	uint32_t out;
	uint32_t carry;
	uint32_t decimal;
	uint16_t st;
	uint32_t hst;
	uint32_t irq_state;        // input line 29
	uint8_t pending_irq;
	uint8_t after_cb;
	uint8_t nmi_state;         // input line 28
	cpu_irq_callback irq_callback;
};

extern int32_t saturn_icount;

void saturn_get_info(uint32_t state, cpu_info_value *info);
