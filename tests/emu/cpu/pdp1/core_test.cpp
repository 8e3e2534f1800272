// The PDP-1: read-in from a hand-made tape, one's complement arithmetic against a model,
// the instruction cases as a table, sequence breaks with one and sixteen channels, IOT
// waits, illegal operations and two CPUs keeping their own contexts.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/pdp1/pdp1.h"
#include "cpuintrf.h"
#include "widemachine.h"

namespace {

constexpr uint32_t WORD = 0x3ffff;

// Instruction words: operation ir, indirect bit, address.
constexpr uint32_t ins(uint32_t ir, uint32_t y, bool indirect = false) { return ir << 13 | (indirect ? 0x1000u : 0) | y; }
constexpr uint32_t LAC = 8, LIO = 9, DAC = 10, DIO = 13, ADD = 16, SUB = 17, IDX = 18, ISP = 19;
constexpr uint32_t MUL = 22, DIV = 23, JMP = 24, JSP = 25, SKP = 26, SFT = 27, LAW = 28, IOT = 29, OPR = 31;
constexpr uint32_t HLT = ins(OPR, 0x100);

std::deque<uint32_t> tape;
std::vector<std::string> iot_calls;
int wait_iot_calls;

void read_tape()
{
	if (tape.empty())
		return;
	activecpu_set_info_int(CPUINFO_INT_REGISTER + PDP1_IO, tape.front());
	activecpu_set_info_int(CPUINFO_INT_REGISTER + PDP1_IO_COMPLETE, 1);
	tape.pop_front();
}

void record_iot(int op2, int nac, int mb, int *io, int ac)
{
	iot_calls.push_back(std::to_string(op2) + "," + std::to_string(nac) + "," + std::to_string(mb) + "," + std::to_string(ac));
	*io = 0x12345;
}

void wait_iot(int, int, int, int *, int) { wait_iot_calls++; }

class PDP1 : public ::testing::Test
{
public:
	explicit PDP1(bool hw = true, bool type20 = false) : m({ CPU_PDP1 })
	{
		cpuintrf_set_type_info(CPU_PDP1, pdp1_get_info);
		config = {};
		config.read_tape = read_tape;
		config.iot_handlers[011] = record_iot;
		config.iot_handlers[012] = wait_iot;
		config.hw_mul_div = hw;
		config.type_20_sbs = type20;
		m.set_core_config(0, &config);
		m.start();
		tape.clear();
		iot_calls.clear();
		wait_iot_calls = 0;
	}
	void put(uint32_t a, uint32_t w) { m.poke32(a * 4, w); }
	uint32_t get(uint32_t a) { return m.peek32(a * 4) & WORD; }
	void program(uint32_t a, std::initializer_list<uint32_t> words)
	{
		for (uint32_t w : words)
			put(a++, w);
	}
	int64_t reg(int n) { return m.reg(n); }
	void set_reg(int n, int64_t v) { m.set_reg(n, v); }
	// Runs from the address until the machine halts.
	int64_t run_from(uint32_t a, int64_t max = 100000)
	{
		set_reg(PDP1_PC, a);
		set_reg(PDP1_RUN, 1);
		return m.run_until([this](flat_machine &) { return reg(PDP1_RUN) == 0; }, max, 50);
	}
	pdp1_config config;
	wide_machine m;
};

class PDP1Steps : public PDP1
{
public:
	PDP1Steps() : PDP1(false) {}
};

class PDP1Type20 : public PDP1
{
public:
	PDP1Type20() : PDP1(true, true) {}
};

// One's complement helpers for the model.
uint32_t neg(int32_t v) { return v < 0 ? uint32_t(-v) ^ WORD : uint32_t(v); }

TEST_F(PDP1, ReadInLoadsAndStartsAProgram)
{
	// the tape: pairs of deposit words and data, then a jump to the start
	const uint32_t prog[] = {
		ins(LAC, 0200), ins(ADD, 0201), ins(DAC, 0202), ins(LAC, 0203), ins(MUL, 0204),
		ins(DAC, 0205), ins(DIO, 0206), ins(LAC, 0207), ins(LIO, 0210), ins(DIV, 0211),
		HLT, ins(DAC, 0212), ins(DIO, 0213), HLT,
	};
	const uint32_t data[] = { 01234, 04321, 0, neg(-25), 7, 0, 0, 0, 100, 7 };
	for (uint32_t i = 0; i < sizeof(prog) / sizeof(prog[0]); i++)
	{
		tape.push_back(ins(DIO, 0100 + i));
		tape.push_back(prog[i]);
	}
	for (uint32_t i = 0; i < sizeof(data) / sizeof(data[0]); i++)
	{
		tape.push_back(ins(DAC, 0200 + i));
		tape.push_back(data[i]);
	}
	tape.push_back(ins(JMP, 0100));
	set_reg(PDP1_RIM, 1);
	// read-in steps cost cycles: a slice of 20 cycles ends after four steps
	EXPECT_EQ(m.run_cycles(20), 20);
	m.run_until([this](flat_machine &) { return reg(PDP1_RUN) == 0 && reg(PDP1_RIM) == 0; }, 100000, 50);
	EXPECT_EQ(get(0202), 01234u + 04321u);
	// -25 x 7 = -175 as a 35-bit product: ac holds the high part, io the low part shifted
	EXPECT_EQ(get(0205), WORD);
	EXPECT_EQ(get(0206), ((175u << 1) ^ WORD) & WORD);
	// 50 / 7 (the dividend's low bit is io bit 1): the divide skips its halt
	EXPECT_EQ(reg(PDP1_PC), 0116);
	EXPECT_EQ(get(0212), 7u);
	EXPECT_EQ(get(0213), 1u);
}

TEST_F(PDP1, ReadInEndsOnAnotherWord)
{
	tape = { ins(DAC, 0200), 0x1234, ins(LAC, 0300), ins(JMP, 0100) };
	set_reg(PDP1_RIM, 1);
	m.run_cycles(200);
	EXPECT_EQ(get(0200), 0x1234u);
	EXPECT_EQ(reg(PDP1_RIM), 0);
	EXPECT_EQ(reg(PDP1_RUN), 0);
	EXPECT_EQ(tape.size(), 1u);          // the jump word was never read
	// waiting for a tape that has nothing more: the slice ends without spinning
	set_reg(PDP1_RIM, 1);
	tape.clear();
	EXPECT_EQ(m.run_cycles(1000), 1000);
	EXPECT_EQ(reg(PDP1_RIM), 1);
}

TEST_F(PDP1, DivideGivesQuotientAndRemainder)
{
	struct Case { int32_t ac, io, divisor; bool ok; int32_t q, r; };
	const Case cases[] = {
		{ 0, 100, 7, true, 14, 2 },
		{ 0, 0, 7, true, 0, 0 },
		{ 0, 1000, 10, true, 100, 0 },
		{ 0, 100, -7, true, -14, 2 },
		{ 1, 0, 1, false, 0, 0 },             // quotient too large: overflow, no skip
	};
	for (const Case &c : cases)
	{
		program(0100, { ins(DIV, 0200), HLT, HLT });
		put(0200, neg(c.divisor));
		// the dividend's magnitude spans ac bits 16-0 and io bits 17-1
		set_reg(PDP1_AC, uint32_t(c.ac));
		set_reg(PDP1_IO, uint32_t(c.io) << 1);
		run_from(0100);
		if (c.ok)
		{
			EXPECT_EQ(reg(PDP1_PC), 0103) << c.io << "/" << c.divisor;
			EXPECT_EQ(reg(PDP1_AC), neg(c.q)) << c.io << "/" << c.divisor;
			EXPECT_EQ(reg(PDP1_IO), neg(c.r)) << c.io << "/" << c.divisor;
		}
		else
			EXPECT_EQ(reg(PDP1_PC), 0102);
	}
}

// One instruction at 0100 with ac, io, memory[0200] and flags before; ac, io, memory
// and the next pc after.
struct Inst
{
	const char *name;
	uint32_t word, ac, io, mem;
	uint32_t ac_out, io_out, mem_out, pc_out;
	int ov_out;
};

TEST_F(PDP1, InstructionCases)
{
	const uint32_t X = 0xffffffff;   // not checked
	const Inst cases[] = {
		{ "add -1 + 1 gives plus zero", ins(ADD, 0200), 0x3fffe, 0, 1, 0, X, 1, 0101, 0 },
		{ "add overflow", ins(ADD, 0200), 0x1ffff, 0, 1, 0x20000, X, 1, 0101, 1 },
		{ "add end-around carry", ins(ADD, 0200), 0x3fffd, 0, 5, 3, X, 5, 0101, 0 },
		{ "sub of itself", ins(SUB, 0200), 1234, 0, 1234, 0, X, 1234, 0101, 0 },
		{ "sub +0 from -0 stays -0", ins(SUB, 0200), WORD, 0, 0, WORD, X, 0, 0101, 0 },
		{ "sub 5 - 7", ins(SUB, 0200), 5, 0, 7, neg(-2), X, 7, 0101, 0 },
		{ "idx of -1", ins(IDX, 0200), 0, 0, 0x3fffe, 0, X, 0, 0101, 0 },
		{ "idx of -0", ins(IDX, 0200), 0, 0, WORD, 1, X, 1, 0101, 0 },
		{ "isp skips on positive", ins(ISP, 0200), 0, 0, 5, 6, X, 6, 0102, 0 },
		{ "isp stays on negative", ins(ISP, 0200), 0, 0, neg(-5), neg(-4), X, neg(-4), 0101, 0 },
		{ "law", ins(LAW, 5), 0, 0, 0, 5, X, X, 0101, 0 },
		{ "law negative", ins(LAW, 5, true), 0, 0, 0, 0x3fffa, X, X, 0101, 0 },
		{ "sad skips on differ", ins(20, 0200), 1, 0, 2, 1, X, 2, 0102, 0 },
		{ "sas skips on equal", ins(21, 0200), 2, 0, 2, 2, X, 2, 0102, 0 },
		{ "and", ins(1, 0200), 0x0ff0, 0, 0x00ff, 0x00f0, X, X, 0101, 0 },
		{ "ior", ins(2, 0200), 0x0f00, 0, 0x00ff, 0x0fff, X, X, 0101, 0 },
		{ "xor", ins(3, 0200), 0x0ff0, 0, 0x00ff, 0x0f0f, X, X, 0101, 0 },
		{ "dap", ins(11, 0200), 0x12345, 0, 0x3f000, X, X, 0x3f345, 0101, 0 },
		{ "dip", ins(12, 0200), 0x12345, 0, 0x00fff, X, X, 0x12fff, 0101, 0 },
		{ "dzm", ins(14, 0200), 0, 0, 0x1234, X, X, 0, 0101, 0 },
		{ "jsp", ins(JSP, 0300), 0, 0, 0, 0101, X, X, 0300, 0 },
		{ "jmp through memory", ins(JMP, 0200, true), 0, 0, 0250, X, X, X, 0250, 0 },
		{ "cal stores ac at 0100", ins(7, 0), 0x777, 0, 0, 0101, X, X, 0101, 0 },
		// skip group: ac = 0, ac positive, ac negative, ov clear (which it clears), io positive, flags, switches
		{ "skip on ac zero", ins(SKP, 0100), 0, 0, 0, 0, X, X, 0102, 0 },
		{ "skip on ac zero, inverted", ins(SKP, 0100, true), 0, 0, 0, 0, X, X, 0101, 0 },
		{ "skip ac negative fails", ins(SKP, 0400), 5, 0, 0, 5, X, X, 0101, 0 },
		{ "skip io positive", ins(SKP, 02000), 0, 5, 0, 0, 5, X, 0102, 0 },
		{ "skip on all flags clear", ins(SKP, 7), 0, 0, 0, 0, X, X, 0102, 0 },
		// shift group: count = ones in bits 8-0
		{ "rotate ac left 9", ins(SFT, 01000 | 0777), 0x20001, 0, 0, 0x00300, X, X, 0101, 0 },
		{ "rotate ac left 2 (0x101)", ins(SFT, 01000 | 0x101), 0x20001, 0, 0, 0x00006, X, X, 0101, 0 },
		{ "rotate io right 1", ins(SFT, 012000 | 1), 0, 1, 0, 0, 0x20000, X, 0101, 0 },
		{ "shift ac left keeps sign", ins(SFT, 05000 | 1), 0x30001, 0, 0, 0x20003, X, X, 0101, 0 },
		{ "shift ac right copies sign (two ones)", ins(SFT, 015000 | 3), 0x20000, 0, 0, 0x38000, X, X, 0101, 0 },
		{ "rotate ac:io left", ins(SFT, 03000 | 1), 0x20000, 0x20000, 0, 1, 1, X, 0101, 0 },
		{ "shift ac:io right", ins(SFT, 017000 | 1), 0x20001, 0, 0, 0x30000, 0x20000, X, 0101, 0 },
		{ "shift ac:io left", ins(SFT, 07000 | 1), 0x20000, 0x20000, 0, 0x20001, 1, X, 0101, 0 },
		{ "kind 4 does nothing", ins(SFT, 04000 | 0777), 0x12345, 0x14321, 0, 0x12345, 0x14321, X, 0101, 0 },
		// operate group
		{ "clear ac, complement", ins(OPR, 0x080 | 0x200), 0x1234, 0, 0, WORD, X, X, 0101, 0 },
		{ "clear io", ins(OPR, 0x800), 0, 0x1234, 0, 0, 0, X, 0101, 0 },
		{ "or return word", ins(OPR, 0x080 | 0x040), 0x1234, 0, 0, 0101, X, X, 0101, 0 },
	};
	for (const Inst &c : cases)
	{
		SCOPED_TRACE(c.name);
		program(0100, { c.word, HLT, HLT });
		put(0200, c.mem);
		set_reg(PDP1_AC, c.ac);
		set_reg(PDP1_IO, c.io);
		set_reg(PDP1_OV, 0);
		set_reg(PDP1_PF, 0);
		set_reg(PDP1_SNGL_INST, 1);
		set_reg(PDP1_PC, 0100);
		set_reg(PDP1_RUN, 1);
		m.run_cycles(100);
		set_reg(PDP1_SNGL_INST, 0);
		if (c.ac_out != X)
		{
			EXPECT_EQ(reg(PDP1_AC), c.ac_out);
		}
		if (c.io_out != X)
		{
			EXPECT_EQ(reg(PDP1_IO), c.io_out);
		}
		if (c.mem_out != X)
		{
			EXPECT_EQ(get(0200), c.mem_out);
		}
		EXPECT_EQ(reg(PDP1_PC), c.pc_out);
		EXPECT_EQ(reg(PDP1_OV), c.ov_out);
	}
	// cal leaves ac in word 0100 and continues at 0101; jda goes to its address
	program(0100, { ins(7, 0), HLT });
	set_reg(PDP1_AC, 0x777);
	run_from(0100);
	EXPECT_EQ(get(0100), 0x777u);
	program(0100, { ins(7, 0250, true), HLT });
	program(0251, { HLT });
	set_reg(PDP1_AC, 0x555);
	run_from(0100);
	EXPECT_EQ(get(0250), 0x555u);
	EXPECT_EQ(reg(PDP1_AC), 0101);
	EXPECT_EQ(reg(PDP1_PC), 0252);
}

TEST_F(PDP1, IllegalOperationsHalt)
{
	for (uint32_t ir : { 0u, 5u, 6u, 15u, 30u })
	{
		program(0100, { ins(LAW, 1), ins(ir, 0), ins(LAW, 2) });
		run_from(0100);
		EXPECT_EQ(reg(PDP1_PC), 0102) << ir;
		EXPECT_EQ(reg(PDP1_AC), 1) << ir;
	}
	// not running and not reading in: the slice passes without touching memory
	EXPECT_EQ(m.run_cycles(1000), 1000);
	EXPECT_EQ(get(0100), ins(LAW, 1));
}

TEST_F(PDP1Steps, MultiplyAndDivideSteps)
{
	// mus with io bit 0 set adds, then ac:io shifts right
	program(0100, { ins(MUL, 0200), HLT });
	put(0200, 6);
	set_reg(PDP1_AC, 4);
	set_reg(PDP1_IO, 1);
	run_from(0100);
	EXPECT_EQ(reg(PDP1_AC), 5);
	EXPECT_EQ(reg(PDP1_IO), 0);
	// dis with ac positive: shift left, io bit 0 = 1, ac += NOT m
	program(0100, { ins(DIV, 0200), HLT });
	put(0200, 3);
	set_reg(PDP1_AC, 10);
	set_reg(PDP1_IO, 0x20000);
	run_from(0100);
	EXPECT_EQ(reg(PDP1_AC), 21 - 3);
	EXPECT_EQ(reg(PDP1_IO), 1);
}

TEST_F(PDP1, IotCallsAndWaits)
{
	// a plain IOT: code, completion flag from bit 11, the word and ac; io comes back
	program(0100, { ins(LAW, 7), ins(IOT, 0x800 | 011), HLT });
	run_from(0100);
	ASSERT_EQ(iot_calls.size(), 1u);
	EXPECT_EQ(iot_calls[0], "9,1," + std::to_string(ins(IOT, 0x800 | 011)) + ",7");
	EXPECT_EQ(reg(PDP1_IO), 0x12345);
	// with the wait bit the IOT repeats until the device signals completion
	program(0100, { ins(IOT, 012, true), HLT });
	set_reg(PDP1_PC, 0100);
	set_reg(PDP1_RUN, 1);
	m.run_cycles(200);
	EXPECT_EQ(wait_iot_calls, 1);
	EXPECT_EQ(reg(PDP1_IOH), 1);
	EXPECT_EQ(reg(PDP1_PC), 0100);
	EXPECT_EQ(reg(PDP1_RUN), 1);
	set_reg(PDP1_IO_COMPLETE, 1);
	m.run_until([this](flat_machine &) { return reg(PDP1_RUN) == 0; }, 1000, 50);
	EXPECT_EQ(wait_iot_calls, 1);
	EXPECT_EQ(reg(PDP1_PC), 0102);
	EXPECT_EQ(reg(PDP1_IOC), 1);
	// a device that completed already: one pass
	set_reg(PDP1_IO_COMPLETE, 1);
	run_from(0100);
	EXPECT_EQ(wait_iot_calls, 2);
	EXPECT_EQ(reg(PDP1_PC), 0102);
}

TEST_F(PDP1, SingleChannelBreakAndReturn)
{
	// main loop: idx a counter forever; the break routine at word 3 of block 0 counts
	// its own calls and returns through word 1
	program(0100, { ins(IDX, 0200), ins(JMP, 0100) });
	program(0003, { ins(IDX, 0201), ins(JMP, 0001, true) });
	program(0300, { ins(IOT, 055), ins(JMP, 0100) });   // enter sequence break mode
	set_reg(PDP1_AC, 0);
	set_reg(PDP1_PC, 0300);
	set_reg(PDP1_RUN, 1);
	m.run_cycles(100);
	EXPECT_EQ(reg(PDP1_SBM), 1);
	// only line 0 is accepted without the type 20 option
	m.set_input_line(1, 1);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + 1), 0);
	m.set_input_line(0, 1);
	m.set_input_line(0, 0);
	for (int i = 0; i < 40 && get(0201) == 0; i++)
		m.run_cycles(5);
	EXPECT_EQ(get(0201), 1u);
	// the block holds ac and the return word
	const uint32_t saved = get(1);
	EXPECT_GE(saved & 0xfff, 0100u);
	EXPECT_LE(saved & 0xfff, 0101u);
	m.run_cycles(200);
	EXPECT_EQ(get(0201), 1u);
	EXPECT_GE(reg(PDP1_PC), 0100);
	EXPECT_LE(reg(PDP1_PC), 0101);
	EXPECT_EQ(m.get_info(CPUINFO_INT_REGISTER + PDP1_BRK_CTR), 0);
}

