// Motorola 6809 core: the live record, interrupt entry, the input lines, reset, the
// info functions of the M6809 and M6809E, the addressing modes, every instruction and
// the execute loop with its three opcode pages.
//
// Each opcode's handler is generated from one template per page, which decodes the
// opcode's row and column at compile time; the base cycle counts sit in one table per
// page, and the handlers take off only the variable extras (indexed forms, stack
// transfers, RTI's entire state, taken long branches).
#include "m6809.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "cpu/m6809/m6809alu.h"
#include "cpu/m6809/m6809regs.h"
#include "cpu/m6809/m6809stack.h"
#include "cpuint.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t m6809_icount;

namespace {

m6809_Regs m6809;
reg_pair ea;            // effective address of the current instruction

#define rPC m6809.pc.w.l
#define rS m6809.s.w.l
#define rU m6809.u.w.l
#define rX m6809.x.w.l
#define rY m6809.y.w.l
#define rD m6809.d.w.l
#define rA m6809.d.b.h
#define rB m6809.d.b.l
#define rDP m6809.dp.b.h
#define rCC m6809.cc

constexpr uint8_t CC_C = M6809_CC_C, CC_V = M6809_CC_V, CC_Z = M6809_CC_Z, CC_N = M6809_CC_N;
constexpr uint8_t CC_I = M6809_CC_I, CC_H = M6809_CC_H, CC_F = M6809_CC_F, CC_E = M6809_CC_E;

const char *const credits = "Motorola 6809 core\nM6809 and M6809E instruction sets with documented cycle counts";

/***************************************************************************
    MEMORY AND STACK
***************************************************************************/

inline uint8_t rd(uint16_t address) { return program_read_byte_8(address); }
inline void wr(uint16_t address, uint8_t data) { program_write_byte_8(address, data); }

// Opcode bytes through the opcode window, operand bytes through the operand window;
// an address outside the window is read through the accessors.
inline uint8_t m6809_read_op(uint16_t address) { return opcode_read8(address); }
inline uint8_t m6809_read_arg(uint16_t address) { return operand_read8(address); }

inline uint8_t imm8()
{
	uint8_t v = m6809_read_arg(rPC);
	rPC++;
	return v;
}

inline uint16_t imm16()
{
	uint16_t v = uint16_t(m6809_read_arg(rPC) << 8 | m6809_read_arg(uint16_t(rPC + 1)));
	rPC += 2;
	return v;
}

inline void change_pc() { memory_set_opbase(m6809.pc.d); }

using m6809_stack::push8;
using m6809_stack::pull16;
using m6809_stack::push16;

void push_entire_state() { m6809_stack::push_entire_state(m6809); }

void load_vector(uint16_t vector)
{
	rPC = m6809_read_word(vector);
	change_pc();
}

/***************************************************************************
    CONDITION CODES
***************************************************************************/

// The family's shared rules (m6809alu.h) applied to this core's CC.
inline void set_cc(uint8_t mask, bool on) { m6809_alu::set(rCC, mask, on); }
inline void nz8(uint8_t r) { m6809_alu::nz8(rCC, r); }
inline void nz16(uint16_t r) { m6809_alu::nz16(rCC, r); }
inline void nz8_v0(uint8_t r) { m6809_alu::nz8_v0(rCC, r); }
inline void nz16_v0(uint16_t r) { m6809_alu::nz16_v0(rCC, r); }
inline uint8_t carry() { return rCC & CC_C; }
inline uint8_t op_sub(uint8_t a, uint8_t m, uint8_t c) { return m6809_alu::sub8(rCC, a, m, c); }
inline uint8_t op_add(uint8_t a, uint8_t m, uint8_t c) { return m6809_alu::add8(rCC, a, m, c); }
inline uint16_t op_sub16(uint16_t a, uint16_t m) { return m6809_alu::sub16(rCC, a, m); }
inline uint16_t op_add16(uint16_t a, uint16_t m) { return m6809_alu::add16(rCC, a, m); }
template<int COL> inline uint8_t rmw(uint8_t t) { return m6809_alu::rmw<COL>(rCC, t); }

/***************************************************************************
    INTERRUPTS
***************************************************************************/

}   // anonymous namespace

