// Long multiply and divide against 128-bit arithmetic, CHK.L, CHK2/CMP2, CAS/CAS2 and
// PACK/UNPK on the 020 class.
#include <random>

#include "laterops.h"

using namespace laterops;

namespace {

/***************************************************************************
    LONG MULTIPLY AND DIVIDE
***************************************************************************/

// MULx.L D1,D2 (Dh D3) and DIVx.L D1,D2 (Dr D3)
constexpr uint16_t MULL_D1 = 0x4c01, DIVL_D1 = 0x4c41;
constexpr uint16_t long_ext(bool is_signed, bool wide, int dl = 2, int dh = 3)
{
	return uint16_t(dl << 12 | (is_signed ? 0x800 : 0) | (wide ? 0x400 : 0) | dh);
}

struct muldiv_out { uint32_t d2, d3, flags; };

// What the instruction must leave, from exact 128-bit arithmetic. flags_in: the
// condition codes before (X is never touched; overflow keeps N, Z and C).
muldiv_out expect_mul(bool is_signed, bool wide, uint32_t src, uint32_t d2, uint32_t d3, uint32_t flags_in)
{
	const __int128 p = is_signed ? __int128(int32_t(src)) * int32_t(d2) : __int128(uint64_t(src) * uint64_t(d2));
	const uint64_t bits = uint64_t(p);
	const uint32_t lo = uint32_t(bits), hi = uint32_t(bits >> 32);
	uint32_t flags = flags_in & X;
	if (wide)
	{
		flags |= (hi & 0x80000000u) ? N : 0;
		flags |= bits == 0 ? Z : 0;
		return { lo, hi, flags };
	}
	flags |= (lo & 0x80000000u) ? N : 0;
	flags |= lo == 0 ? Z : 0;
	const bool fits = is_signed ? p == __int128(int32_t(lo)) : p == __int128(lo);
	flags |= fits ? 0 : V;
	return { lo, d3, flags };
}

muldiv_out expect_div(bool is_signed, bool wide, uint32_t divisor, uint32_t d2, uint32_t d3, uint32_t flags_in)
{
	__int128 n, d;
	if (is_signed)
	{
		n = wide ? __int128(int64_t(uint64_t(d3) << 32 | d2)) : __int128(int32_t(d2));
		d = int32_t(divisor);
	}
	else
	{
		n = wide ? __int128(uint64_t(d3) << 32 | d2) : __int128(d2);
		d = divisor;
	}
	const __int128 q = n / d, r = n % d;
	// the signed forms refuse a quotient of -2^31 except from the one 32-bit pair
	// (0x80000000 / -1) that ends with it
	const bool special = is_signed && d == -1 && n == 0x80000000ll * (wide ? 1 : -1);
	const bool overflow = is_signed ? !special && (q > 0x7fffffff || q < -0x7fffffff) : q > 0xffffffffll;
	if (overflow)
		return { d2, d3, (flags_in & (X | N | Z | C)) | V };
	const uint32_t qq = special ? 0x80000000u : uint32_t(q), rr = special ? 0 : uint32_t(r);
	const uint32_t flags = (flags_in & X) | ((qq & 0x80000000u) ? N : 0) | (qq == 0 ? Z : 0);
	return { qq, rr, flags };
}

void run_muldiv(fixture &f, bool div, bool is_signed, bool wide, uint32_t src, uint32_t d2, uint32_t d3, uint32_t flags_in)
{
	SCOPED_TRACE(testing::Message() << std::hex << (div ? "DIV" : "MUL") << (is_signed ? "S" : "U") << (wide ? " 64" : " 32")
	                                << " src " << src << " d2 " << d2 << " d3 " << d3);
	f.set_reg(M68K_SR, 0x2700 | flags_in);
	f.set_reg(M68K_D1, src);
	f.set_reg(M68K_D2, d2);
	f.set_reg(M68K_D3, d3);
	const int cycles = step(f, { div ? DIVL_D1 : MULL_D1, long_ext(is_signed, wide) });
	const muldiv_out e = div ? expect_div(is_signed, wide, src, d2, d3, flags_in) : expect_mul(is_signed, wide, src, d2, d3, flags_in);
	EXPECT_EQ(f.reg(M68K_D2), e.d2);
	EXPECT_EQ(f.reg(M68K_D3), e.d3);
	EXPECT_EQ(ccr(f), e.flags);
	EXPECT_EQ(cycles, div ? 84 : 43);
	EXPECT_EQ(f.pc(), CODE + 4);
}

// Operands of every magnitude: random bits cut at a random width, either sign.
uint32_t operand(std::mt19937 &rng)
{
	uint32_t v = rng() >> (rng() % 32);
	return rng() & 1 ? 0u - v : v;
}

TEST(M68kLongMulDiv, RandomOperandsAgainstWideArithmetic)
{
	fixture f({ CPU_M68020 });
	std::mt19937 rng(20201);
	for (int i = 0; i < 400; i++)
		for (bool div : { false, true })
			for (bool is_signed : { false, true })
				for (bool wide : { false, true })
				{
					uint32_t src = operand(rng);
					if (div && src == 0)
						src = 1;
					// 64-bit dividends mostly small enough to fit
					const uint32_t d3 = wide && div && (rng() & 3) ? operand(rng) >> 16 : operand(rng);
					run_muldiv(f, div, is_signed, wide, src, operand(rng), d3, rng() & 0x1f);
				}
}

TEST(M68kLongMulDiv, EdgeTable)
{
	struct edge { bool div, is_signed, wide; uint32_t src, d2, d3; };
	const edge cases[] = {
		{ false, false, false, 0xffffffff, 0xffffffff, 0 },
		{ false, false, true, 0xffffffff, 0xffffffff, 0 },
		{ false, true, false, 0xffffffff, 0xffffffff, 0 },
		{ false, true, false, 0xffffffff, 0x80000000, 0 },
		{ false, true, true, 0x80000000, 0x80000000, 0 },
		{ false, true, true, 0xfffffff0, 0, 0x55 },
		{ true, false, true, 2, 0, 1 },
		{ true, false, true, 5, 0, 5 },
		{ true, true, true, 0xffffffff, 0x80000000, 0 },
		{ true, true, true, 1, 0x80000000, 0xffffffff },
		{ true, true, true, 2, 0xfffffff9, 0xffffffff },
		{ true, true, false, 0xffffffff, 0x80000000, 0x1234 },
		{ true, true, false, 2, 0xfffffff9, 0 },
		{ true, true, false, 0xfffffffe, 7, 0 },
		{ true, true, true, 0x80000000, 0, 0x80000000 },
		{ true, true, true, 0xffffffff, 0, 0x80000000 },
	};
	fixture f({ CPU_M68020 });
	for (const edge &e : cases)
		for (uint32_t flags : { 0u, 0x1fu })
			run_muldiv(f, e.div, e.is_signed, e.wide, e.src, e.d2, e.d3, flags);

	// stated results, not recomputed
	f.set_reg(M68K_SR, 0x2700);
	f.set_reg(M68K_D1, 0xffffffff);
	f.set_reg(M68K_D2, 0x80000000);
	step(f, { DIVL_D1, long_ext(true, false) });
	EXPECT_EQ(f.reg(M68K_D2), 0x80000000u);
	EXPECT_EQ(f.reg(M68K_D3), 0u);
	EXPECT_EQ(ccr(f), N);
	f.set_reg(M68K_D1, 7);
	f.set_reg(M68K_D2, 0xfffffff9);
	f.set_reg(M68K_D3, 0xffffffff);
	step(f, { DIVL_D1, long_ext(true, true) });
	EXPECT_EQ(f.reg(M68K_D2), 0xffffffffu);
	EXPECT_EQ(f.reg(M68K_D3), 0u);
}

TEST(M68kLongMulDiv, SameRegisterFields)
{
	fixture f({ CPU_M68020 });
	// 64-bit product into D2:D2 keeps the low half; N from the high half, Z from both
	f.set_reg(M68K_D1, 0xffffffff);
	f.set_reg(M68K_D2, 2);
	step(f, { MULL_D1, long_ext(true, true, 2, 2) });
	EXPECT_EQ(f.reg(M68K_D2), 0xfffffffeu);
	EXPECT_EQ(ccr(f), N);
	// DIVU.L with Dr = Dq holds the quotient; DIVS.L 0x80000000 / -1 likewise
	f.set_reg(M68K_D1, 3);
	f.set_reg(M68K_D2, 100);
	step(f, { DIVL_D1, long_ext(false, false, 2, 2) });
	EXPECT_EQ(f.reg(M68K_D2), 33u);
	f.set_reg(M68K_D1, 0xffffffff);
	f.set_reg(M68K_D2, 0x80000000);
	step(f, { DIVL_D1, long_ext(true, false, 2, 2) });
	EXPECT_EQ(f.reg(M68K_D2), 0x80000000u);
}

TEST(M68kLongMulDiv, SourceModesAndZeroDivide)
{
	fixture f({ CPU_M68020 });
	f.m.poke32(0x2000, 0);
	f.m.poke32(0x2004, 7);
	// DIVU.L (A0)+,D2 with a zero divisor: A0 advanced, flags kept, trap 5 (frame format 2)
	f.set_reg(M68K_A0, 0x2000);
	f.set_reg(M68K_D2, 50);
	f.set_reg(M68K_SR, 0x2700 | N | C);
	const int cycles = step(f, { 0x4c58, long_ext(false, false) });
	EXPECT_EQ(taken_vector(f), 5);
	EXPECT_EQ(f.reg(M68K_A0), 0x2004u);
	EXPECT_EQ(f.reg(M68K_D2), 50u);
	EXPECT_EQ(f.m.peek16(f.a7()) & 0x1f, N | C);
	EXPECT_EQ(f.m.peek16(f.a7() + 6), 0x2014);
	EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE + 4);
	EXPECT_EQ(f.m.peek32(f.a7() + 8), CODE);
	EXPECT_EQ(cycles, 88 + 38);
	// MULU.L #imm, -(An), (d16,PC)
	f.set_reg(M68K_D2, 6);
	EXPECT_EQ(step(f, { 0x4c3c, long_ext(false, false), 0, 9 }), 47);
	EXPECT_EQ(f.reg(M68K_D2), 54u);
	f.set_reg(M68K_A1, 0x2008);
	f.set_reg(M68K_D2, 6);
	EXPECT_EQ(step(f, { 0x4c21, long_ext(false, false) }), 48);
	EXPECT_EQ(f.reg(M68K_D2), 42u);
	EXPECT_EQ(f.reg(M68K_A1), 0x2004u);
	f.m.poke32(CODE + 0x10, 3);
	f.set_reg(M68K_D2, 6);
	EXPECT_EQ(step(f, { 0x4c3a, long_ext(false, false), 0x000c }), 48);   // displacement word at CODE + 4
	EXPECT_EQ(f.reg(M68K_D2), 18u);
}

