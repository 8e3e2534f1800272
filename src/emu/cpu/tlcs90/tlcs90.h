// Toshiba TLCS-90 microcontrollers (TMP90840, TMP90841, TMP91640, TMP91641): a Z80-like
// register set with an instruction set of its own, on-chip registers at 0xFFC0-0xFFEF
// with ports, interrupt enables, bank registers and five timers, on a 20-bit program
// space.
#pragma once

#include <cstdint>

#include "attotime.h"
#include "cpu/z80/z80.h"
#include "cpuintrf.h"
#include "memory.h"
#include "timer.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int T90_B = 0, T90_C = 1, T90_D = 2, T90_E = 3, T90_H = 4, T90_L = 5, T90_A = 6;
constexpr int T90_BC = 7, T90_DE = 8, T90_HL = 9, T90_DUMMY = 10, T90_IX = 11, T90_IY = 12, T90_SP = 13, T90_AF = 14, T90_PC = 15;

// Input lines: 0-2 are INT0-INT2; the NMI line is the CPU interface's line 32.
constexpr int T90_LINE_INT0 = 0;
constexpr int T90_LINE_INT1 = 1;
constexpr int T90_LINE_INT2 = 2;

// Flags of F.
enum : uint8_t
{
	T90_SF = 0x80, T90_ZF = 0x40, T90_IF = 0x20, T90_HF = 0x10,
	T90_XF = 0x08, T90_VF = 0x04, T90_NF = 0x02, T90_CF = 0x01
};

// The NMI is taken before any other request, whatever F.I, at this vector.
constexpr uint16_t T90_NMI_VECTOR = 0x0018;

struct t90_regs
{
	z80_pair prvpc, pc, sp, af, bc, de, hl, ix, iy, af2, bc2, de2, hl2;
	uint8_t halt;
	uint8_t after_ei;
	uint16_t irq_state;          // pending requests, one bit per source
	uint16_t irq_mask;           // enabled sources
	cpu_irq_callback irq_callback;
	int32_t extra_cycles;        // interrupt entries charged at the next execute boundary
	uint8_t internal_registers[48];
	uint32_t ixbase, iybase;     // bank offsets ORed into IX- and IY-based addresses
	struct timer *timer[5];
	uint8_t timer_value[4];
	uint16_t timer4_value;
	attotime timer_period;       // 8 CPU clocks
	int32_t cpunum;              // carried by the timers' callbacks
};

// Operand modes of a decoded instruction.
enum
{
	MODE_NONE, MODE_BIT, MODE_CC, MODE_I8, MODE_D8, MODE_R8, MODE_I16, MODE_D16, MODE_R16,
	MODE_MI16, MODE_MR16, MODE_MR16D8, MODE_MR16R8, MODE_R16D8, MODE_R16R8
};

// One decoded instruction.
struct t90_insn_record
{
	int op;                      // mnemonic index, + 0x80 for a 16-bit form
	int mode1;
	uint16_t r1, r1b;
	int mode2;
	uint16_t r2, r2b;
	int cyc_t, cyc_f;
	uint32_t addr;               // fetch address, left on the next instruction
};

extern int32_t t90_icount;
extern t90_insn_record t90_insn;

// The flag tables, filled by init.
extern uint8_t t90_flags_sz[256], t90_flags_sz_bit[256], t90_flags_szp[256], t90_flags_inc[256], t90_flags_dec[256];

void t90_get_info(uint32_t state, cpu_info_value *info);
void tmp90841_get_info(uint32_t state, cpu_info_value *info);
void tmp91640_get_info(uint32_t state, cpu_info_value *info);
void tmp91641_get_info(uint32_t state, cpu_info_value *info);
void t90_set_info(uint32_t state, cpu_info_value *info);
int t90_execute(int cycles);
int t90_burn(int cycles);

// Decodes the instruction at t90_insn.addr into t90_insn.
void t90_decode();
// Writes the instruction at pc as text; returns its length ORed with 0x80000000.
unsigned t90_dasm(char *buffer, uint32_t pc);

uint8_t t90_internal_registers_r(offs_t offset);
void t90_internal_registers_w(offs_t offset, uint8_t data);