uint16_t m6809_read_word(uint16_t address)
{
	uint16_t hi = rd(address);
	return uint16_t(hi << 8 | rd(uint16_t(address + 1)));
}

void m6809_write_word(uint16_t address, uint16_t value)
{
	wr(address, uint8_t(value >> 8));
	wr(uint16_t(address + 1), uint8_t(value));
}

void m6809_check_irq_lines()
{
	if (m6809.irq_state[M6809_IRQ_LINE] || m6809.irq_state[M6809_FIRQ_LINE])
		m6809.int_state &= uint8_t(~M6809_SYNC);

	if (m6809.irq_state[M6809_FIRQ_LINE] && !(rCC & CC_F))
	{
		if (m6809.int_state & M6809_CWAI)
		{
			m6809.int_state &= uint8_t(~M6809_CWAI);
			m6809.owed_cycles += 7;
		}
		else
		{
			rCC &= uint8_t(~CC_E);
			push16(rS, rPC);
			push8(rS, rCC);
			m6809.owed_cycles += 10;
		}
		rCC |= CC_F | CC_I;
		load_vector(0xfff6);
		if (m6809.irq_ack_callback != nullptr)
			(*m6809.irq_ack_callback)(M6809_FIRQ_LINE);
	}
	else if (m6809.irq_state[M6809_IRQ_LINE] && !(rCC & CC_I))
	{
		if (m6809.int_state & M6809_CWAI)
		{
			m6809.int_state &= uint8_t(~M6809_CWAI);
			m6809.owed_cycles += 7;
		}
		else
		{
			rCC |= CC_E;
			push_entire_state();
			m6809.owed_cycles += 19;
		}
		rCC |= CC_I;
		load_vector(0xfff8);
		if (m6809.irq_ack_callback != nullptr)
			(*m6809.irq_ack_callback)(M6809_IRQ_LINE);
	}
}

void m6809_set_irq_line(int line, int state)
{
	if (line == LINE_NMI)
	{
		if (m6809.nmi_state == uint8_t(state))
			return;
		m6809.nmi_state = uint8_t(state);
		if (state == 0 || !(m6809.int_state & M6809_LDS))
			return;
		m6809.int_state &= uint8_t(~M6809_SYNC);
		if (m6809.int_state & M6809_CWAI)
		{
			m6809.int_state &= uint8_t(~(M6809_CWAI | M6809_SYNC));
			m6809.owed_cycles += 7;
		}
		else
		{
			rCC |= CC_E;
			push_entire_state();
			m6809.owed_cycles += 19;
		}
		rCC |= CC_F | CC_I;
		load_vector(0xfffc);
	}
	else if (line == M6809_IRQ_LINE || line == M6809_FIRQ_LINE)
	{
		m6809.irq_state[line] = uint8_t(state);
		if (state != 0)
			m6809_check_irq_lines();
	}
}

