// The F8: reset and its prefetch, info answers, interrupt timing after EI and after
// instructions without an interrupt check, the status rules of the instruction set,
// illegal opcodes, fetches across memory blocks, a dasm-built self-checking program in
// the instruction set's cycles, save states and two CPUs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/f8/f8.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "f8test.h"
#include "flatmachine.h"

namespace {

enum : uint8_t { S_ = 0x01, C_ = 0x02, Z_ = 0x04, O_ = 0x08, I_ = 0x10 };

struct F8 : ::testing::Test
{
	F8() : m(CPU_F8) {}
	void SetUp() override { m.start(); }
	void code(uint16_t a, std::initializer_list<uint8_t> bytes)
	{
		const uint16_t start = a;
		for (uint8_t b : bytes)
			m.poke8(a++, b);
		m.set_pc(start);   // fetches the first opcode
	}
	int step() { return m.run_cycles(1); }
	int64_t r(int n) { return m.reg(n); }

	flat_machine m;
};

TEST_F(F8, ResetCostsTenAndPrefetches)
{
	m.poke8(0, 0x71);   // LIS 1
	f8_icount = 100;
	m.reset_cpu();
	EXPECT_EQ(f8_icount, 90);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0);
	EXPECT_EQ(r(F8_PC0), 0);
	m.poke8(0, 0x72);   // too late: the opcode was fetched at reset
	EXPECT_EQ(step(), 4);
	EXPECT_EQ(r(F8_A), 1);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 1);
}

TEST_F(F8, InfoAndProgramCounter)
{
	code(0x1234, { 0x75 });
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x1234);
	step();
	EXPECT_EQ(r(F8_A), 5);
	m.set_pc(0xFFFF);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0xFFFF);
	m.set_reg(F8_IS, 0xFF);
	EXPECT_EQ(r(F8_IS), 0x3F);
	m.set_reg(F8_W, 0x1F);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "IOZCS");
	m.set_reg(F8_W, 0x12);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "I..C.");
	m.set_reg(F8_J, 0xAB);
	m.set_reg(F8_R16 + 47, 0xCD);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + F8_J), "J  :AB");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + F8_R16 + 47), "R63 :CD");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + F8_W), "W  :12");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "F8");
	EXPECT_EQ(m.get_info(CPUINFO_INT_MAX_CYCLES), 7);
}

