// The 68040 floating-point subset, with expected values computed in doubles: the
// condition codes, FCMP with every implemented FBcc condition, FSQRT of -1, FMOVEM of
// eight registers, FMOVE.L conversions and the forms that end the run.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "m68ktest.h"

using namespace m68ktest;

namespace {

// Opcode and extension words of the subset.
constexpr uint16_t FOP_DN = 0xf200;                        // + Dn (mode 0)
inline uint16_t fgen_reg(int src, int dst, int op) { return uint16_t(src << 10 | dst << 7 | op); }
inline uint16_t fgen_ea(int format, int dst, int op) { return uint16_t(0x4000 | format << 10 | dst << 7 | op); }
inline uint16_t fmove_out(int format, int src) { return uint16_t(0x6000 | format << 10 | src << 7); }
constexpr uint16_t FMOVE_FROM_FPSR = 0xa800;
constexpr int FMOVE = 0x00, FSQRT = 0x04, FNEG = 0x1a, FCMP = 0x38, FTST = 0x3a;
constexpr uint32_t N = 0x08000000, Z = 0x04000000, I = 0x02000000, NAN_BIT = 0x01000000;

uint64_t bits(double d) { uint64_t b; memcpy(&b, &d, 8); return b; }

class M68040Fpu : public testing::Test
{
protected:
	M68040Fpu() : f({ CPU_M68040 }) {}

	// Runs the words at CODE, instruction by instruction, until the PC reaches the end.
	void run_code(std::initializer_list<uint16_t> words)
	{
		f.m.reset_cpu();
		f.code(CODE, words);
		const uint32_t end = CODE + uint32_t(2 * words.size());
		for (int i = 0; i < 100 && f.pc() < end; i++)
			f.run(1);
	}

	// FPn = the double, loaded as an immediate.
	void set_fp(int n, double value)
	{
		const uint64_t b = bits(value);
		run_code({ 0xf23c, fgen_ea(5, n, FMOVE), uint16_t(b >> 48), uint16_t(b >> 32), uint16_t(b >> 16), uint16_t(b) });
	}

	double fp(int n) { return m68ki_cpu.fpr[n]; }
	uint32_t fpsr() { return m68ki_cpu.fpsr; }

	fixture f;
};

TEST_F(M68040Fpu, ConditionCodes)
{
	const double inf = std::numeric_limits<double>::infinity();
	struct { double value; uint32_t cc; } cases[] =
	{
		{ -0.0, N | Z }, { 0.0, Z }, { 1.5, 0 }, { -1.5, N }, { inf, I }, { -inf, N | I },
		{ std::numeric_limits<double>::quiet_NaN(), NAN_BIT },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.value);
		set_fp(2, c.value);
		run_code({ 0xf200, fgen_reg(2, 0, FTST), 0xf201, FMOVE_FROM_FPSR });
		EXPECT_EQ(f.reg(M68K_D1) & 0x0f000000, c.cc);
	}
}

TEST_F(M68040Fpu, FtstOfNegativeZeroFromIntegerLoad)
{
	run_code({ moveq(0, 0), FOP_DN, fgen_ea(0, 1, FMOVE), 0xf200, fgen_reg(1, 1, FNEG), 0xf200, fgen_reg(1, 0, FTST) });
	EXPECT_TRUE(std::signbit(fp(1)));
	EXPECT_EQ(fpsr() & 0x0f000000, N | Z);
}