/***************************************************************************
    CHK.L, CHK2, CMP2
***************************************************************************/

TEST(M68kBounds, ChkLong)
{
	struct chk_case { uint32_t value, bound, flags_in, flags; bool trap; };
	const chk_case cases[] = {
		{ 0, 0, N, N | Z, false },
		{ 0xffffffff, 0xfffffffb, 0, N, true },
		{ 10, 5, N, 0, true },
		{ 3, 0x80000000, N, 0, true },
		{ 0x7fffffff, 0x7fffffff, X | V | C, X, false },
	};
	fixture f({ CPU_M68020 });
	for (const chk_case &k : cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << k.value << " bound " << k.bound);
		f.set_reg(M68K_SR, 0x2700 | k.flags_in);
		f.set_reg(M68K_D0, k.value);
		f.set_reg(M68K_D1, k.bound);
		const int cycles = step(f, { 0x4101 });   // CHK.L D1,D0
		EXPECT_EQ(taken_vector(f), k.trap ? 6 : -1);
		EXPECT_EQ(cycles, k.trap ? 8 + 40 : 8);
		EXPECT_EQ((k.trap ? f.m.peek16(f.a7()) : f.reg(M68K_SR)) & 0x1f, k.flags);
	}
}

TEST(M68kBounds, Chk2AndCmp2)
{
	struct cmp2_case { const char *form; int size; int reg; uint32_t value, lower, upper, flags; };
	const cmp2_case cases[] = {
		{ "B D0 -1 in -2..1", 1, 0, 0xabcdefff, 0xfe, 0x01, 0 },
		{ "B A0 255 out of -2..1", 1, 8, 0x000000ff, 0xfe, 0x01, C },
		{ "W D1 in 0x8000..0x7fff", 2, 1, 0x00001234, 0x8000, 0x7fff, 0 },
		{ "L D2 unsigned", 4, 2, 0xffffffff, 0, 0x7fffffff, C },
		{ "L equal lower", 4, 2, 5, 5, 9, Z },
		{ "L equal upper", 4, 2, 9, 5, 9, Z },
		{ "W below lower", 2, 3, 4, 5, 9, C },
		{ "B A1 unsigned in", 1, 9, 0x80, 0x10, 0x90, 0 },
	};
	fixture f({ CPU_M68020 });
	for (const cmp2_case &k : cases)
		for (bool chk2 : { false, true })
		{
			SCOPED_TRACE(testing::Message() << k.form << (chk2 ? " CHK2" : " CMP2"));
			const uint32_t at = 0x2000;
			if (k.size == 1) { f.m.poke8(at, uint8_t(k.lower)); f.m.poke8(at + 1, uint8_t(k.upper)); }
			else if (k.size == 2) { f.m.poke16(at, uint16_t(k.lower)); f.m.poke16(at + 2, uint16_t(k.upper)); }
			else { f.m.poke32(at, k.lower); f.m.poke32(at + 4, k.upper); }
			f.set_reg(M68K_SR, 0x2700 | N | V);
			f.set_reg(M68K_A4, at);
			f.set_reg(M68K_D0 + (k.reg < 8 ? k.reg : 0), k.value);
			if (k.reg >= 8)
				f.set_reg(M68K_A0 + k.reg - 8, k.value);
			const uint16_t op = uint16_t(0x00d4 | (k.size == 1 ? 0 : k.size == 2 ? 0x200 : 0x400));   // (A4)
			const int cycles = step(f, { op, uint16_t(k.reg << 12 | (chk2 ? 0x800 : 0)) });
			const bool trap = chk2 && (k.flags & C);
			EXPECT_EQ(taken_vector(f), trap ? 6 : -1);
			EXPECT_EQ(cycles, trap ? 22 + 40 : 22);
			EXPECT_EQ((trap ? f.m.peek16(f.a7()) : f.reg(M68K_SR)) & 0x1f, N | V | k.flags);
		}
	// (d16,PC): the displacement follows the second word
	f.m.poke16(CODE + 0x10, 0x0003);
	f.m.poke16(CODE + 0x12, 0x0007);
	f.set_reg(M68K_D5, 8);
	EXPECT_EQ(step(f, { 0x02fa, 0x5000, 0x000c }), 23);
	EXPECT_EQ(ccr(f) & C, C);
}

