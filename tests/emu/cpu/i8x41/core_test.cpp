// The 8x41 UPI: the host interface played by a second test CPU, interrupts, the
// expander protocol, the handshake flags, the 8x41's own instruction rules and cycles,
// the memory region it needs, and save states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../i8039/mcs48asm.h"
#include "cpu/i8x41/i8x41.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "testcpu.h"

namespace {

constexpr uint32_t REG(int n) { return CPUINFO_INT_REGISTER + uint32_t(n); }

class I8x41Test : public testing::Test
{
protected:
	void TearDown() override
	{
		if (m)
			m->stop();
		delete m;
		m = nullptr;
		testcpu_detach();
	}

	flat_machine &machine(int cpucount = 1, const testcpu_config *host = nullptr)
	{
		if (host)
			testcpu_attach();
		m = new flat_machine(CPU_I8X41, cpucount);
		if (host)
		{
			EXPECT_TRUE(m->set_cpu_type(1, TESTCPU));
			m->set_core_config(1, host);
		}
		// the internal RAM at 0x800 is the CPU's own region, as a board maps it
		for (int cpu = 0; cpu < (host ? 1 : cpucount); cpu++)
			m->map_handlers_from(0x800, cpu);
		m->mem_read = [](uint32_t offset) { return iram(cpu_getactivecpu())[(0x800 + offset) & 0xFFFF]; };
		m->mem_write = [](uint32_t offset, uint8_t data) { iram(cpu_getactivecpu())[(0x800 + offset) & 0xFFFF] = data; };
		m->start();
		return *m;
	}

	static uint8_t *iram(int cpu = 0) { return memory_region_base(REGION_CPU1 + cpu); }

	void program(const std::string &source, int cpu = 0)
	{
		mcs48_assembler as;
		std::vector<uint8_t> image = as.assemble(source, 0x800);
		ASSERT_FALSE(image.empty()) << as.error();
		m->load(0, image.data(), image.size(), cpu);
		labels = as;
		m->set_pc(0, cpu);
	}

	int step(int cpu = 0) { return m->run_cycles(1, cpu); }
	int64_t reg(int n, int cpu = 0) { return m->reg(n, cpu); }
	void set_reg(int n, int64_t v, int cpu = 0) { m->set_reg(n, v, cpu); }

	flat_machine *m = nullptr;
	mcs48_assembler labels;
};

int acks;
int count_ack(int line)
{
	if (line == 0)
		acks++;
	return 0;
}

// The host: a test CPU whose hook bytes write a command, read the status and read data.
int64_t host_status = -1, host_data = -1;
void host_hook(int, uint8_t arg)
{
	switch (arg)
	{
		case 1: cpunum_set_info_int(0, REG(I8X41_CMND), 0xA5); break;
		case 2: host_status = cpunum_get_info_int(0, REG(I8X41_STAT)); break;
		case 3: host_data = cpunum_get_info_int(0, REG(I8X41_DATA)); break;
		default: break;
	}
}

TEST_F(I8x41Test, HostCommandEntersTheInputBufferRoutine)
{
	static const uint8_t host_program[] = { TOP_HOOK, 1, TOP_HOOK, 2, TOP_NOP, TOP_NOP, TOP_HOOK, 3, TOP_HOOK, 2 };
	static const testcpu_config host = { host_program, sizeof(host_program), host_hook };
	machine(2, &host);
	cpu_set_irq_callback(0, count_ack);
	acks = 0;
	program("ORG 0\nJMP main\nORG 3\nJMP ibf\nORG 7\nRETR\n"
	        "main: MOV A,#0\nloop: INC R5\nJMP loop\n"
	        "ibf: IN A,DBB\nMOV R2,A\nCPL A\nOUT DBB,A\nRETR\n");
	step();
	step();
	m->run_cycles(2, 1);   // the host writes a command and reads STAT
	EXPECT_EQ(host_status & (I8X41_IBF | I8X41_F1), I8X41_IBF | I8X41_F1);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 0), 1);
	EXPECT_EQ(step(), 1 + 2);   // the next instruction, then the entry
	EXPECT_EQ(reg(I8X41_PC), 3);
	step();                     // JMP ibf
	step();                     // IN A,DBB
	EXPECT_EQ(acks, 1);
	EXPECT_EQ(reg(I8X41_A), 0xA5);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 0), 0);
	step();
	step();
	step();                     // OUT DBB,A
	m->run_cycles(4, 1);        // the host reads the data and STAT
	EXPECT_EQ(host_data, 0x5A);
	EXPECT_EQ(host_status & I8X41_OBF, 0);
	EXPECT_EQ(reg(I8X41_R2), 0xA5);
	step();                     // RETR
	EXPECT_NE(m->log.find("Reading STAT"), std::string::npos);
}

