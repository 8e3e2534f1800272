// The M37710 shell: reset, the status byte splitting and joining the accumulators,
// register access through the info selectors, the execute loop, prefixes and fatal
// entries, and save states.
#include "m37710test.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "tempdir.h"

using namespace m37710test;

TEST(M37710Core, ResetSplitsAAndLoadsTheVector)
{
	cpu_fixture f;
	f.poke(0xfffe, { 0x34, 0x92 });
	f.set_reg(M37710_A, 0x1234);
	f.with_context([](m37710i_cpu_struct &c) { c.ba = 0x5678; });
	f.set_reg(M37710_X, 0xabcd);
	f.m.reset_cpu();
	auto c = f.ctx();
	EXPECT_EQ(c.a, 0x34u);
	EXPECT_EQ(c.b, 0x1200u);
	EXPECT_EQ(f.reg(M37710_A), 0x1234);
	EXPECT_EQ(f.reg(M37710_B), 0x5678);
	EXPECT_EQ(c.x, 0xcdu);
	EXPECT_EQ(c.s, 0x1ffu);
	EXPECT_EQ(c.flag_i, 4u);
	EXPECT_NE(c.flag_z, 0u);
	EXPECT_EQ(f.pc(), 0x9234u);
	EXPECT_EQ(f.mode(), M0X0);
}

TEST(M37710Core, SepAndClmSplitAndJoinBothAccumulators)
{
	cpu_fixture f;
	f.set_reg(M37710_A, 0x1234);
	f.with_context([](m37710i_cpu_struct &c) { c.ba = 0x5678; });
	f.code(0x8000, { 0xe2, 0x20, 0xd8 });    // SEP #$20; CLM
	EXPECT_EQ(f.step(), 3);
	auto c = f.ctx();
	EXPECT_EQ(f.mode(), M1X0);
	EXPECT_EQ(c.a, 0x34u);
	EXPECT_EQ(c.b, 0x1200u);
	EXPECT_EQ(c.ba, 0x78u);
	EXPECT_EQ(c.bb, 0x5600u);
	EXPECT_EQ(f.step(), 3);
	c = f.ctx();
	EXPECT_EQ(f.mode(), M0X0);
	EXPECT_EQ(c.a, 0x1234u);
	EXPECT_EQ(c.ba, 0x5678u);
	EXPECT_EQ(c.b, 0u);
	EXPECT_EQ(c.bb, 0u);
}

TEST(M37710Core, SettingXKeepsTheHighByteVisible)
{
	cpu_fixture f;
	f.set_reg(M37710_X, 0x1234);
	f.code(0x8000, { 0xe2, 0x10, 0x8a });    // SEP #$10; TXA
	f.step();
	EXPECT_EQ(f.mode(), M0X1);
	EXPECT_EQ(f.reg(M37710_X), 0x1234);
	f.step();
	EXPECT_EQ(f.reg(M37710_A), 0x1234);
}

TEST(M37710Core, StatusSelectorCarriesTheLevel)
{
	cpu_fixture f;
	f.m.set_info(CPUINFO_INT_REGISTER + M37710_P, 0x0523);
	EXPECT_EQ(f.mode(), M1X0);
	EXPECT_EQ(f.ctx().ipl, 5u);
	EXPECT_EQ(f.reg(M37710_P), 0x0523);
	// B is not written through the selector; register 8 reaches set-register, which ignores it
	f.with_context([](m37710i_cpu_struct &c) { c.ba = 0x11; });
	f.set_reg(M37710_B, 0x99);
	f.set_reg(M37710_PB, 0x12);
	EXPECT_EQ(f.ctx().ba, 0x11u);
	EXPECT_EQ(f.ctx().pb, 0u);
	f.set_pc(0x123456);
	EXPECT_EQ(f.ctx().pb, 0x120000u);
	EXPECT_EQ(f.ctx().pc, 0x3456u);
	EXPECT_EQ(f.pc(), 0x123456u);
}

