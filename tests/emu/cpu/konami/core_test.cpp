// The Konami CPU's frame: execute loop and owed cycles, IRQ, FIRQ and NMI entry with
// their masks and priority, the NMI armed only by LDS or LEAS, reset, the info
// functions, the set-lines callback, idle loops, illegal opcodes, and two CPUs keeping
// their own contexts.
#include <string>
#include <vector>

#include "konamitest.h"

using namespace konamitest;

namespace {

constexpr uint16_t CODE = 0x1000;
constexpr uint16_t IRQ_HANDLER = 0x3000, FIRQ_HANDLER = 0x3100, NMI_HANDLER = 0x3200;
constexpr uint8_t CC_E = KONAMI_CC_E, CC_F = KONAMI_CC_F, CC_I = KONAMI_CC_I;
constexpr uint8_t NOP = 0xae, RTI = 0x9f;

std::vector<int> acknowledged;
std::vector<int> lines_seen;

int record_ack(int line)
{
	acknowledged.push_back(line);
	return 0;
}

void record_lines(int lines)
{
	lines_seen.push_back(lines);
}

class KonamiCore : public testing::Test
{
protected:
	explicit KonamiCore(int cpus = 1) : f(cpus)
	{
		acknowledged.clear();
		lines_seen.clear();
		for (int cpu = 0; cpu < cpus; cpu++)
		{
			const uint16_t vectors[][2] = { { 0xfff8, IRQ_HANDLER }, { 0xfff6, FIRQ_HANDLER }, { 0xfffc, NMI_HANDLER },
			                                { 0xfffe, CODE } };
			for (const auto &v : vectors)
				f.poke16(v[0], v[1], cpu);
			for (uint16_t a = 0; a < 0x40; a++)
			{
				f.poke(uint16_t(IRQ_HANDLER + a), { NOP }, cpu);
				f.poke(uint16_t(FIRQ_HANDLER + a), { NOP }, cpu);
				f.poke(uint16_t(NMI_HANDLER + a), { NOP }, cpu);
				f.poke(uint16_t(CODE + 0x10 + a), { NOP }, cpu);
			}
			f.set_reg(KONAMI_S, 0x5000, cpu);
			f.set_reg(KONAMI_CC, CC_F | CC_I, cpu);
		}
		cpu_set_irq_callback(0, record_ack);
	}

	uint16_t s(int cpu = 0) { return uint16_t(f.reg(KONAMI_S, cpu)); }

	cpu_fixture f;
};

TEST_F(KonamiCore, ZeroBudgetRunsOneInstruction)
{
	f.code(CODE, { 0x40, 0x12, 0x34, NOP });       // LDD #$1234
	EXPECT_EQ(f.run(0), 3);
	EXPECT_EQ(f.d(), 0x1234);
	EXPECT_EQ(f.pc(), CODE + 3);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_PREVIOUSPC), CODE);
}

TEST_F(KonamiCore, NmiIsIgnoredUntilLdsOrLeas)
{
	f.code(CODE, { NOP, 0x48, 0x40, 0x00, NOP });   // NOP; LDS #$4000
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE) << "NMI taken before S was loaded";
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI), 1);
	f.line(LINE_NMI, LINE_CLEAR);
	f.set_reg(KONAMI_S, 0x4800);                    // S set from outside does not arm it
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE);
	f.step();
	EXPECT_EQ(f.step(), 3);                         // LDS arms; the held level is no new edge
	EXPECT_EQ(f.pc(), CODE + 4);
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE + 4);

	f.line(LINE_NMI, LINE_CLEAR);
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), NMI_HANDLER);
	EXPECT_EQ(s(), 0x4000 - 12);
	EXPECT_EQ(f.peek(0x4000 - 12), CC_E | CC_F | CC_I);     // CC lowest, E set
	EXPECT_EQ(f.peek16(0x4000 - 2), CODE + 4);             // PC highest
	EXPECT_EQ(f.cc(), CC_E | CC_F | CC_I);
	EXPECT_TRUE(acknowledged.empty()) << "the NMI is not acknowledged";
	// the 19 cycles of the entry are charged to the next call: 10 - 19 still runs one NOP
	EXPECT_EQ(f.run(10), 21);
	EXPECT_EQ(f.pc(), NMI_HANDLER + 1);
	// asserting again without a clear is no edge
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), NMI_HANDLER + 1);
}

