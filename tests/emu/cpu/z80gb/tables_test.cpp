// Sweeps over whole opcode groups with results recomputed from the instruction set's
// rules: the CB table (every second byte on a set of operands), the eight ALU operations
// over a grid of operands, every main opcode's cost with its condition held and not, and
// the eleven undefined opcodes.
#include "z80gbtest.h"

namespace {

const uint8_t operands[] = { 0x00, 0x01, 0x0F, 0x10, 0x5A, 0x7F, 0x80, 0x81, 0xA5, 0xF0, 0xFE, 0xFF };

// The register pair and half that holds operand z (0 B ... 7 A); 6 is (HL).
int pair_of(int z) { return z == 7 ? Z80GB_AF : z < 2 ? Z80GB_BC : z < 4 ? Z80GB_DE : Z80GB_HL; }
bool high_half(int z) { return z == 7 || (z % 2) == 0; }

// Result and flags of a CB operation by its rule.
void cb_rule(int b, uint8_t x, int c, uint8_t f_before, uint8_t &result, uint8_t &f)
{
	const int group = b >> 6, y = (b >> 3) & 7;
	result = x;
	f = f_before;
	if (group == 0)
	{
		int carry = 0;
		switch (y)
		{
			case 0: carry = x >> 7; result = uint8_t((x << 1) | carry); break;
			case 1: carry = x & 1; result = uint8_t((x >> 1) | (carry << 7)); break;
			case 2: carry = x >> 7; result = uint8_t((x << 1) | c); break;
			case 3: carry = x & 1; result = uint8_t((x >> 1) | (c << 7)); break;
			case 4: carry = x >> 7; result = uint8_t(x << 1); break;
			case 5: carry = x & 1; result = uint8_t((x >> 1) | (x & 0x80)); break;
			case 6: carry = 0; result = uint8_t((x >> 4) | (x << 4)); break;
			default: carry = x & 1; result = uint8_t(x >> 1); break;
		}
		f = uint8_t((result == 0 ? 0x80 : 0) | (carry ? 0x10 : 0));
	}
	else if (group == 1)
		f = uint8_t((f_before & 0x10) | 0x20 | (((x >> y) & 1) ? 0 : 0x80));
	else if (group == 2)
		result = uint8_t(x & ~(1 << y));
	else
		result = uint8_t(x | (1 << y));
}

}   // namespace

TEST_F(Z80GBTest, CbTableCostsFollowTheirRule)
{
	for (int b = 0; b < 256; b++)
	{
		const int expected = (b & 7) != 6 ? 8 : ((b >> 6) == 1 ? 12 : 16);
		EXPECT_EQ(z80gb_cycles_cb[b], expected) << "CB " << b;
	}
	EXPECT_EQ(z80gb_cycles_main[0xCB], 0);
}

TEST_F(Z80GBTest, EveryCbOpcodeOnEveryOperand)
{
	machine();
	for (int b = 0; b < 256; b++)
	{
		const int z = b & 7;
		for (uint8_t x : operands)
			for (int c = 0; c < 2; c++)
			{
				// F bits 3-0 set on entry: every CB rule rebuilds or keeps them as it says
				const uint8_t f_before = uint8_t((c ? 0x10 : 0) | 0x4F);
				gb_values regs = { { Z80GB_AF, 0x3300 | f_before }, { Z80GB_BC, 0x1122 }, { Z80GB_DE, 0x3344 }, { Z80GB_HL, 0xC000 } };
				if (z != 6)
				{
					const int pair = pair_of(z);
					for (auto &r : regs)
						if (r.first == pair)
						{
							r.second = high_half(z) ? ((r.second & 0xFF) | (x << 8)) : ((r.second & 0xFF00) | x);
							if (z == 7)
								r.second = (x << 8) | f_before;
						}
				}
				memset(m->ram(), 0, 0x10000);
				const uint8_t code[] = { 0xCB, uint8_t(b) };
				m->load(CODE, code, 2);
				m->poke8(0xC000, x);
				prepare(CODE, regs);
				const int cycles = m->run_cycles(1);
				uint8_t result, f;
				cb_rule(b, x, c, f_before, result, f);
				SCOPED_TRACE(testing::Message() << "CB " << b << " x " << int(x) << " c " << c);
				EXPECT_EQ(cycles, z80gb_cycles_cb[b]);
				EXPECT_EQ(reg(Z80GB_PC), CODE + 2);
				EXPECT_EQ(reg(Z80GB_AF) & 0xFF, f);
				uint8_t got;
				if (z == 6)
					got = m->peek8(0xC000);
				else
					got = uint8_t(high_half(z) ? reg(pair_of(z)) >> 8 : reg(pair_of(z)));
				EXPECT_EQ(got, result);
			}
	}
}