TEST(M37710Core, NamesOfTheTwoTypes)
{
	cpu_fixture f(1, CPU_M37702);
	EXPECT_STREQ(cputype_get_info_string(CPU_M37702, CPUINFO_STR_NAME), "M37702");
	EXPECT_STREQ(cputype_get_info_string(CPU_M37710, CPUINFO_STR_NAME), "M37710");
	EXPECT_STREQ(cputype_get_info_string(CPU_M37702, CPUINFO_STR_CORE_FAMILY), "M7700");
}

TEST(M37710Core, StoppedCoreConsumesTheSlice)
{
	cpu_fixture f;
	f.code(0x8000, { 0xcb, 0xea });    // WIT; NOP
	EXPECT_EQ(f.run(100), 100);
	EXPECT_EQ(f.ctx().stopped, 1u);
	EXPECT_EQ(f.run(50), 50);
	EXPECT_EQ(f.pc(), 0x8001u);
	f.code(0x9000, { 0xdb });    // STP
	f.with_context([](m37710i_cpu_struct &c) { c.stopped = 0; });
	EXPECT_EQ(f.run(77), 77);
	EXPECT_EQ(f.ctx().stopped, 2u);
}

TEST(M37710Core, PrefixCosts)
{
	cpu_fixture f;
	f.code(0x8000, { 0x42, 0xa9, 0x34, 0x12, 0x89, 0xc2, 0x7f });    // LDA B #$1234; LDT #$7F
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.reg(M37710_B), 0x1234);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.ctx().db, 0x7f0000u);
}

TEST(M37710Core, UnimplementedPrefixedEntriesEndTheRun)
{
	{
		cpu_fixture f;
		f.code(0x021234, { 0x42, 0x89 });
		EXPECT_FATAL(f.m, f.step(), "M37710: UNIMPLEMENTED OPCODE!  K=20000 PC=1234");
	}
	cpu_fixture g;
	g.code(0x8000, { 0x89, 0x00 });
	EXPECT_FATAL(g.m, g.step(), "M37710: UNIMPLEMENTED OPCODE!  K=0 PC=8000");
}

// The map coverage: every slot of the 0x42 map names an instruction except the 0x89 slot
// and the columns without an accumulator instruction.
TEST(M37710Core, MapCoverage)
{
	int count42 = 0, count89 = 0;
	for (int k = 0; k < M37710_MODE_COUNT; k++)
	{
		int n42 = 0, n89 = 0;
		for (int op = 0; op < 256; op++)
		{
			EXPECT_NE(m37710i_opcodes[k][op], m37710i_unimplemented) << k << " " << op;
			n42 += m37710i_opcodes42[k][op] != m37710i_unimplemented;
			n89 += m37710i_opcodes89[k][op] != m37710i_unimplemented;
		}
		count42 = n42;
		count89 = n89;
		EXPECT_EQ(n42, 83 + 48) << k;
		EXPECT_EQ(n89, 10) << k;
	}
	EXPECT_EQ(count42, 131);
	EXPECT_EQ(count89, 10);
}

// BRK (the byte cleared memory holds) is the chip's software interrupt through 0xFFFA.
TEST(M37710Core, BrkIsTheSoftwareInterrupt)
{
	cpu_fixture f;
	f.poke(0xfffa, { 0x00, 0x90 });
	f.set_reg(M37710_S, 0x1ff0);
	f.code(0x058000, { 0x00, 0xff });
	EXPECT_EQ(f.step(), 8);
	EXPECT_EQ(f.pc(), 0x9000u);
	EXPECT_EQ(f.ctx().flag_i, 4u);
	EXPECT_EQ(f.peek(0x1ff0), 0x05);
	EXPECT_EQ(f.peek16(0x1fee), 0x8002);
	EXPECT_EQ(f.reg(M37710_S), 0x1feb);
}

