// The MB86233 with hand-encoded words: a FIFO program and its stall, register parts,
// the ALU, immediates, repeats, calls, the function unit and external banks, addressing
// bounds, fatal encodings and save states.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "memory.h"
#include "statefile.h"
#include "tempdir.h"
#include "tgpmachine.h"

using namespace tgp;

namespace {

// Doubles each word the host sends and sends it back: A from the FIFO, P = A x B with
// B = 2.0, P to the FIFO, and again.
const std::vector<uint32_t> doubling = {
	immediate(0x15, 1, 0x80),            // 0: B = 2.0
	copy(FIFO_IN, REG_A),                // 1: A = FIFO
	control(8, 1, 0),                    // 2: P = A x B
	copy(REG_P, FIFO_OUT),               // 3: FIFO = P
	branch(true, 22, 0, 1),              // 4: jump 1
};

} // namespace

TEST(MB86233, FifoProgramStallsWhileTheHostHasNothing)
{
	machine t;
	t.load(0, doubling);
	fifo_in = { bits(1.5f), bits(-3.0f), bits(0.25f) };
	t.run(1000 + 0);
	ASSERT_EQ(fifo_out.size(), 3u);
	EXPECT_EQ(value(fifo_out[0]), 3.0f);
	EXPECT_EQ(value(fifo_out[1]), -6.0f);
	EXPECT_EQ(value(fifo_out[2]), 0.5f);
	// the FIFO is empty: the read runs again each slice, PC stays, all cycles are used
	EXPECT_EQ(t.reg(MB86233_PC), 1);
	EXPECT_EQ(t.run(100), 100);
	EXPECT_EQ(t.reg(MB86233_PC), 1);
	EXPECT_EQ(t.run(7), 7);
	EXPECT_EQ(t.reg(MB86233_PC), 1);
	fifo_in = { bits(10.0f) };
	t.run(5);
	ASSERT_EQ(fifo_out.size(), 4u);
	EXPECT_EQ(value(fifo_out[3]), 20.0f);
}

struct register_case
{
	const char *name;
	uint32_t a_before;
	unsigned from, to;          // move 31: register `from` to register `to`
	uint32_t r4_before;
	uint32_t a_after, r4_after;
};

TEST(MB86233, RegisterPartsOfTheArithmeticRegisters)
{
	const register_case cases[] = {
		{ "mantissa of -pi", bits(-3.14159265f), 0x12, 0x04, 0, bits(-3.14159265f), (bits(3.14159265f) & 0x7fffff) | 0x800000 },
		{ "exponent of -pi", bits(-3.14159265f), 0x11, 0x04, 0, bits(-3.14159265f), 0x80 },
		{ "sign through the mantissa", bits(1.0f), 0x04, 0x12, 0x800000, bits(-1.0f), 0x800000 },
		{ "exponent replaced whole", bits(3.14159265f), 0x04, 0x11, 0x7f, bits(3.14159265f / 2), 0x7f },
		{ "A whole", bits(2.5f), 0x10, 0x04, 0, bits(2.5f), bits(2.5f) },
	};
	machine t;
	for (const register_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		t.set_reg(MB86233_A, c.a_before);
		t.set_reg(MB86233_R0 + 4, c.r4_before);
		t.run_words({ copy(c.from, c.to) }, 1);
		EXPECT_EQ(uint32_t(t.reg(MB86233_A)), c.a_after);
		EXPECT_EQ(uint32_t(t.reg(MB86233_R0 + 4)), c.r4_after);
	}
	// R12 and R13 keep only their low 8 bits; EB and REPCnt through their numbers
	t.set_reg(MB86233_R0 + 4, 0x12345);
	t.run_words({ copy(0x04, 0x0c), copy(0x04, REG_EB), copy(0x04, 0x34), copy(0x34, 0x05) }, 4);
	EXPECT_EQ(t.reg(MB86233_R0 + 12), 0x45);
	EXPECT_EQ(t.reg(MB86233_EB), 0x12345);
	EXPECT_EQ(t.reg(MB86233_R0 + 5), 0x12345);
}

