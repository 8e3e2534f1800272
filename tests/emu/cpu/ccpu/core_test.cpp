// The Cinematronics CPU: a hand-encoded program with swapping jumps and I/O, the
// arithmetic conditions, shifts, the multiply step, normalise, vectors, the frame wait
// on the real frame timer, set_info, save states and two CPUs at one clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ccpumachine.h"
#include "cpuintrf.h"

namespace {

struct CCPU : ::testing::Test
{
	void SetUp() override { m.start(); }
	int step() { return m.run_cycles(0); }
	int64_t r(int n) { return m.reg(n); }
	bool cond(int bit) { return (m.reg(CCPU_FLAGS) >> bit) & 1; }

	ccpu_machine m;
};

enum { C_A0, C_NC, C_LT, C_EQ, C_MI, C_DR };

TEST_F(CCPU, ResetAndInfo)
{
	EXPECT_EQ(r(CCPU_FLAGS), 0);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "onlemd");
	EXPECT_EQ(m.get_info(CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA), -1);
	EXPECT_EQ(m.get_info(CPUINFO_INT_ENDIANNESS), 1);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "CCPU");
	m.set_reg(CCPU_A, 0xABC);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + CCPU_A), "A:ABC");
	// FLAGS written with bit 1 reads back with bit 1 clear, and the reverse; less wins
	// over equal, and MI comes from the board's input (clear here)
	m.set_reg(CCPU_FLAGS, 0x2F);
	EXPECT_EQ(r(CCPU_FLAGS), 0x25);
	m.set_reg(CCPU_FLAGS, 0x00);
	EXPECT_EQ(r(CCPU_FLAGS), 0x02);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + CCPU_FLAGS), "FL:oNlemd");
}

TEST_F(CCPU, SetInfoClampsTAndSignExtendsXY)
{
	m.set_reg(CCPU_T, 0x123);
	EXPECT_EQ(r(CCPU_T), 16);
	m.set_reg(CCPU_T, 9);
	EXPECT_EQ(r(CCPU_T), 9);
	m.set_reg(CCPU_X, 0x800);
	EXPECT_EQ(r(CCPU_X), -2048);
	m.set_reg(CCPU_Y, 0x17FF);
	EXPECT_EQ(r(CCPU_Y), 0x7FF);
	m.set_info(CPUINFO_INT_SP, 0x1F);
	EXPECT_EQ(r(CCPU_P), 0xF);
}

TEST(CCPUInit, MissingConfigurationOrVectorCallbackFails)
{
	{
		flat_machine m(CPU_CCPU);
		EXPECT_FATAL(m, m.start(), "ccpu_config");
	}
	{
		const ccpu_config cfg = { nullptr, nullptr };
		flat_machine m(CPU_CCPU, 1, &cfg);
		EXPECT_FATAL(m, m.start(), "vector_draw");
	}
}

// Swapping jumps hand B to the next instruction only; B reads ports 16-23 and writes
// nothing.
TEST_F(CCPU, SwappingJumpsAndIo)
{
	std::vector<std::pair<int, int>> writes;
	m.io_write = [&](uint32_t port, uint8_t data) { writes.push_back({ int(port), data }); };
	m.io[0][19] = 1;
	m.io[0][3] = 0;
	m.io[0][2] = 1;
	m.code(0x100, {
		0x57,   // no jump, swap: B next
		0x13,   // B = port 16 + 3
		0x91,   // A: port 1 = 1 - A0
		0x57,
		0x91,   // B: no write
		0x57,   // swap: B next
		0x57,   // runs with B: A next
		0x12,   // A = port 2
	});
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(step(), 1);
	EXPECT_EQ(r(CCPU_B), 1);
	EXPECT_EQ(r(CCPU_A), 0);
	step();
	step();
	step();
	EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{ { 1, 1 } }));
	step();
	step();
	step();
	EXPECT_EQ(r(CCPU_A), 1);
	EXPECT_EQ(r(CCPU_PC), 0x108);
}

