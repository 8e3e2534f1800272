// The 6800 family frame: info functions, reset, NMI/IRQ entry and priorities, WAI and
// SLP, the instruction run after TAP/CLI/SEI (by iteration), illegal opcodes and TRAP,
// the idling branch, owed cycles, the opcode fetch wrap, instruction edge cases and save
// states of every type.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "m6800test.h"

using namespace m6800test;

namespace {

constexpr uint16_t CODE = 0x1000;
constexpr uint16_t STACK = 0x7000;
constexpr uint16_t NMI_HANDLER = 0x3000, IRQ_HANDLER = 0x3100, TRAP_HANDLER = 0x3200, OCI_HANDLER = 0x3300;
constexpr uint16_t ICI_HANDLER = 0x3400, SWI_HANDLER = 0x3500, TOI_HANDLER = 0x3600;
constexpr uint8_t I = M6800_CC_I;

std::vector<int> acknowledged;
int record_ack(int line)
{
	acknowledged.push_back(line);
	return 0;
}

class M6800Core : public ::testing::Test
{
protected:
	explicit M6800Core(int type = CPU_M6800) : f(type)
	{
		f.poke16(0xfffc, NMI_HANDLER);
		f.poke16(0xfff8, IRQ_HANDLER);
		f.poke16(0xffee, TRAP_HANDLER);
		f.poke16(0xfff4, OCI_HANDLER);
		f.poke16(0xfff6, ICI_HANDLER);
		f.poke16(0xfffa, SWI_HANDLER);
		f.poke16(0xfff2, TOI_HANDLER);
		for (uint16_t h : { NMI_HANDLER, IRQ_HANDLER, TRAP_HANDLER, OCI_HANDLER, ICI_HANDLER, SWI_HANDLER, TOI_HANDLER })
			f.poke(h, { 0x01, 0x01, 0x01, 0x01 });            // NOPs
		f.set_reg(M6800_S, STACK);
		acknowledged.clear();
		cpu_set_irq_callback(0, record_ack);
	}

