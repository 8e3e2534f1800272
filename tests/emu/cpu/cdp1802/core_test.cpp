// The CDP1802: start-up cycles, machine-cycle timing, the instruction set as a table of
// cases, the short-branch page rule, DMA, interrupts, Q and EF, load and pause modes,
// the self-checking program, save states and two CPUs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cpu/cdp1802/cdp1802.h"
#include "cpuintrf.h"
#include "encoder.h"
#include "flatmachine.h"

namespace {

using cdp1802_asm::program;

// The pins the board drives, read by the callbacks below.
struct pins
{
	int mode = CDP1802_MODE_RUN;
	uint8_t ef = 0x0F;
	uint8_t dma_byte = 0;
	std::vector<int> sc;
	std::vector<int> q;
	std::vector<uint8_t> dma_out;
} P;

int mode_r() { return P.mode; }
uint8_t ef_r() { return P.ef; }
void sc_w(int code) { P.sc.push_back(code); }
void q_w(int level) { P.q.push_back(level); }
uint8_t dma_r() { return P.dma_byte; }
void dma_w(uint8_t data) { P.dma_out.push_back(data); }

const cdp1802_config full_config = { mode_r, ef_r, sc_w, q_w, dma_r, dma_w };
const cdp1802_config bare_config = { mode_r, nullptr, nullptr, nullptr, nullptr, nullptr };

class CDP1802 : public ::testing::Test
{
protected:
	explicit CDP1802(const cdp1802_config *config = &full_config) : m(CPU_CDP1802, 1, config)
	{
		P = pins();
		m.start();
		// registers keep what the last CPU of the type left: a reset cycle, then the
		// first run slice's initialise cycle (P = X = R0 = 0)
		P.mode = CDP1802_MODE_RESET;
		EXPECT_EQ(m.run_cycles(1), 8);
		P.mode = CDP1802_MODE_RUN;
		EXPECT_EQ(m.run_cycles(1), 8);
		set_reg(CDP1802_D, 0);
		set_reg(CDP1802_DF, 0);
		P.sc.clear();
	}

	void load(uint16_t a, const std::vector<uint8_t> &bytes) { m.load(a, bytes.data(), bytes.size()); }
	// One instruction from a fetch cycle: 16 clocks, 24 for C0-CF.
	int step() { return m.run_cycles(9); }
	int64_t reg(int n) { return m.reg(n); }
	void set_reg(int n, int64_t v) { m.set_reg(n, v); }
	std::string text(uint32_t sel) { return cpunum_get_info_string(0, sel); }

	flat_machine m;
};

class CDP1802Bare : public CDP1802
{
protected:
	CDP1802Bare() : CDP1802(&bare_config) {}
};

TEST_F(CDP1802, InitialiseCycleAndInfo)
{
	EXPECT_EQ(reg(CDP1802_P), 0);
	EXPECT_EQ(reg(CDP1802_X), 0);
	EXPECT_EQ(reg(CDP1802_R0), 0);
	EXPECT_EQ(reg(CDP1802_IE), 1);
	EXPECT_EQ(text(CPUINFO_STR_NAME), "CDP1802");
	EXPECT_EQ(text(CPUINFO_STR_CORE_FAMILY), "CDP1800");
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "..IE.");
	EXPECT_EQ(m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO), 3);
	EXPECT_EQ(m.get_info(CPUINFO_INT_MAX_CYCLES), 24);
	set_reg(CDP1802_R0 + 10, 0x1abcd);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + CDP1802_R0 + 10), "Ra:abcd");
	set_reg(CDP1802_P, 10);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0xabcd);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + CDP1802_PC), "PC:abcd");
}

