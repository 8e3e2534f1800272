// The MCS-48: info answers, instructions as a table of cases, jumps across pages, the
// timer and event counter, nested calls, the idle-loop rule, both interrupts, undefined
// opcodes, masking of SP and the register pointer, and save states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cpu/i8039/i8039.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "mcs48asm.h"

namespace {

class I8039Test : public testing::Test
{
protected:
	void TearDown() override
	{
		if (m)
			m->stop();
		delete m;
		m = nullptr;
	}

	flat_machine &machine(int type = CPU_I8039, int cpucount = 1)
	{
		m = new flat_machine(type, cpucount);
		m->start();
		return *m;
	}

	// Assembles and loads a program at 0 and resets the CPU.
	void program(const std::string &source, int cpu = 0)
	{
		mcs48_assembler as;
		std::vector<uint8_t> image = as.assemble(source);
		ASSERT_FALSE(image.empty()) << as.error();
		m->load(0, image.data(), image.size(), cpu);
		asm_labels = as;
		m->reset_cpu(cpu);
		m->set_pc(0, cpu);
	}

	int step(int cpu = 0) { return m->run_cycles(1, cpu); }
	int64_t reg(int n, int cpu = 0) { return m->reg(n, cpu); }
	void set_reg(int n, int64_t v, int cpu = 0) { m->set_reg(n, v, cpu); }
	uint32_t label(const char *name) { return asm_labels.label(name); }

	flat_machine *m = nullptr;
	mcs48_assembler asm_labels;
};

TEST_F(I8039Test, InfoAnswersOfTheFourTypes)
{
	const struct { int type; const char *name; } types[] = {
		{ CPU_I8035, "I8035" }, { CPU_I8039, "I8039" }, { CPU_I8048, "I8048" }, { CPU_N7751, "N7751" } };
	for (const auto &t : types)
	{
		machine(t.type);
		EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), t.name);
		EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY), "Intel 8039");
		EXPECT_EQ(m->get_info(CPUINFO_INT_CLOCK_DIVIDER), 15);
		EXPECT_EQ(m->get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO), 9);
		EXPECT_EQ(reg(I8039_PSW), 0x08);
		EXPECT_EQ(reg(I8039_P1), 0xFF);
		EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "....?...");
		TearDown();
	}
}

struct op_case
{
	const char *name;
	const char *source;
	uint8_t a, psw;
	uint8_t exp_a, exp_psw;
	int steps;
	int cycles;
};

TEST_F(I8039Test, InstructionCases)
{
	machine();
	const op_case cases[] = {
		{ "ADD half carry", "ADD A,#0x0F", 0x01, 0x08, 0x10, 0x48, 1, 2 },
		{ "ADD wraps", "ADD A,#0x01", 0xFF, 0x08, 0x00, 0xC8, 1, 2 },
		{ "ADDC carry in", "ADDC A,#0xFF", 0x42, 0x88, 0x42, 0xC8, 1, 2 },
		{ "DA A after 19+28", "ADD A,#0x28\nDA A", 0x19, 0x08, 0x47, 0x48, 2, 3 },
		{ "DA A of 9A", "DA A", 0x9A, 0x08, 0x00, 0x88, 1, 1 },
		{ "RLC", "RLC A", 0x81, 0x08, 0x02, 0x88, 1, 1 },
		{ "RRC", "RRC A", 0x01, 0x88, 0x80, 0x88, 1, 1 },
		{ "RL keeps C", "RL A", 0x81, 0x08, 0x03, 0x08, 1, 1 },
		{ "SWAP", "SWAP A", 0x12, 0x08, 0x21, 0x08, 1, 1 },
		{ "XCHD", "MOV R0,#0x30\nMOV @R0,#0xAB\nXCHD A,@R0\nMOV A,@R0", 0x12, 0x08, 0xA2, 0x08, 4, 6 },
		{ "MOV PSW,A selects bank and SP", "MOV PSW,A\nMOV A,PSW", 0xF3, 0x08, 0xF3, 0xF3, 2, 2 },
		{ "CPL C", "CPL C", 0, 0x08, 0, 0x88, 1, 1 },
		{ "CPL F0", "CPL F0", 0, 0x08, 0, 0x28, 1, 1 },
		{ "MOVP3", "MOVP3 A,@A", 0x05, 0x08, 0x99, 0x08, 1, 2 },
	};
	for (const op_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		m->ram()[0x305] = 0x99;
		mcs48_assembler as;
		std::vector<uint8_t> image = as.assemble(c.source, 0x40);
		ASSERT_FALSE(image.empty()) << as.error();
		m->load(0x200, image.data(), image.size());
		m->set_pc(0x200);
		set_reg(I8039_A, c.a);
		set_reg(I8039_PSW, c.psw);
		int cycles = 0;
		for (int i = 0; i < c.steps; i++)
			cycles += step();
		EXPECT_EQ(reg(I8039_A), c.exp_a);
		EXPECT_EQ(reg(I8039_PSW), c.exp_psw);
		EXPECT_EQ(cycles, c.cycles);
	}
}