/***************************************************************************
    CAS, CAS2
***************************************************************************/

TEST(M68kCompareAndSwap, CasTable)
{
	struct cas_case { const char *form; int size; uint32_t mem, dc, flags; };
	const cas_case cases[] = {
		{ "B equal", 1, 0x42, 0xffffff42, Z },
		{ "B less", 1, 0x10, 0x12345620, N | C },
		{ "W overflow", 2, 0x8000, 0xffff0001, V },
		{ "L borrow", 4, 0, 1, N | C },
		{ "L equal", 4, 0x89abcdef, 0x89abcdef, Z },
	};
	fixture f({ CPU_M68020 });
	for (const cas_case &k : cases)
	{
		SCOPED_TRACE(k.form);
		const uint32_t at = 0x2000, du = 0x5566778a;
		f.m.poke32(at, 0xa5a5a5a5);
		if (k.size == 1) f.m.poke8(at, uint8_t(k.mem));
		else if (k.size == 2) f.m.poke16(at, uint16_t(k.mem));
		else f.m.poke32(at, k.mem);
		f.set_reg(M68K_SR, 0x2700 | X);
		f.set_reg(M68K_A2, at);
		f.set_reg(M68K_D1, k.dc);
		f.set_reg(M68K_D4, du);
		const uint16_t op = uint16_t(0x08d2 | (k.size == 1 ? 0x200 : k.size == 2 ? 0x400 : 0x600));   // (A2)
		const int cycles = step(f, { op, 4 << 6 | 1 });
		EXPECT_EQ(ccr(f), X | k.flags);
		const bool equal = (k.flags & Z) != 0;
		EXPECT_EQ(cycles, equal ? 19 : 16);
		const uint32_t mask = k.size == 1 ? 0xff : k.size == 2 ? 0xffff : 0xffffffff;
		const uint32_t stored = k.size == 1 ? f.m.peek8(at) : k.size == 2 ? f.m.peek16(at) : f.m.peek32(at);
		EXPECT_EQ(stored, equal ? du & mask : k.mem);
		EXPECT_EQ(f.reg(M68K_D1), equal ? k.dc : (k.dc & ~mask) | k.mem);
	}
}

