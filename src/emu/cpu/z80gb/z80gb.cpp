// Nintendo Z80GB CPU core. The record of the running CPU is live in the core;
// the CPU interface swaps records between CPUs. Every byte goes through the program
// space's accessors; the 0xFF00 page that LDH reaches is part of the program space.
//
// Both instruction tables are generated from one definition each: a handler template
// per opcode that decodes the opcode's fields at compile time.
#include "z80gb.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "memory.h"
#include "state.h"

int32_t z80gb_icount;

const uint8_t z80gb_cycles_main[256] = {
	 4, 12,  8,  8,  4,  4,  8,  4, 20,  8,  8,  8,  4,  4,  8,  4,
	 4, 12,  8,  8,  4,  4,  8,  4, 12,  8,  8,  8,  4,  4,  8,  4,
	 8, 12,  8,  8,  4,  4,  8,  4,  8,  8,  8,  8,  4,  4,  8,  4,
	 8, 12,  8,  8, 12, 12, 12,  4,  8,  8,  8,  8,  4,  4,  8,  4,
	 4,  4,  4,  4,  4,  4,  8,  4,  4,  4,  4,  4,  4,  4,  8,  4,
	 4,  4,  4,  4,  4,  4,  8,  4,  4,  4,  4,  4,  4,  4,  8,  4,
	 4,  4,  4,  4,  4,  4,  8,  4,  4,  4,  4,  4,  4,  4,  8,  4,
	 8,  8,  8,  8,  8,  8,  4,  8,  4,  4,  4,  4,  4,  4,  8,  4,
	 4,  4,  4,  4,  4,  4,  8,  4,  4,  4,  4,  4,  4,  4,  8,  4,
	 4,  4,  4,  4,  4,  4,  8,  4,  4,  4,  4,  4,  4,  4,  8,  4,
	 4,  4,  4,  4,  4,  4,  8,  4,  4,  4,  4,  4,  4,  4,  8,  4,
	 4,  4,  4,  4,  4,  4,  8,  4,  4,  4,  4,  4,  4,  4,  8,  4,
	 8, 12, 12, 16, 12, 16,  8, 16,  8, 16, 12,  0, 12, 24,  8, 16,
	 8, 12, 12,  4, 12, 16,  8, 16,  8, 16, 12,  4, 12,  4,  8, 16,
	12, 12,  8,  4,  4, 16,  8, 16, 16,  4, 16,  4,  4,  4,  8, 16,
	12, 12,  8,  4,  4, 16,  8, 16, 12,  8, 16,  4,  4,  4,  8, 16,
};

// Register operands cost 8, (HL) 16, except BIT n,(HL) at 12.
const uint8_t z80gb_cycles_cb[256] = {
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 12,  8,  8,  8,  8,  8,  8,  8, 12,  8,
	 8,  8,  8,  8,  8,  8, 12,  8,  8,  8,  8,  8,  8,  8, 12,  8,
	 8,  8,  8,  8,  8,  8, 12,  8,  8,  8,  8,  8,  8,  8, 12,  8,
	 8,  8,  8,  8,  8,  8, 12,  8,  8,  8,  8,  8,  8,  8, 12,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
	 8,  8,  8,  8,  8,  8, 16,  8,  8,  8,  8,  8,  8,  8, 16,  8,
};