// Mode 6 with the offset field -1: base + index, then the index steps down; bit 5
// leaves the base out. GETREG answers such a field with the address itself.
TEST(MB86233, IndirectAddressesAndTheirPostModify)
{
	machine t;
	t.set_reg(MB86233_R0 + 0, 0x40);
	t.set_reg(MB86233_R0 + 2, 0x08);
	t.run_words({ copy(0x19f, 0x04), copy(0x1bf, 0x05), copy(0x083, 0x06) }, 3);
	EXPECT_EQ(t.reg(MB86233_R0 + 4), 0x48);
	EXPECT_EQ(t.reg(MB86233_R0 + 5), 0x07);
	EXPECT_EQ(t.reg(MB86233_R0 + 2), 0x06);
	EXPECT_EQ(t.reg(MB86233_R0 + 6), 0x40 + 0x06 + 0x03) << "mode 2: offset + base + index";
}

struct alu_case
{
	const char *name;
	unsigned alu;
	uint32_t a, b, d, p, shift;
	uint32_t d_out, p_out;
	uint16_t flags;
	int cycles;
};

TEST(MB86233, AluOperations)
{
	const uint32_t nan = bits(std::numeric_limits<float>::quiet_NaN());
	const alu_case cases[] = {
		{ "and", 1, 0x0f0f, 0, 0xff00, 0, 0, 0x0f00, 0, 0x00, 1 },
		{ "xor to zero", 3, 0x1234, 0, 0x1234, 0, 0, 0, 0, 0x01, 1 },
		{ "compare keeps D", 5, bits(2.0f), 0, bits(1.0f), 0, 0, bits(1.0f), 0, 0x02, 2 },
		{ "add", 6, bits(1.5f), 0, bits(2.0f), 0, 0, bits(3.5f), 0, 0x00, 2 },
		{ "subtract to zero", 7, bits(2.0f), 0, bits(2.0f), 0, 0, bits(0.0f), 0, 0x01, 2 },
		{ "multiply keeps flags", 8, bits(3.0f), bits(4.0f), 0, 0, 0, 0, bits(12.0f), 0x03, 2 },
		{ "mac", 9, bits(3.0f), bits(4.0f), bits(1.0f), bits(2.0f), 0, bits(3.0f), bits(12.0f), 0x00, 2 },
		{ "msub", 10, bits(3.0f), bits(4.0f), bits(1.0f), bits(2.0f), 0, bits(-1.0f), bits(12.0f), 0x02, 2 },
		{ "abs", 11, 0, 0, bits(-7.0f), 0, 0, bits(7.0f), 0, 0x00, 2 },
		{ "D = P, P = AxB", 13, bits(2.0f), bits(2.0f), 0, bits(5.0f), 0, bits(5.0f), bits(4.0f), 0x00, 2 },
		{ "int to float", 14, 0, 0, 0xffffffff, 0, 0, bits(-1.0f), 0, 0x02, 2 },
		{ "float to int", 15, 0, 0, bits(-1.5f), 0, 0, 0xffffffff, 0, 0x02, 1 },
		{ "float to int saturates", 15, 0, 0, bits(3e10f), 0, 0, 0x7fffffff, 0, 0x00, 1 },
		{ "float to int of NaN", 15, 0, 0, nan, 0, 0, 0x80000000, 0, 0x02, 1 },
		{ "divide by +0 keeps D", 16, 0, 0, bits(6.0f), 0, 0, bits(6.0f), 0, 0x00, 2 },
		{ "divide by -0", 16, 0x80000000, 0, bits(6.0f), 0, 0, bits(-INFINITY), 0, 0x02, 2 },
		{ "divide", 16, bits(4.0f), 0, bits(6.0f), 0, 0, bits(1.5f), 0, 0x00, 2 },
		{ "negate", 17, 0, 0, bits(2.0f), 0, 0, bits(-2.0f), 0, 0x02, 2 },
		{ "B - A", 20, bits(1.0f), bits(4.0f), 0, 0, 0, bits(3.0f), 0, 0x00, 2 },
		{ "shift right 40", 22, 0, 0, 0xffffffff, 0, 40, 0, 0, 0x01, 1 },
		{ "shift right 4", 22, 0, 0, 0x80000000, 0, 4, 0x08000000, 0, 0x00, 1 },
		{ "shift left 4", 23, 0, 0, 0x10000001, 0, 4, 0x00000010, 0, 0x00, 1 },
		{ "arithmetic right 40", 24, 0, 0, 0x80000000, 0, 40, 0xffffffff, 0, 0x02, 1 },
		{ "integer add", 26, 5, 0, 0xfffffffe, 0, 0, 3, 0, 0x00, 1 },
		{ "integer subtract", 27, 5, 0, 3, 0, 0, 0xfffffffe, 0, 0x02, 1 },
		{ "unknown", 18, 0, 0, 0x1234, 0, 0, 0x1234, 0, 0x03, 1 },
	};
	machine t;
	for (const alu_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		t.set_reg(MB86233_A, c.a);
		t.set_reg(MB86233_B, c.b);
		t.set_reg(MB86233_D, c.d);
		t.set_reg(MB86233_P, c.p);
		t.set_reg(MB86233_SHIFT, c.shift);
		t.set_reg(MB86233_FLAGS, 0x03);
		t.load(0x100, { control(c.alu, 1, 0) });
		t.set_reg(MB86233_PC, 0x100);
		// one instruction: what execute returns past the first cycle is the extra cycle
		EXPECT_EQ(t.run(1), c.cycles);
		EXPECT_EQ(uint32_t(t.reg(MB86233_D)), c.d_out);
		EXPECT_EQ(uint32_t(t.reg(MB86233_P)), c.p_out);
		EXPECT_EQ(t.reg(MB86233_FLAGS), c.flags);
	}
	EXPECT_NE(t.m.log.find("TGP: Unknown ALU op 12 at PC:0100\n"), std::string::npos) << t.m.log;
}

