// Every opcode in every mode set, run once from one prepared state (no direct-page or
// page-crossing penalty, flags clear, memory zero): the cycles and the program counter
// it leaves, computed here from the published cost tables of each mode, written out
// as data rather than taken from the core.
#include <map>

#include "g65816test.h"

using namespace g65816test;

namespace {

enum am { IMM, DP, DPX, DPY, DPI, DPIX, DPIY, DPIL, DPILY, ABS, ABX, ABY, ABL, ALX, SR, SRIY, ACC };

// Operand bytes of each mode (immediates by the register's width).
int operand_bytes(am m, int imm_width)
{
	switch (m)
	{
		case IMM: return imm_width;
		case ACC: return 0;
		case ABS: case ABX: case ABY: return 2;
		case ABL: case ALX: return 3;
		default: return 1;
	}
}

// Cost tables: {16-bit, 8-bit} per addressing mode.
struct cost_pair { int wide, narrow; };

const std::map<am, cost_pair> accumulator_read = {
	{ IMM, { 3, 2 } }, { DP, { 4, 3 } }, { DPX, { 5, 4 } }, { DPI, { 6, 5 } }, { DPIL, { 7, 6 } }, { DPIX, { 7, 6 } },
	{ DPIY, { 6, 5 } }, { DPILY, { 7, 6 } }, { SR, { 5, 4 } }, { SRIY, { 8, 7 } }, { ABS, { 5, 4 } }, { ABX, { 5, 4 } },
	{ ABY, { 5, 4 } }, { ABL, { 6, 5 } }, { ALX, { 6, 5 } },
};
const std::map<am, cost_pair> accumulator_store = {
	{ DP, { 4, 3 } }, { DPX, { 5, 4 } }, { DPI, { 6, 5 } }, { DPIL, { 7, 6 } }, { DPIX, { 7, 6 } }, { DPIY, { 6, 5 } },
	{ DPILY, { 7, 6 } }, { SR, { 5, 4 } }, { SRIY, { 8, 7 } }, { ABS, { 5, 4 } }, { ABX, { 6, 5 } }, { ABY, { 6, 5 } },
	{ ABL, { 6, 5 } }, { ALX, { 6, 5 } },
};
const std::map<am, cost_pair> read_modify_write = { { ACC, { 2, 2 } }, { DP, { 7, 5 } }, { DPX, { 8, 6 } }, { ABS, { 8, 6 } }, { ABX, { 9, 7 } } };
const std::map<am, cost_pair> bit_test = { { IMM, { 3, 2 } }, { DP, { 4, 3 } }, { DPX, { 5, 4 } }, { ABS, { 5, 4 } }, { ABX, { 5, 4 } } };
const std::map<am, cost_pair> store_zero = { { DP, { 4, 3 } }, { DPX, { 5, 4 } }, { ABS, { 5, 4 } }, { ABX, { 6, 5 } } };
const std::map<am, cost_pair> index_read = { { IMM, { 3, 2 } }, { DP, { 4, 3 } }, { DPX, { 5, 4 } }, { DPY, { 5, 4 } }, { ABS, { 5, 4 } }, { ABX, { 5, 4 } }, { ABY, { 5, 4 } } };
const std::map<am, cost_pair> index_store = { { DP, { 4, 3 } }, { DPX, { 5, 4 } }, { DPY, { 5, 4 } }, { ABS, { 5, 4 } } };

enum group { ACC_READ, ACC_STORE, RMW, BIT, STZ, IDX_READ, IDX_STORE };

struct decoded
{
	group g;
	am m;
};

// The regular part of the matrix: the accumulator operations in the odd columns and the
// other families by opcode.
std::map<int, decoded> regular_opcodes()
{
	std::map<int, decoded> out;
	const std::pair<int, am> columns[] = {
		{ 0x01, DPIX }, { 0x03, SR }, { 0x05, DP }, { 0x07, DPIL }, { 0x09, IMM }, { 0x0d, ABS }, { 0x0f, ABL }, { 0x11, DPIY },
		{ 0x12, DPI }, { 0x13, SRIY }, { 0x15, DPX }, { 0x17, DPILY }, { 0x19, ABY }, { 0x1d, ABX }, { 0x1f, ALX },
	};
	for (int row = 0; row < 8; row++)
		for (const auto &c : columns)
		{
			const int op = row << 5 | c.first;
			if (op == 0x89)
				continue;     // BIT #
			out[op] = { row == 4 ? ACC_STORE : ACC_READ, c.second };
		}
	for (int op : { 0x06, 0x26, 0x46, 0x66, 0xc6, 0xe6, 0x04, 0x14 }) out[op] = { RMW, DP };
	for (int op : { 0x16, 0x36, 0x56, 0x76, 0xd6, 0xf6 }) out[op] = { RMW, DPX };
	for (int op : { 0x0e, 0x2e, 0x4e, 0x6e, 0xce, 0xee, 0x0c, 0x1c }) out[op] = { RMW, ABS };
	for (int op : { 0x1e, 0x3e, 0x5e, 0x7e, 0xde, 0xfe }) out[op] = { RMW, ABX };
	for (int op : { 0x0a, 0x2a, 0x4a, 0x6a, 0x1a, 0x3a }) out[op] = { RMW, ACC };
	out[0x89] = { BIT, IMM }; out[0x24] = { BIT, DP }; out[0x34] = { BIT, DPX }; out[0x2c] = { BIT, ABS }; out[0x3c] = { BIT, ABX };
	out[0x64] = { STZ, DP }; out[0x74] = { STZ, DPX }; out[0x9c] = { STZ, ABS }; out[0x9e] = { STZ, ABX };
	out[0xa2] = { IDX_READ, IMM }; out[0xa6] = { IDX_READ, DP }; out[0xb6] = { IDX_READ, DPY }; out[0xae] = { IDX_READ, ABS }; out[0xbe] = { IDX_READ, ABY };
	out[0xa0] = { IDX_READ, IMM }; out[0xa4] = { IDX_READ, DP }; out[0xb4] = { IDX_READ, DPX }; out[0xac] = { IDX_READ, ABS }; out[0xbc] = { IDX_READ, ABX };
	out[0xe0] = { IDX_READ, IMM }; out[0xe4] = { IDX_READ, DP }; out[0xec] = { IDX_READ, ABS };
	out[0xc0] = { IDX_READ, IMM }; out[0xc4] = { IDX_READ, DP }; out[0xcc] = { IDX_READ, ABS };
	out[0x86] = { IDX_STORE, DP }; out[0x96] = { IDX_STORE, DPY }; out[0x8e] = { IDX_STORE, ABS };
	out[0x84] = { IDX_STORE, DP }; out[0x94] = { IDX_STORE, DPX }; out[0x8c] = { IDX_STORE, ABS };
	return out;
}

// The rest: cycles per mode set 0-4 and the program counter left (-1: the opcode's
// address plus its length), from the prepared state.
struct special
{
	int op;
	int length;
	int cycles[5];
	int64_t pc = -1;
};

const special specials[] = {
	{ 0x00, 2, { 8, 8, 8, 8, 7 }, 0 }, { 0x02, 2, { 8, 8, 8, 8, 7 }, 0 },
	{ 0x08, 1, { 3, 3, 3, 3, 3 } }, { 0x28, 1, { 4, 4, 4, 4, 4 } }, { 0x0b, 1, { 4, 4, 4, 4, 4 } }, { 0x2b, 1, { 5, 5, 5, 5, 5 } },
	{ 0x4b, 1, { 3, 3, 3, 3, 3 } }, { 0x8b, 1, { 3, 3, 3, 3, 3 } }, { 0xab, 1, { 4, 4, 4, 4, 4 } },
	{ 0x48, 1, { 4, 4, 3, 3, 3 } }, { 0x68, 1, { 5, 5, 4, 4, 4 } },
	{ 0xda, 1, { 4, 3, 4, 3, 3 } }, { 0x5a, 1, { 4, 3, 4, 3, 3 } }, { 0xfa, 1, { 5, 4, 5, 4, 4 } }, { 0x7a, 1, { 5, 4, 5, 4, 4 } },
	// branches with a zero displacement: taken when the flag is clear
	{ 0x10, 2, { 3, 3, 3, 3, 3 } }, { 0x30, 2, { 2, 2, 2, 2, 2 } }, { 0x50, 2, { 3, 3, 3, 3, 3 } }, { 0x70, 2, { 2, 2, 2, 2, 2 } },
	{ 0x90, 2, { 3, 3, 3, 3, 3 } }, { 0xb0, 2, { 2, 2, 2, 2, 2 } }, { 0xd0, 2, { 3, 3, 3, 3, 3 } }, { 0xf0, 2, { 2, 2, 2, 2, 2 } },
	{ 0x80, 2, { 3, 3, 3, 3, 3 } }, { 0x82, 3, { 4, 4, 4, 4, 4 } },
	{ 0x18, 1, { 2, 2, 2, 2, 2 } }, { 0x38, 1, { 2, 2, 2, 2, 2 } }, { 0x58, 1, { 2, 2, 2, 2, 2 } }, { 0x78, 1, { 2, 2, 2, 2, 2 } },
	{ 0xb8, 1, { 2, 2, 2, 2, 2 } }, { 0xd8, 1, { 2, 2, 2, 2, 2 } }, { 0xf8, 1, { 2, 2, 2, 2, 2 } },
	{ 0x1b, 1, { 2, 2, 2, 2, 2 } }, { 0x3b, 1, { 2, 2, 2, 2, 2 } }, { 0x5b, 1, { 2, 2, 2, 2, 2 } }, { 0x7b, 1, { 2, 2, 2, 2, 2 } },
	{ 0xaa, 1, { 2, 2, 2, 2, 2 } }, { 0xa8, 1, { 2, 2, 2, 2, 2 } }, { 0x8a, 1, { 2, 2, 2, 2, 2 } }, { 0x98, 1, { 2, 2, 2, 2, 2 } },
	{ 0x9a, 1, { 2, 2, 2, 2, 2 } }, { 0xba, 1, { 2, 2, 2, 2, 2 } }, { 0x9b, 1, { 2, 2, 2, 2, 2 } }, { 0xbb, 1, { 2, 2, 2, 2, 2 } },
	{ 0xeb, 1, { 3, 3, 2, 2, 2 } },
	{ 0x88, 1, { 2, 2, 2, 2, 2 } }, { 0xc8, 1, { 2, 2, 2, 2, 2 } }, { 0xca, 1, { 2, 2, 2, 2, 2 } }, { 0xe8, 1, { 2, 2, 2, 2, 2 } },
	{ 0x20, 3, { 5, 5, 5, 5, 5 }, 0 }, { 0x22, 4, { 8, 8, 8, 8, 8 }, 0 }, { 0x4c, 3, { 3, 3, 3, 3, 3 }, 0 },
	{ 0x5c, 4, { 4, 4, 4, 4, 4 }, 0 }, { 0x6c, 3, { 5, 5, 5, 5, 5 }, 0 }, { 0x7c, 3, { 5, 5, 5, 5, 5 }, 0 },
	{ 0xdc, 3, { 6, 6, 6, 6, 6 }, 0 }, { 0xfc, 3, { 7, 7, 7, 7, 7 }, 0 },
	{ 0x40, 1, { 8, 8, 8, 8, 7 }, 0 }, { 0x60, 1, { 6, 6, 6, 6, 6 }, 1 }, { 0x6b, 1, { 6, 6, 6, 6, 6 }, 1 },
	{ 0x42, 2, { 2, 2, 2, 2, 2 } }, { 0xea, 1, { 2, 2, 2, 2, 2 } },
	{ 0x44, 3, { 7, 7, 7, 7, 7 } }, { 0x54, 3, { 7, 7, 7, 7, 7 } },
	{ 0x62, 3, { 6, 6, 6, 6, 6 } }, { 0xd4, 2, { 6, 6, 6, 6, 6 } }, { 0xf4, 3, { 5, 5, 5, 5, 5 } },
	{ 0xc2, 2, { 3, 3, 3, 3, 3 } }, { 0xe2, 2, { 3, 3, 3, 3, 3 } }, { 0xfb, 1, { 2, 2, 2, 2, 2 } },
	// WAI and STP end the call with its whole budget (one cycle here)
	{ 0xcb, 1, { 1, 1, 1, 1, 1 } }, { 0xdb, 1, { 1, 1, 1, 1, 1 } },
};

}   // namespace