TEST_F(CCPU, ArithmeticConditions)
{
	struct { const char *name; std::vector<uint8_t> code; uint16_t a; uint16_t a_out; bool nc, lt, eq; } cases[] = {
		{ "sub larger: no carry", { 0x35 }, 3, 0xFFE, true, false, false },
		{ "sub equal: carry", { 0x33 }, 3, 0, false, false, true },
		{ "sub smaller: carry", { 0x31 }, 3, 2, false, true, false },
		{ "add without carry", { 0x22 }, 0xFFD, 0xFFF, true, true, false },
		{ "add with carry", { 0x20, 0x05 }, 0xFFD, 0x002, false, true, false },
		{ "load 0x500", { 0x05 }, 0x123, 0x500, true, false, false },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		m.reset_cpu();
		m.set_reg(CCPU_A, c.a);
		m.load(0x200, c.code.data(), c.code.size());
		m.set_pc(0x200);
		EXPECT_EQ(step(), c.code.size() == 2 ? 3 : 1);
		EXPECT_EQ(r(CCPU_A), c.a_out);
		EXPECT_EQ(cond(C_NC), c.nc);
		EXPECT_EQ(cond(C_LT), c.lt);
		EXPECT_EQ(cond(C_EQ), c.eq);
		EXPECT_EQ(cond(C_A0), c.a & 1);
	}
}

// Conditional jumps on the conditions, through J within the page.
TEST_F(CCPU, ConditionalJumps)
{
	m.code(0x1200, { 0x33, 0x40 | 0x4, 0x31, 0x5C });   // A=3-3, J = 0x134, jump if equal
	m.set_reg(CCPU_A, 3);
	step();
	step();
	EXPECT_EQ(r(CCPU_J), 0x134);
	EXPECT_EQ(step(), 4);
	EXPECT_EQ(r(CCPU_PC), 0x1134);
	m.code(0x1300, { 0x5B, 0x58 });   // less is false after reset
	m.reset_cpu();
	m.set_pc(0x1300);
	m.set_reg(CCPU_J, 0x10);
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(step(), 4);
	EXPECT_EQ(r(CCPU_PC), 0x1010);
	m.set_reg(CCPU_P, 2);
	m.code(0x1400, { 0x50 });
	EXPECT_EQ(step(), 4);
	EXPECT_EQ(r(CCPU_PC), 0x2010);
}

TEST_F(CCPU, MemoryAndTableRead)
{
	m.word(0x35) = 0xF123;
	m.code(0x300, { 0x83, 0xA5, 0xD6, 0xC5, 0xE2, 0x00 });
	step();
	EXPECT_EQ(step(), 3);   // A = M[0x35] & 0xFFF
	EXPECT_EQ(r(CCPU_A), 0x123);
	EXPECT_EQ(r(CCPU_I), 0x35);
	step();                 // M[0x36] = A
	EXPECT_EQ(m.word(0x36), 0x123);
	step();                 // I = M[0x35] low byte
	EXPECT_EQ(r(CCPU_I), 0x23);
	// E2 reads the program byte at page + A and skips its second byte
	m.poke8(0x123, 0x9A);
	EXPECT_EQ(step(), 7);
	EXPECT_EQ(r(CCPU_A), 0x9A);
	EXPECT_EQ(r(CCPU_PC), 0x306);
	// E2 at the last byte of a page reads within its own page
	m.poke8(0x0FFF, 0xE2);
	m.poke8(0x0005, 0x44);
	m.set_reg(CCPU_A, 5);
	m.set_pc(0x0FFF);
	step();
	EXPECT_EQ(r(CCPU_A), 0x44);
	EXPECT_EQ(r(CCPU_PC), 0x1001);
}

