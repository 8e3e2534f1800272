// The DSP56156: reset and info answers, the execute loop's DO and REP bookkeeping, the
// host port driven as a board's main CPU would, program control, the data ALU with its
// parallel moves and the memory moves, as tables of hand-encoded instruction words.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/dsp56k/dsp56k.h"
#include "cpuintrf.h"
#include "memory.h"
#include "testmachine.h"

namespace {

int count_of(const std::string &text, const std::string &what)
{
	int n = 0;
	for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
		n++;
	return n;
}

class DSP56K : public ::testing::Test
{
protected:
	explicit DSP56K(int cpus = 1, const void *config = nullptr)
	{
		cpuintrf_set_type_info(CPU_DSP56156, dsp56k_get_info);
		for (int i = 0; i < cpus; i++)
			m.add_cpu(CPU_DSP56156, 10000000)->core_config = config;
		m.start();
	}

	// Words into the internal program RAM; PC set to the first.
	void code(uint16_t at, std::initializer_list<uint16_t> words)
	{
		set_reg(DSP56K_PC, at);
		for (uint16_t w : words)
			dsp56k_bootstrap_ram[at++ & 0x7ff] = w;
	}
	int run(int cycles, int cpu = 0) { return cpunum_execute(cpu, cycles); }
	int64_t reg(int n, int cpu = 0) { return cpunum_get_info_int(cpu, CPUINFO_INT_REGISTER + n); }
	void set_reg(int n, int64_t v, int cpu = 0) { cpunum_set_info_int(cpu, CPUINFO_INT_REGISTER + n, v); }
	uint16_t x(uint16_t address)
	{
		cpuintrf_push_context(0);
		const uint16_t v = data_read_word_16le(offs_t(address) << 1);
		cpuintrf_pop_context();
		return v;
	}
	void set_x(uint16_t address, uint16_t v)
	{
		cpuintrf_push_context(0);
		data_write_word_16le(offs_t(address) << 1, v);
		cpuintrf_pop_context();
	}
	void host_write(uint8_t r, uint8_t v)
	{
		cpuintrf_push_context(0);
		dsp56k_host_interface_write(r, v);
		cpuintrf_pop_context();
	}
	uint8_t host_read(uint8_t r)
	{
		cpuintrf_push_context(0);
		const uint8_t v = dsp56k_host_interface_read(r);
		cpuintrf_pop_context();
		return v;
	}
	uint16_t peripheral(uint16_t address)
	{
		cpuintrf_push_context(0);
		const uint16_t v = dsp56k_get_peripheral_memory(address);
		cpuintrf_pop_context();
		return v;
	}
	std::string text(uint32_t sel) { return cpunum_get_info_string(0, sel); }

	test_machine m;
};

TEST_F(DSP56K, ResetWithoutConfigurationRecord)
{
	EXPECT_EQ(reg(DSP56K_PC), 0);
	EXPECT_EQ(reg(DSP56K_SR), 0x0300);
	EXPECT_EQ(reg(DSP56K_SP), 0);
	EXPECT_EQ(reg(DSP56K_OMR), 0);
	for (int n = DSP56K_M0; n <= DSP56K_M3; n++)
		EXPECT_EQ(reg(n), 0xffff);
	EXPECT_EQ(peripheral(0xffe4), 0x0002);
	EXPECT_EQ(host_read(1), 0x16);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "....II........ .. .......");
	EXPECT_EQ(text(CPUINFO_STR_NAME), "DSP56156");
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA), -1);
}

TEST_F(DSP56K, PeripheralMemoryBelowTheBlockReadsZeroAndLogs)
{
	EXPECT_EQ(peripheral(0x1234), 0);
	EXPECT_NE(m.log.find("DSP56k - Peripheral memory requested does not exist\n"), std::string::npos);
}

TEST_F(DSP56K, RegisterTextsAndFlags)
{
	set_reg(DSP56K_A, 0x12345678abcdLL);
	set_reg(DSP56K_X, 0x11112222);
	set_reg(DSP56K_ST0 + 12, 0xdeadbeef);
	set_reg(DSP56K_SR, 0x800f);
	set_reg(DSP56K_SP, 0x30);
	set_reg(DSP56K_OMR, 0x81);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + DSP56K_A), "A  : 34 5678 abcd");
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + DSP56K_X), "X  : 1111 2222");
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + DSP56K_ST0 + 12), "ST12: deadbeef");
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + DSP56K_R2), "R2 : 0000");
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "L.........NZVC US C.....M");
}

