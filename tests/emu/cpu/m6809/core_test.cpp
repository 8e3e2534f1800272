// The 6809's execute loop, interrupts and waiting states, reset, the info functions
// and save states: NMI armed only by LDS or LEAS, FIRQ over IRQ, CWAI and SYNC, the IRQ
// check after ANDCC but not after TFR or EXG into CC, owed cycles charged to the next
// call, busy loops, undefined opcodes, and two CPUs of the two types in one machine.
#include <string>

#include "m6809test.h"

using namespace m6809test;

namespace {

constexpr uint16_t CODE = 0x1000;
constexpr uint16_t IRQ_HANDLER = 0x3000, FIRQ_HANDLER = 0x3100, NMI_HANDLER = 0x3200;
constexpr uint8_t CC_E = M6809_CC_E, CC_F = M6809_CC_F, CC_I = M6809_CC_I;
constexpr uint8_t NOP = 0x12, RTI = 0x3b;

class M6809Core : public testing::Test
{
protected:
	M6809Core()
	{
		const uint16_t vectors[][2] = { { 0xfff8, IRQ_HANDLER }, { 0xfff6, FIRQ_HANDLER }, { 0xfffc, NMI_HANDLER },
		                                { 0xfffe, CODE } };
		for (const auto &v : vectors)
			f.poke(v[0], { uint8_t(v[1] >> 8), uint8_t(v[1]) });
		for (uint16_t a = 0; a < 0x40; a++)
		{
			f.poke(uint16_t(IRQ_HANDLER + a), { NOP });
			f.poke(uint16_t(FIRQ_HANDLER + a), { NOP });
			f.poke(uint16_t(NMI_HANDLER + a), { NOP });
			f.poke(uint16_t(CODE + 0x10 + a), { NOP });
		}
		f.set_reg(M6809_S, 0x5000);
		f.set_reg(M6809_CC, CC_F | CC_I);
	}

	uint16_t s() { return uint16_t(f.reg(M6809_S)); }

	cpu_fixture f;
};

TEST_F(M6809Core, NmiIsArmedOnlyByLds)
{
	f.code(CODE, { NOP, 0x10, 0xce, 0x40, 0x00, NOP });
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE) << "NMI taken before LDS";
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI), 1);
	f.line(LINE_NMI, LINE_CLEAR);
	f.set_reg(M6809_S, 0x4800);      // S set from outside does not arm NMI
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE);
	f.step();
	EXPECT_EQ(f.step(), 4);         // LDS #$4000 arms NMI; the held line is not taken
	EXPECT_EQ(f.pc(), CODE + 5);

	f.line(LINE_NMI, LINE_ASSERT);  // no change: nothing
	EXPECT_EQ(f.pc(), CODE + 5);
	f.line(LINE_NMI, LINE_CLEAR);
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), NMI_HANDLER);
	EXPECT_EQ(s(), 0x4000 - 12);
	EXPECT_EQ(f.peek(0x4000 - 12), CC_E | CC_F | CC_I);      // CC stacked last, E set
	EXPECT_EQ(f.peek16(0x4000 - 2), CODE + 5);                // PC stacked first
	EXPECT_EQ(f.cc(), CC_E | CC_F | CC_I);
	// the 19 cycles of the entry are charged to the next call: 10 - 19 leaves one NOP
	EXPECT_EQ(f.run(10), 21);
	EXPECT_EQ(f.pc(), NMI_HANDLER + 1);
}

TEST_F(M6809Core, LeasArmsNmi)
{
	f.code(CODE, { 0x32, 0x84 });     // LEAS ,X
	f.set_reg(M6809_X, 0x4400);
	f.step();
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), NMI_HANDLER);
	EXPECT_EQ(s(), 0x4400 - 12);
}

