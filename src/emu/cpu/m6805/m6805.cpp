// Motorola 6805 family core: the live record with its stack window, latched interrupt
// requests and their entry per variant, reset, the info functions of the M6805, M68705
// and HD63705, every instruction and the execute loop.
//
// Each opcode's handler is generated from one template that decodes the opcode's row
// (addressing mode) and column (operation) at compile time.
#include "m6805.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "cpuint.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t m6805_icount = 50000;

namespace {

m6805_Regs m6805;
reg_pair ea;            // effective address of the current instruction

#define rPC m6805.pc.w.l
#define rS m6805.s.w.l
#define rA m6805.a
#define rX m6805.x
#define rCC m6805.cc

constexpr uint8_t CC_C = M6805_CC_C, CC_Z = M6805_CC_Z, CC_N = M6805_CC_N, CC_I = M6805_CC_I, CC_H = M6805_CC_H;

const char *const credits_m6805 = "Motorola 6805 family core\nM6805 and M68705 instruction set and interrupt sources";
const char *const credits_hd63705 = "Motorola 6805 family core\nHD63705 interrupt sources, NMI and stack window";

/***************************************************************************
    MEMORY AND STACK
***************************************************************************/

inline uint8_t rd(uint16_t address) { return program_read_byte_8(address); }
inline void wr(uint16_t address, uint8_t data) { program_write_byte_8(address, data); }

inline uint8_t imm8()
{
	uint8_t v = operand_read8(rPC);
	rPC++;
	return v;
}

inline uint16_t imm16()
{
	uint16_t hi = imm8();
	return uint16_t(hi << 8 | imm8());
}

inline void change_pc() { memory_set_opbase(m6805.pc.d); }

// The stack wraps inside its window [sp_low, sp_mask].
inline void push8(uint8_t v)
{
	wr(rS, v);
	rS--;
	if (rS < m6805.sp_low)
		rS = uint16_t(m6805.sp_mask);
}

inline uint8_t pull8()
{
	rS++;
	if (rS > m6805.sp_mask)
		rS = uint16_t(m6805.sp_low);
	return rd(rS);
}

inline void push16(uint16_t v) { push8(uint8_t(v)); push8(uint8_t(v >> 8)); }
inline uint16_t pull16() { uint16_t hi = pull8(); return uint16_t(hi << 8 | pull8()); }

inline uint16_t read_word(uint16_t address)
{
	uint16_t hi = rd(address);
	return uint16_t(hi << 8 | rd(uint16_t(address + 1)));
}

inline void load_vector(uint16_t vector)
{
	rPC = read_word(vector);
	change_pc();
}

/***************************************************************************
    CONDITION CODES
***************************************************************************/

inline void set_cc(uint8_t mask, bool on) { rCC = on ? uint8_t(rCC | mask) : uint8_t(rCC & ~mask); }

inline void nz(uint8_t r)
{
	rCC = uint8_t((rCC & ~(CC_N | CC_Z)) | ((r & 0x80) ? CC_N : 0) | (r == 0 ? CC_Z : 0));
}

inline uint8_t carry() { return rCC & CC_C; }

}   // anonymous namespace

/***************************************************************************
    INTERRUPTS
***************************************************************************/

namespace {

// Interrupt entry: push PC, X, A, CC; set I; acknowledge the line taken; load its vector.
void take_interrupt(int line, uint16_t vector)
{
	push16(rPC);
	push8(rX);
	push8(rA);
	push8(rCC);
	rCC |= CC_I;
	if (m6805.irq_callback != nullptr)
		(*m6805.irq_callback)(line);
	load_vector(vector);
}

// HD63705 sources in priority order, with their vectors.
struct hd63705_source { int line; uint16_t vector; };
constexpr hd63705_source hd63705_sources[8] =
{
	{ 0, 0x1ff8 }, { 1, 0x1fec }, { 7, 0x1fea }, { 2, 0x1ff6 },
	{ 3, 0x1ff4 }, { 4, 0x1ff2 }, { 5, 0x1ff0 }, { 6, 0x1fee }
};

}   // anonymous namespace

