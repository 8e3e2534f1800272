// The 6805 family frame: the cycle table, reset per variant, latched requests with
// their priorities, vectors and costs, the acknowledge of the line taken, the stack
// window, S masking, busy loops, illegal opcodes, BIH/BIL, info texts and save states.
#include <string>
#include <vector>

#include "m6805test.h"

using namespace m6805test;

namespace {

constexpr uint16_t CODE = 0x0200;
constexpr uint8_t NOP = 0x9d, CLI = 0x9a, RTI = 0x80;
constexpr uint8_t CC_C = M6805_CC_C, CC_Z = M6805_CC_Z, CC_I = M6805_CC_I;

TEST(M6805Tables, CycleTableFollowsTheDocumentedCounts)
{
	int illegal = 0;
	for (int op = 0; op < 256; op++)
	{
		const int documented = documented_cycles(uint8_t(op));
		if (documented == 0)
			illegal++;
		// illegal opcodes are charged a minimum so that a run of them ends the call
		EXPECT_EQ(m6805_cycles[op], documented == 0 ? M6805_ILLEGAL_CYCLES : documented) << std::hex << op;
	}
	EXPECT_EQ(illegal, 49);
}

// Vectors of both layouts point at handlers: 0x0Fxx for the 12-bit parts (the memory
// system masks 0xFFFx to 0xFFx), 0x1FFx for the HD63705.
void place_vectors(cpu_fixture &f)
{
	const uint16_t vectors[] = { 0x0ffa, 0x0ff8, 0x0ffc, 0x1ff8, 0x1fec, 0x1fea, 0x1ff6, 0x1ff4, 0x1ff2, 0x1ff0, 0x1fee, 0x1ffc, 0x1ffa };
	for (uint16_t v : vectors)
	{
		const uint16_t handler = uint16_t(0x0400 + (v & 0xff) * 4);      // distinct per vector
		f.poke(v, { uint8_t(handler >> 8), uint8_t(handler) });
		for (int i = 0; i < 4; i++)
			f.poke(uint16_t(handler + i), { NOP });
	}
}

uint16_t handler_for(uint16_t vector) { return uint16_t(0x0400 + (vector & 0xff) * 4); }

class M6805Variants : public testing::TestWithParam<int>
{
};

TEST_P(M6805Variants, ResetState)
{
	cpu_fixture f(GetParam());
	f.poke(0x0ffe, { 0x03, 0x21 });
	f.poke(0x1ffe, { 0x04, 0x56 });
	f.set_reg(M6805_A, 0x12);
	f.set_reg(M6805_CC, 0xff);
	f.m.reset_cpu();
	EXPECT_EQ(f.cc(), CC_I);
	EXPECT_EQ(f.reg(M6805_A), 0);
	EXPECT_EQ(f.reg(M6805_X), 0);
	const bool hd = GetParam() == CPU_HD63705;
	EXPECT_EQ(f.s(), hd ? 0x17f : 0x7f);
	EXPECT_EQ(f.pc(), hd ? 0x0456 : 0x0321);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + M6805_S), hd ? "S:17F" : "S:7F");
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), hd ? 16 : 12);
}

TEST_P(M6805Variants, StackWindowWrapsAndSetInfoMasksS)
{
	cpu_fixture f(GetParam());
	const bool hd = GetParam() == CPU_HD63705;
	const uint16_t low = hd ? 0x100 : 0x60, top = hd ? 0x17f : 0x7f;
	f.set_reg(M6805_S, 0xffff);
	EXPECT_EQ(f.s(), top);
	f.set_reg(M6805_S, 0);
	EXPECT_EQ(f.s(), low);
	// BSR with S at the bottom of the window: the high byte lands at the top
	f.code(CODE, { 0xad, 0x10 });
	f.step();
	EXPECT_EQ(f.peek(low), (CODE + 2) & 0xff);
	EXPECT_EQ(f.peek(top), (CODE + 2) >> 8);
	EXPECT_EQ(f.s(), top - 1);
	// RTS pulls back across the wrap
	f.poke(CODE + 0x12, { 0x81 });
	f.step();
	EXPECT_EQ(f.pc(), CODE + 2);
	EXPECT_EQ(f.s(), low);
	// RSP
	f.code(CODE, { 0x9c });
	f.step();
	EXPECT_EQ(f.s(), top);
}