TEST_F(M6809Core, FirqWinsOverIrqAndIrqFollowsAfterRti)
{
	f.code(CODE, { NOP });
	f.line(M6809_IRQ_LINE, LINE_ASSERT);
	f.line(M6809_FIRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE) << "taken while masked";
	f.set_reg(M6809_CC, 0x00);        // unmasking through set-info takes the interrupt at once
	EXPECT_EQ(f.pc(), FIRQ_HANDLER);
	EXPECT_EQ(s(), 0x5000 - 3);
	EXPECT_EQ(f.peek(0x5000 - 3), 0x00);                     // stacked CC, E clear
	EXPECT_EQ(f.cc(), CC_F | CC_I);
	f.line(M6809_FIRQ_LINE, LINE_CLEAR);

	// RTI pulls CC and PC only; its IRQ check then takes the pending IRQ
	f.poke(FIRQ_HANDLER, { RTI });
	EXPECT_EQ(f.step(), 10 + 6 + 19);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(s(), 0x5000 - 12);
	EXPECT_EQ(f.peek(0x5000 - 12), CC_E);
	EXPECT_EQ(f.cc(), CC_E | CC_I);
}

TEST_F(M6809Core, CwaiWaitsAndTakesTheInterruptInSevenCycles)
{
	f.code(CODE, { 0x3c, 0xef, NOP });                        // CWAI #$EF
	EXPECT_EQ(f.run(100), 120);                               // the budget is dropped, then 20 charged
	EXPECT_EQ(s(), 0x5000 - 12);
	EXPECT_EQ(f.cc(), CC_E | CC_F);
	EXPECT_EQ(f.run(100), 100);                               // waiting: the whole budget
	EXPECT_EQ(f.run(-5), -5);
	EXPECT_EQ(f.pc(), CODE + 2);

	f.line(M6809_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(s(), 0x5000 - 12) << "nothing more pushed";
	EXPECT_EQ(f.cc(), CC_E | CC_F | CC_I);
	f.line(M6809_IRQ_LINE, LINE_CLEAR);
	f.poke(IRQ_HANDLER, { RTI });
	EXPECT_EQ(f.step(), 7 + 15);                              // RTI pulls the entire state
	EXPECT_EQ(f.pc(), CODE + 2);
	EXPECT_EQ(s(), 0x5000);
}

TEST_F(M6809Core, FirqDuringCwaiLeavesEntireStateStacked)
{
	f.code(CODE, { 0x3c, 0xaf, NOP });                        // CWAI #$AF clears F and I
	f.run(10);
	f.line(M6809_FIRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), FIRQ_HANDLER);
	EXPECT_EQ(f.cc() & CC_E, CC_E);
	f.line(M6809_FIRQ_LINE, LINE_CLEAR);
	f.poke(FIRQ_HANDLER, { RTI });
	EXPECT_EQ(f.step(), 7 + 15);
	EXPECT_EQ(s(), 0x5000);
	EXPECT_EQ(f.pc(), CODE + 2);
}

TEST_F(M6809Core, SyncEndsOnAMaskedInterruptWithoutTakingIt)
{
	f.code(CODE, { 0x13, NOP, NOP });
	EXPECT_EQ(f.run(50), 54);
	EXPECT_EQ(f.run(50), 50);
	f.line(M6809_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE + 1);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.pc(), CODE + 2);
	EXPECT_EQ(s(), 0x5000);
}

TEST_F(M6809Core, SyncWithUnmaskedIrqTakesIt)
{
	f.set_reg(M6809_CC, 0x00);
	f.code(CODE, { 0x13, NOP });
	f.run(10);
	f.line(M6809_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(s(), 0x5000 - 12);
	EXPECT_EQ(f.peek16(0x5000 - 2), CODE + 1);
}

TEST_F(M6809Core, AndccTakesPendingIrqButTransfersIntoCcDoNot)
{
	f.code(CODE, { 0x1f, 0x8a, 0x1e, 0x8a, 0x1c, 0xff });     // TFR A,CC; EXG A,CC; ANDCC #$FF
	f.set_reg(M6809_A, 0x00);
	f.line(M6809_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.pc(), CODE + 2) << "TFR into CC took the IRQ";
	EXPECT_EQ(f.cc(), 0x00);
	f.set_reg(M6809_A, 0x00);
	EXPECT_EQ(f.step(), 8);
	EXPECT_EQ(f.pc(), CODE + 4) << "EXG into CC took the IRQ";
	EXPECT_EQ(f.step(), 3 + 19);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(f.peek16(0x5000 - 2), CODE + 6);
}

TEST_F(M6809Core, InterruptBetweenCallsIsChargedToTheNextCall)
{
	f.set_reg(M6809_CC, 0x00);
	f.code(CODE, { NOP });
	f.line(M6809_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	f.line(M6809_IRQ_LINE, LINE_CLEAR);
	EXPECT_EQ(f.run(100), 101);                              // 81 cycles left: 41 NOPs
	EXPECT_EQ(f.pc(), IRQ_HANDLER + 41);
}

TEST_F(M6809Core, HeldLineIsReleasedByTheAcknowledge)
{
	f.set_reg(M6809_CC, 0x00);
	f.code(CODE, { NOP });
	f.line(M6809_FIRQ_LINE, LINE_HOLD);
	EXPECT_EQ(f.pc(), FIRQ_HANDLER);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + M6809_FIRQ_LINE), 0);
}

