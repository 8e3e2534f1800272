// Zilog Z80 CPU core.
//
// One live context in module storage; the CPU interface copies contexts in and out
// when it switches between Z80s. Unprefixed opcodes are decoded by one switch inside
// the execution loop, generated from a single per-opcode definition; the CB, ED,
// DD/FD and DD CB/FD CB groups go through tables of handlers generated the same way.
// All 8-bit flag results come from lookup tables.
#include "z80.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kivo.h"
#include "memory.h"
#include "state.h"

/***************************************************************************
    MODULE STATE
***************************************************************************/

static z80_regs Z80;

int32_t z80_icount;
uint32_t z80_ea;
const uint8_t *z80_cycle_tables[Z80_TABLE_COUNT];

uint8_t z80_flags_sz[256];
uint8_t z80_flags_sz_bit[256];
uint8_t z80_flags_szp[256];
uint8_t z80_flags_inc[256];
uint8_t z80_flags_dec[256];
uint8_t *z80_flags_add;
uint8_t *z80_flags_sub;

typedef void (*z80_handler)();

#define Z80_INLINE inline __attribute__((always_inline))
// The loop and the handlers take the memory system's inline fast paths into their own
// bodies (the compiler would otherwise call them out of line).
#define Z80_FLATTEN __attribute__((flatten))

// Register views of the live context.
#define rPC Z80.pc.w.l
#define rSP Z80.sp.w.l
#define rAF Z80.af.w.l
#define rBC Z80.bc.w.l
#define rDE Z80.de.w.l
#define rHL Z80.hl.w.l
#define rA Z80.af.b.h
#define rF Z80.af.b.l
#define rB Z80.bc.b.h
#define rC Z80.bc.b.l
#define rD Z80.de.b.h
#define rE Z80.de.b.l
#define rH Z80.hl.b.h
#define rL Z80.hl.b.l

constexpr uint8_t SF = Z80_SF, ZF = Z80_ZF, YF = Z80_YF, HF = Z80_HF, XF = Z80_XF, VF = Z80_VF, NF = Z80_NF, CF = Z80_CF;

/***************************************************************************
    MEMORY ACCESS
***************************************************************************/

// Instruction bytes come from the opcode window; an address outside it is read
// through the program-space accessors instead of through a stale pointer.
static Z80_INLINE uint8_t z80_fetch_opcode()
{
	const uint16_t pc = rPC;
	rPC = pc + 1;
	if (pc >= opcode_window_start && pc <= opcode_window_end) [[likely]]
		return opcode_fetch_base[pc & opcode_fetch_mask];
	return opcode_read8_refreshed(pc);
}

static Z80_INLINE uint8_t z80_read_arg(uint16_t pc)
{
	if (pc >= opcode_window_start && pc <= opcode_window_end) [[likely]]
		return operand_fetch_base[pc & opcode_fetch_mask];
	return operand_read8_refreshed(pc);
}

static Z80_INLINE uint8_t z80_fetch_arg()
{
	const uint16_t pc = rPC;
	rPC = pc + 1;
	return z80_read_arg(pc);
}

static Z80_INLINE uint16_t z80_fetch_arg16()
{
	const uint16_t pc = rPC;
	rPC = pc + 2;
	const uint8_t lo = z80_read_arg(pc);
	return lo | (z80_read_arg(uint16_t(pc + 1)) << 8);
}

static Z80_INLINE uint8_t z80_read_byte(uint32_t address) { return program_read_byte_8(address); }
static Z80_INLINE void z80_write_byte(uint32_t address, uint8_t data) { program_write_byte_8(address, data); }

static Z80_INLINE uint16_t z80_read_word(uint32_t address)
{
	const uint8_t lo = z80_read_byte(address);
	return lo | (z80_read_byte((address + 1) & 0xffff) << 8);
}

static Z80_INLINE void z80_write_word(uint32_t address, uint16_t data)
{
	z80_write_byte(address, data & 0xff);
	z80_write_byte((address + 1) & 0xffff, data >> 8);
}

static Z80_INLINE void z80_push(uint16_t data)
{
	rSP -= 2;
	z80_write_word(rSP, data);
}

static Z80_INLINE uint16_t z80_pop()
{
	const uint16_t data = z80_read_word(rSP);
	rSP += 2;
	return data;
}

static Z80_INLINE uint8_t z80_in(uint16_t port) { return io_read_byte_8(port); }
static Z80_INLINE void z80_out(uint16_t port, uint8_t data) { io_write_byte_8(port, data); }

// PC may have left the current memory block: re-select the opcode window.
static Z80_INLINE void change_pc() { memory_set_opbase(Z80.pc.d); }

/***************************************************************************
    CYCLE SKIPPING
***************************************************************************/

// The CPU sits on HALT: consume the rest of the budget in whole 4-cycle steps.
static void z80_skip_halt_cycles(int32_t cycles)
{
	if (cycles > 0)
	{
		const int64_t n = (int64_t(cycles) + 3) / 4;
		Z80.r += uint8_t(n);
		z80_icount = int32_t(z80_icount - 4 * n);
	}
}

// n further passes through an idle loop of `opcodes` instructions costing `sum` cycles;
// the remainder stays in the budget. A replaced cycle table with a zero sum skips nothing.
static void z80_skip_loop_cycles(int32_t cycles, int opcodes, int32_t sum)
{
	if (cycles > 0 && sum > 0)
	{
		const int32_t n = cycles / sum;
		Z80.r += uint8_t(n * opcodes);
		z80_icount -= n * sum;
	}
}

// After JR e or JP nn from `old` (the opcode's address): a jump to itself, or back onto
// a NOP/EI or an LD SP,nn just before it, is an idle loop.
static void z80_check_idle_loop(uint32_t old, uint8_t opcode)
{
	if (Z80.irq_state)
		return;
	const uint8_t *t0 = z80_cycle_tables[Z80_TABLE_op];
	const uint32_t target = Z80.pc.d;
	if (target == old)
		z80_skip_loop_cycles(z80_icount, 1, t0[opcode]);
	else if (target == old - 1)
	{
		const uint8_t op = opcode_read8(target);
		if (op == 0x00 || op == 0xfb)
			z80_skip_loop_cycles(z80_icount - t0[0x00], 2, t0[0x00] + t0[opcode]);
	}
	else if (target == old - 3)
	{
		if (opcode_read8(target) == 0x31)
			z80_skip_loop_cycles(z80_icount - t0[0x31], 2, t0[0x31] + t0[opcode]);
	}
}

/***************************************************************************
    SHARED OPERATIONS
***************************************************************************/

// Register of a 3-bit operand field (6, the memory operand, has no register).
template<int N> static Z80_INLINE uint8_t &reg8()
{
	static_assert(N >= 0 && N <= 7 && N != 6);
	if constexpr (N == 0) return rB;
	else if constexpr (N == 1) return rC;
	else if constexpr (N == 2) return rD;
	else if constexpr (N == 3) return rE;
	else if constexpr (N == 4) return rH;
	else if constexpr (N == 5) return rL;
	else return rA;
}

// Register pair of the rp field: BC, DE, HL, SP (or AF for PUSH/POP).
template<int P, bool AF> static Z80_INLINE z80_pair &reg16()
{
	if constexpr (P == 0) return Z80.bc;
	else if constexpr (P == 1) return Z80.de;
	else if constexpr (P == 2) return Z80.hl;
	else if constexpr (AF) return Z80.af;
	else return Z80.sp;
}

