// The 68000 family frame on every CPU type, through the stand-in instructions: reset,
// the status register and the stack-pointer bank, interrupts with their acknowledge
// results and frames, level 7 as an edge, STOP, address errors and the double fault.
#include <malloc.h>

#include <string>

#include "m68ktest.h"

using namespace m68ktest;

namespace {

class M68kTypes : public testing::TestWithParam<cpu_type_case>
{
protected:
	M68kTypes() : f({ GetParam().type }) {}
	fixture f;
	bool is_68000() const { return GetParam().type == CPU_M68000; }
};

INSTANTIATE_TEST_SUITE_P(Types, M68kTypes, testing::ValuesIn(all_types),
                         [](const testing::TestParamInfo<cpu_type_case> &info) { return std::string("M") + info.param.name; });

TEST_P(M68kTypes, ResetLoadsStackAndPcAndLeavesTheFlags)
{
	f.set_reg(M68K_SR, 0x001f);          // user mode, all condition codes set
	f.set_reg(M68K_D3, 0x12345678);
	f.m.poke32(0, 0x9000);
	f.m.poke32(4, 0x2000);
	f.m.reset_cpu();
	EXPECT_EQ(f.pc(), 0x2000u);
	EXPECT_EQ(f.a7(), 0x9000u);
	EXPECT_EQ(f.reg(M68K_SR), 0x271fu);
	EXPECT_EQ(f.reg(M68K_D3), 0x12345678u);
	if (!is_68000())
	{
		EXPECT_EQ(f.reg(M68K_VBR), 0u);
	}
}

TEST_P(M68kTypes, StatusRegisterMaskAndStackSlots)
{
	f.set_reg(M68K_SR, 0xffff);
	EXPECT_EQ(f.reg(M68K_SR), GetParam().sr_mask);

	f.set_reg(M68K_SR, 0x2700);
	f.set_reg(M68K_A7, 0x7000);                 // supervisor stack
	f.set_reg(M68K_SR, 0x0000);                 // to user mode
	f.set_reg(M68K_A7, 0x3000);
	EXPECT_EQ(f.reg(M68K_USP), 0x3000u) << "USP in user mode is A7";
	EXPECT_EQ(f.reg(M68K_ISP), 0x7000u);
	f.set_reg(M68K_SR, 0x2700);
	EXPECT_EQ(f.a7(), 0x7000u);
	EXPECT_EQ(f.reg(M68K_USP), 0x3000u);
	f.set_reg(M68K_ISP, 0x6000);                // supervisor, M clear: A7 itself
	EXPECT_EQ(f.a7(), 0x6000u);
	f.set_reg(M68K_SR, 0x0000);
	EXPECT_EQ(f.a7(), 0x3000u);
	f.set_reg(M68K_SR, 0x2000);
	EXPECT_EQ(f.a7(), 0x6000u);
}

TEST_P(M68kTypes, AutovectoredLevel5)
{
	f.set_reg(M68K_SR, 0x2000);
	const uint32_t sp = f.a7();
	f.line(5, LINE_ASSERT);
	EXPECT_EQ(f.pc(), fixture::handler(29));
	EXPECT_EQ(f.m.peek32(0x74), fixture::handler(29));
	EXPECT_EQ(f.reg(M68K_SR) & 0x0700, 0x0500u);
	const uint32_t pushed = is_68000() ? 6 : 8;
	EXPECT_EQ(sp - f.a7(), pushed);
	EXPECT_EQ(f.m.peek16(f.a7()), 0x2000) << "old SR on top";
	EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE);
	if (!is_68000())
	{
		EXPECT_EQ(f.m.peek16(f.a7() + 6), 0x0074) << "format 0, vector offset";
	}
	// the owed cycles are charged by the next execute call, beside one NOP
	const int nop = GetParam().wide ? 2 : 4;
	EXPECT_EQ(f.run(1), GetParam().autovector_cycles + nop);
}

int ack_result;
int ack_level;
int ack(int level)
{
	ack_level = level;
	return ack_result;
}

TEST_P(M68kTypes, AcknowledgeResults)
{
	cpu_set_irq_callback(0, ack);
	f.set_reg(M68K_SR, 0x2000);

	ack_result = -2;
	f.line(3, LINE_ASSERT);
	EXPECT_EQ(ack_level, 3);
	EXPECT_EQ(f.pc(), fixture::handler(24)) << "spurious interrupt";
	f.line(3, LINE_CLEAR);

	f.m.reset_cpu();
	f.set_reg(M68K_SR, 0x2000);
	ack_result = 0x30;
	f.line(2, LINE_ASSERT);
	EXPECT_EQ(f.pc(), fixture::handler(0x30));
	f.line(2, LINE_CLEAR);

	// a result above 255 ends STOP and takes nothing
	f.m.reset_cpu();
	f.code(CODE, { STOP, 0x2000, NOP, NOP });
	f.run(100);
	EXPECT_EQ(f.run(100), 100) << "stopped";
	ack_result = 0x100;
	const uint32_t sp = f.a7();
	f.line(4, LINE_ASSERT);
	EXPECT_EQ(f.a7(), sp);
	EXPECT_EQ(f.pc(), CODE + 4);
	EXPECT_EQ(f.reg(M68K_SR) & 0x0700, 0u);
	f.run(1);
	EXPECT_EQ(f.pc(), CODE + 6) << "running again";
	cpu_set_irq_callback(0, nullptr);
}