namespace {

/***************************************************************************
    ADDRESSING MODES
***************************************************************************/

// The register an indexed postbyte names in bits 6-5.
inline uint16_t &index_reg(uint8_t postbyte)
{
	switch ((postbyte >> 5) & 3)
	{
		case 0: return rX;
		case 1: return rY;
		case 2: return rU;
		default: return rS;
	}
}

void m6809_fetch_indexed_ea()
{
	const uint8_t pb = imm8();
	uint16_t &r = index_reg(pb);
	if (!(pb & 0x80))
	{
		ea.d = uint16_t(r + ((pb & 0x0f) - (pb & 0x10)));
		m6809_icount -= 1;
		return;
	}
	uint16_t address;
	int cycles;
	switch (pb & 0x0f)
	{
		case 0x0: address = r; r++; cycles = 2; break;
		case 0x1: address = r; r += 2; cycles = 3; break;
		case 0x2: r--; address = r; cycles = 2; break;
		case 0x3: r -= 2; address = r; cycles = 3; break;
		case 0x4: address = r; cycles = 0; break;
		case 0x5: address = uint16_t(r + int8_t(rB)); cycles = 1; break;
		case 0x6: address = uint16_t(r + int8_t(rA)); cycles = 1; break;
		case 0x8: address = uint16_t(r + int8_t(imm8())); cycles = 1; break;
		case 0x9: address = uint16_t(r + imm16()); cycles = 4; break;
		case 0xb: address = uint16_t(r + rD); cycles = 4; break;
		case 0xc: { int8_t o = int8_t(imm8()); address = uint16_t(rPC + o); cycles = 1; break; }
		case 0xd: { uint16_t o = imm16(); address = uint16_t(rPC + o); cycles = 5; break; }
		case 0xf: address = imm16(); cycles = 5; break;
		default: ea.d = 0; return;            // 0x7, 0xA, 0xE: no such form
	}
	if (pb & 0x10)
	{
		address = m6809_read_word(address);
		cycles += 3;
	}
	ea.d = address;
	m6809_icount -= cycles;
}

// Modes of rows 0x8-0xF by bits 5-4 of the opcode, and of the read-modify-write rows.
enum mode { IMM = 0, DIR = 1, IDX = 2, EXT = 3 };

template<int M> inline void get_ea()
{
	if constexpr (M == DIR)
		ea.d = m6809.dp.d | imm8();
	else if constexpr (M == IDX)
		m6809_fetch_indexed_ea();
	else if constexpr (M == EXT)
		ea.d = imm16();
}

template<int M> inline uint8_t operand8()
{
	if constexpr (M == IMM)
		return imm8();
	get_ea<M>();
	return rd(uint16_t(ea.d));
}

template<int M> inline uint16_t operand16()
{
	if constexpr (M == IMM)
		return imm16();
	get_ea<M>();
	return m6809_read_word(uint16_t(ea.d));
}

// Stores; the immediate forms write over their own operand field.
template<int M> inline void store8(uint8_t v)
{
	if constexpr (M == IMM)
	{
		ea.d = rPC;
		rPC += 1;
	}
	else
		get_ea<M>();
	nz8_v0(v);
	wr(uint16_t(ea.d), v);
}

template<int M> inline void store16(uint16_t v)
{
	if constexpr (M == IMM)
	{
		ea.d = rPC;
		rPC += 2;
	}
	else
		get_ea<M>();
	nz16_v0(v);
	m6809_write_word(uint16_t(ea.d), v);
}

/***************************************************************************
    BRANCHES
***************************************************************************/

inline bool condition(int cond) { return m6809_alu::condition(rCC, cond); }

// A branch to itself ends the budget.
inline void busy_loop_shortcut()
{
	if (m6809_icount > 0)
		m6809_icount = 0;
}

template<int COND> void short_branch()
{
	if constexpr (COND == 1)
		rPC++;                                  // BRN: the offset is not read
	else
	{
		const uint8_t offset = imm8();
		if (condition(COND))
		{
			rPC = uint16_t(rPC + int8_t(offset));
			change_pc();
			if (COND == 0 && offset == 0xfe)
				busy_loop_shortcut();
		}
	}
}

// LBRA (COND 0, opcode 0x16) and the long conditional branches of page 2.
template<int COND> void long_branch()
{
	ea.d = imm16();
	if constexpr (COND == 1)
		return;
	if (condition(COND))
	{
		rPC = uint16_t(rPC + ea.w.l);
		if constexpr (COND != 0)
			m6809_icount -= 1;
		change_pc();
		if (COND == 0 && ea.w.l == 0xfffd)
			busy_loop_shortcut();
	}
}

/***************************************************************************
    REGISTER TRANSFERS AND STACK TRANSFERS
***************************************************************************/

// TFR/EXG register codes: 0 D, 1 X, 2 Y, 3 U, 4 S, 5 PC, 8 A, 9 B, 10 CC, 11 DP.
uint16_t transfer_read(int code)
{
	switch (code)
	{
		case 0x0: return rD;
		case 0x1: return rX;
		case 0x2: return rY;
		case 0x3: return rU;
		case 0x4: return rS;
		case 0x5: return rPC;
		case 0x8: return rA;
		case 0x9: return rB;
		case 0xa: return rCC;
		case 0xb: return rDP;
		default: return 0xff;
	}
}

void transfer_write(int code, uint16_t v)
{
	switch (code)
	{
		case 0x0: rD = v; break;
		case 0x1: rX = v; break;
		case 0x2: rY = v; break;
		case 0x3: rU = v; break;
		case 0x4: rS = v; break;
		case 0x5: rPC = v; change_pc(); break;
		case 0x8: rA = uint8_t(v); break;
		case 0x9: rB = uint8_t(v); break;
		case 0xa: rCC = uint8_t(v); break;
		case 0xb: rDP = uint8_t(v); break;
		default: break;
	}
}

template<bool EXCHANGE> void transfer()
{
	const uint8_t pb = imm8();
	const int first = pb >> 4, second = pb & 0x0f;
	uint16_t v1 = 0xff, v2 = 0xff;
	if (!((first ^ second) & 0x08))
	{
		v1 = transfer_read(first);
		v2 = transfer_read(second);
	}
	if constexpr (EXCHANGE)
		transfer_write(first, v2);
	transfer_write(second, v1);
}

/***************************************************************************
    OTHER INSTRUCTIONS
***************************************************************************/

void illegal()
{
	logerror("M6809: illegal opcode at %04x\n", rPC);
}

void daa() { rA = m6809_alu::daa(rCC, rA); }

void cwai()
{
	const uint8_t mask = imm8();
	rCC = uint8_t((rCC & mask) | CC_E);
	push_entire_state();
	m6809.int_state |= M6809_CWAI;
	m6809_check_irq_lines();
	if ((m6809.int_state & M6809_CWAI) && m6809_icount > 0)
		m6809_icount = 0;
}

void sync()
{
	m6809.int_state |= M6809_SYNC;
	m6809_check_irq_lines();
	if ((m6809.int_state & M6809_SYNC) && m6809_icount > 0)
		m6809_icount = 0;
}

// SWI (mask F and I), SWI2 and SWI3 (masks unchanged).
template<uint16_t VECTOR> void software_interrupt()
{
	rCC |= CC_E;
	push_entire_state();
	if constexpr (VECTOR == 0xfffa)
		rCC |= CC_F | CC_I;
	load_vector(VECTOR);
}

/***************************************************************************
    OPCODE PAGES
***************************************************************************/

typedef void (*op_handler)();

// Read-modify-write on memory (modes DIR, IDX, EXT) or on A or B.
template<int COL, int M> void rmw_memory()
{
	get_ea<M>();
	const uint16_t address = uint16_t(ea.w.l);
	if constexpr (COL == 0xF)
	{
		rd(address);                            // CLR reads before it writes
		wr(address, rmw<COL>(0));
	}
	else if constexpr (COL == 0xD)
		rmw<COL>(rd(address));
	else
		wr(address, rmw<COL>(rd(address)));
}

// Row and column of a read-modify-write opcode: undefined columns and the undefined
// NEG twin of the inherent and indexed rows.
constexpr bool rmw_defined(int op)
{
	const int col = op & 0x0f, row = op >> 4;
	if (col == 0x2 || col == 0x5 || col == 0xB)
		return false;
	if (col == 0x1)
		return row == 0;
	if (col == 0xE)
		return row == 0 || row == 6 || row == 7;
	return true;
}

// Rows 0x8-0xF: A side (0x80-0xBF) and B side (0xC0-0xFF), mode in bits 5-4.
template<int OP> void memory_row()
{
	constexpr int col = OP & 0x0f;
	constexpr int m = (OP >> 4) & 3;
	constexpr bool side_b = OP >= 0xc0;
	uint8_t &acc = side_b ? rB : rA;
	if constexpr (col == 0x0) acc = op_sub(acc, operand8<m>(), 0);
	else if constexpr (col == 0x1) op_sub(acc, operand8<m>(), 0);
	else if constexpr (col == 0x2) { const uint8_t v = operand8<m>(); acc = op_sub(acc, v, carry()); }
	else if constexpr (col == 0x3)
	{
		const uint16_t v = operand16<m>();
		rD = side_b ? op_add16(rD, v) : op_sub16(rD, v);
	}
	else if constexpr (col == 0x4) { acc &= operand8<m>(); nz8_v0(acc); }
	else if constexpr (col == 0x5) nz8_v0(uint8_t(acc & operand8<m>()));
	else if constexpr (col == 0x6) { acc = operand8<m>(); nz8_v0(acc); }
	else if constexpr (col == 0x7) store8<m>(acc);
	else if constexpr (col == 0x8) { acc ^= operand8<m>(); nz8_v0(acc); }
	else if constexpr (col == 0x9) { const uint8_t v = operand8<m>(); acc = op_add(acc, v, carry()); }
	else if constexpr (col == 0xA) { acc |= operand8<m>(); nz8_v0(acc); }
	else if constexpr (col == 0xB) acc = op_add(acc, operand8<m>(), 0);
	else if constexpr (col == 0xC)
	{
		if constexpr (side_b) { rD = operand16<m>(); nz16_v0(rD); }
		else op_sub16(rX, operand16<m>());
	}
	else if constexpr (col == 0xD)
	{
		if constexpr (side_b)
			store16<m>(rD);
		else if constexpr (m == IMM)
		{
			const int8_t offset = int8_t(imm8());    // BSR
			push16(rS, rPC);
			rPC = uint16_t(rPC + offset);
			change_pc();
		}
		else
		{
			get_ea<m>();                             // JSR
			push16(rS, rPC);
			rPC = ea.w.l;
			change_pc();
		}
	}
	else if constexpr (col == 0xE)
	{
		uint16_t &r = side_b ? rU : rX;
		r = operand16<m>();
		nz16_v0(r);
	}
	else
		store16<m>(side_b ? rU : rX);
}

template<int OP> void page1_op()
{
	constexpr int row = OP >> 4, col = OP & 0x0f;
	if constexpr (row == 0x0 || row == 0x6 || row == 0x7)
	{
		constexpr int m = row == 0x0 ? DIR : row == 0x6 ? IDX : EXT;
		if constexpr (!rmw_defined(OP))
			illegal();
		else if constexpr (col == 0xE)
		{
			get_ea<m>();                                 // JMP
			rPC = ea.w.l;
			change_pc();
		}
		else
			rmw_memory<col, m>();
	}
	else if constexpr (row == 0x4 || row == 0x5)
	{
		if constexpr (!rmw_defined(OP) || col == 0xE)
			illegal();
		else if constexpr (row == 0x4)
			rA = rmw<col>(rA);
		else
			rB = rmw<col>(rB);
	}
	else if constexpr (row == 0x1)
	{
		if constexpr (OP == 0x12) {}                      // NOP
		else if constexpr (OP == 0x13) sync();
		else if constexpr (OP == 0x16) long_branch<0>();
		else if constexpr (OP == 0x17)
		{
			const uint16_t offset = imm16();             // LBSR
			ea.d = offset;
			push16(rS, rPC);
			rPC = uint16_t(rPC + offset);
			change_pc();
		}
		else if constexpr (OP == 0x19) daa();
		else if constexpr (OP == 0x1A) { rCC |= imm8(); m6809_check_irq_lines(); }
		else if constexpr (OP == 0x1C) { rCC &= imm8(); m6809_check_irq_lines(); }
		else if constexpr (OP == 0x1D) { rA = (rB & 0x80) ? 0xff : 0x00; nz16(rD); }
		else if constexpr (OP == 0x1E) transfer<true>();
		else if constexpr (OP == 0x1F) transfer<false>();
		else illegal();                                  // 0x10 and 0x11 are dispatched by the loop
	}
	else if constexpr (row == 0x2)
		short_branch<col>();
	else if constexpr (row == 0x3)
	{
		if constexpr (col <= 0x3)
		{
			m6809_fetch_indexed_ea();
			if constexpr (col == 0x0) { rX = ea.w.l; set_cc(CC_Z, rX == 0); }
			else if constexpr (col == 0x1) { rY = ea.w.l; set_cc(CC_Z, rY == 0); }
			else if constexpr (col == 0x2) { rS = ea.w.l; m6809.int_state |= M6809_LDS; }
			else rU = ea.w.l;
		}
		else if constexpr (col == 0x4) m6809_stack::push_registers<false>(m6809, imm8(), m6809_icount);
		else if constexpr (col == 0x5) m6809_stack::pull_registers<false>(m6809, imm8(), m6809_icount, change_pc, m6809_check_irq_lines);
		else if constexpr (col == 0x6) m6809_stack::push_registers<true>(m6809, imm8(), m6809_icount);
		else if constexpr (col == 0x7) m6809_stack::pull_registers<true>(m6809, imm8(), m6809_icount, change_pc, m6809_check_irq_lines);
		else if constexpr (col == 0x9) { rPC = pull16(rS); change_pc(); }
		else if constexpr (col == 0xA) rX = uint16_t(rX + rB);
		else if constexpr (col == 0xB) m6809_stack::rti(m6809, m6809_icount, change_pc, m6809_check_irq_lines);
		else if constexpr (col == 0xC) cwai();
		else if constexpr (col == 0xD) { rD = uint16_t(rA * rB); set_cc(CC_Z, rD == 0); set_cc(CC_C, (rD & 0x80) != 0); }
		else if constexpr (col == 0xF) software_interrupt<0xfffa>();
		else illegal();
	}
	else
		memory_row<OP>();
}

// Page 2 (after 0x10): long conditional branches, SWI2, CMPD, CMPY, LDY, STY, LDS, STS.
template<int OP> void page2_op()
{
	constexpr int col = OP & 0x0f;
	constexpr int m = (OP >> 4) & 3;
	if constexpr (OP >= 0x21 && OP <= 0x2f)
		long_branch<col>();
	else if constexpr (OP == 0x3f)
		software_interrupt<0xfff4>();
	else if constexpr (OP >= 0x80 && col == 0x3 && OP < 0xc0)
		op_sub16(rD, operand16<m>());
	else if constexpr (OP >= 0x80 && col == 0xC && OP < 0xc0)
		op_sub16(rY, operand16<m>());
	else if constexpr (OP >= 0x80 && col == 0xE)
	{
		if constexpr (OP < 0xc0) { rY = operand16<m>(); nz16_v0(rY); }
		else { rS = operand16<m>(); nz16_v0(rS); m6809.int_state |= M6809_LDS; }
	}
	else if constexpr (OP >= 0x80 && col == 0xF)
		store16<m>(OP < 0xc0 ? rY : rS);
	else
		illegal();
}

// Page 3 (after 0x11): SWI3, CMPU, CMPS.
template<int OP> void page3_op()
{
	constexpr int col = OP & 0x0f;
	constexpr int m = (OP >> 4) & 3;
	if constexpr (OP == 0x3f)
		software_interrupt<0xfff2>();
	else if constexpr (OP >= 0x80 && OP < 0xc0 && col == 0x3)
		op_sub16(rU, operand16<m>());
	else if constexpr (OP >= 0x80 && OP < 0xc0 && col == 0xC)
		op_sub16(rS, operand16<m>());
	else
		illegal();
}

template<template<int> class Op, size_t... I>
constexpr std::array<op_handler, 256> make_page(std::index_sequence<I...>)
{
	return { { &Op<int(I)>::run... } };
}

template<int OP> struct page1_entry { static void run() { page1_op<OP>(); } };
template<int OP> struct page2_entry { static void run() { page2_op<OP>(); } };
template<int OP> struct page3_entry { static void run() { page3_op<OP>(); } };

constexpr std::array<op_handler, 256> page1 = make_page<page1_entry>(std::make_index_sequence<256>());
constexpr std::array<op_handler, 256> page2 = make_page<page2_entry>(std::make_index_sequence<256>());
constexpr std::array<op_handler, 256> page3 = make_page<page3_entry>(std::make_index_sequence<256>());

}   // anonymous namespace