// Condition of the cc field: NZ, Z, NC, C, PO, PE, P, M.
template<int CC> static Z80_INLINE bool condition()
{
	if constexpr (CC == 0) return !(rF & ZF);
	else if constexpr (CC == 1) return rF & ZF;
	else if constexpr (CC == 2) return !(rF & CF);
	else if constexpr (CC == 3) return rF & CF;
	else if constexpr (CC == 4) return !(rF & VF);
	else if constexpr (CC == 5) return rF & VF;
	else if constexpr (CC == 6) return !(rF & SF);
	else return rF & SF;
}

// The accumulator group: ADD, ADC, SUB, SBC, AND, XOR, OR, CP.
template<int OP> static Z80_INLINE void alu(uint8_t v)
{
	const unsigned a = rA;
	if constexpr (OP == 0)
	{
		const unsigned res = (a + v) & 0xff;
		rF = z80_flags_add[(a << 8) | res];
		rA = res;
	}
	else if constexpr (OP == 1)
	{
		const unsigned c = rF & CF;
		const unsigned res = (a + v + c) & 0xff;
		rF = z80_flags_add[(c << 16) | (a << 8) | res];
		rA = res;
	}
	else if constexpr (OP == 2)
	{
		const unsigned res = (a - v) & 0xff;
		rF = z80_flags_sub[(a << 8) | res];
		rA = res;
	}
	else if constexpr (OP == 3)
	{
		const unsigned c = rF & CF;
		const unsigned res = (a - v - c) & 0xff;
		rF = z80_flags_sub[(c << 16) | (a << 8) | res];
		rA = res;
	}
	else if constexpr (OP == 4)
	{
		rA = a & v;
		rF = z80_flags_szp[rA] | HF;
	}
	else if constexpr (OP == 5)
	{
		rA = a ^ v;
		rF = z80_flags_szp[rA];
	}
	else if constexpr (OP == 6)
	{
		rA = a | v;
		rF = z80_flags_szp[rA];
	}
	else
	{
		// CP takes bits 5 and 3 from the operand
		const unsigned res = (a - v) & 0xff;
		rF = (z80_flags_sub[(a << 8) | res] & 0xd7) | (v & 0x28);
	}
}

static Z80_INLINE uint8_t inc8(uint8_t v)
{
	v++;
	rF = (rF & CF) | z80_flags_inc[v];
	return v;
}

static Z80_INLINE uint8_t dec8(uint8_t v)
{
	v--;
	rF = (rF & CF) | z80_flags_dec[v];
	return v;
}

// ADD HL/IX/IY,rr: S, Z, P/V kept; H from bit 11, C from bit 15, 5 and 3 from the high byte.
static Z80_INLINE void add16(z80_pair &dst, uint16_t src)
{
	const uint32_t d = dst.w.l;
	const uint32_t sum = d + src;
	rF = (rF & 0xc4) | (((d ^ sum ^ src) >> 8) & HF) | ((sum >> 16) & CF) | ((sum >> 8) & (YF | XF));
	dst.w.l = sum & 0xffff;
}

// Rotates and shifts of the CB group (RLC RRC RL RR SLA SRA SLL SRL); F from the result.
template<int OP> static Z80_INLINE uint8_t rot(uint8_t v)
{
	unsigned res, c;
	if constexpr (OP == 0) { res = (v << 1) | (v >> 7); c = v >> 7; }
	else if constexpr (OP == 1) { res = (v >> 1) | (v << 7); c = v & 1; }
	else if constexpr (OP == 2) { res = (v << 1) | (rF & CF); c = v >> 7; }
	else if constexpr (OP == 3) { res = (v >> 1) | ((rF & CF) << 7); c = v & 1; }
	else if constexpr (OP == 4) { res = v << 1; c = v >> 7; }
	else if constexpr (OP == 5) { res = (v >> 1) | (v & 0x80); c = v & 1; }
	else if constexpr (OP == 6) { res = (v << 1) | 1; c = v >> 7; }
	else { res = v >> 1; c = v & 1; }
	res &= 0xff;
	rF = z80_flags_szp[res] | c;
	return res;
}

static void z80_log_illegal_xy()
{
	const uint8_t b1 = opcode_read8(uint16_t(rPC - 1));
	const uint8_t b2 = opcode_read8(rPC);
	logerror("Z80 #%d ill. opcode $%02x $%02x\n", cpu_getactivecpu(), b1, b2);
}

/***************************************************************************
    HANDLER TABLES (defined below)
***************************************************************************/

extern const std::array<z80_handler, 256> z80_table_cb;
extern const std::array<z80_handler, 256> z80_table_ed;
extern const std::array<z80_handler, 256> z80_table_dd;
extern const std::array<z80_handler, 256> z80_table_fd;
extern const std::array<z80_handler, 256> z80_table_xycb;

static void z80_xy_continue(int iy, uint8_t op);

/***************************************************************************
    UNPREFIXED INSTRUCTIONS
***************************************************************************/