TEST_F(CDP1802, ResetRunsResetCyclesThenInitialise)
{
	set_reg(CDP1802_P, 5);
	set_reg(CDP1802_Q, 1);
	set_reg(CDP1802_IE, 0);
	P.mode = CDP1802_MODE_RESET;
	EXPECT_EQ(m.run_cycles(20), 24);   // three reset cycles
	EXPECT_EQ(reg(CDP1802_IE), 1);
	EXPECT_EQ(reg(CDP1802_Q), 0);
	EXPECT_EQ(reg(CDP1802_P), 5);      // kept until the initialise cycle
	EXPECT_TRUE(P.q.empty());
	EXPECT_TRUE(P.sc.empty());
	P.mode = CDP1802_MODE_RUN;
	EXPECT_EQ(m.run_cycles(1), 8);
	EXPECT_EQ(reg(CDP1802_P), 0);
}

TEST_F(CDP1802, CyclesAndStateCodes)
{
	load(0, program(0).op("LDI", 1).op("LBR", 0x0010).bytes());
	EXPECT_EQ(m.run_cycles(10), 16);   // fetch and execute
	EXPECT_EQ((P.sc), (std::vector<int>{0, 1}));
	EXPECT_EQ(step(), 24);
	EXPECT_EQ((P.sc), (std::vector<int>{0, 1, 0, 1, 1}));
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x0010);
	EXPECT_EQ(reg(CDP1802_B), 0x00);
}

// One instruction from given D, DF, R(X) byte and immediate: D, DF, and the new R(P).
struct op_case
{
	const char *name;
	std::vector<uint8_t> code;
	uint8_t d, df, mem;
	uint8_t d_out, df_out;
	uint16_t pc_out;
};

TEST_F(CDP1802, ArithmeticAndShifts)
{
	const op_case cases[] = {
		{"ADD carry", {0xF4}, 0x80, 0, 0x90, 0x10, 1, 0x101},
		{"ADC with DF", {0x74}, 0x01, 1, 0x01, 0x03, 0, 0x101},
		{"SD equal", {0xF5}, 0x42, 0, 0x42, 0x00, 1, 0x101},
		{"SD borrow", {0xF5}, 0x43, 1, 0x42, 0xFF, 0, 0x101},
		{"SM 1 from 0", {0xF7}, 0x00, 1, 0x01, 0xFF, 0, 0x101},
		{"SMB no carry in", {0x77}, 0x05, 0, 0x02, 0x02, 1, 0x101},
		{"SDB", {0x75}, 0x02, 1, 0x05, 0x03, 1, 0x101},
		{"SHRC", {0x76}, 0x01, 1, 0, 0x80, 1, 0x101},
		{"SHLC", {0x7E}, 0x80, 1, 0, 0x01, 1, 0x101},
		{"SHR", {0xF6}, 0x03, 0, 0, 0x01, 1, 0x101},
		{"SHL", {0xFE}, 0x41, 1, 0, 0x82, 0, 0x101},
		{"OR", {0xF1}, 0x0F, 1, 0xF0, 0xFF, 1, 0x101},
		{"AND", {0xF2}, 0x3C, 0, 0x0F, 0x0C, 0, 0x101},
		{"XOR", {0xF3}, 0xFF, 0, 0x0F, 0xF0, 0, 0x101},
		{"LDX", {0xF0}, 0x00, 0, 0x99, 0x99, 0, 0x101},
		{"ADI", {0xFC, 0x01}, 0xFF, 0, 0, 0x00, 1, 0x102},
		{"ADCI", {0x7C, 0x01}, 0x01, 1, 0, 0x03, 0, 0x102},
		{"SDI", {0xFD, 0x10}, 0x01, 0, 0, 0x0F, 1, 0x102},
		{"SMI", {0xFF, 0x10}, 0x01, 1, 0, 0xF1, 0, 0x102},
		{"SDBI", {0x7D, 0x10}, 0x01, 0, 0, 0x0E, 1, 0x102},
		{"SMBI", {0x7F, 0x01}, 0x01, 0, 0, 0xFF, 0, 0x102},
		{"LDI", {0xF8, 0x5A}, 0x00, 1, 0, 0x5A, 1, 0x102},
		{"ORI", {0xF9, 0x01}, 0x10, 0, 0, 0x11, 0, 0x102},
		{"ANI", {0xFA, 0x0F}, 0x5A, 0, 0, 0x0A, 0, 0x102},
		{"XRI", {0xFB, 0xFF}, 0x5A, 0, 0, 0xA5, 0, 0x102},
	};
	for (const op_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		load(0x100, c.code);
		m.ram()[0x200] = c.mem;
		set_reg(CDP1802_P, 3);
		set_reg(CDP1802_R0 + 3, 0x100);
		set_reg(CDP1802_X, 4);
		set_reg(CDP1802_R0 + 4, 0x200);
		set_reg(CDP1802_D, c.d);
		set_reg(CDP1802_DF, c.df);
		EXPECT_EQ(step(), 16);
		EXPECT_EQ(reg(CDP1802_D), c.d_out);
		EXPECT_EQ(reg(CDP1802_DF), c.df_out);
		EXPECT_EQ(reg(CDP1802_R0 + 3), c.pc_out);
		EXPECT_EQ(reg(CDP1802_R0 + 4), 0x200);
	}
}