TEST_F(DSP56K, ExecuteRunsWholeInstructionsOfFourCycles)
{
	code(0, { 0x0000, 0x0000, 0x0000, 0x0000 });
	EXPECT_EQ(run(10), 12);
	EXPECT_EQ(reg(DSP56K_PC), 3);
}

TEST_F(DSP56K, InputLineThreeLoadsPCFromTheAcknowledgeAndHoldsNoState)
{
	code(0x40, { 0x0000 });
	cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + 3, 1);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_INPUT_STATE + 3), 0);
	EXPECT_EQ(reg(DSP56K_PC), 0);   // the default vector
}

class DSP56KConfigured : public DSP56K
{
protected:
	static constexpr uint16_t start_word = 0x0123;
	DSP56KConfigured() : DSP56K(1, &start_word) {}
};

TEST_F(DSP56KConfigured, ResetOnlyMovesPC)
{
	EXPECT_EQ(reg(DSP56K_PC), 0x0123);
	set_reg(DSP56K_SR, 0x1234);
	set_reg(DSP56K_R1, 0x55);
	set_reg(DSP56K_PC, 0);
	cpunum_reset(0);
	EXPECT_EQ(reg(DSP56K_PC), 0x0123);
	EXPECT_EQ(reg(DSP56K_SR), 0x1234);
	EXPECT_EQ(reg(DSP56K_R1), 0x55);
}

// The host loads a program word by word, starts it with a host command and exchanges
// a value with it: the program reads X:FFE5, doubles it through a transfer and an add
// with a parallel move, and sends the result back through X:FFE5.
TEST_F(DSP56K, HostLoadsStartsAndExchangesData)
{
	const uint16_t program[] =
	{
		0x0000,           // 0000 nop
		0x0000,           // 0001 nop
		0x3414, 0xffe5,   // 0002 move X:$FFE5,X0
		0x4a14,           // 0004 tfr X0,A
		0x8804,           // 0005 add X0,A  A,X:(R0)+
		0x3094, 0xffe5,   // 0006 move A,X:$FFE5
		0x0002,           // 0008 stay
	};
	set_reg(DSP56K_PC, 0x0500);
	host_write(0, 0x18);
	host_write(0, 0x00);
	EXPECT_EQ(peripheral(0xffe4), 0x001a);   // host flags set, never cleared
	cpuintrf_push_context(0);
	dsp56k_host_interface_reset();
	cpuintrf_pop_context();
	for (uint16_t w : program)
	{
		host_write(6, uint8_t(w >> 8));
		host_write(7, uint8_t(w));
	}
	EXPECT_EQ(dsp56k_bootstrap_ram[2], 0x3414);
	EXPECT_EQ(peripheral(0xffe5), 0x0002);
	EXPECT_NE(m.log.find("Wrote memoryOffset[8] : 0002\n"), std::string::npos);

	host_write(1, 0x81);                     // command, vector 1: PC = 2
	EXPECT_EQ(reg(DSP56K_PC), 2);
	EXPECT_EQ(host_read(1), 0x01);
	EXPECT_EQ(peripheral(0xffe4) & 0x0004, 0x0004);
	EXPECT_NE(m.log.find("RESET (0002) sent\n"), std::string::npos);

	host_write(6, 0x12);
	host_write(7, 0x34);
	set_reg(DSP56K_R0, 0x0010);
	run(4 * 5);
	EXPECT_EQ(reg(DSP56K_PC), 8);
	EXPECT_EQ(x(0x0010), 0x1234);            // A1 from before the add
	EXPECT_EQ(reg(DSP56K_R0), 0x0011);
	EXPECT_EQ(peripheral(0xffe4) & 0x0002, 0);   // the DSP filled the transmit register
	EXPECT_EQ(host_read(2) & 1, 1);
	EXPECT_EQ(host_read(6), 0x24);
	EXPECT_EQ(host_read(7), 0x68);
	EXPECT_EQ(host_read(2) & 1, 0);
	EXPECT_EQ(peripheral(0xffe4) & 0x0002, 0x0002);
}

TEST_F(DSP56K, DSPWriteWhileTheHostHasNotReadKeepsTheDataPair)
{
	code(0, { 0x3094, 0xffe5, 0x30b4, 0xffe5, 0x0002 });   // move A,X:$FFE5; move B,X:$FFE5
	set_reg(DSP56K_A, 0x00abcd0000LL);
	set_reg(DSP56K_B, 0x0012340000LL);
	run(8);
	EXPECT_EQ(host_read(6), 0xab);
	EXPECT_EQ(host_read(7), 0xcd);
	EXPECT_EQ(peripheral(0xffe5), 0x1234);
}