// One unprefixed instruction, after its opcode was fetched and (by the loop) charged.
// The undefined DD/FD handlers run the same code without the charge.
template<int OP> static Z80_INLINE void unprefixed()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7, p = y >> 1, q = y & 1;

	if constexpr (x == 1)
	{
		if constexpr (OP == 0x76)
		{
			// HALT: stay on the opcode; with the line clear, burn the budget at once
			Z80.halt = 1;
			rPC--;
			if (!Z80.irq_state)
				z80_skip_halt_cycles(z80_icount);
		}
		else if constexpr (z == 6)
			reg8<y>() = z80_read_byte(rHL);
		else if constexpr (y == 6)
			z80_write_byte(rHL, reg8<z>());
		else if constexpr (y != z)
			reg8<y>() = reg8<z>();
	}
	else if constexpr (x == 2)
	{
		if constexpr (z == 6)
			alu<y>(z80_read_byte(rHL));
		else
			alu<y>(reg8<z>());
	}
	else if constexpr (x == 0)
	{
		if constexpr (z == 0)
		{
			if constexpr (y == 0)
			{
				// NOP
			}
			else if constexpr (y == 1)
				std::swap(Z80.af, Z80.af2);
			else if constexpr (y == 2)
			{
				// DJNZ e
				if (--rB)
				{
					const int8_t e = z80_fetch_arg();
					rPC += e;
					z80_icount -= z80_cycle_tables[Z80_TABLE_ex][OP];
					change_pc();
				}
				else
					rPC++;
			}
			else if constexpr (y == 3)
			{
				// JR e
				const uint32_t old = uint16_t(rPC - 1);
				const int8_t e = z80_fetch_arg();
				rPC += e;
				change_pc();
				z80_check_idle_loop(old, OP);
			}
			else
			{
				// JR cc,e
				if (condition<y - 4>())
				{
					const int8_t e = z80_fetch_arg();
					rPC += e;
					z80_icount -= z80_cycle_tables[Z80_TABLE_ex][OP];
					change_pc();
				}
				else
					rPC++;
			}
		}
		else if constexpr (z == 1)
		{
			if constexpr (q == 0)
				reg16<p, false>().w.l = z80_fetch_arg16();
			else
				add16(Z80.hl, reg16<p, false>().w.l);
		}
		else if constexpr (z == 2)
		{
			if constexpr (OP == 0x02) z80_write_byte(rBC, rA);
			else if constexpr (OP == 0x12) z80_write_byte(rDE, rA);
			else if constexpr (OP == 0x22) z80_write_word(z80_fetch_arg16(), rHL);
			else if constexpr (OP == 0x32) z80_write_byte(z80_fetch_arg16(), rA);
			else if constexpr (OP == 0x0a) rA = z80_read_byte(rBC);
			else if constexpr (OP == 0x1a) rA = z80_read_byte(rDE);
			else if constexpr (OP == 0x2a) rHL = z80_read_word(z80_fetch_arg16());
			else rA = z80_read_byte(z80_fetch_arg16());
		}
		else if constexpr (z == 3)
		{
			if constexpr (q == 0)
				reg16<p, false>().w.l++;
			else
				reg16<p, false>().w.l--;
		}
		else if constexpr (z == 4 || z == 5)
		{
			if constexpr (y == 6)
			{
				const uint8_t v = z80_read_byte(rHL);
				z80_write_byte(rHL, z == 4 ? inc8(v) : dec8(v));
			}
			else
				reg8<y>() = z == 4 ? inc8(reg8<y>()) : dec8(reg8<y>());
		}
		else if constexpr (z == 6)
		{
			if constexpr (y == 6)
			{
				const uint8_t n = z80_fetch_arg();
				z80_write_byte(rHL, n);
			}
			else
				reg8<y>() = z80_fetch_arg();
		}
		else
		{
			const unsigned a = rA;
			if constexpr (y == 0)
			{
				rA = (a << 1) | (a >> 7);
				rF = (rF & 0xc4) | (a >> 7) | (rA & 0x28);
			}
			else if constexpr (y == 1)
			{
				rA = (a >> 1) | (a << 7);
				rF = (rF & 0xc4) | (a & 1) | (rA & 0x28);
			}
			else if constexpr (y == 2)
			{
				rA = (a << 1) | (rF & CF);
				rF = (rF & 0xc4) | (a >> 7) | (rA & 0x28);
			}
			else if constexpr (y == 3)
			{
				rA = (a >> 1) | ((rF & CF) << 7);
				rF = (rF & 0xc4) | (a & 1) | (rA & 0x28);
			}
			else if constexpr (y == 4)
			{
				// DAA
				const unsigned lo = a & 0x0f, hi = a >> 4;
				const bool c = rF & CF, h = rF & HF, n = rF & NF;
				unsigned diff;
				if (c)
					diff = (lo <= 9 && !h) ? 0x60 : 0x66;
				else if (lo >= 10)
					diff = (hi <= 8) ? 0x06 : 0x66;
				else if (hi >= 10)
					diff = h ? 0x66 : 0x60;
				else
					diff = h ? 0x06 : 0x00;
				const uint8_t res = n ? a - diff : a + diff;
				uint8_t f = z80_flags_szp[res] | (rF & NF);
				if (c || (lo <= 9 ? hi >= 10 : hi >= 9))
					f |= CF;
				if (n ? (h && lo <= 5) : lo >= 10)
					f |= HF;
				rA = res;
				rF = f;
			}
			else if constexpr (y == 5)
			{
				rA = ~a;
				rF = (rF & 0xc5) | (rA & 0x28) | HF | NF;
			}
			else if constexpr (y == 6)
				rF = (rF & 0xc4) | (a & 0x28) | CF;
			else
				rF = ((rF & 0xc5) | ((rF & CF) << 4) | (a & 0x28)) ^ CF;
		}
	}
	else
	{
		if constexpr (z == 0)
		{
			// RET cc
			if (condition<y>())
			{
				rPC = z80_pop();
				z80_icount -= z80_cycle_tables[Z80_TABLE_ex][OP];
				change_pc();
			}
		}
		else if constexpr (z == 1)
		{
			if constexpr (q == 0)
				reg16<p, true>().w.l = z80_pop();
			else if constexpr (p == 0)
			{
				rPC = z80_pop();
				change_pc();
			}
			else if constexpr (p == 1)
			{
				std::swap(Z80.bc, Z80.bc2);
				std::swap(Z80.de, Z80.de2);
				std::swap(Z80.hl, Z80.hl2);
			}
			else if constexpr (p == 2)
			{
				rPC = rHL;
				change_pc();
			}
			else
				rSP = rHL;
		}
		else if constexpr (z == 2)
		{
			// JP cc,nn
			if (condition<y>())
			{
				Z80.pc.d = z80_fetch_arg16();
				change_pc();
			}
			else
				rPC += 2;
		}
		else if constexpr (z == 3)
		{
			if constexpr (y == 0)
			{
				// JP nn
				const uint32_t old = uint16_t(rPC - 1);
				Z80.pc.d = z80_fetch_arg16();
				change_pc();
				z80_check_idle_loop(old, OP);
			}
			else if constexpr (y == 1)
			{
				Z80.r++;
				const uint8_t op = z80_fetch_opcode();
				z80_icount -= z80_cycle_tables[Z80_TABLE_cb][op];
				z80_table_cb[op]();
			}
			else if constexpr (y == 2)
			{
				const uint8_t n = z80_fetch_arg();
				z80_out(n | (rA << 8), rA);
			}
			else if constexpr (y == 3)
			{
				const uint8_t n = z80_fetch_arg();
				rA = z80_in(n | (rA << 8));
			}
			else if constexpr (y == 4)
			{
				// EX (SP),HL: both reads before either write
				const uint8_t lo = z80_read_byte(rSP);
				const uint8_t hi = z80_read_byte(uint16_t(rSP + 1));
				z80_write_byte(rSP, rL);
				z80_write_byte(uint16_t(rSP + 1), rH);
				rHL = lo | (hi << 8);
			}
			else if constexpr (y == 5)
				std::swap(Z80.de, Z80.hl);
			else if constexpr (y == 6)
			{
				Z80.iff1 = Z80.iff2 = 0;
			}
			else
			{
				// EI: the next instruction runs before an interrupt is accepted
				Z80.iff1 = Z80.iff2 = 1;
				Z80.after_ei = 1;
			}
		}
		else if constexpr (z == 4)
		{
			// CALL cc,nn
			if (condition<y>())
			{
				const uint16_t nn = z80_fetch_arg16();
				z80_push(rPC);
				Z80.pc.d = nn;
				z80_icount -= z80_cycle_tables[Z80_TABLE_ex][OP];
				change_pc();
			}
			else
				rPC += 2;
		}
		else if constexpr (z == 5)
		{
			if constexpr (q == 0)
				z80_push(reg16<p, true>().w.l);
			else if constexpr (p == 0)
			{
				const uint16_t nn = z80_fetch_arg16();
				z80_push(rPC);
				Z80.pc.d = nn;
				change_pc();
			}
			else if constexpr (p == 2)
			{
				Z80.r++;
				const uint8_t op = z80_fetch_opcode();
				z80_icount -= z80_cycle_tables[Z80_TABLE_ed][op];
				z80_table_ed[op]();
			}
			else
			{
				// DD (p 1) or FD (p 3)
				Z80.r++;
				const uint8_t op = z80_fetch_opcode();
				z80_icount -= z80_cycle_tables[Z80_TABLE_xy][op];
				z80_xy_continue(p == 3, op);
			}
		}
		else if constexpr (z == 6)
			alu<y>(z80_fetch_arg());
		else
		{
			// RST p
			z80_push(rPC);
			Z80.pc.d = y * 8;
			change_pc();
		}
	}
}

/***************************************************************************
    CB-PREFIXED INSTRUCTIONS
***************************************************************************/