TEST_F(CDP1802, RegisterAndMemoryOperations)
{
	// R5 = 0xFFFF wraps to 0; LDA, STR, LDXA, STXD, GLO/GHI/PLO/PHI, MARK and SAV
	const std::vector<uint8_t> code = program(0x100)
		.op("INC", 5).op("LDA", 6).op("STR", 7).op("SEX", 6).op("LDXA").op("STXD")
		.op("GHI", 6).op("PLO", 8).op("GLO", 6).op("PHI", 8).op("MARK").op("SAV").bytes();
	load(0x100, code);
	m.ram()[0x300] = 0x11;
	m.ram()[0x301] = 0x22;
	set_reg(CDP1802_P, 3);
	set_reg(CDP1802_R0 + 3, 0x100);
	set_reg(CDP1802_R0 + 5, 0xFFFF);
	set_reg(CDP1802_R0 + 6, 0x300);
	set_reg(CDP1802_R0 + 7, 0x400);
	set_reg(CDP1802_R0 + 2, 0x500);
	for (int i = 0; i < 12; i++)
		EXPECT_EQ(step(), 16);
	EXPECT_EQ(reg(CDP1802_R0 + 5), 0);
	EXPECT_EQ(m.ram()[0x400], 0x11);           // STR of the LDA byte
	EXPECT_EQ(m.ram()[0x301], 0x22);           // LDXA read 0x22 from 0x301, STXD wrote it back
	EXPECT_EQ(reg(CDP1802_R0 + 6), 0x301);
	EXPECT_EQ(reg(CDP1802_R0 + 8), 0x0103);    // PLO of 0x03, PHI of 0x01
	EXPECT_EQ(reg(CDP1802_T), 0x63);           // MARK: X = 6, P = 3
	EXPECT_EQ(m.ram()[0x500], 0x63);
	EXPECT_EQ(reg(CDP1802_R0 + 2), 0x4FF);
	EXPECT_EQ(reg(CDP1802_X), 3);
	EXPECT_EQ(m.ram()[0x10C], 0x63);           // SAV through the new X (= P)
}

TEST_F(CDP1802, ReturnUsesTheOldX)
{
	load(0x100, {0x70});
	m.ram()[0x200] = 0x52;
	set_reg(CDP1802_P, 3);
	set_reg(CDP1802_R0 + 3, 0x100);
	set_reg(CDP1802_X, 4);
	set_reg(CDP1802_R0 + 4, 0x200);
	set_reg(CDP1802_IE, 0);
	step();
	EXPECT_EQ(reg(CDP1802_R0 + 4), 0x201);
	EXPECT_EQ(reg(CDP1802_R0 + 5), 0);
	EXPECT_EQ(reg(CDP1802_X), 5);
	EXPECT_EQ(reg(CDP1802_P), 2);
	EXPECT_EQ(reg(CDP1802_IE), 1);
}