void m6805_interrupt()
{
	if (m6805.pending_interrupts & M6805_NMI_PENDING)
	{
		m6805.pending_interrupts &= uint16_t(~M6805_NMI_PENDING);
		take_interrupt(LINE_NMI, 0x1ffc);
		m6805_icount -= 11;
		return;
	}
	if (!(m6805.pending_interrupts & 0x1ff))
		return;
	if (!(rCC & CC_I))
	{
		if (m6805.subtype == SUBTYPE_HD63705)
		{
			for (const hd63705_source &src : hd63705_sources)
				if (m6805.pending_interrupts & (1 << src.line))
				{
					m6805.pending_interrupts &= uint16_t(~(1 << src.line));
					take_interrupt(src.line, src.vector);
					break;
				}
		}
		else
		{
			m6805.pending_interrupts &= uint16_t(~1);
			take_interrupt(0, 0xfffa);
		}
	}
	// a masked request costs its entry time at every check until it is taken
	m6805_icount -= 11;
}

void m68705_interrupt()
{
	if (!(m6805.pending_interrupts & 0x03))
		return;
	if (!(rCC & CC_I))
	{
		if (m6805.pending_interrupts & 0x01)
		{
			m6805.pending_interrupts &= uint16_t(~0x01);
			take_interrupt(0, 0xfffa);
		}
		else
		{
			m6805.pending_interrupts &= uint16_t(~0x02);
			take_interrupt(1, 0xfff8);
		}
	}
	m6805_icount -= 11;
}

