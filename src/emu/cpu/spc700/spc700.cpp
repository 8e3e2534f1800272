// Sony SPC700 core. Every opcode's handler is one instantiation of a template over the
// opcode, so the regular parts of the map (the ALU block, TCALL, SET1/CLR1, BBS/BBC,
// the branches) come from one definition each, and each handler subtracts its
// constant cost before its first bus access. Fetches go through the byte accessor,
// so a PC past 0xFFFF reads from 0x0000 on.
#include "spc700.h"

#include <array>
#include <cstring>
#include <utility>

#include "memory.h"

int32_t spc700_icount;

namespace {

spc700_context spc;

const char *const credits_spc700 = "SPC700 core\nSony SPC700 sound processor instruction set";

/***************************************************************************
    COSTS (base cost; taken branches and crossed pages add one where they
    happen; SLEEP and STOP charge nothing)
***************************************************************************/

constexpr uint8_t base_cost[256] =
{
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 4, 4, 6, 8,
	2, 8, 4, 5, 4, 5, 5, 6, 6, 6, 6, 5, 2, 2, 4, 6,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 4, 5, 4,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 6, 5, 2, 2, 3, 8,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 4, 6, 6,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 4, 5, 2, 2, 4, 3,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 4, 5, 5,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 3, 6,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 2, 4, 5,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 12, 5,
	3, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 2, 4, 4,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 3, 4,
	3, 8, 4, 5, 4, 5, 4, 7, 2, 5, 6, 4, 5, 2, 4, 9,
	2, 8, 4, 5, 5, 6, 6, 7, 4, 5, 5, 5, 2, 2, 6, 3,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 4, 5, 3, 4, 3, 4, 0,
	2, 8, 4, 5, 4, 5, 5, 6, 3, 4, 5, 4, 2, 2, 4, 0,
};

/***************************************************************************
    BUS AND STACK
***************************************************************************/

inline uint8_t rd(uint32_t address) { return program_read_byte_8(address & 0xffff); }
inline void wr(uint32_t address, uint8_t data) { program_write_byte_8(address & 0xffff, data); }

inline uint8_t fetch()
{
	uint8_t v = rd(spc.pc);
	spc.pc++;
	return v;
}

inline uint16_t fetch16()
{
	uint8_t low = fetch();
	return uint16_t(low | fetch() << 8);
}

inline uint32_t dp(uint32_t n) { return (n & 0xff) | spc.flag_p; }

inline uint16_t read16(uint32_t low_address, uint32_t high_address)
{
	uint8_t low = rd(low_address);
	return uint16_t(low | rd(high_address) << 8);
}

inline void push(uint8_t v)
{
	wr(0x100 | spc.s, v);
	spc.s = (spc.s - 1) & 0xff;
}

inline uint8_t pull()
{
	spc.s = (spc.s + 1) & 0xff;
	return rd(0x100 | spc.s);
}

inline void push_pc()
{
	push(uint8_t(spc.pc >> 8));
	push(uint8_t(spc.pc));
}

inline void jump(uint32_t target)
{
	spc.pc = target & 0xffff;
	memory_set_opbase(spc.pc);
}

/***************************************************************************
    FLAGS
***************************************************************************/

inline void set_nz(uint32_t v) { spc.flag_n = spc.flag_z = v & 0xff; }
inline void set_nz16(uint32_t w)
{
	spc.flag_n = (w >> 8) & 0xff;
	spc.flag_z = w & 0xffff;
}
inline bool carry() { return (spc.flag_c & 0x100) != 0; }

uint8_t pack_psw()
{
	return uint8_t((spc.flag_n & 0x80) | ((spc.flag_v >> 1) & 0x40) | (spc.flag_p >> 3) | spc.flag_b
		| (spc.flag_h & 0x08) | spc.flag_i | (spc.flag_z == 0 ? 0x02 : 0) | ((spc.flag_c >> 8) & 1));
}

void unpack_psw(uint8_t psw)
{
	spc.flag_n = psw & 0x80;
	spc.flag_z = (psw & 0x02) ? 0 : 1;
	spc.flag_v = uint32_t(psw) << 1;
	spc.flag_p = (uint32_t(psw) << 3) & 0x100;
	spc.flag_b = psw & 0x10;
	spc.flag_h = psw & 0x08;
	spc.flag_i = psw & 0x04;
	spc.flag_c = uint32_t(psw) << 8;
}

/***************************************************************************
    OPERATIONS
***************************************************************************/

// The six ALU operations, one per pair of rows of the map; CMP stores nothing.
enum alu { OR, AND, EOR, CMP, ADC, SBC };

uint8_t adc(uint8_t d, uint8_t m)
{
	uint32_t c = carry() ? 1 : 0;
	uint32_t r = d + m + c;
	spc.flag_c = r;
	spc.flag_v = ~(d ^ m) & (d ^ r) & 0x80;
	spc.flag_h = ((d & 0x0f) + (m & 0x0f) + c) > 0x0f ? 0x08 : 0;
	set_nz(r);
	return uint8_t(r);
}

void compare(uint8_t d, uint8_t m)
{
	spc.flag_c = d >= m ? 0x100 : 0;
	set_nz(uint32_t(d - m));
}

template<alu OP> uint8_t alu_op(uint8_t d, uint8_t m)
{
	switch (OP)
	{
		case OR: d |= m; set_nz(d); return d;
		case AND: d &= m; set_nz(d); return d;
		case EOR: d ^= m; set_nz(d); return d;
		case CMP: compare(d, m); return d;
		case ADC: return adc(d, m);
		case SBC: return adc(d, uint8_t(m ^ 0xff));
	}
	return d;
}

// Shifts and steps: ASL, ROL, LSR, ROR, DEC, INC.
enum shift { ASL, ROL, LSR, ROR, DEC, INC };

template<shift OP> uint8_t shift_op(uint8_t v)
{
	uint32_t r = v;
	switch (OP)
	{
		case ASL: spc.flag_c = r << 1; r = (r << 1) & 0xff; break;
		case ROL: r = (r << 1) | (carry() ? 1 : 0); spc.flag_c = r; r &= 0xff; break;
		case LSR: spc.flag_c = r << 8; r >>= 1; break;
		case ROR: r = r | (carry() ? 0x100 : 0); spc.flag_c = r << 8; r >>= 1; break;
		case DEC: r = (r - 1) & 0xff; break;
		case INC: r = (r + 1) & 0xff; break;
	}
	set_nz(r);
	return uint8_t(r);
}

// [d]+Y: the pointer in the direct page, a crossed page costs one more.
uint32_t addr_dpy()
{
	uint8_t d = fetch();
	uint16_t pointer = read16(dp(d), dp(d + 1));
	uint32_t address = pointer + spc.y;
	if ((address & 0x1ff00) != (pointer & 0xff00))
		spc700_icount--;
	return address & 0xffff;
}

uint32_t addr_dpx_ind()
{
	uint8_t d = fetch();
	return read16(dp(d + spc.x), dp(d + spc.x + 1));
}

// Conditional relative branch: the displacement is always fetched.
inline void branch_if(bool condition)
{
	int8_t rel = int8_t(fetch());
	if (condition)
	{
		spc700_icount--;
		jump(spc.pc + rel);
	}
}

// CBNE and DBNZ: the displacement is fetched only when the branch is taken.
inline void branch_lazy(bool condition)
{
	if (condition)
	{
		spc700_icount--;
		int8_t rel = int8_t(fetch());
		jump(spc.pc + rel);
	}
	else
		spc.pc++;
}

// A jump to itself ends the time slice.
inline void idle_jump(uint32_t target)
{
	jump(target);
	if (spc.pc == spc.ppc)
		spc700_icount = 0;
}

// m.b: a 13-bit address and a bit number.
struct membit
{
	uint32_t address;
	int bit;
};
inline membit fetch_membit()
{
	uint16_t w = fetch16();
	return { uint32_t(w & 0x1fff), w >> 13 };
}
inline bool read_membit()
{
	membit mb = fetch_membit();
	return (rd(mb.address) >> mb.bit) & 1;
}

void op_div()
{
	spc.flag_h = (spc.y & 0x0f) >= (spc.x & 0x0f) ? 0x08 : 0;
	uint32_t w = (spc.y << 8) | spc.a;
	const uint32_t d = spc.x << 9;
	for (int i = 0; i < 9; i++)
	{
		w <<= 1;
		if (w & 0x20000)
			w = (w & 0x1ffff) | 1;
		if (w >= d)
			w ^= 1;
		if (w & 1)
			w = (w - d) & 0x1ffff;
	}
	spc.a = w & 0xff;
	spc.y = (w >> 9) & 0xff;
	spc.flag_v = (w >> 1) & 0x80;
	set_nz(spc.a);
}

/***************************************************************************
    THE HANDLERS: one template, one instantiation per opcode
***************************************************************************/

template<int OP> void op()
{
	constexpr int ROW = OP >> 4;
	constexpr int COL = OP & 0x0f;
	spc700_icount -= base_cost[OP];

	if constexpr (COL == 1)                                  // TCALL n
	{
		push_pc();
		jump(read16(0xffde - 2 * ROW, 0xffdf - 2 * ROW));
	}
	else if constexpr (COL == 2)                             // SET1 / CLR1 d.b
	{
		uint32_t address = dp(fetch());
		uint8_t v = rd(address);
		wr(address, (ROW & 1) ? uint8_t(v & ~(1 << (ROW >> 1))) : uint8_t(v | (1 << (ROW >> 1))));
	}
	else if constexpr (COL == 3)                             // BBS / BBC d.b,rel
	{
		uint8_t v = rd(dp(fetch()));
		bool set = (v >> (ROW >> 1)) & 1;
		branch_if((ROW & 1) ? !set : set);
	}
	else if constexpr (COL == 0 && (ROW & 1))                // conditional branches
	{
		constexpr int which = ROW >> 1;
		bool condition;
		if constexpr (which == 0) condition = !(spc.flag_n & 0x80);
		else if constexpr (which == 1) condition = (spc.flag_n & 0x80) != 0;
		else if constexpr (which == 2) condition = !(spc.flag_v & 0x80);
		else if constexpr (which == 3) condition = (spc.flag_v & 0x80) != 0;
		else if constexpr (which == 4) condition = !carry();
		else if constexpr (which == 5) condition = carry();
		else if constexpr (which == 6) condition = spc.flag_z != 0;
		else condition = spc.flag_z == 0;
		branch_if(condition);
	}
	else if constexpr (COL >= 4 && COL <= 9 && ROW <= 0xb)   // the ALU block
	{
		constexpr alu A = alu(ROW >> 1);
		if constexpr (!(ROW & 1))
		{
			if constexpr (COL == 9)                          // dd,ds
			{
				uint8_t m = rd(dp(fetch()));
				uint32_t dd = dp(fetch());
				uint8_t r = alu_op<A>(rd(dd), m);
				if constexpr (A != CMP)
					wr(dd, r);
			}
			else
			{
				uint8_t m;
				if constexpr (COL == 4) m = rd(dp(fetch()));
				else if constexpr (COL == 5) m = rd(fetch16());
				else if constexpr (COL == 6) m = rd(dp(spc.x));
				else if constexpr (COL == 7) m = rd(addr_dpx_ind());
				else m = fetch();
				spc.a = alu_op<A>(uint8_t(spc.a), m);
			}
		}
		else
		{
			if constexpr (COL == 8 || COL == 9)              // d,#i and (X),(Y)
			{
				uint8_t m;
				uint32_t dd;
				if constexpr (COL == 8)
				{
					m = fetch();
					dd = dp(fetch());
				}
				else
				{
					m = rd(dp(spc.y));
					dd = dp(spc.x);
				}
				uint8_t r = alu_op<A>(rd(dd), m);
				if constexpr (A != CMP)
					wr(dd, r);
			}
			else
			{
				uint8_t m;
				if constexpr (COL == 4) m = rd(dp(fetch() + spc.x));
				else if constexpr (COL == 5) m = rd(fetch16() + spc.x);
				else if constexpr (COL == 6) m = rd(fetch16() + spc.y);
				else m = rd(addr_dpy());
				spc.a = alu_op<A>(uint8_t(spc.a), m);
			}
		}
	}
	else if constexpr ((COL == 0xb || COL == 0xc) && ROW <= 7)   // ASL, ROL, LSR, ROR
	{
		constexpr shift S = shift(ROW >> 1);
		if constexpr (COL == 0xc && (ROW & 1))
			spc.a = shift_op<S>(uint8_t(spc.a));
		else
		{
			uint32_t address;
			if constexpr (COL == 0xc) address = fetch16();
			else if constexpr (ROW & 1) address = dp(fetch() + spc.x);
			else address = dp(fetch());
			wr(address, shift_op<S>(rd(address)));
		}
	}
	else if constexpr ((COL == 0xb || COL == 0xc) && ROW >= 8 && ROW <= 0xb)   // DEC, INC
	{
		constexpr shift S = ROW < 0xa ? DEC : INC;
		if constexpr (COL == 0xc && (ROW & 1))
			spc.a = shift_op<S>(uint8_t(spc.a));
		else
		{
			uint32_t address;
			if constexpr (COL == 0xc) address = fetch16();
			else if constexpr (ROW & 1) address = dp(fetch() + spc.x);
			else address = dp(fetch());
			wr(address, shift_op<S>(rd(address)));
		}
	}
	else
	{
		switch (OP)
		{
			// column 0 of the even rows: flags
			case 0x00: break;                                           // NOP
			case 0x20: spc.flag_p = 0; break;                           // CLRP
			case 0x40: spc.flag_p = 0x100; break;                       // SETP
			case 0x60: spc.flag_c = 0; break;                           // CLRC
			case 0x80: spc.flag_c = 0x100; break;                       // SETC
			case 0xa0: spc.flag_i = 0x04; break;                        // EI
			case 0xc0: spc.flag_i = 0; break;                           // DI
			case 0xe0: spc.flag_v = 0; spc.flag_h = 0; break;           // CLRV
			case 0xed: spc.flag_c ^= 0x100; break;                      // NOTC

			// bit operations on C
			case 0x0a:                                                  // OR1 C,m.b
				if (carry()) spc.pc += 2; else if (read_membit()) spc.flag_c = 0x100;
				break;
			case 0x2a:                                                  // OR1 C,/m.b
				if (carry()) spc.pc += 2; else if (!read_membit()) spc.flag_c = 0x100;
				break;
			case 0x4a:                                                  // AND1 C,m.b
				if (!carry()) spc.pc += 2; else if (!read_membit()) spc.flag_c = 0;
				break;
			case 0x6a:                                                  // AND1 C,/m.b
				if (!carry()) spc.pc += 2; else if (read_membit()) spc.flag_c = 0;
				break;
			case 0x8a: if (read_membit()) spc.flag_c ^= 0x100; break;   // EOR1 C,m.b
			case 0xaa: spc.flag_c = read_membit() ? 0x100 : 0; break;   // MOV1 C,m.b
			case 0xca:                                                  // MOV1 m.b,C
			{
				membit mb = fetch_membit();
				uint8_t v = rd(mb.address);
				wr(mb.address, carry() ? uint8_t(v | (1 << mb.bit)) : uint8_t(v & ~(1 << mb.bit)));
				break;
			}
			case 0xea:                                                  // NOT1 m.b
			{
				membit mb = fetch_membit();
				wr(mb.address, uint8_t(rd(mb.address) ^ (1 << mb.bit)));
				break;
			}
			case 0x0e:                                                  // TSET1 !a
			case 0x4e:                                                  // TCLR1 !a
			{
				uint16_t address = fetch16();
				uint8_t v = rd(address);
				wr(address, OP == 0x0e ? uint8_t(v | spc.a) : uint8_t(v & ~spc.a));
				set_nz(v & spc.a);
				break;
			}

			// stack
			case 0x0d: push(pack_psw()); break;
			case 0x2d: push(uint8_t(spc.a)); break;
			case 0x4d: push(uint8_t(spc.x)); break;
			case 0x6d: push(uint8_t(spc.y)); break;
			case 0x8e: unpack_psw(pull()); break;
			case 0xae: spc.a = pull(); break;
			case 0xce: spc.x = pull(); break;
			case 0xee: spc.y = pull(); break;

			// jumps, calls, returns
			case 0x0f:                                                  // BRK
				push_pc();
				spc.flag_b = 0x10;
				push(pack_psw());
				spc.flag_i = 0;
				jump(read16(0xffde, 0xffdf));
				break;
			case 0x1f:                                                  // JMP [!a+X]
			{
				uint32_t q = fetch16() + spc.x;
				idle_jump(read16(q, q + 1));
				break;
			}
			case 0x5f: idle_jump(fetch16()); break;                    // JMP !a
			case 0x2f:                                                  // BRA
			{
				int8_t rel = int8_t(fetch());
				idle_jump(spc.pc + rel);
				break;
			}
			case 0x3f:                                                  // CALL !a
			{
				uint16_t target = fetch16();
				push_pc();
				jump(target);
				break;
			}
			case 0x4f:                                                  // PCALL u
			{
				uint8_t u = fetch();
				push_pc();
				jump(0xff00 | u);
				break;
			}
			case 0x6f:                                                  // RET
			{
				uint8_t low = pull();
				jump(low | pull() << 8);
				break;
			}
			case 0x7f:                                                  // RETI
			{
				unpack_psw(pull());
				uint8_t low = pull();
				jump(low | pull() << 8);
				break;
			}

			// compare and branch, decrement and branch
			case 0x2e: branch_lazy(spc.a != rd(dp(fetch()))); break;
			case 0xde: branch_lazy(spc.a != rd(dp(fetch() + spc.x))); break;
			case 0x6e:                                                  // DBNZ d,rel
			{
				uint32_t address = dp(fetch());
				uint8_t v = uint8_t(rd(address) - 1);
				wr(address, v);
				branch_lazy(v != 0);
				break;
			}
			case 0xfe:                                                  // DBNZ Y,rel
				spc.y = (spc.y - 1) & 0xff;
				branch_lazy(spc.y != 0);
				break;

			// compares with X and Y
			case 0x1e: compare(uint8_t(spc.x), rd(fetch16())); break;
			case 0x3e: compare(uint8_t(spc.x), rd(dp(fetch()))); break;
			case 0xc8: compare(uint8_t(spc.x), fetch()); break;
			case 0x5e: compare(uint8_t(spc.y), rd(fetch16())); break;
			case 0x7e: compare(uint8_t(spc.y), rd(dp(fetch()))); break;
			case 0xad: compare(uint8_t(spc.y), fetch()); break;

			// register steps and transfers
			case 0x1d: spc.x = shift_op<DEC>(uint8_t(spc.x)); break;
			case 0x3d: spc.x = shift_op<INC>(uint8_t(spc.x)); break;
			case 0xdc: spc.y = shift_op<DEC>(uint8_t(spc.y)); break;
			case 0xfc: spc.y = shift_op<INC>(uint8_t(spc.y)); break;
			case 0x5d: spc.x = spc.a; set_nz(spc.x); break;             // MOV X,A
			case 0x7d: spc.a = spc.x; set_nz(spc.a); break;             // MOV A,X
			case 0xdd: spc.a = spc.y; set_nz(spc.a); break;             // MOV A,Y
			case 0xfd: spc.y = spc.a; set_nz(spc.y); break;             // MOV Y,A
			case 0x9d: spc.x = spc.s; set_nz(spc.x); break;             // MOV X,SP
			case 0xbd: spc.s = spc.x; break;                            // MOV SP,X
			case 0x9f: spc.a = ((spc.a >> 4) | (spc.a << 4)) & 0xff; set_nz(spc.a); break;   // XCN

			// 16-bit operations
			case 0x1a:                                                  // DECW d
			case 0x3a:                                                  // INCW d
			{
				uint8_t d = fetch();
				uint16_t w = read16(dp(d), dp(d + 1));
				w = uint16_t(OP == 0x3a ? w + 1 : w - 1);
				wr(dp(d), uint8_t(w));
				wr(dp(d + 1), uint8_t(w >> 8));
				set_nz16(w);
				break;
			}
			case 0x5a:                                                  // CMPW YA,d
			case 0x7a:                                                  // ADDW YA,d
			case 0x9a:                                                  // SUBW YA,d
			{
				uint8_t d = fetch();
				const uint32_t w = read16(dp(d), dp(d + 1));
				const uint32_t ya = (spc.y << 8) | spc.a;
				uint32_t r;
				if (OP == 0x7a)
				{
					r = ya + w;
					spc.flag_c = r >> 8;
					spc.flag_v = ((~(ya ^ w) & (ya ^ r)) >> 8) & 0x80;
					spc.flag_h = ((ya & 0x0fff) + (w & 0x0fff)) > 0x0fff ? 0x08 : 0;
				}
				else
				{
					r = ya - w;
					spc.flag_c = ya >= w ? 0x100 : 0;
					if (OP == 0x9a)
					{
						spc.flag_v = (((ya ^ w) & (ya ^ r)) >> 8) & 0x80;
						spc.flag_h = (ya & 0x0fff) >= (w & 0x0fff) ? 0x08 : 0;
					}
				}
				set_nz16(r & 0xffff);
				if (OP != 0x5a)
				{
					spc.a = r & 0xff;
					spc.y = (r >> 8) & 0xff;
				}
				break;
			}
			case 0xba:                                                  // MOVW YA,d
			{
				uint8_t d = fetch();
				uint16_t w = read16(dp(d), dp(d + 1));
				spc.a = w & 0xff;
				spc.y = w >> 8;
				set_nz16(w);
				break;
			}
			case 0xda:                                                  // MOVW d,YA
			{
				uint8_t d = fetch();
				wr(dp(d), uint8_t(spc.a));
				wr(dp(d + 1), uint8_t(spc.y));
				break;
			}
			case 0xcf:                                                  // MUL YA
			{
				uint32_t product = spc.y * spc.a;
				spc.a = product & 0xff;
				spc.y = product >> 8;
				set_nz(spc.y);
				break;
			}
			case 0x9e: op_div(); break;
			case 0xdf:                                                  // DAA A
				if (carry() || spc.a > 0x99)
				{
					spc.a = (spc.a + 0x60) & 0xff;
					spc.flag_c = 0x100;
				}
				if ((spc.flag_h & 0x08) || (spc.a & 0x0f) > 9)
					spc.a = (spc.a + 6) & 0xff;
				set_nz(spc.a);
				break;
			case 0xbe:                                                  // DAS A
				if (!carry() || spc.a > 0x99)
				{
					spc.a = (spc.a - 0x60) & 0xff;
					spc.flag_c = 0;
				}
				if (!(spc.flag_h & 0x08) || (spc.a & 0x0f) > 9)
					spc.a = (spc.a - 6) & 0xff;
				set_nz(spc.a);
				break;

			// moves
			case 0x8d: spc.y = fetch(); set_nz(spc.y); break;          // MOV Y,#i
			case 0xcd: spc.x = fetch(); set_nz(spc.x); break;          // MOV X,#i
			case 0xe8: spc.a = fetch(); set_nz(spc.a); break;          // MOV A,#i
			case 0x8f:                                                  // MOV d,#i
			{
				uint8_t i = fetch();
				wr(dp(fetch()), i);
				break;
			}
			case 0xfa:                                                  // MOV dd,ds
			{
				uint8_t v = rd(dp(fetch()));
				wr(dp(fetch()), v);
				break;
			}
			case 0xaf: wr(dp(spc.x), uint8_t(spc.a)); spc.x = (spc.x + 1) & 0xff; break;   // MOV (X)+,A
			case 0xbf: spc.a = rd(dp(spc.x)); spc.x = (spc.x + 1) & 0xff; set_nz(spc.a); break;   // MOV A,(X)+
			case 0xc4: wr(dp(fetch()), uint8_t(spc.a)); break;
			case 0xc5: wr(fetch16(), uint8_t(spc.a)); break;
			case 0xc6: wr(dp(spc.x), uint8_t(spc.a)); break;
			case 0xc7: wr(addr_dpx_ind(), uint8_t(spc.a)); break;
			case 0xc9: wr(fetch16(), uint8_t(spc.x)); break;
			case 0xcb: wr(dp(fetch()), uint8_t(spc.y)); break;
			case 0xcc: wr(fetch16(), uint8_t(spc.y)); break;
			case 0xd4: wr(dp(fetch() + spc.x), uint8_t(spc.a)); break;
			case 0xd5: wr(fetch16() + spc.x, uint8_t(spc.a)); break;
			case 0xd6: wr(fetch16() + spc.y, uint8_t(spc.a)); break;
			case 0xd7: wr(addr_dpy(), uint8_t(spc.a)); break;
			case 0xd8: wr(dp(fetch()), uint8_t(spc.x)); break;
			case 0xd9: wr(dp(fetch() + spc.y), uint8_t(spc.x)); break;
			case 0xdb: wr(dp(fetch() + spc.x), uint8_t(spc.y)); break;
			case 0xe4: spc.a = rd(dp(fetch())); set_nz(spc.a); break;
			case 0xe5: spc.a = rd(fetch16()); set_nz(spc.a); break;
			case 0xe6: spc.a = rd(dp(spc.x)); set_nz(spc.a); break;
			case 0xe7: spc.a = rd(addr_dpx_ind()); set_nz(spc.a); break;
			case 0xe9: spc.x = rd(fetch16()); set_nz(spc.x); break;
			case 0xeb: spc.y = rd(dp(fetch())); set_nz(spc.y); break;
			case 0xec: spc.y = rd(fetch16()); set_nz(spc.y); break;
			case 0xf4: spc.a = rd(dp(fetch() + spc.x)); set_nz(spc.a); break;
			case 0xf5: spc.a = rd(fetch16() + spc.x); set_nz(spc.a); break;
			case 0xf6: spc.a = rd(fetch16() + spc.y); set_nz(spc.a); break;
			case 0xf7: spc.a = rd(addr_dpy()); set_nz(spc.a); break;
			case 0xf8: spc.x = rd(dp(fetch())); set_nz(spc.x); break;
			case 0xf9: spc.x = rd(dp(fetch() + spc.y)); set_nz(spc.x); break;
			case 0xfb: spc.y = rd(dp(fetch() + spc.x)); set_nz(spc.y); break;

			// halts: the slice ends and the core stays halted until reset
			case 0xef: spc.stopped |= 2; spc700_icount = 0; break;     // SLEEP
			case 0xff: spc.stopped |= 1; spc700_icount = 0; break;     // STOP
			default: break;
		}
	}
}

typedef void (*spc700_handler)();

template<size_t... N>
constexpr std::array<spc700_handler, 256> make_table(std::index_sequence<N...>)
{
	return { { op<int(N)>... } };
}

constexpr std::array<spc700_handler, 256> opcode_table = make_table(std::make_index_sequence<256>());

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

int spc700_execute(int cycles)
{
	spc700_icount = spc.stopped ? 0 : cycles;
	while (spc700_icount > 0)
	{
		spc.ppc = spc.pc;
		spc.ir = rd(spc.pc);
		spc.pc++;
		opcode_table[spc.ir]();
	}
	return cycles - spc700_icount;
}

// A CPU starts from a cleared record, so nothing of an earlier machine's run (A, X, Y)
// carries over into a new one.
void spc700_init(int, int, const void *, cpu_irq_callback irqcallback)
{
	memset(&spc, 0, sizeof(spc));
	spc.irq_callback = irqcallback;
}

void spc700_reset()
{
	spc.flag_c = spc.flag_v = spc.flag_p = spc.flag_b = spc.flag_h = spc.flag_i = 0;
	spc.s = 0;
	spc.stopped = 0;
	spc.flag_n = 1;
	spc.flag_z = 1;
	spc.pc = read16(0xfffe, 0xffff);
	memory_set_opbase(spc.pc);
}

void spc700_exit() {}

void spc700_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &spc, sizeof(spc));
}