TEST_F(I8039Test, ConditionalJumpAtPageEndLandsInNextPage)
{
	machine();
	m->ram()[0x1FE] = 0x96;   // JNZ with its operand at 0x1FF
	m->ram()[0x1FF] = 0x20;
	m->set_pc(0x1FE);
	set_reg(I8039_A, 1);
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(reg(I8039_PC), 0x120);   // the page of the operand byte
	// the operand byte at 0x200 puts the target in page 2 also when the opcode is at 0x1FF
	m->ram()[0x1FF] = 0xC6;   // JZ
	m->ram()[0x200] = 0x10;
	m->set_pc(0x1FF);
	set_reg(I8039_A, 0);
	step();
	EXPECT_EQ(reg(I8039_PC), 0x210);
}

TEST_F(I8039Test, MemoryBankAppliesOutsideInterruptsOnly)
{
	machine();
	program("SEL MB1\nJMP 0x123\n");
	step();
	step();
	EXPECT_EQ(reg(I8039_PC), 0x923);
	// inside an interrupt routine the bank bit is ignored
	program("ORG 3\nSEL MB1\nJMP 0x123\nORG 0x10\nstart: EN I\nloop: JMP loop\n");
	m->set_pc(label("start"));
	step();
	m->set_input_line(0, LINE_ASSERT);
	EXPECT_EQ(reg(I8039_PC), 3);
	step();
	step();
	EXPECT_EQ(reg(I8039_PC), 0x123);
}

TEST_F(I8039Test, TimerCountsOnePer32Cycles)
{
	machine();
	set_reg(I8039_TC, 0x40);
	m->reset_cpu();                 // the timer keeps its value and runs
	memset(m->ram(), 0x00, 0x1000); // NOPs
	m->set_pc(0);
	m->run_cycles(31);
	EXPECT_EQ(reg(I8039_TC), 0x40);
	m->run_cycles(1);
	EXPECT_EQ(reg(I8039_TC), 0x41);
	m->run_cycles(32 * 10);
	EXPECT_EQ(reg(I8039_TC), 0x4B);
}

TEST_F(I8039Test, NineNestedCallsWrap)
{
	machine();
	std::string src = "start: CALL s1\n";
	for (int i = 1; i <= 9; i++)
		src += "s" + std::to_string(i) + ": " + (i < 9 ? "CALL s" + std::to_string(i + 1) : std::string("NOP")) + "\n";
	program(src);
	for (int i = 0; i < 9; i++)
	{
		step();
		EXPECT_EQ(reg(I8039_PSW) & 7, ((i + 1) & 7)) << "after call " << i + 1;
		EXPECT_EQ(reg(I8039_SP), ((2 * (i + 1)) & 15));
	}
	// the ninth return address (0x12, after the eighth CALL... ) overwrote the first entry
	EXPECT_EQ(m->get_info(CPUINFO_INT_SP), 2);
	m->ram()[0x20] = 0x83;   // RET
	m->set_pc(0x20);
	step();
	EXPECT_EQ(reg(I8039_PC), label("s9"));
	EXPECT_EQ(reg(I8039_PSW) & 7, 0);
}