namespace {

// A request is latched on the change to asserted only.
void line_update(int line, int state)
{
	if (m6805.irq_state[line] == state)
		return;
	m6805.irq_state[line] = state;
	if (state != 0)
		m6805.pending_interrupts |= uint16_t(1 << line);
}

void nmi_update(int state)
{
	if (m6805.nmi_state == state)
		return;
	m6805.nmi_state = state;
	if (state != 0)
		m6805.pending_interrupts |= M6805_NMI_PENDING;
}

/***************************************************************************
    INSTRUCTIONS
***************************************************************************/

enum mode { INH_A, INH_X, IMM, DIR, EXT, IX, IX1, IX2 };

template<int M> inline void get_ea()
{
	if constexpr (M == DIR)
		ea.d = imm8();
	else if constexpr (M == EXT)
		ea.d = imm16();
	else if constexpr (M == IX)
		ea.d = rX;
	else if constexpr (M == IX1)
		ea.d = uint32_t(imm8()) + rX;
	else if constexpr (M == IX2)
		ea.d = uint16_t(imm16() + rX);
}

template<int M> inline uint8_t operand()
{
	if constexpr (M == IMM)
		return imm8();
	get_ea<M>();
	return rd(uint16_t(ea.d));
}

// Read-modify-write operations, column (low nibble) as the template argument; CLR of
// A is the one form that keeps C.
template<int COL, bool CLEAR_KEEPS_C> uint8_t rmw(uint8_t t)
{
	uint8_t r = t;
	if constexpr (COL == 0x0) { r = uint8_t(0 - t); nz(r); set_cc(CC_C, t != 0); }
	else if constexpr (COL == 0x3) { r = uint8_t(~t); nz(r); rCC |= CC_C; }
	else if constexpr (COL == 0x4) { r = uint8_t(t >> 1); nz(r); set_cc(CC_C, t & 1); }
	else if constexpr (COL == 0x6) { r = uint8_t(t >> 1 | carry() << 7); nz(r); set_cc(CC_C, t & 1); }
	else if constexpr (COL == 0x7) { r = uint8_t(t >> 1 | (t & 0x80)); nz(r); set_cc(CC_C, t & 1); }
	else if constexpr (COL == 0x8) { r = uint8_t(t << 1); nz(r); set_cc(CC_C, (t & 0x80) != 0); }
	else if constexpr (COL == 0x9) { r = uint8_t(t << 1 | carry()); nz(r); set_cc(CC_C, (t & 0x80) != 0); }
	else if constexpr (COL == 0xA) { r = uint8_t(t - 1); nz(r); }
	else if constexpr (COL == 0xC) { r = uint8_t(t + 1); nz(r); }
	else if constexpr (COL == 0xD) nz(t);
	else if constexpr (COL == 0xF)
	{
		r = 0;
		rCC = uint8_t((rCC & ~CC_N) | CC_Z);
		if constexpr (!CLEAR_KEEPS_C)
			rCC &= uint8_t(~CC_C);
	}
	return r;
}

constexpr bool rmw_defined(int col)
{
	return !(col == 0x1 || col == 0x2 || col == 0x5 || col == 0xB || col == 0xE);
}

// A taken branch to its own first byte ends the budget.
inline void branch(uint8_t displacement, uint8_t self)
{
	rPC = uint16_t(rPC + int8_t(displacement));
	change_pc();
	if (displacement == self && m6805_icount > 0)
		m6805_icount = 0;
}

// The line BIH and BIL test.
inline bool tested_line()
{
	return (m6805.subtype == SUBTYPE_HD63705 ? m6805.nmi_state : m6805.irq_state[0]) != 0;
}

template<int COND> inline bool condition()
{
	const uint8_t cc = rCC;
	if constexpr (COND == 0x0) return true;
	else if constexpr (COND == 0x1) return false;
	else if constexpr (COND == 0x2) return !(cc & (CC_C | CC_Z));
	else if constexpr (COND == 0x3) return (cc & (CC_C | CC_Z)) != 0;
	else if constexpr (COND == 0x4) return !(cc & CC_C);
	else if constexpr (COND == 0x5) return (cc & CC_C) != 0;
	else if constexpr (COND == 0x6) return !(cc & CC_Z);
	else if constexpr (COND == 0x7) return (cc & CC_Z) != 0;
	else if constexpr (COND == 0x8) return !(cc & CC_H);
	else if constexpr (COND == 0x9) return (cc & CC_H) != 0;
	else if constexpr (COND == 0xA) return !(cc & CC_N);
	else if constexpr (COND == 0xB) return (cc & CC_N) != 0;
	else if constexpr (COND == 0xC) return !(cc & CC_I);
	else if constexpr (COND == 0xD) return (cc & CC_I) != 0;
	else if constexpr (COND == 0xE) return tested_line();
	else return !tested_line();
}

void illegal()
{
	logerror("M6805: illegal opcode\n");
}

uint8_t op_sub(uint8_t a, uint8_t m, uint8_t c)
{
	const uint16_t r = uint16_t(a - m - c);
	nz(uint8_t(r));
	set_cc(CC_C, (r & 0x100) != 0);
	return uint8_t(r);
}

uint8_t op_add(uint8_t a, uint8_t m, uint8_t c)
{
	const uint16_t r = uint16_t(a + m + c);
	nz(uint8_t(r));
	set_cc(CC_H, ((a ^ m ^ r) & 0x10) != 0);
	set_cc(CC_C, (r & 0x100) != 0);
	return uint8_t(r);
}

// Rows 0xA-0xF: register and memory instructions.
template<int OP> void memory_row()
{
	constexpr int col = OP & 0x0f;
	constexpr int m = OP < 0xb0 ? IMM : OP < 0xc0 ? DIR : OP < 0xd0 ? EXT : OP < 0xe0 ? IX2 : OP < 0xf0 ? IX1 : IX;
	if constexpr (m == IMM && (col == 0x7 || col == 0xC || col == 0xF))
		illegal();
	else if constexpr (col == 0x0) rA = op_sub(rA, operand<m>(), 0);
	else if constexpr (col == 0x1) op_sub(rA, operand<m>(), 0);
	else if constexpr (col == 0x2) { const uint8_t v = operand<m>(); rA = op_sub(rA, v, carry()); }
	else if constexpr (col == 0x3) op_sub(rX, operand<m>(), 0);
	else if constexpr (col == 0x4) { rA &= operand<m>(); nz(rA); }
	else if constexpr (col == 0x5) nz(uint8_t(rA & operand<m>()));
	else if constexpr (col == 0x6) { rA = operand<m>(); nz(rA); }
	else if constexpr (col == 0x7) { get_ea<m>(); nz(rA); wr(uint16_t(ea.d), rA); }
	else if constexpr (col == 0x8) { rA ^= operand<m>(); nz(rA); }
	else if constexpr (col == 0x9) { const uint8_t v = operand<m>(); rA = op_add(rA, v, carry()); }
	else if constexpr (col == 0xA) { rA |= operand<m>(); nz(rA); }
	else if constexpr (col == 0xB) rA = op_add(rA, operand<m>(), 0);
	else if constexpr (col == 0xC) { get_ea<m>(); rPC = ea.w.l; change_pc(); }
	else if constexpr (col == 0xD)
	{
		if constexpr (m == IMM)
		{
			const uint8_t displacement = imm8();     // BSR: no busy-loop shortcut
			push16(rPC);
			rPC = uint16_t(rPC + int8_t(displacement));
			change_pc();
		}
		else
		{
			get_ea<m>();
			push16(rPC);
			rPC = ea.w.l;
			change_pc();
		}
	}
	else if constexpr (col == 0xE) { rX = operand<m>(); nz(rX); }
	else { get_ea<m>(); nz(rX); wr(uint16_t(ea.d), rX); }
}

template<int OP> void execute_op()
{
	constexpr int row = OP >> 4, col = OP & 0x0f;
	if constexpr (row == 0x0)
	{
		// BRSETn / BRCLRn
		const uint8_t t = rd(imm8());
		const uint8_t displacement = imm8();
		const bool bit = (t >> (col >> 1)) & 1;
		set_cc(CC_C, bit);
		if (bit == !(col & 1))
			branch(displacement, 0xfd);
	}
	else if constexpr (row == 0x1)
	{
		// BSETn / BCLRn
		ea.d = imm8();
		const uint8_t t = rd(uint16_t(ea.d));
		const uint8_t mask = uint8_t(1 << (col >> 1));
		wr(uint16_t(ea.d), (col & 1) ? uint8_t(t & ~mask) : uint8_t(t | mask));
	}
	else if constexpr (row == 0x2)
	{
		if constexpr (col == 0x1)
			rPC++;                                   // BRN: the operand is not read
		else
		{
			const uint8_t displacement = imm8();
			if (condition<col>())
				branch(displacement, 0xfe);
		}
	}
	else if constexpr (row >= 0x3 && row <= 0x7)
	{
		if constexpr (!rmw_defined(col))
			illegal();
		else if constexpr (row == 0x4)
			rA = rmw<col, true>(rA);
		else if constexpr (row == 0x5)
			rX = rmw<col, false>(rX);
		else
		{
			constexpr int m = row == 0x3 ? DIR : row == 0x6 ? IX1 : IX;
			get_ea<m>();
			const uint16_t address = uint16_t(ea.d);
			if constexpr (col == 0xF)
				wr(address, rmw<col, false>(0));      // CLR writes without reading
			else if constexpr (col == 0xD)
				rmw<col, false>(rd(address));
			else
				wr(address, rmw<col, false>(rd(address)));
		}
	}
	else if constexpr (row == 0x8 || row == 0x9)
	{
		if constexpr (OP == 0x80)
		{
			rCC = pull8();
			rA = pull8();
			rX = pull8();
			rPC = pull16();
			change_pc();
		}
		else if constexpr (OP == 0x81) { rPC = pull16(); change_pc(); }
		else if constexpr (OP == 0x83)
		{
			push16(rPC);
			push8(rX);
			push8(rA);
			push8(rCC);
			rCC |= CC_I;
			load_vector(m6805.subtype == SUBTYPE_HD63705 ? 0x1ffa : 0xfffc);
		}
		else if constexpr (OP == 0x97) rX = rA;
		else if constexpr (OP == 0x98) rCC &= uint8_t(~CC_C);
		else if constexpr (OP == 0x99) rCC |= CC_C;
		else if constexpr (OP == 0x9A) rCC &= uint8_t(~CC_I);
		else if constexpr (OP == 0x9B) rCC |= CC_I;
		else if constexpr (OP == 0x9C) rS = uint16_t(m6805.sp_mask);
		else if constexpr (OP == 0x9D) {}
		else if constexpr (OP == 0x9F) rA = rX;
		else illegal();
	}
	else
		memory_row<OP>();
}

typedef void (*op_handler)();

template<size_t... I>
constexpr std::array<op_handler, 256> make_table(std::index_sequence<I...>)
{
	return { { &execute_op<int(I)>... } };
}

constexpr std::array<op_handler, 256> opcode_table = make_table(std::make_index_sequence<256>());

// Cycles per opcode as the processor documents them; 0 marks an illegal opcode.
constexpr uint8_t documented_cycles[256] =
{
	/*        0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F */
	/* 0 */  10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
	/* 1 */   7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,
	/* 2 */   4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,
	/* 3 */   6,  0,  0,  6,  6,  0,  6,  6,  6,  6,  6,  0,  6,  6,  0,  6,
	/* 4 */   4,  0,  0,  4,  4,  0,  4,  4,  4,  4,  4,  0,  4,  4,  0,  4,
	/* 5 */   4,  0,  0,  4,  4,  0,  4,  4,  4,  4,  4,  0,  4,  4,  0,  4,
	/* 6 */   7,  0,  0,  7,  7,  0,  7,  7,  7,  7,  7,  0,  7,  7,  0,  7,
	/* 7 */   6,  0,  0,  6,  6,  0,  6,  6,  6,  6,  6,  0,  6,  6,  0,  6,
	/* 8 */   9,  6,  0, 11,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
	/* 9 */   0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  0,  2,
	/* A */   2,  2,  2,  2,  2,  2,  2,  0,  2,  2,  2,  2,  0,  8,  2,  0,
	/* B */   4,  4,  4,  4,  4,  4,  4,  5,  4,  4,  4,  4,  3,  7,  4,  5,
	/* C */   5,  5,  5,  5,  5,  5,  5,  6,  5,  5,  5,  5,  4,  8,  5,  6,
	/* D */   6,  6,  6,  6,  6,  6,  6,  7,  6,  6,  6,  6,  5,  9,  6,  7,
	/* E */   5,  5,  5,  5,  5,  5,  5,  6,  5,  5,  5,  5,  4,  8,  5,  6,
	/* F */   4,  4,  4,  4,  4,  4,  4,  5,  4,  4,  4,  4,  3,  7,  4,  5
};

// Illegal opcodes cost ILLEGAL_CYCLES, so that memory full of them still ends a budget.
constexpr std::array<uint8_t, 256> charged_cycles()
{
	std::array<uint8_t, 256> table{};
	for (int op = 0; op < 256; op++)
		table[op] = documented_cycles[op] != 0 ? documented_cycles[op] : uint8_t(M6805_ILLEGAL_CYCLES);
	return table;
}

constexpr std::array<uint8_t, 256> cycle_table = charged_cycles();

}   // anonymous namespace