TEST_F(CDP1802, ShortBranchKeepsTheOperandPage)
{
	const std::pair<uint16_t, uint16_t> cases[] = { {0x12FE, 0x1234}, {0x12FF, 0x1334}, {0x1200, 0x1234} };
	for (auto [at, target] : cases)
	{
		m.ram()[at] = 0x30;
		m.ram()[uint16_t(at + 1)] = 0x34;
		m.set_pc(at);
		step();
		EXPECT_EQ(m.get_info(CPUINFO_INT_PC), target) << std::hex << at;
	}
}

// Branch conditions: {opcode, D, DF, Q, EF pins, taken}
struct branch_case
{
	uint8_t op, d, df, q, ef;
	bool taken;
};

TEST_F(CDP1802, BranchConditions)
{
	const branch_case cases[] = {
		{0x30, 1, 0, 0, 0xF, true}, {0x31, 1, 0, 1, 0xF, true}, {0x31, 1, 0, 0, 0xF, false},
		{0x32, 0, 0, 0, 0xF, true}, {0x32, 1, 0, 0, 0xF, false}, {0x33, 1, 1, 0, 0xF, true},
		{0x34, 1, 0, 0, 0xE, true}, {0x34, 1, 0, 0, 0xF, false}, {0x37, 1, 0, 0, 0x7, true},
		{0x38, 0, 0, 0, 0x0, false}, {0x39, 1, 0, 0, 0xF, true}, {0x3A, 1, 0, 0, 0xF, true},
		{0x3B, 1, 1, 0, 0xF, false}, {0x3C, 1, 0, 0, 0xE, false}, {0x3F, 1, 0, 0, 0x8, true},
		{0xC0, 0, 0, 0, 0xF, true}, {0xC1, 0, 0, 1, 0xF, true}, {0xC2, 1, 0, 0, 0xF, false},
		{0xC3, 1, 1, 0, 0xF, true}, {0xC9, 1, 0, 1, 0xF, false}, {0xCA, 1, 0, 0, 0xF, true},
		{0xCB, 1, 0, 0, 0xF, true},
	};
	for (const branch_case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << int(c.op));
		load(0x100, {c.op, 0x01, 0x80});
		m.set_pc(0x100);
		set_reg(CDP1802_D, c.d);
		set_reg(CDP1802_DF, c.df);
		set_reg(CDP1802_Q, c.q);
		P.ef = c.ef;
		const bool wide = c.op >= 0xC0;
		EXPECT_EQ(step(), wide ? 24 : 16);
		const uint16_t taken = wide ? 0x0180 : 0x0101, not_taken = wide ? 0x103 : 0x102;
		EXPECT_EQ(m.get_info(CPUINFO_INT_PC), c.taken ? taken : not_taken);
	}
}

TEST_F(CDP1802, LongSkips)
{
	// {opcode, D, DF, Q, IE, skips}
	const uint8_t cases[][6] = {
		{0xC4, 0, 0, 0, 0, 0}, {0xC5, 0, 0, 0, 0, 1}, {0xC6, 1, 0, 0, 0, 1}, {0xC7, 0, 1, 0, 0, 0},
		{0xC8, 0, 0, 0, 0, 1}, {0xCC, 0, 0, 0, 1, 1}, {0xCC, 0, 0, 0, 0, 0}, {0xCD, 0, 0, 1, 0, 1},
		{0xCE, 1, 0, 0, 0, 0}, {0xCF, 0, 1, 0, 0, 1},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << int(c[0]));
		load(0x100, {c[0]});
		m.set_pc(0x100);
		set_reg(CDP1802_D, c[1]);
		set_reg(CDP1802_DF, c[2]);
		set_reg(CDP1802_Q, c[3]);
		set_reg(CDP1802_IE, c[4]);
		EXPECT_EQ(step(), 24);
		EXPECT_EQ(m.get_info(CPUINFO_INT_PC), c[5] ? 0x103 : 0x101);
	}
}