template<int OP> static Z80_FLATTEN void z80_cb()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
	constexpr uint8_t bit = 1 << y;

	if constexpr (z == 6)
	{
		const uint32_t address = rHL;
		const uint8_t v = z80_read_byte(address);
		if constexpr (x == 0)
			z80_write_byte(address, rot<y>(v));
		else if constexpr (x == 1)
			rF = (rF & CF) | HF | z80_flags_sz_bit[v & bit];
		else if constexpr (x == 2)
			z80_write_byte(address, v & ~bit);
		else
			z80_write_byte(address, v | bit);
	}
	else
	{
		uint8_t &r = reg8<z>();
		if constexpr (x == 0)
			r = rot<y>(r);
		else if constexpr (x == 1)
			rF = (rF & CF) | HF | z80_flags_sz_bit[r & bit];
		else if constexpr (x == 2)
			r &= ~bit;
		else
			r |= bit;
	}
}

/***************************************************************************
    DD CB / FD CB: INDEXED BIT INSTRUCTIONS
***************************************************************************/

// The operation on the byte at z80_ea; an operand field other than 6 also copies the
// result of a rotate, shift, RES or SET into that main register.
template<int OP> static Z80_FLATTEN void z80_xycb()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
	constexpr uint8_t bit = 1 << y;

	const uint8_t v = z80_read_byte(z80_ea);
	if constexpr (x == 1)
	{
		// BIT: 5 and 3 come from the high byte of the address
		rF = (rF & CF) | HF | (z80_flags_sz_bit[v & bit] & ~0x28) | ((z80_ea >> 8) & 0x28);
	}
	else
	{
		uint8_t res;
		if constexpr (x == 0)
			res = rot<y>(v);
		else if constexpr (x == 2)
			res = v & ~bit;
		else
			res = v | bit;
		if constexpr (z != 6)
			reg8<z>() = res;
		z80_write_byte(z80_ea, res);
	}
}

// DD CB d op / FD CB d op, entered after the CB byte was fetched and charged.
template<int IY> static Z80_FLATTEN void z80_xycb_prefix()
{
	Z80.r++;
	const int8_t d = z80_fetch_arg();
	const uint8_t op = z80_fetch_arg();
	z80_ea = uint16_t((IY ? Z80.iy.w.l : Z80.ix.w.l) + d);
	z80_icount -= z80_cycle_tables[Z80_TABLE_xycb][op];
	z80_table_xycb[op]();
}

/***************************************************************************
    ED-PREFIXED INSTRUCTIONS
***************************************************************************/

// The ED opcodes that are instructions (the rest log and do nothing).
static constexpr bool ed_defined(int op)
{
	if (op >= 0x40 && op <= 0x7f)
		return op != 0x77 && op != 0x7f;
	return op >= 0xa0 && op <= 0xbf && (op & 0x07) <= 3;
}

template<int OP> static Z80_FLATTEN void z80_ed()
{
	constexpr int y = (OP >> 3) & 7, z = OP & 7, p = y >> 1, q = y & 1;

	if constexpr (!ed_defined(OP))
	{
		logerror("Z80 #%d ill. opcode $ed $%02x\n", cpu_getactivecpu(), opcode_read8(uint16_t(rPC - 1)));
	}
	else if constexpr (OP < 0x80)
	{
		if constexpr (z == 0)
		{
			// IN r,(C); 0x70 only sets the flags
			const uint8_t v = z80_in(rBC);
			if constexpr (y != 6)
				reg8<y>() = v;
			rF = (rF & CF) | z80_flags_szp[v];
		}
		else if constexpr (z == 1)
		{
			if constexpr (y == 6)
				z80_out(rBC, 0);
			else
				z80_out(rBC, reg8<y>());
		}
		else if constexpr (z == 2)
		{
			const uint32_t hl = rHL, rr = reg16<p, false>().w.l;
			if constexpr (q == 0)
			{
				// SBC HL,rr
				const uint32_t res = hl - rr - (rF & CF);
				rF = (((hl ^ res ^ rr) >> 8) & HF) | NF | ((res >> 16) & CF) | ((res >> 8) & (SF | YF | XF))
				     | ((res & 0xffff) ? 0 : ZF) | (((rr ^ hl) & (hl ^ res) & 0x8000) >> 13);
				rHL = res & 0xffff;
			}
			else
			{
				// ADC HL,rr
				const uint32_t res = hl + rr + (rF & CF);
				rF = (((hl ^ res ^ rr) >> 8) & HF) | ((res >> 16) & CF) | ((res >> 8) & (SF | YF | XF))
				     | ((res & 0xffff) ? 0 : ZF) | (((rr ^ hl ^ 0x8000) & (rr ^ res) & 0x8000) >> 13);
				rHL = res & 0xffff;
			}
		}
		else if constexpr (z == 3)
		{
			z80_ea = z80_fetch_arg16();
			z80_pair &rr = reg16<p, false>();
			if constexpr (q == 0)
				z80_write_word(z80_ea, rr.w.l);
			else
			{
				rr.b.l = z80_read_byte(z80_ea);
				rr.b.h = z80_read_byte((z80_ea + 1) & 0xffff);
			}
		}
		else if constexpr (z == 4)
		{
			// NEG: the flags of 0 - A
			rA = -rA;
			rF = z80_flags_sub[rA];
		}
		else if constexpr (z == 5)
		{
			// RETN (even y) and RETI (odd y)
			rPC = z80_pop();
			change_pc();
			Z80.iff1 = Z80.iff2;
			if constexpr (q == 1)
				if (Z80.daisy != nullptr)
					z80daisy_call_reti_device(Z80.daisy);
		}
		else if constexpr (z == 6)
		{
			Z80.im = (y & 3) == 2 ? 1 : (y & 3) == 3 ? 2 : 0;
		}
		else
		{
			if constexpr (y == 0)
				Z80.i = rA;
			else if constexpr (y == 1)
			{
				Z80.r = rA;
				Z80.r2 = rA & 0x80;
			}
			else if constexpr (y == 2 || y == 3)
			{
				rA = (y == 2) ? Z80.i : ((Z80.r & 0x7f) | Z80.r2);
				rF = (rF & CF) | z80_flags_sz[rA] | (Z80.iff2 << 2);
			}
			else if constexpr (y == 4)
			{
				// RRD
				const uint8_t v = z80_read_byte(rHL);
				z80_write_byte(rHL, (v >> 4) | (rA << 4));
				rA = (rA & 0xf0) | (v & 0x0f);
				rF = (rF & CF) | z80_flags_szp[rA];
			}
			else
			{
				// RLD
				const uint8_t v = z80_read_byte(rHL);
				z80_write_byte(rHL, (v << 4) | (rA & 0x0f));
				rA = (rA & 0xf0) | (v >> 4);
				rF = (rF & CF) | z80_flags_szp[rA];
			}
		}
	}
	else
	{
		// block instructions: y 4 increment, 5 decrement, 6 and 7 their repeating forms
		constexpr int step = (y & 1) ? -1 : 1;
		constexpr bool repeat = y >= 6;
		bool again;
		if constexpr (z == 0)
		{
			// LDI / LDD
			const uint8_t v = z80_read_byte(rHL);
			z80_write_byte(rDE, v);
			uint8_t f = rF & (SF | ZF | CF);
			const unsigned n = rA + v;
			if (n & 0x02) f |= YF;
			if (n & 0x08) f |= XF;
			rHL += step;
			rDE += step;
			rBC--;
			if (rBC) f |= VF;
			rF = f;
			again = rBC != 0;
		}
		else if constexpr (z == 1)
		{
			// CPI / CPD
			const uint8_t v = z80_read_byte(rHL);
			uint8_t res = rA - v;
			rHL += step;
			rBC--;
			uint8_t f = (rF & CF) | (z80_flags_sz[res] & ~0x28) | ((rA ^ v ^ res) & HF) | NF;
			if (f & HF)
				res--;
			if (res & 0x02) f |= YF;
			if (res & 0x08) f |= XF;
			if (rBC) f |= VF;
			rF = f;
			again = rBC != 0 && !(f & ZF);
		}
		else
		{
			uint8_t v;
			unsigned t;
			if constexpr (z == 2)
			{
				// INI / IND
				v = z80_in(rBC);
				rB--;
				z80_write_byte(rHL, v);
				rHL += step;
				t = uint8_t(rC + step) + v;
			}
			else
			{
				// OUTI / OUTD: the port carries the decremented B
				v = z80_read_byte(rHL);
				rB--;
				z80_out(rBC, v);
				rHL += step;
				t = rL + v;
			}
			uint8_t f = z80_flags_sz[rB];
			if (v & 0x80) f |= NF;
			if (t & 0x100) f |= HF | CF;
			f |= z80_flags_szp[(t & 0x07) ^ rB] & VF;
			rF = f;
			again = rB != 0;
		}
		if constexpr (repeat)
		{
			if (again)
			{
				rPC -= 2;
				z80_icount -= z80_cycle_tables[Z80_TABLE_ex][OP];
			}
		}
		else
			(void)again;
	}
}