TEST_F(Z80GBTest, AluOperationsOverAnOperandGrid)
{
	machine();
	for (int y = 0; y < 8; y++)
		for (int a = 0; a < 256; a++)
			for (uint8_t x : operands)
				for (int c = 0; c < 2; c++)
				{
					int res = a, f = 0;
					int carry = (y == 1 || y == 3) ? c : 0;
					switch (y)
					{
						case 0: case 1:
							res = a + x + carry;
							f = ((res & 0xFF) == 0 ? 0x80 : 0) | ((a & 0xF) + (x & 0xF) + carry > 0xF ? 0x20 : 0) | (res > 0xFF ? 0x10 : 0);
							break;
						case 2: case 3: case 7:
							res = (a - x - carry) & 0xFF;
							f = 0x40 | (res == 0 ? 0x80 : 0) | ((x & 0xF) + carry > (a & 0xF) ? 0x20 : 0) | (x + carry > a ? 0x10 : 0);
							if (y == 7)
								res = a;
							break;
						case 4: res = a & x; f = (res == 0 ? 0x80 : 0) | 0x20; break;
						case 5: res = a ^ x; f = res == 0 ? 0x80 : 0; break;
						default: res = a | x; f = res == 0 ? 0x80 : 0; break;
					}
					// the register form (operand B) and the immediate form
					const uint8_t code[] = { uint8_t(0x80 + y * 8), uint8_t(0xC6 + y * 8), x };
					m->load(CODE, code, 3);
					prepare(CODE, { { Z80GB_AF, (a << 8) | (c ? 0x1F : 0x0F) }, { Z80GB_BC, x << 8 } });
					ASSERT_EQ(m->run_cycles(1), 4);
					ASSERT_EQ(reg(Z80GB_AF), ((res & 0xFF) << 8) | f) << "op " << y << " a " << a << " x " << int(x) << " c " << c;
					m->set_reg(Z80GB_AF, (a << 8) | (c ? 0x1F : 0x0F));
					ASSERT_EQ(m->run_cycles(1), 8);
					ASSERT_EQ(reg(Z80GB_AF), ((res & 0xFF) << 8) | f) << "immediate op " << y << " a " << a << " x " << int(x) << " c " << c;
				}
}

TEST_F(Z80GBTest, EveryMainOpcodeCostsItsTableEntryPlusTakenBranches)
{
	machine();
	for (int op = 0; op < 256; op++)
	{
		if (op == 0xCB)
			continue;
		for (uint8_t f : { uint8_t(0x00), uint8_t(0x90), uint8_t(0x80), uint8_t(0x10) })
		{
			memset(m->ram(), 0, 0x10000);
			const uint8_t code[] = { uint8_t(op), 0x00, 0x20 };
			m->load(CODE, code, 3);
			prepare(CODE, { { Z80GB_AF, f }, { Z80GB_HL, 0xC000 }, { Z80GB_SP, 0xE000 } });
			int extra = 0;
			if ((op & 0xE7) == 0xC0 || (op & 0xE7) == 0xC2 || (op & 0xE7) == 0xC4 || (op & 0xE7) == 0x20)
			{
				const int cc = (op >> 3) & 3;
				const bool taken = cc == 0 ? !(f & 0x80) : cc == 1 ? (f & 0x80) : cc == 2 ? !(f & 0x10) : (f & 0x10);
				if (taken)
					extra = (op & 0xE7) == 0xC2 || (op & 0xE7) == 0x20 ? 4 : 12;
			}
			EXPECT_EQ(m->run_cycles(1), z80gb_cycles_main[op] + extra) << "opcode " << op << " F " << int(f);
		}
	}
}

TEST_F(Z80GBTest, UndefinedOpcodesAreFourCycleNoOperations)
{
	machine();
	for (uint8_t op : { 0xD3, 0xDB, 0xDD, 0xE3, 0xE4, 0xEB, 0xEC, 0xED, 0xF4, 0xFC, 0xFD })
	{
		memset(m->ram(), 0, 0x10000);
		const uint8_t code[] = { op, 0x01, 0x02 };
		m->load(CODE, code, 3);
		const gb_values regs = { { Z80GB_AF, 0x12F5 }, { Z80GB_BC, 0x3456 }, { Z80GB_DE, 0x789A }, { Z80GB_HL, 0xBCDE }, { Z80GB_SP, 0xE000 }, { Z80GB_IE, 0x1F } };
		prepare(CODE, regs);
		EXPECT_EQ(m->run_cycles(1), 4) << int(op);
		EXPECT_EQ(reg(Z80GB_PC), CODE + 1) << int(op);
		for (const auto &r : regs)
			EXPECT_EQ(reg(r.first), r.second) << int(op);
		for (int a = 0; a < 0x10000; a++)
			if (m->peek8(uint32_t(a)) != ((a >= CODE && a < CODE + 3) ? code[a - CODE] : 0))
				ADD_FAILURE() << "opcode " << int(op) << " wrote at " << a;
	}
}

TEST_F(Z80GBTest, EveryRegisterLoadCopiesItsSource)
{
	machine();
	// B C D E H L (HL) A hold distinct values; HL points at 0xC0C1, whose byte is 0x99
	const uint8_t values[8] = { 0x11, 0x22, 0x33, 0x44, 0xC0, 0xC1, 0x99, 0x77 };
	for (int op = 0x40; op < 0x80; op++)
	{
		if (op == 0x76)
			continue;
		const int d = (op >> 3) & 7, s = op & 7;
		memset(m->ram(), 0, 0x10000);
		m->poke8(CODE, uint8_t(op));
		m->poke8(0xC0C1, values[6]);
		prepare(CODE, { { Z80GB_AF, 0x77F0 }, { Z80GB_BC, 0x1122 }, { Z80GB_DE, 0x3344 }, { Z80GB_HL, 0xC0C1 } });
		EXPECT_EQ(m->run_cycles(1), (d == 6 || s == 6) ? 8 : 4) << op;
		uint8_t got;
		if (d == 6)
			got = m->peek8(0xC0C1);
		else
			got = uint8_t(high_half(d) ? reg(pair_of(d)) >> 8 : reg(pair_of(d)));
		EXPECT_EQ(got, values[s]) << "opcode " << op;
		EXPECT_EQ(reg(Z80GB_AF) & 0xFF, 0xF0) << "opcode " << op;
	}
}