TEST_P(M6805Variants, BrsetToItselfEndsTheCall)
{
	cpu_fixture f(GetParam());
	f.poke(0x0040, { 0x08 });
	f.code(CODE, { 0x06, 0x40, 0xfd });                       // BRSET3 $40,*
	EXPECT_EQ(f.run(1000), 1010);
	EXPECT_EQ(f.pc(), CODE);
	EXPECT_EQ(f.cc() & CC_C, CC_C);
	f.code(CODE, { 0x07, 0x40, 0xfd });                       // BRCLR3 falls through, C = 1
	EXPECT_EQ(f.step(), 10);
	EXPECT_EQ(f.pc(), CODE + 3);
	EXPECT_EQ(f.cc() & CC_C, CC_C);
	f.code(CODE, { 0x20, 0xfe });                             // BRA *
	EXPECT_EQ(f.run(1000), 1004);
	f.set_reg(M6805_CC, CC_I);
	f.code(CODE, { 0x27, 0xfe });                             // BEQ * with Z clear falls through
	EXPECT_EQ(f.step(), 4);
	EXPECT_EQ(f.pc(), CODE + 2);
	f.set_reg(M6805_CC, CC_I | CC_Z);
	f.code(CODE, { 0x27, 0xfe });
	EXPECT_EQ(f.run(1000), 1004);
}

TEST_P(M6805Variants, IllegalOpcodesAreLoggedAndCostCycles)
{
	cpu_fixture f(GetParam());
	for (uint8_t op : { 0x42, 0x8e, 0x9e })
	{
		f.m.log.clear();
		f.code(CODE, { op, NOP });
		EXPECT_EQ(f.run(0), M6805_ILLEGAL_CYCLES);
		EXPECT_EQ(f.pc(), CODE + 1);
		EXPECT_NE(f.m.log.find("M6805: illegal opcode"), std::string::npos);
	}
	// memory full of illegal opcodes: the call still ends
	for (uint16_t a = 0; a < 0x1000; a++)
		f.poke(a, { 0x42 });
	f.m.set_pc(0x0100);
	EXPECT_EQ(f.run(100), 100);
	EXPECT_EQ(f.pc(), 0x0100 + 100 / M6805_ILLEGAL_CYCLES);
}

TEST_P(M6805Variants, SaveStateRoundTrip)
{
	cpu_fixture f(GetParam());
	f.set_reg(M6805_A, 0x12);
	f.set_reg(M6805_X, 0x34);
	f.set_reg(M6805_CC, 0xe9);
	f.m.set_pc(0x0345);
	f.line(0, LINE_ASSERT);
	const std::vector<uint8_t> image = f.m.save_cpu_state();
	f.m.reset_cpu();
	f.m.load_cpu_state(image);
	EXPECT_EQ(f.reg(M6805_A), 0x12);
	EXPECT_EQ(f.reg(M6805_X), 0x34);
	EXPECT_EQ(f.cc(), 0xe9);
	EXPECT_EQ(f.pc(), 0x0345);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 0), 1);
	const char *module = GetParam() == CPU_M6805 ? "m6805" : GetParam() == CPU_M68705 ? "m68705" : "hd63705";
	bool found = false;
	for (const std::string &key : f.m.cpu_state_items())
		if (key.find(module) != std::string::npos && key.find("pending_interrupts") != std::string::npos)
			found = true;
	EXPECT_TRUE(found) << module;
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "???.I..C");
}