TEST(M68kCompareAndSwap, CasAddressSteps)
{
	struct step_case { uint16_t op; int reg; uint32_t after; };
	const step_case cases[] = {
		{ 0x0adf, 7, 0x3002 },   // CAS.B (A7)+
		{ 0x0ae7, 7, 0x2ffe },   // CAS.B -(A7)
		{ 0x0ad8, 0, 0x3001 },   // CAS.B (A0)+
		{ 0x0ee3, 3, 0x2ffc },   // CAS.L -(A3)
	};
	fixture f({ CPU_M68020 });
	for (const step_case &k : cases)
	{
		f.set_reg(M68K_A0 + k.reg, 0x3000);
		f.set_reg(M68K_D0, 0x99);   // never equal to the zero memory
		step(f, { k.op, 0x0000 });
		EXPECT_EQ(f.reg(M68K_A0 + k.reg), k.after) << std::hex << k.op;
	}
}

TEST(M68kCompareAndSwap, Cas2)
{
	fixture f({ CPU_M68020 });
	struct cas2_case { const char *form; bool word; uint32_t m1, m2, dc1, dc2, flags; bool swap; };
	const cas2_case cases[] = {
		{ "L both equal", false, 10, 20, 10, 20, Z, true },
		{ "L first fails", false, 10, 20, 11, 20, N | C, false },
		{ "L second fails", false, 10, 20, 10, 21, N | C, false },
		{ "W first fails through A0", true, 0xfffe, 5, 0x12340001, 5, N, false },
	};
	for (const cas2_case &k : cases)
	{
		SCOPED_TRACE(k.form);
		if (k.word) { f.m.poke16(0x2000, uint16_t(k.m1)); f.m.poke16(0x2100, uint16_t(k.m2)); }
		else { f.m.poke32(0x2000, k.m1); f.m.poke32(0x2100, k.m2); }
		f.set_reg(M68K_A0, 0x2000);
		f.set_reg(M68K_D6, 0x2100);
		f.set_reg(M68K_D0, k.dc1);
		f.set_reg(M68K_D1, k.dc2);
		f.set_reg(M68K_D2, 0x777);
		f.set_reg(M68K_D3, 0x888);
		// Rn1 A0, Du1 D2, Dc1 D0; Rn2 D6, Du2 D3, Dc2 D1
		const int cycles = step(f, { uint16_t(k.word ? 0x0cfc : 0x0efc), 0x8080, 0x60c1 });
		EXPECT_EQ(ccr(f), k.flags);
		EXPECT_EQ(cycles, k.swap ? 15 : 12);
		const uint32_t m1 = k.word ? f.m.peek16(0x2000) : f.m.peek32(0x2000), m2 = k.word ? f.m.peek16(0x2100) : f.m.peek32(0x2100);
		EXPECT_EQ(m1, k.swap ? 0x777u : k.m1);
		EXPECT_EQ(m2, k.swap ? 0x888u : k.m2);
		if (!k.swap)
		{
			EXPECT_EQ(f.reg(M68K_D0), k.word ? 0xfffffffeu : k.m1);   // sign-extended through A0
			EXPECT_EQ(f.reg(M68K_D1), k.word ? (k.dc2 & 0xffff0000u) | k.m2 : k.m2);
		}
	}
	// both addresses equal: the second write wins
	f.m.poke32(0x2000, 10);
	f.set_reg(M68K_D6, 0x2000);
	f.set_reg(M68K_D0, 10);
	f.set_reg(M68K_D1, 10);
	step(f, { 0x0efc, 0x8080, 0x60c1 });
	EXPECT_EQ(f.m.peek32(0x2000), 0x888u);
}