TEST_F(KonamiCore, LeasArmsTheNmi)
{
	f.code(CODE, { 0x0b, 0x26 });                   // LEAS ,X
	f.set_reg(KONAMI_X, 0x4400);
	f.step();
	EXPECT_EQ(f.cc(), CC_F | CC_I) << "LEAS leaves CC";
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), NMI_HANDLER);
	EXPECT_EQ(s(), 0x4400 - 12);
}

TEST_F(KonamiCore, FirqWaitsForAndccAndPushesThreeBytes)
{
	f.code(CODE, { NOP, 0x3c, uint8_t(~CC_F), NOP });        // ANDCC #~F
	f.set_reg(KONAMI_CC, CC_F | CC_I | CC_E);
	f.line(KONAMI_FIRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE);
	f.step();
	EXPECT_EQ(f.pc(), CODE + 1);
	// ANDCC takes the FIRQ at once; its 10 cycles are charged at the end of the slice
	EXPECT_EQ(f.step(), 3 + 10);
	EXPECT_EQ(f.pc(), FIRQ_HANDLER);
	EXPECT_EQ(s(), 0x5000 - 3);
	EXPECT_EQ(f.peek(0x5000 - 3), CC_I) << "CC stacked with E clear, before I and F are set";
	EXPECT_EQ(f.peek16(0x5000 - 2), CODE + 3);
	EXPECT_EQ(f.cc(), CC_F | CC_I);
	ASSERT_EQ(acknowledged.size(), 1u);
	EXPECT_EQ(acknowledged[0], KONAMI_FIRQ_LINE);
}

TEST_F(KonamiCore, FirqBeforeIrqAndIrqSetsOnlyI)
{
	f.m.set_pc(CODE);
	f.line(KONAMI_IRQ_LINE, LINE_ASSERT);
	f.line(KONAMI_FIRQ_LINE, LINE_ASSERT);
	f.set_reg(KONAMI_CC, 0x00);                     // both unmasked: the FIRQ wins
	EXPECT_EQ(f.pc(), FIRQ_HANDLER);
	EXPECT_EQ(f.cc(), CC_F | CC_I);
	EXPECT_EQ(s(), 0x5000 - 3);

	// the FIRQ handler ends with RTI after its line was cleared; the stacked CC has I
	// clear, so the IRQ follows at once
	f.line(KONAMI_FIRQ_LINE, LINE_CLEAR);
	f.poke(FIRQ_HANDLER, { RTI });
	f.step();
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(s(), 0x5000 - 12);
	EXPECT_EQ(f.peek(0x5000 - 12), CC_E);
	EXPECT_EQ(f.cc(), CC_E | CC_I) << "IRQ entry sets I, not F";
	ASSERT_EQ(acknowledged.size(), 2u);
	EXPECT_EQ(acknowledged[0], KONAMI_FIRQ_LINE);
	EXPECT_EQ(acknowledged[1], KONAMI_IRQ_LINE);

	// the IRQ handler's RTI pulls the entire state (6 + 9 cycles) and, with the line
	// still held and I clear again, takes the IRQ once more
	f.poke(IRQ_HANDLER, { RTI });
	EXPECT_EQ(f.step(), 6 + 9 + 19);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(s(), 0x5000 - 12);
}

TEST_F(KonamiCore, InterruptBetweenSlicesIsChargedToTheNextSlice)
{
	f.m.set_pc(CODE + 0x10);
	f.set_reg(KONAMI_CC, 0x00);
	f.line(KONAMI_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(f.run(20), 2 + 19);                   // 20 - 19 = 1: one NOP
	f.line(KONAMI_IRQ_LINE, LINE_CLEAR);
	f.set_reg(KONAMI_CC, 0x00);
	f.line(KONAMI_FIRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), FIRQ_HANDLER);
	EXPECT_EQ(f.run(12), 2 + 10);                   // 12 - 10 = 2: one NOP
}

TEST_F(KonamiCore, SetInfoOfCcTakesAPendingIrq)
{
	f.m.set_pc(CODE);
	f.line(KONAMI_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE);
	f.set_reg(KONAMI_CC, 0x00);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
}

