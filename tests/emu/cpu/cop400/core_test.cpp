// The COP400 cores: the opcode tables against their rules, instruction cases, the skip
// and LBI-run sequencing, the COP420 time base, undefined opcodes, LQID, reset, info
// answers, save states and two CPUs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cpu/cop400/cop400.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "state.h"

namespace {

class COP400 : public ::testing::TestWithParam<int>
{
protected:
	COP400() : m(GetParam()) { m.start(); }

	bool cop420() const { return GetParam() == CPU_COP420; }
	void load(uint16_t a, const std::vector<uint8_t> &bytes) { m.load(a, bytes.data(), bytes.size()); }
	uint8_t *ram() { return static_cast<uint8_t *>(memory_get_write_ptr(0, ADDRESS_SPACE_DATA, 0)); }
	int64_t reg(int n) { return m.reg(n); }
	void set_reg(int n, int64_t v) { m.set_reg(n, v); }
	int64_t pc() { return m.get_info(CPUINFO_INT_PC); }
	flat_machine m;
};

TEST_P(COP400, TablesFollowTheirRules)
{
	const cop400_opcode_table &t = cop420() ? cop420_opcode_table : cop410_opcode_table;
	const cop400_opcode_table &g = cop420() ? cop420_opcode_33_table : cop410_opcode_33_table;
	const auto illegal = t[0x64].handler;
	int undefined = 0;
	for (int op = 0; op < 256; op++)
	{
		const bool jump = (op & 0xF4) == 0x60 && (cop420() || (op & 0x02) == 0);
		const unsigned cycles = (op == 0x23 || op == 0x33 || jump || (op == 0xBF && cop420())) ? 2 : 1;
		EXPECT_EQ(t[op].cycles, cycles) << op;
		undefined += t[op].handler == illegal;
	}
	EXPECT_EQ(undefined, cop420() ? 8 : 16);
	int group_defined = 0;
	for (int n = 0; n < 256; n++)
		group_defined += g[n].handler != g[0xFF].handler;
	// 4 SKGBZ, SKGZ, ING, INL, OMG, CAMQ, OBD, 16 LEI; COP420: 00, ININ, CQMA, 16 OGI, 32 LBI
	EXPECT_EQ(group_defined, cop420() ? 26 + 3 + 16 + 32 : 26);
}

// One instruction from a given state: A, B, C, the digit at B, and what follows.
struct op_case
{
	const char *what;
	std::vector<uint8_t> code;
	int a, b, c, m;
	int ea, eb, ec, em, epc, ecycles;
	bool only420 = false;
};

TEST_P(COP400, InstructionCases)
{
	const op_case cases[] = {
		{"ASC carry", {0x30, 0x44}, 9, 0x05, 1, 6, 0, 0x05, 1, 6, 0x102, 2},
		{"ASC no carry", {0x30, 0x44}, 9, 0x05, 0, 6, 15, 0x05, 0, 6, 0x101, 1},
		{"AISC 1 of 15", {0x51, 0x44}, 15, 0x05, 0, 0, 0, 0x05, 0, 0, 0x102, 2},
		{"ADD keeps C", {0x31}, 9, 0x05, 1, 9, 2, 0x05, 1, 9, 0x101, 1},
		{"XIS 0 wraps and skips", {0x04, 0x44}, 3, 0x1F, 0, 7, 7, 0x10, 0, 3, 0x102, 2},
		{"XIS 14 keeps Br", {0x14}, 3, 0x12, 0, 7, 7, 0x13, 0, 3, 0x101, 1},
		{"XIS 3", {0x34}, 3, 0x12, 0, 7, 7, 0x23, 0, 3, 0x101, 1},
		{"XDS 0 wraps and skips", {0x07, 0x44}, 3, 0x10, 0, 7, 7, 0x1F, 0, 3, 0x102, 2},
		{"XDS 1", {0x17}, 3, 0x15, 0, 7, 7, 0x04, 0, 3, 0x101, 1},
		{"STII wraps", {0x7A, 0x44}, 0, 0x2F, 0, 0, 0, 0x20, 0, 10, 0x101, 1},
		{"LBI 3F", {0x3F}, 0, 0x15, 0, 0, 0, 0x30, 0, 0, 0x101, 1},
		{"LD 2", {0x25}, 0, 0x15, 0, 6, 6, 0x35, 0, 6, 0x101, 1},
		// (not straight after another LBI: that one would be passed over)
		{"LBI 0F", {0x0F}, 0, 0x15, 0, 0, 0, 0x00, 0, 0, 0x101, 1},
		{"X 1", {0x16}, 4, 0x15, 0, 6, 6, 0x05, 0, 4, 0x101, 1},
		{"SKE skips", {0x21, 0x44}, 6, 0x15, 0, 6, 6, 0x15, 0, 6, 0x102, 2},
		{"SKMBZ 2 of 0xB", {0x03, 0x44}, 0, 0x15, 0, 0xB, 0, 0x15, 0, 0xB, 0x102, 2},
		{"SKMBZ 3 of 0xB", {0x13, 0x44}, 0, 0x15, 0, 0xB, 0, 0x15, 0, 0xB, 0x101, 1},
		{"RMB 2 (43)", {0x43}, 0, 0x15, 0, 0xF, 0, 0x15, 0, 0xB, 0x101, 1},
		{"SMB 3", {0x4B}, 0, 0x15, 0, 0x0, 0, 0x15, 0, 0x8, 0x101, 1},
		{"COMP", {0x40}, 5, 0x15, 0, 0, 10, 0x15, 0, 0, 0x101, 1},
		{"CBA", {0x4E}, 0, 0x2C, 0, 0, 12, 0x2C, 0, 0, 0x101, 1},
		{"CAB", {0x50}, 7, 0x2C, 0, 0, 7, 0x27, 0, 0, 0x101, 1},
		{"XAD 0xBF", {0x23, 0xBF}, 5, 0x00, 0, 0, 0, 0x00, 0, 0, 0x102, 2},
		{"JP at 0x7F", {}, 0, 0, 0, 0, 0, 0, 0, 0, 0x85, 1},
		{"JID", {0xFF}, 2, 0x15, 0, 3, 2, 0x15, 0, 3, 0x142, 1},
		{"CASC", {0x10, 0x44}, 5, 0x15, 1, 9, 4, 0x15, 1, 9, 0x102, 2, true},
		{"XABR", {0x12}, 7, 0x15, 0, 0, 1, 0x35, 0, 0, 0x101, 1, true},
		{"ADT", {0x4A}, 9, 0x15, 0, 0, 3, 0x15, 0, 0, 0x101, 1, true},
		{"CQMA", {0x33, 0x2C}, 0, 0x15, 0, 0, 0xC, 0x15, 0, 0xA, 0x102, 2, true},
	};
	for (const op_case &c : cases)
	{
		if (c.only420 && !cop420())
			continue;
		uint16_t at = 0x100;
		if (std::string(c.what) == "JP at 0x7F")
		{
			at = 0x7F;
			load(at, {0x85});
		}
		else
			load(at, c.code);
		// JID reads its target from 0x100 | A << 4 | M
		load(0x123, {0x42});
		set_reg(COP400_Q, 0xAC);
		m.set_pc(at);
		set_reg(COP400_A, c.a);
		set_reg(COP400_B, c.b);
		set_reg(COP400_C, c.c);
		ram()[c.b & 0x3F] = uint8_t(c.m);
		if (std::string(c.what) == "XAD 0xBF")
			ram()[0x3F] = 9;
		EXPECT_EQ(m.run_cycles(1), c.ecycles) << c.what;
		EXPECT_EQ(reg(COP400_A), std::string(c.what) == "XAD 0xBF" ? 9 : c.ea) << c.what;
		EXPECT_EQ(reg(COP400_B), c.eb) << c.what;
		EXPECT_EQ(reg(COP400_C), c.ec) << c.what;
		EXPECT_EQ(ram()[c.b & 0x3F], c.em) << c.what;
		EXPECT_EQ(pc(), c.epc) << c.what;
		if (std::string(c.what) == "XAD 0xBF")
		{
			EXPECT_EQ(ram()[0x3F], 5);
		}
	}
}

TEST_P(COP400, LbiRunPassesOverTheFollowingLbis)
{
	load(0x100, {0x08, 0x0A, 0x00});   // LBI 0,9; LBI 0,11; CLRA
	m.set_pc(0x100);
	set_reg(COP400_A, 5);
	EXPECT_EQ(m.run_cycles(1), 1);
	EXPECT_EQ(reg(COP400_B), 0x09);
	EXPECT_EQ(m.run_cycles(1), 1);     // the second LBI costs its cycle as a no-operation
	EXPECT_EQ(reg(COP400_B), 0x09);
	EXPECT_EQ(pc(), 0x102);
	EXPECT_EQ(m.run_cycles(1), 1);
	EXPECT_EQ(reg(COP400_B), 0x09);
	EXPECT_EQ(reg(COP400_A), 0);
	// a skipped LBI starts no run
	load(0x110, {0x22, 0x20, 0x08, 0x0A});   // SC; SKC; LBI 0,9 (skipped); LBI 0,11
	m.set_pc(0x110);
	m.run_cycles(1);
	EXPECT_EQ(m.run_cycles(1), 2);
	m.run_cycles(1);
	EXPECT_EQ(reg(COP400_B), 0x0B);
}

TEST_P(COP400, SkippedJumpCostsTwoCycles)
{
	load(0x100, {0x20, 0x60, 0x10, 0x00});   // SKC; JMP 0x010; CLRA
	m.set_pc(0x100);
	set_reg(COP400_C, 1);
	EXPECT_EQ(m.run_cycles(1), 3);
	EXPECT_EQ(pc(), 0x103);
}

TEST_P(COP400, UndefinedOpcodesCostOneCycle)
{
	// 64 is undefined on both cores
	std::vector<uint8_t> junk(0x40, 0x64);
	load(0x100, junk);
	m.set_pc(0x100);
	m.log.clear();
	EXPECT_EQ(m.run_cycles(10), 10);
	EXPECT_EQ(pc(), 0x10A);
	EXPECT_NE(m.log.find("ICOP400:  PC = 0100,  Illegal opcode = 64\n"), std::string::npos) << m.log;
	// a skip over one moves the PC by one, costs one cycle and logs nothing
	load(0x180, {0x20, 0x64, 0x00});
	m.set_pc(0x180);
	set_reg(COP400_C, 1);
	m.log.clear();
	EXPECT_EQ(m.run_cycles(1), 2);
	EXPECT_EQ(pc(), 0x182);
	EXPECT_EQ(m.log, "");
	// an undefined group byte names its own address
	load(0x190, {0x33, 0xFF});
	m.set_pc(0x190);
	EXPECT_EQ(m.run_cycles(1), 2);
	EXPECT_NE(m.log.find("PC = 0191,  Illegal opcode = ff"), std::string::npos) << m.log;
}

TEST_P(COP400, LqidResumesAfterItself)
{
	load(0x100, {0xBF, 0x75, 0x00});   // LQID; STII 5; CLRA
	load(0x1C3, {0x9D});
	m.set_pc(0x100);
	set_reg(COP400_A, 0xC);
	set_reg(COP400_B, 0x10);
	ram()[0x10] = 3;
	set_reg(COP400_SA, 0x0AA);
	set_reg(COP400_EN, 0);
	EXPECT_EQ(m.run_cycles(1), cop420() ? 2 : 1);
	EXPECT_EQ(reg(COP400_Q), 0x9D);
	EXPECT_EQ(pc(), 0x101);
	EXPECT_EQ(reg(COP400_SA), 0x0AA);
	m.run_cycles(1);
	EXPECT_EQ(ram()[0x10], 5);
}

TEST_P(COP400, CallsAndTheStack)
{
	// JSRP from 0x100 pushes 0x101 and calls into page 2; JSR pushes the address after it
	load(0x100, {0x85});
	load(0x085, {0x69, 0x50});
	load(0x150, {0x48});
	m.set_pc(0x100);
	set_reg(COP400_SA, 0x11);
	set_reg(COP400_SB, 0x22);
	m.run_cycles(1);
	EXPECT_EQ(pc(), 0x85);
	EXPECT_EQ(reg(COP400_SA), 0x101);
	EXPECT_EQ(reg(COP400_SB), 0x11);
	m.run_cycles(1);
	EXPECT_EQ(pc(), 0x150);
	EXPECT_EQ(reg(COP400_SA), 0x87);
	EXPECT_EQ(reg(COP400_SB), 0x101);
	if (cop420())
	{
		EXPECT_EQ(reg(COP400_SC), 0x11);
	}
	m.run_cycles(1);   // RET
	EXPECT_EQ(pc(), 0x87);
	EXPECT_EQ(reg(COP400_SA), 0x101);
	// the deepest level keeps its value on a pop
	EXPECT_EQ(reg(COP400_SB), cop420() ? 0x11 : 0x101);
}

TEST_P(COP400, PortsAndSkipsOnG)
{
	std::vector<std::pair<uint32_t, uint8_t>> writes;
	m.io_write = [&](uint32_t port, uint8_t data) { writes.emplace_back(port, data); };
	m.io_read = [](uint32_t port) -> uint8_t { return port == COP400_PORT_G ? 0x20 : 0; };
	load(0x100, {0x33, 0x21, 0x44, 0x33, 0x01, 0x44, 0x33, 0x63, 0x33, 0x64});
	m.set_pc(0x100);
	set_reg(COP400_Q, 0x3C);
	EXPECT_EQ(m.run_cycles(1), 2);     // SKGZ: 0x20 is not zero
	EXPECT_EQ(pc(), 0x102);
	m.run_cycles(1);
	EXPECT_EQ(m.run_cycles(1), 3);     // SKGBZ 0 skips the NOP
	m.run_cycles(1);                   // LEI 3: no L output
	EXPECT_EQ(reg(COP400_EN), 3);
	EXPECT_TRUE(writes.empty());
	m.run_cycles(1);                   // LEI 4 writes Q to L
	EXPECT_EQ(writes, (std::vector<std::pair<uint32_t, uint8_t>>{{COP400_PORT_L, 0x3C}}));
}

TEST_P(COP400, ResetKeepsQAndTheStack)
{
	std::vector<std::pair<uint32_t, uint8_t>> writes;
	m.io_write = [&](uint32_t port, uint8_t data) { writes.emplace_back(port, data); };
	set_reg(COP400_Q, 0x12);
	set_reg(COP400_SA, 0x34);
	set_reg(COP400_SB, 0x56);
	set_reg(COP400_SC, 0x78);
	set_reg(COP400_A, 9);
	set_reg(COP400_G, 5);
	m.set_pc(0x123);
	m.reset_cpu();
	EXPECT_EQ(pc(), 0);
	EXPECT_EQ(reg(COP400_A), 0);
	EXPECT_EQ(reg(COP400_G), 0);
	EXPECT_EQ(reg(COP400_Q), 0x12);
	EXPECT_EQ(reg(COP400_SA), 0x34);
	EXPECT_EQ(reg(COP400_SB), 0x56);
	if (cop420())
	{
		EXPECT_EQ(reg(COP400_SC), 0x78);
	}
	EXPECT_EQ(writes, (std::vector<std::pair<uint32_t, uint8_t>>{{COP400_PORT_D, 0}, {COP400_PORT_G, 0}}));
}

TEST_P(COP400, InfoAnswers)
{
	EXPECT_EQ(m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), cop420() ? 10 : 9);
	EXPECT_EQ(m.get_info(CPUINFO_INT_CLOCK_DIVIDER), 4);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_LINES), 0);
	set_reg(COP400_B, 0x2A);
	set_reg(COP400_SB, 0x1FE);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + COP400_B), "B:2A");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + COP400_SB), "SB:01FE");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), " ");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FILE), cop420() ? "src/emu/cpu/cop400/cop420" : "src/emu/cpu/cop400/cop410");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY), cop420() ? "National Semiconductor COP420" : "National Semiconductor COP410");
}