/***************************************************************************
    PACK, UNPK
***************************************************************************/

TEST(M68kPack, RegisterForms)
{
	struct pack_case { uint16_t op; uint32_t src, dst, adj, out; };
	const pack_case cases[] = {
		{ 0x8340, 0x00000304, 0xaabbccdd, 0x0000, 0xaabbcc34 },   // PACK D0,D1
		{ 0x8340, 0x00003132, 0xaabbccdd, 0xcfd0, 0xaabbcc12 },
		{ 0x8380, 0x00000012, 0xaabbccdd, 0x3030, 0xaabb3132 },   // UNPK D0,D1
		{ 0x8380, 0x000000ff, 0xaabbccdd, 0xf1f1, 0xaabb0100 },   // the carry out of bit 15 is lost
	};
	fixture f({ CPU_M68020 });
	for (const pack_case &k : cases)
	{
		f.set_reg(M68K_SR, 0x2700 | 0x1f);
		f.set_reg(M68K_D0, k.src);
		f.set_reg(M68K_D1, k.dst);
		EXPECT_EQ(step(f, { k.op, uint16_t(k.adj) }), k.op == 0x8340 ? 6 : 8);
		EXPECT_EQ(f.reg(M68K_D1), k.out) << std::hex << k.op << " " << k.src;
		EXPECT_EQ(ccr(f), 0x1fu);
	}
}