TEST_F(I8039Test, JumpToItselfEndsTheSlice)
{
	machine();
	program("loop: JMP loop\n");
	EXPECT_EQ(m->run_cycles(1000), 1002);   // one JMP, and the slice is over
	// the same loop in page 1 runs the whole budget
	program("ORG 0\nJMP p1\nORG 0x100\np1: JMP p1\n");
	step();
	EXPECT_EQ(m->run_cycles(1000), 1000);
	// a NOP just before the JMP counts too
	program("ORG 0x10\nidle: NOP\nJMP idle\n");
	m->set_pc(0x11);
	EXPECT_EQ(m->run_cycles(1000), 1002);
}

TEST_F(I8039Test, EventCounterCountsRisingSamples)
{
	machine();
	const uint8_t samples[] = { 0, 1, 1, 0, 1 };
	size_t next = 0;
	m->io_read = [&](uint32_t port) -> uint8_t {
		if (port == I8039_t1)
			return next < 5 ? samples[next++] : 1;
		return 0xFF;
	};
	program("STRT CNT\nNOP\nNOP\nNOP\nNOP\nNOP\n");
	set_reg(I8039_TC, 0);
	next = 0;
	step();          // STRT CNT reads 0 into Old_T1, then its own cycle samples 1
	step();          // 1
	step();          // 0
	step();          // 1
	EXPECT_EQ(next, 5u);
	EXPECT_EQ(reg(I8039_TC), 2);
}

TEST_F(I8039Test, ExternalInterruptEntersAtOnceAndCostsTwoCycles)
{
	machine();
	int acks = 0;
	static int *ack_count;
	ack_count = &acks;
	cpu_set_irq_callback(0, [](int) { (*ack_count)++; return 0; });
	program("EN I\nloop: INC A\nJMP loop\nORG 3\nINC R7\nRETR\n");
	m->set_pc(0);
	step();
	m->set_input_line(0, LINE_ASSERT);
	EXPECT_EQ(reg(I8039_PC), 3);
	EXPECT_EQ(acks, 1);
	EXPECT_EQ(m->run_cycles(1), 3);   // 2 cycles of the entry + INC R7
	EXPECT_EQ(reg(I8039_R7), 1);
	m->set_input_line(0, LINE_CLEAR);
	step();                           // RETR
	EXPECT_EQ(reg(I8039_PC), 1);

	// EN I with the line already asserted enters at once
	program("DIS I\nEN I\nNOP\nORG 3\nMOV A,#0x33\nRETR\n");
	m->set_input_line(0, LINE_ASSERT);
	step();
	EXPECT_EQ(m->run_cycles(1), 3);   // EN I, entry charged at the end of the call
	EXPECT_EQ(reg(I8039_PC), 3);
	step();
	EXPECT_EQ(reg(I8039_A), 0x33);
	m->set_input_line(0, LINE_CLEAR);
}

TEST_F(I8039Test, TimerOverflowDuringExternalRoutineWaitsForRetr)
{
	machine();
	program("EN I\nEN TCNTI\nloop: JMP loop\nORG 3\nJMP ext\nORG 7\nMOV R6,#0x77\nRETR\nORG 0x20\next: NOP\nNOP\nRETR\n");
	step();
	step();
	set_reg(I8039_TC, 0xFF);
	m->set_input_line(0, LINE_ASSERT);
	m->set_input_line(0, LINE_CLEAR);
	EXPECT_EQ(reg(I8039_PC), 3);
	for (int i = 0; i < 40 && reg(I8039_PC) != 7; i++)
		step();
	EXPECT_EQ(reg(I8039_PC), 7);   // entered from the RETR of the external routine
	step();
	EXPECT_EQ(reg(I8039_R6), 0x77);
}

TEST_F(I8039Test, RetrWithLineAssertedButDisabledLeavesTimerPending)
{
	machine();
	program("ORG 0x40\nRETR\n");
	set_reg(I8039_TC, 0xFF);
	m->set_pc(0x40);
	m->set_input_line(0, LINE_ASSERT);   // xirq_en clear: nothing entered
	EXPECT_EQ(reg(I8039_PC), 0x40);
	step();
	EXPECT_NE(reg(I8039_PC), 7);
	m->set_input_line(0, LINE_CLEAR);
}