static std::vector<char> read_file(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(M37710Core, SaveStatesRoundTripInEveryModeSet)
{
	for (int k = 0; k < M37710_MODE_COUNT; k++)
	{
		cpu_fixture f;
		f.set_reg(M37710_A, 0x1234);
		f.set_reg(M37710_X, 0x5678);
		f.set_mode(k);
		f.with_context([](m37710i_cpu_struct &c) { c.m37710_regs[0x75] = 0x06; c.reload[3] = attotime{ 1, 99 }; c.ipl = 3; });
		temp_dir dir;
		ASSERT_TRUE(f.m.save_state_file(dir.file("a.sta")));
		f.set_mode(k ^ 3);
		f.set_reg(M37710_A, 0);
		f.with_context([](m37710i_cpu_struct &c) { c.m37710_regs[0x75] = 0; c.ipl = 0; });
		ASSERT_TRUE(f.m.load_state_file(dir.file("a.sta")));
		ASSERT_TRUE(f.m.save_state_file(dir.file("b.sta")));
		EXPECT_EQ(read_file(dir.file("a.sta")), read_file(dir.file("b.sta"))) << k;
		EXPECT_EQ(f.mode(), k);
		auto c = f.ctx();
		EXPECT_EQ(c.opcodes, m37710i_opcodes[k]);
		EXPECT_EQ(c.set_reg, m37710i_set_reg[k]);
		EXPECT_EQ(c.a | c.b, 0x1234u);
		EXPECT_EQ(c.m37710_regs[0x75], 0x06);
		EXPECT_EQ(c.reload[3].attoseconds, 99);
		EXPECT_EQ(c.ipl, 3u);
	}
}

TEST(M37710Core, SaveItemsAreNamedAfterTheRecord)
{
	cpu_fixture f;
	const std::vector<std::string> items = f.m.cpu_state_items();
	auto has = [&items](const char *name) {
		for (const std::string &item : items)
			if (item.find(name) != std::string::npos)
				return true;
		return false;
	};
	EXPECT_TRUE(has("M377xx"));
	EXPECT_TRUE(has("m37710i_cpu.flag_m"));
	EXPECT_TRUE(has("m37710i_cpu.m37710_regs"));
	EXPECT_TRUE(has("m37710i_cpu.reload[7].attoseconds"));
}

// A loaded state picks its mode set from the M and X bits only, and keeps 16 lines.
TEST(M37710Core, PostLoadMasksFileValues)
{
	cpu_fixture f;
	f.with_context([](m37710i_cpu_struct &c) { c.flag_m = 0xffffffff; c.flag_x = 0xffffffef; c.line_irq = 0xffffffff; });
	temp_dir dir;
	ASSERT_TRUE(f.m.save_state_file(dir.file("a.sta")));
	ASSERT_TRUE(f.m.load_state_file(dir.file("a.sta")));
	auto c = f.ctx();
	EXPECT_EQ(f.mode(), M1X0);
	EXPECT_EQ(c.opcodes, m37710i_opcodes[M1X0]);
	EXPECT_EQ(c.line_irq, 0xffffu);
}

// The M=1 X=1 set comes from the same definition: 8-bit accumulators and index registers.
TEST(M37710Core, EightBitAccumulatorsAndIndexRegisters)
{
	cpu_fixture f;
	f.set_reg(M37710_A, 0x1234);
	f.set_reg(M37710_X, 0x1234);
	f.code(0x8000, { 0xe2, 0x30, 0xa2, 0x80, 0xa9, 0x7f, 0x69, 0x01, 0xc2, 0x30 });    // SEP #$30; LDX #$80; LDA #$7F; ADC #1; CLP #$30
	f.step();
	EXPECT_EQ(f.mode(), M1X1);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.reg(M37710_X), 0x80);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.ctx().a, 0x80u);
	EXPECT_EQ(f.reg(M37710_P) & 0xc0, 0xc0);
	f.step();
	EXPECT_EQ(f.mode(), M0X0);
	EXPECT_EQ(f.reg(M37710_A), 0x1280);
}