void spc700_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&spc, src, sizeof(spc));
	memory_set_opbase(spc.pc & 0xffff);
}

void spc700_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + SPC700_REG_S: spc.s = uint32_t(info->i) & 0xff; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + SPC700_REG_PC: spc.pc = uint32_t(info->i) & 0xffff; break;
		case CPUINFO_INT_REGISTER + SPC700_REG_P: unpack_psw(uint8_t(info->i)); break;
		case CPUINFO_INT_REGISTER + SPC700_REG_A: spc.a = uint32_t(info->i) & 0xff; break;
		case CPUINFO_INT_REGISTER + SPC700_REG_X: spc.x = uint32_t(info->i) & 0xff; break;
		case CPUINFO_INT_REGISTER + SPC700_REG_Y: spc.y = uint32_t(info->i) & 0xff; break;
		default: break;
	}
}

}   // anonymous namespace

void spc700_get_info(uint32_t state, cpu_info_value *info)
{
	constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
	constexpr int DATA = ADDRESS_SPACE_DATA;
	constexpr int IO = ADDRESS_SPACE_IO;
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(spc700_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 2; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;

		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + SPC700_REG_S: info->i = 0x100 + spc.s; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + SPC700_REG_PC: info->i = spc.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = spc.ppc; break;
		// the line is ignored by the core; its state reads as the (never changed) field
		case CPUINFO_INT_INPUT_STATE + 0: info->i = spc.line_irq; break;
		case CPUINFO_INT_REGISTER + SPC700_REG_P: info->i = pack_psw(); break;
		case CPUINFO_INT_REGISTER + SPC700_REG_A: info->i = spc.a; break;
		case CPUINFO_INT_REGISTER + SPC700_REG_X: info->i = spc.x; break;
		case CPUINFO_INT_REGISTER + SPC700_REG_Y: info->i = spc.y; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(spc700_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(spc700_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(spc700_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(spc700_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(spc700_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(spc700_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(spc700_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &spc700_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("SPC700"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Sony SPC700"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/spc700/spc700.c"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_spc700); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "NVPBHIZC";
				const uint8_t p = pack_psw();
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (p & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + SPC700_REG_PC: cpuinfo_set_text(info, "PC:%04X", spc.pc); break;
		case CPUINFO_STR_REGISTER + SPC700_REG_S: cpuinfo_set_text(info, "S:%02X", spc.s); break;
		case CPUINFO_STR_REGISTER + SPC700_REG_P: cpuinfo_set_text(info, "P:%02X", pack_psw()); break;
		case CPUINFO_STR_REGISTER + SPC700_REG_A: cpuinfo_set_text(info, "A:%02X", spc.a); break;
		case CPUINFO_STR_REGISTER + SPC700_REG_X: cpuinfo_set_text(info, "X:%02X", spc.x); break;
		case CPUINFO_STR_REGISTER + SPC700_REG_Y: cpuinfo_set_text(info, "Y:%02X", spc.y); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_SPC700, spc700_get_info);