// The multiply step by its three cases.
TEST_F(CCPU, MultiplyStep)
{
	struct { const char *name; bool with_b; uint16_t a, b, v; uint16_t a_out, b_out; bool nc; } cases[] = {
		{ "A, A0 set", false, 0x005, 0x803, 0x010, 0x802, 0xC11, true },
		{ "A, A0 clear", false, 0x004, 0x002, 0x010, 0x002, 0x001, true },
		{ "A, carry out", false, 0x001, 0x7FE, 0xFFF, 0x000, 0x3FE, false },
		{ "B, A0 set", true, 0x003, 0x004, 0x001, 0x003, 0x003, true },
		{ "B, A0 clear", true, 0x002, 0x004, 0x001, 0x002, 0x002, true },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		m.reset_cpu();
		m.word(0) = c.v;
		m.set_reg(CCPU_A, c.a);
		m.set_reg(CCPU_B, c.b);
		if (c.with_b)
			m.code(0x400, { 0x57, 0xE3 });
		else
			m.code(0x400, { 0xE3 });
		if (c.with_b)
			step();
		EXPECT_EQ(step(), 2);
		EXPECT_EQ(r(CCPU_A), c.a_out);
		EXPECT_EQ(r(CCPU_B), c.b_out);
		EXPECT_EQ(cond(C_NC), c.nc);
		EXPECT_EQ(cond(C_A0), c.a & 1);
	}
}

TEST_F(CCPU, Shifts)
{
	struct { const char *name; uint8_t op; bool with_b; uint16_t a, b, a_out, b_out; } cases[] = {
		{ "EB A logical right", 0xEB, false, 0x801, 0x800, 0x400, 0x800 },
		{ "EB B arithmetic right", 0xEB, true, 0x000, 0x801, 0x000, 0xC00 },
		{ "EC left", 0xEC, false, 0xC01, 0x000, 0x802, 0x000 },
		{ "ED arithmetic right", 0xED, false, 0x802, 0x000, 0xC01, 0x000 },
		{ "EE double right", 0xEE, false, 0x002, 0x801, 0x801, 0xC00 },
		{ "EF double left", 0xEF, false, 0x801, 0x801, 0x002, 0x002 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		m.reset_cpu();
		m.set_reg(CCPU_A, c.a);
		m.set_reg(CCPU_B, c.b);
		if (c.with_b)
			m.code(0x500, { 0x57, c.op });
		else
			m.code(0x500, { c.op });
		if (c.with_b)
			step();
		EXPECT_EQ(step(), 1);
		EXPECT_EQ(r(CCPU_A), c.a_out);
		EXPECT_EQ(r(CCPU_B), c.b_out);
	}
}

TEST_F(CCPU, NormaliseAndVectors)
{
	m.code(0x600, { 0xE4 });
	EXPECT_EQ(step(), 17);
	EXPECT_EQ(r(CCPU_T), 16);
	m.set_reg(CCPU_A, 0x800);   // bit 11 differs from bit 9
	m.code(0x600, { 0xE4 });
	EXPECT_EQ(step(), 1);
	EXPECT_EQ(r(CCPU_T), 0);
	m.set_reg(CCPU_A, 0x100);
	m.set_reg(CCPU_B, 0x040);
	m.code(0x600, { 0xE4 });
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(r(CCPU_T), 1);
	EXPECT_EQ(r(CCPU_A), 0x200);
	EXPECT_EQ(r(CCPU_B), 0x080);

	// F0 loads the start; E0 draws to A, B shifted by T
	m.set_reg(CCPU_A, 0xF9C);   // -100
	m.set_reg(CCPU_B, 0x032);   // 50
	m.set_reg(CCPU_T, 0);
	m.code(0x700, { 0xF0, 0x0F, 0xE0 });
	step();
	EXPECT_EQ(r(CCPU_X), -100);
	EXPECT_EQ(r(CCPU_Y), 50);
	step();                     // A = 0xF00 (-256)
	m.set_reg(CCPU_B, 0x132);   // 306
	step();
	m.set_reg(CCPU_T, 1);
	m.set_reg(CCPU_A, 0x064);   // 100
	m.set_reg(CCPU_B, 0xFCE);   // -50
	m.code(0x710, { 0xE0 });
	step();
	EXPECT_EQ(ccpu_machine::vectors, (std::vector<drawn_vector>{ { -100, 50, -256, 306, 0 }, { -100, 50, 0, 0, 1 } }));
	EXPECT_EQ(r(CCPU_A), 0xF9C);
	EXPECT_EQ(r(CCPU_B), 0x032);
}

TEST_F(CCPU, BudgetOfZeroRunsOneInstruction)
{
	m.code(0x800, { 0x21, 0x21, 0x21 });
	EXPECT_EQ(m.run_cycles(0), 1);
	EXPECT_EQ(r(CCPU_A), 1);
	EXPECT_EQ(m.run_cycles(1), 2);
	EXPECT_EQ(r(CCPU_A), 3);
}

TEST_F(CCPU, SaveStateRestoresRegistersNotConditions)
{
	m.code(0x900, { 0x35, 0x8A, 0x4C, 0x12 });
	m.run_cycles(4);
	const std::vector<uint8_t> image = m.save_cpu_state();
	const int64_t a = r(CCPU_A), p = r(CCPU_P), j = r(CCPU_J), pc = r(CCPU_PC);
	m.reset_cpu();
	m.set_reg(CCPU_FLAGS, 0x08);
	m.load_cpu_state(image);
	EXPECT_EQ(r(CCPU_A), a);
	EXPECT_EQ(r(CCPU_P), p);
	EXPECT_EQ(r(CCPU_J), j);
	EXPECT_EQ(r(CCPU_PC), pc);
	EXPECT_EQ(r(CCPU_FLAGS), 0x0A);
}

TEST(CCPUTwo, TwoCpusAtOneClockKeepTheirOwnItemsAndContexts)
{
	ccpu_machine m(2);
	m.start();
	for (int cpu = 0; cpu < 2; cpu++)
	{
		const std::vector<std::string> items = m.cpu_state_items(cpu);
		EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const std::string &k) { return k.find("ccpu.") != std::string::npos; }), 10);
	}
	m.code(0x100, { 0x21, 0x21, 0x21, 0x21 }, 0);
	m.code(0x200, { 0x27, 0x27, 0x27, 0x27 }, 1);
	m.run_cycles(1, 0);
	m.run_cycles(2, 1);
	EXPECT_EQ(m.reg(CCPU_A, 0), 2);
	EXPECT_EQ(m.reg(CCPU_A, 1), 21);
	EXPECT_EQ(m.reg(CCPU_PC, 0), 0x102);
	EXPECT_EQ(m.reg(CCPU_PC, 1), 0x203);
}