TEST_F(DSP56K, HostWordsPastTheProgramRAMAreDropped)
{
	cpuintrf_push_context(0);
	dsp56k_host_interface_reset();
	cpuintrf_pop_context();
	for (int i = 0; i < 0x801; i++)
	{
		host_write(6, uint8_t(i >> 8));
		host_write(7, uint8_t(i));
	}
	EXPECT_EQ(dsp56k_bootstrap_ram[0x7ff], 0x07ff);
	EXPECT_NE(m.log.find("host word 0800 past the internal program RAM dropped"), std::string::npos);
	EXPECT_EQ(peripheral(0xffe5), 0x0800);
}

TEST_F(DSP56K, DoLoopRunsItsBodyAndRestoresTheOuterState)
{
	code(0, { 0x0e03, 0x0001, 0x4a04, 0x0000 });   // do #3,end; add X0,A; end:
	set_reg(DSP56K_X, 0x0001);
	set_reg(DSP56K_LA, 0x0777);
	set_reg(DSP56K_LC, 0x0042);
	EXPECT_EQ(run(4 * 4), 16);
	EXPECT_EQ(reg(DSP56K_A), 0x30000);
	EXPECT_EQ(reg(DSP56K_PC), 3);
	EXPECT_EQ(reg(DSP56K_SP), 0);
	EXPECT_EQ(reg(DSP56K_SR), 0x0300);
	EXPECT_EQ(reg(DSP56K_LA), 0x0777);
	EXPECT_EQ(reg(DSP56K_LC), 0x0042);
}

TEST_F(DSP56K, DoWithRegisterCountTakesA0)
{
	code(0, { 0x0404, 0x0001, 0x4a0c, 0x0000 });   // do A,end; add X0,B
	set_reg(DSP56K_A, 0x0000050002LL);
	set_reg(DSP56K_X, 0x0001);
	run(4 * 3);
	EXPECT_EQ(reg(DSP56K_B), 0x20000);
	EXPECT_EQ(reg(DSP56K_PC), 3);
}

TEST_F(DSP56K, RepZeroRepeats65536Times)
{
	code(0, { 0x0f00, 0x4a04, 0x0000 });   // rep #0; add X0,A
	set_reg(DSP56K_X, 0x0001);
	set_reg(DSP56K_LC, 0x0055);
	run(4 * (1 + 65536));
	EXPECT_EQ(reg(DSP56K_A), 0x100000000LL);
	EXPECT_EQ(reg(DSP56K_PC), 2);
	EXPECT_EQ(reg(DSP56K_LC), 0x0055);
}

TEST_F(DSP56K, RepeatedTwoWordInstructionRunsOnceAndStaysPending)
{
	code(0, { 0x0f03, 0x3414, 0x0010, 0x0000 });   // rep #3; move X:$0010,X0
	set_x(0x0010, 0x4321);
	set_reg(DSP56K_LC, 0x0009);
	run(4 * 3);
	EXPECT_EQ(reg(DSP56K_PC), 4);
	EXPECT_EQ(reg(DSP56K_X), 0x4321);
	EXPECT_EQ(reg(DSP56K_LC), 3);
	EXPECT_EQ(reg(DSP56K_TMP), 0x0009);
}

struct flow_case
{
	const char *name;
	std::vector<uint16_t> words;   // at 0x0100
	uint16_t sr;
	int instructions;
	uint16_t pc;
	uint16_t ppc;    // 0xffff: not checked
	uint8_t sp;
};