TEST(G65816OpcodeTable, EveryOpcodeInEveryModeSet)
{
	const std::map<int, decoded> regular = regular_opcodes();
	std::map<int, const special *> others;
	for (const special &s : specials)
		others[s.op] = &s;
	ASSERT_EQ(regular.size() + others.size(), 256u);

	constexpr uint32_t ORG = 0x058000;
	for (int mode = 0; mode < 5; mode++)
	{
		cpu_fixture f;
		const bool m16 = mode < 2, x16 = mode == 0 || mode == 2;
		for (int op = 0; op < 256; op++)
		{
			SCOPED_TRACE(testing::Message() << "mode " << mode << " opcode " << std::hex << op);
			f.with_context([](g65816_state &c) { c.stop_bits = 0; });
			f.set_mode(mode);
			f.set_reg(G65816_P, f.reg(G65816_P) & 0x30);
			f.set_reg(G65816_A, 0);
			f.set_reg(G65816_X, 0);
			f.set_reg(G65816_Y, 0);
			f.set_reg(G65816_D, 0);
			f.set_reg(G65816_DB, 0);
			f.set_reg(G65816_S, 0x1f0);
			std::fill(f.mem.begin(), f.mem.begin() + 0x20000, 0);
			std::fill(f.mem.begin() + ORG, f.mem.begin() + ORG + 8, 0);
			f.mem[ORG] = uint8_t(op);
			f.set_pc(ORG);

			int want_cycles, length;
			int64_t want_pc = -1;
			auto it = regular.find(op);
			if (it != regular.end())
			{
				const decoded d = it->second;
				const std::map<am, cost_pair> *table = nullptr;
				bool wide = m16;
				int imm_width = m16 ? 2 : 1;
				switch (d.g)
				{
					case ACC_READ: table = &accumulator_read; break;
					case ACC_STORE: table = &accumulator_store; break;
					case RMW: table = &read_modify_write; break;
					case BIT: table = &bit_test; break;
					case STZ: table = &store_zero; break;
					case IDX_READ: table = &index_read; wide = x16; imm_width = x16 ? 2 : 1; break;
					case IDX_STORE: table = &index_store; wide = x16; break;
				}
				ASSERT_TRUE(table->count(d.m));
				const cost_pair c = table->at(d.m);
				want_cycles = wide ? c.wide : c.narrow;
				length = 1 + operand_bytes(d.m, imm_width);
			}
			else
			{
				const special &s = *others.at(op);
				want_cycles = s.cycles[mode];
				length = s.length;
				want_pc = s.pc;
			}
			if (want_pc < 0)
				want_pc = ORG + length;
			else if (op == 0x40 && mode == 4)
				want_pc |= ORG & 0xff0000;       // emulation RTI pulls no bank
			else if (op != 0x00 && op != 0x02 && op != 0x40 && op != 0x5c && op != 0x22 && op != 0x6b && op != 0xdc)
				want_pc |= ORG & 0xff0000;       // within the program bank
			EXPECT_EQ(f.step(), want_cycles);
			EXPECT_EQ(f.pc(), uint32_t(want_pc));
		}
	}
}