TEST_F(I8x41Test, RegistersAndInternalRamShareTheRegion)
{
	machine();
	program("MOV R1,#1\nMOV A,@R1\nSEL RB1\nMOV R0,#0x77\n");
	step();
	step();
	EXPECT_EQ(reg(I8X41_A), 1);
	step();
	step();
	EXPECT_EQ(iram()[0x818], 0x77);
}

TEST_F(I8x41Test, ExpanderWritesReachTheirPorts)
{
	machine();
	std::vector<std::pair<uint32_t, uint8_t>> writes;
	m->io_write = [&](uint32_t port, uint8_t data) { writes.emplace_back(port, data); };
	m->io_read = [](uint32_t port) -> uint8_t { return port == I8X41_p2 ? 0x39 : 0xFF; };
	program("MOV A,#0x0B\nMOVD P5,A\nORLD P6,A\nANLD P7,A\nMOVD A,P4\n");
	for (int i = 0; i < 5; i++)
		step();
	const std::vector<std::pair<uint32_t, uint8_t>> expected = {
		{ I8X41_p2, 0xF5 }, { I8X41_ps, 0 }, { I8X41_p2, 0x0B }, { I8X41_ps, 1 },
		{ I8X41_p2, 0xFA }, { I8X41_ps, 0 }, { I8X41_p2, 0x0B }, { I8X41_ps, 1 },
		{ I8X41_p2, 0xFF }, { I8X41_ps, 0 }, { I8X41_p2, 0x0B }, { I8X41_ps, 1 },
		{ I8X41_p2, 0xF0 }, { I8X41_ps, 0 }, { I8X41_ps, 1 },
	};
	EXPECT_EQ(writes, expected);
	EXPECT_EQ(reg(I8X41_A), 0x09);
	EXPECT_EQ(reg(I8X41_PC), 6);
}

TEST_F(I8x41Test, HandshakeFlagsOnPort2)
{
	machine();
	std::vector<uint8_t> p2;
	m->io_write = [&](uint32_t port, uint8_t data) { if (port == I8X41_p2) p2.push_back(data); };
	program("EN FLAGS\nMOV A,#0x42\nOUT DBB,A\n");
	step();
	step();
	step();
	ASSERT_EQ(p2.size(), 2u);
	EXPECT_EQ(p2[0], 0xCF);   // OBF and IBF clear: bits 4 and 5 low
	EXPECT_EQ(p2[1], 0xDF);   // OBF high
	EXPECT_EQ(m->get_info(REG(I8X41_DATA)), 0x42);   // the host read masks bit 4 again
	ASSERT_EQ(p2.size(), 3u);
	EXPECT_EQ(p2[2], 0xCF);
}

TEST_F(I8x41Test, OwnInstructionRulesAndCycles)
{
	machine();
	struct op_case { const char *name; const char *source; uint8_t a, psw, exp_a, exp_psw; int cycles; };
	const op_case cases[] = {
		{ "DA A 9A", "DA A", 0x9A, 0x00, 0x00, 0x80, 1 },
		{ "DA A 20 with C", "DA A", 0x20, 0x80, 0x80, 0x00, 1 },
		{ "XRL A,# is 1 cycle", "XRL A,#0xFF", 0x0F, 0x00, 0xF0, 0x00, 1 },
		{ "MOV A,R is 2 cycles", "MOV A,R0", 0x0F, 0x00, 0x00, 0x00, 2 },
		{ "CALL 0x4xx is 1 cycle", "CALL 0x410", 0, 0x00, 0, 0x01, 1 },
		{ "CALL 0x1xx is 2 cycles", "CALL 0x110", 0, 0x00, 0, 0x01, 2 },
		{ "undefined costs 1", "DB 0x01", 0x12, 0x00, 0x12, 0x00, 1 },
	};
	for (const op_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		program(c.source);
		set_reg(I8X41_A, c.a);
		set_reg(I8X41_PSW, c.psw);
		set_reg(I8X41_R0, 0);
		EXPECT_EQ(step(), c.cycles);
		EXPECT_EQ(reg(I8X41_A), c.exp_a);
		EXPECT_EQ(reg(I8X41_PSW), c.exp_psw);
	}
	EXPECT_NE(m->log.find("i8x41 #0: illegal opcode at 0x000: 01"), std::string::npos);
}

TEST_F(I8x41Test, ConditionalJumpTakesThePageOfTheNextInstruction)
{
	machine();
	m->ram()[0x0FE] = 0x96;   // JNZ with its operand at 0x0FF
	m->ram()[0x0FF] = 0x20;
	m->set_pc(0x0FE);
	set_reg(I8X41_A, 1);
	step();
	EXPECT_EQ(reg(I8X41_PC), 0x120);
}