namespace {

z80gb_context S;

enum : uint8_t { FZ = 0x80, FN = 0x40, FH = 0x20, FC = 0x10 };

const char credits[] = "Z80GB core of the kivo project";

MEMORY_INLINE uint8_t rd(uint16_t a) { return program_read_byte_8(a); }
MEMORY_INLINE void wr(uint16_t a, uint8_t v) { program_write_byte_8(a, v); }

// Charges a cost: the budget falls by the cost divided by the speed, the cycle
// callback receives the full cost.
MEMORY_INLINE void charge(int n)
{
	z80gb_icount -= (S.speed == 2) ? (n >> 1) : n;
	if (S.cycle_callback != nullptr)
		S.cycle_callback(n);
}

MEMORY_INLINE uint8_t A() { return uint8_t(S.AF >> 8); }
MEMORY_INLINE uint8_t F() { return uint8_t(S.AF); }
MEMORY_INLINE void set_A(uint8_t v) { S.AF = uint16_t((v << 8) | (S.AF & 0xFF)); }
MEMORY_INLINE void set_F(uint8_t v) { S.AF = uint16_t((S.AF & 0xFF00) | v); }

MEMORY_INLINE uint8_t fetch() { return rd(S.PC++); }
// Immediate words are read high byte first.
MEMORY_INLINE uint16_t fetch_word()
{
	const uint8_t hi = rd(uint16_t(S.PC + 1));
	const uint8_t lo = rd(S.PC);
	S.PC = uint16_t(S.PC + 2);
	return uint16_t((hi << 8) | lo);
}

MEMORY_INLINE void push(uint16_t v)
{
	S.SP = uint16_t(S.SP - 2);
	wr(S.SP, uint8_t(v));
	wr(uint16_t(S.SP + 1), uint8_t(v >> 8));
}

MEMORY_INLINE uint16_t pop()
{
	const uint8_t hi = rd(uint16_t(S.SP + 1));
	const uint8_t lo = rd(S.SP);
	S.SP = uint16_t(S.SP + 2);
	return uint16_t((hi << 8) | lo);
}

// 8-bit operand r: 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 6 (HL), 7 A.
template <int R> MEMORY_INLINE uint8_t get_r()
{
	if constexpr (R == 0) return uint8_t(S.BC >> 8);
	else if constexpr (R == 1) return uint8_t(S.BC);
	else if constexpr (R == 2) return uint8_t(S.DE >> 8);
	else if constexpr (R == 3) return uint8_t(S.DE);
	else if constexpr (R == 4) return uint8_t(S.HL >> 8);
	else if constexpr (R == 5) return uint8_t(S.HL);
	else if constexpr (R == 6) return rd(S.HL);
	else return A();
}

MEMORY_INLINE void set_high(uint16_t &pair, uint8_t v) { pair = uint16_t((v << 8) | (pair & 0xFF)); }
MEMORY_INLINE void set_low(uint16_t &pair, uint8_t v) { pair = uint16_t((pair & 0xFF00) | v); }

template <int R> MEMORY_INLINE void set_r(uint8_t v)
{
	if constexpr (R == 0) set_high(S.BC, v);
	else if constexpr (R == 1) set_low(S.BC, v);
	else if constexpr (R == 2) set_high(S.DE, v);
	else if constexpr (R == 3) set_low(S.DE, v);
	else if constexpr (R == 4) set_high(S.HL, v);
	else if constexpr (R == 5) set_low(S.HL, v);
	else if constexpr (R == 6) wr(S.HL, v);
	else set_A(v);
}

// 16-bit operand rr: 0 BC, 1 DE, 2 HL, 3 SP.
template <int P> MEMORY_INLINE uint16_t &rr()
{
	if constexpr (P == 0) return S.BC;
	else if constexpr (P == 1) return S.DE;
	else if constexpr (P == 2) return S.HL;
	else return S.SP;
}

// Condition cc: 0 NZ, 1 Z, 2 NC, 3 C.
template <int CC> MEMORY_INLINE bool cond()
{
	if constexpr (CC == 0) return !(F() & FZ);
	else if constexpr (CC == 1) return (F() & FZ) != 0;
	else if constexpr (CC == 2) return !(F() & FC);
	else return (F() & FC) != 0;
}

// ALU operation y: ADD, ADC, SUB, SBC, AND, XOR, OR, CP.
template <int Y> MEMORY_INLINE void alu(uint8_t x)
{
	const unsigned a = A();
	const unsigned c = (F() & FC) ? 1 : 0;
	if constexpr (Y == 0 || Y == 1)
	{
		const unsigned carry = (Y == 1) ? c : 0;
		const unsigned sum = a + x + carry;
		uint8_t f = 0;
		if ((sum & 0xFF) == 0) f |= FZ;
		if ((a & 0xF) + (x & 0xF) + carry > 0xF) f |= FH;
		if (sum > 0xFF) f |= FC;
		S.AF = uint16_t(((sum & 0xFF) << 8) | f);
	}
	else if constexpr (Y == 2 || Y == 3 || Y == 7)
	{
		const unsigned carry = (Y == 3) ? c : 0;
		const uint8_t res = uint8_t(a - x - carry);
		uint8_t f = FN;
		if (res == 0) f |= FZ;
		if ((x & 0xF) + carry > (a & 0xF)) f |= FH;
		if (x + carry > a) f |= FC;
		S.AF = uint16_t(((Y == 7 ? a : res) << 8) | f);
	}
	else
	{
		const uint8_t res = uint8_t(Y == 4 ? (a & x) : Y == 5 ? (a ^ x) : (a | x));
		S.AF = uint16_t((res << 8) | (res == 0 ? FZ : 0) | (Y == 4 ? FH : 0));
	}
}

void daa()
{
	int t = A();
	uint8_t f = F();
	if (!(f & FN))
	{
		if ((f & FH) || (t & 0xF) > 9)
			t += 6;
		if ((f & FC) || t > 0x9F)
			t += 0x60;
	}
	else
	{
		if (f & FH)
		{
			t -= 6;
			if (!(f & FC))
				t &= 0xFF;
		}
		if (f & FC)
			t -= 0x60;
	}
	f &= uint8_t(~(FZ | FH));
	if (unsigned(t) & 0x100)
		f |= FC;
	const uint8_t a = uint8_t(t);
	if (a == 0)
		f |= FZ;
	S.AF = uint16_t((a << 8) | f);
}

// The SP rule of ADD SP,e and LD HL,SP+e.
uint16_t sp_plus_e()
{
	const uint8_t u = fetch();
	uint8_t f = 0;
	if ((S.SP & 0xFF) + u > 0xFF) f |= FC;
	if ((S.SP & 0xF) + (u & 0xF) > 0xF) f |= FH;
	set_F(f);
	return uint16_t(S.SP + int8_t(u));
}

void halt()
{
	S.halt_pending = S.IE & S.IF;
	S.mode |= Z80GB_MODE_HALTED;
	S.PC = uint16_t(S.PC - 1);
}

void stop()
{
	if (S.speed_switch != 0)
		S.speed = (S.speed == 1) ? 2 : 1;
	S.speed_switch = 0;
}

void call()
{
	const uint16_t target = fetch_word();
	push(S.PC);
	S.PC = target;
}

// The byte after 0xCB: b = group (bits 7-6), operation or bit (5-3), operand (2-0).
template <int B> void op_cb()
{
	constexpr int group = B >> 6, y = (B >> 3) & 7, z = B & 7;
	const uint8_t x = get_r<z>();
	if constexpr (group == 0)
	{
		const unsigned c = (F() & FC) ? 1 : 0;
		uint8_t res;
		bool carry;
		if constexpr (y == 0) { res = uint8_t((x << 1) | (x >> 7)); carry = x & 0x80; }
		else if constexpr (y == 1) { res = uint8_t((x >> 1) | (x << 7)); carry = x & 1; }
		else if constexpr (y == 2) { res = uint8_t((x << 1) | c); carry = x & 0x80; }
		else if constexpr (y == 3) { res = uint8_t((x >> 1) | (c << 7)); carry = x & 1; }
		else if constexpr (y == 4) { res = uint8_t(x << 1); carry = x & 0x80; }
		else if constexpr (y == 5) { res = uint8_t((x >> 1) | (x & 0x80)); carry = x & 1; }
		else if constexpr (y == 6) { res = uint8_t((x << 4) | (x >> 4)); carry = false; }
		else { res = uint8_t(x >> 1); carry = x & 1; }
		set_F(uint8_t((res == 0 ? FZ : 0) | (carry ? FC : 0)));
		set_r<z>(res);
	}
	else if constexpr (group == 1)
		set_F(uint8_t((F() & FC) | FH | ((x & (1 << y)) ? 0 : FZ)));
	else if constexpr (group == 2)
		set_r<z>(uint8_t(x & ~(1 << y)));
	else
		set_r<z>(uint8_t(x | (1 << y)));
}

typedef void (*op_handler)();

template <size_t... I> constexpr std::array<op_handler, 256> make_cb_table(std::index_sequence<I...>)
{
	return { &op_cb<int(I)>... };
}
constexpr std::array<op_handler, 256> cb_ops = make_cb_table(std::make_index_sequence<256>{});

void prefix_cb()
{
	const uint8_t b = fetch();
	charge(z80gb_cycles_cb[b]);
	cb_ops[b]();
}

// Main opcode fields: x (bits 7-6), y (5-3), z (2-0), p (5-4), q (bit 3).
template <int OP> void op_main()
{
	constexpr int x = OP >> 6, y = (OP >> 3) & 7, z = OP & 7, p = y >> 1, q = y & 1;
	if constexpr (OP == 0x76)
		halt();
	else if constexpr (x == 1)
	{
		if constexpr (y != z)
			set_r<y>(get_r<z>());
	}
	else if constexpr (x == 2)
		alu<y>(get_r<z>());
	else if constexpr (x == 0)
	{
		if constexpr (z == 0)
		{
			if constexpr (y == 0) {}                                  // NOP
			else if constexpr (y == 1)                                // LD (nn),SP
			{
				const uint16_t nn = fetch_word();
				wr(nn, uint8_t(S.SP));
				wr(uint16_t(nn + 1), uint8_t(S.SP >> 8));
			}
			else if constexpr (y == 2) stop();
			else if constexpr (y == 3)                                // JR e
			{
				const int8_t e = int8_t(fetch());
				S.PC = uint16_t(S.PC + e);
			}
			else                                                      // JR cc,e
			{
				if (cond<y - 4>())
				{
					const int8_t e = int8_t(fetch());
					S.PC = uint16_t(S.PC + e);
					charge(4);
				}
				else
					S.PC = uint16_t(S.PC + 1);
			}
		}
		else if constexpr (z == 1)
		{
			if constexpr (q == 0)
				rr<p>() = fetch_word();
			else                                                      // ADD HL,rr
			{
				const unsigned hl = S.HL, v = rr<p>();
				const unsigned sum = hl + v;
				uint8_t f = uint8_t(F() & FZ);
				if ((hl & 0xFFF) + (v & 0xFFF) > 0xFFF) f |= FH;
				if (sum > 0xFFFF) f |= FC;
				S.HL = uint16_t(sum);
				set_F(f);
			}
		}
		else if constexpr (z == 2)
		{
			constexpr int step = (p == 2) ? 1 : (p == 3) ? -1 : 0;
			uint16_t &ptr = (p == 0) ? S.BC : (p == 1) ? S.DE : S.HL;
			const uint16_t address = ptr;
			if constexpr (q == 0)
				wr(address, A());
			else
				set_A(rd(address));
			if constexpr (step != 0)
				S.HL = uint16_t(S.HL + step);
		}
		else if constexpr (z == 3)
			rr<p>() = uint16_t(rr<p>() + (q == 0 ? 1 : -1));
		else if constexpr (z == 4)
		{
			const uint8_t res = uint8_t(get_r<y>() + 1);
			set_F(uint8_t((F() & FC) | (res == 0 ? FZ : 0) | ((res & 0xF) == 0 ? FH : 0)));
			set_r<y>(res);
		}
		else if constexpr (z == 5)
		{
			const uint8_t res = uint8_t(get_r<y>() - 1);
			set_F(uint8_t((F() & FC) | FN | (res == 0 ? FZ : 0) | ((res & 0xF) == 0xF ? FH : 0)));
			set_r<y>(res);
		}
		else if constexpr (z == 6)
			set_r<y>(fetch());
		else
		{
			const uint8_t a = A();
			const unsigned c = (F() & FC) ? 1 : 0;
			if constexpr (y == 0) S.AF = uint16_t((uint8_t((a << 1) | (a >> 7)) << 8) | ((a & 0x80) ? FC : 0));
			else if constexpr (y == 1) S.AF = uint16_t((uint8_t((a >> 1) | (a << 7)) << 8) | ((a & 1) ? FC : 0));
			else if constexpr (y == 2) S.AF = uint16_t((uint8_t((a << 1) | c) << 8) | ((a & 0x80) ? FC : 0));
			else if constexpr (y == 3) S.AF = uint16_t((uint8_t((a >> 1) | (c << 7)) << 8) | ((a & 1) ? FC : 0));
			else if constexpr (y == 4) daa();
			else if constexpr (y == 5) S.AF = uint16_t((uint8_t(~a) << 8) | F() | FN | FH);
			else if constexpr (y == 6) set_F(uint8_t((F() & FZ) | FC));
			else set_F(uint8_t((F() & FZ) | ((F() & FC) ^ FC)));
		}
	}
	else
	{
		if constexpr (z == 0)
		{
			if constexpr (y < 4)                                      // RET cc
			{
				if (cond<y>())
				{
					S.PC = pop();
					charge(12);
				}
			}
			else if constexpr (y == 4) wr(uint16_t(0xFF00 + fetch()), A());
			else if constexpr (y == 5) S.SP = sp_plus_e();
			else if constexpr (y == 6) set_A(rd(uint16_t(0xFF00 + fetch())));
			else S.HL = sp_plus_e();
		}
		else if constexpr (z == 1)
		{
			if constexpr (q == 0)
			{
				if constexpr (p == 3)
					S.AF = uint16_t(pop() & 0xFFF0);
				else
					rr<p>() = pop();
			}
			else if constexpr (p == 0) S.PC = pop();
			else if constexpr (p == 1)
			{
				S.PC = pop();
				S.mode |= Z80GB_MODE_IME;
			}
			else if constexpr (p == 2) S.PC = S.HL;
			else S.SP = S.HL;
		}
		else if constexpr (z == 2)
		{
			if constexpr (y < 4)                                      // JP cc,nn
			{
				if (cond<y>())
				{
					S.PC = fetch_word();
					charge(4);
				}
				else
					S.PC = uint16_t(S.PC + 2);
			}
			else if constexpr (y == 4) wr(uint16_t(0xFF00 + (S.BC & 0xFF)), A());
			else if constexpr (y == 5) wr(fetch_word(), A());
			else if constexpr (y == 6) set_A(rd(uint16_t(0xFF00 + (S.BC & 0xFF))));
			else set_A(rd(fetch_word()));
		}
		else if constexpr (z == 3)
		{
			if constexpr (y == 0) S.PC = fetch_word();
			else if constexpr (y == 1) prefix_cb();
			else if constexpr (y == 6)                                // DI
			{
				S.mode &= ~Z80GB_MODE_IME;
				S.ei_delay = 0;
			}
			else if constexpr (y == 7)                                // EI
			{
				S.mode |= Z80GB_MODE_IME;
				S.ei_delay = 1;
			}
			// 0xD3, 0xDB, 0xE3, 0xEB: undefined, no operation
		}
		else if constexpr (z == 4)
		{
			if constexpr (y < 4)                                      // CALL cc,nn
			{
				if (cond<y>())
				{
					call();
					charge(12);
				}
				else
					S.PC = uint16_t(S.PC + 2);
			}
			// 0xE4, 0xEC, 0xF4, 0xFC: undefined, no operation
		}
		else if constexpr (z == 5)
		{
			if constexpr (q == 0)
				push(p == 3 ? uint16_t(S.AF & 0xFFF0) : rr<p>());
			else if constexpr (p == 0)
				call();
			// 0xDD, 0xED, 0xFD: undefined, no operation
		}
		else if constexpr (z == 6)
			alu<y>(fetch());
		else                                                          // RST
		{
			push(S.PC);
			S.PC = uint16_t(OP & 0x38);
		}
	}
}

template <size_t... I> constexpr std::array<op_handler, 256> make_main_table(std::index_sequence<I...>)
{
	return { &op_main<int(I)>... };
}
constexpr std::array<op_handler, 256> main_ops = make_main_table(std::make_index_sequence<256>{});

// The check at the start of every step: at most one interrupt is accepted; a pending
// enabled request also ends HALT, with or without IME.
MEMORY_INLINE void check_interrupts()
{
	if (S.ei_delay != 0)
	{
		S.ei_delay = 0;
		return;
	}
	const unsigned pending = S.IE & S.IF & 0x1F;
	if (pending == 0)
		return;
	for (int n = 0; n < Z80GB_LINE_COUNT; n++)
	{
		if (!(pending & (1u << n)))
			continue;
		if (S.mode & Z80GB_MODE_HALTED)
		{
			S.mode &= ~Z80GB_MODE_HALTED;
			S.IF = uint8_t(S.IF & ~(1u << n));
			S.PC = uint16_t(S.PC + 1);
			if (!(S.mode & Z80GB_MODE_IME))
			{
				if (S.quirks & 1)
				{
					if (S.halt_pending != 0)
						S.halt_repeat = 1;
				}
				else
					charge(4);
			}
		}
		if (S.mode & Z80GB_MODE_IME)
		{
			if (S.irq_callback != nullptr)
				S.irq_callback(n);
			S.mode &= ~Z80GB_MODE_IME;
			S.IF = uint8_t(S.IF & ~(1u << n));
			charge(20);
			push(S.PC);
			S.PC = uint16_t(0x40 + 8 * n);
			return;
		}
	}
}

void set_irq_line(int line, int32_t state)
{
	if (state == 1)
		S.IF = uint8_t(S.IF | (1u << line));
	else
		S.IF = uint8_t(S.IF & ~(1u << line));
}

}   // anonymous namespace