TEST_P(COP400, SaveStateRoundTrip)
{
	const std::vector<std::string> items = m.cpu_state_items();
	EXPECT_EQ(items.size(), cop420() ? 19u : 16u);
	set_reg(COP400_A, 7);
	set_reg(COP400_SB, 0x155);
	set_reg(COP400_Q, 0xE1);
	const std::vector<uint8_t> image = m.save_cpu_state();
	set_reg(COP400_A, 0);
	set_reg(COP400_SB, 0);
	set_reg(COP400_Q, 0);
	m.load_cpu_state(image);
	EXPECT_EQ(reg(COP400_A), 7);
	EXPECT_EQ(reg(COP400_SB), 0x155);
	EXPECT_EQ(reg(COP400_Q), 0xE1);
}

INSTANTIATE_TEST_SUITE_P(Cores, COP400, ::testing::Values(CPU_COP410, CPU_COP420),
	[](const ::testing::TestParamInfo<int> &info) { return std::string(info.param == CPU_COP420 ? "COP420" : "COP410"); });

class COP420 : public ::testing::Test
{
protected:
	COP420() : m(CPU_COP420) { m.start(); }
	// The time-base latch and count, read through their save-state items.
	std::pair<int, int> time_base()
	{
		int latch = -1, counter = -1;
		cpuintrf_push_context(0);
		const char *key;
		void *data;
		uint8_t size;
		uint32_t count;
		for (int i = 0; state_save_item_at(i, &key, &data, &size, &count); i++)
		{
			const std::string k(key);
			if (k.size() > 12 && k.compare(k.size() - 12, 12, "R.timerlatch") == 0)
				latch = *static_cast<uint8_t *>(data);
			if (k.size() > 9 && k.compare(k.size() - 9, 9, "R.counter") == 0)
				counter = *static_cast<uint16_t *>(data);
		}
		cpuintrf_pop_context();
		return {latch, counter};
	}
	flat_machine m;
};

