// The encoder against the opcode tables, and the self-checking program on the COP410,
// the COP411 and the COP420: table copy, multi-digit sum, calls and returns, the port
// trace and the cycles of every instruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cpu/cop400/cop400.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "programs.h"

namespace {

using cop400_asm::program;

TEST(COP400Encoder, MatchesTheOpcodeTables)
{
	struct enc { const char *name; int a, b; std::vector<uint8_t> bytes; };
	const enc cases[] = {
		{"CLRA", 0, 0, {0x00}}, {"XOR", 0, 0, {0x02}}, {"CASC", 0, 0, {0x10}}, {"XABR", 0, 0, {0x12}},
		{"SKC", 0, 0, {0x20}}, {"SKE", 0, 0, {0x21}}, {"SC", 0, 0, {0x22}}, {"ASC", 0, 0, {0x30}},
		{"ADD", 0, 0, {0x31}}, {"RC", 0, 0, {0x32}}, {"COMP", 0, 0, {0x40}}, {"SKT", 0, 0, {0x41}},
		{"NOP", 0, 0, {0x44}}, {"RET", 0, 0, {0x48}}, {"RETSK", 0, 0, {0x49}}, {"ADT", 0, 0, {0x4A}},
		{"CBA", 0, 0, {0x4E}}, {"XAS", 0, 0, {0x4F}}, {"CAB", 0, 0, {0x50}}, {"LQID", 0, 0, {0xBF}},
		{"JID", 0, 0, {0xFF}}, {"LD", 3, 0, {0x35}}, {"X", 1, 0, {0x16}}, {"XDS", 2, 0, {0x27}},
		{"XIS", 0, 0, {0x04}}, {"XIS", 3, 0, {0x34}}, {"SKMBZ", 2, 0, {0x03}}, {"SKMBZ", 1, 0, {0x11}},
		{"RMB", 0, 0, {0x4C}}, {"RMB", 2, 0, {0x42}}, {"SMB", 3, 0, {0x4B}}, {"SMB", 1, 0, {0x47}},
		{"SKGBZ", 3, 0, {0x33, 0x13}}, {"AISC", 15, 0, {0x5F}}, {"STII", 0, 0, {0x70}},
		{"LEI", 4, 0, {0x33, 0x64}}, {"OGI", 9, 0, {0x33, 0x59}}, {"SKGZ", 0, 0, {0x33, 0x21}},
		{"ING", 0, 0, {0x33, 0x2A}}, {"INL", 0, 0, {0x33, 0x2E}}, {"OMG", 0, 0, {0x33, 0x3A}},
		{"CAMQ", 0, 0, {0x33, 0x3C}}, {"OBD", 0, 0, {0x33, 0x3E}}, {"ININ", 0, 0, {0x33, 0x28}},
		{"CQMA", 0, 0, {0x33, 0x2C}}, {"JMP", 0x3A5, 0, {0x63, 0xA5}}, {"JSR", 0x123, 0, {0x69, 0x23}},
		{"XAD", 0x3F, 0, {0x23, 0xBF}}, {"LBI", 0, 9, {0x08}}, {"LBI", 3, 0, {0x3F}},
		{"LBI", 1, 15, {0x1E}}, {"LBI", 2, 3, {0x33, 0xA3}},
	};
	const cop400_opcode_table &t = cop420_opcode_table;
	const cop400_opcode_table &g = cop420_opcode_33_table;
	const auto illegal = t[0x64].handler;
	for (const enc &c : cases)
	{
		const std::vector<uint8_t> bytes = program(0, true).op(c.name, c.a, c.b).bytes();
		EXPECT_EQ(bytes, c.bytes) << c.name;
		// every encoding reaches a defined handler, first byte and group byte
		EXPECT_NE(t[bytes[0]].handler, illegal) << c.name;
		if (bytes[0] == 0x33)
		{
			EXPECT_NE(g[bytes[1]].handler, g[0xFF].handler) << c.name;
		}
		EXPECT_EQ(t[bytes[0]].cycles, unsigned(bytes.size() == 2 || bytes[0] == 0xBF ? 2 : 1)) << c.name;
	}
	// page jumps and calls by where they sit
	EXPECT_EQ(program::page_jump(0x0005, 0x0002), 0xC2);
	EXPECT_EQ(program::page_jump(0x007F, 0x0085), 0x85);   // PC is 0x80 when it runs
	EXPECT_EQ(program::page_jump(0x0090, 0x00C0), 0xC0);
	EXPECT_EQ(program::page_call(0x0100, 0x0085), 0x85);
	EXPECT_THROW(program::page_jump(0x0005, 0x0040), std::invalid_argument);
	EXPECT_THROW(program::page_jump(0x0005, 0x003F), std::invalid_argument);
	EXPECT_THROW(program::page_call(0x0090, 0x0085), std::invalid_argument);
	EXPECT_THROW(program(0, false).op("SKT"), std::invalid_argument);
	EXPECT_THROW(program(0, false).op("LBI", 0, 3), std::invalid_argument);
	EXPECT_THROW(program(0, false).op("XIS", 1), std::invalid_argument);
	EXPECT_THROW(program(0, false).op("JMP", 0x200), std::invalid_argument);
	EXPECT_THROW(program(0, true).op("RMB", 3), std::invalid_argument);
	// the COP410 lacks the COP420 rows
	for (uint8_t op : {0x10, 0x12, 0x41, 0x4A, 0x62, 0x63, 0x6A, 0x6B})
		EXPECT_EQ(cop410_opcode_table[op].handler, cop410_opcode_table[0x64].handler) << int(op);
}

struct variant
{
	const char *name;
	int type;
	cpu_get_info_func attach;   // the COP411 has no type row: reached through its info function
	bool cop420;
	uint8_t g_mask, d_mask;
};

class COP400Program : public ::testing::TestWithParam<variant>
{
protected:
	void SetUp() override
	{
		if (GetParam().attach != nullptr)
			cpuintrf_set_type_info(GetParam().type, GetParam().attach);
	}
	void TearDown() override
	{
		if (GetParam().attach != nullptr)
			cpuintrf_set_type_info(GetParam().type, nullptr);
	}
};

TEST_P(COP400Program, SelfCheck)
{
	const variant &v = GetParam();
	flat_machine m(v.type);
	m.start();
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_NAME)), v.name);

	std::vector<std::pair<uint32_t, uint8_t>> writes;
	std::vector<uint32_t> reads;
	m.io_write = [&](uint32_t port, uint8_t data) { writes.emplace_back(port, data); };
	m.io_read = [&](uint32_t port) -> uint8_t {
		reads.push_back(port);
		return port == COP400_PORT_G ? 0x0B : port == COP400_PORT_L ? 0x7C : 0;
	};
	const program p = cop400_checksum_program(false, false);
	const std::vector<uint8_t> code = p.bytes();
	m.load(0, code.data(), code.size());
	uint8_t *ram = static_cast<uint8_t *>(memory_get_write_ptr(0, ADDRESS_SPACE_DATA, 0));
	ASSERT_NE(ram, nullptr);
	for (int d = 0; d < 16; d++)
	{
		ram[d] = cop400_row0(d);
		ram[0x10 + d] = cop400_row1(d);
	}
	m.reset_cpu();
	writes.clear();

	int64_t cycles = 0;
	int passes = 0;
	while (m.get_info(CPUINFO_INT_PC) != p.at("done") && passes < 1000)
	{
		cycles += m.run_cycles(1);
		passes++;
	}
	ASSERT_EQ(m.get_info(CPUINFO_INT_PC), p.at("done"));

	// copy 16 x 3; add 16 x 5; JSR; the port routine with the JMP it passes over;
	// JSRP and its routine; JMP; table set-up; four LQID rounds
	const int lqid = v.cop420 ? 2 : 1;
	EXPECT_EQ(cycles, 2 + 48 + 2 + 80 + 2 + (16 + 3) + 4 + 2 + 5 + 4 * (lqid + 2));

	int carry = 0;
	for (int d = 0; d < 16; d++)
	{
		const int sum = cop400_row0(d) + cop400_row1(d) + carry;
		carry = sum > 15;
		EXPECT_EQ(ram[0x10 + d], sum & 0x0F) << d;
		EXPECT_EQ(ram[0x20 + d], cop400_row0(d)) << d;
		EXPECT_EQ(ram[d], cop400_row0(d)) << d;
	}
	EXPECT_EQ(ram[0x3A], 0x7);
	EXPECT_EQ(ram[0x3F], 9);
	EXPECT_EQ(ram[0x30], 0xE);
	EXPECT_EQ(m.reg(COP400_A), 0);
	EXPECT_EQ(m.reg(COP400_B), 0x30);
	EXPECT_EQ(m.reg(COP400_C), 1);
	EXPECT_EQ(m.reg(COP400_G), 0x0B);
	EXPECT_EQ(m.reg(COP400_EN), 4);
	EXPECT_EQ(m.reg(COP400_Q), cop400_table_byte(3));
	EXPECT_EQ(m.reg(COP400_SIO), 0x0C);
	EXPECT_EQ(m.reg(COP400_SKL), 1);
	EXPECT_EQ(m.reg(COP400_SA), 0);

	const std::vector<std::pair<uint32_t, uint8_t>> expected = {
		{COP400_PORT_G, uint8_t(0x0B & v.g_mask)}, {COP400_PORT_D, uint8_t(0x3A & v.d_mask)},
		{COP400_PORT_L, 0x00}, {COP400_PORT_L, 0x0B}, {COP400_PORT_SK, 1},
		{COP400_PORT_L, cop400_table_byte(0)}, {COP400_PORT_L, cop400_table_byte(1)},
		{COP400_PORT_L, cop400_table_byte(2)}, {COP400_PORT_L, cop400_table_byte(3)},
	};
	EXPECT_EQ(writes, expected);
	EXPECT_EQ(reads, (std::vector<uint32_t>{COP400_PORT_G, COP400_PORT_L}));
}

INSTANTIATE_TEST_SUITE_P(Variants, COP400Program, ::testing::Values(
	variant{"COP410", CPU_COP410, nullptr, false, 0x0F, 0x0F},
	variant{"COP411", CPU_COP410, cop411_get_info, false, 0x07, 0x03},
	variant{"COP420", CPU_COP420, nullptr, true, 0x0F, 0x0F}),
	[](const ::testing::TestParamInfo<variant> &info) { return std::string(info.param.name); });

}   // namespace