void z80gb_init(int index, int, const void *config, cpu_irq_callback irqcallback)
{
	// each CPU starts from a clear record, not from what the last Z80GB left
	memset(&S, 0, sizeof(S));
	S.config = static_cast<const z80gb_config *>(config);
	S.irq_callback = irqcallback;

	const char *const module = "z80gb";
	state_save_register_item(module, index, S.AF);
	state_save_register_item(module, index, S.BC);
	state_save_register_item(module, index, S.DE);
	state_save_register_item(module, index, S.HL);
	state_save_register_item(module, index, S.SP);
	state_save_register_item(module, index, S.PC);
	state_save_register_item(module, index, S.IE);
	state_save_register_item(module, index, S.IF);
	state_save_register_item(module, index, S.ei_delay);
	state_save_register_item(module, index, S.speed);
	state_save_register_limits(&S.speed, 1, 2);
	state_save_register_item(module, index, S.speed_switch);
	state_save_register_item(module, index, S.mode);
	state_save_register_item(module, index, S.halt_repeat);
	state_save_register_item(module, index, S.halt_pending);
	state_save_register_item(module, index, S.quirks);
}

void z80gb_reset()
{
	S.AF = S.BC = S.DE = S.HL = S.SP = S.PC = 0;
	S.cycle_callback = nullptr;
	S.quirks = 1;
	if (S.config != nullptr)
	{
		if (S.config->regs != nullptr)
		{
			const uint16_t *r = S.config->regs;
			S.AF = r[0]; S.BC = r[1]; S.DE = r[2]; S.HL = r[3]; S.SP = r[4]; S.PC = r[5];
		}
		S.quirks = S.config->quirks;
		S.cycle_callback = S.config->cycle_callback;
	}
	S.speed = 1;
	S.speed_switch = 0;
	S.mode = 0;
	S.IE = 0;
	S.IF = 0;
	S.halt_repeat = 0;
	S.ei_delay = 0;
}