/***************************************************************************
    DD/FD-PREFIXED INSTRUCTIONS
***************************************************************************/

// The 85 opcodes that DD and FD redefine (HL, H, L or (HL) replaced by the index
// register); every other opcode but CB runs as its unprefixed instruction.
static constexpr bool xy_redefined(int op)
{
	switch (op)
	{
		case 0x09: case 0x19: case 0x29: case 0x39: case 0x21: case 0x22: case 0x2a: case 0x23:
		case 0x2b: case 0xe1: case 0xe3: case 0xe5: case 0xe9: case 0xf9:
		case 0x24: case 0x25: case 0x26: case 0x2c: case 0x2d: case 0x2e:
		case 0x34: case 0x35: case 0x36:
			return true;
	}
	if (op >= 0x40 && op <= 0x7f && op != 0x76)
	{
		const int dst = (op >> 3) & 7, src = op & 7;
		return dst == 4 || dst == 5 || dst == 6 || src == 4 || src == 5 || src == 6;
	}
	if (op >= 0x80 && op <= 0xbf)
		return (op & 7) >= 4 && (op & 7) <= 6;
	return false;
}

// Operand of an index-register instruction: H and L become the index register's halves.
template<int IY, int N> static Z80_INLINE uint8_t &xyreg8()
{
	z80_pair &xy = IY ? Z80.iy : Z80.ix;
	if constexpr (N == 4) return xy.b.h;
	else if constexpr (N == 5) return xy.b.l;
	else return reg8<N>();
}

// (IX+d) / (IY+d): the displacement follows the opcode.
template<int IY> static Z80_INLINE uint32_t xy_address()
{
	const int8_t d = z80_fetch_arg();
	z80_ea = uint16_t((IY ? Z80.iy.w.l : Z80.ix.w.l) + d);
	return z80_ea;
}

template<int IY, int OP> static Z80_FLATTEN void z80_xy()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7;
	z80_pair &xy = IY ? Z80.iy : Z80.ix;

	Z80.r++;
	if constexpr (OP == 0x09 || OP == 0x19 || OP == 0x39)
		add16(xy, reg16<(OP >> 4) & 3, false>().w.l);
	else if constexpr (OP == 0x29)
		add16(xy, xy.w.l);
	else if constexpr (OP == 0x21)
		xy.w.l = z80_fetch_arg16();
	else if constexpr (OP == 0x22)
	{
		z80_ea = z80_fetch_arg16();
		z80_write_word(z80_ea, xy.w.l);
	}
	else if constexpr (OP == 0x2a)
	{
		z80_ea = z80_fetch_arg16();
		xy.b.l = z80_read_byte(z80_ea);
		xy.b.h = z80_read_byte((z80_ea + 1) & 0xffff);
	}
	else if constexpr (OP == 0x23)
		xy.w.l++;
	else if constexpr (OP == 0x2b)
		xy.w.l--;
	else if constexpr (OP == 0xe1)
		xy.w.l = z80_pop();
	else if constexpr (OP == 0xe5)
		z80_push(xy.w.l);
	else if constexpr (OP == 0xe3)
	{
		const uint8_t lo = z80_read_byte(rSP);
		const uint8_t hi = z80_read_byte(uint16_t(rSP + 1));
		z80_write_byte(rSP, xy.b.l);
		z80_write_byte(uint16_t(rSP + 1), xy.b.h);
		xy.w.l = lo | (hi << 8);
	}
	else if constexpr (OP == 0xe9)
	{
		rPC = xy.w.l;
		change_pc();
	}
	else if constexpr (OP == 0xf9)
		rSP = xy.w.l;
	else if constexpr (OP == 0x24 || OP == 0x2c)
		xyreg8<IY, y>() = inc8(xyreg8<IY, y>());
	else if constexpr (OP == 0x25 || OP == 0x2d)
		xyreg8<IY, y>() = dec8(xyreg8<IY, y>());
	else if constexpr (OP == 0x26 || OP == 0x2e)
		xyreg8<IY, y>() = z80_fetch_arg();
	else if constexpr (OP == 0x34 || OP == 0x35)
	{
		const uint32_t address = xy_address<IY>();
		const uint8_t v = z80_read_byte(address);
		z80_write_byte(address, OP == 0x34 ? inc8(v) : dec8(v));
	}
	else if constexpr (OP == 0x36)
	{
		const uint32_t address = xy_address<IY>();
		const uint8_t n = z80_fetch_arg();
		z80_write_byte(address, n);
	}
	else if constexpr (x == 1)
	{
		// loads: with (IX+d) the other operand is a main register
		if constexpr (z == 6)
			reg8<y>() = z80_read_byte(xy_address<IY>());
		else if constexpr (y == 6)
			z80_write_byte(xy_address<IY>(), reg8<z>());
		else
			xyreg8<IY, y>() = xyreg8<IY, z>();
	}
	else
	{
		static_assert(x == 2);
		if constexpr (z == 6)
			alu<y>(z80_read_byte(xy_address<IY>()));
		else
			alu<y>(xyreg8<IY, z>());
	}
}

// An opcode that DD/FD does not redefine: log it and run the unprefixed instruction,
// whose cycles the DD/FD table entry already covers.
template<int OP> static Z80_FLATTEN void z80_illegal_xy()
{
	z80_log_illegal_xy();
	unprefixed<OP>();
}

// Prefixes of one chain after which a spent budget cuts the chain.
constexpr int Z80_PREFIX_CHAIN_CUT = 16;

