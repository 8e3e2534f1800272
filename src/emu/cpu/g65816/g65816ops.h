// The 65C816 instruction set as one definition over the mode set: bus accesses, the
// addressing modes with their wraps and cycle penalties, the operations at 8 or 16 bits,
// and the handler shapes that combine them. Every template takes the mode set (0-3
// native with M and X as bits 1 and 0, 4 emulation), so each instantiation has the
// widths, the stack rule and the direct-page rule of its mode built in.
#pragma once

#include "g65816.h"
#include "memory.h"

namespace g65816ops {

// The small steps every handler is made of, forced inline into the handlers.
#define G65816_INLINE inline __attribute__((always_inline))

inline g65816_state &cpu = g65816_regs;

template<int MODE> constexpr bool M16 = MODE < 2;                    // 16-bit accumulator
template<int MODE> constexpr bool X16 = MODE == 0 || MODE == 2;      // 16-bit index registers
template<int MODE> constexpr bool EMU = MODE == 4;
template<int MODE> constexpr int AW = M16<MODE> ? 2 : 1;             // accumulator width in bytes
template<int MODE> constexpr int XW = X16<MODE> ? 2 : 1;             // index width in bytes

template<int W> constexpr uint32_t MASK = W == 2 ? 0xffff : 0xff;

/***************************************************************************
    BUS
***************************************************************************/

G65816_INLINE uint32_t rd(uint32_t address) { return program_read_byte_8(address); }
G65816_INLINE void wr(uint32_t address, uint32_t data) { program_write_byte_8(address, uint8_t(data)); }

// The word at an address, the high byte from the next 24-bit address.
G65816_INLINE uint32_t g65816_read_word(uint32_t address)
{
	uint32_t low = rd(address & 0xffffff);
	return low | rd((address + 1) & 0xffffff) << 8;
}

// Operand bytes follow the program counter; an operand that runs past the end of the
// bank continues in the next one.
G65816_INLINE uint32_t fetch_operand_byte()
{
	uint32_t v = rd(cpu.reg_pb | (cpu.reg_pc & 0xffff));
	cpu.reg_pc++;
	return v;
}

G65816_INLINE uint32_t fetch_operand_word()
{
	uint32_t f = cpu.reg_pb | (cpu.reg_pc & 0xffff);
	uint32_t v = rd(f);
	v |= rd((f + 1) & 0xffffff) << 8;
	cpu.reg_pc += 2;
	return v;
}

G65816_INLINE uint32_t fetch_operand_long()
{
	uint32_t f = cpu.reg_pb | (cpu.reg_pc & 0xffff);
	uint32_t v = rd(f);
	v |= rd((f + 1) & 0xffffff) << 8;
	v |= rd((f + 2) & 0xffffff) << 16;
	cpu.reg_pc += 3;
	return v;
}

template<int W> G65816_INLINE uint32_t fetch_operand()
{
	if constexpr (W == 2)
		return fetch_operand_word();
	else
		return fetch_operand_byte();
}

/***************************************************************************
    FLAGS AND STACK
***************************************************************************/

template<int W> G65816_INLINE void set_nz(uint32_t r)
{
	cpu.p_n = W == 2 ? r >> 8 : r;
	cpu.p_z = r;
}

// The stack lies in bank 0; in emulation mode it stays in page 1.
template<int MODE> G65816_INLINE uint32_t step_s(uint32_t s, int delta)
{
	if constexpr (EMU<MODE>)
		return 0x100 | ((s + delta) & 0xff);
	else
		return (s + delta) & 0xffff;
}

template<int MODE> G65816_INLINE void push8(uint32_t v)
{
	wr(cpu.reg_s, v);
	cpu.reg_s = step_s<MODE>(cpu.reg_s, -1);
}

template<int MODE> G65816_INLINE uint32_t pull8()
{
	cpu.reg_s = step_s<MODE>(cpu.reg_s, 1);
	return rd(cpu.reg_s);
}

// Wider values go high byte first, and come back low byte first.
template<int MODE, int W> G65816_INLINE void push(uint32_t v)
{
	if constexpr (W == 2)
		push8<MODE>(v >> 8);
	push8<MODE>(v & 0xff);
}

template<int MODE, int W> G65816_INLINE uint32_t pull()
{
	uint32_t v = pull8<MODE>();
	if constexpr (W == 2)
		v |= pull8<MODE>() << 8;
	return v;
}

/***************************************************************************
    STATUS BYTE AND MODE CHANGES
***************************************************************************/

// Splits the 16-bit accumulator when M becomes 1, joins it when M becomes 0.
G65816_INLINE void split_accumulator()
{
	cpu.reg_b = cpu.reg_a & 0xff00;
	cpu.reg_a &= 0xff;
}

G65816_INLINE void join_accumulator()
{
	cpu.reg_a |= cpu.reg_b;
	cpu.reg_b = 0;
}

// Loads the status byte (PLP, RTI, REP, SEP and register 3). In native mode M and X
// may change and select another mode set; in emulation mode they stay set.
template<int MODE> void g65816_set_p(uint32_t value)
{
	cpu.p_n = value;
	cpu.p_v = value << 1;
	cpu.p_d = value & 8;
	cpu.p_z = !(value & 2);
	cpu.p_c = value << 8;
	if constexpr (!EMU<MODE>)
	{
		if constexpr (M16<MODE>)
		{
			if (value & 0x20)
			{
				split_accumulator();
				cpu.p_m = 0x20;
			}
		}
		else if (!(value & 0x20))
		{
			join_accumulator();
			cpu.p_m = 0;
		}
		if constexpr (X16<MODE>)
		{
			if (value & 0x10)
			{
				cpu.reg_x &= 0xff;
				cpu.reg_y &= 0xff;
				cpu.p_x = 0x10;
			}
		}
		else if (!(value & 0x10))
			cpu.p_x = 0;
		g65816_select_mode_set();
	}
	cpu.p_i = value & 4;
}

/***************************************************************************
    ADDRESSING MODES
***************************************************************************/

enum am
{
	IMM,        // #
	ACC,        // A (read-modify-write on the accumulator)
	DP,         // dp
	DPX,        // dp,X
	DPY,        // dp,Y
	DPI,        // (dp)
	DPIX,       // (dp,X)
	DPIY,       // (dp),Y
	DPIL,       // [dp]
	DPILY,      // [dp],Y
	ABS,        // abs
	ABX,        // abs,X
	ABY,        // abs,Y
	ABL,        // long
	ALX,        // long,X
	SR,         // sr,S
	SRIY        // (sr,S),Y
};

// An effective address: byte i of a datum lies at the next 24-bit address...
struct linear_ea
{
	uint32_t a;
	uint32_t at(uint32_t i) const { return (a + i) & 0xffffff; }
};

// ...except in emulation mode's direct page, where every byte wraps inside the 256
// bytes from D, whatever D's low byte is.
struct page_ea
{
	uint32_t d;
	uint32_t o;
	uint32_t at(uint32_t i) const { return d + ((o + i) & 0xff); }
};

// Modes whose cost grows by one when D's low byte is not 0.
constexpr bool has_dp_penalty(am m) { return m == DP || m == DPI || m == DPIL || m == DPIY || m == DPILY; }

template<int MODE> G65816_INLINE uint32_t dp_penalty(am m)
{
	return (has_dp_penalty(m) && (cpu.reg_d & 0xff) != 0) ? 1 : 0;
}

// The direct-page location of offset o (the index already added).
template<int MODE> G65816_INLINE auto dp_location(uint32_t o)
{
	if constexpr (EMU<MODE>)
		return page_ea{ cpu.reg_d, o };
	else
		return linear_ea{ (cpu.reg_d + o) & 0xffff };
}

template<class EA> G65816_INLINE uint32_t read_pointer(const EA &p)
{
	uint32_t low = rd(p.at(0));
	return low | rd(p.at(1)) << 8;
}

template<class EA> G65816_INLINE uint32_t read_long_pointer(const EA &p)
{
	uint32_t v = read_pointer(p);
	return v | rd(p.at(2)) << 16;
}

// Base plus index, with one cycle more when bits 8-15 change.
G65816_INLINE uint32_t indexed(uint32_t base, uint32_t index)
{
	uint32_t ea = base + index;
	if ((base ^ ea) & 0xff00)
		g65816_icount--;
	return ea;
}

// Fetches the operand of a memory mode and forms its effective address; the
// page-crossing penalty is taken here, before any data access.
template<int MODE, am M> G65816_INLINE auto address()
{
	if constexpr (M == DP)
		return dp_location<MODE>(fetch_operand_byte());
	else if constexpr (M == DPX)
		return dp_location<MODE>(fetch_operand_byte() + cpu.reg_x);
	else if constexpr (M == DPY)
		return dp_location<MODE>(fetch_operand_byte() + cpu.reg_y);
	else if constexpr (M == DPI)
		return linear_ea{ cpu.reg_db | read_pointer(dp_location<MODE>(fetch_operand_byte())) };
	else if constexpr (M == DPIX)
		return linear_ea{ cpu.reg_db | read_pointer(dp_location<MODE>(fetch_operand_byte() + cpu.reg_x)) };
	else if constexpr (M == DPIY)
		return linear_ea{ indexed(cpu.reg_db | read_pointer(dp_location<MODE>(fetch_operand_byte())), cpu.reg_y) };
	else if constexpr (M == DPIL)
		return linear_ea{ read_long_pointer(dp_location<MODE>(fetch_operand_byte())) };
	else if constexpr (M == DPILY)
		return linear_ea{ read_long_pointer(dp_location<MODE>(fetch_operand_byte())) + cpu.reg_y };
	else if constexpr (M == ABS)
		return linear_ea{ cpu.reg_db | fetch_operand_word() };
	else if constexpr (M == ABX)
		return linear_ea{ indexed(cpu.reg_db | fetch_operand_word(), cpu.reg_x) };
	else if constexpr (M == ABY)
		return linear_ea{ indexed(cpu.reg_db | fetch_operand_word(), cpu.reg_y) };
	else if constexpr (M == ABL)
		return linear_ea{ fetch_operand_long() };
	else if constexpr (M == ALX)
		return linear_ea{ fetch_operand_long() + cpu.reg_x };
	else if constexpr (M == SR)
		return linear_ea{ (cpu.reg_s + fetch_operand_byte()) & 0xffff };
	else
	{
		static_assert(M == SRIY);
		// the pointer address is not reduced to 16 bits; the indexing wraps in the bank
		uint32_t pointer = g65816_read_word(cpu.reg_s + fetch_operand_byte());
		return linear_ea{ cpu.reg_db | ((pointer + cpu.reg_y) & 0xffff) };
	}
}

template<int W, class EA> G65816_INLINE uint32_t read_data(const EA &ea)
{
	uint32_t v = rd(ea.at(0));
	if constexpr (W == 2)
		v |= rd(ea.at(1)) << 8;
	return v;
}

template<int W, class EA> G65816_INLINE void write_data(const EA &ea, uint32_t v)
{
	wr(ea.at(0), v & 0xff);
	if constexpr (W == 2)
		wr(ea.at(1), v >> 8);
}

/***************************************************************************
    CYCLE COSTS
***************************************************************************/

// Access kinds: reads, stores, read-modify-writes.
enum kind { READ, STORE, RMW };

// Base cost at 8 bits; a 16-bit datum adds one cycle (two for a read-modify-write
// on memory, none on the accumulator).
constexpr int cost8(am m, kind k)
{
	if (k == RMW)
		return m == ACC ? 2 : m == DP ? 5 : m == DPX ? 6 : m == ABS ? 6 : 7;
	switch (m)
	{
		case IMM: return 2;
		case DP: return 3;
		case DPX: case DPY: return 4;
		case DPI: return 5;
		case DPIX: return 6;
		case DPIY: return 5;
		case DPIL: case DPILY: return 6;
		case ABS: return 4;
		case ABX: case ABY: return k == STORE ? 5 : 4;
		case ABL: case ALX: return 5;
		case SR: return 4;
		case SRIY: return 7;
		default: return 2;
	}
}

constexpr int cost(am m, kind k, int width)
{
	if (width == 1)
		return cost8(m, k);
	return cost8(m, k) + (k != RMW ? 1 : m == ACC ? 0 : 2);
}

template<int MODE> G65816_INLINE void charge(am m, kind k, int width)
{
	g65816_icount -= cost(m, k, width) + dp_penalty<MODE>(m);
}

/***************************************************************************
    OPERATIONS
***************************************************************************/

template<int W> G65816_INLINE uint32_t adc(uint32_t a, uint32_t v)
{
	constexpr uint32_t top = W == 2 ? 0x8000 : 0x80;
	uint32_t c = (cpu.p_c >> 8) & 1;
	uint32_t r;
	if (!cpu.p_d)
	{
		uint32_t t = a + v + c;
		cpu.p_c = W == 2 ? t >> 8 : t;
		r = t & MASK<W>;
	}
	else
	{
		// one BCD digit at a time, lowest first; digits above 9 are not rejected
		r = 0;
		for (int shift = 0; shift < 8 * W; shift += 4)
		{
			uint32_t d = ((a >> shift) & 0xf) + ((v >> shift) & 0xf) + c;
			c = d > 9;
			if (c)
				d = (d + 6) & 0xf;
			r |= d << shift;
		}
		cpu.p_c = c << 8;
	}
	cpu.p_v = ((v ^ r) & (a ^ r) & top) ? 0x80 : 0;
	set_nz<W>(r);
	return r;
}

template<int W> G65816_INLINE uint32_t sbc(uint32_t a, uint32_t v)
{
	constexpr uint32_t top = W == 2 ? 0x8000 : 0x80;
	uint32_t borrow = ((cpu.p_c >> 8) & 1) ^ 1;
	uint32_t r;
	if (!cpu.p_d)
	{
		uint32_t t = a - v - borrow;
		cpu.p_c = (t & (W == 2 ? 0x10000 : 0x100)) ? 0 : 0x100;
		r = t & MASK<W>;
	}
	else
	{
		r = 0;
		for (int shift = 0; shift < 8 * W; shift += 4)
		{
			int d = int((a >> shift) & 0xf) - int((v >> shift) & 0xf) - int(borrow);
			borrow = d < 0;
			if (d < 0 || d > 9)
				d = (d + 10) & 0xf;
			r |= uint32_t(d) << shift;
		}
		cpu.p_c = borrow ? 0 : 0x100;
	}
	cpu.p_v = ((v ^ a) & (a ^ r) & top) ? 0x80 : 0;
	set_nz<W>(r);
	return r;
}

template<int W> G65816_INLINE void compare(uint32_t reg, uint32_t v)
{
	uint32_t t = reg - v;
	cpu.p_c = reg >= v ? 0x100 : 0;
	set_nz<W>(t & MASK<W>);
}

enum accop { ORA, AND, EOR, ADC, CMP, SBC, LDA, BIT };

template<int W, accop OP> G65816_INLINE void accumulator_op(uint32_t v)
{
	uint32_t &a = cpu.reg_a;
	if constexpr (OP == ORA) set_nz<W>(a |= v);
	else if constexpr (OP == AND) set_nz<W>(a &= v);
	else if constexpr (OP == EOR) set_nz<W>(a ^= v);
	else if constexpr (OP == ADC) a = adc<W>(a, v);
	else if constexpr (OP == SBC) a = sbc<W>(a, v);
	else if constexpr (OP == CMP) compare<W>(a, v);
	else if constexpr (OP == LDA) set_nz<W>(a = v);
	else
	{
		// BIT on memory: N and V from the operand's top two bits
		cpu.p_n = W == 2 ? v >> 8 : v;
		cpu.p_v = W == 2 ? v >> 7 : v << 1;
		cpu.p_z = a & v;
	}
}

enum rmwop { ASL, ROL, LSR, ROR, INC, DEC, TSB, TRB };

template<int W, rmwop OP> G65816_INLINE uint32_t rmw_op(uint32_t v)
{
	constexpr int top = 8 * W - 1;
	uint32_t r;
	if constexpr (OP == ASL || OP == ROL)
	{
		uint32_t t = (v << 1) | (OP == ROL ? (cpu.p_c >> 8) & 1 : 0);
		cpu.p_c = t >> (8 * (W - 1));
		r = t & MASK<W>;
		set_nz<W>(r);
	}
	else if constexpr (OP == LSR || OP == ROR)
	{
		r = (v >> 1) | (OP == ROR ? ((cpu.p_c >> 8) & 1) << top : 0);
		cpu.p_c = (v & 1) << 8;
		set_nz<W>(r);
	}
	else if constexpr (OP == INC || OP == DEC)
	{
		r = (v + (OP == INC ? 1 : -1)) & MASK<W>;
		set_nz<W>(r);
	}
	else
	{
		cpu.p_z = v & cpu.reg_a;
		r = OP == TSB ? v | cpu.reg_a : v & ~cpu.reg_a & MASK<W>;
	}
	return r;
}

/***************************************************************************
    HANDLER SHAPES
***************************************************************************/

// Charges a read of width W in a mode and delivers its operand.
template<int MODE, am M, int W> G65816_INLINE uint32_t read_operand()
{
	charge<MODE>(M, READ, W);
	if constexpr (M == IMM)
		return fetch_operand<W>();
	else
		return read_data<W>(address<MODE, M>());
}

// Accumulator operations and BIT on memory or an immediate.
template<int MODE, am M, accop OP> void acc_read()
{
	accumulator_op<AW<MODE>, OP>(read_operand<MODE, M, AW<MODE>>());
}

// BIT immediate: only Z changes.
template<int MODE> void bit_imm()
{
	constexpr int W = AW<MODE>;
	charge<MODE>(IMM, READ, W);
	cpu.p_z = cpu.reg_a & fetch_operand<W>();
}

// LDX, LDY, CPX and CPY at the index width.
enum idxop { LDX, LDY, CPX, CPY };

template<int MODE, am M, idxop OP> void idx_read()
{
	constexpr int W = XW<MODE>;
	const uint32_t v = read_operand<MODE, M, W>();
	if constexpr (OP == LDX) set_nz<W>(cpu.reg_x = v);
	else if constexpr (OP == LDY) set_nz<W>(cpu.reg_y = v);
	else if constexpr (OP == CPX) compare<W>(cpu.reg_x, v);
	else compare<W>(cpu.reg_y, v);
}

enum storeop { STA, STX, STY, STZ };

template<int MODE, am M, storeop OP> void store()
{
	constexpr int W = (OP == STX || OP == STY) ? XW<MODE> : AW<MODE>;
	charge<MODE>(M, STORE, W);
	auto ea = address<MODE, M>();
	uint32_t v = OP == STA ? cpu.reg_a : OP == STX ? cpu.reg_x : OP == STY ? cpu.reg_y : 0;
	write_data<W>(ea, v);
}

template<int MODE, am M, rmwop OP> void rmw()
{
	constexpr int W = AW<MODE>;
	charge<MODE>(M, RMW, W);
	if constexpr (M == ACC)
		cpu.reg_a = rmw_op<W, OP>(cpu.reg_a);
	else
	{
		auto ea = address<MODE, M>();
		write_data<W>(ea, rmw_op<W, OP>(read_data<W>(ea)));
	}
}

/***************************************************************************
    IMPLIED AND REGISTER INSTRUCTIONS
***************************************************************************/

// INX, INY, DEX, DEY.
template<int MODE, bool Y, int DELTA> void step_index()
{
	constexpr int W = XW<MODE>;
	g65816_icount -= 2;
	uint32_t &r = Y ? cpu.reg_y : cpu.reg_x;
	r = (r + DELTA) & MASK<W>;
	set_nz<W>(r);
}

enum xfer { TAX, TAY, TXA, TYA, TXY, TYX, TSX, TXS, TCS, TSC, TCD, TDC, XBA };

template<int MODE, xfer T> void transfer()
{
	constexpr int A = AW<MODE>;
	constexpr int X = XW<MODE>;
	uint32_t &a = cpu.reg_a;
	// the whole 16-bit accumulator
	const uint32_t c = a | cpu.reg_b;
	g65816_icount -= (T == XBA && M16<MODE>) ? 3 : 2;
	if constexpr (T == TAX) set_nz<X>(cpu.reg_x = c & MASK<X>);
	else if constexpr (T == TAY) set_nz<X>(cpu.reg_y = c & MASK<X>);
	else if constexpr (T == TXA) set_nz<A>(a = cpu.reg_x & MASK<A>);
	else if constexpr (T == TYA) set_nz<A>(a = cpu.reg_y & MASK<A>);
	else if constexpr (T == TXY) set_nz<X>(cpu.reg_y = cpu.reg_x);
	else if constexpr (T == TYX) set_nz<X>(cpu.reg_x = cpu.reg_y);
	else if constexpr (T == TSX) set_nz<X>(cpu.reg_x = cpu.reg_s & MASK<X>);
	else if constexpr (T == TXS) cpu.reg_s = EMU<MODE> ? 0x100 | cpu.reg_x : cpu.reg_x;
	else if constexpr (T == TCS) cpu.reg_s = EMU<MODE> ? 0x100 | a : c;
	else if constexpr (T == TSC || T == TDC)
	{
		uint32_t v = T == TSC ? cpu.reg_s : cpu.reg_d;
		if constexpr (M16<MODE>)
			a = v;
		else
		{
			a = v & 0xff;
			cpu.reg_b = v & 0xff00;
		}
		set_nz<2>(v);
	}
	else if constexpr (T == TCD) set_nz<2>(cpu.reg_d = c);
	else
	{
		static_assert(T == XBA);
		uint32_t swapped = (c >> 8) | ((c & 0xff) << 8);
		if constexpr (M16<MODE>)
			a = swapped;
		else
		{
			a = swapped & 0xff;
			cpu.reg_b = swapped & 0xff00;
		}
		set_nz<1>(swapped & 0xff);
	}
}

enum flagop { CLC, SEC, CLI, SEI, CLV, CLD, SED };

template<flagop F> void flag()
{
	g65816_icount -= 2;
	if constexpr (F == CLC) cpu.p_c = 0;
	else if constexpr (F == SEC) cpu.p_c = 0x100;
	else if constexpr (F == CLI) cpu.p_i = 0;
	else if constexpr (F == SEI) cpu.p_i = 4;
	else if constexpr (F == CLV) cpu.p_v = 0;
	else if constexpr (F == CLD) cpu.p_d = 0;
	else cpu.p_d = 8;
}

template<int MODE, bool SET> void rep_sep()
{
	g65816_icount -= 3;
	uint32_t i = fetch_operand_byte();
	uint32_t p = g65816_compose_p();
	g65816_set_p<MODE>(SET ? p | i : p & ~i);
}

template<int MODE> void op_xce()
{
	g65816_icount -= 2;
	const bool carry = (cpu.p_c & 0x100) != 0;
	cpu.p_c = cpu.e_mode << 8;
	if constexpr (!EMU<MODE>)
	{
		if (carry)
		{
			if constexpr (M16<MODE>)
				split_accumulator();
			cpu.p_m = 0x20;
			cpu.p_x = 0x10;
			cpu.reg_x &= 0xff;
			cpu.reg_y &= 0xff;
			cpu.reg_s = 0x100 | (cpu.reg_s & 0xff);
			cpu.e_mode = 1;
			g65816_select_mode_set();
		}
	}
	else if (!carry)
	{
		cpu.e_mode = 0;
		g65816_select_mode_set();
	}
}

inline void op_nop() { g65816_icount -= 2; }

// WDM: the byte after the opcode is skipped unread.
inline void op_wdm()
{
	g65816_icount -= 2;
	cpu.reg_pc++;
}

// WAI and STP end the execute call at once.
template<uint32_t BIT> void op_stop()
{
	cpu.stop_bits |= BIT;
	g65816_icount = 0;
}

/***************************************************************************
    STACK INSTRUCTIONS
***************************************************************************/

enum stackreg { RA, RX, RY, RD, RB, RK, RP };

// The width each pushed or pulled register has in a mode.
template<int MODE, stackreg R> constexpr int stack_width =
	R == RA ? AW<MODE> : (R == RX || R == RY) ? XW<MODE> : R == RD ? 2 : 1;

template<int MODE, stackreg R> void op_push()
{
	constexpr int W = stack_width<MODE, R>;
	g65816_icount -= (R == RA || R == RX || R == RY) ? 2 + W : R == RD ? 4 : 3;
	uint32_t v;
	if constexpr (R == RA) v = cpu.reg_a;
	else if constexpr (R == RX) v = cpu.reg_x;
	else if constexpr (R == RY) v = cpu.reg_y;
	else if constexpr (R == RD) v = cpu.reg_d;
	else if constexpr (R == RB) v = cpu.reg_db >> 16;
	else if constexpr (R == RK) v = cpu.reg_pb >> 16;
	else v = g65816_compose_p();
	push<MODE, W>(v);
}

template<int MODE, stackreg R> void op_pull()
{
	constexpr int W = stack_width<MODE, R>;
	g65816_icount -= (R == RA || R == RX || R == RY) ? 3 + W : R == RD ? 5 : 4;
	uint32_t v = pull<MODE, W>();
	if constexpr (R == RA) set_nz<W>(cpu.reg_a = v);
	else if constexpr (R == RX) set_nz<W>(cpu.reg_x = v);
	else if constexpr (R == RY) set_nz<W>(cpu.reg_y = v);
	else if constexpr (R == RD) set_nz<W>(cpu.reg_d = v);
	else if constexpr (R == RB)
	{
		cpu.reg_db = v << 16;
		set_nz<1>(v);
	}
	else g65816_set_p<MODE>(v);
}

template<int MODE> void op_pea()
{
	g65816_icount -= 5;
	push<MODE, 2>(fetch_operand_word());
}

template<int MODE> void op_pei()
{
	g65816_icount -= 6 + dp_penalty<MODE>(DP);
	push<MODE, 2>(read_pointer(dp_location<MODE>(fetch_operand_byte())));
}

template<int MODE> void op_per()
{
	g65816_icount -= 6;
	uint32_t w = fetch_operand_word();
	push<MODE, 2>((cpu.reg_pc + w) & 0xffff);
}

/***************************************************************************
    BLOCK MOVES: one byte per execution, the instruction repeating itself
***************************************************************************/

template<int MODE, int STEP> void op_block_move()
{
	constexpr uint32_t xmask = MASK<XW<MODE>>;
	uint32_t destination = fetch_operand_byte() << 16;
	uint32_t source = fetch_operand_byte() << 16;
	cpu.reg_db = destination;
	g65816_icount -= 7;
	wr(destination | cpu.reg_y, rd(source | cpu.reg_x));
	cpu.reg_x = (cpu.reg_x + STEP) & xmask;
	cpu.reg_y = (cpu.reg_y + STEP) & xmask;
	// the count is the whole 16-bit accumulator, kept split while M = 1
	uint32_t count = ((cpu.reg_a | cpu.reg_b) - 1) & 0xffff;
	if constexpr (M16<MODE>)
		cpu.reg_a = count;
	else
	{
		cpu.reg_a = count & 0xff;
		cpu.reg_b = count & 0xff00;
	}
	if (count != 0xffff)
		cpu.reg_pc -= 3;
}

/***************************************************************************
    BRANCHES, JUMPS, CALLS AND RETURNS
***************************************************************************/

enum cond { PL, MI, VC, VS, CC, CS, NE, EQ };

template<cond C> G65816_INLINE bool condition()
{
	if constexpr (C == PL) return !(cpu.p_n & 0x80);
	else if constexpr (C == MI) return (cpu.p_n & 0x80) != 0;
	else if constexpr (C == VC) return !(cpu.p_v & 0x80);
	else if constexpr (C == VS) return (cpu.p_v & 0x80) != 0;
	else if constexpr (C == CC) return !(cpu.p_c & 0x100);
	else if constexpr (C == CS) return (cpu.p_c & 0x100) != 0;
	else if constexpr (C == NE) return cpu.p_z != 0;
	else return cpu.p_z == 0;
}

// A taken 8-bit branch; in emulation mode crossing a page costs one cycle more.
template<int MODE> G65816_INLINE void take_branch(uint32_t offset)
{
	uint32_t from = cpu.reg_pc;
	cpu.reg_pc = (from + uint32_t(int32_t(int8_t(offset)))) & 0xffff;
	if constexpr (EMU<MODE>)
	{
		if ((from ^ cpu.reg_pc) & 0xff00)
			g65816_icount--;
	}
}

template<int MODE, cond C> void op_branch()
{
	uint32_t offset = fetch_operand_byte();
	if (condition<C>())
	{
		g65816_icount -= 3;
		take_branch<MODE>(offset);
	}
	else
		g65816_icount -= 2;
}

template<int MODE> void op_bra()
{
	g65816_icount -= 3;
	take_branch<MODE>(fetch_operand_byte());
}

inline void op_brl()
{
	g65816_icount -= 4;
	uint32_t w = fetch_operand_word();
	cpu.reg_pc = (cpu.reg_pc + w) & 0xffff;
}

// The pointer of JMP (abs,X) and JSR (abs,X), in the program bank.
G65816_INLINE uint32_t indexed_pointer()
{
	uint32_t w = fetch_operand_word();
	return g65816_read_word(cpu.reg_pb | ((w + cpu.reg_x) & 0xffff));
}

// JMP abs, JML long, JMP (abs), JMP (abs,X) and JML [abs]; the long forms load the
// program bank too.
enum jump { JUMP_ABS, JUMP_LONG, JUMP_IND, JUMP_INDX, JUMP_IND_LONG };

template<jump J> void op_jump()
{
	constexpr bool LONG = J == JUMP_LONG || J == JUMP_IND_LONG;
	g65816_icount -= J == JUMP_ABS ? 3 : J == JUMP_LONG ? 4 : J == JUMP_IND_LONG ? 6 : 5;
	uint32_t target;
	if constexpr (J == JUMP_ABS)
		target = fetch_operand_word();
	else if constexpr (J == JUMP_LONG)
		target = fetch_operand_long();
	else if constexpr (J == JUMP_IND)
		target = g65816_read_word(fetch_operand_word());
	else if constexpr (J == JUMP_INDX)
		target = indexed_pointer();
	else
	{
		// three pointer bytes in bank 0
		uint32_t w = fetch_operand_word();
		target = rd(w);
		target |= rd(w + 1) << 8;
		target |= rd(w + 2) << 16;
	}
	cpu.reg_pc = target & 0xffff;
	if constexpr (LONG)
		cpu.reg_pb = target & 0xff0000;
}

template<int MODE> void op_jsr()
{
	g65816_icount -= 5;
	uint32_t w = fetch_operand_word();
	push<MODE, 2>((cpu.reg_pc - 1) & 0xffff);
	cpu.reg_pc = w;
}

template<int MODE> void op_jsr_indx()
{
	g65816_icount -= 7;
	uint32_t target = indexed_pointer();
	push<MODE, 2>((cpu.reg_pc - 1) & 0xffff);
	cpu.reg_pc = target;
}

template<int MODE> void op_jsl()
{
	g65816_icount -= 8;
	uint32_t l = fetch_operand_long();
	push8<MODE>(cpu.reg_pb >> 16);
	push<MODE, 2>((cpu.reg_pc - 1) & 0xffff);
	cpu.reg_pc = l & 0xffff;
	cpu.reg_pb = l & 0xff0000;
}

template<int MODE> void op_rts()
{
	g65816_icount -= 6;
	cpu.reg_pc = (pull<MODE, 2>() + 1) & 0xffff;
}

template<int MODE> void op_rtl()
{
	g65816_icount -= 6;
	uint32_t v = pull<MODE, 2>();
	v |= pull8<MODE>() << 16;
	v = (v + 1) & 0xffffff;
	cpu.reg_pc = v & 0xffff;
	cpu.reg_pb = v & 0xff0000;
}

template<int MODE> void op_rti()
{
	g65816_icount -= EMU<MODE> ? 7 : 8;
	g65816_set_p<MODE>(pull8<MODE>());
	cpu.reg_pc = pull<MODE, 2>();
	if constexpr (!EMU<MODE>)
		cpu.reg_pb = pull8<MODE>() << 16;
}

/***************************************************************************
    INTERRUPT ENTRY
***************************************************************************/

// Pushes the return state and enters the handler at the vector's word (read through
// the function given, one byte per call): native mode pushes the program bank too;
// emulation mode pushes P with bit 4 as given (1 for BRK, 0 for a hardware interrupt).
template<int MODE, class VectorRead> inline void interrupt_entry(uint32_t vector, uint32_t pushed_b, VectorRead read_vector)
{
	g65816_icount -= EMU<MODE> ? 7 : 8;
	if constexpr (!EMU<MODE>)
		push8<MODE>(cpu.reg_pb >> 16);
	push<MODE, 2>(cpu.reg_pc & 0xffff);
	uint32_t p = g65816_compose_p();
	if constexpr (EMU<MODE>)
		p = (p & ~0x10u) | pushed_b;
	push8<MODE>(p);
	cpu.reg_pb = 0;
	cpu.p_i = 4;
	cpu.p_d = 0;
	uint32_t low = read_vector(vector);
	cpu.reg_pc = low | read_vector(vector + 1) << 8;
}

// BRK and COP: the signature byte is skipped unread.
template<int MODE, uint32_t NATIVE_VECTOR, uint32_t EMULATION_VECTOR> void op_software_interrupt()
{
	cpu.reg_pc++;
	interrupt_entry<MODE>(EMU<MODE> ? EMULATION_VECTOR : NATIVE_VECTOR, 0x10, rd);
}

}   // namespace g65816ops