	cpu_fixture f;
};

class Hd63701Core : public M6800Core
{
protected:
	Hd63701Core() : M6800Core(CPU_HD63701) {}
};

// Seven types: name, execute function, init, I/O space and internal map.
struct type_case
{
	int type;
	const char *name;
	void *execute;
	void *init;
	bool io;
	bool internal_map;
};

void PrintTo(const type_case &c, std::ostream *os) { *os << c.name; }

class M6800Types : public ::testing::TestWithParam<type_case> {};

TEST_P(M6800Types, InfoFunctionAnswers)
{
	const type_case &t = GetParam();
	cpuintrf_startup(nullptr);                          // the type table, without a machine
	EXPECT_STREQ(cputype_get_info_string(t.type, CPUINFO_STR_NAME), t.name);
	EXPECT_STREQ(cputype_get_info_string(t.type, CPUINFO_STR_CORE_FAMILY), "Motorola 6800");
	EXPECT_STREQ(cputype_get_info_string(t.type, CPUINFO_STR_CORE_VERSION), "1.1");
	EXPECT_STREQ(cputype_get_info_string(t.type, CPUINFO_STR_CORE_FILE), "src/emu/cpu/m6800/m6800");
	EXPECT_EQ(reinterpret_cast<void *>(cputype_get_info_fct(t.type, CPUINFO_PTR_EXECUTE)), t.execute);
	EXPECT_EQ(reinterpret_cast<void *>(cputype_get_info_fct(t.type, CPUINFO_PTR_INIT)), t.init);
	EXPECT_EQ(cputype_get_info_int(t.type, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO), t.io ? 8 : 0);
	EXPECT_EQ(cputype_get_info_int(t.type, CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO), t.io ? 9 : 0);
	EXPECT_EQ(cputype_get_info_fct(t.type, CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM) != nullptr, t.internal_map);
	EXPECT_EQ(cputype_get_info_int(t.type, CPUINFO_INT_INPUT_LINES), 2);
	EXPECT_EQ(cputype_get_info_int(t.type, CPUINFO_INT_ENDIANNESS), 1);
	EXPECT_EQ(cputype_get_info_int(t.type, CPUINFO_INT_MAX_CYCLES), 12);
	EXPECT_EQ(cputype_get_info_int(t.type, CPUINFO_INT_MAX_INSTRUCTION_BYTES), 4);
	EXPECT_EQ(cputype_get_info_fct(t.type, CPUINFO_PTR_BURN), nullptr);
}

// Every type saves its 38 items and restores registers and peripheral state.
TEST_P(M6800Types, SaveStateRoundTrip)
{
	cpu_fixture f(GetParam().type);
	const std::vector<std::string> items = f.m.cpu_state_items();
	EXPECT_EQ(items.size(), 38u);
	f.set_reg(M6800_A, 0x12);
	f.set_reg(M6800_B, 0x34);
	f.set_reg(M6800_X, 0x5678);
	f.set_reg(M6800_S, 0x6000);
	f.set_reg(M6800_CC, 0xc5);
	f.code(CODE, { 0x01, 0x01, 0x01 });
	f.step();
	const std::vector<uint8_t> image = f.m.save_cpu_state();
	f.m.reset_cpu();
	f.set_reg(M6800_A, 0);
	f.set_reg(M6800_X, 0);
	f.m.load_cpu_state(image);
	EXPECT_EQ(f.a(), 0x12);
	EXPECT_EQ(f.b(), 0x34);
	EXPECT_EQ(f.x(), 0x5678);
	EXPECT_EQ(f.s(), 0x6000);
	EXPECT_EQ(f.cc(), 0xc5);
	EXPECT_EQ(f.pc(), CODE + 1);
	bool found = false;
	for (const std::string &key : items)
		found = found || key.find("m6800.counter.d") != std::string::npos;
	EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(All, M6800Types, ::testing::Values(
	type_case{ CPU_M6800, "M6800", reinterpret_cast<void *>(m6800_execute), reinterpret_cast<void *>(m6800_init), false, false },
	type_case{ CPU_M6801, "M6801", reinterpret_cast<void *>(m6803_execute), reinterpret_cast<void *>(m6801_init), true, false },
	type_case{ CPU_M6802, "M6802", reinterpret_cast<void *>(m6800_execute), reinterpret_cast<void *>(m6802_init), false, false },
	type_case{ CPU_M6803, "M6803", reinterpret_cast<void *>(m6803_execute), reinterpret_cast<void *>(m6803_init), true, true },
	type_case{ CPU_M6808, "M6808", reinterpret_cast<void *>(m6800_execute), reinterpret_cast<void *>(m6808_init), false, false },
	type_case{ CPU_HD63701, "HD63701", reinterpret_cast<void *>(hd63701_execute), reinterpret_cast<void *>(hd63701_init), true, false },
	type_case{ CPU_NSC8105, "NSC8105", reinterpret_cast<void *>(nsc8105_execute), reinterpret_cast<void *>(nsc8105_init), false, false }),
	[](const ::testing::TestParamInfo<type_case> &p) { return std::string(p.param.name); });

TEST_F(M6800Core, FlagsAndRegisterTexts)
{
	f.set_reg(M6800_CC, 0xd5);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "??.I.Z.C");
	f.set_reg(M6800_X, 0xbeef);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6800_X), "X:BEEF");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6800_CC), "CC:D5");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6800_WAI_STATE), "WAI:0");
}

TEST_F(M6800Core, ResetSetsIAndLoadsTheVector)
{
	f.poke16(0xfffe, 0x2345);
	f.set_reg(M6800_A, 0x11);
	f.set_reg(M6800_B, 0x22);
	f.set_reg(M6800_X, 0x3344);
	f.set_reg(M6800_CC, 0x00);
	f.m.reset_cpu();
	EXPECT_EQ(f.pc(), 0x2345);
	EXPECT_EQ(f.cc() & I, I);
	EXPECT_EQ(f.a(), 0x11);
	EXPECT_EQ(f.b(), 0x22);
	EXPECT_EQ(f.x(), 0x3344);
	EXPECT_EQ(f.s(), STACK);
}