// A request latched while I is set costs 11 cycles before every instruction until CLI;
// then it is taken at once and costs 11 once more.
TEST_P(M6805Variants, MaskedRequestCostsElevenCyclesPerInstruction)
{
	cpu_fixture f(GetParam());
	place_vectors(f);
	f.code(CODE, { NOP, NOP, CLI, NOP });
	f.line(0, LINE_ASSERT);
	f.line(0, LINE_ASSERT);                                   // no change: one request
	f.line(0, LINE_CLEAR);                                    // clearing keeps the latch
	EXPECT_EQ(f.step(), 11 + 2);
	EXPECT_EQ(f.step(), 11 + 2);
	EXPECT_EQ(f.step(), 11 + 2);                              // CLI
	EXPECT_EQ(f.pc(), CODE + 3);
	EXPECT_EQ(f.step(), 11 + 2);                              // taken, then the handler's first NOP
	const uint16_t vector = GetParam() == CPU_HD63705 ? 0x1ff8 : 0x0ffa;
	EXPECT_EQ(f.pc(), handler_for(vector) + 1);
	EXPECT_EQ(f.cc() & CC_I, CC_I);
	EXPECT_EQ(f.step(), 2) << "a second request was latched";
}

// BIL branches while the tested line is asserted, masked request or not: input line 0,
// or the NMI line on the HD63705.
TEST_P(M6805Variants, BilAndBihFollowTheLineState)
{
	cpu_fixture f(GetParam());
	const bool hd = GetParam() == CPU_HD63705;
	f.code(CODE, { 0x2e, 0x10 });                             // BIL, nothing asserted
	f.step();
	EXPECT_EQ(f.pc(), CODE + 2);
	f.line(0, LINE_ASSERT);                                   // latched and masked
	f.code(CODE, { 0x2e, 0x10 });
	EXPECT_EQ(f.step(), 11 + 4);
	EXPECT_EQ(f.pc(), hd ? CODE + 2 : CODE + 0x12);
	f.code(CODE, { 0x2f, 0x10 });                             // BIH
	f.step();
	EXPECT_EQ(f.pc(), hd ? CODE + 0x12 : CODE + 2);
}

INSTANTIATE_TEST_SUITE_P(Types, M6805Variants, testing::Values(int(CPU_M6805), int(CPU_M68705), int(CPU_HD63705)),
                         [](const testing::TestParamInfo<int> &info) {
	                         return info.param == CPU_M6805 ? "M6805" : info.param == CPU_M68705 ? "M68705" : "HD63705";
                         });

TEST(M6805Interrupts, M68705TakesLineZeroThenLineOne)
{
	cpu_fixture f(CPU_M68705);
	place_vectors(f);
	f.poke(handler_for(0x0ffa), { RTI });
	f.code(CODE, { CLI, NOP, NOP });
	f.line(0, LINE_ASSERT);
	f.line(1, LINE_ASSERT);
	f.step();                                                 // masked: CLI
	EXPECT_EQ(f.step(), 11 + 9);                              // line 0, then its RTI
	EXPECT_EQ(f.pc(), CODE + 1);
	EXPECT_EQ(f.step(), 11 + 2);                              // line 1 after I cleared by RTI
	EXPECT_EQ(f.pc(), handler_for(0x0ff8) + 1);
}

TEST(M6805Interrupts, M6805IgnoresLineOne)
{
	cpu_fixture f(CPU_M6805);
	place_vectors(f);
	f.code(CODE, { CLI, NOP, NOP });
	f.line(1, LINE_ASSERT);
	f.step();
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.pc(), CODE + 2);
}

TEST(M6805Interrupts, Hd63705Priorities)
{
	struct prio_case { std::vector<int> lines; uint16_t vector; };
	const prio_case cases[] =
	{
		{ { 2, 7 }, 0x1fea }, { { 0, 1 }, 0x1ff8 }, { { 1, 2 }, 0x1fec }, { { 3, 6 }, 0x1ff4 },
		{ { 4, 5, 6 }, 0x1ff2 }, { { 5, 6 }, 0x1ff0 }, { { 6 }, 0x1fee },
	};
	for (const prio_case &c : cases)
	{
		cpu_fixture f(CPU_HD63705);
		place_vectors(f);
		f.code(CODE, { CLI, NOP });
		for (int l : c.lines)
			f.line(l, LINE_ASSERT);
		f.step();
		f.step();
		EXPECT_EQ(f.pc(), handler_for(c.vector) + 1) << "first line " << c.lines[0];
	}
}