// FCMP of every pair and FBcc of every implemented condition, expected from the
// difference computed here in doubles.
TEST_F(M68040Fpu, CompareAndBranchTruthTable)
{
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double pairs[][2] = { { 2.0, 1.0 }, { 1.0, 2.0 }, { 1.0, 1.0 }, { nan, 1.0 }, { -0.0, 0.0 } };
	struct cond { int code; std::function<bool(bool n, bool z, bool nan)> holds; };
	const cond conds[] =
	{
		{ 0x00, [](bool, bool, bool) { return false; } },
		{ 0x01, [](bool, bool z, bool) { return z; } },
		{ 0x0e, [](bool, bool z, bool) { return !z; } },
		{ 0x0f, [](bool, bool, bool) { return true; } },
		{ 0x12, [](bool n, bool z, bool a) { return !(a || z || n); } },
		{ 0x13, [](bool n, bool z, bool a) { return z || !(a || n); } },
		{ 0x14, [](bool n, bool z, bool a) { return n && !(a || z); } },
		{ 0x15, [](bool n, bool z, bool a) { return z || (n && !a); } },
		{ 0x1a, [](bool n, bool z, bool a) { return a || !(n || z); } },
		{ 0x1b, [](bool n, bool z, bool a) { return a || z || !n; } },
		{ 0x1c, [](bool n, bool z, bool a) { return a || (n && !z); } },
		{ 0x1d, [](bool n, bool z, bool a) { return a || z || n; } },
	};
	for (const auto &p : pairs)
	{
		const double diff = p[0] - p[1];
		const bool n = std::signbit(diff), z = diff == 0.0, a = std::isnan(diff);
		for (const cond &c : conds)
		{
			SCOPED_TRACE(testing::Message() << p[0] << " - " << p[1] << " cond " << c.code);
			set_fp(0, p[0]);
			set_fp(1, p[1]);
			// FCMP FP1,FP0; FBcc.W +4 (over the MOVEQ); MOVEQ #1,D7; NOP
			run_code({ moveq(0, 7), 0xf200, fgen_reg(1, 0, FCMP), uint16_t(0xf280 | c.code), 4, moveq(1, 7), NOP });
			EXPECT_EQ(f.reg(M68K_D7) == 0, c.holds(n, z, a));
			EXPECT_EQ(bits(fp(0)), bits(p[0])) << "destination unchanged";
		}
	}
}

TEST_F(M68040Fpu, SquareRootOfMinusOneIsNan)
{
	set_fp(1, -1.0);
	run_code({ 0xf200, fgen_reg(1, 2, FSQRT) });
	EXPECT_TRUE(std::isnan(fp(2)));
	EXPECT_EQ(fpsr() & (Z | I | NAN_BIT), NAN_BIT);
	// FBNGT branches, FBGT does not
	for (const auto &c : { std::pair<uint16_t, bool>{ 0xf29d, true }, { 0xf292, false } })
	{
		run_code({ moveq(0, 7), 0xf200, fgen_reg(2, 2, FTST), c.first, 4, moveq(1, 7), NOP });
		EXPECT_EQ(f.reg(M68K_D7) == 0, c.second) << c.first;
	}
}

TEST_F(M68040Fpu, BranchBackToItself)
{
	set_fp(0, 0.0);
	run_code({ 0xf200, fgen_reg(0, 0, FTST), 0xf281, 0xfffe });
	EXPECT_EQ(f.pc(), CODE + 4) << "FBEQ -2 returns to the opcode";
}

TEST_F(M68040Fpu, FmovemOfEightRegisters)
{
	for (int i = 0; i < 8; i++)
		m68ki_cpu.fpr[i] = i + 0.25;
	f.set_reg(M68K_A7, 0x8000);
	f.code(CODE, { 0xf227, 0xe0ff });          // FMOVEM FP0-FP7,-(A7)
	f.set_reg(M68K_PC, CODE);
	f.run(1);
	EXPECT_EQ(f.a7(), 0x8000u - 96);
	EXPECT_EQ(f.m.peek32(0x8000 - 12), uint32_t(bits(0.25) >> 32)) << "FP0 highest";
	EXPECT_EQ(f.m.peek32(0x8000 - 8), uint32_t(bits(0.25)));
	EXPECT_EQ(f.m.peek32(0x8000 - 4), 0u);
	for (int i = 0; i < 8; i++)
		m68ki_cpu.fpr[i] = -1;
	f.code(CODE + 4, { 0xf21f, 0xd0ff });      // FMOVEM (A7)+,FP0-FP7
	f.run(1);
	EXPECT_EQ(f.a7(), 0x8000u);
	for (int i = 0; i < 8; i++)
		EXPECT_EQ(fp(i), i + 0.25) << i;

	// list 0x01 stores FP0 and loads FP7
	m68ki_cpu.fpr[0] = 9.5;
	f.code(CODE + 8, { 0xf227, 0xe001, 0xf21f, 0xd001 });
	f.run(1);
	f.run(1);
	EXPECT_EQ(fp(7), 9.5);
}

