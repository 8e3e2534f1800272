// Hitachi HD6309 CPU core: a 6809 superset with a 6809-compatible mode and a native
// mode (MD.NM) that has its own cycle costs and stacks E and F in the entire state.
// One interpreter; the record of the CPU that runs is live in the core, and the CPU
// interface swaps records between CPUs.
#pragma once

#include <cstdint>

#include "cpu/regpair.h"
#include "cpuintrf.h"

// Input lines besides the non-maskable line (32).
constexpr int HD6309_IRQ_LINE = 0;
constexpr int HD6309_FIRQ_LINE = 1;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int HD6309_PC = 1;
constexpr int HD6309_S = 2;
constexpr int HD6309_CC = 3;
constexpr int HD6309_A = 4;
constexpr int HD6309_B = 5;
constexpr int HD6309_U = 6;
constexpr int HD6309_X = 7;
constexpr int HD6309_Y = 8;
constexpr int HD6309_DP = 9;
constexpr int HD6309_E = 10;
constexpr int HD6309_F = 11;
constexpr int HD6309_V = 12;
constexpr int HD6309_MD = 13;

// Condition-code bits.
enum : uint8_t
{
	HD6309_CC_C = 0x01,
	HD6309_CC_V = 0x02,
	HD6309_CC_Z = 0x04,
	HD6309_CC_N = 0x08,
	HD6309_CC_I = 0x10,
	HD6309_CC_H = 0x20,
	HD6309_CC_F = 0x40,
	HD6309_CC_E = 0x80
};

// Bits of MD.
enum : uint8_t
{
	HD6309_MD_NM = 0x01,     // native mode
	HD6309_MD_FM = 0x02,     // FIRQ stacks the entire state
	HD6309_MD_IL = 0x40,     // illegal-instruction trap taken
	HD6309_MD_DZ = 0x80      // division-by-zero trap taken
};

// Bits of int_state.
enum : uint8_t
{
	HD6309_CWAI_WAIT = 0x08,
	HD6309_SYNC_WAIT = 0x10,
	HD6309_S_LOADED = 0x20
};

// The state of one CPU; copied whole by get_context and set_context. 16-bit registers
// live in the low half of their cell; dp holds DP in b.h, so dp.d is the page base.
struct hd6309_context
{
	reg_pair pc;
	reg_pair ppc;
	reg_pair d;                  // A in b.h, B in b.l
	reg_pair w;                  // E in b.h, F in b.l
	reg_pair dp;
	reg_pair u;
	reg_pair s;
	reg_pair x;
	reg_pair y;
	reg_pair v;
	uint8_t cc;
	uint8_t md;
	uint8_t opcode;              // first byte of the instruction (the prefix when there is one)
	uint8_t irq_state[2];        // IRQ and FIRQ lines
	int32_t interrupt_cycles;    // charged by interrupt entries, taken off by execute
	cpu_irq_callback irq_ack;
	uint8_t int_state;
	uint8_t nmi_state;
};

// Cycles left in the current execute call.
extern int32_t hd6309_icount;

void hd6309_get_info(uint32_t state, cpu_info_value *info);

void hd6309_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void hd6309_reset();
void hd6309_exit();
int hd6309_execute(int cycles);
void hd6309_get_context(void *dst);
void hd6309_set_context(void *src);
void hd6309_set_info(uint32_t state, cpu_info_value *info);
void hd6309_set_irq_line(int line, int state);

// The cycle tables by mode: index 0 the 6809-mode set, 1 the native set.
extern const uint8_t *const hd6309_cycles_main[2];
extern const uint8_t *const hd6309_cycles_page10[2];
extern const uint8_t *const hd6309_cycles_page11[2];
extern const uint8_t *const hd6309_cycles_indexed[2];
// Flags of INC and DEC by the 8-bit result (256 entries each).
extern const uint8_t *const hd6309_flags_inc8;
extern const uint8_t *const hd6309_flags_dec8;