TEST_F(M6800Core, SetInfoPcSelectorsMoveThePc)
{
	for (uint32_t selector : { uint32_t(CPUINFO_INT_PC), uint32_t(CPUINFO_INT_REGISTER + M6800_PC) })
	{
		f.poke(0x4000, { 0x86, 0x42 });                    // LDAA #$42
		f.m.set_info(selector, 0x14000);                   // the low 16 bits
		EXPECT_EQ(f.pc(), 0x4000);
		f.step();
		EXPECT_EQ(f.a(), 0x42);
		f.set_reg(M6800_A, 0);
	}
}

TEST_F(M6800Core, NmiEntersOnceOnTheAssertingEdge)
{
	f.code(CODE, { 0x01, 0x01 });
	f.set_reg(M6800_X, 0xabcd);
	f.set_reg(M6800_A, 0x11);
	f.set_reg(M6800_B, 0x22);
	f.set_reg(M6800_CC, 0xd0);
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), NMI_HANDLER);
	// PC low first at S: the frame from the top is PC low, PC high, X low, X high, A, B, CC
	EXPECT_EQ(f.peek(STACK), CODE & 0xff);
	EXPECT_EQ(f.peek(STACK - 1), CODE >> 8);
	EXPECT_EQ(f.peek(STACK - 2), 0xcd);
	EXPECT_EQ(f.peek(STACK - 3), 0xab);
	EXPECT_EQ(f.peek(STACK - 4), 0x11);
	EXPECT_EQ(f.peek(STACK - 5), 0x22);
	EXPECT_EQ(f.peek(STACK - 6), 0xd0);
	EXPECT_EQ(f.s(), STACK - 7);
	EXPECT_EQ(f.run(1), 12 + 2) << "the entry's 12 cycles are owed to the next call";
	f.line(LINE_NMI, LINE_ASSERT);                        // no new edge
	f.line(LINE_NMI, LINE_CLEAR);
	EXPECT_EQ(f.s(), STACK - 7);
	EXPECT_TRUE(acknowledged.empty()) << "NMI is not acknowledged";
}

TEST_F(M6800Core, InterruptDuringWaiCostsFourAndPushesNothingMore)
{
	f.set_reg(M6800_CC, 0x00);
	f.code(CODE, { 0x3e });                               // WAI
	EXPECT_EQ(f.run(100), 100 + 9) << "idles to the budget, then its own count";
	EXPECT_EQ(f.reg(M6800_WAI_STATE), M6800_STATE_WAI);
	EXPECT_EQ(f.s(), STACK - 7);
	EXPECT_EQ(f.run(50), 50) << "waiting spends the budget";
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.pc(), NMI_HANDLER);
	EXPECT_EQ(f.s(), STACK - 7);
	EXPECT_EQ(f.reg(M6800_WAI_STATE), 0);
	EXPECT_EQ(f.run(1), 4 + 2);
}

TEST_F(M6800Core, MaskedIrqIsTakenAfterTheInstructionFollowingCli)
{
	f.set_reg(M6800_CC, I);
	f.code(CODE, { 0x01, 0x0e, 0x86, 0x42, 0x01 });       // NOP; CLI; LDAA #$42; NOP
	f.line(M6800_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE) << "masked";
	f.step();
	EXPECT_EQ(f.step(), 2 + 2 + 12) << "CLI, the LDAA run with it, and the entry";
	EXPECT_EQ(f.a(), 0x42);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(f.peek16(uint16_t(f.s() + 6)), CODE + 4) << "return address after the LDAA";
	ASSERT_EQ(acknowledged.size(), 1u);
	EXPECT_EQ(acknowledged[0], M6800_IRQ_LINE);
}