TEST_F(DSP56K, ProgramControlTable)
{
	const uint16_t ZN = 0x000c;   // Z = 1, N = 1, V = 0
	const flow_case cases[] =
	{
		{ "bra forward", { 0x0b02 }, 0, 1, 0x0103, 0x0101, 0 },
		{ "bra back", { 0x0bfe }, 0, 1, 0x00ff, 0x0101, 0 },
		{ "stay", { 0x0002 }, 0, 3, 0x0100, 0xffff, 0 },
		{ "cc 15 taken", { 0x2fc4 }, ZN, 1, 0x0105, 0x0101, 0 },
		{ "cc 7 fails", { 0x2dc4 }, ZN, 1, 0x0101, 0xffff, 0 },
		{ "short negative", { 0x2cbe }, 0, 1, 0x00ff, 0x0101, 0 },   // cc 2 (Z = 0), -2
		{ "long taken", { 0x073a, 0x0010 }, 0x0004, 1, 0x0112, 0x0102, 0 },
		{ "long fails", { 0x073a, 0x0010 }, 0, 1, 0x0102, 0xffff, 0 },
		{ "bscc taken", { 0x0712, 0xfff0 }, 0, 1, 0x00f2, 0x0102, 1 },
		{ "bsr", { 0x0138, 0x0010 }, 0, 1, 0x0112, 0x0102, 1 },
		{ "jsr", { 0x0130, 0x0345 }, 0, 1, 0x0345, 0x0102, 1 },
		{ "jmp", { 0x0134, 0x0345 }, 0, 1, 0x0345, 0x0100, 0 },
		{ "jmp r2", { 0x0126 }, 0, 1, 0x0222, 0x0100, 0 },
		{ "ignored 06xx", { 0x0612 }, 0, 1, 0x0101, 0xffff, 0 },
	};
	for (const flow_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		set_reg(DSP56K_SP, 0);
		set_reg(DSP56K_SR, c.sr);
		set_reg(DSP56K_R2, 0x0222);
		std::vector<uint16_t> w = c.words;
		w.push_back(0);
		set_reg(DSP56K_PC, 0x0100);
		for (size_t i = 0; i < w.size(); i++)
			dsp56k_bootstrap_ram[0x100 + i] = w[i];
		run(4 * c.instructions);
		EXPECT_EQ(reg(DSP56K_PC), c.pc);
		if (c.ppc != 0xffff)
		{
			EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PREVIOUSPC), c.ppc);
		}
		EXPECT_EQ(reg(DSP56K_SP), c.sp);
		if (c.sp)
		{
			EXPECT_EQ(reg(DSP56K_ST0 + 1), uint32_t(0x0102 << 16 | c.sr));
		}
	}
}

TEST_F(DSP56K, ReturnPopsPCAndSR)
{
	for (uint16_t ret : { 0x0006, 0x0007 })
	{
		SCOPED_TRACE(ret);
		code(0x100, { 0x0138, 0x0010 });
		dsp56k_bootstrap_ram[0x112] = 0x1e00;   // andi #0,ccr
		dsp56k_bootstrap_ram[0x113] = ret;
		set_reg(DSP56K_SR, 0x030f);
		set_reg(DSP56K_SP, 0);
		run(4 * 2);
		EXPECT_EQ(reg(DSP56K_SR), 0x0300);
		run(4);
		EXPECT_EQ(reg(DSP56K_PC), 0x0102);
		EXPECT_EQ(reg(DSP56K_SR), 0x030f);
		EXPECT_EQ(reg(DSP56K_SP), 0);
	}
}

// The stack index is SP & 15: deep pushes, a return at SP 0, a DO end and a move to SP
// stay inside the sixteen entries.
TEST_F(DSP56K, StackIndexStaysInsideSixteenEntries)
{
	code(0x100, { 0x0138, 0xfffe });   // bsr to itself
	run(4 * 40);
	EXPECT_EQ(reg(DSP56K_SP), 40);
	EXPECT_EQ(reg(DSP56K_ST0 + (40 & 15)) >> 16, 0x0102);

	set_reg(DSP56K_SP, 0);
	set_reg(DSP56K_ST0, 0x0200abcd);
	code(0x100, { 0x0006 });
	run(4);
	EXPECT_EQ(reg(DSP56K_PC), 0x0200);
	EXPECT_EQ(reg(DSP56K_SP), 0xff);

	set_reg(DSP56K_ST0 + 7, 0x11112222);
	set_reg(DSP56K_SR, 0);
	set_reg(DSP56K_X, 0x0037);
	dsp56k_bootstrap_ram[0x100] = 0x2800 | (0 << 5) | 11;    // move X0,SP
	dsp56k_bootstrap_ram[0x101] = 0x2800 | (24 << 5) | 1;    // move SSH,Y0
	set_reg(DSP56K_PC, 0x100);
	run(8);
	EXPECT_EQ(reg(DSP56K_SP), 0x37);
	EXPECT_EQ(reg(DSP56K_Y), 0x1111);

	// a DO loop ending with SP at 0 reads its outer entry through index 15
	set_reg(DSP56K_SP, 0);
	set_reg(DSP56K_SR, 0x8000);
	set_reg(DSP56K_LA, 0x0101);
	set_reg(DSP56K_LC, 1);
	set_reg(DSP56K_ST0, 0x00000300);
	set_reg(DSP56K_ST0 + 15, 0x05550006);
	code(0x100, { 0x0000 });
	run(4);
	EXPECT_EQ(reg(DSP56K_SP), 0xfe);
	EXPECT_EQ(reg(DSP56K_SR), 0x0300);
	EXPECT_EQ(reg(DSP56K_LA), 0x0555);
	EXPECT_EQ(reg(DSP56K_LC), 0x0006);
}

