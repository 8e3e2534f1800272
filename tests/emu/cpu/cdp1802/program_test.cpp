// The encoder against the opcode table, and the self-checking program: checksum, table
// copy, calls through SEP, port trace and Q, in exactly 16 clocks per instruction and 24
// for the long branch.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cpu/cdp1802/cdp1802.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "programs.h"

namespace {

int mode_r() { return CDP1802_MODE_RUN; }
std::vector<int> q_trace;
void q_w(int level) { q_trace.push_back(level); }
const cdp1802_config config = { mode_r, nullptr, nullptr, q_w, nullptr, nullptr };

TEST(CDP1802Encoder, MatchesTheOpcodeTable)
{
	struct enc { const char *name; int operand; std::vector<uint8_t> bytes; };
	const enc cases[] = {
		{"IDL", 0, {0x00}}, {"LDN", 15, {0x0F}}, {"INC", 3, {0x13}}, {"DEC", 0, {0x20}},
		{"BR", 0x44, {0x30, 0x44}}, {"BN4", 1, {0x3F, 0x01}}, {"SKP", 0, {0x38}},
		{"LDA", 1, {0x41}}, {"STR", 2, {0x52}}, {"IRX", 0, {0x60}}, {"OUT", 7, {0x67}},
		{"INP", 2, {0x6A}}, {"RET", 0, {0x70}}, {"MARK", 0, {0x79}}, {"SHLC", 0, {0x7E}},
		{"SMBI", 5, {0x7F, 0x05}}, {"GHI", 9, {0x99}}, {"PHI", 4, {0xB4}},
		{"LBR", 0x1234, {0xC0, 0x12, 0x34}}, {"LSDF", 0, {0xCF}}, {"SEP", 4, {0xD4}},
		{"SEX", 2, {0xE2}}, {"LDI", 0x5A, {0xF8, 0x5A}}, {"SHL", 0, {0xFE}},
	};
	for (const enc &c : cases)
		EXPECT_EQ(cdp1802_asm::program(0).op(c.name, c.operand).bytes(), c.bytes) << c.name;
	EXPECT_THROW(cdp1802_asm::program(0).op("LDN", 0), std::invalid_argument);
	EXPECT_THROW(cdp1802_asm::program(0).op("OUT", 0), std::invalid_argument);
	EXPECT_THROW(cdp1802_asm::program(0).op("FOO"), std::invalid_argument);
	cdp1802_asm::program far(0x00FE);
	far.op("BR", "x").label("x");
	EXPECT_THROW(far.bytes(), std::invalid_argument);
}

TEST(CDP1802Program, SelfCheck)
{
	q_trace.clear();
	flat_machine m(CPU_CDP1802, 1, &config);
	m.start();
	std::vector<std::pair<uint32_t, uint8_t>> writes;
	m.io_write = [&](uint32_t port, uint8_t data) { writes.emplace_back(port, data); };
	m.io[0][2] = 0x3C;
	const cdp1802_asm::program p = cdp1802_checksum_program(false);
	const std::vector<uint8_t> code = p.bytes();
	m.load(0, code.data(), code.size());
	uint8_t sum = 0;
	for (int i = 0; i < CDP1802_TABLE_SIZE; i++)
	{
		m.ram()[CDP1802_TABLE + i] = cdp1802_table_byte(i);
		sum = uint8_t(sum + cdp1802_table_byte(i));
	}

	EXPECT_EQ(m.run_cycles(1), 8);          // initialise cycle
	int64_t cycles = 0;
	int instructions = 0;
	do
	{
		cycles += m.run_cycles(9);
		instructions++;
	} while (!(m.reg(CDP1802_I) == 0 && m.reg(CDP1802_N) == 0) && instructions < 1000);

	// 15 set-up, 16 x 9 in the loop, 15 for the two calls, 5 for the ports, LBR, IDL
	EXPECT_EQ(instructions, 15 + 144 + 15 + 5 + 1 + 1);
	EXPECT_EQ(cycles, (instructions - 1) * 16 + 24);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), p.at("done") + 1);
	const uint8_t called = uint8_t(sum ^ 0x5A);
	for (int i = 0; i < CDP1802_TABLE_SIZE; i++)
		EXPECT_EQ(m.ram()[CDP1802_COPY + i], cdp1802_table_byte(i)) << i;
	EXPECT_EQ(m.ram()[CDP1802_COPY + 16], called);
	EXPECT_EQ(m.ram()[CDP1802_COPY + 17], 0x3C);
	EXPECT_EQ(m.reg(CDP1802_R0 + 6), (sum << 8) | called);
	EXPECT_EQ(m.reg(CDP1802_R0 + 2), CDP1802_COPY + 17);
	EXPECT_EQ(m.reg(CDP1802_R0 + 4), p.at("sub"));
	EXPECT_EQ(m.reg(CDP1802_D), 0x3C);
	EXPECT_EQ(m.reg(CDP1802_P), 0);
	EXPECT_EQ(writes, (std::vector<std::pair<uint32_t, uint8_t>>{{1, called}}));
	EXPECT_EQ(q_trace, std::vector<int>{1});
	// IDL repeats one 8-clock cycle at a time
	EXPECT_EQ(m.run_cycles(20), 24);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), p.at("done") + 1);
}

}   // namespace
