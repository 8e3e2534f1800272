// The generated tables, recomputed from their rules: the flag tables from the
// arithmetic they stand for, the built-in cycle tables from the instruction classes,
// and the cycles the core really charges for every opcode of every table.
#include "z80test.h"

namespace {

int parity_even(int v)
{
	int ones = 0;
	for (int b = 0; b < 8; b++)
		ones += (v >> b) & 1;
	return (ones & 1) == 0;
}

int sz53(int v)
{
	return (v == 0 ? 0x40 : 0) | (v & 0xa8);
}

class Z80Tables : public Z80Test
{
protected:
	void SetUp() override
	{
		Z80Test::SetUp();
		machine();
	}
};

// ADD/ADC and SUB/SBC/CP flags, from the operation that turned old into new.
TEST_F(Z80Tables, ArithmeticFlagTablesFollowTheArithmetic)
{
	ASSERT_NE(z80_flags_add, nullptr);
	ASSERT_NE(z80_flags_sub, nullptr);
	int mismatches = 0;
	for (int carry = 0; carry < 2; carry++)
		for (int oldv = 0; oldv < 256; oldv++)
			for (int newv = 0; newv < 256; newv++)
			{
				const int index = carry * 65536 + oldv * 256 + newv;

				// the operand that gives new from old
				const int add_operand = (newv - oldv - carry) & 0xff;
				const int add_sum = oldv + add_operand + carry;
				const int add_signed = int8_t(oldv) + int8_t(add_operand) + carry;
				int add = sz53(newv);
				if ((oldv & 0x0f) + (add_operand & 0x0f) + carry > 0x0f) add |= 0x10;
				if (add_sum > 0xff) add |= 0x01;
				if (add_signed < -128 || add_signed > 127) add |= 0x04;

				const int sub_operand = (oldv - newv - carry) & 0xff;
				const int sub_signed = int8_t(oldv) - int8_t(sub_operand) - carry;
				int sub = sz53(newv) | 0x02;
				if ((oldv & 0x0f) < (sub_operand & 0x0f) + carry) sub |= 0x10;
				if (oldv < sub_operand + carry) sub |= 0x01;
				if (sub_signed < -128 || sub_signed > 127) sub |= 0x04;

				if (z80_flags_add[index] != add || z80_flags_sub[index] != sub)
					if (mismatches++ < 10)
						ADD_FAILURE() << "carry " << carry << " old " << oldv << " new " << newv;
			}
	EXPECT_EQ(mismatches, 0);

	// the worked values
	EXPECT_EQ(z80_flags_add[0x7f80], 0x94);
	EXPECT_EQ(z80_flags_add[0x1ffff], 0xb9);
	EXPECT_EQ(z80_flags_sub[0x00ff], 0xbb);
	EXPECT_EQ(z80_flags_sub[0x807f], 0x3e);
	EXPECT_EQ(z80_flags_sub[0x4242], 0x02);
}

TEST_F(Z80Tables, ByteFlagTablesFollowTheirRules)
{
	for (int v = 0; v < 256; v++)
	{
		SCOPED_TRACE(v);
		EXPECT_EQ(z80_flags_sz[v], sz53(v));
		EXPECT_EQ(z80_flags_sz_bit[v], v == 0 ? 0x44 : (v & 0xa8));
		EXPECT_EQ(z80_flags_szp[v], sz53(v) | (parity_even(v) ? 0x04 : 0));
		// the flags of the increment that produced v, and of the decrement
		const int before_inc = (v - 1) & 0xff, before_dec = (v + 1) & 0xff;
		EXPECT_EQ(z80_flags_inc[v], sz53(v) | (before_inc == 0x7f ? 0x04 : 0) | ((before_inc & 0x0f) == 0x0f ? 0x10 : 0));
		EXPECT_EQ(z80_flags_dec[v], sz53(v) | 0x02 | (before_dec == 0x80 ? 0x04 : 0) | ((before_dec & 0x0f) == 0 ? 0x10 : 0));
	}
	EXPECT_EQ(z80_flags_szp[0x00], 0x44);
	EXPECT_EQ(z80_flags_szp[0xff], 0xac);
}

// The built-in cycle tables, rebuilt from the instruction classes.
int rule_op(int op)
{
	const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, q = y & 1;
	if (op == 0xcb || op == 0xdd || op == 0xed || op == 0xfd)
		return 0;
	if (x == 1)
		return (op == 0x76) ? 4 : (y == 6 || z == 6) ? 7 : 4;
	if (x == 2)
		return z == 6 ? 7 : 4;
	if (x == 0)
	{
		switch (z)
		{
			case 0: { static const int c[8] = { 4, 4, 8, 12, 7, 7, 7, 7 }; return c[y]; }
			case 1: return q ? 11 : 10;
			case 2: { static const int c[8] = { 7, 7, 7, 7, 16, 16, 13, 13 }; return c[y]; }
			case 3: return 6;
			case 4: case 5: return y == 6 ? 11 : 4;
			case 6: return y == 6 ? 10 : 7;
			default: return 4;
		}
	}
	switch (z)
	{
		case 0: return 5;                                                    // RET cc
		case 1: { static const int c[4] = { 10, 4, 4, 6 }; return q ? c[y >> 1] : 10; }   // POP / RET EXX JP(HL) LD SP,HL
		case 2: return 10;                                                   // JP cc
		case 3: { static const int c[8] = { 10, 0, 11, 11, 19, 4, 4, 4 }; return c[y]; }
		case 4: return 10;                                                   // CALL cc
		case 5: return q ? 17 : 11;                                          // CALL / PUSH
		case 6: return 7;
		default: return 11;                                                  // RST
	}
}

int rule_cb(int op)
{
	if ((op & 7) != 6)
		return 8;
	return (op >> 6) == 1 ? 12 : 15;
}

int rule_ed(int op)
{
	if (op >= 0x40 && op <= 0x7f)
	{
		switch (op & 7)
		{
			case 0: case 1: return 12;
			case 2: return 15;
			case 3: return 20;
			case 4: return 8;
			case 5: return 14;
			case 6: return 8;
			default: { static const int c[8] = { 9, 9, 9, 9, 18, 18, 8, 8 }; return c[(op >> 3) & 7]; }
		}
	}
	if (op >= 0xa0 && op <= 0xbf && (op & 7) <= 3)
		return 16;
	return 8;
}

int rule_xy(int op)
{
	switch (op)
	{
		case 0x09: case 0x19: case 0x29: case 0x39: return 15;
		case 0x21: return 14;
		case 0x22: case 0x2a: return 20;
		case 0x23: case 0x2b: return 10;
		case 0xe1: return 14;
		case 0xe3: return 23;
		case 0xe5: return 15;
		case 0xe9: return 8;
		case 0xf9: return 10;
		case 0x34: case 0x35: return 23;
		case 0x36: return 19;
		case 0x24: case 0x25: case 0x26: case 0x2c: case 0x2d: case 0x2e: return 9;
		case 0xcb: return 0;
	}
	const int src = op & 7, dst = (op >> 3) & 7;
	if (op >= 0x40 && op <= 0x7f && op != 0x76)
	{
		if (src == 6 || dst == 6)
			return 19;
		if (src == 4 || src == 5 || dst == 4 || dst == 5)
			return 9;
	}
	if (op >= 0x80 && op <= 0xbf)
	{
		if (src == 6)
			return 19;
		if (src == 4 || src == 5)
			return 9;
	}
	return 4;
}

int rule_xycb(int op)
{
	return (op >> 6) == 1 ? 20 : 23;
}

int rule_ex(int op)
{
	if (op == 0x10 || op == 0x20 || op == 0x28 || op == 0x30 || op == 0x38)
		return 5;                                      // DJNZ and JR cc taken
	if ((op & 0xc7) == 0xc0)
		return 6;                                      // RET cc taken
	if ((op & 0xc7) == 0xc4)
		return 7;                                      // CALL cc taken
	if ((op & 0xc7) == 0xc7)
		return 2;                                      // restarts, interrupt acceptance
	if (op >= 0xb0 && op <= 0xbf && (op & 7) <= 3)
		return 5;                                      // a block instruction repeats
	return 0;
}

TEST_F(Z80Tables, BuiltInCycleTablesFollowTheInstructionClasses)
{
	struct { const char *name; const uint8_t *table; int (*rule)(int); } tables[] =
	{
		{ "op", z80_cycles_op, rule_op }, { "cb", z80_cycles_cb, rule_cb }, { "ed", z80_cycles_ed, rule_ed },
		{ "xy", z80_cycles_xy, rule_xy }, { "xycb", z80_cycles_xycb, rule_xycb }, { "ex", z80_cycles_ex, rule_ex }
	};
	for (const auto &t : tables)
		for (int op = 0; op < 256; op++)
			EXPECT_EQ(t.table[op], t.rule(op)) << t.name << " opcode " << std::hex << op;

	// the tables in force after init are the built-in ones
	const uint8_t *builtin[Z80_TABLE_COUNT] = { z80_cycles_op, z80_cycles_cb, z80_cycles_ed, z80_cycles_xy, z80_cycles_xycb, z80_cycles_ex };
	for (int n = 0; n < Z80_TABLE_COUNT; n++)
	{
		EXPECT_EQ(z80_cycle_tables[n], builtin[n]);
		EXPECT_EQ(cpunum_get_info_ptr(0, CPUINFO_PTR_Z80_CYCLE_TABLE + n), builtin[n]);
	}
}

// What a conditional instruction does with all flags clear: NZ, NC, PO and P hold.
bool taken_with_flags_clear(int op)
{
	if (op == 0x10 || op == 0x20 || op == 0x30)
		return true;                                   // DJNZ (B = 5), JR NZ, JR NC
	if (op == 0x28 || op == 0x38)
		return false;
	if ((op & 0xc7) == 0xc0 || (op & 0xc7) == 0xc4)
		return ((op >> 3) & 1) == 0;                   // RET cc / CALL cc
	return false;
}

// Runs every opcode of a table once and compares the cycles charged with the table
// (plus the extra cycles of a taken branch or a repeating block step).
TEST_F(Z80Tables, EveryOpcodeIsChargedItsTableEntry)
{
	struct { const char *name; std::vector<uint8_t> prefix; const uint8_t *table; } groups[] =
	{
		{ "op", {}, z80_cycles_op }, { "cb", { 0xcb }, z80_cycles_cb }, { "ed", { 0xed }, z80_cycles_ed },
		{ "dd", { 0xdd }, z80_cycles_xy }, { "fd", { 0xfd }, z80_cycles_xy }, { "ddcb", { 0xdd, 0xcb, 0x01 }, z80_cycles_xycb },
		{ "fdcb", { 0xfd, 0xcb, 0x01 }, z80_cycles_xycb }
	};
	for (const auto &g : groups)
		for (int op = 0; op < 256; op++)
		{
			const bool plain = g.prefix.empty();
			const bool xy = g.prefix.size() == 1 && (g.prefix[0] == 0xdd || g.prefix[0] == 0xfd);
			const bool ed = g.prefix.size() == 1 && g.prefix[0] == 0xed;
			// prefixes are measured through their groups
			if ((plain || xy) && (op == 0xcb || op == 0xdd || op == 0xed || op == 0xfd))
				continue;
			SCOPED_TRACE(testing::Message() << g.name << " " << std::hex << op);

			memset(m->ram(), 0, 0x10000);
			std::vector<uint8_t> code = g.prefix;
			code.push_back(uint8_t(op));
			code.push_back(0x02);     // operands: small values, never a prefix
			code.push_back(0x30);
			m->load(CODE, code.data(), code.size());
			clear_registers();
			m->set_reg(Z80_BC, 0x0503);   // B 5: DJNZ branches, block steps repeat
			m->set_reg(Z80_A, 0xaa);      // CPIR finds no match
			m->set_reg(Z80_HL, 0x2000);
			m->set_reg(Z80_DE, 0x3000);
			m->set_reg(Z80_IX, 0x2000);
			m->set_reg(Z80_IY, 0x2000);
			m->set_pc(CODE);

			int expected = g.table[op];
			const uint8_t *ex = z80_cycles_ex;
			if (plain || xy)
			{
				if (taken_with_flags_clear(op))
					expected += ex[op];
			}
			else if (ed && op >= 0xb0 && op <= 0xbf && (op & 7) <= 3)
				expected += ex[op];   // the repeating block steps repeat
			EXPECT_EQ(m->run_cycles(1), expected);
		}
}

TEST_F(Z80Tables, ReplacedTablesAreChargedAndInitRestoresTheBuiltInOnes)
{
	static uint8_t ones[256];
	memset(ones, 1, sizeof(ones));
	cpunum_set_info_ptr(0, CPUINFO_PTR_Z80_CYCLE_TABLE + Z80_TABLE_op, ones);
	EXPECT_EQ(cpunum_get_info_ptr(0, CPUINFO_PTR_Z80_CYCLE_TABLE + Z80_TABLE_op), ones);

	const uint8_t code[] = { 0x00, 0x20, 0x00, 0x3e, 0x01 };   // NOP; JR NZ,+0; LD A,1
	m->load(CODE, code, sizeof(code));
	clear_registers();
	m->set_pc(CODE);
	EXPECT_EQ(m->run_cycles(1), 1);
	EXPECT_EQ(m->run_cycles(1), 1 + 5) << "the extra cycles of the taken branch stay";
	EXPECT_EQ(m->run_cycles(1), 1);

	// a new machine initialises its Z80 with the built-in tables
	m->stop();
	delete m;
	m = nullptr;
	machine();
	EXPECT_EQ(z80_cycle_tables[Z80_TABLE_op], z80_cycles_op);
}

TEST_F(Z80Tables, AnInstructionPricedAtZeroStillEndsTheSlice)
{
	static uint8_t zeros[256];
	cpunum_set_info_ptr(0, CPUINFO_PTR_Z80_CYCLE_TABLE + Z80_TABLE_op, zeros);
	clear_registers();
	m->set_pc(CODE);
	EXPECT_EQ(m->run_cycles(100), 100);
	EXPECT_EQ(m->reg(Z80_PC), CODE + 100) << "one cycle per NOP";
}

} // namespace