TEST_F(I8x41Test, NineNestedCallsWrap)
{
	machine();
	std::string src;
	for (int i = 1; i <= 9; i++)
		src += "s" + std::to_string(i) + ": CALL s" + std::to_string(i + 1) + "\n";
	src += "s10: NOP\n";
	program(src);
	for (int i = 0; i < 9; i++)
		step();
	EXPECT_EQ(reg(I8X41_SP), 1);
	// the ninth push overwrote the first entry: its return address is that of s9
	EXPECT_EQ(iram()[0x808], labels.label("s9") + 2);
	m->ram()[0x40] = 0x83;   // RET
	m->set_pc(0x40);
	step();
	EXPECT_EQ(reg(I8X41_PC), labels.label("s10"));
}

TEST_F(I8x41Test, BothInterruptsPendingTakesInputBufferFirst)
{
	machine();
	program("ORG 0\nJMP main\nORG 3\nRETR\nORG 7\nRETR\nORG 0x10\nmain: STRT CNT\nloop: NOP\nJMP loop\n");
	step();
	step();
	// a falling edge on T1 wraps the counter, and the host writes a data byte
	set_reg(I8X41_T, 0xFF);
	m->set_info(CPUINFO_INT_INPUT_STATE + 1, 1);
	m->set_info(CPUINFO_INT_INPUT_STATE + 1, 0);
	cpunum_set_info_int(0, REG(I8X41_DATA), 0x11);
	step();
	EXPECT_EQ(reg(I8X41_PC), 3);
	step();   // RETR: now the timer routine
	EXPECT_EQ(reg(I8X41_PC), 7);
}

TEST_F(I8x41Test, T1LineCountsFallingEdgesWhileCounting)
{
	machine();
	program("DIS TCNTI\nSTRT CNT\nloop: JMP loop\nORG 7\nRETR\n");
	step();
	step();
	set_reg(I8X41_T, 0xFF);
	m->set_info(CPUINFO_INT_INPUT_STATE + 1, 1);
	m->set_info(CPUINFO_INT_INPUT_STATE + 1, 0);
	EXPECT_EQ(reg(I8X41_T), 0x00);
	// pending even with the interrupt disabled: EN TCNTI lets it in
	m->ram()[0x20] = 0x25;   // EN TCNTI
	m->set_pc(0x20);
	step();
	EXPECT_EQ(reg(I8X41_PC), 7);
}

TEST_F(I8x41Test, Subtype8041MirrorsRegister6IntoTheOutputBuffer)
{
	machine();
	m->set_reg(I8X41_DATA_DASM, 0x3C);
	EXPECT_EQ(reg(I8X41_DATA_DASM), 0x3C);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + I8X41_DATA_DASM), "DBBI:3C");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "I8X41");
}

TEST_F(I8x41Test, SaveStateRoundTripAndTwoContexts)
{
	machine(2);
	program("MOV A,#0x11\nMOV T,A\n", 0);
	program("MOV A,#0x22\nMOV T,A\n", 1);
	step(0);
	step(0);
	step(1);
	step(1);
	EXPECT_EQ(reg(I8X41_T, 0), 0x11);
	EXPECT_EQ(reg(I8X41_T, 1), 0x22);
	EXPECT_EQ(m->cpu_state_items(0).size(), 15u);
	const std::vector<uint8_t> image = m->save_cpu_state(1);
	set_reg(I8X41_A, 0, 1);
	m->load_cpu_state(image, 1);
	EXPECT_EQ(reg(I8X41_A, 1), 0x22);
	EXPECT_EQ(m->save_cpu_state(1), image);
	EXPECT_EQ(reg(I8X41_A, 0), 0x11);
}

// Every opcode's cycles, from the 8x41's own opcode map (its table is derived from the
// MCS-48 table with the 8x41's changes).
TEST_F(I8x41Test, CyclesOfEveryOpcode)
{
	static const char *const map[16] = {
		"1112211122222222", "1122212111111111", "1112212111111111", "1121212122222222",
		"1112212111111111", "1122212111111111", "1111211111111111", "1121212111111111",
		"1112212122222222", "1122112122222222", "1112211111111111", "2222212122222222",
		"1111212111111111", "1121212111111111", "1112212111111111", "1121212122222222",
	};
	machine();
	for (int op = 0; op < 256; op++)
	{
		m->reset_cpu();
		m->ram()[0x100] = uint8_t(op);
		m->ram()[0x101] = 0x00;
		m->set_pc(0x100);
		EXPECT_EQ(step(), map[op >> 4][op & 15] - '0') << "opcode " << std::hex << op;
	}
}

TEST(I8x41Region, MissingOrShortRegionEndsAtReset)
{
	{
		test_machine tm;
		tm.add_cpu(CPU_I8X41, 6000000);
		EXPECT_FATAL(tm, tm.start(), "internal RAM");
	}
	{
		test_machine tm;
		tm.add_cpu(CPU_I8X41, 6000000);
		tm.add_region(REGION_CPU1, 0x810);
		EXPECT_FATAL(tm, tm.start(), "internal RAM");
	}
}

}   // namespace