TEST_P(M68kTypes, LevelSevenIsAnEdge)
{
	f.set_reg(M68K_SR, 0x2700);
	const uint32_t sp = f.a7();
	const uint32_t frame = is_68000() ? 6 : 8;
	f.line(7, LINE_ASSERT);                 // the level stays: no hold mode
	EXPECT_EQ(sp - f.a7(), frame);
	f.line(7, LINE_ASSERT);
	EXPECT_EQ(sp - f.a7(), frame) << "level 7 again while the mask is 7";
	f.line(7, LINE_CLEAR);
	f.line(7, LINE_ASSERT);
	EXPECT_EQ(sp - f.a7(), 2 * frame) << "a new edge";
}

TEST_P(M68kTypes, StopWaitsForAnInterruptAndIsCleared)
{
	f.code(CODE, { STOP, 0x2000 });
	f.run(50);
	EXPECT_EQ(f.pc(), CODE + 4);
	f.line(1, LINE_HOLD);
	EXPECT_EQ(f.pc(), fixture::handler(25));
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 1), GetParam().wide ? 1 : 0);
	EXPECT_GE(f.run(100), 100);
	EXPECT_GT(f.pc(), fixture::handler(25)) << "running the handler";
}

TEST_P(M68kTypes, StoppedCpuRunsNothingAndClearsOwedCycles)
{
	f.code(CODE, { STOP, 0x2700 });
	f.run(50);
	const uint32_t pc = f.pc();
	f.set_reg(M68K_SR, 0x2700);
	EXPECT_EQ(f.run(1000), 1000);
	EXPECT_EQ(f.pc(), pc);
}

TEST_P(M68kTypes, OddPcFetchTakesTheAddressError)
{
	f.set_reg(M68K_A0, 0x2001);
	f.code(CODE, { JMP_A0 });
	const uint32_t sp = f.a7();
	const uint32_t sr = f.reg(M68K_SR);
	const cpu_type_case &t = GetParam();
	const int jmp = t.wide ? 4 : 8, nop = t.wide ? 2 : 4;
	const int ran = f.run(jmp + 1);          // JMP, then the fetch at the odd address
	EXPECT_EQ(sp - f.a7(), 14u);
	const uint32_t frame = sp - 14;
	EXPECT_EQ(f.m.peek16(frame), 0x16) << "read, supervisor program";
	EXPECT_EQ(f.m.peek32(frame + 2), 0x2001u);
	EXPECT_EQ(f.m.peek16(frame + 6), JMP_A0);
	EXPECT_EQ(f.m.peek16(frame + 8), sr);
	EXPECT_EQ(f.m.peek32(frame + 10), 0x2001u);
	EXPECT_GE(f.pc(), fixture::handler(3));
	// JMP's own count is charged, then vector 3's time alone for the fault, which
	// uses up the slice: nothing runs after it
	const int vector3 = t.type == CPU_M68010 ? 126 : 50;
	EXPECT_EQ(ran, jmp + vector3);
	EXPECT_EQ(f.pc(), fixture::handler(3));
	EXPECT_EQ(f.run(1), nop) << "the handler's first instruction";
}

TEST_P(M68kTypes, OddDataWordFaultsOnlyOnThe68000Class)
{
	f.set_reg(M68K_A0, 0x2001);
	f.code(CODE, { TST_W_A0, NOP });
	const uint32_t sp = f.a7();
	f.run(1);
	if (GetParam().wide)
	{
		EXPECT_EQ(f.a7(), sp);
		EXPECT_EQ(f.pc(), CODE + 2);
	}
	else
	{
		EXPECT_EQ(sp - f.a7(), 14u);
		EXPECT_EQ(f.m.peek16(sp - 14), 0x15) << "read, supervisor data";
		EXPECT_EQ(f.m.peek32(sp - 12), 0x2001u);
	}
}

TEST_P(M68kTypes, DoubleFaultHaltsAfterOneByteRead)
{
	f.m.poke32(12, 0x3001);                  // the address-error handler is odd too
	f.set_reg(M68K_A0, 0x2001);
	f.code(CODE, { JMP_A0 });
	f.m.log.clear();
	EXPECT_EQ(f.run(500), 500);
	ASSERT_EQ(f.m.log.size(), 1u);
	EXPECT_EQ(f.m.log[0], (wide_machine::access{ 'r', 1, 0xffff01 }));
	f.m.log.clear();
	EXPECT_EQ(f.run(500), 500) << "halted";
	EXPECT_TRUE(f.m.log.empty());
	f.line(6, LINE_ASSERT);
	EXPECT_EQ(f.pc(), 0x3001u) << "no interrupt while halted";
	f.line(6, LINE_CLEAR);
	f.code(CODE, { NOP });
	f.m.reset_cpu();
	f.run(1);
	EXPECT_EQ(f.pc(), CODE + 2) << "reset ends the halt";
}