TEST_F(DSP56K, UnimplementedIsLoggedOncePerAddress)
{
	code(0, { 0x0001, 0x0bfe });   // unimplemented; bra back to it
	run(4 * 6);
	EXPECT_EQ(count_of(m.log, "unimplemented at 0000\n"), 1);
	EXPECT_EQ(reg(DSP56K_PC), 0x0000);
}

struct state
{
	uint64_t a, b;
	uint32_t x, y;
	uint16_t sr;
};

struct alu_case
{
	const char *name;
	std::vector<uint16_t> words;
	state in;
	state out;
};

TEST_F(DSP56K, DataAluAndTransfersTable)
{
	const alu_case cases[] =
	{
		{ "clear", { 0x4a01 }, { 0x1234567890, 5, 0, 0, 0 }, { 0, 5, 0, 0, 0 } },
		{ "add B to A", { 0x4a00 }, { 0x00ffffffff, 1, 0, 0, 0 }, { 0x0100000000, 1, 0, 0, 0 } },
		{ "add X to B", { 0x4a0a }, { 0, 0x10, 0x00010002, 0, 0 }, { 0, 0x00010012, 0x00010002, 0, 0 } },
		{ "add X0 0x8000 no sign", { 0x4a04 }, { 0x0080000000, 0, 0x8000, 0, 0 }, { 0x0100000000, 0, 0x8000, 0, 0 } },
		{ "add Y1 to B", { 0x4a0f }, { 0, 1, 0, 0x00030000, 0 }, { 0, 0x00030001, 0, 0x00030000, 0 } },
		{ "tfr B to A", { 0x4a10 }, { 1, 0xff12345678, 0, 0, 0 }, { 0xff12345678, 0xff12345678, 0, 0, 0 } },
		{ "tfr Y to A", { 0x4a13 }, { 0xff00000000, 0, 0, 0x87654321, 0 }, { 0x87654321, 0, 0, 0x87654321, 0 } },
		{ "tfr X1 to B sign", { 0x4a1e }, { 0, 0, 0x80000000, 0, 0 }, { 0, 0xff80000000, 0x80000000, 0, 0 } },
		{ "tst zero", { 0x4a21 }, { 0, 0, 0, 0, 0x000f }, { 0, 0, 0, 0, 0x0004 } },
		{ "tst negative", { 0x4a29 }, { 0, 0x8000000000, 0, 0, 0x0007 }, { 0, 0x8000000000, 0, 0, 0x0008 } },
		{ "or X0", { 0x4a24 }, { 0x00f0f00001, 0, 0x0f0f, 0, 0 }, { 0x00ffff0001, 0, 0x0f0f, 0, 0 } },
		{ "asr whole", { 0x4a30 }, { 0x0100000000, 0, 0, 0, 0 }, { 0x0080000000, 0, 0, 0, 0 } },
		{ "lsr A1", { 0x4a32 }, { 0x0180010001, 0, 0, 0, 0 }, { 0x0140000001, 0, 0, 0, 0 } },
		{ "eor Y0 into B", { 0x4a3d }, { 0, 0x00ffff0000, 0, 0x0ff0, 0 }, { 0, 0x00f00f0000, 0, 0x0ff0, 0 } },
		{ "cmp B equal", { 0x4a50 }, { 7, 7, 0, 0, 0 }, { 7, 7, 0, 0, 4 } },
		{ "cmp X0 with A1", { 0x4a54 }, { 0x12340000, 0, 0x1234, 0, 4 }, { 0x12340000, 0, 0x1234, 0, 0 } },
		{ "cmp X0 both zero", { 0x4a54 }, { 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 4 } },
		{ "not A", { 0x4a61 }, { 0x0112340005, 0, 0, 0, 0 }, { 0x01edcb0005, 0, 0, 0, 0 } },
		{ "dec A", { 0x4a63 }, { 0x0100000005, 0, 0, 0, 0 }, { 0x00ffff0005, 0, 0, 0, 0 } },
		{ "and X1", { 0x4a66 }, { 0x00ff0f0000, 0, 0x0ff00000, 0, 0 }, { 0x000f000000, 0, 0x0ff00000, 0, 0 } },
		{ "ctr X0 to A on cc", { 0x1004 }, { 5, 0, 0x9000, 0, 0 }, { 0xff90000000, 0, 0x9000, 0, 0 } },
		{ "ctr fails", { 0x1288 }, { 5, 0, 0x9000, 0, 0 }, { 5, 0, 0x9000, 0, 0 } },
		{ "andi ccr", { 0x1e00 }, { 0, 0, 0, 0, 0x83ff }, { 0, 0, 0, 0, 0x8300 } },
		{ "andi mr", { 0x1a01 }, { 0, 0, 0, 0, 0x83ff }, { 0, 0, 0, 0, 0x01ff } },
		{ "move short", { 0x2380 }, { 0, 0, 0, 0x1234, 0 }, { 0, 0, 0, 0xff801234, 0 } },
		{ "tst reg zero", { 0x1515 }, { 0, 0, 0, 0, 0x0001 }, { 0, 0, 0, 0, 0x0004 } },
		{ "mac X0 Y0 into A", { 0x15e0 }, { 0x00ffffffff, 0, 0x8000, 0x0003, 0 }, { 0x0100030000 - 1, 0, 0x8000, 0x0003, 0 } },
		{ "mac X1 Y1 into B", { 0x15eb }, { 0, 5, 0x00020000, 0x00030000, 0 }, { 0, 17, 0x00020000, 0x00030000, 0 } },
		{ "class 4 X0 to other", { 0x4010 }, { 0, 3, 0x7000, 0, 0 }, { 3, 0x0070000000, 0x7000, 0, 0 } },
		{ "class 4 A0 before add", { 0x4400 }, { 0x0000000010, 0x5, 0, 0, 0 }, { 0x15, 0x5, 0x0010, 0, 0 } },
		{ "class 4 dest before", { 0x4800 }, { 0x2, 0x5, 0, 0, 0 }, { 0x7, 0x2, 0, 0, 0 } },
		{ "class 4 Y1 = B0", { 0x4f00 }, { 0, 0x0000001234, 0, 0, 0 }, { 0x1234, 0x1234, 0, 0x12340000, 0 } },
	};
	for (const alu_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		set_reg(DSP56K_A, int64_t(c.in.a));
		set_reg(DSP56K_B, int64_t(c.in.b));
		set_reg(DSP56K_X, c.in.x);
		set_reg(DSP56K_Y, c.in.y);
		set_reg(DSP56K_SR, c.in.sr);
		std::vector<uint16_t> w = c.words;
		set_reg(DSP56K_PC, 0x100);
		for (size_t i = 0; i < w.size(); i++)
			dsp56k_bootstrap_ram[0x100 + i] = w[i];
		run(4);
		EXPECT_EQ(uint64_t(reg(DSP56K_A)), c.out.a);
		EXPECT_EQ(uint64_t(reg(DSP56K_B)), c.out.b);
		EXPECT_EQ(reg(DSP56K_X), c.out.x);
		EXPECT_EQ(reg(DSP56K_Y), c.out.y);
		EXPECT_EQ(reg(DSP56K_SR), c.out.sr);
		EXPECT_EQ(reg(DSP56K_PC), 0x100 + int(w.size()));
	}
}