TEST(MB86233, Immediates)
{
	machine t;
	t.run_words({ immediate(0x0e, 0, 0x800000), immediate(0x0e, 1, 0x123456), immediate(0x15, 0, 0x01), immediate(0x16, 2, 0x80),
	              immediate(0x16, 3, 0x490fdb), immediate(0x10, 2, 0xabcd), immediate(0x13, 1, 0x1ff), immediate(0x17, 3, 0x21),
	              immediate(0x18, 3, 0x12), immediate(0x1d, 0, 0x77), immediate(0x13, 2, 0) },
	            11);
	EXPECT_EQ(uint32_t(t.reg(MB86233_P)), 0xff800000u);
	EXPECT_EQ(uint32_t(t.reg(MB86233_A)), 0x123456u);
	EXPECT_EQ(uint32_t(t.reg(MB86233_B)), 0x00800101u);
	EXPECT_EQ(value(uint32_t(t.reg(MB86233_D))), 3.14159265f) << "exponent form, then the mantissa OR";
	EXPECT_EQ(t.reg(MB86233_R0 + 2), 0xabcd);
	EXPECT_EQ(t.reg(MB86233_R0 + 13), 0xff);
	EXPECT_EQ(t.reg(MB86233_SHIFT), 0x21);
	EXPECT_EQ(t.reg(MB86233_EB), 0x12);
	EXPECT_NE(t.m.log.find("TGP: Unknown LDIMM r12 (sub=2) at PC:010a\n"), std::string::npos) << t.m.log;
}