TEST_F(COP420, TimeBaseLatchesPast1024)
{
	std::vector<uint8_t> clra(0x400, 0x00);
	m.load(0, clra.data(), clra.size());
	const uint8_t skt[] = {0x41, 0x75, 0x00};   // SKT; STII 5; CLRA
	m.load(0x3F0, skt, sizeof(skt));
	m.set_pc(0);
	const int start = time_base().second;
	m.run_cycles(1024 - start);
	EXPECT_EQ(time_base(), std::make_pair(0, 1024));
	m.run_cycles(1);
	EXPECT_EQ(time_base(), std::make_pair(1, 0));
	m.set_pc(0x3F0);
	EXPECT_EQ(m.run_cycles(1), 2);               // SKT skips STII and clears the latch
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x3F2);
	EXPECT_EQ(time_base(), std::make_pair(0, 1));   // only the skipped instruction counts
	m.set_pc(0x3F0);
	EXPECT_EQ(m.run_cycles(1), 1);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x3F1);
	// an instruction that skips a JMP adds only the JMP's 2 cycles
	const uint8_t skc[] = {0x22, 0x20, 0x60, 0x00};
	m.load(0x200, skc, sizeof(skc));
	m.set_pc(0x200);
	m.run_cycles(1);
	const int before = time_base().second;
	EXPECT_EQ(m.run_cycles(1), 3);
	EXPECT_EQ(time_base().second, before + 2);
}