TEST_F(CDP1802, LongBranchWrapsAtTheTopOfMemory)
{
	m.ram()[0xFFFE] = 0xC0;
	m.ram()[0xFFFF] = 0x12;
	m.ram()[0x0000] = 0x34;
	m.set_pc(0xFFFE);
	EXPECT_EQ(step(), 24);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x1234);
}

TEST_F(CDP1802Bare, FlagsReadUnassertedWithoutCallback)
{
	load(0x100, {0x34, 0x80, 0x3C, 0x40});
	m.set_pc(0x100);
	step();
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x102);   // B1 not taken
	step();
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x140);   // BN1 taken
}

TEST_F(CDP1802, QOutputAndInfoWrites)
{
	load(0x100, {0x7B, 0x7A, 0x31, 0x00});
	m.set_pc(0x100);
	step();
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "..IEQ");
	step();
	EXPECT_EQ((P.q), (std::vector<int>{1, 0}));
	set_reg(CDP1802_Q, 1);                 // not reported
	EXPECT_EQ(P.q.size(), 2u);
	step();
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x100);   // BQ sees Q
}

TEST_F(CDP1802, InputAndOutputPorts)
{
	std::vector<std::pair<uint32_t, uint8_t>> writes;
	m.io_write = [&](uint32_t port, uint8_t data) { writes.emplace_back(port, data); };
	m.io[0][0] = 0x5A;
	load(0x100, {0x61, 0x67, 0x68});
	m.set_pc(0x100);
	set_reg(CDP1802_X, 4);
	set_reg(CDP1802_R0 + 4, 0x200);
	m.ram()[0x200] = 0xA1;
	m.ram()[0x201] = 0xA7;
	step();
	step();
	EXPECT_EQ(writes, (std::vector<std::pair<uint32_t, uint8_t>>{{1, 0xA1}, {7, 0xA7}}));
	EXPECT_EQ(reg(CDP1802_R0 + 4), 0x202);
	step();
	EXPECT_EQ(reg(CDP1802_D), 0x5A);
	EXPECT_EQ(m.ram()[0x202], 0x5A);
	EXPECT_EQ(reg(CDP1802_R0 + 4), 0x202);
}

TEST_F(CDP1802, IdleThenDmaInFetchesAfterTheIdle)
{
	load(0x100, {0x00, 0xF8, 0x77});
	set_reg(CDP1802_P, 3);
	m.set_pc(0x100);
	set_reg(CDP1802_R0, 0x300);
	EXPECT_EQ(m.run_cycles(40), 40);         // fetch and four IDL cycles
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x101);
	P.dma_byte = 0xC3;
	P.sc.clear();
	m.set_input_line(CDP1802_INPUT_LINE_DMAIN, 1);
	EXPECT_EQ(m.run_cycles(1), 8);           // the current IDL cycle chooses DMA in
	m.set_input_line(CDP1802_INPUT_LINE_DMAIN, 0);
	EXPECT_EQ(m.run_cycles(1), 8);
	EXPECT_EQ(m.ram()[0x300], 0xC3);
	EXPECT_EQ(reg(CDP1802_R0), 0x301);
	EXPECT_EQ(step(), 16);
	EXPECT_EQ(reg(CDP1802_D), 0x77);
	EXPECT_EQ((P.sc), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(CDP1802, DmaOutHasPriorityBelowDmaIn)
{
	load(0x100, {0xC4, 0xC4});
	set_reg(CDP1802_P, 3);
	m.set_pc(0x100);
	set_reg(CDP1802_R0, 0x300);
	m.ram()[0x302] = 0x99;
	m.set_input_line(CDP1802_INPUT_LINE_DMAIN, 1);
	m.set_input_line(CDP1802_INPUT_LINE_DMAOUT, 1);
	P.dma_byte = 0x11;
	EXPECT_EQ(m.run_cycles(25), 32);         // NOP (24) then one DMA-in cycle
	m.set_input_line(CDP1802_INPUT_LINE_DMAIN, 0);
	EXPECT_EQ(m.run_cycles(1), 8);           // the DMA-in cycle chosen while both were high
	m.set_input_line(CDP1802_INPUT_LINE_DMAOUT, 0);
	EXPECT_EQ(m.run_cycles(1), 8);           // DMA out of 0x302
	EXPECT_EQ(m.ram()[0x300], 0x11);
	EXPECT_EQ(m.ram()[0x301], 0x11);
	EXPECT_EQ(P.dma_out, (std::vector<uint8_t>{0x99}));
	EXPECT_EQ(reg(CDP1802_R0), 0x303);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x101);
	EXPECT_EQ((P.sc), (std::vector<int>{0, 1, 1, 2, 2, 2}));
}