// One instruction from a given A, W and scratchpad: A, W and cycles after it.
TEST_F(F8, StatusRules)
{
	struct { const char *name; std::vector<uint8_t> bytes; uint8_t a, w, a_out, w_out; int cycles; } cases[] = {
		{ "INC FF", { 0x1F }, 0xFF, 0x00, 0x00, Z_ | S_ | C_, 4 },
		{ "INC 7F", { 0x1F }, 0x7F, 0x00, 0x80, O_, 4 },
		{ "LNK C clear", { 0x19 }, 0x42, O_ | I_, 0x42, S_ | I_, 4 },
		{ "LNK C set FF", { 0x19 }, 0xFF, C_, 0x00, Z_ | S_ | C_, 4 },
		{ "AI 80+80", { 0x24, 0x80 }, 0x80, 0x00, 0x00, C_ | O_ | Z_ | S_, 10 },
		{ "CI 05 with A 00", { 0x25, 0x05 }, 0x00, 0x00, 0x00, C_ | O_ | S_, 10 },
		{ "CI 00 with A 00", { 0x25, 0x00 }, 0x00, 0x00, 0x00, O_ | Z_ | C_ | S_, 10 },
		{ "CI 00 with A 80", { 0x25, 0x00 }, 0x80, 0x0F, 0x80, 0x00, 10 },
		{ "CI 05 with A 03", { 0x25, 0x05 }, 0x03, 0x00, 0x03, C_ | S_, 10 },
		{ "SL 1 drops bit 7", { 0x13 }, 0x81, C_ | O_, 0x02, S_, 4 },
		{ "SR 4", { 0x14 }, 0xF0, 0x00, 0x0F, S_, 4 },
		{ "COM", { 0x18 }, 0xFF, 0x00, 0x00, Z_ | S_, 4 },
		{ "NI", { 0x21, 0x80 }, 0xC0, 0x00, 0x80, 0x00, 10 },
		{ "LI keeps flags", { 0x20, 0x00 }, 0x12, O_ | C_, 0x00, O_ | C_, 10 },
		{ "2B is a no-operation", { 0x2B }, 0x12, 0x05, 0x12, 0x05, 4 },
		{ "LR A,IS", { 0x0A }, 0x00, 0x00, 0x00, 0x00, 4 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		m.set_reg(F8_A, c.a);
		m.set_reg(F8_W, c.w);
		m.set_reg(F8_IS, 0);
		uint16_t a = 0x400;
		for (uint8_t b : c.bytes)
			m.poke8(a++, b);
		m.set_pc(0x400);
		EXPECT_EQ(step(), c.cycles);
		EXPECT_EQ(r(F8_A), c.a_out);
		EXPECT_EQ(r(F8_W), c.w_out);
	}
}

TEST_F(F8, DecrementAndDecimalAdd)
{
	struct { uint8_t value; uint8_t out; uint8_t w; } ds[] = {
		{ 0x01, 0x00, Z_ | S_ | C_ }, { 0x00, 0xFF, 0 }, { 0x80, 0x7F, O_ | C_ | S_ },
	};
	for (const auto &c : ds)
	{
		SCOPED_TRACE(int(c.value));
		m.set_reg(F8_R0 + 3, c.value);
		code(0x500, { 0x33 });
		EXPECT_EQ(step(), 6);
		EXPECT_EQ(r(F8_R0 + 3), c.out);
		EXPECT_EQ(r(F8_W) & 0x0F, c.w);
	}
	// DS with the I form at IS 0x17 uses R23 and wraps within the bank; D form at 0x10
	m.set_reg(F8_IS, 0x17);
	m.set_reg(F8_R16 + 7, 5);
	code(0x500, { 0x3D });
	step();
	EXPECT_EQ(r(F8_R16 + 7), 4);
	EXPECT_EQ(r(F8_IS), 0x10);
	m.set_reg(F8_R16, 9);
	code(0x500, { 0x3E });
	step();
	EXPECT_EQ(r(F8_R16), 8);
	EXPECT_EQ(r(F8_IS), 0x17);
	// decimal adds
	struct { uint8_t a, y, out, w; } asd[] = { { 0x7B, 0x27, 0x42, S_ }, { 0xBB, 0x67, 0x22, C_ | S_ } };
	for (const auto &c : asd)
	{
		m.set_reg(F8_A, c.a);
		m.set_reg(F8_R0 + 2, c.y);
		code(0x500, { 0xD2 });
		EXPECT_EQ(step(), 8);
		EXPECT_EQ(r(F8_A), c.out);
		EXPECT_EQ(r(F8_W) & 0x0F, c.w);
	}
}

TEST_F(F8, BranchesAndDataCounter)
{
	code(0x600, { 0x80, 0x10 });   // BT 0 never branches
	EXPECT_EQ(step(), 12);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x602);
	code(0x600, { 0x90, 0x10 });   // BF 0 always: relative to the displacement byte
	EXPECT_EQ(step(), 14);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x611);
	m.poke8(0xFFFE, 0x90);
	m.poke8(0xFFFF, 0x02);
	m.set_pc(0xFFFE);
	step();
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x0001);
	// ADC with A = FF decrements DC0; LM at FFFF wraps DC0 to 0
	m.set_reg(F8_DC0, 0x1000);
	m.set_reg(F8_A, 0xFF);
	code(0x700, { 0x8E, 0x16 });
	EXPECT_EQ(step(), 10);
	EXPECT_EQ(r(F8_DC0), 0x0FFF);
	m.set_reg(F8_DC0, 0xFFFF);
	m.poke8(0xFFFF, 0x5C);
	step();
	EXPECT_EQ(r(F8_A), 0x5C);
	EXPECT_EQ(r(F8_DC0), 0);
}