TEST_F(M68040Fpu, FmoveLongConvertsTowardZeroAndSaturates)
{
	struct { double value; uint32_t expected; } cases[] =
	{
		{ -2.7, 0xfffffffe }, { 2.7, 2 }, { 2147483647.0, 0x7fffffff }, { -2147483648.0, 0x80000000 },
		{ 3e9, 0x7fffffff }, { -3e9, 0x80000000 }, { std::numeric_limits<double>::quiet_NaN(), 0x7fffffff },
		{ std::numeric_limits<double>::infinity(), 0x7fffffff },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.value);
		set_fp(1, c.value);
		run_code({ 0xf200, fmove_out(0, 1) });
		EXPECT_EQ(f.reg(M68K_D0), c.expected);
	}
}

TEST_F(M68040Fpu, FmoveDoubleToMemory)
{
	set_fp(0, 1.0 / 3.0);
	f.set_reg(M68K_A0, 0x2000);
	run_code({ 0xf210, fmove_out(5, 0) });
	EXPECT_EQ(f.reg(M68K_A0), 0x2000u);
	EXPECT_EQ((uint64_t(f.m.peek32(0x2000)) << 32) | f.m.peek32(0x2004), bits(1.0 / 3.0));
	run_code({ 0xf220, fmove_out(5, 0) });
	EXPECT_EQ(f.reg(M68K_A0), 0x2000u - 8);
}

TEST_F(M68040Fpu, UnimplementedFormsEndTheRun)
{
	struct { std::initializer_list<uint16_t> words; const char *message; } cases[] =
	{
		{ { 0xf200, 0x2000 }, "m68040_fpu_op0: unimplemented subop 1 at 00001000" },
		{ { 0xf240, 0x0000 }, "m68040_fpu_op0: unimplemented main op 1" },
		{ { 0xf200, 0x0001 }, "fpgen_rm_reg: unimplemented opmode 01 at 00001000" },
		{ { 0xf200, 0x4800 }, "fpgen_rm_reg: extended-precision real load unimplemented at 00001000" },
		{ { 0xf200, 0x7000 }, "fmove_reg_mem: word integer store unimplemented at 00001000" },
		{ { 0xf380 }, "m68040_fpu_op1: unimplemented op 2 at 00001000" },
		{ { 0xf282, 0x0000 }, "M68040: test_condition: unhandled condition 02" },
		{ { 0xf208, 0x4000 }, "MC68040: READ_EA_32: unhandled mode 1, reg 0 at 00001004" },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.message);
		f.m.reset_cpu();
		f.code(CODE, c.words);
		EXPECT_FATAL(f.m, f.run(1), c.message);
		// the run function would end the run here; the test goes on with the CPU
		// interface as the execute call left it
		cpuintrf_pop_context();
	}
}

TEST(M68kLineF, CoprocessorWordsTakeLineFOnOtherTypes)
{
	fixture f({ CPU_M68020 });
	f.code(CODE, { 0xf200, fgen_reg(0, 0, FTST) });
	f.run(1);
	EXPECT_GE(f.pc(), fixture::handler(11));
	EXPECT_LT(f.pc(), fixture::handler(12));
}

}   // anonymous namespace