// After a DD or FD prefix: op is the next byte, fetched from the opcode space and
// charged from the DD/FD table. Further prefixes iterate here, so a chain of any length
// uses no host stack. A long chain that has spent the budget resumes at its current
// prefix byte in the next pass, exactly as if the earlier prefixes had been a complete
// step, so memory full of prefixes cannot hold the loop.
static Z80_FLATTEN void z80_xy_continue(int iy, uint8_t op)
{
	for (int chain = 0;; chain++)
	{
		if (op == 0xcb)
		{
			if (iy)
				z80_xycb_prefix<1>();
			else
				z80_xycb_prefix<0>();
			return;
		}
		if (op == 0xed)
		{
			z80_log_illegal_xy();
			Z80.r++;
			const uint8_t op2 = z80_fetch_opcode();
			z80_icount -= z80_cycle_tables[Z80_TABLE_ed][op2];
			z80_table_ed[op2]();
			return;
		}
		if (op != 0xdd && op != 0xfd)
		{
			(iy ? z80_table_fd : z80_table_dd)[op]();
			return;
		}

		// a further prefix: the last one selects the index register
		z80_log_illegal_xy();
		if (z80_icount <= 0 && chain >= Z80_PREFIX_CHAIN_CUT)
		{
			rPC--;
			Z80.r--;
			Z80.after_ei = 1;   // no interrupt between a prefix and its instruction
			return;
		}
		iy = (op == 0xfd);
		Z80.r++;
		op = z80_fetch_opcode();
		z80_icount -= z80_cycle_tables[Z80_TABLE_xy][op];
	}
}

// Entries CB, DD, ED and FD of the DD/FD tables.
template<int OP> static void z80_xy_prefix_entry()
{
	z80_xy_continue(OP == 0xfd, OP);
}

/***************************************************************************
    DISPATCH TABLES
***************************************************************************/

template<int IY, int OP> static constexpr z80_handler xy_entry()
{
	if constexpr (OP == 0xcb)
		return z80_xycb_prefix<IY>;
	else if constexpr (OP == 0xdd || OP == 0xed || OP == 0xfd)
		return z80_xy_prefix_entry<OP>;
	else if constexpr (xy_redefined(OP))
		return z80_xy<IY, OP>;
	else
		return z80_illegal_xy<OP>;
}

template<size_t... N> static constexpr std::array<z80_handler, 256> make_cb_table(std::index_sequence<N...>) { return { z80_cb<N>... }; }
template<size_t... N> static constexpr std::array<z80_handler, 256> make_ed_table(std::index_sequence<N...>) { return { z80_ed<N>... }; }
template<size_t... N> static constexpr std::array<z80_handler, 256> make_xycb_table(std::index_sequence<N...>) { return { z80_xycb<N>... }; }
template<int IY, size_t... N> static constexpr std::array<z80_handler, 256> make_xy_table(std::index_sequence<N...>) { return { xy_entry<IY, N>()... }; }

constexpr std::array<z80_handler, 256> z80_table_cb = make_cb_table(std::make_index_sequence<256>());
constexpr std::array<z80_handler, 256> z80_table_ed = make_ed_table(std::make_index_sequence<256>());
constexpr std::array<z80_handler, 256> z80_table_xycb = make_xycb_table(std::make_index_sequence<256>());
constexpr std::array<z80_handler, 256> z80_table_dd = make_xy_table<0>(std::make_index_sequence<256>());
constexpr std::array<z80_handler, 256> z80_table_fd = make_xy_table<1>(std::make_index_sequence<256>());

/***************************************************************************
    EXECUTION LOOP AND INTERRUPTS
***************************************************************************/

static Z80_FLATTEN void z80_take_interrupt()
{
	Z80.prvpc.d = ~0u;
	if (Z80.halt)
	{
		Z80.halt = 0;
		rPC++;
	}
	Z80.iff1 = Z80.iff2 = 0;

	// the acknowledged device sees the CPU with interrupts disabled, before the push
	const uint32_t vector = (Z80.daisy != nullptr) ? z80daisy_call_ack_device(Z80.daisy) : Z80.irq_callback(0);
	const uint8_t *t0 = z80_cycle_tables[Z80_TABLE_op];
	const uint8_t *tex = z80_cycle_tables[Z80_TABLE_ex];

	if (Z80.im == 2)
	{
		const uint32_t address = (Z80.i << 8) | (vector & 0xff);
		z80_push(rPC);
		rPC = z80_read_word(address);
		z80_icount -= t0[0xcd];
	}
	else if (Z80.im == 1)
	{
		z80_push(rPC);
		Z80.pc.d = 0x0038;
		z80_icount -= t0[0xff] + tex[0xff];
	}
	else
	{
		// mode 0: the instruction on the bus is a JP, a CALL or (any other byte) an RST
		switch ((vector >> 16) & 0xff)
		{
			case 0xc3:
				Z80.pc.d = vector & 0xffff;
				z80_icount -= t0[0xc3] + tex[0xff];
				break;
			case 0xcd:
				z80_push(rPC);
				Z80.pc.d = vector & 0xffff;
				z80_icount -= t0[0xcd] + tex[0xff];
				break;
			default:
			{
				const uint8_t rst = 0xc7 | (vector & 0x38);
				z80_push(rPC);
				Z80.pc.d = vector & 0x38;
				z80_icount -= t0[rst] + tex[rst];
				break;
			}
		}
	}
	change_pc();
}

static void z80_take_nmi()
{
	Z80.prvpc.d = ~0u;
	if (Z80.halt)
	{
		Z80.halt = 0;
		rPC++;
	}
	Z80.iff1 = 0;
	z80_push(rPC);
	Z80.pc.d = 0x0066;
	change_pc();
	Z80.nmi_pending = 0;
	z80_icount -= 11;
}

#define Z80_CASE(n) case (n): unprefixed<(n)>(); break;
#define Z80_CASE4(n) Z80_CASE(n) Z80_CASE((n) + 1) Z80_CASE((n) + 2) Z80_CASE((n) + 3)
#define Z80_CASE16(n) Z80_CASE4(n) Z80_CASE4((n) + 4) Z80_CASE4((n) + 8) Z80_CASE4((n) + 12)

static Z80_FLATTEN int z80_execute(int cycles)
{
	z80_icount = cycles;
	if (Z80.nmi_pending)
		z80_take_nmi();

	do
	{
		const int32_t start = z80_icount;
		if (Z80.irq_state && Z80.iff1 && !Z80.after_ei)
			z80_take_interrupt();

		Z80.r++;
		Z80.after_ei = 0;
		Z80.prvpc.d = Z80.pc.d;
		const uint8_t op = z80_fetch_opcode();
		z80_icount -= z80_cycle_tables[Z80_TABLE_op][op];
		switch (op)
		{
			Z80_CASE16(0x00) Z80_CASE16(0x10) Z80_CASE16(0x20) Z80_CASE16(0x30)
			Z80_CASE16(0x40) Z80_CASE16(0x50) Z80_CASE16(0x60) Z80_CASE16(0x70)
			Z80_CASE16(0x80) Z80_CASE16(0x90) Z80_CASE16(0xa0) Z80_CASE16(0xb0)
			Z80_CASE16(0xc0) Z80_CASE16(0xd0) Z80_CASE16(0xe0) Z80_CASE16(0xf0)
		}

		// a replaced cycle table may price an instruction at 0: every pass costs at
		// least one cycle, so a timeslice always ends
		if (z80_icount == start)
			z80_icount--;
	} while (z80_icount > 0);

	return cycles - z80_icount;
}

/***************************************************************************
    LIFECYCLE
***************************************************************************/