// Base cycle counts of page 1; the prefixes 0x10 and 0x11 have none of their own.
const uint8_t m6809_cycles_page1[256] =
{
	/*        0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F */
	/* 0 */   6,  6,  2,  6,  6,  2,  6,  6,  6,  6,  6,  2,  6,  6,  3,  6,
	/* 1 */   0,  0,  2,  4,  2,  2,  5,  9,  2,  2,  3,  2,  3,  2,  8,  6,
	/* 2 */   3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
	/* 3 */   4,  4,  4,  4,  5,  5,  5,  5,  2,  5,  3,  6, 20, 11,  2, 19,
	/* 4 */   2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,
	/* 5 */   2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,
	/* 6 */   6,  2,  2,  6,  6,  2,  6,  6,  6,  6,  6,  2,  6,  6,  3,  6,
	/* 7 */   7,  2,  2,  7,  7,  2,  7,  7,  7,  7,  7,  2,  7,  7,  4,  7,
	/* 8 */   2,  2,  2,  4,  2,  2,  2,  2,  2,  2,  2,  2,  4,  7,  3,  2,
	/* 9 */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  6,  7,  5,  5,
	/* A */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  6,  7,  5,  5,
	/* B */   5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  5,  7,  8,  6,  6,
	/* C */   2,  2,  2,  4,  2,  2,  2,  2,  2,  2,  2,  2,  3,  2,  3,  3,
	/* D */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5,
	/* E */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5,
	/* F */   5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  5,  6,  6,  6,  6
};