TEST_P(M68kTypes, RteReturnsFromAnInterrupt)
{
	f.code(fixture::handler(26), { RTE });
	f.code(CODE, { NOP, NOP, NOP, NOP });
	f.set_reg(M68K_SR, 0x2000);
	const uint32_t sp = f.a7();
	f.line(2, LINE_HOLD);
	f.run(1);                               // the RTE alone: the interrupt's time is owed
	EXPECT_EQ(f.pc(), CODE);
	EXPECT_EQ(f.a7(), sp);
	EXPECT_EQ(f.reg(M68K_SR), 0x2000u);
}

TEST_P(M68kTypes, TrapAndIllegal)
{
	f.code(CODE, { TRAP0 });
	f.run(1);
	EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE + 2) << "TRAP stacks the next instruction";
	f.m.reset_cpu();
	f.code(CODE, { ILLEGAL });
	f.run(1);
	EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE) << "ILLEGAL stacks itself";
	f.m.reset_cpu();
	f.code(CODE, { 0x4afd });
	f.run(1);
	EXPECT_GE(f.pc(), fixture::handler(4)) << "an unregistered word is illegal";
	EXPECT_LT(f.pc(), fixture::handler(5));
}

// An interrupt entered outside an execute call with an odd stack faults: the fault
// waits for the next execute call, which (the stack still odd) halts on the double fault.
TEST(M68kDeferredFault, OddStackAtAnInterruptFromOutside)
{
	fixture f({ CPU_M68000 });
	f.set_reg(M68K_SR, 0x2000);
	f.set_reg(M68K_A7, 0x7001);
	f.m.log.clear();
	f.line(4, LINE_ASSERT);
	EXPECT_TRUE(f.m.log.empty());
	EXPECT_EQ(f.run(300), 300);
	ASSERT_EQ(f.m.log.size(), 1u);
	EXPECT_EQ(f.m.log[0].address, 0xffff01u);
}

TEST(M68kDeferredFault, OddVectorBaseAtAnInterruptFromOutside)
{
	fixture f({ CPU_M68010 });
	f.set_reg(M68K_SR, 0x2000);
	f.set_reg(M68K_VBR, 0x0001);
	f.line(4, LINE_ASSERT);
	EXPECT_EQ(f.run(300), 300);
	f.m.reset_cpu();
	f.line(4, LINE_CLEAR);
	f.run(4);
	EXPECT_EQ(f.pc(), CODE + 2) << "reset clears what waited";
}

TEST(M68kMasterMode, InterruptBuildsAThrowawayFrame)
{
	fixture f({ CPU_M68020 });
	f.set_reg(M68K_SR, 0x3000);              // supervisor, master
	f.set_reg(M68K_MSP, 0x7000);
	f.set_reg(M68K_ISP, 0x6000);
	EXPECT_EQ(f.a7(), 0x7000u);
	f.line(5, LINE_ASSERT);
	EXPECT_EQ(f.reg(M68K_SR) & 0x3000, 0x2000u) << "M cleared";
	EXPECT_EQ(f.a7(), 0x6000u - 8);
	EXPECT_EQ(f.reg(M68K_MSP), 0x7000u - 8);
	EXPECT_EQ(f.m.peek16(0x6000 - 8), 0x3000 | 0x2000);
	EXPECT_EQ(f.m.peek32(0x6000 - 6), CODE);
	EXPECT_EQ(f.m.peek16(0x6000 - 2), 0x1074) << "format 1";
	EXPECT_EQ(f.m.peek16(0x7000 - 8), 0x3000);
	EXPECT_EQ(f.m.peek16(0x7000 - 2), 0x0074) << "format 0";
}

}   // anonymous namespace

namespace {

// The execute loop allocates nothing: slices of a loop of stand-in instructions with an
// interrupt now and then leave the heap as it was.
TEST(M68kLoop, ExecutionAllocatesNothing)
{
	fixture f({ CPU_M68020 });
	f.code(CODE, { moveq(1, 1), NOP, moveq(2, 2), bra8(-8) });
	f.code(fixture::handler(26), { RTE });
	f.set_reg(M68K_SR, 0x2000);
	f.run(1000);
	f.line(2, LINE_HOLD);
	f.run(1000);
	const struct mallinfo2 before = mallinfo2();
	for (int slice = 0; slice < 50; slice++)
		f.run(100000);
	const struct mallinfo2 after = mallinfo2();
	EXPECT_EQ(after.uordblks, before.uordblks);
	EXPECT_EQ(after.hblkhd, before.hblkhd);
	EXPECT_GE(f.pc(), CODE);
	EXPECT_LT(f.pc(), CODE + 8);
}

}   // anonymous namespace