// The frame wait on the scheduler's frame timer: a wait right on a boundary (time 0)
// sleeps a whole frame; then one increment per frame.
const uint8_t frame_loop[] = {
	0xE5,         // wait for the next frame
	0x21,         // A += 1
	0xD0,         // M[0] = A
	0x40, 0x00,   // J = 0
	0x58,         // jump to 0
};

TEST(CCPUFrame, WaitsForTheNextFrame)
{
	ccpu_machine m;
	m.start();
	m.load(0, frame_loop, sizeof(frame_loop));
	const attoseconds_t frame = ATTOS_PER_SECOND / 60;
	m.test_machine::run_until(test_time(0, frame / 2));
	EXPECT_EQ(m.word(0), 0);
	m.test_machine::run_until(test_time(0, frame + frame / 2));
	EXPECT_EQ(m.word(0), 1);
	m.test_machine::run_until(test_time(0, 3 * frame + frame / 2));
	EXPECT_EQ(m.word(0), 3);
}

TEST(CCPUFrame, ZeroFramePeriodDoesNotWait)
{
	ccpu_machine m;
	m.start();
	m.machine.screens[0].refresh = 0;
	m.load(0, frame_loop, sizeof(frame_loop));
	EXPECT_GE(m.run_cycles(1000), 1000);
	EXPECT_GT(m.word(0), 50);
}

}   // namespace