void z80gb_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void z80gb_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&S, src, sizeof(S));
	memory_set_opbase(S.PC);
}

void z80gb_burn(int cycles)
{
	if (cycles > 0)
		z80gb_icount -= int32_t((int64_t(cycles) + 3) / 4 * 4);
}

int z80gb_execute(int cycles)
{
	z80gb_icount = cycles;
	do
	{
		check_interrupts();
		if (S.mode & Z80GB_MODE_HALTED)
		{
			charge(4);
			continue;
		}
		const uint8_t op = rd(S.PC);
		if (S.halt_repeat != 0)
			S.halt_repeat = 0;
		else
			S.PC = uint16_t(S.PC + 1);
		charge(z80gb_cycles_main[op]);
		main_ops[op]();
	} while (z80gb_icount > 0);
	return cycles - z80gb_icount;
}

void z80gb_set_info(uint32_t state, cpu_info_value *info)
{
	const uint16_t w = uint16_t(info->i);
	const uint8_t b = uint8_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + 0: case CPUINFO_INT_INPUT_STATE + 1: case CPUINFO_INT_INPUT_STATE + 2:
		case CPUINFO_INT_INPUT_STATE + 3: case CPUINFO_INT_INPUT_STATE + 4:
			set_irq_line(int(state - CPUINFO_INT_INPUT_STATE), int32_t(info->i));
			break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + Z80GB_PC: S.PC = w; memory_set_opbase(S.PC); break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + Z80GB_SP: S.SP = w; break;
		case CPUINFO_INT_REGISTER + Z80GB_AF: S.AF = w; break;
		case CPUINFO_INT_REGISTER + Z80GB_BC: S.BC = w; break;
		case CPUINFO_INT_REGISTER + Z80GB_DE: S.DE = w; break;
		case CPUINFO_INT_REGISTER + Z80GB_HL: S.HL = w; break;
		case CPUINFO_INT_REGISTER + Z80GB_IE: S.IE = b; break;
		case CPUINFO_INT_REGISTER + Z80GB_IF: S.IF = b; break;
		case CPUINFO_INT_REGISTER + Z80GB_SPEED: S.speed_switch = int32_t(info->i & 1); break;
		default: break;
	}
}