const uint8_t *const m6805_cycles = cycle_table.data();

/***************************************************************************
    EXECUTE
***************************************************************************/

int m6805_execute(int cycles)
{
	m6805_icount = cycles;
	do
	{
		if (m6805.pending_interrupts != 0)
		{
			if (m6805.subtype == SUBTYPE_M68705)
				m68705_interrupt();
			else
				m6805_interrupt();
		}
		const uint8_t op = opcode_read8(rPC);
		rPC++;
		opcode_table[op]();
		m6805_icount -= cycle_table[op];
	} while (m6805_icount > 0);
	return cycles - m6805_icount;
}

/***************************************************************************
    INIT, RESET, CONTEXT
***************************************************************************/

namespace {

// A new CPU starts from a clear record, not from what the last CPU of the family left.
void m6805_state_register(const char *module, int index)
{
	memset(&m6805, 0, sizeof(m6805));
	state_save_register_memory(module, index, "A", &m6805.a, 1, 1);
	state_save_register_memory(module, index, "PC", &m6805.pc.w.l, 2, 1);
	state_save_register_memory(module, index, "S", &m6805.s.w.l, 2, 1);
	state_save_register_memory(module, index, "X", &m6805.x, 1, 1);
	state_save_register_memory(module, index, "CC", &m6805.cc, 1, 1);
	state_save_register_memory(module, index, "m6805.pending_interrupts", &m6805.pending_interrupts, 2, 1);
	state_save_register_memory(module, index, "m6805.irq_state", m6805.irq_state, 4, 9);
}

}   // anonymous namespace