TEST_F(I8039Test, UndefinedOpcodesLogAndStillEndTheSlice)
{
	machine();
	memset(m->ram(), 0x01, 0x1000);   // undefined everywhere
	m->set_pc(0);
	EXPECT_EQ(m->run_cycles(50), 50);
	EXPECT_EQ(reg(I8039_PC), 50);
	EXPECT_NE(m->log.find("I8039:  PC = 0000,  Illegal opcode = 01"), std::string::npos);
	m->ram()[0x100] = 0x75;
	m->set_pc(0x100);
	step();
	EXPECT_NE(m->log.find("Unimplemented opcode = 75"), std::string::npos);
}

TEST_F(I8039Test, PortsAndExpander)
{
	machine();
	m->io[0][I8039_p5] = 0xF3;
	m->io[0][I8039_p1] = 0x0F;
	program("ANLD P5,A\nORL P1,#0x0F\nANL P2,#0x3C\nIN A,P1\nMOV R0,#0x42\nMOVX @R0,A\n");
	set_reg(I8039_A, 0x3E);
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(m->io[0][I8039_p5], 0x32);
	EXPECT_EQ(reg(I8039_PC), 1);
	step();
	EXPECT_EQ(m->io[0][I8039_p1], 0xFF);
	step();
	EXPECT_EQ(m->io[0][I8039_p2], 0x3C);
	step();
	EXPECT_EQ(reg(I8039_A), 0xFF);
	step();
	step();
	EXPECT_EQ(m->io[0][0x42], 0xFF);
}

TEST_F(I8039Test, JtfTestsAndClearsTheTimerFlag)
{
	machine();
	program("JTF t1\nt1: STOP TCNT\nMOV A,#0xFF\nMOV T,A\nSTRT T\nw: JTF done\nJMP w\ndone: JTF bad\nNOP\nbad: NOP\n");
	step();
	EXPECT_EQ(reg(I8039_PC), 2);   // not taken (falls through to t1 anyway)
	for (int i = 0; i < 100 && reg(I8039_PC) != label("done"); i++)
		step();
	EXPECT_EQ(reg(I8039_PC), label("done"));
	step();
	EXPECT_EQ(reg(I8039_PC), label("done") + 2);
}

// Offsets in a state image of the bytes that a change alters.
std::vector<size_t> changed(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
	std::vector<size_t> at;
	for (size_t i = 0; i < a.size() && i < b.size(); i++)
		if (a[i] != b[i])
			at.push_back(i);
	return at;
}

TEST_F(I8039Test, StackAndBankAreMaskedToRam)
{
	machine();
	set_reg(I8039_SP, 0xFF);
	EXPECT_EQ(reg(I8039_SP), 0x0E);
	EXPECT_EQ(m->cpu_state_items().size(), 24u);

	// locate SP and regPtr in the state image, then load one with both out of range
	program("SEL RB1\nINC R7\nCALL sub\nsub: NOP\n");
	const std::vector<uint8_t> base = m->save_cpu_state();
	set_reg(I8039_SP, 2);
	const std::vector<size_t> sp_at = changed(base, m->save_cpu_state());
	set_reg(I8039_SP, 0);
	set_reg(I8039_PSW, 0x18);
	const std::vector<size_t> psw_at = changed(base, m->save_cpu_state());
	set_reg(I8039_PSW, 0x08);
	step();   // SEL RB1: PSW and regPtr change
	std::vector<size_t> bank_at = changed(base, m->save_cpu_state());
	ASSERT_EQ(sp_at.size(), 1u);
	ASSERT_EQ(psw_at.size(), 1u);
	ASSERT_GE(bank_at.size(), 2u);   // PSW, regPtr (and the PC)
	std::vector<uint8_t> crafted = m->save_cpu_state();
	crafted[sp_at[0]] = 0xFF;
	for (size_t at : bank_at)
		if (at != psw_at[0] && crafted[at] == 24)
			crafted[at] = 0xFF;
	m->load_cpu_state(crafted);
	step();   // INC R7 inside RAM
	step();   // CALL: the push stays in the stack area
	EXPECT_EQ(reg(I8039_PC), label("sub"));
	EXPECT_EQ(reg(I8039_SP), 1);
	EXPECT_EQ(reg(I8039_R7), 1);
}