TEST(M68kPack, MemoryFormsWithA7)
{
	fixture f({ CPU_M68020 });
	// PACK -(A0),-(A1),#0xCFD0
	f.m.poke8(0x2ffe, 0x31);
	f.m.poke8(0x2fff, 0x32);
	f.set_reg(M68K_A0, 0x3000);
	f.set_reg(M68K_A1, 0x3100);
	EXPECT_EQ(step(f, { 0x8348, 0xcfd0 }), 13);
	EXPECT_EQ(f.m.peek8(0x30ff), 0x12);
	EXPECT_EQ(f.reg(M68K_A0), 0x2ffeu);
	EXPECT_EQ(f.reg(M68K_A1), 0x30ffu);
	// UNPK -(A0),-(A1),#0x3030
	f.m.poke8(0x2fff, 0x12);
	f.set_reg(M68K_A0, 0x3000);
	f.set_reg(M68K_A1, 0x3100);
	step(f, { 0x8388, 0x3030 });
	EXPECT_EQ(f.m.peek16(0x30fe), 0x3132);
	// UNPK -(A7),-(A7): 2-byte steps
	f.m.poke8(0x0ffe, 0x45);
	f.set_reg(M68K_A7, 0x1000);
	step(f, { 0x8f8f, 0x0000 });
	EXPECT_EQ(f.a7(), 0x0ffau);
	EXPECT_EQ(f.m.peek8(0x0ffc), 0x05);
	EXPECT_EQ(f.m.peek8(0x0ffa), 0x04);
	// PACK -(A7),-(A1) and -(A0),-(A7)
	f.m.poke8(0x0ffc, 0x07);
	f.m.poke8(0x0ffe, 0x08);
	f.set_reg(M68K_A7, 0x1000);
	f.set_reg(M68K_A1, 0x3100);
	step(f, { 0x834f, 0x0000 });
	EXPECT_EQ(f.a7(), 0x0ffcu);
	EXPECT_EQ(f.m.peek8(0x30ff), 0x78);
	f.m.poke8(0x2ffe, 0x01);
	f.m.poke8(0x2fff, 0x02);
	f.set_reg(M68K_A0, 0x3000);
	f.set_reg(M68K_A7, 0x1000);
	step(f, { 0x8f48, 0x0000 });
	EXPECT_EQ(f.a7(), 0x0ffeu);
	EXPECT_EQ(f.m.peek8(0x0ffe), 0x12);
}

}   // anonymous namespace