TEST_F(COP420, TwoByteLbiRunAndIn)
{
	m.io_read = [](uint32_t port) -> uint8_t { return port == COP400_PORT_IN ? 0x9 : 0; };
	const uint8_t code[] = {0x33, 0x83, 0x33, 0xA5, 0x0A, 0x33, 0x28};   // LBI 0,3; LBI 2,5; LBI 0,11; ININ
	m.load(0x100, code, sizeof(code));
	m.set_pc(0x100);
	EXPECT_EQ(m.run_cycles(1), 2);
	EXPECT_EQ(m.run_cycles(1), 2);   // passed over as a 2-cycle no-operation
	EXPECT_EQ(m.run_cycles(1), 1);
	EXPECT_EQ(m.reg(COP400_B), 0x03);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), 0x105);
	m.run_cycles(1);
	EXPECT_EQ(m.reg(COP400_A), 9);
}

TEST(COP400Machine, TwoCpusKeepTheirContexts)
{
	flat_machine m(CPU_COP420, 2);
	m.start();
	const uint8_t a[] = {0x00, 0x53}, b[] = {0x00, 0x5C};   // CLRA; AISC 3 / AISC 12
	m.load(0, a, 2, 0);
	m.load(0, b, 2, 1);
	m.run_cycles(2, 0);
	m.run_cycles(2, 1);
	EXPECT_EQ(m.reg(COP400_A, 0), 3);
	EXPECT_EQ(m.reg(COP400_A, 1), 12);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC, 0), 2);
}

TEST(COP400Machine, Cop411AnswersThroughItsInfoFunction)
{
	cpu_info_value v;
	v.s = cpuintrf_temp_str();
	cop411_get_info(CPUINFO_STR_NAME, &v);
	EXPECT_STREQ(v.s, "COP411");
	v.i = 0;
	cop411_get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM, &v);
	EXPECT_EQ(v.i, 9);
	cpu_info_value init410, init411;
	cop410_get_info(CPUINFO_PTR_INIT, &init410);
	cop411_get_info(CPUINFO_PTR_INIT, &init411);
	EXPECT_NE(init410.f, init411.f);
}

}   // namespace