TEST_F(I8039Test, ContextLoadWithTimerZeroSetsTheFlag)
{
	machine(CPU_I8039, 2);
	for (int cpu = 0; cpu < 2; cpu++)
		program("EN TCNTI\nloop: JMP loop\nORG 7\nMOV R5,#0x55\nRETR\n", cpu);
	set_reg(I8039_TC, 0x80, 1);
	set_reg(I8039_TC, 0, 0);
	step(0);                // EN TCNTI on both
	step(1);                // CPU 0's context leaves...
	m->run_cycles(10, 0);   // ...and comes back with T = 0: the timer routine
	EXPECT_EQ(reg(I8039_R5, 0), 0x55);
	EXPECT_EQ(reg(I8039_R5, 1), 0x00);
}

TEST_F(I8039Test, SaveStateRoundTripAndTwoContexts)
{
	machine(CPU_I8039, 2);
	program("MOV A,#0x11\nMOV R3,A\n", 0);
	program("MOV A,#0x22\nSEL RB1\nMOV R3,A\n", 1);
	step(0);
	step(0);
	for (int i = 0; i < 3; i++)
		step(1);
	EXPECT_EQ(reg(I8039_R3, 0), 0x11);
	EXPECT_EQ(reg(I8039_R3, 1), 0x22);
	const std::vector<uint8_t> image = m->save_cpu_state(1);
	set_reg(I8039_R3, 0, 1);
	m->load_cpu_state(image, 1);
	EXPECT_EQ(reg(I8039_R3, 1), 0x22);
	EXPECT_EQ(m->save_cpu_state(1), image);
	EXPECT_EQ(reg(I8039_R3, 0), 0x11);
	// reset selects bank 0 again
	m->reset_cpu(1);
	EXPECT_EQ(reg(I8039_R3, 1), 0x00);
}

// Every opcode's cycles from the opcode map; the undefined ones (0 in the map) are
// charged 1 cycle so that a run of them still ends a slice.
TEST_F(I8039Test, CyclesOfEveryOpcode)
{
	static const char *const map[16] = {
		"1022210122202222", "1122212111111111", "1102212111111111", "1120212102202222",
		"1112212111111111", "1122212111111111", "1110210111111111", "1120212111111111",
		"2202212022202222", "2222212122202222", "1102210111111111", "2222212022222222",
		"0000212111111111", "1122210111111111", "0002212122222222", "1120212111111111",
	};
	machine();
	set_reg(I8039_TC, 0x80);
	for (int op = 0; op < 256; op++)
	{
		m->reset_cpu();
		m->ram()[0x100] = uint8_t(op);
		m->ram()[0x101] = 0x00;
		m->set_pc(0x100);
		const int expected = map[op >> 4][op & 15] - '0';
		EXPECT_EQ(step(), expected ? expected : 1) << "opcode " << std::hex << op;
	}
}

// Code in memory that only a read handler serves runs through the accessor.
TEST_F(I8039Test, CodeOnHandlerMemoryRuns)
{
	m = new flat_machine(CPU_I8039);
	m->map_handlers_from(0x800);
	static const uint8_t rom[] = { 0x23, 0x12, 0x03, 0x22, 0x04, 0x04 };   // MOV A,#12; ADD A,#22; JMP 0x804 (bank 1)
	m->mem_read = [](uint32_t offset) -> uint8_t { return offset < sizeof(rom) ? rom[offset] : 0x00; };
	m->start();
	m->ram()[0x000] = 0xF5;   // SEL MB1
	m->ram()[0x001] = 0x04;   // JMP 0x800
	m->ram()[0x002] = 0x00;
	m->set_pc(0);
	m->run_cycles(40);
	EXPECT_EQ(reg(I8039_A), 0x34);
	EXPECT_EQ(reg(I8039_PC) & 0xFFF, 0x804);
}

}   // namespace