TEST_F(DSP56K, ParallelMoves)
{
	// clear A with a read of X:(R1) into A: the value read wins
	set_x(0x0020, 0x8001);
	set_reg(DSP56K_R1, 0x0020);
	set_reg(DSP56K_N1, 0x0004);
	set_reg(DSP56K_A, 0x55);
	code(0x100, { uint16_t(0xc000 | 1 << 12 | 4 << 9 | 0x100 | 0x01) });   // clr A  X:(R1)+N1,A
	run(4);
	EXPECT_EQ(uint64_t(reg(DSP56K_A)), 0xff80010000ull);
	EXPECT_EQ(reg(DSP56K_R1), 0x0024);

	// class 1: address from B1 when A is the destination
	set_reg(DSP56K_B, 0x300000);   // B1 = 0x0030
	set_reg(DSP56K_X, 0x0777);
	code(0x100, { uint16_t(0x5000 | 0 << 9 | 0x04) });   // add X0,A  X0,X:(B1)
	run(4);
	EXPECT_EQ(x(0x0030), 0x0777);

	// class 1 with an unimplemented operation moves nothing and is reported
	m.log.clear();
	set_x(0x0030, 0);
	code(0x100, { uint16_t(0x5000 | 0 << 9 | 0x70) });
	run(4);
	EXPECT_EQ(x(0x0030), 0);
	EXPECT_NE(m.log.find("unimplemented at 0100"), std::string::npos);

	// class 3: R2 -= 1, then R3 += N3
	set_reg(DSP56K_R2, 0x10);
	set_reg(DSP56K_R3, 0x10);
	set_reg(DSP56K_N3, 0x0100);
	code(0x100, { 0x6200, 0x6700 });
	run(8);
	EXPECT_EQ(reg(DSP56K_R2), 0x0f);
	EXPECT_EQ(reg(DSP56K_R3), 0x0110);
}