TEST_F(M6809Core, BusyLoopsEndTheCall)
{
	f.code(CODE, { 0x20, 0xfe });
	EXPECT_EQ(f.run(1000), 1003);
	f.code(CODE, { 0x16, 0xff, 0xfd });
	EXPECT_EQ(f.run(1000), 1005);
	// a conditional branch to itself runs the budget out
	f.set_reg(M6809_CC, CC_F | CC_I);
	f.code(CODE, { 0x26, 0xfe });
	EXPECT_EQ(f.run(31), 33);
	// a budget of 0 or less still runs one instruction
	f.code(CODE, { NOP, NOP });
	EXPECT_EQ(f.run(0), 2);
	EXPECT_EQ(f.run(-10), 2);
}

TEST_F(M6809Core, LongBranchCycles)
{
	f.set_reg(M6809_CC, CC_F | CC_I | M6809_CC_Z);
	f.code(CODE, { 0x10, 0x27, 0x00, 0x10 });                // LBEQ taken
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.pc(), CODE + 0x14);
	f.code(CODE, { 0x10, 0x26, 0x00, 0x10 });                // LBNE not taken
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.pc(), CODE + 4);
	f.code(CODE, { 0x16, 0x00, 0x10 });                      // LBRA
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.pc(), CODE + 0x13);
}

TEST_F(M6809Core, UndefinedPrefixedOpcodesAreLoggedAndEndTheBudget)
{
	f.code(CODE, { 0x10, 0x00 });
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.pc(), CODE + 2);
	EXPECT_NE(f.m.log.find("M6809: illegal opcode at 1002"), std::string::npos) << f.m.log;
	f.code(CODE, { 0x11, 0x10 });
	EXPECT_EQ(f.step(), 2);
	EXPECT_NE(f.m.log.find("M6809: illegal opcode at 1002"), std::string::npos);

	// memory full of undefined prefixed opcodes: the call ends once the budget is spent
	for (unsigned a = 0; a < 0x10000; a += 2)
		f.poke(uint16_t(a), { 0x10, 0x10 });
	f.m.set_pc(0x2000);
	EXPECT_EQ(f.run(1000), 1000);
	EXPECT_EQ(f.pc(), 0x2000 + 1000);
}

TEST_F(M6809Core, ProgramCounterWraps)
{
	f.code(0xffff, { 0x86 });
	f.poke(0x0000, { 0x5a });
	f.step();
	EXPECT_EQ(f.reg(M6809_A), 0x5a);
	EXPECT_EQ(f.pc(), 0x0001);
}

TEST_F(M6809Core, ResetSetsMasksAndKeepsTheRest)
{
	f.set_reg(M6809_DP, 0x12);
	f.set_reg(M6809_A, 0x34);
	f.code(CODE, { 0x10, 0xce, 0x40, 0x00 });
	f.step();
	f.set_reg(M6809_CC, 0xaf);
	f.m.reset_cpu();
	EXPECT_EQ(f.cc(), 0xaf | CC_F | CC_I);
	EXPECT_EQ(f.reg(M6809_DP), 0);
	EXPECT_EQ(f.reg(M6809_A), 0x34);
	EXPECT_EQ(f.pc(), CODE);
	f.line(LINE_NMI, LINE_ASSERT);                            // disarmed again
	EXPECT_EQ(f.pc(), CODE);
}