// REP 0 repeats the next instruction 256 times, REP from a register its value, and a
// register holding 0 skips it.
TEST(MB86233, RepeatCounts)
{
	struct rep_case
	{
		uint32_t rep;
		uint32_t r4;
		uint32_t d_out;
		int cycles;
	};
	const rep_case cases[] = {
		{ control(0, 4, 0x000), 0, 256, 1 + 256 },
		{ control(0, 4, 0x005), 0, 5, 1 + 5 },
		{ control(0, 4, 0x8004), 3, 3, 1 + 3 },
		{ control(0, 4, 0x8004), 0, 0, 1 },
	};
	machine t;
	for (const rep_case &c : cases)
	{
		t.set_reg(MB86233_D, 0);
		t.set_reg(MB86233_A, 1);
		t.set_reg(MB86233_R0 + 4, c.r4);
		t.load(0x100, { c.rep, control(26, 1, 0), branch(true, 22, 0, 0x102) });
		t.set_reg(MB86233_PC, 0x100);
		int cycles = 0;
		while (t.reg(MB86233_PC) != 0x102)
			cycles += t.run(1);
		EXPECT_EQ(t.reg(MB86233_D), c.d_out);
		EXPECT_EQ(cycles, c.cycles);
	}
}

// A call at 0x10 to 0x40 returns to 0x11; the stack index wraps in its four entries
// however deep the calls go.
TEST(MB86233, CallsAndReturns)
{
	machine t;
	t.load(0x10, { branch(true, 22, 4, 0x40), immediate(0x10, 0, 0x1111) });
	t.load(0x40, { immediate(0x10, 1, 0x2222), branch(true, 22, 10, 0) });
	t.set_reg(MB86233_PC, 0x10);
	t.run(1);
	EXPECT_EQ(t.reg(MB86233_PC), 0x40);
	EXPECT_EQ(t.reg(MB86233_SP), 1);
	t.run(2);
	EXPECT_EQ(t.reg(MB86233_PC), 0x11);
	t.run(1);
	EXPECT_EQ(t.reg(MB86233_R0 + 0), 0x1111);
	EXPECT_EQ(t.reg(MB86233_R0 + 1), 0x2222);

	// six nested calls, then six returns: the last four come back right
	for (unsigned i = 0; i < 6; i++)
		t.load(0x200 + i * 0x10, { branch(true, 22, 4, 0x200 + (i + 1) * 0x10), branch(true, 22, 10, 0) });
	t.load(0x260, { branch(true, 22, 10, 0) });
	t.set_reg(MB86233_PC, 0x200);
	t.set_reg(MB86233_SP, 0);
	t.run(7);
	EXPECT_EQ(t.reg(MB86233_PC), 0x250 + 1);
	EXPECT_EQ(t.reg(MB86233_SP), 5);
}

struct unit_case
{
	const char *name;
	unsigned write_port;
	uint32_t written;
	unsigned read_port;
	uint32_t expected;
};

TEST(MB86233, FunctionUnit)
{
	const unit_case cases[] = {
		{ "sine of 1/8 turn", 0x20, 0x2000, 0x20, bits(float(std::sin(double(float(0x2000)) * M_PI / 32768))) },
		{ "sine of 1/4 turn", 0x20, 0x4000, 0x20, bits(1.0f) },
		{ "sine of -1/2 turn", 0x20, uint32_t(-0x8000), 0x20, bits(0.0f) },
		{ "cosine of 1/4 turn", 0x20, 0x4000, 0x21, bits(0.0f) },
		{ "cosine of -1/2 turn", 0x20, uint32_t(-0x8000), 0x21, bits(-1.0f) },
		{ "reciprocal", 0x28, bits(4.0f), 0x29, bits(0.25f) },
		{ "reciprocal of zero", 0x28, bits(0.0f), 0x29, bits(-INFINITY) },
		{ "inverse square root", 0x2a, bits(16.0f), 0x2b, bits(0.25f) },
		{ "inverse square root of zero", 0x2a, 0, 0x2b, 0x80000000u },
		{ "written ports read 0", 0x28, bits(4.0f), 0x28, 0 },
	};
	machine t;
	for (const unit_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		t.set_reg(MB86233_R0 + 4, c.written);
		// R4 to RAM A[0]; RAM A[0] to the port; the port to A
		t.run_words({ move(28, 0, 0x04, 0x000), move(4, 0, c.write_port, 0x000), move(30, 0, REG_A, c.read_port) }, 3);
		EXPECT_EQ(uint32_t(t.reg(MB86233_A)), c.expected);
	}
}