void m6805_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6805_state_register("m6805", index);
	m6805.irq_callback = irqcallback;
}

void m68705_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6805_state_register("m68705", index);
	m6805.irq_callback = irqcallback;
}

void hd63705_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6805_state_register("hd63705", index);
	m6805.irq_callback = irqcallback;
}

void m6805_reset()
{
	const cpu_irq_callback callback = m6805.irq_callback;
	memset(&m6805, 0, sizeof(m6805));
	m6805.irq_callback = callback;
	m6805.subtype = SUBTYPE_M6805;
	m6805.sp_low = 0x60;
	m6805.sp_mask = 0x7f;
	rS = 0x7f;
	rCC = CC_I;
	load_vector(0xfffe);
}

void m68705_reset()
{
	m6805_reset();
	m6805.subtype = SUBTYPE_M68705;
	rPC = read_word(0xfffe);
}

void hd63705_reset()
{
	m6805_reset();
	m6805.subtype = SUBTYPE_HD63705;
	m6805.sp_low = 0x100;
	m6805.sp_mask = 0x17f;
	load_vector(0x1ffe);
	rS = 0x17f;
}

void m6805_exit() {}

void m6805_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &m6805, sizeof(m6805));
}

void m6805_set_context(void *src)
{
	if (src != nullptr)
	{
		memcpy(&m6805, src, sizeof(m6805));
		rS = uint16_t((rS & m6805.sp_mask) | m6805.sp_low);
	}
}