TEST_F(F8, IllegalOpcodesLogAndGoOn)
{
	const uint8_t illegal[] = { 0x2D, 0x2E, 0x2F, 0x3F, 0x4F, 0x5F, 0xA2, 0xA3, 0xB2, 0xB3, 0xCF, 0xDF, 0xEF, 0xFF };
	for (uint8_t op : illegal)
	{
		SCOPED_TRACE(int(op));
		m.log.clear();
		m.set_reg(F8_A, 0x33);
		m.set_reg(F8_W, 0x05);
		code(0x800, { op, 0x71 });
		EXPECT_EQ(step(), op == 0x3F ? 6 : 4);
		char line[64];
		snprintf(line, sizeof(line), "f8 illegal opcode at 0x0801: %02x\n", op);
		EXPECT_NE(m.log.find(line), std::string::npos) << m.log;
		EXPECT_EQ(m.log.find("f8 illegal", m.log.find(line) + 1), std::string::npos) << "one line only";
		EXPECT_EQ(r(F8_A), 0x33);
		EXPECT_EQ(r(F8_W), 0x05);
		step();
		EXPECT_EQ(r(F8_A), 1);
	}
	m.log.clear();
	code(0x800, { 0x2B });
	step();
	EXPECT_EQ(m.log, "");
}

// An interrupt is taken after the instruction that follows EI, and not after JMP: only
// after the first instruction at its target.
TEST_F(F8, InterruptTiming)
{
	static uint16_t vector = 0x2000;
	cpu_set_irq_callback(0, [](int) { return int(vector); });
	m.poke8(0x2000, 0x2B);
	m.set_info(CPUINFO_INT_INPUT_STATE + 0, 1);
	code(0x100, { 0x71, 0x1B, 0x72, 0x73 });   // LIS 1, EI, LIS 2, LIS 3
	EXPECT_EQ(step(), 4);                       // I clear: ignored
	EXPECT_EQ(step(), 8);                       // EI: no check after it
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x102);
	EXPECT_EQ(step(), 4 + 18);                  // LIS 2, then the interrupt
	EXPECT_EQ(r(F8_A), 2);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x2000);
	EXPECT_EQ(r(F8_PC1), 0x103);
	EXPECT_EQ(r(F8_W) & I_, 0);

	// JMP with interrupts enabled: taken after the first instruction at the target
	m.set_reg(F8_W, I_);
	code(0x300, { 0x29, 0x04, 0x00 });
	m.poke8(0x400, 0x1C);   // POP: no check after it either
	m.poke8(0x401, 0x74);
	EXPECT_EQ(step(), 22);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x400);
	m.set_reg(F8_PC1, 0x500);
	m.poke8(0x500, 0x75);
	EXPECT_EQ(step(), 8);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x500);
	EXPECT_EQ(step(), 4 + 18);
	EXPECT_EQ(r(F8_PC1), 0x501);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x2000);

	// after DS the fetch at the vector costs 6
	m.set_reg(F8_W, I_);
	m.set_reg(F8_R0, 5);
	code(0x600, { 0x30 });
	EXPECT_EQ(step(), 18 + 6);
}

// Code running on from RAM into a range served by handlers still reads its bytes there.
TEST(F8Fetch, SequentialCodeCrossesIntoAnotherRange)
{
	flat_machine m(CPU_F8);
	m.map_handlers_from(0x8000);
	m.mem_read = [](uint32_t off) -> uint8_t { return off == 0 ? 0x1F : off == 1 ? 0x1F : 0x2B; };
	m.start();
	m.poke8(0x7FFF, 0x75);   // LIS 5
	m.set_pc(0x7FFF);
	m.run_cycles(12);
	EXPECT_EQ(m.reg(F8_A), 7);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x8002);
}

const char *const program_source = R"(
	org $0000