static void z80_build_flag_tables()
{
	if (z80_flags_add == nullptr || z80_flags_sub == nullptr)
	{
		free(z80_flags_add);
		free(z80_flags_sub);
		z80_flags_add = static_cast<uint8_t *>(malloc(2 * 256 * 256));
		z80_flags_sub = static_cast<uint8_t *>(malloc(2 * 256 * 256));
		if (z80_flags_add == nullptr || z80_flags_sub == nullptr)
			fatalerror("Z80: failed to allocate 2 * 128K flags arrays!!!");

		for (int oldval = 0; oldval < 256; oldval++)
			for (int newval = 0; newval < 256; newval++)
			{
				const int base = (newval ? (newval & SF) : ZF) | (newval & (YF | XF));
				uint8_t *add0 = &z80_flags_add[oldval * 256 + newval];
				uint8_t *add1 = add0 + 65536;
				uint8_t *sub0 = &z80_flags_sub[oldval * 256 + newval];
				uint8_t *sub1 = sub0 + 65536;

				// ADD: carry 0
				int val = newval - oldval;
				*add0 = base;
				if ((newval & 0x0f) < (oldval & 0x0f)) *add0 |= HF;
				if (newval < oldval) *add0 |= CF;
				if ((val ^ oldval ^ 0x80) & (val ^ newval) & 0x80) *add0 |= VF;

				// ADC with carry set
				val = newval - oldval - 1;
				*add1 = base;
				if ((newval & 0x0f) <= (oldval & 0x0f)) *add1 |= HF;
				if (newval <= oldval) *add1 |= CF;
				if ((val ^ oldval ^ 0x80) & (val ^ newval) & 0x80) *add1 |= VF;

				// SUB and CP: carry 0
				val = oldval - newval;
				*sub0 = NF | base;
				if ((newval & 0x0f) > (oldval & 0x0f)) *sub0 |= HF;
				if (newval > oldval) *sub0 |= CF;
				if ((val ^ oldval) & (oldval ^ newval) & 0x80) *sub0 |= VF;

				// SBC with carry set
				val = oldval - newval - 1;
				*sub1 = NF | base;
				if ((newval & 0x0f) >= (oldval & 0x0f)) *sub1 |= HF;
				if (newval >= oldval) *sub1 |= CF;
				if ((val ^ oldval) & (oldval ^ newval) & 0x80) *sub1 |= VF;
			}
	}

	for (int v = 0; v < 256; v++)
	{
		int ones = 0;
		for (int b = 0; b < 8; b++)
			ones += (v >> b) & 1;
		z80_flags_sz[v] = v ? (v & (SF | YF | XF)) : ZF;
		z80_flags_sz_bit[v] = v ? (v & (SF | YF | XF)) : (ZF | VF);
		z80_flags_szp[v] = z80_flags_sz[v] | ((ones & 1) ? 0 : VF);
		z80_flags_inc[v] = z80_flags_sz[v] | (v == 0x80 ? VF : 0) | ((v & 0x0f) == 0 ? HF : 0);
		z80_flags_dec[v] = z80_flags_sz[v] | NF | (v == 0x7f ? VF : 0) | ((v & 0x0f) == 0x0f ? HF : 0);
	}
}

static void z80_init(int index, int clock, const void *config, cpu_irq_callback irqcallback)
{
	(void)clock;
	const z80_daisy_entry *daisy = static_cast<const z80_daisy_entry *>(config);

	// a chain entry without its state, acknowledge or RETI function would be called through null
	if (daisy != nullptr)
	{
		const int bad = z80daisy_find_incomplete(daisy);
		if (bad >= 0)
			fatalerror("Z80 #%d: daisy chain entry %d lacks its irq_state, irq_ack or irq_reti function", index, bad);
	}

	z80_cycle_tables[Z80_TABLE_op] = z80_cycles_op;
	z80_cycle_tables[Z80_TABLE_cb] = z80_cycles_cb;
	z80_cycle_tables[Z80_TABLE_ed] = z80_cycles_ed;
	z80_cycle_tables[Z80_TABLE_xy] = z80_cycles_xy;
	z80_cycle_tables[Z80_TABLE_xycb] = z80_cycles_xycb;
	z80_cycle_tables[Z80_TABLE_ex] = z80_cycles_ex;

	z80_build_flag_tables();

	static const struct { const char *name; z80_pair *pair; } pairs[] =
	{
		{ "Z80.prvpc.w.l", &Z80.prvpc }, { "Z80.pc.w.l", &Z80.pc }, { "Z80.sp.w.l", &Z80.sp },
		{ "Z80.af.w.l", &Z80.af }, { "Z80.bc.w.l", &Z80.bc }, { "Z80.de.w.l", &Z80.de },
		{ "Z80.hl.w.l", &Z80.hl }, { "Z80.ix.w.l", &Z80.ix }, { "Z80.iy.w.l", &Z80.iy },
		{ "Z80.af2.w.l", &Z80.af2 }, { "Z80.bc2.w.l", &Z80.bc2 }, { "Z80.de2.w.l", &Z80.de2 },
		{ "Z80.hl2.w.l", &Z80.hl2 }
	};
	static const struct { const char *name; uint8_t *byte; } bytes[] =
	{
		{ "Z80.r", &Z80.r }, { "Z80.r2", &Z80.r2 }, { "Z80.iff1", &Z80.iff1 }, { "Z80.iff2", &Z80.iff2 },
		{ "Z80.halt", &Z80.halt }, { "Z80.im", &Z80.im }, { "Z80.i", &Z80.i },
		{ "Z80.nmi_state", &Z80.nmi_state }, { "Z80.nmi_pending", &Z80.nmi_pending },
		{ "Z80.irq_state", &Z80.irq_state }, { "Z80.after_ei", &Z80.after_ei }
	};
	for (const auto &item : pairs)
		state_save_register_memory("z80", index, item.name, &item.pair->w.l, 2, 1);
	for (const auto &item : bytes)
		state_save_register_memory("z80", index, item.name, item.byte, 1, 1);

	memset(&Z80, 0, sizeof(Z80));
	rF = ZF;
	Z80.daisy = daisy;
	Z80.irq_callback = irqcallback;
	Z80.ix.w.l = 0xffff;
	Z80.iy.w.l = 0xffff;
}

static void z80_reset()
{
	Z80.pc.w.l = 0;
	Z80.i = 0;
	Z80.r = 0;
	Z80.r2 = 0;
	Z80.nmi_state = 0;
	Z80.nmi_pending = 0;
	Z80.irq_state = 0;
	Z80.after_ei = 0;
	if (Z80.daisy != nullptr)
		z80daisy_reset(Z80.daisy);
	change_pc();
}

static void z80_exit()
{
	free(z80_flags_add);
	free(z80_flags_sub);
	z80_flags_add = nullptr;
	z80_flags_sub = nullptr;
}

static void z80_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &Z80, sizeof(Z80));
}

static void z80_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&Z80, src, sizeof(Z80));
	change_pc();
}

/***************************************************************************
    INFO AND SET-INFO
***************************************************************************/

CPU_TYPE_REGISTRATION(CPU_Z80, z80_get_info);