TEST_F(KonamiCore, PulsWithCcTakesAPendingIrq)
{
	f.poke(0x4fff, { 0x00 });                       // a CC with I clear on the stack
	f.set_reg(KONAMI_S, 0x4fff);
	f.code(CODE, { 0x0e, 0x01 });                   // PULS CC
	f.line(KONAMI_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.step(), 5 + 1 + 19);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(s(), 0x5000 - 12);
}

TEST_F(KonamiCore, ResetKeepsRegistersAndLoadsThePc)
{
	f.set_reg(KONAMI_A, 0x11);
	f.set_reg(KONAMI_B, 0x22);
	f.set_reg(KONAMI_X, 0x3344);
	f.set_reg(KONAMI_Y, 0x5566);
	f.set_reg(KONAMI_U, 0x7788);
	f.set_reg(KONAMI_S, 0x99aa);
	f.set_reg(KONAMI_DP, 0x12);
	f.set_reg(KONAMI_CC, 0x0f);
	f.poke16(0xfffe, 0x4321);
	f.m.reset_cpu();
	EXPECT_EQ(f.pc(), 0x4321);
	EXPECT_EQ(f.reg(KONAMI_DP), 0);
	EXPECT_EQ(f.cc(), 0x0f | CC_F | CC_I);
	EXPECT_EQ(f.reg(KONAMI_A), 0x11);
	EXPECT_EQ(f.reg(KONAMI_B), 0x22);
	EXPECT_EQ(f.reg(KONAMI_X), 0x3344);
	EXPECT_EQ(f.reg(KONAMI_Y), 0x5566);
	EXPECT_EQ(f.reg(KONAMI_U), 0x7788);
	EXPECT_EQ(f.reg(KONAMI_S), 0x99aa);
	// the NMI is disarmed again
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), 0x4321);
}

TEST_F(KonamiCore, InfoAnswers)
{
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_CONTEXT_SIZE), int64_t(sizeof(konami_context)));
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_LINES), 2);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_ENDIANNESS), 1);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_MAX_INSTRUCTION_BYTES), 4);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_MIN_CYCLES), 1);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_MAX_CYCLES), 13);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), 16);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "KONAMI");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY), "KONAMI 5000x");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_VERSION), "1.0");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FILE), "src/emu/cpu/konami/konami.cpp");
	f.set_reg(KONAMI_CC, 0xd4);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "EF.I.Z..");
	f.set_reg(KONAMI_X, 0xbeef);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + KONAMI_X), "X:BEEF");
	f.set_reg(KONAMI_DP, 0x1ab);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + KONAMI_DP), "DP:AB");
	f.set_reg(KONAMI_PC, 0x12345);
	EXPECT_EQ(f.pc(), 0x2345);
}

TEST_F(KonamiCore, SetlnReachesTheInstalledCallback)
{
	f.poke(0x2000, { 0x5a });
	f.code(CODE, { 0x38, 0x05, 0x39, 0x07, 0x20, 0x00, NOP });   // SETLN #5; SETLN $2000
	EXPECT_EQ(f.step(), 2);                          // no callback: only the PC moves
	EXPECT_EQ(f.pc(), CODE + 2);
	EXPECT_EQ(cpunum_get_info_fct(0, KONAMI_SETLINES_CALLBACK), nullptr);

	cpunum_set_info_fct(0, KONAMI_SETLINES_CALLBACK, reinterpret_cast<genf *>(record_lines));
	EXPECT_EQ(cpunum_get_info_fct(0, KONAMI_SETLINES_CALLBACK), reinterpret_cast<genf *>(record_lines));
	f.m.set_pc(CODE);
	f.step();
	EXPECT_EQ(f.step(), 2 + 2);
	EXPECT_EQ(lines_seen, (std::vector<int>{ 0x05, 0x5a }));

	cpunum_set_info_fct(0, KONAMI_SETLINES_CALLBACK, nullptr);
	f.m.set_pc(CODE);
	f.step();
	EXPECT_EQ(lines_seen.size(), 2u);
}