namespace {

// Pages 2 and 3: the listed opcodes with their counts (prefix included); every other
// byte is undefined and charged the 2 cycles of an undefined page-1 opcode, so that
// a run of them still ends the budget.
struct page_count { uint8_t op; uint8_t cycles; };

template<size_t N>
constexpr std::array<uint8_t, 256> page_cycles(const page_count (&list)[N])
{
	std::array<uint8_t, 256> table{};
	for (uint8_t &c : table)
		c = 2;
	for (const page_count &p : list)
		table[p.op] = p.cycles;
	return table;
}

constexpr page_count page2_list[] =
{
	{ 0x21, 5 }, { 0x22, 5 }, { 0x23, 5 }, { 0x24, 5 }, { 0x25, 5 }, { 0x26, 5 }, { 0x27, 5 }, { 0x28, 5 },
	{ 0x29, 5 }, { 0x2a, 5 }, { 0x2b, 5 }, { 0x2c, 5 }, { 0x2d, 5 }, { 0x2e, 5 }, { 0x2f, 5 },
	{ 0x3f, 20 },
	{ 0x83, 5 }, { 0x93, 7 }, { 0xa3, 7 }, { 0xb3, 8 },
	{ 0x8c, 5 }, { 0x9c, 7 }, { 0xac, 7 }, { 0xbc, 8 },
	{ 0x8e, 4 }, { 0x9e, 6 }, { 0xae, 6 }, { 0xbe, 7 },
	{ 0x8f, 4 }, { 0x9f, 6 }, { 0xaf, 6 }, { 0xbf, 7 },
	{ 0xce, 4 }, { 0xde, 6 }, { 0xee, 6 }, { 0xfe, 7 },
	{ 0xcf, 4 }, { 0xdf, 6 }, { 0xef, 6 }, { 0xff, 7 }
};

constexpr page_count page3_list[] =
{
	{ 0x3f, 20 },
	{ 0x83, 5 }, { 0x93, 7 }, { 0xa3, 7 }, { 0xb3, 8 },
	{ 0x8c, 5 }, { 0x9c, 7 }, { 0xac, 7 }, { 0xbc, 8 }
};

constexpr std::array<uint8_t, 256> page2_cycles = page_cycles(page2_list);
constexpr std::array<uint8_t, 256> page3_cycles = page_cycles(page3_list);

}   // anonymous namespace

