// The M37710 instruction set as one definition over the mode set K = 2 x M + X: bus
// accesses, the addressing modes with their wraps and extra cycles, the operations at
// 8 or 16 bits on accumulator A or B, and the three opcode maps. Each mode set's source
// (m37710m0.cpp to m37710m3.cpp) instantiates the maps for its K, so every handler has
// its widths built in.
#pragma once

#include <array>
#include <utility>

#include "m37710.h"

namespace m37710ops {

#define M37710_INLINE inline __attribute__((always_inline))

inline m37710i_cpu_struct &cpu = m37710i_cpu;

template<int K> constexpr bool M16 = K < 2;            // 16-bit accumulators and memory operands
template<int K> constexpr bool X16 = (K & 1) == 0;     // 16-bit index registers
template<int K> constexpr int MW = M16<K> ? 2 : 1;
template<int K> constexpr int XW = X16<K> ? 2 : 1;
template<int W> constexpr uint32_t MASK = W == 2 ? 0xffff : 0xff;

typedef std::array<m37710_opcode_handler, 256> opcode_map;

/***************************************************************************
    BUS
***************************************************************************/

M37710_INLINE uint32_t rd8(uint32_t address) { return program_read_byte_16le(address & 0xffffff); }
M37710_INLINE void wr8(uint32_t address, uint32_t data) { program_write_byte_16le(address & 0xffffff, uint8_t(data)); }

// A word at an even address is one bus access; at an odd one two byte accesses, the
// second address wrapping only at 24 bits.
M37710_INLINE uint32_t rd16(uint32_t address)
{
	address &= 0xffffff;
	if (!(address & 1))
		return program_read_word_16le(address);
	uint32_t low = rd8(address);
	return low | rd8(address + 1) << 8;
}

M37710_INLINE void wr16(uint32_t address, uint32_t data)
{
	address &= 0xffffff;
	if (!(address & 1))
	{
		program_write_word_16le(address, uint16_t(data));
		return;
	}
	wr8(address, data & 0xff);
	wr8(address + 1, (data >> 8) & 0xff);
}

M37710_INLINE uint32_t rd24(uint32_t address)
{
	uint32_t low = rd16(address);
	return low | rd8(address + 2) << 16;
}

template<int W> M37710_INLINE uint32_t rd(uint32_t address)
{
	if constexpr (W == 2)
		return rd16(address);
	else
		return rd8(address);
}

template<int W> M37710_INLINE void wr(uint32_t address, uint32_t data)
{
	if constexpr (W == 2)
		wr16(address, data);
	else
		wr8(address, data);
}

// Operand bytes follow the program counter in the program bank.
M37710_INLINE uint32_t fetch8()
{
	uint32_t v = rd8(cpu.pb | (cpu.pc & 0xffff));
	cpu.pc++;
	return v;
}

M37710_INLINE uint32_t fetch16()
{
	uint32_t v = rd16(cpu.pb | (cpu.pc & 0xffff));
	cpu.pc += 2;
	return v;
}

M37710_INLINE uint32_t fetch24()
{
	uint32_t v = rd24(cpu.pb | (cpu.pc & 0xffff));
	cpu.pc += 3;
	return v;
}

template<int W> M37710_INLINE uint32_t fetch()
{
	if constexpr (W == 2)
		return fetch16();
	else
		return fetch8();
}

/***************************************************************************
    FLAGS AND STACK
***************************************************************************/

template<int W> M37710_INLINE void set_nz(uint32_t r)
{
	cpu.flag_n = W == 2 ? r >> 8 : r;
	cpu.flag_z = r;
}

M37710_INLINE void push8(uint32_t v)
{
	wr8(cpu.s, v);
	cpu.s = (cpu.s - 1) & 0xffff;
}

M37710_INLINE uint32_t pull8()
{
	cpu.s = (cpu.s + 1) & 0xffff;
	return rd8(cpu.s);
}

template<int W> M37710_INLINE void push(uint32_t v)
{
	if constexpr (W == 2)
		push8((v >> 8) & 0xff);
	push8(v & 0xff);
}

template<int W> M37710_INLINE uint32_t pull()
{
	uint32_t v = pull8();
	if constexpr (W == 2)
		v |= pull8() << 8;
	return v;
}

M37710_INLINE void charge(int cycles) { m37710_icount -= cycles; }

/***************************************************************************
    ADDRESSING MODES
***************************************************************************/

enum am
{
	IMM,    // #
	DIR,    // d
	DX,     // d,X
	DY,     // d,Y
	DI,     // (d)
	DXI,    // (d,X)
	DIY,    // (d),Y
	DL,     // [d]
	DLY,    // [d],Y
	ABS,    // a
	AX,     // a,X
	AY,     // a,Y
	AL,     // al
	ALX,    // al,X
	SR,     // d,S
	SRIY,   // (d,S),Y
	ACC     // the accumulator (read-modify-write forms)
};

M37710_INLINE uint32_t direct(uint32_t offset) { return (cpu.d + offset) & 0xffff; }
M37710_INLINE void direct_cycle() { if (cpu.d & 0xff) charge(1); }
M37710_INLINE uint32_t indexed(uint32_t base, uint32_t index)
{
	uint32_t r = base + index;
	if ((base ^ r) & 0xff00)
		charge(1);
	return r;
}

// The effective address of a mode, with its extra cycles charged.
template<am MODE> M37710_INLINE uint32_t ea()
{
	if constexpr (MODE == DIR) { direct_cycle(); return direct(fetch8()); }
	else if constexpr (MODE == DX) return (cpu.d + fetch8() + cpu.x) & 0xffff;
	else if constexpr (MODE == DY) return (cpu.d + fetch8() + cpu.y) & 0xffff;
	else if constexpr (MODE == DI) { direct_cycle(); return cpu.db | rd16(direct(fetch8())); }
	else if constexpr (MODE == DXI) return cpu.db | rd16((cpu.d + fetch8() + cpu.x) & 0xffff);
	else if constexpr (MODE == DIY) { direct_cycle(); return indexed(cpu.db | rd16(direct(fetch8())), cpu.y); }
	else if constexpr (MODE == DL) { direct_cycle(); return rd24(direct(fetch8())); }
	else if constexpr (MODE == DLY) { direct_cycle(); return rd24(direct(fetch8())) + cpu.y; }
	else if constexpr (MODE == ABS) return cpu.db | fetch16();
	else if constexpr (MODE == AX) return indexed(cpu.db | fetch16(), cpu.x);
	else if constexpr (MODE == AY) return indexed(cpu.db | fetch16(), cpu.y);
	else if constexpr (MODE == AL) return fetch24();
	else if constexpr (MODE == ALX) return fetch24() + cpu.x;
	else if constexpr (MODE == SR) return (cpu.s + fetch8()) & 0xffff;
	else if constexpr (MODE == SRIY) return cpu.db | ((rd16((cpu.s + fetch8()) & 0xffff) + cpu.y) & 0xffff);
	else
		static_assert(MODE == DIR, "no effective address");
}

// An operand of width W: the immediate, or the value at the effective address.
template<int W, am MODE> M37710_INLINE uint32_t operand()
{
	if constexpr (MODE == IMM)
		return fetch<W>();
	else
		return rd<W>(ea<MODE>());
}

/***************************************************************************
    ACCUMULATOR OPERATIONS (A in the main map, B behind 0x42)
***************************************************************************/

template<int ACC> M37710_INLINE uint32_t &acc() { if constexpr (ACC == 0) return cpu.a; else return cpu.ba; }
template<int ACC> M37710_INLINE uint32_t &acc_high() { if constexpr (ACC == 0) return cpu.b; else return cpu.bb; }

enum acc_op { ORA, AND, EOR, ADC, STA, LDA, CMP, SBC };

// One byte of a decimal add or subtract: the nibbles are adjusted as formed.
M37710_INLINE uint32_t decimal_add_adjust(uint32_t s)
{
	if ((s & 0x0f) > 9) s += 6;
	if ((s & 0xf0) > 0x90) s += 0x60;
	return s;
}

M37710_INLINE uint32_t decimal_sub_adjust(uint32_t s)
{
	if ((s & 0x0f) > 9) s -= 6;
	if ((s & 0xf0) > 0x90) s -= 0x60;
	return s;
}

template<int W, int ACC> M37710_INLINE void op_adc(uint32_t src)
{
	uint32_t &a = acc<ACC>();
	const uint32_t c = (cpu.flag_c >> 8) & 1;
	if constexpr (W == 2)
	{
		if (!cpu.flag_d)
		{
			uint32_t s = a + src + c;
			cpu.flag_v = ((src ^ s) & (a ^ s)) >> 8;
			a = s & 0xffff;
			cpu.flag_c = s >> 8;
		}
		else
		{
			uint32_t l = decimal_add_adjust((a & 0xff) + (src & 0xff) + c);
			uint32_t h = decimal_add_adjust((a >> 8) + (src >> 8) + ((l >> 8) & 1));
			uint32_t r = ((h & 0xff) << 8) | (l & 0xff);
			cpu.flag_v = ((src ^ r) & (a ^ r)) >> 8;
			a = r;
			cpu.flag_c = h;
		}
		set_nz<2>(a);
	}
	else
	{
		uint32_t s = a + src + c;
		if (cpu.flag_d)
			s = decimal_add_adjust(s);
		cpu.flag_c = s;
		cpu.flag_v = (src ^ s) & (a ^ s);
		a = s & 0xff;
		set_nz<1>(a);
	}
}

template<int W, int ACC> M37710_INLINE void op_sbc(uint32_t src)
{
	uint32_t &a = acc<ACC>();
	const uint32_t borrow = ((cpu.flag_c >> 8) & 1) ^ 1;
	if constexpr (W == 2)
	{
		if (!cpu.flag_d)
		{
			uint32_t dif = a - src - borrow;
			cpu.flag_v = ((src ^ a) & (dif ^ a)) >> 8;
			cpu.flag_c = ~(dif >> 8);
			a = dif & 0xffff;
		}
		else
		{
			uint32_t l = decimal_sub_adjust((a & 0xff) - (src & 0xff) - borrow);
			uint32_t h = decimal_sub_adjust((a >> 8) - (src >> 8) - ((l >> 8) & 1));
			uint32_t r = ((h & 0xff) << 8) | (l & 0xff);
			cpu.flag_v = ((src ^ a) & (a ^ r)) >> 8;
			cpu.flag_c = ~h;
			a = r;
		}
		set_nz<2>(a);
	}
	else
	{
		uint32_t dif = a - src - borrow;
		cpu.flag_v = (src ^ a) & (dif ^ a);
		if (cpu.flag_d)
			dif = decimal_sub_adjust(dif);
		cpu.flag_c = ~dif;
		a = dif & 0xff;
		set_nz<1>(a);
	}
}

// The compare of a register with an operand at width W (accumulators and index registers).
template<int W> M37710_INLINE void op_compare(uint32_t reg, uint32_t src)
{
	uint32_t dif = reg - src;
	if constexpr (W == 2)
	{
		cpu.flag_z = dif & 0xffff;
		cpu.flag_n = dif >> 8;
		cpu.flag_c = ~(dif >> 8);
	}
	else
	{
		cpu.flag_z = dif & 0xff;
		cpu.flag_n = dif & 0xff;
		cpu.flag_c = dif ^ 0x100;
	}
}

// The base cost of an accumulator instruction at M = 0 by mode; M = 1 costs one less,
// STA a,X and a,Y one more.
constexpr int acc_cycles(am mode)
{
	switch (mode)
	{
		case DXI: return 7; case SR: return 5; case DIR: return 4; case DL: return 7;
		case IMM: return 3; case ABS: return 5; case AL: return 6; case DIY: return 6;
		case DI: return 6; case SRIY: return 8; case DX: return 5; case DLY: return 7;
		case AY: return 5; case AX: return 5; case ALX: return 6; default: return 0;
	}
}

template<int K, int ACC, acc_op OP, am MODE> void acc_instr()
{
	constexpr int W = MW<K>;
	constexpr int cycles = acc_cycles(MODE) - (M16<K> ? 0 : 1) + (OP == STA && (MODE == AX || MODE == AY) ? 1 : 0);
	charge(cycles);
	uint32_t &a = acc<ACC>();
	if constexpr (OP == STA)
		wr<W>(ea<MODE>(), a);
	else
	{
		const uint32_t src = operand<W, MODE>();
		if constexpr (OP == ORA) { a |= src; set_nz<W>(a); }
		else if constexpr (OP == AND) { a &= src; set_nz<W>(a); }
		else if constexpr (OP == EOR) { a ^= src; set_nz<W>(a); }
		else if constexpr (OP == LDA) { a = src; set_nz<W>(a); }
		else if constexpr (OP == ADC) op_adc<W, ACC>(src);
		else if constexpr (OP == SBC) op_sbc<W, ACC>(src);
		else op_compare<W>(a, src);
	}
}

// The addressing mode of the accumulator columns (low five bits of the opcode).
constexpr am acc_mode_of(int low)
{
	switch (low)
	{
		case 0x01: return DXI; case 0x03: return SR; case 0x05: return DIR; case 0x07: return DL;
		case 0x09: return IMM; case 0x0d: return ABS; case 0x0f: return AL; case 0x11: return DIY;
		case 0x12: return DI; case 0x13: return SRIY; case 0x15: return DX; case 0x17: return DLY;
		case 0x19: return AY; case 0x1d: return AX; case 0x1f: return ALX; default: return ACC;
	}
}

// Whether an opcode is one of the accumulator instructions (0x89 is the prefix).
constexpr bool is_acc_opcode(int op) { return acc_mode_of(op & 0x1f) != ACC && op != 0x89; }

template<int K, int ACC, int OPCODE> constexpr m37710_opcode_handler acc_entry()
{
	return acc_instr<K, ACC, acc_op(OPCODE >> 5), acc_mode_of(OPCODE & 0x1f)>;
}

/***************************************************************************
    READ-MODIFY-WRITE
***************************************************************************/

enum rmw_op { ASL, ROL, LSR, ROR, DEC, INC };

template<int W, rmw_op OP> M37710_INLINE uint32_t rmw_compute(uint32_t v)
{
	const uint32_t c = (cpu.flag_c >> 8) & 1;
	uint32_t r;
	if constexpr (OP == ASL || OP == ROL)
	{
		uint32_t t = (v << 1) | (OP == ROL ? c : 0);
		r = t & MASK<W>;
		cpu.flag_c = W == 2 ? t >> 8 : t;
		cpu.flag_n = W == 2 ? t >> 8 : r;
	}
	else if constexpr (OP == LSR)
	{
		r = v >> 1;
		cpu.flag_c = v << 8;
		cpu.flag_n = 0;
	}
	else if constexpr (OP == ROR)
	{
		uint32_t t = v | (c << (W * 8));
		r = t >> 1;
		cpu.flag_c = t << 8;
		cpu.flag_n = W == 2 ? t >> 9 : r;
	}
	else
	{
		r = (OP == DEC ? v - 1 : v + 1) & MASK<W>;
		cpu.flag_n = W == 2 ? r >> 8 : r;
	}
	cpu.flag_z = r;
	return r;
}

constexpr int rmw_cycles(am mode)
{
	switch (mode)
	{
		case DIR: return 7; case DX: return 8; case ABS: return 8; case AX: return 9; default: return 2;
	}
}

template<int K, rmw_op OP, am MODE> void rmw_instr()
{
	constexpr int W = MW<K>;
	charge(rmw_cycles(MODE) - (M16<K> ? 0 : 2));
	const uint32_t address = ea<MODE>();
	wr<W>(address, rmw_compute<W, OP>(rd<W>(address)));
}

// The accumulator forms: 2 cycles at either width.
template<int K, int ACC, rmw_op OP> void rmw_acc()
{
	charge(2);
	uint32_t &a = acc<ACC>();
	a = rmw_compute<MW<K>, OP>(a);
}

/***************************************************************************
    INDEX REGISTERS
***************************************************************************/

enum idx_op { LDX, LDY, STX, STY, CPX, CPY };

constexpr int idx_cycles(am mode)
{
	switch (mode)
	{
		case IMM: return 3; case DIR: return 4; default: return 5;
	}
}

template<int K, idx_op OP, am MODE> void idx_instr()
{
	constexpr int W = XW<K>;
	charge(idx_cycles(MODE) - (X16<K> ? 0 : 1));
	uint32_t &reg = (OP == LDX || OP == STX || OP == CPX) ? cpu.x : cpu.y;
	if constexpr (OP == STX || OP == STY)
		wr<W>(ea<MODE>(), reg & MASK<W>);
	else
	{
		const uint32_t v = operand<W, MODE>();
		if constexpr (OP == LDX || OP == LDY)
		{
			reg = v;
			set_nz<W>(v);
		}
		else
			op_compare<W>(reg, v);
	}
}

template<int K, bool Y, int DELTA> void step_index()
{
	charge(2);
	uint32_t &reg = Y ? cpu.y : cpu.x;
	reg = (reg + DELTA) & MASK<XW<K>>;
	set_nz<XW<K>>(reg);
}

/***************************************************************************
    BIT INSTRUCTIONS (SEB, CLB, BBS, BBC, LDM)
***************************************************************************/

// The mask or immediate follows the address operand, read where the program counter
// stands without wrapping it inside the bank.
template<int W> M37710_INLINE uint32_t bit_operand()
{
	uint32_t v = rd<W>((cpu.pb | cpu.pc) & 0xffffff);
	cpu.pc += W;
	return v;
}

template<int K, bool SET, am MODE> void seb_clb()
{
	constexpr int W = MW<K>;
	charge((MODE == DIR ? 7 : 8) - (M16<K> ? 0 : 2));
	const uint32_t address = ea<MODE>();
	const uint32_t v = rd<W>(address);
	const uint32_t k = bit_operand<W>();
	wr<W>(address, SET ? v | k : v & ~k);
	cpu.im = v;
	cpu.im2 = k;
}

template<int K, bool SET, am MODE> void bbs_bbc()
{
	constexpr int W = MW<K>;
	charge((MODE == DIR ? 4 : 5) - (M16<K> ? 0 : 1));
	const uint32_t v = rd<W>(ea<MODE>());
	const uint32_t k = bit_operand<W>();
	const int32_t offset = int8_t(fetch8());
	cpu.im = k;
	cpu.im2 = v;
	if (SET ? (v & k) == k : (v & k) == 0)
	{
		cpu.pc = (cpu.pc + offset) & 0xffff;
		charge(3);
	}
}

template<int K, am MODE> void ldm()
{
	constexpr int W = MW<K>;
	charge((MODE == DIR ? 4 : 5) - (M16<K> ? 0 : 1));
	const uint32_t address = ea<MODE>();
	const uint32_t k = bit_operand<W>();
	wr<W>(address, k);
	cpu.im = k;
	cpu.im2 = address;
}

/***************************************************************************
    BLOCK MOVES AND ADDRESS PUSHES
***************************************************************************/

template<int K, int DELTA> void block_move()
{
	const uint32_t dest = fetch8() << 16;
	const uint32_t src = fetch8() << 16;
	cpu.db = dest;
	charge(7);
	uint32_t count = cpu.a | cpu.b;
	if (count == 0)
		return;
	wr8(dest | cpu.y, rd8(src | cpu.x));
	cpu.x = (cpu.x + DELTA) & MASK<XW<K>>;
	cpu.y = (cpu.y + DELTA) & MASK<XW<K>>;
	count--;
	const uint32_t left = count != 0 ? count : 0xffff;
	if constexpr (M16<K>)
	{
		cpu.a = left;
		cpu.b = 0;
	}
	else
	{
		cpu.a = left & 0xff;
		cpu.b = left & 0xff00;
	}
	if (count != 0)
		cpu.pc -= 3;
}

inline void op_pea() { charge(5); push<2>(fetch16()); }
inline void op_pei() { charge(6); direct_cycle(); push<2>(rd16(direct(fetch8()))); }
inline void op_per() { charge(6); uint32_t offset = fetch16(); push<2>((cpu.pc + offset) & 0xffff); }

/***************************************************************************
    CONTROL FLOW
***************************************************************************/

enum cond { PL, MI, VC, VS, CC, CS, NE, EQ };

template<cond C> M37710_INLINE bool holds()
{
	if constexpr (C == PL) return !(cpu.flag_n & 0x80);
	else if constexpr (C == MI) return (cpu.flag_n & 0x80) != 0;
	else if constexpr (C == VC) return !(cpu.flag_v & 0x80);
	else if constexpr (C == VS) return (cpu.flag_v & 0x80) != 0;
	else if constexpr (C == CC) return !(cpu.flag_c & 0x100);
	else if constexpr (C == CS) return (cpu.flag_c & 0x100) != 0;
	else if constexpr (C == NE) return cpu.flag_z != 0;
	else return cpu.flag_z == 0;
}

template<cond C> void op_branch()
{
	charge(2);
	const int32_t offset = int8_t(fetch8());
	if (holds<C>())
	{
		cpu.pc = (cpu.pc + offset) & 0xffff;
		charge(1);
	}
}

inline void op_bra() { charge(3); const int32_t offset = int8_t(fetch8()); cpu.pc = (cpu.pc + offset) & 0xffff; }
inline void op_brl() { charge(4); const uint32_t offset = fetch16(); cpu.pc = (cpu.pc + offset) & 0xffff; }
inline void op_jmp() { charge(3); cpu.pc = fetch16(); }
inline void op_jml() { charge(4); const uint32_t v = fetch24(); cpu.pc = v & 0xffff; cpu.pb = v & 0xff0000; }
inline void op_jmp_ind() { charge(5); cpu.pc = rd16(fetch16()); }
inline uint32_t indexed_pointer() { return rd16(cpu.pb | ((fetch16() + cpu.x) & 0xffff)); }
inline void op_jmp_indx() { charge(5); cpu.pc = indexed_pointer(); }
inline void op_jml_ind() { charge(6); const uint32_t l = rd24(fetch16()); cpu.pc = l & 0xffff; cpu.pb = l & 0xff0000; }
inline void op_jsr() { charge(5); const uint32_t target = fetch16(); push<2>(cpu.pc & 0xffff); cpu.pc = target; }
inline void op_jsl()
{
	charge(8);
	const uint32_t v = fetch24();
	push8(cpu.pb >> 16);
	push<2>(cpu.pc & 0xffff);
	cpu.pc = v & 0xffff;
	cpu.pb = v & 0xff0000;
}
inline void op_jsr_indx() { charge(7); const uint32_t target = indexed_pointer(); push<2>(cpu.pc & 0xffff); cpu.pc = target; }
inline void op_rts() { charge(6); cpu.pc = pull<2>(); }
inline void op_rtl() { charge(6); cpu.pc = pull<2>(); cpu.pb = pull8() << 16; }
inline void op_rti()
{
	charge(8);
	m37710i_set_reg_p(pull8());
	cpu.ipl = pull8() & 7;
	cpu.pc = pull<2>();
	cpu.pb = pull8() << 16;
}

// BRK: the chip's software interrupt through 0xFFFA at the current level; the byte
// after the opcode is skipped.
inline void op_brk()
{
	cpu.pc++;
	m37710i_interrupt_entry(cpu.ipl, 0xfffa);
}

inline void op_wit() { cpu.stopped |= 1; m37710_icount = 0; }
inline void op_stp() { cpu.stopped |= 2; m37710_icount = 0; }

/***************************************************************************
    REGISTERS, STACK AND FLAGS
***************************************************************************/

inline void op_nop() { charge(2); }

enum xfer { TAS, TSA, TAD, TDA, TXA, TYA, TXB, TYB, TAX, TAY, TBX, TBY, TSX, TXS, TXY, TYX };

// Writes the accumulator at M width from a 16-bit value (the high byte goes to its place
// with M = 1).
template<int K, int ACC> M37710_INLINE void load_acc_split(uint32_t v)
{
	if constexpr (M16<K>)
		acc<ACC>() = v & 0xffff;
	else
	{
		acc<ACC>() = v & 0xff;
		acc_high<ACC>() = v & 0xff00;
	}
}

template<int K, xfer T> void transfer()
{
	charge(2);
	if constexpr (T == TAS) cpu.s = (cpu.a | cpu.b) & 0xffff;
	else if constexpr (T == TSA) { load_acc_split<K, 0>(cpu.s); set_nz<2>(cpu.s); }
	else if constexpr (T == TAD) { cpu.d = (cpu.a | cpu.b) & 0xffff; set_nz<2>(cpu.d); }
	else if constexpr (T == TDA) { load_acc_split<K, 0>(cpu.d); set_nz<2>(cpu.d); }
	else if constexpr (T == TXA || T == TYA || T == TXB || T == TYB)
	{
		const uint32_t v = (T == TXA || T == TXB) ? cpu.x : cpu.y;
		uint32_t &a = (T == TXA || T == TYA) ? cpu.a : cpu.ba;
		a = M16<K> ? v : v & 0xff;
		set_nz<MW<K>>(a);
	}
	else if constexpr (T == TAX || T == TAY || T == TBX || T == TBY)
	{
		const uint32_t v = (T == TAX || T == TAY) ? cpu.a | cpu.b : cpu.ba | cpu.bb;
		uint32_t &r = (T == TAX || T == TBX) ? cpu.x : cpu.y;
		r = X16<K> ? v & 0xffff : v & 0xff;
		set_nz<XW<K>>(r);
	}
	else if constexpr (T == TSX) { cpu.x = cpu.s & MASK<XW<K>>; set_nz<XW<K>>(cpu.x); }
	else if constexpr (T == TXS) cpu.s = cpu.x & 0xffff;
	else if constexpr (T == TXY) { cpu.y = cpu.x; set_nz<XW<K>>(cpu.y); }
	else { cpu.x = cpu.y; set_nz<XW<K>>(cpu.x); }
}

enum stack_reg { RA, RB, RX, RY, RD, RDB, RPB, RP };

// Pushing and pulling one register at the width its mode set gives it; the flags are
// not touched (PSH and PUL).
template<int K, stack_reg R> M37710_INLINE void push_reg()
{
	if constexpr (R == RA) push<MW<K>>(cpu.a);
	else if constexpr (R == RB) push<MW<K>>(cpu.ba);
	else if constexpr (R == RX) push<XW<K>>(cpu.x);
	else if constexpr (R == RY) push<XW<K>>(cpu.y);
	else if constexpr (R == RD) push<2>(cpu.d);
	else if constexpr (R == RDB) push8(cpu.db >> 16);
	else if constexpr (R == RPB) push8(cpu.pb >> 16);
	else push8(m37710i_get_reg_p());
}

template<int K, stack_reg R> M37710_INLINE uint32_t pull_reg()
{
	if constexpr (R == RA) return cpu.a = pull<MW<K>>();
	else if constexpr (R == RB) return cpu.ba = pull<MW<K>>();
	else if constexpr (R == RX) return cpu.x = pull<XW<K>>();
	else if constexpr (R == RY) return cpu.y = pull<XW<K>>();
	else if constexpr (R == RD) return cpu.d = pull<2>();
	else if constexpr (R == RDB) return (cpu.db = pull8() << 16) >> 16;
	else if constexpr (R == RPB) return (cpu.pb = pull8() << 16) >> 16;
	else { uint32_t p = pull8(); m37710i_set_reg_p(p); return p; }
}

template<stack_reg R> constexpr int reg_width(int k)
{
	return R == RA || R == RB ? (k < 2 ? 2 : 1) : R == RX || R == RY ? ((k & 1) == 0 ? 2 : 1) : R == RD ? 2 : 1;
}

template<int K, stack_reg R> void op_push()
{
	charge(R == RD ? 4 : R == RPB || R == RDB ? 3 : reg_width<R>(K) + 2);
	push_reg<K, R>();
}

template<int K, stack_reg R> void op_pull()
{
	charge(R == RD ? 5 : R == RDB ? 4 : reg_width<R>(K) + 3);
	const uint32_t v = pull_reg<K, R>();
	set_nz<reg_width<R>(K)>(v);
}

inline void op_php() { charge(3); push8(cpu.ipl & 0xff); push8(m37710i_get_reg_p()); }
inline void op_plp() { charge(4); m37710i_set_reg_p(pull8()); cpu.ipl = pull8() & 7; }

template<int K> void op_psh()
{
	charge(12);
	const uint32_t mask = fetch8();
	if (mask & 0x01) push_reg<K, RA>();
	if (mask & 0x02) push_reg<K, RB>();
	if (mask & 0x04) push_reg<K, RX>();
	if (mask & 0x08) push_reg<K, RY>();
	if (mask & 0x10) push_reg<K, RD>();
	if (mask & 0x20) push_reg<K, RDB>();
	if (mask & 0x40) push_reg<K, RPB>();
	if (mask & 0x80) push_reg<K, RP>();
}

// The widths stay those of the set the instruction began in, even after P is pulled.
template<int K> void op_pul()
{
	charge(14);
	const uint32_t mask = fetch8();
	if (mask & 0x80) pull_reg<K, RP>();
	if (mask & 0x40) pull_reg<K, RPB>();
	if (mask & 0x20) pull_reg<K, RDB>();
	if (mask & 0x10) pull_reg<K, RD>();
	if (mask & 0x08) pull_reg<K, RY>();
	if (mask & 0x04) pull_reg<K, RX>();
	if (mask & 0x02) pull_reg<K, RB>();
	if (mask & 0x01) pull_reg<K, RA>();
}

enum flag_op { CLC, SEC, CLI, SEI, CLV, CLM, SEM, CLP, SEP };

template<flag_op F> void flag()
{
	if constexpr (F == CLC) { charge(2); cpu.flag_c = 0; }
	else if constexpr (F == SEC) { charge(2); cpu.flag_c = 0x100; }
	else if constexpr (F == CLI) { charge(2); cpu.flag_i = 0; }
	else if constexpr (F == SEI) { charge(2); cpu.flag_i = 4; }
	else if constexpr (F == CLV) { charge(2); cpu.flag_v = 0; }
	else if constexpr (F == CLM) { charge(3); m37710i_set_reg_p(m37710i_get_reg_p() & ~0x20u); }
	else if constexpr (F == SEM) { charge(3); m37710i_set_reg_p(m37710i_get_reg_p() | 0x20); }
	else if constexpr (F == CLP) { charge(3); const uint32_t imm = fetch8(); m37710i_set_reg_p(m37710i_get_reg_p() & ~imm); }
	else { charge(3); const uint32_t imm = fetch8(); m37710i_set_reg_p(m37710i_get_reg_p() | imm); }
}

/***************************************************************************
    THE 0x89 MAP: MPY, DIV, XAB, RLA, LDT
***************************************************************************/

template<int K, am MODE> void op_mpy()
{
	constexpr int W = MW<K>;
	charge((MODE == IMM ? 3 : MODE == DIR ? 4 : 5) - (M16<K> ? 0 : 1));
	const uint32_t product = cpu.a * operand<W, MODE>();
	if constexpr (W == 2)
	{
		cpu.a = product & 0xffff;
		cpu.ba = product >> 16;
		cpu.flag_n = product >> 24;
	}
	else
	{
		cpu.a = product & 0xff;
		cpu.ba = (product >> 8) & 0xff;
		cpu.flag_n = product >> 8;
	}
	cpu.flag_z = product;
	cpu.flag_c = 0;
}

// A quotient wider than A is cut to A's width and sets V.
template<int K, am MODE> void op_div()
{
	constexpr int W = MW<K>;
	charge((MODE == DIR ? 29 : 30) - (M16<K> ? 0 : 1));
	const uint32_t divisor = operand<W, MODE>();
	const uint32_t dividend = W == 2 ? (cpu.ba << 16) | cpu.a : ((cpu.ba & 0xff) << 8) | (cpu.a & 0xff);
	if (divisor == 0)
	{
		cpu.flag_z = W == 2 ? dividend : dividend & 0xff;
		cpu.flag_n = W == 2 ? dividend >> 8 : dividend;
		return;
	}
	const uint32_t quotient = dividend / divisor;
	cpu.a = quotient & MASK<W>;
	cpu.ba = dividend % divisor;
	cpu.flag_c = 0;
	cpu.flag_v = quotient > MASK<W> ? 0x80 : 0;
	set_nz<W>(cpu.a);
}

template<int K> void op_xab()
{
	charge(6);
	const uint32_t t = cpu.a;
	cpu.a = cpu.ba;
	cpu.ba = t;
	set_nz<MW<K>>(cpu.a);
}

template<int K> void op_rla()
{
	constexpr int bits = MW<K> * 8;
	const uint32_t count = fetch<MW<K>>();
	charge(int(6 * count));
	const uint32_t n = count % bits;
	if (n != 0)
		cpu.a = ((cpu.a << n) | ((cpu.a & MASK<MW<K>>) >> (bits - n))) & MASK<MW<K>>;
}

inline void op_ldt() { charge(2); cpu.db = fetch8() << 16; }

/***************************************************************************
    PREFIXES
***************************************************************************/

inline void prefix42()
{
	charge(2);
	cpu.ir = rd8(cpu.pb | cpu.pc);
	cpu.pc++;
	cpu.opcodes42[cpu.ir]();
}

inline void prefix89()
{
	cpu.ir = rd8(cpu.pb | cpu.pc);
	cpu.pc++;
	cpu.opcodes89[cpu.ir]();
}

/***************************************************************************
    THE OPCODE MAPS
***************************************************************************/

#define A_(op) acc_entry<K, 0, op>()

template<int K>
constexpr opcode_map main_map =
{
/* 00 */ op_brk,                 A_(0x01),               op_nop,                  A_(0x03),
/* 04 */ seb_clb<K, true, DIR>,   A_(0x05),               rmw_instr<K, ASL, DIR>,  A_(0x07),
/* 08 */ op_php,                 A_(0x09),               rmw_acc<K, 0, ASL>,      op_push<K, RD>,
/* 0C */ seb_clb<K, true, ABS>,   A_(0x0d),               rmw_instr<K, ASL, ABS>,  A_(0x0f),
/* 10 */ op_branch<PL>,          A_(0x11),               A_(0x12),                A_(0x13),
/* 14 */ seb_clb<K, false, DIR>,  A_(0x15),               rmw_instr<K, ASL, DX>,   A_(0x17),
/* 18 */ flag<CLC>,              A_(0x19),               rmw_acc<K, 0, DEC>,      transfer<K, TAS>,
/* 1C */ seb_clb<K, false, ABS>,  A_(0x1d),               rmw_instr<K, ASL, AX>,   A_(0x1f),
/* 20 */ op_jsr,                 A_(0x21),               op_jsl,                  A_(0x23),
/* 24 */ bbs_bbc<K, true, DIR>,   A_(0x25),               rmw_instr<K, ROL, DIR>,  A_(0x27),
/* 28 */ op_plp,                 A_(0x29),               rmw_acc<K, 0, ROL>,      op_pull<K, RD>,
/* 2C */ bbs_bbc<K, true, ABS>,   A_(0x2d),               rmw_instr<K, ROL, ABS>,  A_(0x2f),
/* 30 */ op_branch<MI>,          A_(0x31),               A_(0x32),                A_(0x33),
/* 34 */ bbs_bbc<K, false, DIR>,  A_(0x35),               rmw_instr<K, ROL, DX>,   A_(0x37),
/* 38 */ flag<SEC>,              A_(0x39),               rmw_acc<K, 0, INC>,      transfer<K, TSA>,
/* 3C */ bbs_bbc<K, false, ABS>,  A_(0x3d),               rmw_instr<K, ROL, AX>,   A_(0x3f),
/* 40 */ op_rti,                 A_(0x41),               prefix42,                A_(0x43),
/* 44 */ block_move<K, -1>,      A_(0x45),               rmw_instr<K, LSR, DIR>,  A_(0x47),
/* 48 */ op_push<K, RA>,         A_(0x49),               rmw_acc<K, 0, LSR>,      op_push<K, RPB>,
/* 4C */ op_jmp,                 A_(0x4d),               rmw_instr<K, LSR, ABS>,  A_(0x4f),
/* 50 */ op_branch<VC>,          A_(0x51),               A_(0x52),                A_(0x53),
/* 54 */ block_move<K, 1>,       A_(0x55),               rmw_instr<K, LSR, DX>,   A_(0x57),
/* 58 */ flag<CLI>,              A_(0x59),               op_push<K, RY>,          transfer<K, TAD>,
/* 5C */ op_jml,                 A_(0x5d),               rmw_instr<K, LSR, AX>,   A_(0x5f),
/* 60 */ op_rts,                 A_(0x61),               op_per,                  A_(0x63),
/* 64 */ ldm<K, DIR>,             A_(0x65),               rmw_instr<K, ROR, DIR>,  A_(0x67),
/* 68 */ op_pull<K, RA>,         A_(0x69),               rmw_acc<K, 0, ROR>,      op_rtl,
/* 6C */ op_jmp_ind,             A_(0x6d),               rmw_instr<K, ROR, ABS>,  A_(0x6f),
/* 70 */ op_branch<VS>,          A_(0x71),               A_(0x72),                A_(0x73),
/* 74 */ ldm<K, DX>,              A_(0x75),               rmw_instr<K, ROR, DX>,   A_(0x77),
/* 78 */ flag<SEI>,              A_(0x79),               op_pull<K, RY>,          transfer<K, TDA>,
/* 7C */ op_jmp_indx,            A_(0x7d),               rmw_instr<K, ROR, AX>,   A_(0x7f),
/* 80 */ op_bra,                 A_(0x81),               op_brl,                  A_(0x83),
/* 84 */ idx_instr<K, STY, DIR>,  A_(0x85),               idx_instr<K, STX, DIR>,  A_(0x87),
/* 88 */ step_index<K, true, -1>, prefix89,               transfer<K, TXA>,        op_push<K, RDB>,
/* 8C */ idx_instr<K, STY, ABS>,  A_(0x8d),               idx_instr<K, STX, ABS>,  A_(0x8f),
/* 90 */ op_branch<CC>,          A_(0x91),               A_(0x92),                A_(0x93),
/* 94 */ idx_instr<K, STY, DX>,   A_(0x95),               idx_instr<K, STX, DY>,   A_(0x97),
/* 98 */ transfer<K, TYA>,       A_(0x99),               transfer<K, TXS>,        transfer<K, TXY>,
/* 9C */ ldm<K, ABS>,             A_(0x9d),               ldm<K, AX>,              A_(0x9f),
/* A0 */ idx_instr<K, LDY, IMM>,  A_(0xa1),               idx_instr<K, LDX, IMM>,  A_(0xa3),
/* A4 */ idx_instr<K, LDY, DIR>,  A_(0xa5),               idx_instr<K, LDX, DIR>,  A_(0xa7),
/* A8 */ transfer<K, TAY>,       A_(0xa9),               transfer<K, TAX>,        op_pull<K, RDB>,
/* AC */ idx_instr<K, LDY, ABS>,  A_(0xad),               idx_instr<K, LDX, ABS>,  A_(0xaf),
/* B0 */ op_branch<CS>,          A_(0xb1),               A_(0xb2),                A_(0xb3),
/* B4 */ idx_instr<K, LDY, DX>,   A_(0xb5),               idx_instr<K, LDX, DY>,   A_(0xb7),
/* B8 */ flag<CLV>,              A_(0xb9),               transfer<K, TSX>,        transfer<K, TYX>,
/* BC */ idx_instr<K, LDY, AX>,   A_(0xbd),               idx_instr<K, LDX, AY>,   A_(0xbf),
/* C0 */ idx_instr<K, CPY, IMM>,  A_(0xc1),               flag<CLP>,               A_(0xc3),
/* C4 */ idx_instr<K, CPY, DIR>,  A_(0xc5),               rmw_instr<K, DEC, DIR>,  A_(0xc7),
/* C8 */ step_index<K, true, 1>,  A_(0xc9),               step_index<K, false, -1>, op_wit,
/* CC */ idx_instr<K, CPY, ABS>,  A_(0xcd),               rmw_instr<K, DEC, ABS>,  A_(0xcf),
/* D0 */ op_branch<NE>,          A_(0xd1),               A_(0xd2),                A_(0xd3),
/* D4 */ op_pei,                 A_(0xd5),               rmw_instr<K, DEC, DX>,   A_(0xd7),
/* D8 */ flag<CLM>,              A_(0xd9),               op_push<K, RX>,          op_stp,
/* DC */ op_jml_ind,             A_(0xdd),               rmw_instr<K, DEC, AX>,   A_(0xdf),
/* E0 */ idx_instr<K, CPX, IMM>,  A_(0xe1),               flag<SEP>,               A_(0xe3),
/* E4 */ idx_instr<K, CPX, DIR>,  A_(0xe5),               rmw_instr<K, INC, DIR>,  A_(0xe7),
/* E8 */ step_index<K, false, 1>, A_(0xe9),               op_nop,                  op_psh<K>,
/* EC */ idx_instr<K, CPX, ABS>,  A_(0xed),               rmw_instr<K, INC, ABS>,  A_(0xef),
/* F0 */ op_branch<EQ>,          A_(0xf1),               A_(0xf2),                A_(0xf3),
/* F4 */ op_pea,                 A_(0xf5),               rmw_instr<K, INC, DX>,   A_(0xf7),
/* F8 */ flag<SEM>,              A_(0xf9),               op_pull<K, RX>,          op_pul<K>,
/* FC */ op_jsr_indx,            A_(0xfd),               rmw_instr<K, INC, AX>,   A_(0xff),
};

#undef A_

// The 0x42 map: every accumulator instruction on B, the B forms of the accumulator
// shifts, PHB, PLB and the transfers to and from B.
template<int K, int OP> constexpr m37710_opcode_handler map42_entry()
{
	if constexpr (is_acc_opcode(OP)) return acc_entry<K, 1, OP>();
	else if constexpr (OP == 0x0a) return rmw_acc<K, 1, ASL>;
	else if constexpr (OP == 0x1a) return rmw_acc<K, 1, DEC>;
	else if constexpr (OP == 0x2a) return rmw_acc<K, 1, ROL>;
	else if constexpr (OP == 0x3a) return rmw_acc<K, 1, INC>;
	else if constexpr (OP == 0x4a) return rmw_acc<K, 1, LSR>;
	else if constexpr (OP == 0x6a) return rmw_acc<K, 1, ROR>;
	else if constexpr (OP == 0x48) return op_push<K, RB>;
	else if constexpr (OP == 0x68) return op_pull<K, RB>;
	else if constexpr (OP == 0x8a) return transfer<K, TXB>;
	else if constexpr (OP == 0x98) return transfer<K, TYB>;
	else if constexpr (OP == 0xa8) return transfer<K, TBY>;
	else if constexpr (OP == 0xaa) return transfer<K, TBX>;
	else return m37710i_unimplemented;
}

template<int K, int OP> constexpr m37710_opcode_handler map89_entry()
{
	if constexpr (OP == 0x03) return op_mpy<K, SR>;
	else if constexpr (OP == 0x05) return op_mpy<K, DIR>;
	else if constexpr (OP == 0x09) return op_mpy<K, IMM>;
	else if constexpr (OP == 0x15) return op_mpy<K, DX>;
	else if constexpr (OP == 0x19) return op_mpy<K, AY>;
	else if constexpr (OP == 0x25) return op_div<K, DIR>;
	else if constexpr (OP == 0x35) return op_div<K, DX>;
	else if constexpr (OP == 0x28) return op_xab<K>;
	else if constexpr (OP == 0x49) return op_rla<K>;
	else if constexpr (OP == 0xc2) return op_ldt;
	else return m37710i_unimplemented;
}

template<int K, size_t... OP> constexpr opcode_map make_map42(std::index_sequence<OP...>) { return {{ map42_entry<K, int(OP)>()... }}; }
template<int K, size_t... OP> constexpr opcode_map make_map89(std::index_sequence<OP...>) { return {{ map89_entry<K, int(OP)>()... }}; }

template<int K> constexpr opcode_map map42 = make_map42<K>(std::make_index_sequence<256>());
template<int K> constexpr opcode_map map89 = make_map89<K>(std::make_index_sequence<256>());

// Register writes of a mode set (set-register): A, B, X and Y at its widths.
template<int K> void set_reg(int regnum, uint32_t value)
{
	switch (regnum)
	{
		case M37710_PC: cpu.pc = value & 0xffff; break;
		case M37710_S: cpu.s = value & 0xffff; break;
		case M37710_P: m37710i_set_reg_p(value & 0xff); break;
		case M37710_A: load_acc_split<K, 0>(value); break;
		case M37710_B: load_acc_split<K, 1>(value); break;
		case M37710_X: cpu.x = value & MASK<XW<K>>; break;
		case M37710_Y: cpu.y = value & MASK<XW<K>>; break;
		case M37710_IRQ_STATE: cpu.set_line(M37710_LINE_IRQ0, value != 0 ? 1 : 0); break;
		default: break;
	}
}

}   // namespace m37710ops

// The maps of the four mode sets, one source each.
extern const m37710ops::opcode_map m37710i_opcodes_m0, m37710i_opcodes42_m0, m37710i_opcodes89_m0;
extern const m37710ops::opcode_map m37710i_opcodes_m1, m37710i_opcodes42_m1, m37710i_opcodes89_m1;
extern const m37710ops::opcode_map m37710i_opcodes_m2, m37710i_opcodes42_m2, m37710i_opcodes89_m2;
extern const m37710ops::opcode_map m37710i_opcodes_m3, m37710i_opcodes42_m3, m37710i_opcodes89_m3;
extern const m37710_set_reg_func m37710i_set_reg_m0, m37710i_set_reg_m1, m37710i_set_reg_m2, m37710i_set_reg_m3;