TEST_F(M6800Core, IrqAfterTapIsTakenAfterTheNextInstruction)
{
	f.set_reg(M6800_CC, I);
	f.set_reg(M6800_A, 0x00);
	f.code(CODE, { 0x06, 0xc6, 0x33, 0x01 });             // TAP; LDAB #$33; NOP
	f.line(M6800_IRQ_LINE, LINE_ASSERT);
	f.step();
	EXPECT_EQ(f.b(), 0x33);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(f.peek16(uint16_t(f.s() + 6)), CODE + 3);
}

TEST_F(M6800Core, SeiBlocksFromTheFollowingInstruction)
{
	f.set_reg(M6800_CC, 0);
	f.code(CODE, { 0x0f, 0x01, 0x01 });                   // SEI; NOP
	f.step();
	f.line(M6800_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE + 2);
}

// A long run of TAP, CLI and SEI is walked without recursion and ends within the
// budget; the instruction still owed runs first in the next call.
TEST_F(M6800Core, TapChainsIterateAndStopAtTheBudget)
{
	for (uint32_t a = 0x0100; a < 0xff00; a++)
		f.m.ram()[a] = (a % 3 == 0) ? 0x06 : (a % 3 == 1) ? 0x0e : 0x0f;
	f.set_reg(M6800_A, I);                                // TAP keeps I set
	f.m.set_pc(0x0100);
	const int ran = f.run(1000);
	EXPECT_GE(ran, 1000);
	EXPECT_LT(ran, 1000 + 10);
	EXPECT_EQ(f.pc(), 0x0100 + ran / 2) << "2 cycles per instruction";
	const uint16_t pc = f.pc();
	const int next = f.run(10);
	EXPECT_GE(next, 10);
	EXPECT_LT(next, 20);
	EXPECT_EQ(f.pc(), pc + next / 2) << "the owed instruction ran first";
}

TEST_F(M6800Core, OutOfLineInstructionIsChargedAsInTheLoop)
{
	f.code(CODE, { 0x0f, 0x02, 0x01 });                   // SEI; illegal 0x02
	EXPECT_EQ(f.step(), 2 + 99);
	EXPECT_EQ(f.pc(), CODE + 2);
	EXPECT_NE(f.m.log.find("M6808: illegal opcode: address 1001, op 02"), std::string::npos) << f.m.log;
}

TEST_F(M6800Core, IllegalOpcodeIsLoggedAndSkipped)
{
	f.code(0x1234, { 0x02 });
	EXPECT_EQ(f.step(), 99);
	EXPECT_EQ(f.pc(), 0x1235);
	EXPECT_NE(f.m.log.find("M6808: illegal opcode: address 1234, op 02\n"), std::string::npos) << f.m.log;
}

TEST_F(Hd63701Core, IllegalOpcodeTraps)
{
	f.code(0x1234, { 0x00 });
	EXPECT_EQ(f.step(), 99 + 12);
	EXPECT_EQ(f.pc(), TRAP_HANDLER);
	EXPECT_EQ(f.peek16(uint16_t(f.s() + 6)), 0x1235);
	EXPECT_NE(f.m.log.find("M6808: illegal opcode: address 1234, op 00\n"), std::string::npos) << f.m.log;
}

TEST_F(Hd63701Core, SleepIdlesAndWakesWithoutAFrame)
{
	f.set_reg(M6800_CC, 0);
	f.code(CODE, { 0x1a, 0x01 });                         // SLP
	EXPECT_EQ(f.run(200), 200 + 4);
	EXPECT_EQ(f.reg(M6800_WAI_STATE), M6800_STATE_SLP);
	EXPECT_EQ(f.run(100), 100);
	f.line(M6800_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.pc(), IRQ_HANDLER);
	EXPECT_EQ(f.s(), STACK) << "nothing stacked";
	EXPECT_EQ(f.run(1), 1) << "no cycles owed out of SLP";
}

TEST_F(M6800Core, BranchToItselfIdlesToTheBudget)
{
	f.code(CODE, { 0x20, 0xfe });
	EXPECT_EQ(f.run(1000), 1004);
	EXPECT_EQ(f.pc(), CODE);
}