start:	li 20
	lr 0,a
	lis 0
	lr 1,a
loop:	lr a,0
	as 1
	lr 1,a
	ds 0
	bnz loop
	lr a,1
	ci 210
	bnz fail
	li $38
	lr 2,a
	li $45+$66
	asd 2
	ci $83
	bnz fail
	dci src
	xdc
	dci dst
	xdc
	lis 8
	lr 3,a
copy:	lm
	xdc
	st
	xdc
	ds 3
	bnz copy
	dci dst
	lis 8
	lr 3,a
	lis 0
	lr 4,a
sum:	lr a,4
	am
	lr 4,a
	ds 3
	bnz sum
	lr a,4
	ci 36
	bnz fail
	lisu 2
	lisl 7
	li $AA
	lr d,a
	lr a,i
	lr a,is
	ci $17
	bnz fail
	pi sub
	ci $5A
	bnz fail
	lis 1
	out $10
done:	br done
fail:	li $FF
	out $10
hang:	br hang
sub:	li $5A
	pop
src:	dc.b 1,2,3,4,5,6,7,8
dst:	dc.b 0,0,0,0,0,0,0,0
)";

TEST_F(F8, SelfCheckingProgramInTheInstructionSetsCycles)
{
	const std::vector<uint8_t> bytes = assemble_f8(program_source);
	ASSERT_FALSE(bytes.empty());
	m.load(0, bytes.data(), bytes.size());
	m.reset_cpu();
	int64_t cycles = 0, expected = 0;
	for (int i = 0; i < 10000; i++)
	{
		const uint16_t pc = uint16_t(m.get_info(CPUINFO_INT_PC));
		const uint8_t op = m.peek8(pc);
		const int ran = step();
		const uint16_t next = uint16_t(m.get_info(CPUINFO_INT_PC));
		if (next == pc)
			break;
		cycles += ran;
		const bool is_branch = (op >= 0x80 && op <= 0x87) || op == 0x8F || (op >= 0x90 && op <= 0x9F);
		expected += f8_cycles(op, is_branch && next != uint16_t(pc + 2));
	}
	EXPECT_EQ(cycles, expected);
	EXPECT_EQ(m.io[0][0x10], 1) << "the program's own checks failed";
	EXPECT_EQ(m.peek8(uint16_t(bytes.size() - 1)), 8);   // the copy's last byte
}

TEST_F(F8, SaveStateRoundTrip)
{
	code(0x100, { 0x20, 0x99, 0x5C, 0x2A, 0x12, 0x34, 0x1B });
	m.set_reg(F8_IS, 0x2B);
	m.run_cycles(30);
	const std::vector<uint8_t> image = m.save_cpu_state();
	const int64_t pc = m.get_info(CPUINFO_INT_PC), dc = r(F8_DC0), sp = r(F8_R16 + 27), w = r(F8_W);
	m.reset_cpu();
	m.load_cpu_state(image);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), pc);
	EXPECT_EQ(r(F8_DC0), dc);
	EXPECT_EQ(r(F8_R16 + 27), sp);
	EXPECT_EQ(sp, 0x99);
	EXPECT_EQ(r(F8_W), w);
	EXPECT_EQ(r(F8_A), 0x99);
}

TEST(F8Two, TwoCpusKeepSeparateContexts)
{
	flat_machine m(CPU_F8, 2);
	m.start();
	for (int cpu = 0; cpu < 2; cpu++)
	{
		m.poke8(0x200, 0x1F, cpu);
		m.poke8(0x201, 0x1F, cpu);
		m.set_pc(0x200, cpu);
		m.set_reg(F8_A, 0x10 * (cpu + 1), cpu);
	}
	m.run_cycles(1, 0);
	m.run_cycles(5, 1);
	EXPECT_EQ(m.reg(F8_A, 0), 0x11);
	EXPECT_EQ(m.reg(F8_A, 1), 0x22);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC, 0), 0x201);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC, 1), 0x202);
}

}   // namespace