const uint8_t *const m6809_cycles_page2 = page2_cycles.data();
const uint8_t *const m6809_cycles_page3 = page3_cycles.data();

/***************************************************************************
    EXECUTE
***************************************************************************/

int m6809_execute(int cycles)
{
	m6809_icount = cycles - m6809.owed_cycles;
	m6809.owed_cycles = 0;

	if (m6809.int_state & (M6809_CWAI | M6809_SYNC))
	{
		m6809_icount = 0;
		return cycles;
	}

	do
	{
		m6809.ppc = m6809.pc;
		const uint8_t op = m6809_read_op(rPC);
		rPC++;
		m6809.opcode = op;
		if (op == 0x10 || op == 0x11)
		{
			// the second byte selects the instruction and its count, which includes the prefix
			const uint8_t op2 = m6809_read_op(rPC);
			rPC++;
			if (op == 0x10)
			{
				page2[op2]();
				m6809_icount -= page2_cycles[op2];
			}
			else
			{
				page3[op2]();
				m6809_icount -= page3_cycles[op2];
			}
		}
		else
		{
			page1[op]();
			m6809_icount -= m6809_cycles_page1[op];
		}
	} while (m6809_icount > 0);

	m6809_icount -= m6809.owed_cycles;
	m6809.owed_cycles = 0;
	return cycles - m6809_icount;
}