TEST_F(DSP56K, MemoryAndRegisterMoves)
{
	// pre-decrement twice from R0 = 0x10 reads 0x0F then 0x0E
	set_x(0x000f, 0x0f0f);
	set_x(0x000e, 0x0e0e);
	set_reg(DSP56K_R0, 0x0010);
	code(0x100, { uint16_t(0x3400 | 0 << 5 | 0x18), uint16_t(0x3400 | 1 << 5 | 0x18) });
	run(8);
	EXPECT_EQ(reg(DSP56K_X), 0x0f0f);
	EXPECT_EQ(reg(DSP56K_Y), 0x0e0e);
	EXPECT_EQ(reg(DSP56K_R0), 0x000e);

	// immediate mode ignores the direction bit and takes two words
	code(0x100, { uint16_t(0x3000 | 16 << 5 | 0x1c), 0xbeef });
	run(4);
	EXPECT_EQ(reg(DSP56K_R0), 0xbeef);
	EXPECT_EQ(reg(DSP56K_PC), 0x102);

	// post-update modes, Rn + Nn, and A's two faces
	set_reg(DSP56K_A, 0x00123400abLL);
	set_reg(DSP56K_R1, 0x0040);
	set_reg(DSP56K_N1, 0x0003);
	code(0x100, { uint16_t(0x3000 | 4 << 5 | 0x0d),      // move A,X:(R1)+N1
	              uint16_t(0x3000 | 4 << 5 | 0x11),      // move A,X:(R1+N1)
	              uint16_t(0x2800 | 4 << 5 | 0),         // move A,X0
	              uint16_t(0x2800 | 14 << 5 | 1),        // move A2,Y0
	              uint16_t(0x2800 | 10 << 5 | 5) });     // move OMR,B
	set_reg(DSP56K_OMR, 0x81);
	run(4 * 5);
	EXPECT_EQ(x(0x0040), 0x1234);
	EXPECT_EQ(x(0x0046), 0x1234);
	EXPECT_EQ(reg(DSP56K_R1), 0x0043);
	EXPECT_EQ(reg(DSP56K_X), 0x00ab);
	EXPECT_EQ(reg(DSP56K_Y), 0x0000);
	EXPECT_EQ(reg(DSP56K_B), 0x81);

	// a read from an accumulator-addressed mode is unimplemented
	m.log.clear();
	code(0x100, { uint16_t(0x3400 | 0 << 5 | 0x1e) });
	run(4);
	EXPECT_NE(m.log.find("unimplemented at 0100"), std::string::npos);

	// program memory: write X0 to P:(R2)+, read it back into B; 05xx with bit 8 clear moves nothing
	set_reg(DSP56K_R2, 0x0300);
	set_reg(DSP56K_X, 0x5a5a);
	dsp56k_bootstrap_ram[0x301] = 0x6b6b;
	dsp56k_bootstrap_ram[0x302] = 0x1357;
	code(0x100, { uint16_t(0x0200 | 2 << 6 | 1 << 3 | 0),    // move X0,P:(R2)+
	              uint16_t(0x0300 | 2 << 6 | 2 << 3 | 5),    // move P:(R2)-,B
	              0x0502, 0x0300,                            // move P:(R2+2),X0
	              0x0501, 0x0205 });                         // bit 8 clear: no move
	run(4 * 4);
	EXPECT_EQ(dsp56k_bootstrap_ram[0x300], 0x5a5a);
	EXPECT_EQ(uint64_t(reg(DSP56K_B)), 0x006b6b0000ull);
	EXPECT_EQ(reg(DSP56K_R2), 0x0300);
	EXPECT_EQ(reg(DSP56K_X), 0x1357);
	EXPECT_EQ(reg(DSP56K_PC), 0x106);

	// peripheral moves: 0Dxx copies X:(R3) to X:FFE0+, 0Cxx only steps R3; 19xx/18xx
	set_x(0x0050, 0x0abc);
	set_reg(DSP56K_R3, 0x0050);
	set_reg(DSP56K_N3, 0x0010);
	code(0x100, { uint16_t(0x0d00 | 3 << 6 | 0x03), uint16_t(0x0c00 | 3 << 6 | 0x20 | 0x03),
	              uint16_t(0x1920 | 1 << 6 | 0x03), uint16_t(0x1820 | 2 << 6 | 0x02) });
	set_reg(DSP56K_A, 0x0077770000LL);
	run(4 * 4);
	EXPECT_EQ(peripheral(0xffe3), 0x0abc);
	EXPECT_EQ(reg(DSP56K_R3), 0x0061);
	EXPECT_EQ(reg(DSP56K_Y), 0x0abc);
	EXPECT_EQ(peripheral(0xffe2), 0x7777);
}