TEST_F(PDP1, BreakDuringExecuteCycleBacksPcUp)
{
	program(0300, { ins(IOT, 055), HLT });
	run_from(0300);
	program(0100, { ins(LAC, 0200), HLT });
	put(0200, 0777);
	set_reg(PDP1_PC, 0100);
	set_reg(PDP1_RUN, 1);
	set_reg(PDP1_SNGL_STEP, 1);
	m.run_cycles(1);                         // fetch: the lac now needs its execute cycle
	EXPECT_EQ(reg(PDP1_CYC), 1);
	EXPECT_EQ(reg(PDP1_PC), 0101);
	m.set_input_line(0, 1);
	for (int i = 0; i < 3; i++)
	{
		set_reg(PDP1_RUN, 1);
		m.run_cycles(1);
	}
	set_reg(PDP1_SNGL_STEP, 0);
	EXPECT_EQ(get(1) & 0xfff, 0100u);       // the return word points at the lac again
	EXPECT_EQ(reg(PDP1_PC), 3);
	EXPECT_EQ(reg(PDP1_CYC), 0);
}

TEST_F(PDP1Type20, SixteenChannelsByPriority)
{
	// enable channels 2 and 5 (bits 9-6 of the word pick the channel), enter break mode
	program(0100, { ins(IOT, (2 << 6) | 051), ins(IOT, (5 << 6) | 051), ins(IOT, 055), ins(JMP, 0103) });
	program(2 * 4 + 3, { HLT });
	program(5 * 4 + 3, { HLT });
	run_from(0100, 200);
	m.set_input_line(5, 1);
	m.set_input_line(2, 1);
	set_reg(PDP1_RUN, 1);
	m.run_until([this](flat_machine &) { return reg(PDP1_RUN) == 0; }, 1000, 5);
	// channel 2 wins; channel 5 waits behind it
	EXPECT_EQ(reg(PDP1_PC), 2 * 4 + 4);
	EXPECT_EQ(get(2 * 4 + 1) & 0xfff, 0103u);
	// a line of a channel not enabled latches nothing
	m.set_input_line(7, 1);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + 7), 1);
}

TEST(PDP1Machine, TwoCpusKeepSeparateContexts)
{
	cpuintrf_set_type_info(CPU_PDP1, pdp1_get_info);
	wide_machine m({ CPU_PDP1, CPU_PDP1 });
	m.start();
	m.set_reg(PDP1_AC, 0x111, 0);
	m.set_reg(PDP1_AC, 0x222, 1);
	m.poke32(0100 * 4, ins(LAW, 5), 0);
	m.poke32(0101 * 4, HLT, 0);
	m.set_reg(PDP1_PC, 0100, 0);
	m.set_reg(PDP1_RUN, 1, 0);
	m.run_cycles(100, 0);
	EXPECT_EQ(m.reg(PDP1_AC, 0), 5);
	EXPECT_EQ(m.reg(PDP1_AC, 1), 0x222);
	EXPECT_TRUE(m.cpu_state_items(0).empty());
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_NAME)), "PDP1");
	m.set_reg(PDP1_PF, 0x21, 0);
	m.set_reg(PDP1_SS, 0x03, 0);
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_FLAGS)), "1....6-....56");
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + PDP1_AC)), "AC:0000005");
}

}   // namespace