TEST_F(KonamiCore, IdleLoopsEndTheSlice)
{
	// the budget left is dropped and the branch's own cycles are charged on top
	f.code(CODE, { 0x60, 0xfe });                   // BRA $
	EXPECT_EQ(f.run(1000), 1000 + 3);
	EXPECT_EQ(f.pc(), CODE);
	f.code(CODE, { 0x68, 0xff, 0xfd });             // LBRA $
	EXPECT_EQ(f.run(1000), 1000 + 5);
	EXPECT_EQ(f.pc(), CODE);
	// a branch elsewhere does not: BRA -3 lands on a NOP before it and loops on
	f.code(CODE + 1, { 0x60, 0xfd });
	f.poke(CODE, { NOP });
	EXPECT_GE(f.run(100), 100);
}

TEST_F(KonamiCore, IllegalOpcodesAreLoggedAndSkipped)
{
	f.code(CODE, { 0x00, 0x5d, 0xff, NOP });
	EXPECT_EQ(f.step(), 1);
	EXPECT_EQ(f.step(), 1);
	EXPECT_EQ(f.step(), 1);
	EXPECT_EQ(f.pc(), CODE + 3);
	EXPECT_NE(f.m.log.find("KONAMI: illegal opcode at 1001\n"), std::string::npos) << f.m.log;
	EXPECT_NE(f.m.log.find("KONAMI: illegal opcode at 1003\n"), std::string::npos);
	// a LEA has no direct or extended form
	f.m.log.clear();
	f.set_reg(KONAMI_X, 0x1111);
	f.code(CODE, { 0x08, 0x07, 0x22, 0x22, NOP });
	EXPECT_EQ(f.step(), 4 + 2);
	EXPECT_EQ(f.reg(KONAMI_X), 0x1111);
	EXPECT_EQ(f.pc(), CODE + 2);
	EXPECT_NE(f.m.log.find("KONAMI: illegal opcode at 1002\n"), std::string::npos);
}

class KonamiTwoCpus : public KonamiCore
{
protected:
	KonamiTwoCpus() : KonamiCore(2) {}
};

TEST_F(KonamiTwoCpus, EachCpuKeepsItsContextAndCallback)
{
	f.code(CODE, { 0x40, 0x11, 0x11, 0x38, 0x01, NOP }, 0);       // LDD #$1111; SETLN #1
	f.code(CODE, { 0x40, 0x22, 0x22, 0x38, 0x02, NOP }, 1);       // LDD #$2222; SETLN #2
	cpunum_set_info_fct(1, KONAMI_SETLINES_CALLBACK, reinterpret_cast<genf *>(record_lines));
	f.step(0);
	f.step(1);
	f.step(0);
	f.step(1);
	EXPECT_EQ(f.d(0), 0x1111);
	EXPECT_EQ(f.d(1), 0x2222);
	EXPECT_EQ(lines_seen, (std::vector<int>{ 2 })) << "only CPU 1 has a callback";
	// the core keeps no save-state items of its own
	EXPECT_TRUE(f.m.cpu_state_items(0).empty());
	EXPECT_TRUE(f.m.cpu_state_items(1).empty());
}

TEST_F(KonamiTwoCpus, IrqTakenOnContextLoadPushesIntoThatCpusMemory)
{
	f.m.set_pc(CODE, 0);
	f.m.set_pc(CODE + 0x10, 1);
	f.step(1);
	f.step(0);                                   // CPU 1's record now sits in its context block

	// a stored record with the IRQ held and I clear: loading it takes the IRQ
	konami_context *stored = static_cast<konami_context *>(cpunum_get_context_ptr(1));
	ASSERT_NE(stored, nullptr);
	stored->irq_state[KONAMI_IRQ_LINE] = 1;
	stored->cc = 0x00;
	cpuintrf_push_context(1);
	cpuintrf_pop_context();

	EXPECT_EQ(f.pc(1), IRQ_HANDLER);
	EXPECT_EQ(s(1), 0x5000 - 12);
	EXPECT_EQ(f.peek16(0x5000 - 2, 1), CODE + 0x11) << "the frame is in CPU 1's memory";
	EXPECT_EQ(f.peek(0x5000 - 12, 1), CC_E);
	for (uint16_t a = 0x5000 - 12; a < 0x5000; a++)
		EXPECT_EQ(f.peek(a, 0), 0) << "CPU 0's memory untouched at " << std::hex << a;
	EXPECT_EQ(f.pc(0), CODE + 1);
	EXPECT_EQ(s(0), 0x5000);
}

}   // namespace