struct bitfield_case
{
	const char *name;
	uint16_t op, w;
	uint16_t before, after;
	uint16_t sr_in, sr_out;
};

TEST_F(DSP56K, BitFieldTable)
{
	const bitfield_case cases[] =
	{
		{ "test clear bits sets C", 0x1400, 0x000f, 0xff00, 0xff00, 0, 1 },
		{ "test set bit clears C", 0x1400, 0x000f, 0xff01, 0xff01, 1, 0 },
		{ "set keeps C", 0x1400, 0x180f, 0xff00, 0xff0f, 1, 1 },
		{ "clear", 0x1400, 0x04ff, 0x1234, 0x1200, 0, 0 },
		{ "change all set", 0x1400, 0x1203, 0x0003, 0x0000, 0, 1 },
		{ "change some set", 0x1400, 0x1203, 0x0001, 0x0002, 1, 0 },
		{ "mask shifted by 4", 0x1400, 0x580f, 0x0000, 0x00f0, 0, 0 },
		{ "mask shifted by 8", 0x1400, 0x980f, 0x0000, 0x0f00, 0, 0 },
		{ "other operation", 0x1400, 0x0aff, 0x1234, 0x1234, 0, 0 },
	};
	for (const bitfield_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		set_reg(DSP56K_X, c.before);
		set_reg(DSP56K_SR, c.sr_in);
		code(0x100, { c.op, c.w });
		run(4);
		EXPECT_EQ(reg(DSP56K_X), c.after);
		EXPECT_EQ(reg(DSP56K_SR), c.sr_out);
		EXPECT_EQ(reg(DSP56K_PC), 0x102);
	}

	// memory operands: X:(R1), short absolute, the peripheral page, and register code 27
	set_reg(DSP56K_R1, 0x0060);
	set_x(0x0060, 0x0000);
	set_x(0x0011, 0x0000);
	set_x(0x0000, 0x0000);
	code(0x100, { 0x1421, 0x1801, 0x1451, 0x1802, 0x1463, 0x1804, 0x141b, 0x1880 });
	run(16);
	EXPECT_EQ(x(0x0060), 0x0001);
	EXPECT_EQ(x(0x0011), 0x0002);
	EXPECT_EQ(peripheral(0xffe3), 0x0004);
	EXPECT_EQ(x(0x0000), 0x0080);
}

// Every instruction word decodes and runs without harm, whatever follows it.
TEST_F(DSP56K, SweepOfAllOpcodeWords)
{
	for (uint32_t op = 0; op < 0x10000; op++)
	{
		set_reg(DSP56K_SR, 0x0300);
		code(0x100, { uint16_t(op), 0x0000, 0x0000 });
		ASSERT_GE(run(4), 4) << std::hex << op;
	}
	EXPECT_NE(m.log.find("unimplemented at 0100"), std::string::npos);
}

class DSP56KTwo : public DSP56K
{
protected:
	DSP56KTwo() : DSP56K(2) {}
};

TEST_F(DSP56KTwo, InstancesKeepSeparateContexts)
{
	set_reg(DSP56K_A, 0x1111, 0);
	set_reg(DSP56K_A, 0x2222, 1);
	set_reg(DSP56K_R3, 0x33, 1);
	EXPECT_EQ(reg(DSP56K_A, 0), 0x1111);
	EXPECT_EQ(reg(DSP56K_A, 1), 0x2222);
	EXPECT_EQ(reg(DSP56K_R3, 0), 0);
	EXPECT_EQ(reg(DSP56K_R3, 1), 0x33);
}

}   // namespace