TEST_F(M6800Core, BudgetBelowOwedCyclesStillRunsOneInstruction)
{
	f.set_reg(M6800_CC, 0);
	f.code(CODE, { 0x01 });
	f.poke(NMI_HANDLER, { 0x86, 0x01 });                  // LDAA #1
	f.line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(f.run(5), 12 + 2);
	EXPECT_EQ(f.a(), 1);
}

TEST_F(M6800Core, OpcodeFetchWrapsToZero)
{
	f.code(0xffff, { 0x01 });
	f.poke(0x0000, { 0x86, 0x42 });
	f.step();
	EXPECT_EQ(f.pc(), 0x0000);
	f.step();
	EXPECT_EQ(f.a(), 0x42);
}

// Instruction edge cases: opcode bytes, A and CC in, the flags and result out.
struct alu_case
{
	const char *what;
	std::vector<uint8_t> code;
	uint8_t a_in, cc_in;
	uint8_t a_out, cc_out;
};

void PrintTo(const alu_case &c, std::ostream *os) { *os << c.what; }

class M6800Alu : public ::testing::TestWithParam<alu_case> {};

TEST_P(M6800Alu, ResultAndFlags)
{
	const alu_case &c = GetParam();
	cpu_fixture f(CPU_M6800);
	for (size_t i = 0; i < c.code.size(); i++)
		f.poke(uint16_t(CODE + i), { c.code[i] });
	f.m.set_pc(CODE);
	f.set_reg(M6800_A, c.a_in);
	f.set_reg(M6800_CC, c.cc_in);
	f.step();
	EXPECT_EQ(f.a(), c.a_out) << c.what;
	EXPECT_EQ(f.cc(), c.cc_out) << c.what;
}

constexpr uint8_t H = 0x20, N = 8, Z = 4, V = 2, C = 1;

INSTANTIATE_TEST_SUITE_P(EdgeCases, M6800Alu, ::testing::Values(
	alu_case{ "ADDA $80+$80", { 0x8b, 0x80 }, 0x80, 0, 0x00, Z | V | C },
	alu_case{ "SUBA 0-1 keeps H", { 0x80, 0x01 }, 0x00, H, 0xff, H | N | C },
	alu_case{ "NEGA $80", { 0x40 }, 0x80, 0, 0x80, N | V | C },
	alu_case{ "NEGA 0", { 0x40 }, 0x00, C, 0x00, Z },
	alu_case{ "DECA $80 keeps C", { 0x4a }, 0x80, C, 0x7f, V | C },
	alu_case{ "INCA $7F keeps C", { 0x4c }, 0x7f, C, 0x80, N | V | C },
	alu_case{ "LSRA keeps V", { 0x44 }, 0x01, V, 0x00, Z | V | C },
	alu_case{ "RORA keeps V", { 0x46 }, 0x02, V | C, 0x81, N | V },
	alu_case{ "ASRA keeps V", { 0x47 }, 0x80, V, 0xc0, N | V },
	alu_case{ "ASLA V = b7^b6", { 0x48 }, 0xc0, 0, 0x80, N | C },
	alu_case{ "ROLA V = b7^b6", { 0x49 }, 0x40, C, 0x81, N | V },
	alu_case{ "DAA $0A", { 0x19 }, 0x0a, 0, 0x10, 0 },
	alu_case{ "DAA keeps C", { 0x19 }, 0x12, C, 0x72, C },
	alu_case{ "COMA sets C", { 0x43 }, 0x0f, V, 0xf0, N | C },
	alu_case{ "TPA", { 0x07 }, 0x00, 0xd5, 0xd5, 0xd5 },
	alu_case{ "STAA immediate stores over its operand", { 0x87, 0x00 }, 0x99, 0, 0x99, N }));