struct atan_case
{
	float y, x;
	uint32_t expected;
};

TEST(MB86233, ArctangentAngles)
{
	const atan_case cases[] = {
		{ 0.0f, 1.0f, 0 },
		{ 0.0f, -1.0f, uint32_t(-0x8000) },
		{ 2.0f, 0.0f, 0x4000 },
		{ -2.0f, 0.0f, uint32_t(-0x4000) },
		{ 1.0f, 1.0f, 0x2000 },
		{ -1.0f, -1.0f, uint32_t(-0x6000) },
		{ std::numeric_limits<float>::quiet_NaN(), 1.0f, 0x80000000u },
		{ INFINITY, 1.0f, 0x4000 },
	};
	machine t;
	for (const atan_case &c : cases)
	{
		SCOPED_TRACE(c.y);
		t.set_reg(MB86233_R0 + 4, bits(c.y));
		t.set_reg(MB86233_R0 + 5, bits(c.x));
		t.run_words({ move(28, 0, 0x04, 0x000), move(4, 0, 0x25, 0x000), move(28, 0, 0x05, 0x000), move(4, 0, 0x24, 0x000),
		              move(30, 0, REG_A, 0x27) },
		            5);
		EXPECT_EQ(uint32_t(t.reg(MB86233_A)), c.expected);
	}
}

// With EB set, port numbers are plain external words.
TEST(MB86233, ExternalBanks)
{
	machine t;
	program[0x10020] = 0xcafef00d;
	t.set_reg(MB86233_EB, 0x00010000);
	t.set_reg(MB86233_R0 + 4, 0x5555);
	t.run_words({ move(30, 0, REG_A, 0x20), move(28, 0, 0x04, 0x000), move(4, 0, 0x21, 0x000) }, 3);
	EXPECT_EQ(uint32_t(t.reg(MB86233_A)), 0xcafef00du);
	EXPECT_EQ(program[0x10021], 0x5555u);
}

// RAM indexes wrap in the 1024-word block: bank A at index & 0x3ff, bank B at
// (512 + index) & 0x3ff, however large the base and index registers are.
TEST(MB86233, RamIndexesWrapInTheBlock)
{
	machine t;
	t.set_reg(MB86233_R0 + 4, 0x600df00d);
	t.set_reg(MB86233_R0 + 1, 0x7fff0000);   // set Y base
	t.set_reg(MB86233_R0 + 3, 0x00000405);   // set Y index
	// R4 to RAM A[Y(mode 6, offset 0)]: bank A word 0x7fff0405 is block word 5
	t.run_words({ move(28, 0, 0x04, 0x180), dual(12, 0, 0x00, 0x005) }, 2);
	EXPECT_EQ(uint32_t(t.reg(MB86233_A)), 0x600df00du);
	// the same index in bank B is block word (512 + 0x405) & 0x3ff = 0x205
	t.set_reg(MB86233_R0 + 0, 0);
	t.set_reg(MB86233_R0 + 2, 5);
	t.set_reg(MB86233_A, 0);
	t.run_words({ move(15, 0, 0x00, 0x180), dual(12, 0, 0x00, 0x205) }, 2);
	EXPECT_EQ(uint32_t(t.reg(MB86233_A)), 0x600df00du);
}

// A stalled indirect call does not push again when it is retried.
TEST(MB86233, StalledIndirectCallPushesOnce)
{
	machine t;
	t.load(0x100, { branch(true, 22, 6, 0x4000 | FIFO_IN) });
	t.load(0x300, { branch(true, 22, 10, 0) });
	t.set_reg(MB86233_PC, 0x100);
	EXPECT_EQ(t.run(10), 10);
	EXPECT_EQ(t.run(10), 10);
	EXPECT_EQ(t.reg(MB86233_SP), 0);
	EXPECT_EQ(t.reg(MB86233_PC), 0x100);
	fifo_in = { 0x300 };
	t.run(1);
	EXPECT_EQ(t.reg(MB86233_PC), 0x300);
	EXPECT_EQ(t.reg(MB86233_SP), 1);
	t.run(1);
	EXPECT_EQ(t.reg(MB86233_PC), 0x101);
}