/***************************************************************************
    INIT, RESET, CONTEXT
***************************************************************************/

void m6809_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	// a new CPU starts from a clear record, not from what the last CPU of the family left
	memset(&m6809, 0, sizeof(m6809));
	const char *const module = "m6809";
	state_save_register_memory(module, index, "PC", &m6809.pc.w.l, 2, 1);
	state_save_register_memory(module, index, "PPC", &m6809.ppc.w.l, 2, 1);
	state_save_register_memory(module, index, "D", &m6809.d.w.l, 2, 1);
	state_save_register_memory(module, index, "DP", &m6809.dp.b.h, 1, 1);
	state_save_register_memory(module, index, "U", &m6809.u.w.l, 2, 1);
	state_save_register_memory(module, index, "S", &m6809.s.w.l, 2, 1);
	state_save_register_memory(module, index, "X", &m6809.x.w.l, 2, 1);
	state_save_register_memory(module, index, "Y", &m6809.y.w.l, 2, 1);
	state_save_register_memory(module, index, "CC", &m6809.cc, 1, 1);
	state_save_register_memory(module, index, "m6809.irq_state", m6809.irq_state, 1, 2);
	state_save_register_memory(module, index, "m6809.int_state", &m6809.int_state, 1, 1);
	state_save_register_memory(module, index, "m6809.nmi_state", &m6809.nmi_state, 1, 1);
	m6809.irq_ack_callback = irqcallback;
}