TEST_F(CDP1802, InterruptWaitsForIE)
{
	// DIS leaves IE clear; RET sets it, and the interrupt follows that instruction
	const std::vector<uint8_t> code = program(0x100).op("SEX", 3).op("DIS").byte(0x23)
		.op("LDI", 1).op("SEX", 3).op("RET").byte(0x23).op("LDI", 2).bytes();
	load(0x100, code);
	set_reg(CDP1802_P, 3);
	set_reg(CDP1802_R0 + 3, 0x100);
	set_reg(CDP1802_R0 + 1, 0x400);
	m.ram()[0x400] = 0xF8;
	set_reg(CDP1802_IE, 0);
	m.set_input_line(CDP1802_INPUT_LINE_INT, 1);
	step();
	step();
	EXPECT_EQ(reg(CDP1802_IE), 0);
	step();
	step();
	EXPECT_EQ(reg(CDP1802_P), 3);            // still pending
	step();                                  // RET: IE = 1, interrupt cycle follows
	EXPECT_EQ(m.run_cycles(1), 8);
	EXPECT_EQ(reg(CDP1802_P), 1);
	EXPECT_EQ(reg(CDP1802_X), 2);
	EXPECT_EQ(reg(CDP1802_T), 0x23);
	EXPECT_EQ(reg(CDP1802_IE), 0);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x400);
}

TEST_F(CDP1802, LoadModeIdlesAndTakesDmaIn)
{
	P.mode = CDP1802_MODE_LOAD;
	set_reg(CDP1802_R0, 0x0000);
	m.run_cycles(16);
	P.dma_byte = 0x7B;
	m.set_input_line(CDP1802_INPUT_LINE_DMAIN, 1);
	m.run_cycles(24);
	m.set_input_line(CDP1802_INPUT_LINE_DMAIN, 0);
	m.run_cycles(16);
	// two DMA-in cycles while the line was high, and the one the last of them chose
	EXPECT_EQ(reg(CDP1802_R0), 3);
	for (int a = 0; a < 3; a++)
		EXPECT_EQ(m.ram()[a], 0x7B) << a;
	const int64_t r0 = reg(CDP1802_R0);
	// run cannot follow load directly; reset then run starts at address 0
	P.mode = CDP1802_MODE_RUN;
	m.run_cycles(32);
	EXPECT_EQ(reg(CDP1802_R0), r0);
	P.mode = CDP1802_MODE_RESET;
	m.run_cycles(8);
	P.mode = CDP1802_MODE_RUN;
	m.run_cycles(9);                         // initialise and fetch of 0x7B (SEQ)
	m.run_cycles(1);
	EXPECT_EQ(reg(CDP1802_Q), 1);
}

TEST_F(CDP1802, PauseAndOddModes)
{
	load(0x100, {0xF8, 0x01, 0xF8, 0x02});
	m.set_pc(0x100);
	set_reg(CDP1802_R0 + 1, 0x200);
	m.ram()[0x200] = 0x66;
	m.run_cycles(1);                         // fetch of LDI
	P.mode = CDP1802_MODE_PAUSE;
	EXPECT_EQ(m.run_cycles(5), 5);
	EXPECT_EQ(reg(CDP1802_D), 0);
	// after pause, the next run slice starts with a fetch at R(P)
	P.mode = 7;                              // counts as run
	EXPECT_EQ(m.run_cycles(9), 16);
	// the operand byte 01 ran as LDN 1
	EXPECT_EQ(reg(CDP1802_D), 0x66);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x102);
}

