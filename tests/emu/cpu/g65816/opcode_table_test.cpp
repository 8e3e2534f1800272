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

std::map<int, const special *> special_opcodes()
{
	std::map<int, const special *> out;
	for (const special &s : specials)
		out[s.op] = &s;
	return out;
}

}   // namespace

TEST(G65816OpcodeTable, EveryOpcodeInEveryModeSet)
{
	const std::map<int, decoded> regular = regular_opcodes();
	const std::map<int, const special *> others = special_opcodes();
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

/***************************************************************************
    EVERY OPCODE FROM RANDOM STATES, AGAINST A MODEL OF THE RULES
***************************************************************************/

namespace {

// A plain interpreter of the published rules, widths tested at run time: registers as
// the programmer sees them (A is the whole 16-bit accumulator), flags as booleans, the
// memory as it was before the instruction with the instruction's own writes on top.
struct model
{
	uint32_t a = 0, x = 0, y = 0, s = 0, pc = 0, pb = 0, db = 0, d = 0;
	bool n = false, v = false, dec = false, irq = false, z = false, c = false;
	int mode = 0;
	int cycles = 0;
	const std::vector<uint8_t> *memory = nullptr;
	std::map<uint32_t, uint8_t> overlay;
	std::vector<std::pair<uint32_t, uint8_t>> writes;

	bool m8() const { return mode >= 2; }
	bool x8() const { return mode == 1 || mode >= 3; }
	bool emu() const { return mode == 4; }
	int aw() const { return m8() ? 1 : 2; }
	int xw() const { return x8() ? 1 : 2; }
	static uint32_t mask(int w) { return w == 2 ? 0xffff : 0xff; }

	uint8_t rd(uint32_t address)
	{
		address &= 0xffffff;
		auto it = overlay.find(address);
		return it != overlay.end() ? it->second : (*memory)[address];
	}
	void wr(uint32_t address, uint32_t value)
	{
		address &= 0xffffff;
		overlay[address] = uint8_t(value);
		writes.push_back({ address, uint8_t(value) });
	}
	// n operand bytes, continuing into the next bank past offset FFFF
	uint32_t fetch(int count)
	{
		const uint32_t base = pb | (pc & 0xffff);
		uint32_t value = 0;
		for (int k = 0; k < count; k++)
			value |= uint32_t(rd(base + k)) << (8 * k);
		pc += count;
		return value;
	}

	uint32_t p() const
	{
		return (n ? 0x80 : 0) | (v ? 0x40 : 0) | (m8() ? 0x20 : 0) | (x8() ? 0x10 : 0) | (dec ? 8 : 0) | (irq ? 4 : 0) | (z ? 2 : 0) | (c ? 1 : 0);
	}
	void set_p(uint32_t value)
	{
		n = value & 0x80; v = value & 0x40; dec = value & 8; irq = value & 4; z = value & 2; c = value & 1;
		if (!emu())
		{
			mode = ((value & 0x20) ? 2 : 0) | ((value & 0x10) ? 1 : 0);
			if (x8())
			{
				x &= 0xff;
				y &= 0xff;
			}
		}
	}
	void nz(uint32_t r, int w)
	{
		n = (r >> (8 * w - 1)) & 1;
		z = (r & mask(w)) == 0;
	}

	void push(uint32_t value)
	{
		wr(s, value);
		s = emu() ? 0x100 | ((s - 1) & 0xff) : (s - 1) & 0xffff;
	}
	uint32_t pull()
	{
		s = emu() ? 0x100 | ((s + 1) & 0xff) : (s + 1) & 0xffff;
		return rd(s);
	}
	void push16(uint32_t value) { push(value >> 8); push(value & 0xff); }
	uint32_t pull16() { uint32_t low = pull(); return low | pull() << 8; }

	// A data location: byte i at (base + i) in 24 bits, or in emulation mode's direct
	// page at D + ((offset + i) AND FF).
	struct loc
	{
		bool page;
		uint32_t base, offset;
		uint32_t at(uint32_t i) const { return page ? base + ((offset + i) & 0xff) : (base + i) & 0xffffff; }
	};
	loc linear(uint32_t address) const { return { false, address, 0 }; }
	loc direct(uint32_t offset) const { return emu() ? loc{ true, d, offset } : linear((d + offset) & 0xffff); }
	uint32_t read(const loc &l, int w) { uint32_t value = rd(l.at(0)); if (w == 2) value |= rd(l.at(1)) << 8; return value; }
	void write(const loc &l, int w, uint32_t value) { wr(l.at(0), value & 0xff); if (w == 2) wr(l.at(1), value >> 8); }
	uint32_t pointer(const loc &l, int bytes) { uint32_t value = 0; for (int k = 0; k < bytes; k++) value |= rd(l.at(k)) << (8 * k); return value; }
	uint32_t indexed(uint32_t base, uint32_t index)
	{
		const uint32_t address = base + index;
		if ((base ^ address) & 0xff00)
			cycles++;
		return address;
	}

	loc address(am m)
	{
		if ((m == DP || m == DPI || m == DPIL || m == DPIY || m == DPILY) && (d & 0xff))
			cycles++;
		switch (m)
		{
			case DP: return direct(fetch(1));
			case DPX: return direct(fetch(1) + x);
			case DPY: return direct(fetch(1) + y);
			case DPI: return linear(db | pointer(direct(fetch(1)), 2));
			case DPIX: return linear(db | pointer(direct(fetch(1) + x), 2));
			case DPIY: return linear(indexed(db | pointer(direct(fetch(1)), 2), y));
			case DPIL: return linear(pointer(direct(fetch(1)), 3));
			case DPILY: return linear(pointer(direct(fetch(1)), 3) + y);
			case ABS: return linear(db | fetch(2));
			case ABX: return linear(indexed(db | fetch(2), x));
			case ABY: return linear(indexed(db | fetch(2), y));
			case ABL: return linear(fetch(3));
			case ALX: return linear(fetch(3) + x);
			case SR: return linear((s + fetch(1)) & 0xffff);
			case SRIY:
			{
				const uint32_t at = s + fetch(1);
				const uint32_t ptr = rd(at) | rd(at + 1) << 8;
				return linear(db | ((ptr + y) & 0xffff));
			}
			default: return linear(0);
		}
	}

	void set_a(uint32_t r, int w) { a = w == 2 ? r & 0xffff : (a & 0xff00) | (r & 0xff); }
	void compare(uint32_t reg, uint32_t value, int w)
	{
		c = (reg & mask(w)) >= value;
		nz((reg - value) & mask(w), w);
	}

	void branch(bool taken)
	{
		const uint32_t offset = fetch(1);
		if (!taken)
			return;
		cycles++;
		const uint32_t from = pc;
		pc = (pc + uint32_t(int32_t(int8_t(offset)))) & 0xffff;
		if (emu() && ((from ^ pc) & 0xff00))
			cycles++;
	}

	void interrupt(uint32_t native_vector, uint32_t emulation_vector)
	{
		const uint32_t vector = emu() ? emulation_vector : native_vector;
		pc++;
		if (!emu())
			push(pb >> 16);
		push16(pc & 0xffff);
		push(p() | (emu() ? 0x10 : 0));
		pb = 0;
		irq = true;
		dec = false;
		pc = rd(vector) | rd(vector + 1) << 8;
	}

	// One instruction; the cycles of the regular families come from the cost tables.
	void step(const std::map<int, decoded> &regular, const std::map<int, const special *> &others)
	{
		const uint32_t op = rd(pb | (pc & 0xffff));
		pc = (pc & 0xffff) + 1;
		auto it = regular.find(int(op));
		if (it != regular.end())
		{
			const decoded dd = it->second;
			const bool index_op = dd.g == IDX_READ || dd.g == IDX_STORE;
			const int w = index_op ? xw() : aw();
			const std::map<am, cost_pair> *table = dd.g == ACC_READ ? &accumulator_read : dd.g == ACC_STORE ? &accumulator_store
				: dd.g == RMW ? &read_modify_write : dd.g == BIT ? &bit_test : dd.g == STZ ? &store_zero : dd.g == IDX_READ ? &index_read : &index_store;
			cycles += w == 2 ? table->at(dd.m).wide : table->at(dd.m).narrow;
			switch (dd.g)
			{
				case ACC_READ:
				{
					const uint32_t value = dd.m == IMM ? fetch(w) : read(address(dd.m), w);
					const uint32_t acc = a & mask(w);
					switch (op >> 5)
					{
						case 0: set_a(acc | value, w); nz(acc | value, w); break;
						case 1: set_a(acc & value, w); nz(acc & value, w); break;
						case 2: set_a(acc ^ value, w); nz(acc ^ value, w); break;
						case 5: set_a(value, w); nz(value, w); break;
						case 6: compare(acc, value, w); break;
						default:
						{
							const result r = adc_sbc_model(op >> 5 == 7, dec, w, acc, value, c);
							set_a(r.r, w);
							c = r.c; v = r.v; n = r.n; z = r.z;
							break;
						}
					}
					break;
				}
				case ACC_STORE: write(address(dd.m), w, a); break;
				case STZ: write(address(dd.m), w, 0); break;
				case BIT:
				{
					const uint32_t value = dd.m == IMM ? fetch(w) : read(address(dd.m), w);
					z = (a & value & mask(w)) == 0;
					if (dd.m != IMM)
					{
						n = (value >> (8 * w - 1)) & 1;
						v = (value >> (8 * w - 2)) & 1;
					}
					break;
				}
				case RMW:
				{
					loc l{};
					uint32_t value;
					if (dd.m == ACC)
						value = a & mask(w);
					else
					{
						l = address(dd.m);
						value = read(l, w);
					}
					uint32_t r;
					const uint32_t top = 8 * w - 1;
					if (op == 0x04 || op == 0x0c || op == 0x14 || op == 0x1c)
					{
						z = (value & a & mask(w)) == 0;
						r = (op & 0x10) ? value & ~a & mask(w) : (value | a) & mask(w);
					}
					else if (op == 0x1a || (op & 0xe0) == 0xe0)
					{
						r = (value + 1) & mask(w);
						nz(r, w);
					}
					else if (op == 0x3a || (op & 0xe0) == 0xc0)
					{
						r = (value - 1) & mask(w);
						nz(r, w);
					}
					else
					{
						const uint32_t kind = op & 0xe0;    // 00 ASL, 20 ROL, 40 LSR, 60 ROR
						const bool carry_in = c;
						if (kind <= 0x20)
						{
							c = (value >> top) & 1;
							r = ((value << 1) | (kind == 0x20 && carry_in ? 1 : 0)) & mask(w);
						}
						else
						{
							c = value & 1;
							r = (value >> 1) | (kind == 0x60 && carry_in ? 1u << top : 0);
						}
						nz(r, w);
					}
					if (dd.m == ACC)
						set_a(r, w);
					else
						write(l, w, r);
					break;
				}
				case IDX_READ:
				{
					const uint32_t value = dd.m == IMM ? fetch(w) : read(address(dd.m), w);
					if (op == 0xa0 || op == 0xa4 || op == 0xb4 || op == 0xac || op == 0xbc) { y = value; nz(y, w); }
					else if (op == 0xa2 || op == 0xa6 || op == 0xb6 || op == 0xae || op == 0xbe) { x = value; nz(x, w); }
					else if ((op & 0xf0) == 0xc0) compare(y, value, w);
					else compare(x, value, w);
					break;
				}
				case IDX_STORE: write(address(dd.m), w, (op == 0x84 || op == 0x94 || op == 0x8c) ? y : x); break;
			}
			return;
		}

		const special &sp = *others.at(int(op));
		// conditional branches: 2, one more when taken (the table holds the taken cost)
		cycles += (op & 0x1f) == 0x10 ? 2 : sp.cycles[mode];
		const int a_w = aw(), x_w = xw();
		switch (op)
		{
			case 0x00: interrupt(0xffe6, 0xfffe); break;
			case 0x02: interrupt(0xffe4, 0xfff4); break;
			case 0x08: push(p() | (emu() ? 0x30 : 0)); break;
			case 0x28: set_p(pull()); break;
			case 0x0b: push16(d); break;
			case 0x2b: d = pull16(); nz(d, 2); break;
			case 0x4b: push(pb >> 16); break;
			case 0x8b: push(db >> 16); break;
			case 0xab: db = pull() << 16; nz(db >> 16, 1); break;
			case 0x48: if (a_w == 2) push16(a); else push(a & 0xff); break;
			case 0x68: set_a(a_w == 2 ? pull16() : pull(), a_w); nz(a, a_w); break;
			case 0xda: if (x_w == 2) push16(x); else push(x); break;
			case 0x5a: if (x_w == 2) push16(y); else push(y); break;
			case 0xfa: x = x_w == 2 ? pull16() : pull(); nz(x, x_w); break;
			case 0x7a: y = x_w == 2 ? pull16() : pull(); nz(y, x_w); break;
			case 0x10: branch(!n); break;
			case 0x30: branch(n); break;
			case 0x50: branch(!v); break;
			case 0x70: branch(v); break;
			case 0x90: branch(!c); break;
			case 0xb0: branch(c); break;
			case 0xd0: branch(!z); break;
			case 0xf0: branch(z); break;
			case 0x80: cycles--; branch(true); break;
			case 0x82: { const uint32_t w = fetch(2); pc = (pc + w) & 0xffff; break; }
			case 0x18: c = false; break;
			case 0x38: c = true; break;
			case 0x58: irq = false; break;
			case 0x78: irq = true; break;
			case 0xb8: v = false; break;
			case 0xd8: dec = false; break;
			case 0xf8: dec = true; break;
			case 0x1b: s = emu() ? 0x100 | (a & 0xff) : a; break;
			case 0x3b: a = s; nz(a, 2); break;
			case 0x5b: d = a; nz(d, 2); break;
			case 0x7b: a = d; nz(a, 2); break;
			case 0xaa: x = a & mask(x_w); nz(x, x_w); break;
			case 0xa8: y = a & mask(x_w); nz(y, x_w); break;
			case 0x8a: set_a(x, a_w); nz(x, a_w); break;
			case 0x98: set_a(y, a_w); nz(y, a_w); break;
			case 0x9a: s = emu() ? 0x100 | x : x; break;
			case 0xba: x = s & mask(x_w); nz(x, x_w); break;
			case 0x9b: y = x; nz(y, x_w); break;
			case 0xbb: x = y; nz(x, x_w); break;
			case 0xeb: a = (a >> 8) | ((a & 0xff) << 8); nz(a & 0xff, 1); break;
			case 0x88: y = (y - 1) & mask(x_w); nz(y, x_w); break;
			case 0xc8: y = (y + 1) & mask(x_w); nz(y, x_w); break;
			case 0xca: x = (x - 1) & mask(x_w); nz(x, x_w); break;
			case 0xe8: x = (x + 1) & mask(x_w); nz(x, x_w); break;
			case 0x20: { const uint32_t w = fetch(2); push16((pc - 1) & 0xffff); pc = w; break; }
			case 0xfc:
			{
				const uint32_t w = fetch(2), at = pb | ((w + x) & 0xffff);
				const uint32_t target = rd(at) | rd(at + 1) << 8;
				push16((pc - 1) & 0xffff);
				pc = target;
				break;
			}
			case 0x22:
			{
				const uint32_t l = fetch(3);
				push(pb >> 16);
				push16((pc - 1) & 0xffff);
				pc = l & 0xffff;
				pb = l & 0xff0000;
				break;
			}
			case 0x4c: pc = fetch(2); break;
			case 0x5c: { const uint32_t l = fetch(3); pc = l & 0xffff; pb = l & 0xff0000; break; }
			case 0x6c: { const uint32_t w = fetch(2); pc = rd(w) | rd(w + 1) << 8; break; }
			case 0x7c: { const uint32_t w = fetch(2), at = pb | ((w + x) & 0xffff); pc = rd(at) | rd(at + 1) << 8; break; }
			case 0xdc: { const uint32_t w = fetch(2); pc = rd(w) | rd(w + 1) << 8; pb = rd(w + 2) << 16; break; }
			case 0x40:
			{
				set_p(pull());
				pc = pull16();
				if (sp.cycles[4] != sp.cycles[mode] || !emu())
					pb = pull() << 16;
				break;
			}
			case 0x60: pc = (pull16() + 1) & 0xffff; break;
			case 0x6b: { uint32_t value = pull16(); value |= pull() << 16; value = (value + 1) & 0xffffff; pc = value & 0xffff; pb = value & 0xff0000; break; }
			case 0x42: pc++; break;
			case 0xea: break;
			case 0x44:
			case 0x54:
			{
				const uint32_t destination = fetch(1) << 16, source = fetch(1) << 16;
				db = destination;
				wr(destination | y, rd(source | x));
				const uint32_t step = op == 0x54 ? 1 : uint32_t(-1);
				x = (x + step) & mask(x_w);
				y = (y + step) & mask(x_w);
				a = (a - 1) & 0xffff;
				if (a != 0xffff)
					pc -= 3;
				break;
			}
			case 0x62: { const uint32_t w = fetch(2); push16((pc + w) & 0xffff); break; }
			case 0xd4:
			{
				if (d & 0xff)
					cycles++;
				push16(pointer(direct(fetch(1)), 2));
				break;
			}
			case 0xf4: push16(fetch(2)); break;
			case 0xc2: { const uint32_t i = fetch(1); set_p(p() & ~i); break; }
			case 0xe2: { const uint32_t i = fetch(1); set_p(p() | i); break; }
			case 0xfb:
			{
				const bool old_c = c;
				c = emu();
				if (!emu() && old_c)
				{
					mode = 4;
					x &= 0xff;
					y &= 0xff;
					s = 0x100 | (s & 0xff);
				}
				else if (emu() && !old_c)
					mode = 3;
				break;
			}
			case 0xcb: case 0xdb: break;
		}
	}
};

}   // namespace

TEST(G65816OpcodeTable, EveryOpcodeFromRandomStatesAgainstTheRules)
{
	const std::map<int, decoded> regular = regular_opcodes();
	const std::map<int, const special *> others = special_opcodes();

	uint32_t seed = 0x6502;
	auto next = [&seed]() { seed = seed * 1103515245u + 12345u; return seed >> 8; };
	for (int mode = 0; mode < 5; mode++)
	{
		cpu_fixture f;
		for (uint8_t &byte : f.mem)
			byte = uint8_t(next());
		for (int op = 0; op < 256; op++)
			for (int round = 0; round < 12; round++)
			{
				model m;
				m.mode = mode;
				m.a = next() & 0xffff;
				m.x = next() & (m.x8() ? 0xff : 0xffff);
				m.y = next() & (m.x8() ? 0xff : 0xffff);
				m.s = mode == 4 ? 0x100 | (next() & 0xff) : next() & 0xffff;
				m.d = (round & 1) ? next() & 0xffff : next() & 0xff00;
				m.db = (next() & 0xff) << 16;
				m.pb = (next() & 0xff) << 16;
				m.pc = next() & 0xffff;
				if (round >= 10)
					m.pc = 0xfffd + uint32_t(round - 10) * 2;     // operands running into the next bank
				const uint32_t flags = next();
				m.n = flags & 1; m.v = flags & 2; m.dec = flags & 4; m.irq = flags & 8; m.z = flags & 16; m.c = flags & 32;
				f.mem[m.pb | m.pc] = uint8_t(op);
				m.memory = &f.mem;
				const model before = m;
				m.step(regular, others);

				f.set_mode(mode);
				f.with_context([&before](g65816_state &c) {
					c.reg_a = before.m8() ? before.a & 0xff : before.a;
					c.reg_b = before.m8() ? before.a & 0xff00 : 0;
					c.reg_x = before.x; c.reg_y = before.y; c.reg_s = before.s; c.reg_d = before.d;
					c.reg_db = before.db; c.reg_pb = before.pb; c.reg_pc = before.pc;
					c.p_n = before.n ? 0x80 : 0; c.p_v = before.v ? 0x80 : 0; c.p_d = before.dec ? 8 : 0;
					c.p_i = before.irq ? 4 : 0; c.p_z = before.z ? 0 : 1; c.p_c = before.c ? 0x100 : 0;
					c.stop_bits = 0;
				});
				const int cycles = f.traced_step();
				std::vector<std::pair<uint32_t, uint8_t>> writes;
				for (const bus_access &b : f.trace)
					if (b.kind == 'W')
						writes.push_back({ b.address, b.data });

				const uint32_t want[] = { m.a, m.x, m.y, m.s, m.d, m.db >> 16, m.pb | (m.pc & 0xffff), m.p(), uint32_t(m.mode), uint32_t(m.cycles) };
				const uint32_t got[] = { uint32_t(f.reg(G65816_A)), uint32_t(f.reg(G65816_X)), uint32_t(f.reg(G65816_Y)), uint32_t(f.reg(G65816_S)),
				                         uint32_t(f.reg(G65816_D)), uint32_t(f.reg(G65816_DB)), f.pc(), uint32_t(f.reg(G65816_P)), uint32_t(f.mode()), uint32_t(cycles) };
				const char *const names[] = { "a", "x", "y", "s", "d", "db", "pc", "p", "mode", "cycles" };
				bool same = writes == m.writes;
				for (int i = 0; i < 10; i++)
					same = same && want[i] == got[i];
				if (!same)
				{
					std::string text;
					char item[64];
					for (int i = 0; i < 10; i++)
					{
						snprintf(item, sizeof(item), "%s %X/%X ", names[i], got[i], want[i]);
						text += item;
					}
					ADD_FAILURE() << "mode " << mode << " opcode " << std::hex << op << " from a=" << before.a << " x=" << before.x
					              << " y=" << before.y << " s=" << before.s << " d=" << before.d << " db=" << before.db << " pb=" << before.pb
					              << " pc=" << before.pc << " p=" << before.p() << "\n(got/wanted) " << text << "\nwrites " << writes.size()
					              << "/" << m.writes.size() << " " << f.trace_text();
					return;
				}
			}
	}
}