void z80gb_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(z80gb_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = Z80GB_LINE_COUNT; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 255; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = S.SP; break;
		case CPUINFO_INT_PC: info->i = S.PC; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = 0; break;
		case CPUINFO_INT_INPUT_STATE + 0: case CPUINFO_INT_INPUT_STATE + 1: case CPUINFO_INT_INPUT_STATE + 2:
		case CPUINFO_INT_INPUT_STATE + 3: case CPUINFO_INT_INPUT_STATE + 4:
			info->i = S.IF & (1u << (state - CPUINFO_INT_INPUT_STATE));
			break;
		case CPUINFO_INT_REGISTER + Z80GB_PC: info->i = S.PC; break;
		case CPUINFO_INT_REGISTER + Z80GB_SP: info->i = S.SP; break;
		case CPUINFO_INT_REGISTER + Z80GB_AF: info->i = S.AF; break;
		case CPUINFO_INT_REGISTER + Z80GB_BC: info->i = S.BC; break;
		case CPUINFO_INT_REGISTER + Z80GB_DE: info->i = S.DE; break;
		case CPUINFO_INT_REGISTER + Z80GB_HL: info->i = S.HL; break;
		case CPUINFO_INT_REGISTER + Z80GB_IE: info->i = S.IE; break;
		case CPUINFO_INT_REGISTER + Z80GB_IF: info->i = S.IF; break;
		case CPUINFO_INT_REGISTER + Z80GB_SPEED: info->i = ((S.speed - 1) << 7) | S.speed_switch | 0x7E; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(z80gb_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(z80gb_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(z80gb_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(z80gb_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(z80gb_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(z80gb_execute); break;
		case CPUINFO_PTR_BURN: info->f = cpuinfo_fct(z80gb_burn); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &z80gb_icount; break;

		case CPUINFO_STR_NAME: cpuinfo_set_text(info, "Z80GB", 0); break;
		case CPUINFO_STR_CORE_FAMILY: cpuinfo_set_text(info, "Nintendo Z80", 0); break;
		case CPUINFO_STR_CORE_VERSION: cpuinfo_set_text(info, "1.3", 0); break;
		case CPUINFO_STR_CORE_FILE: cpuinfo_set_text(info, "src/emu/cpu/z80gb/z80gb.cpp", 0); break;
		case CPUINFO_STR_CORE_CREDITS: cpuinfo_set_text(info, credits, 0); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "ZNHC3210";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (F() & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + Z80GB_PC: cpuinfo_set_text(info, "PC:%04X", S.PC); break;
		case CPUINFO_STR_REGISTER + Z80GB_SP: cpuinfo_set_text(info, "SP:%04X", S.SP); break;
		case CPUINFO_STR_REGISTER + Z80GB_AF: cpuinfo_set_text(info, "AF:%04X", S.AF); break;
		case CPUINFO_STR_REGISTER + Z80GB_BC: cpuinfo_set_text(info, "BC:%04X", S.BC); break;
		case CPUINFO_STR_REGISTER + Z80GB_DE: cpuinfo_set_text(info, "DE:%04X", S.DE); break;
		case CPUINFO_STR_REGISTER + Z80GB_HL: cpuinfo_set_text(info, "HL:%04X", S.HL); break;
		case CPUINFO_STR_REGISTER + Z80GB_IRQ_STATE: cpuinfo_set_text(info, "IRQ:%X", unsigned(S.mode & Z80GB_MODE_IME)); break;
		case CPUINFO_STR_REGISTER + Z80GB_IE: cpuinfo_set_text(info, "IE:%02X", S.IE); break;
		case CPUINFO_STR_REGISTER + Z80GB_IF: cpuinfo_set_text(info, "IF:%02X", S.IF); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_Z80GB, z80gb_get_info);