TEST_F(CDP1802, SaveStateRoundTrip)
{
	const std::vector<std::string> items = m.cpu_state_items();
	ASSERT_EQ(items.size(), 18u);
	set_reg(CDP1802_R0 + 9, 0x1234);
	set_reg(CDP1802_D, 0x56);
	set_reg(CDP1802_T, 0x78);
	m.set_input_line(CDP1802_INPUT_LINE_DMAOUT, 1);
	const std::vector<uint8_t> image = m.save_cpu_state();
	set_reg(CDP1802_R0 + 9, 0);
	set_reg(CDP1802_D, 0);
	set_reg(CDP1802_T, 0);
	m.set_input_line(CDP1802_INPUT_LINE_DMAOUT, 0);
	m.load_cpu_state(image);
	EXPECT_EQ(reg(CDP1802_R0 + 9), 0x1234);
	EXPECT_EQ(reg(CDP1802_D), 0x56);
	EXPECT_EQ(reg(CDP1802_T), 0x78);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + CDP1802_INPUT_LINE_DMAOUT), 1);
}

TEST(CDP1802Machine, MissingConfigIsFatal)
{
	flat_machine m(CPU_CDP1802, 1, nullptr);
	EXPECT_FATAL(m, m.start(), "cdp1802_config");
}

TEST(CDP1802Machine, TwoCpusKeepTheirContexts)
{
	P = pins();
	flat_machine m(CPU_CDP1802, 2, &full_config);
	m.start();
	const uint8_t a[] = {0xF8, 0x11}, b[] = {0xF8, 0x22};
	m.run_cycles(1, 0);
	m.run_cycles(1, 1);
	m.load(0, a, 2, 0);
	m.load(0, b, 2, 1);
	m.run_cycles(9, 0);
	m.run_cycles(9, 1);
	EXPECT_EQ(m.reg(CDP1802_D, 0), 0x11);
	EXPECT_EQ(m.reg(CDP1802_D, 1), 0x22);
	EXPECT_EQ(m.reg(CDP1802_R0, 0), 2);
	EXPECT_EQ(m.reg(CDP1802_R0, 1), 2);
}

}   // namespace

namespace {

TEST(CDP1802Machine, SepIntoAnotherBlockReselectsTheOpcodeWindow)
{
	P = pins();
	flat_machine m(CPU_CDP1802, 1, &full_config);
	m.map_handlers_from(0x8000);
	m.mem_read = [](uint32_t offset) -> uint8_t {
		const uint8_t code[] = {0xF8, 0x42, 0xC0, 0x01, 0x00};   // LDI 42; LBR 0100
		return offset < sizeof(code) ? code[offset] : 0x00;
	};
	m.start();
	P.mode = CDP1802_MODE_RESET;
	m.run_cycles(1);
	P.mode = CDP1802_MODE_RUN;
	m.run_cycles(1);
	const uint8_t code[] = {0xD4, 0xF8, 0x17};   // SEP 4; LDI 17
	m.load(0x100, code, sizeof(code));
	m.set_reg(CDP1802_P, 3);
	m.set_reg(CDP1802_R0 + 3, 0x100);
	m.set_reg(CDP1802_R0 + 4, 0x8000);
	m.run_cycles(9);
	EXPECT_EQ(m.run_cycles(9), 16);
	EXPECT_EQ(m.reg(CDP1802_D), 0x42);
	EXPECT_EQ(m.run_cycles(9), 24);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x0100);
	m.set_reg(CDP1802_P, 3);
	m.set_reg(CDP1802_R0 + 3, 0x101);
	m.run_cycles(9);
	EXPECT_EQ(m.reg(CDP1802_D), 0x17);
}

}   // namespace
