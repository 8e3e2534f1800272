// The arithmetic and condition-code rules the 6809 family shares (the 6809 core and the
// Konami CPU): flag updates of 8-bit and 16-bit sums and differences, the byte
// read-modify-write operations, decimal adjust and the sixteen branch conditions. Each
// works on the CC byte it is given, so every core keeps its own record.
#pragma once

#include <cstdint>

namespace m6809_alu {

enum : uint8_t { C = 0x01, V = 0x02, Z = 0x04, N = 0x08, I = 0x10, H = 0x20, F = 0x40, E = 0x80 };

inline void set(uint8_t &cc, uint8_t mask, bool on) { cc = on ? uint8_t(cc | mask) : uint8_t(cc & ~mask); }

inline void nz8(uint8_t &cc, uint8_t r)
{
	cc = uint8_t((cc & ~(N | Z)) | ((r & 0x80) ? N : 0) | (r == 0 ? Z : 0));
}

inline void nz16(uint8_t &cc, uint16_t r)
{
	cc = uint8_t((cc & ~(N | Z)) | ((r & 0x8000) ? N : 0) | (r == 0 ? Z : 0));
}

// N and Z from the value, V cleared (loads, stores, logic).
inline void nz8_v0(uint8_t &cc, uint8_t r) { nz8(cc, r); cc &= uint8_t(~V); }
inline void nz16_v0(uint8_t &cc, uint16_t r) { nz16(cc, r); cc &= uint8_t(~V); }

// N Z V C of a sum or difference r computed without truncation.
inline void nzvc8(uint8_t &cc, uint32_t a, uint32_t m, uint32_t r)
{
	nz8(cc, uint8_t(r));
	set(cc, V, ((a ^ m ^ r ^ (r >> 1)) & 0x80) != 0);
	set(cc, C, (r & 0x100) != 0);
}

inline void nzvc16(uint8_t &cc, uint32_t a, uint32_t m, uint32_t r)
{
	nz16(cc, uint16_t(r));
	set(cc, V, ((a ^ m ^ r ^ (r >> 1)) & 0x8000) != 0);
	set(cc, C, (r & 0x10000) != 0);
}

inline uint8_t sub8(uint8_t &cc, uint8_t a, uint8_t m, uint8_t carry)
{
	const uint32_t r = uint32_t(a) - m - carry;
	nzvc8(cc, a, m, r);
	return uint8_t(r);
}

inline uint8_t add8(uint8_t &cc, uint8_t a, uint8_t m, uint8_t carry)
{
	const uint32_t r = uint32_t(a) + m + carry;
	nzvc8(cc, a, m, r);
	set(cc, H, ((a ^ m ^ r) & 0x10) != 0);
	return uint8_t(r);
}

inline uint16_t sub16(uint8_t &cc, uint16_t a, uint16_t m)
{
	const uint32_t r = uint32_t(a) - m;
	nzvc16(cc, a, m, r);
	return uint16_t(r);
}

inline uint16_t add16(uint8_t &cc, uint16_t a, uint16_t m)
{
	const uint32_t r = uint32_t(a) + m;
	nzvc16(cc, a, m, r);
	return uint16_t(r);
}

// Byte read-modify-write operations, named by their column in the 6809's opcode map.
enum rmw_op { NEG = 0x0, COM = 0x3, LSR = 0x4, ROR = 0x6, ASR = 0x7, ASL = 0x8, ROL = 0x9, DEC = 0xA, INC = 0xC, TST = 0xD, CLR = 0xF };

template<int OP> inline uint8_t rmw(uint8_t &cc, uint8_t t)
{
	uint8_t r = t;
	if constexpr (OP == NEG || OP == 0x1)
	{
		r = uint8_t(0 - t);
		nz8(cc, r);
		set(cc, V, t == 0x80);
		set(cc, C, t != 0);
	}
	else if constexpr (OP == COM)
	{
		r = uint8_t(~t);
		nz8_v0(cc, r);
		cc |= C;
	}
	else if constexpr (OP == LSR)
	{
		r = uint8_t(t >> 1);
		nz8(cc, r);
		set(cc, C, t & 1);
	}
	else if constexpr (OP == ROR)
	{
		r = uint8_t(t >> 1 | ((cc & C) << 7));
		nz8(cc, r);
		set(cc, C, t & 1);
	}
	else if constexpr (OP == ASR)
	{
		r = uint8_t((t >> 1) | (t & 0x80));
		nz8(cc, r);
		set(cc, C, t & 1);
	}
	else if constexpr (OP == ASL)
	{
		r = uint8_t(t << 1);
		nz8(cc, r);
		set(cc, V, ((t ^ (t << 1)) & 0x80) != 0);
		set(cc, C, (t & 0x80) != 0);
	}
	else if constexpr (OP == ROL)
	{
		r = uint8_t(t << 1 | (cc & C));
		nz8(cc, r);
		set(cc, V, ((t ^ (t << 1)) & 0x80) != 0);
		set(cc, C, (t & 0x80) != 0);
	}
	else if constexpr (OP == DEC)
	{
		r = uint8_t(t - 1);
		nz8(cc, r);
		set(cc, V, r == 0x7f);
	}
	else if constexpr (OP == INC)
	{
		r = uint8_t(t + 1);
		nz8(cc, r);
		set(cc, V, r == 0x80);
	}
	else if constexpr (OP == TST)
		nz8_v0(cc, t);
	else if constexpr (OP == CLR)
	{
		r = 0;
		cc = uint8_t((cc & ~(N | V | C)) | Z);
	}
	return r;
}

// Decimal adjust of A after a BCD addition.
inline uint8_t daa(uint8_t &cc, uint8_t a)
{
	const uint8_t lo = a & 0x0f, hi = a & 0xf0;
	uint16_t correction = 0;
	if (lo > 9 || (cc & H))
		correction |= 0x06;
	if (hi > 0x80 && lo > 9)
		correction |= 0x60;
	if (hi > 0x90 || (cc & C))
		correction |= 0x60;
	const uint16_t r = uint16_t(a + correction);
	nz8_v0(cc, uint8_t(r));
	if (r & 0x100)
		cc |= C;
	return uint8_t(r);
}

// Branch conditions 0-15: always, never, HI, LS, CC, CS, NE, EQ, VC, VS, PL, MI, GE,
// LT, GT, LE.
inline bool condition(uint8_t cc, int cond)
{
	const bool n = cc & N, z = cc & Z, v = cc & V, c = cc & C;
	switch (cond & 0x0f)
	{
		case 0x0: return true;
		case 0x1: return false;
		case 0x2: return !c && !z;
		case 0x3: return c || z;
		case 0x4: return !c;
		case 0x5: return c;
		case 0x6: return !z;
		case 0x7: return z;
		case 0x8: return !v;
		case 0x9: return v;
		case 0xa: return !n;
		case 0xb: return n;
		case 0xc: return n == v;
		case 0xd: return n != v;
		case 0xe: return n == v && !z;
		default: return n != v || z;
	}
}

}   // namespace m6809_alu
