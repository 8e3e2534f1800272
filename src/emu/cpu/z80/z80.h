// Zilog Z80 CPU core: CPU type 1, reached through its info function.
#pragma once

#include <cstdint>

#include "cpuintrf.h"
#include "z80daisy.h"

// One 16-bit register pair in a 32-bit cell; the views are defined by value: w.l is
// the low half of d, b.h and b.l the high and low byte of w.l.
union z80_pair
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	struct { uint8_t h3, h2, h, l; } b;
	struct { uint16_t h, l; } w;
#else
	struct { uint8_t l, h, h2, h3; } b;
	struct { uint16_t l, h; } w;
#endif
	uint32_t d;
};

// The context: everything one Z80 keeps; the core holds one live copy.
struct z80_regs
{
	z80_pair prvpc;        // address of the instruction being executed; all ones during acceptance
	z80_pair pc;
	z80_pair sp;
	z80_pair af;
	z80_pair bc;
	z80_pair de;
	z80_pair hl;
	z80_pair ix;
	z80_pair iy;
	z80_pair af2;
	z80_pair bc2;
	z80_pair de2;
	z80_pair hl2;
	uint8_t r;             // refresh counter, incremented as a whole byte
	uint8_t r2;            // bit 7 of the visible R
	uint8_t iff1;
	uint8_t iff2;
	uint8_t halt;
	uint8_t im;
	uint8_t i;
	uint8_t nmi_state;
	uint8_t nmi_pending;
	uint8_t irq_state;     // the IRQ line, or the daisy chain's summary
	uint8_t after_ei;      // set during the instruction that follows EI
	const z80_daisy_entry *daisy;
	cpu_irq_callback irq_callback;
};

// Register numbers of the info selectors 95 + n and 0x20006 + n.
constexpr int Z80_PC = 1, Z80_SP = 2;
constexpr int Z80_A = 3, Z80_B = 4, Z80_C = 5, Z80_D = 6, Z80_E = 7, Z80_H = 8, Z80_L = 9;
constexpr int Z80_AF = 10, Z80_BC = 11, Z80_DE = 12, Z80_HL = 13;
constexpr int Z80_IX = 14, Z80_IY = 15;
constexpr int Z80_AF2 = 16, Z80_BC2 = 17, Z80_DE2 = 18, Z80_HL2 = 19;
constexpr int Z80_R = 20, Z80_I = 21, Z80_IM = 22, Z80_IFF1 = 23, Z80_IFF2 = 24, Z80_HALT = 25;

// Indexes of z80_cycle_tables.
constexpr int Z80_TABLE_op = 0;     // unprefixed
constexpr int Z80_TABLE_cb = 1;     // after CB
constexpr int Z80_TABLE_ed = 2;     // after ED
constexpr int Z80_TABLE_xy = 3;     // after DD or FD
constexpr int Z80_TABLE_xycb = 4;   // DD CB d xx / FD CB d xx
constexpr int Z80_TABLE_ex = 5;     // extra cycles of taken branches, repeats and interrupts
constexpr int Z80_TABLE_COUNT = 6;

// Pointer selectors of the info and set-info functions: the current cycle table n.
constexpr uint32_t CPUINFO_PTR_Z80_CYCLE_TABLE = CPUINFO_PTR_CPU_SPECIFIC;   // z80_info_cycle_table + n
constexpr uint32_t CPUINFO_PTR_Z80_CYCLE_TABLE_LAST = CPUINFO_PTR_Z80_CYCLE_TABLE + Z80_TABLE_COUNT - 1;

// The flag bits of F.
constexpr uint8_t Z80_SF = 0x80;
constexpr uint8_t Z80_ZF = 0x40;
constexpr uint8_t Z80_YF = 0x20;   // copy of result bit 5
constexpr uint8_t Z80_HF = 0x10;
constexpr uint8_t Z80_XF = 0x08;   // copy of result bit 3
constexpr uint8_t Z80_VF = 0x04;   // parity or overflow
constexpr uint8_t Z80_NF = 0x02;
constexpr uint8_t Z80_CF = 0x01;

// Cycles left in the current execute call.
extern int32_t z80_icount;
// Effective address of the current (IX+d)/(IY+d) or (nn) operand.
extern uint32_t z80_ea;
// The cycle tables in force (shared by every Z80) and the built-in ones.
extern const uint8_t *z80_cycle_tables[Z80_TABLE_COUNT];
extern const uint8_t z80_cycles_op[256];
extern const uint8_t z80_cycles_cb[256];
extern const uint8_t z80_cycles_ed[256];
extern const uint8_t z80_cycles_xy[256];
extern const uint8_t z80_cycles_xycb[256];
extern const uint8_t z80_cycles_ex[256];

// Flag tables filled by init; the two 128 KB tables are indexed by
// carry * 65536 + old accumulator * 256 + result.
extern uint8_t z80_flags_sz[256];
extern uint8_t z80_flags_sz_bit[256];
extern uint8_t z80_flags_szp[256];
extern uint8_t z80_flags_inc[256];
extern uint8_t z80_flags_dec[256];
extern uint8_t *z80_flags_add;
extern uint8_t *z80_flags_sub;

void z80_get_info(uint32_t state, cpu_info_value *info);
void z80_set_info(uint32_t state, cpu_info_value *info);