TEST_F(M6800Core, StaaImmediateWritesItsOperandByte)
{
	f.set_reg(M6800_A, 0x5c);
	f.code(CODE, { 0x87, 0x00 });
	EXPECT_EQ(f.step(), 99);
	EXPECT_EQ(f.peek(CODE + 1), 0x5c);
	EXPECT_EQ(f.pc(), CODE + 2);
}

TEST_F(M6800Core, CpxKeepsCarryOnThe6800)
{
	f.set_reg(M6800_X, 0x0001);
	f.set_reg(M6800_CC, 0);
	f.code(CODE, { 0x8c, 0x00, 0x02 });
	f.step();
	EXPECT_EQ(f.cc() & (N | C), N);
}

TEST(M6800Instructions, CpxSetsCarryOnThe6803AndHd63701)
{
	for (int type : { CPU_M6803, CPU_HD63701 })
	{
		cpu_fixture f(type);
		f.set_reg(M6800_X, 0x0001);
		f.set_reg(M6800_CC, 0);
		f.code(CODE, { 0x8c, 0x00, 0x02 });
		f.step();
		EXPECT_EQ(f.cc() & (N | C), N | C) << type;
	}
}

TEST_F(M6800Core, JsrIndexedWrapsAndPshxOrder)
{
	f.set_reg(M6800_X, 0xfff0);
	f.code(CODE, { 0xad, 0x20 });                         // JSR $20,X
	f.step();
	EXPECT_EQ(f.pc(), 0x0010);
	EXPECT_EQ(f.peek16(STACK - 1), CODE + 2);
}

TEST(M6800Instructions, PshxPulxPlaces)
{
	cpu_fixture f(CPU_M6803);
	f.set_reg(M6800_S, STACK);
	f.set_reg(M6800_X, 0x1234);
	f.code(CODE, { 0x3c, 0xce, 0x00, 0x00, 0x38 });       // PSHX; LDX #0; PULX
	f.step();
	EXPECT_EQ(f.peek(STACK), 0x34);
	EXPECT_EQ(f.peek(STACK - 1), 0x12);
	f.step();
	f.step();
	EXPECT_EQ(f.x(), 0x1234);
	EXPECT_EQ(f.s(), STACK);
}

TEST(M6800Instructions, Nsc8105OwnInstructions)
{
	cpu_fixture f(CPU_NSC8105);
	f.set_reg(M6800_X, 0x00ff);
	f.set_reg(M6800_CC, C);
	f.code(CODE, { 0xec, 0x01, 0xfc, 0x20, 0x00, 0x80, 0x02 });   // ADCX #1; ADDX $2000; NEGA
	f.poke16(0x2000, 0x8000);
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.x(), 0x0101);
	EXPECT_EQ(f.cc() & (H | C), H | C) << "carry out of bit 8";
	EXPECT_EQ(f.step(), 4);
	EXPECT_EQ(f.x(), 0x8101);
	EXPECT_EQ(f.cc() & (N | V | C), N);
	f.set_reg(M6800_A, 0x01);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.a(), 0xff);
}

TEST(M6800Instructions, Hd63701Additions)
{
	cpu_fixture f(CPU_HD63701);
	f.set_reg(M6800_S, STACK);
	f.poke(STACK + 1, { 0x40 });
	f.set_reg(M6800_X, 0x1000);
	f.set_reg(M6800_A, 0x12);
	f.set_reg(M6800_B, 0x34);
	f.code(CODE, { 0x12, 0x13, 0x18, 0x7b, 0x0f, 0x90 });  // ADXS; ADXS; XGDX; TIM #$0f,$90
	f.poke(0x90, { 0xf0 });
	EXPECT_EQ(f.step(), 99);
	EXPECT_EQ(f.step(), 99);
	EXPECT_EQ(f.x(), 0x1080);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.x(), 0x1234);
	EXPECT_EQ(f.a(), 0x10);
	EXPECT_EQ(f.step(), 4);
	EXPECT_EQ(f.cc() & (N | Z), Z);
	EXPECT_EQ(f.peek(0x90), 0xf0);
}

}   // namespace