struct fatal_case
{
	uint32_t word;
	const char *message;
};

class MB86233Fatal : public ::testing::TestWithParam<fatal_case> {};

TEST_P(MB86233Fatal, InvalidEncodingsEndTheRun)
{
	machine t;
	t.load(0x100, { GetParam().word });
	t.set_reg(MB86233_PC, 0x100);
	EXPECT_FATAL(t.m, t.run(1), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Encodings, MB86233Fatal, ::testing::Values(
	fatal_case{ dual(13, 0, 0, 0x100), "TGP: Unknown INDIRECT mode 4 at PC:0100" },
	fatal_case{ copy(0x04, FIFO_IN), "TGP: Unknown register write (r:33, mode:0) at PC:0100" },
	fatal_case{ copy(0x04, 0x2f), "TGP: Unknown register write (r:47, mode:0) at PC:0100" },
	fatal_case{ copy(0x140, 0x04), "TGP: Unknown GETREG mode 5 at PC:0100" }));

TEST(MB86233, UnknownEncodingsAreLogged)
{
	machine t;
	t.run_words({ 0x04000000u, copy(0x3f, 0x04), branch(true, 5, 0, 0x10), move(5, 0, 0, 0), branch(true, 22, 8, 0) }, 5);
	EXPECT_NE(t.m.log.find("TGP: unknown opcode 04000000 at PC:0100\n"), std::string::npos) << t.m.log;
	EXPECT_NE(t.m.log.find("TGP: Unknown GETREG (63) at PC=0101\n"), std::string::npos) << t.m.log;
	EXPECT_NE(t.m.log.find("TGP: Unknown condition code (cc=5) at PC:102\n"), std::string::npos) << t.m.log;
	EXPECT_NE(t.m.log.find("TGP: Unknown TGP move (op=5) at PC:103\n"), std::string::npos) << t.m.log;
	EXPECT_NE(t.m.log.find("TGP: Unknown Branch opcode (subtype=8) at PC:0104\n"), std::string::npos) << t.m.log;
	EXPECT_EQ(t.reg(MB86233_PC), 0x105);
}

// Registers, the repeat counter, the return stack and RAM survive a save and load.
TEST(MB86233, SaveStateRoundTrip)
{
	machine t;
	t.load(0, doubling);
	fifo_in = { bits(1.0f), bits(2.0f) };
	t.run(6);
	t.set_reg(MB86233_R0 + 7, 0x77);
	t.set_reg(MB86233_REP, 3);
	t.set_reg(MB86233_SP, 2);
	temp_dir dir("kivo-tgp");
	ASSERT_TRUE(save_state_file(dir.file("a.sta"), 1));
	const int64_t pc = t.reg(MB86233_PC), b = t.reg(MB86233_B);
	t.set_reg(MB86233_PC, 0x55);
	t.set_reg(MB86233_B, 0);
	t.set_reg(MB86233_R0 + 7, 0);
	t.set_reg(MB86233_REP, 0);
	t.set_reg(MB86233_SP, 0);
	ASSERT_TRUE(load_state_file(dir.file("a.sta"), 1));
	EXPECT_EQ(t.reg(MB86233_PC), pc);
	EXPECT_EQ(t.reg(MB86233_B), b);
	EXPECT_EQ(t.reg(MB86233_R0 + 7), 0x77);
	EXPECT_EQ(t.reg(MB86233_REP), 3);
	EXPECT_EQ(t.reg(MB86233_SP), 2);
}

TEST(MB86233, InfoTexts)
{
	machine t;
	t.set_reg(MB86233_A, bits(1.5f));
	t.set_reg(MB86233_FLAGS, 0x02);
	t.set_reg(MB86233_R0 + 15, 0xabc);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + MB86233_A), "PA:3FC00000 (1.500000)");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "Nz");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + MB86233_R0 + 15), "R15:00000ABC");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "MB86233");
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM), -2);
}