TEST_F(M6809Core, InfoAndTexts)
{
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "M6809");
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_CLOCK_DIVIDER), 1);
	EXPECT_STREQ(cputype_get_info_string(CPU_M6809E, CPUINFO_STR_NAME), "M6809E");
	EXPECT_EQ(cputype_get_info_int(CPU_M6809E, CPUINFO_INT_CLOCK_DIVIDER), 4);
	EXPECT_STREQ(cputype_get_info_string(CPU_M6809E, CPUINFO_STR_CORE_VERSION), "1.11");
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_ENDIANNESS), 1);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_MAX_CYCLES), 19);
	f.set_reg(M6809_CC, 0xa5);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "E.H..Z.C");
	f.set_reg(M6809_DP, 0x7e);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6809_DP), "DP:7E");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6809_S), "S:5000");
	f.code(CODE, { NOP });
	f.step();
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_PREVIOUSPC), CODE);
}

TEST_F(M6809Core, SaveStateRoundTrip)
{
	f.set_d(0x1234);
	f.set_reg(M6809_X, 0x5678);
	f.set_reg(M6809_Y, 0x9abc);
	f.set_reg(M6809_U, 0xdef0);
	f.set_reg(M6809_DP, 0x42);
	f.code(CODE, { 0x10, 0xce, 0x40, 0x00, 0x3c, 0xff });   // LDS; CWAI: armed and waiting
	f.run(10);
	const std::vector<uint8_t> image = f.m.save_cpu_state();
	const uint8_t cc = f.cc();

	f.m.reset_cpu();
	f.set_d(0);
	f.set_reg(M6809_X, 0);
	f.set_reg(M6809_S, 0);
	f.m.load_cpu_state(image);
	EXPECT_EQ(f.d(), 0x1234);
	EXPECT_EQ(f.reg(M6809_X), 0x5678);
	EXPECT_EQ(f.reg(M6809_Y), 0x9abc);
	EXPECT_EQ(f.reg(M6809_U), 0xdef0);
	EXPECT_EQ(f.reg(M6809_DP), 0x42);
	EXPECT_EQ(f.reg(M6809_S), 0x4000 - 12);
	EXPECT_EQ(f.pc(), CODE + 6);
	EXPECT_EQ(f.cc(), cc);
	EXPECT_EQ(f.run(100), 100) << "still waiting in CWAI";
	f.line(LINE_NMI, LINE_ASSERT);                            // still armed
	EXPECT_EQ(f.pc(), NMI_HANDLER);
}

TEST(M6809Machine, M6809AndM6809EKeepSeparateContexts)
{
	cpu_fixture f(CPU_M6809, 2, CPU_M6809E);
	EXPECT_STREQ(cpunum_get_info_string(1, CPUINFO_STR_NAME), "M6809E");
	f.code(0x1000, { 0x86, 0x11, 0x8e, 0x22, 0x22, 0x20, 0xfe }, 0);   // LDA #$11; LDX #$2222; BRA *
	f.code(0x1000, { 0x86, 0x99, 0x8e, 0x88, 0x88, 0x20, 0xfe }, 1);
	EXPECT_EQ(f.run(100, 0), 103);
	EXPECT_EQ(f.run(100, 1), 103);
	EXPECT_EQ(f.reg(M6809_A, 0), 0x11);
	EXPECT_EQ(f.reg(M6809_X, 0), 0x2222);
	EXPECT_EQ(f.reg(M6809_A, 1), 0x99);
	EXPECT_EQ(f.reg(M6809_X, 1), 0x8888);

	// both save under "m6809", each with its own instance
	for (int cpu = 0; cpu < 2; cpu++)
	{
		bool found = false;
		for (const std::string &key : f.m.cpu_state_items(cpu))
		{
			EXPECT_EQ(key.find("m6809e"), std::string::npos) << key;
			if (key.find("m6809") != std::string::npos && key.find("PC") != std::string::npos)
				found = true;
		}
		EXPECT_TRUE(found) << "cpu " << cpu;
	}
	const std::vector<uint8_t> second = f.m.save_cpu_state(1);
	f.set_reg(M6809_A, 0x00, 1);
	f.m.load_cpu_state(second, 1);
	EXPECT_EQ(f.reg(M6809_A, 1), 0x99);
	EXPECT_EQ(f.reg(M6809_A, 0), 0x11);
}

}   // namespace
