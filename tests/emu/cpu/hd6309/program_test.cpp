// Self-checking HD6309 programs in 6809 mode and in native mode: a CRC-16 loop whose
// every instruction costs its documented cycles, and a straight-line program built
// with the encoder over the HD6309's own instruction groups, with an exact total.
#include <gtest/gtest.h>

#include <cstdint>

#include "crc16program.h"
#include "hd6309test.h"

using namespace hd6309test;

namespace {

// The documented cost of the instruction at PC, with the extra of its indexed postbyte.
int documented_instruction_cost(fixture &f, bool native)
{
	const uint16_t pc = f.pc();
	unsigned opcode = f.peek(pc);
	uint16_t next = uint16_t(pc + 1);
	if (opcode == 0x10 || opcode == 0x11)
	{
		opcode = opcode << 8 | f.peek(next);
		next++;
	}
	int cost = documented_cost(opcode, native);
	const unsigned op = opcode & 0xff;
	const bool indexed = (op >= 0x30 && op <= 0x33 && opcode < 0x100) || (op >> 4) == 0x6 || (op >> 4) == 0xa || (op >> 4) == 0xe;
	if (indexed)
		cost += indexed_cost(f.peek(next), native).extra;
	return cost;
}

class HD6309Crc : public testing::TestWithParam<bool>
{
};

TEST_P(HD6309Crc, SelfChecksWithEveryInstructionAtItsDocumentedCost)
{
	const bool native = GetParam();
	fixture f;
	const std::vector<uint8_t> p = hd6309crc::program(native, false);
	f.m.load(hd6309crc::ORIGIN, p.data(), p.size());
	for (int i = 0; i < 256; i++)
		f.poke(uint16_t(hd6309crc::BUFFER + i), { hd6309crc::buffer_byte(i) });
	f.m.set_pc(hd6309crc::ORIGIN);
	int64_t steps = 0, total = 0, expected = 0;
	while (f.pc() != hd6309crc::END && steps < 100000)
	{
		// the LDMD itself is charged from the table it selects (5 in both)
		const int cost = documented_instruction_cost(f, native);
		const uint16_t at = f.pc();
		const int ran = f.step();
		ASSERT_EQ(ran, cost) << "at " << std::hex << at;
		total += ran;
		expected += cost;
		steps++;
	}
	EXPECT_EQ(f.peek16(hd6309crc::RESULT), hd6309crc::host_crc());
	EXPECT_EQ(f.peek(hd6309crc::OK_FLAG), 0x55);
	EXPECT_EQ(total, expected);
	// the same run in one call ends on the branch to itself
	f.poke(hd6309crc::OK_FLAG, { 0 });
	f.m.set_pc(hd6309crc::ORIGIN);
	const int budget = int(total) + 1000;
	EXPECT_EQ(f.run(budget), budget + 3);
	EXPECT_EQ(f.pc(), hd6309crc::END);
	EXPECT_EQ(f.peek(hd6309crc::OK_FLAG), 0x55);
}

INSTANTIATE_TEST_SUITE_P(Modes, HD6309Crc, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Native" : "Mode6809"; });

using E = encoder;
constexpr uint16_t ORIGIN = 0x1000;
constexpr uint16_t RESULT = 0x0e00;

void check_w(encoder &e, uint16_t v, const std::string &what)
{
	e.op(0x1081, { E::hi(v), E::lo(v) });
	e.fail_unless_equal(what);
}

// An instruction whose immediate mask comes before its indexed postbyte.
void masked_idx(encoder &e, unsigned opcode, uint8_t mask, uint8_t pb, bool native)
{
	e.op(opcode, { mask, pb }, indexed_cost(pb, native).extra);
}

void idx(encoder &e, unsigned opcode, uint8_t pb, bool native, std::initializer_list<uint8_t> offset = {})
{
	e.op(opcode, {}, indexed_cost(pb, native).extra);
	e.raw({ pb });
	e.raw(offset);
}

void eight_bit(encoder &e, bool native)
{
	e.op(0x1186, { 0x80 });                  // LDE #$80
	e.op(0x114a);                            // DECE
	e.branch_taken(0x29, "DECE of $80 sets V");
	e.op(0x1181, { 0x7f });
	e.fail_unless_equal("DECE gives $7F");
	e.op(0x11c6, { 0x0f });                  // LDF #$0F
	e.op(0x11cb, { 0x01 });                  // ADDF #1
	e.op(0x11c1, { 0x10 });
	e.fail_unless_equal("ADDF");
	check_w(e, 0x7f10, "E and F are W");
	e.op(0x11f7, { 0x00, 0x20 });            // STF $0020
	e.check_mem(0x0020, 0x10, "STF");
	e.op(0x86, { 0xf0 });
	e.op(0x97, { 0x10 });                    // STA <$10
	e.op(0x02, { 0x0f, 0x10 });              // AIM #$0F,<$10
	e.branch_taken(0x27, "AIM sets Z");
	e.check_mem(0x0010, 0x00, "AIM result");
	e.op(0x71, { 0x81, 0x00, 0x10 });        // OIM #$81,$0010
	e.check_mem(0x0010, 0x81, "OIM result");
	e.op(0x8e, { 0x00, 0x08 });              // LDX #8
	masked_idx(e, 0x65, 0xff, 0x08, native); // EIM #$FF,8,X
	e.check_mem(0x0010, 0x7e, "EIM result");
	masked_idx(e, 0x6b, 0x01, 0x84, native); // TIM #$01,,X reads $0008
	e.op(0x7b, { 0x01, 0x00, 0x10 });        // TIM #$01,$0010
	e.branch_taken(0x27, "TIM of $7E with 1 sets Z");
	e.check_mem(0x0010, 0x7e, "TIM writes nothing");
	e.op(0x86, { 0x0f });
	e.op(0xc6, { 0x10 });
	e.op(0x3d);                              // MUL
	e.check_d(0x00f0, "MUL");
}

void sixteen_bit(encoder &e)
{
	e.op(0xcc, { 0x7f, 0xff });
	e.op(0x104c);                            // INCD
	e.branch_taken(0x29, "INCD of $7FFF sets V");
	e.check_d(0x8000, "INCD");
	e.op(0x1086, { 0x12, 0x34 });            // LDW #$1234
	e.op(0x108b, { 0x11, 0x11 });            // ADDW #$1111
	check_w(e, 0x2345, "ADDW");
	e.op(0xcd, { 0x12, 0x34, 0x56, 0x78 });  // LDQ #$12345678
	e.check_d(0x1234, "LDQ high");
	check_w(e, 0x5678, "LDQ low");
	e.op(0x10fd, { 0x20, 0x00 });            // STQ $2000
	e.check_mem(0x2000, 0x12, "STQ first byte");
	e.check_mem(0x2003, 0x78, "STQ last byte");
	e.op(0xcc, { 0x00, 0x02 });
	e.op(0x118f, { 0x00, 0x03 });            // MULD #3
	e.check_d(0x0000, "MULD high");
	check_w(e, 0x0006, "MULD low");
	e.op(0xcc, { 0x00, 0x07 });
	e.op(0x118d, { 0x02 });                  // DIVD #2
	e.check_d(0x0103, "DIVD remainder and quotient");
	e.op(0xcd, { 0x00, 0x00, 0x00, 0x64 });  // LDQ #100
	e.op(0x118e, { 0x00, 0x07 });            // DIVQ #7
	e.check_d(0x0002, "DIVQ remainder");
	check_w(e, 0x000e, "DIVQ quotient");
	e.op(0x1086, { 0x80, 0x00 });
	e.op(0x14);                              // SEXW
	e.check_d(0xffff, "SEXW");
	e.op(0xcc, { 0x00, 0x01 });
	e.op(0x1040);                            // NEGD
	e.check_d(0xffff, "NEGD");
	e.op(0x1a, { 0x01 });                    // ORCC #C
	e.op(0x1089, { 0x00, 0x01 });            // ADCD #1
	e.check_d(0x0001, "ADCD");
	e.op(0x10ce, { 0x40, 0x00 });            // LDS #$4000
	e.check_s(0x4000, "LDS");
	e.op(0x108a, { 0x80, 0x00 });            // ORD #$8000
	e.check_d(0x8001, "ORD");
	e.op(0x1053);                            // COMW
	check_w(e, 0x7fff, "COMW of $8000");
}

void registers(encoder &e, bool native)
{
	e.op(0x8e, { 0x10, 0x00 });
	e.op(0xcc, { 0x02, 0x34 });
	e.op(0x1030, { 0x01 });                  // ADDR D,X
	e.check_x(0x1234, "ADDR D,X");
	e.op(0x108e, { 0x20, 0x00 });
	e.op(0x1032, { 0x12 });                  // SUBR X,Y
	e.check_y(0x0dcc, "SUBR X,Y");
	e.op(0xcc, { 0x3c, 0x0f });
	e.op(0x1034, { 0x89 });                  // ANDR A,B
	e.check_b(0x0c, "ANDR A,B");
	e.op(0x1f, { 0x16 });                    // TFR X,W
	check_w(e, 0x1234, "TFR X,W");
	e.op(0x1e, { 0x67 });                    // EXG W,V
	e.op(0x1e, { 0x67 });                    // and back
	check_w(e, 0x1234, "EXG W,V twice");
	// TFM X+,Y+ over three bytes: three passes and the finishing one
	e.op(0xcc, { 0xab, 0xcd });
	e.op(0xfd, { 0x21, 0x00 });
	e.op(0x86, { 0xef });
	e.op(0xb7, { 0x21, 0x02 });
	e.op(0x8e, { 0x21, 0x00 });
	e.op(0x108e, { 0x22, 0x00 });
	e.op(0x1086, { 0x00, 0x03 });
	e.op(0x1138, { 0x12 }, 3 * 3 + 6);
	e.check_mem(0x2202, 0xef, "TFM last byte");
	e.check_x(0x2103, "TFM steps the source");
	check_w(e, 0x0000, "TFM counts W down");
	// bit transfers: LDBT A,5 from bit 3 of <$30, STBT back into bit 3 of <$31
	e.op(0x86, { 0x08 });
	e.op(0x97, { 0x30 });
	e.op(0x4f);                              // CLRA
	e.op(0x1136, { 0x5d, 0x30 });            // LDBT
	e.check_a(0x20, "LDBT");
	e.op(0x0f, { 0x31 });                    // CLR <$31
	e.op(0x1137, { 0x5d, 0x31 });            // STBT
	e.check_mem(0x0031, 0x08, "STBT");
	// W-based indexed forms
	e.op(0x1086, { 0x22, 0x00 });
	idx(e, 0xa6, 0x8f, native);              // LDA ,W
	e.check_a(0xab, "LDA ,W");
	idx(e, 0xa6, 0xcf, native);              // LDA ,W++
	idx(e, 0xa6, 0x8f, native);              // LDA ,W
	e.check_a(0xef, "LDA ,W after ,W++");
	e.op(0x8e, { 0x22, 0x00 });
	e.op(0x1186, { 0x01 });
	idx(e, 0xa6, 0x87, native);              // LDA E,X
	e.check_a(0xcd, "LDA E,X");
	e.long_branch_taken(0x27, "LBEQ");
}

encoder build_program(bool native)
{
	encoder e(ORIGIN, mode_timing(native));
	e.op(0x113d, { uint8_t(native ? 1 : 0) });   // LDMD
	e.op(0x10ce, { 0x80, 0x00 });
	e.op(0x4f);
	e.op(0x1f, { 0x8b });                        // DP = 0
	eight_bit(e, native);
	sixteen_bit(e);
	registers(e, native);
	e.op(0x86, { 0x55 });
	e.op(0xb7, { E::hi(RESULT), E::lo(RESULT) });
	return e;
}

class HD6309Program : public testing::TestWithParam<bool>
{
};

TEST_P(HD6309Program, SelfCheckPassesWithTheModesCycleTotal)
{
	const bool native = GetParam();
	const encoder e = build_program(native);
	ASSERT_FALSE(HasFailure());
	const uint16_t end = e.pc();
	fixture f;
	f.poke(encoder::FAIL, { 0x86, 0xee, 0xb7, E::hi(RESULT), E::lo(RESULT), 0x20, 0xfe });
	f.load(e);
	f.poke(end, { 0x20, 0xfe });
	f.m.set_pc(ORIGIN);
	int64_t total = 0;
	int steps = 0;
	while (f.pc() != end && steps < 100000)
	{
		const uint16_t at = f.pc();
		total += f.step();
		steps++;
		if (f.pc() == encoder::FAIL || f.pc() == fixture::TRAP)
		{
			ADD_FAILURE() << "check failed: " << e.check_at(at) << " at " << std::hex << at << " cc " << int(f.cc());
			break;
		}
	}
	EXPECT_EQ(f.pc(), end);
	EXPECT_EQ(f.peek(RESULT), 0x55);
	EXPECT_EQ(total, e.cycles());
}

INSTANTIATE_TEST_SUITE_P(Modes, HD6309Program, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Native" : "Mode6809"; });

}   // namespace