void z80_set_info(uint32_t state, cpu_info_value *info)
{
	const int64_t value = info->i;
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + 0:
			Z80.irq_state = uint8_t(value);
			if (Z80.daisy != nullptr)
				Z80.irq_state = z80daisy_update_irq_state(Z80.daisy);
			break;
		case CPUINFO_INT_INPUT_STATE + 32:
			// only a clear-to-asserted edge requests an NMI
			if (Z80.nmi_state == 0 && uint8_t(value) != 0)
				Z80.nmi_pending = 1;
			Z80.nmi_state = uint8_t(value);
			break;

		case CPUINFO_INT_PC: Z80.pc.w.l = uint16_t(value); change_pc(); break;
		case CPUINFO_INT_REGISTER + Z80_PC: Z80.pc.w.l = uint16_t(value); break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + Z80_SP: Z80.sp.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_A: rA = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_B: rB = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_C: rC = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_D: rD = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_E: rE = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_H: rH = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_L: rL = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_AF: Z80.af.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_BC: Z80.bc.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_DE: Z80.de.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_HL: Z80.hl.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IX: Z80.ix.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IY: Z80.iy.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_AF2: Z80.af2.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_BC2: Z80.bc2.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_DE2: Z80.de2.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_HL2: Z80.hl2.w.l = uint16_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_R: Z80.r = uint8_t(value); Z80.r2 = uint8_t(value) & 0x80; break;
		case CPUINFO_INT_REGISTER + Z80_I: Z80.i = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IM: Z80.im = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IFF1: Z80.iff1 = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_IFF2: Z80.iff2 = uint8_t(value); break;
		case CPUINFO_INT_REGISTER + Z80_HALT: Z80.halt = uint8_t(value); break;

		default:
			if (state >= CPUINFO_PTR_Z80_CYCLE_TABLE && state <= CPUINFO_PTR_Z80_CYCLE_TABLE_LAST)
				z80_cycle_tables[state - CPUINFO_PTR_Z80_CYCLE_TABLE] = static_cast<const uint8_t *>(info->p);
			break;
	}
}

void z80_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_PTR_Z80_CYCLE_TABLE && state <= CPUINFO_PTR_Z80_CYCLE_TABLE_LAST)
	{
		info->p = const_cast<uint8_t *>(z80_cycle_tables[state - CPUINFO_PTR_Z80_CYCLE_TABLE]);
		return;
	}

	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(z80_regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0xff; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + 0: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + 1: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + 2: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 0: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 1: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + 2: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + 0:
		case CPUINFO_INT_ADDRBUS_SHIFT + 1:
		case CPUINFO_INT_ADDRBUS_SHIFT + 2: info->i = 0; break;

		case CPUINFO_INT_SP: info->i = Z80.sp.d; break;
		case CPUINFO_INT_PC: info->i = Z80.pc.d; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = Z80.prvpc.w.l; break;
		case CPUINFO_INT_INPUT_STATE + 0: info->i = Z80.irq_state; break;
		case CPUINFO_INT_INPUT_STATE + 32: info->i = Z80.nmi_state; break;

		case CPUINFO_INT_REGISTER + Z80_PC: info->i = Z80.pc.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_SP: info->i = Z80.sp.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_A: info->i = rA; break;
		case CPUINFO_INT_REGISTER + Z80_B: info->i = rB; break;
		case CPUINFO_INT_REGISTER + Z80_C: info->i = rC; break;
		case CPUINFO_INT_REGISTER + Z80_D: info->i = rD; break;
		case CPUINFO_INT_REGISTER + Z80_E: info->i = rE; break;
		case CPUINFO_INT_REGISTER + Z80_H: info->i = rH; break;
		case CPUINFO_INT_REGISTER + Z80_L: info->i = rL; break;
		case CPUINFO_INT_REGISTER + Z80_AF: info->i = Z80.af.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_BC: info->i = Z80.bc.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_DE: info->i = Z80.de.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_HL: info->i = Z80.hl.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_IX: info->i = Z80.ix.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_IY: info->i = Z80.iy.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_AF2: info->i = Z80.af2.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_BC2: info->i = Z80.bc2.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_DE2: info->i = Z80.de2.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_HL2: info->i = Z80.hl2.w.l; break;
		case CPUINFO_INT_REGISTER + Z80_R: info->i = (Z80.r & 0x7f) | (Z80.r2 & 0x80); break;
		case CPUINFO_INT_REGISTER + Z80_I: info->i = Z80.i; break;
		case CPUINFO_INT_REGISTER + Z80_IM: info->i = Z80.im; break;
		case CPUINFO_INT_REGISTER + Z80_IFF1: info->i = Z80.iff1; break;
		case CPUINFO_INT_REGISTER + Z80_IFF2: info->i = Z80.iff2; break;
		case CPUINFO_INT_REGISTER + Z80_HALT: info->i = Z80.halt; break;

		case CPUINFO_PTR_SET_INFO: info->f = reinterpret_cast<genf *>(z80_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = reinterpret_cast<genf *>(z80_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = reinterpret_cast<genf *>(z80_set_context); break;
		case CPUINFO_PTR_INIT: info->f = reinterpret_cast<genf *>(z80_init); break;
		case CPUINFO_PTR_RESET: info->f = reinterpret_cast<genf *>(z80_reset); break;
		case CPUINFO_PTR_EXIT: info->f = reinterpret_cast<genf *>(z80_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = reinterpret_cast<genf *>(z80_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &z80_icount; break;

		case CPUINFO_STR_NAME: strcpy(info->s, "Z80"); break;
		case CPUINFO_STR_CORE_FAMILY: strcpy(info->s, "Zilog Z80"); break;
		case CPUINFO_STR_CORE_VERSION: strcpy(info->s, "3.7"); break;
		case CPUINFO_STR_CORE_FILE: strcpy(info->s, "src/emu/cpu/z80/z80.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: strcpy(info->s, "Z80 core of the kivo project"); break;
		case CPUINFO_STR_FLAGS:
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%c%c%c%c%c%c%c%c",
			         (rF & SF) ? 'S' : '.', (rF & ZF) ? 'Z' : '.', (rF & YF) ? '5' : '.', (rF & HF) ? 'H' : '.',
			         (rF & XF) ? '3' : '.', (rF & VF) ? 'P' : '.', (rF & NF) ? 'N' : '.', (rF & CF) ? 'C' : '.');
			break;

		case CPUINFO_STR_REGISTER + Z80_PC: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "PC:%04X", Z80.pc.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_SP: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "SP:%04X", Z80.sp.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_A: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~A:%02X", rA); break;
		case CPUINFO_STR_REGISTER + Z80_B: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~B:%02X", rB); break;
		case CPUINFO_STR_REGISTER + Z80_C: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~C:%02X", rC); break;
		case CPUINFO_STR_REGISTER + Z80_D: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~D:%02X", rD); break;
		case CPUINFO_STR_REGISTER + Z80_E: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~E:%02X", rE); break;
		case CPUINFO_STR_REGISTER + Z80_H: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~H:%02X", rH); break;
		case CPUINFO_STR_REGISTER + Z80_L: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "~L:%02X", rL); break;
		case CPUINFO_STR_REGISTER + Z80_AF: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "AF:%04X", Z80.af.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_BC: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "BC:%04X", Z80.bc.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_DE: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "DE:%04X", Z80.de.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_HL: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "HL:%04X", Z80.hl.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_IX: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IX:%04X", Z80.ix.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_IY: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IY:%04X", Z80.iy.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_AF2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "AF2:%04X", Z80.af2.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_BC2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "BC2:%04X", Z80.bc2.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_DE2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "DE2:%04X", Z80.de2.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_HL2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "HL2:%04X", Z80.hl2.w.l); break;
		case CPUINFO_STR_REGISTER + Z80_R: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "R:%02X", (Z80.r & 0x7f) | (Z80.r2 & 0x80)); break;
		case CPUINFO_STR_REGISTER + Z80_I: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "I:%02X", Z80.i); break;
		case CPUINFO_STR_REGISTER + Z80_IM: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IM:%X", Z80.im); break;
		case CPUINFO_STR_REGISTER + Z80_IFF1: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IFF1:%X", Z80.iff1); break;
		case CPUINFO_STR_REGISTER + Z80_IFF2: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "IFF2:%X", Z80.iff2); break;
		case CPUINFO_STR_REGISTER + Z80_HALT: snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "HALT:%X", Z80.halt); break;
	}
}