void m6809_reset()
{
	m6809.int_state = 0;
	m6809.nmi_state = 0;
	m6809.irq_state[0] = 0;
	m6809.irq_state[1] = 0;
	m6809.dp.d = 0;
	rCC |= CC_F | CC_I;
	load_vector(0xfffe);
}

void m6809_exit() {}

void m6809_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &m6809, sizeof(m6809));
}

void m6809_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&m6809, src, sizeof(m6809));
	change_pc();
	m6809_check_irq_lines();
}

/***************************************************************************
    SET_INFO, GET_INFO
***************************************************************************/

void m6809_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + M6809_IRQ_LINE: m6809_set_irq_line(M6809_IRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + M6809_FIRQ_LINE: m6809_set_irq_line(M6809_FIRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: m6809_set_irq_line(LINE_NMI, int(info->i)); break;

		default: m6809_regs::set_info(m6809, state, info->i, change_pc, m6809_check_irq_lines); break;
	}
}

void m6809_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(m6809_Regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 5; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 2; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 19; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;

		case CPUINFO_INT_INPUT_STATE + M6809_IRQ_LINE: info->i = m6809.irq_state[M6809_IRQ_LINE]; break;
		case CPUINFO_INT_INPUT_STATE + M6809_FIRQ_LINE: info->i = m6809.irq_state[M6809_FIRQ_LINE]; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = m6809.nmi_state; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m6809_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(m6809_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(m6809_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6809_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m6809_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(m6809_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m6809_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &m6809_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6809"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Motorola 6809"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.11"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/m6809/m6809"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		default: m6809_regs::get_info(m6809, state, info); break;
	}
}

void m6809e_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 4; break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6809E"); break;
		default: m6809_get_info(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_M6809, m6809_get_info);
CPU_TYPE_REGISTRATION(CPU_M6809E, m6809e_get_info);