TEST(M6805Interrupts, Hd63705NmiIgnoresTheMask)
{
	cpu_fixture f(CPU_HD63705);
	place_vectors(f);
	f.code(CODE, { NOP, NOP });
	f.line(LINE_NMI, LINE_ASSERT);
	f.line(0, LINE_ASSERT);
	EXPECT_EQ(f.step(), 11 + 2);
	EXPECT_EQ(f.pc(), handler_for(0x1ffc) + 1);
	EXPECT_EQ(f.s(), 0x17f - 5);
	EXPECT_EQ(f.peek(0x17f), (CODE) & 0xff);                  // PC low pushed first
	EXPECT_EQ(f.peek(0x17b), CC_I);                           // CC last
	EXPECT_EQ(f.step(), 11 + 2) << "the masked request waits and costs";
}

// The acknowledge goes to the line taken, so a line held until acknowledged is released.
TEST(M6805Interrupts, HeldLineIsReleasedWhenTaken)
{
	cpu_fixture f(CPU_HD63705);
	place_vectors(f);
	f.code(CODE, { CLI, NOP, NOP });
	f.line(3, LINE_HOLD);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 3), 1);
	f.step();
	f.step();
	EXPECT_EQ(f.pc(), handler_for(0x1ff4) + 1);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + 3), 0);
	// and the NMI line
	f.line(LINE_NMI, LINE_HOLD);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI), 1);
	f.step();
	EXPECT_EQ(f.pc(), handler_for(0x1ffc) + 1);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI), 0);
}

TEST(M6805Interrupts, SwiVectorsPerVariant)
{
	for (int type : { int(CPU_M6805), int(CPU_HD63705) })
	{
		cpu_fixture f(type);
		place_vectors(f);
		f.set_reg(M6805_CC, 0xe0);
		f.code(CODE, { 0x83 });
		EXPECT_EQ(f.step(), 11);
		EXPECT_EQ(f.pc(), handler_for(type == CPU_HD63705 ? 0x1ffa : 0x0ffc));
		EXPECT_EQ(f.cc(), 0xe0 | CC_I);
		f.poke(f.pc(), { RTI });
		f.step();
		EXPECT_EQ(f.pc(), CODE + 1);
		EXPECT_EQ(f.cc(), 0xe0);
	}
}

TEST(M6805Addressing, IndexedOffsetsDoNotWrapToEightBits)
{
	cpu_fixture f(CPU_HD63705);
	f.poke(0x01fe, { 0x5a });
	f.poke(0x0001, { 0xa5 });
	f.set_reg(M6805_X, 0xff);
	f.code(CODE, { 0xe6, 0xff });                             // LDA $FF,X
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.reg(M6805_A), 0x5a);
	f.set_reg(M6805_X, 0x02);
	f.code(CODE, { 0xd6, 0xff, 0xff });                       // LDA $FFFF,X
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.reg(M6805_A), 0xa5);
}

TEST(M6805Addressing, MemoryAccessesOfClrTstAndInc)
{
	// everything from 0x0100 up is served by handlers that record each access
	cpu_fixture f(CPU_HD63705, 0x0100);
	std::string trace;
	f.m.mem_read = [&](uint32_t offset) { trace += "R" + std::to_string(offset) + " "; return uint8_t(0x77); };
	f.m.mem_write = [&](uint32_t offset, uint8_t data) { trace += "W" + std::to_string(offset) + ":" + std::to_string(data) + " "; };
	f.set_reg(M6805_X, 0x20);
	f.code(0x0080, { 0x6f, 0xff, 0x6d, 0xff, 0x6c, 0xff });   // CLR $FF,X; TST $FF,X; INC $FF,X
	EXPECT_EQ(f.step(), 7);
	EXPECT_EQ(f.step(), 7);
	EXPECT_EQ(f.step(), 7);
	EXPECT_EQ(trace, "W31:0 R31 R31 W31:120 ");
}

}   // namespace
