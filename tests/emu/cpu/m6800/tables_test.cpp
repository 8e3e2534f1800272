// The four opcode maps and cycle tables, diffed cell by cell against the documented
// grids; the NSC8105 grid against the 6800 grid under its bit permutation; the form of
// CPX per map; the tables the inits store.
#include <map>
#include <ostream>
#include <string>

#include "m6800test.h"

using namespace m6800test;

namespace {

std::string mnemonic(const m6800_opinfo &info)
{
	static const std::map<int, const char *> names =
	{
		{ M6800_NOP, "NOP" }, { M6800_LSRD, "LSRD" }, { M6800_ASLD, "ASLD" }, { M6800_TAP, "TAP" }, { M6800_TPA, "TPA" },
		{ M6800_INX, "INX" }, { M6800_DEX, "DEX" }, { M6800_CLV, "CLV" }, { M6800_SEV, "SEV" }, { M6800_CLC, "CLC" },
		{ M6800_SEC, "SEC" }, { M6800_CLI, "CLI" }, { M6800_SEI, "SEI" }, { M6800_SBA, "SBA" }, { M6800_CBA, "CBA" },
		{ M6800_ADXS, "ADXS" }, { M6800_TAB, "TAB" }, { M6800_TBA, "TBA" }, { M6800_XGDX, "XGDX" }, { M6800_DAA, "DAA" },
		{ M6800_SLP, "SLP" }, { M6800_ABA, "ABA" }, { M6800_TSX, "TSX" }, { M6800_INS, "INS" }, { M6800_PUL, "PUL" },
		{ M6800_DES, "DES" }, { M6800_TXS, "TXS" }, { M6800_PSH, "PSH" }, { M6800_PULX, "PULX" }, { M6800_RTS, "RTS" },
		{ M6800_ABX, "ABX" }, { M6800_RTI, "RTI" }, { M6800_PSHX, "PSHX" }, { M6800_MUL, "MUL" }, { M6800_WAI, "WAI" },
		{ M6800_SWI, "SWI" }, { M6800_NEG, "NEG" }, { M6800_COM, "COM" }, { M6800_LSR, "LSR" }, { M6800_ROR, "ROR" },
		{ M6800_ASR, "ASR" }, { M6800_ASL, "ASL" }, { M6800_ROL, "ROL" }, { M6800_DEC, "DEC" }, { M6800_INC, "INC" },
		{ M6800_TST, "TST" }, { M6800_CLR, "CLR" }, { M6800_JMP, "JMP" }, { M6800_AIM, "AIM" }, { M6800_OIM, "OIM" },
		{ M6800_EIM, "EIM" }, { M6800_TIM, "TIM" }, { M6800_SUB, "SUB" }, { M6800_CMP, "CMP" }, { M6800_SBC, "SBC" },
		{ M6800_AND, "AND" }, { M6800_BIT, "BIT" }, { M6800_LDA, "LDA" }, { M6800_STA, "STA" }, { M6800_EOR, "EOR" },
		{ M6800_ADC, "ADC" }, { M6800_ORA, "ORA" }, { M6800_ADD, "ADD" }, { M6800_CPX, "CPX" }, { M6800_BSR, "BSR" },
		{ M6800_JSR, "JSR" }, { M6800_LDS, "LDS" }, { M6800_STS, "STS" }, { M6800_LDX, "LDX" }, { M6800_STX, "STX" },
		{ M6800_SUBD, "SUBD" }, { M6800_ADDD, "ADDD" }, { M6800_LDD, "LDD" }, { M6800_STD, "STD" }, { M6800_ADCX, "ADCX" },
		{ M6800_ADDX, "ADDX" }
	};
	static const char *const branches[16] = { "BRA", "BRN", "BHI", "BLS", "BCC", "BCS", "BNE", "BEQ", "BVC", "BVS",
		"BPL", "BMI", "BGE", "BLT", "BGT", "BLE" };
	static const char *const modes[6] = { "inh", "imm", "dir", "ind", "ext", "rel" };

	if (info.ins == M6800_ILLEGAL)
		return "illegal";
	std::string name;
	if (info.ins == M6800_BRANCH)
		name = branches[info.reg & 15];
	else
	{
		const auto it = names.find(info.ins);
		name = it != names.end() ? it->second : "?";
		const bool accumulator = (info.ins >= M6800_SUB && info.ins <= M6800_ADD) || info.ins == M6800_PUL ||
		                         info.ins == M6800_PSH || (info.ins >= M6800_NEG && info.ins <= M6800_CLR && info.mode == M6800_INH);
		if (accumulator)
			name += info.reg ? "B" : "A";
	}
	return name + " " + modes[info.mode % 6];
}

struct map_case
{
	int map;
	const char *name;
};

void PrintTo(const map_case &c, std::ostream *os) { *os << c.name; }

class M6800Maps : public ::testing::TestWithParam<map_case> {};

TEST_P(M6800Maps, EveryCellMatchesTheGrid)
{
	const int map = GetParam().map;
	const m6800_opinfo *info = m6800_map_info(map);
	const uint8_t *cycles = m6800_map_cycles(map);
	int differences = 0;
	for (int op = 0; op < 256; op++)
	{
		const grid_cell &cell = cells(map)[size_t(op)];
		const std::string core = mnemonic(info[op]);
		if (core != cell.text || cycles[op] != cell.cycles)
		{
			ADD_FAILURE() << GetParam().name << " opcode " << std::hex << op << ": core \"" << core << " " << std::dec
			              << int(cycles[op]) << "\", grid \"" << cell.text << " " << cell.cycles << "\"";
			differences++;
		}
	}
	EXPECT_EQ(differences, 0);
}

// The tables the variants' inits store are the maps' tables.
TEST_P(M6800Maps, PublishedTablesAreTheMapTables)
{
	const int map = GetParam().map;
	const uint8_t *const cycles[4] = { m6800_cycles, m6803_cycles, hd63701_cycles, nsc8105_cycles };
	EXPECT_EQ(cycles[map], m6800_map_cycles(map));
	const m6800_op_func *const tables[4] = { m6800_opcode_table, m6803_opcode_table, hd63701_opcode_table, nsc8105_opcode_table };
	for (int other = 0; other < 4; other++)
	{
		if (other != map)
		{
			EXPECT_NE(tables[map][0x01], tables[other][0x01]) << "maps " << map << " and " << other << " share NOP";
		}
	}
}

INSTANTIATE_TEST_SUITE_P(All, M6800Maps,
	::testing::Values(map_case{ M6800_MAP_6800, "6800" }, map_case{ M6800_MAP_6803, "6803" },
	                  map_case{ M6800_MAP_HD63701, "HD63701" }, map_case{ M6800_MAP_NSC8105, "NSC8105" }),
	[](const ::testing::TestParamInfo<map_case> &p) { return std::string("Map") + p.param.name; });

// The NSC8105 grid is the 6800 grid with bits 0/1 and 6/7 of the opcode exchanged,
// except its two own instructions.
TEST(M6800Maps, Nsc8105IsThePermuted6800)
{
	for (int op = 0; op < 256; op++)
	{
		if (op == 0xec || op == 0xfc)
			continue;
		const grid_cell &nsc = cells(M6800_MAP_NSC8105)[size_t(op)];
		const grid_cell &base = cells(M6800_MAP_6800)[nsc8105_opcode(uint8_t(op))];
		EXPECT_EQ(nsc.text, base.text) << std::hex << op;
		EXPECT_EQ(nsc.cycles, base.cycles) << std::hex << op;
	}
	EXPECT_EQ(cells(M6800_MAP_NSC8105)[0xec].text, "ADCX imm");
	EXPECT_EQ(cells(M6800_MAP_NSC8105)[0xfc].text, "ADDX ext");
}

// CPX keeps C on the 6800 and NSC8105 maps and sets it on the 6803 and HD63701 maps.
TEST(M6800Maps, CpxFormPerMap)
{
	const int forms[4] = { 0, 1, 1, 0 };
	for (int map = 0; map < 4; map++)
	{
		for (int op = 0; op < 256; op++)
		{
			if (m6800_map_info(map)[op].ins == M6800_CPX)
			{
				EXPECT_EQ(m6800_map_info(map)[op].reg, forms[map]) << "map " << map << " op " << std::hex << op;
			}
		}
	}
}

}   // namespace