/***************************************************************************
    SET_INFO, GET_INFO
***************************************************************************/

namespace {

// The registers, the same on every variant; false when the selector is no register.
bool set_register(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + M6805_S: rS = uint16_t((uint16_t(info->i) & m6805.sp_mask) | m6805.sp_low); return true;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + M6805_PC: rPC = uint16_t(info->i); change_pc(); return true;
		case CPUINFO_INT_REGISTER + M6805_CC: rCC = uint8_t(info->i); return true;
		case CPUINFO_INT_REGISTER + M6805_A: rA = uint8_t(info->i); return true;
		case CPUINFO_INT_REGISTER + M6805_X: rX = uint8_t(info->i); return true;
		default: return false;
	}
}

}   // anonymous namespace

void m6805_set_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_INT_INPUT_STATE + 0)
		line_update(0, int32_t(info->i));
	else
		set_register(state, info);
}

void m68705_set_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_INT_INPUT_STATE + 0 || state == CPUINFO_INT_INPUT_STATE + 1)
		line_update(int(state - CPUINFO_INT_INPUT_STATE), int32_t(info->i));
	else
		set_register(state, info);
}

void hd63705_set_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_INPUT_STATE && state <= CPUINFO_INT_INPUT_STATE + 7)
		line_update(int(state - CPUINFO_INT_INPUT_STATE), int32_t(info->i));
	else if (state == CPUINFO_INT_INPUT_STATE + LINE_NMI)
		nmi_update(int32_t(info->i));
	else
		set_register(state, info);
}

void m6805_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(m6805_Regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 4; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 2; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 10; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 12; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;

		case CPUINFO_INT_INPUT_STATE + 0: info->i = m6805.irq_state[0]; break;

		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + M6805_S: info->i = (rS & m6805.sp_mask) | m6805.sp_low; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + M6805_PC: info->i = rPC; break;
		case CPUINFO_INT_REGISTER + M6805_CC: info->i = rCC; break;
		case CPUINFO_INT_REGISTER + M6805_A: info->i = rA; break;
		case CPUINFO_INT_REGISTER + M6805_X: info->i = rX; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m6805_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(m6805_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(m6805_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6805_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m6805_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(m6805_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m6805_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &m6805_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6805"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Motorola 6805"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/m6805/m6805"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_m6805); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "???HINZC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (rCC & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + M6805_PC: cpuinfo_set_text(info, "PC:%04X", rPC); break;
		case CPUINFO_STR_REGISTER + M6805_S: cpuinfo_set_text(info, "S:%02X", rS); break;
		case CPUINFO_STR_REGISTER + M6805_CC: cpuinfo_set_text(info, "CC:%02X", rCC); break;
		case CPUINFO_STR_REGISTER + M6805_A: cpuinfo_set_text(info, "A:%02X", rA); break;
		case CPUINFO_STR_REGISTER + M6805_X: cpuinfo_set_text(info, "X:%02X", rX); break;
		default: break;
	}
}

void m68705_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + 1: info->i = m6805.irq_state[1]; break;
		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m68705_set_info); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m68705_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m68705_reset); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M68705"); break;
		default: m6805_get_info(state, info); break;
	}
}

void hd63705_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_INPUT_STATE && state <= CPUINFO_INT_INPUT_STATE + 7)
	{
		info->i = m6805.irq_state[state - CPUINFO_INT_INPUT_STATE];
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = m6805.nmi_state; break;
		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(hd63705_set_info); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(hd63705_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(hd63705_reset); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("HD63705"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_hd63705); break;
		default: m6805_get_info(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_M6805, m6805_get_info);
CPU_TYPE_REGISTRATION(CPU_M68705, m68705_get_info);
CPU_TYPE_REGISTRATION(CPU_HD63705, hd63705_get_info);
