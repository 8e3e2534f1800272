// HD6309 operations by case table: register in, register and flags out, in 6809 mode
// with their cost; and the control-flow costs that depend on what an instruction does.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hd6309test.h"

using namespace hd6309test;

namespace {

constexpr uint8_t N = HD6309_CC_N, Z = HD6309_CC_Z, V = HD6309_CC_V, C = HD6309_CC_C, H = HD6309_CC_H;

struct op_case
{
	const char *name;
	std::vector<uint8_t> code;
	uint16_t d, w, x;
	uint8_t cc;
	uint16_t d_out, w_out, x_out;
	uint8_t cc_out;
};

const op_case CASES[] =
{
	// 8-bit
	{ "NEGA $80", { 0x40 }, 0x8000, 0, 0, 0, 0x8000, 0, 0, N | V | C },
	{ "NEGA 0", { 0x40 }, 0x0000, 0, 0, C, 0x0000, 0, 0, Z },
	{ "NEGA 1", { 0x40 }, 0x0100, 0, 0, 0, 0xff00, 0, 0, N | C },
	{ "INCA $7F", { 0x4c }, 0x7f00, 0, 0, C, 0x8000, 0, 0, N | V | C },
	{ "INCA $FF", { 0x4c }, 0xff00, 0, 0, V, 0x0000, 0, 0, Z },
	{ "DECA 0", { 0x4a }, 0x0000, 0, 0, C, 0xff00, 0, 0, N | C },
	{ "ASLA $40", { 0x48 }, 0x4000, 0, 0, C, 0x8000, 0, 0, N | V },
	{ "ASLA $C0", { 0x48 }, 0xc000, 0, 0, 0, 0x8000, 0, 0, N | C },
	{ "ROLA $80 C", { 0x49 }, 0x8000, 0, 0, C, 0x0100, 0, 0, V | C },
	{ "RORA 1 C", { 0x46 }, 0x0100, 0, 0, C | V, 0x8000, 0, 0, N | V | C },
	{ "LSRA 1", { 0x44 }, 0x0100, 0, 0, N, 0x0000, 0, 0, Z | C },
	{ "ASRA $81", { 0x47 }, 0x8100, 0, 0, 0, 0xc000, 0, 0, N | C },
	{ "COMA $FF", { 0x43 }, 0xff00, 0, 0, V, 0x0000, 0, 0, Z | C },
	{ "ADDA $0F+1", { 0x8b, 0x01 }, 0x0f00, 0, 0, 0, 0x1000, 0, 0, H },
	{ "ADDA $7F+1", { 0x8b, 0x01 }, 0x7f00, 0, 0, 0, 0x8000, 0, 0, H | N | V },
	{ "ADCA $FF+0+C", { 0x89, 0x00 }, 0xff00, 0, 0, C, 0x0000, 0, 0, H | Z | C },
	{ "SUBA $80-1 keeps H", { 0x80, 0x01 }, 0x8000, 0, 0, H, 0x7f00, 0, 0, H | V },
	{ "SBCA 0-0-C", { 0x82, 0x00 }, 0x0000, 0, 0, C, 0xff00, 0, 0, N | C },
	{ "SBCA $80-$7F-C", { 0x82, 0x7f }, 0x8000, 0, 0, C, 0x0000, 0, 0, Z | V },
	{ "CMPA 1 with 2", { 0x81, 0x02 }, 0x0100, 0, 0, 0, 0x0100, 0, 0, N | C },
	{ "MUL $80*2", { 0x3d }, 0x8002, 0, 0, Z | C, 0x0100, 0, 0, 0 },
	{ "SEX $80", { 0x1d }, 0x0080, 0, 0, 0, 0xff80, 0, 0, N },
	{ "DECE $80 keeps F", { 0x11, 0x4a }, 0, 0x8055, 0, 0, 0, 0x7f55, 0, V },
	// 16-bit
	{ "CMPX $8000 with 1", { 0x8c, 0x00, 0x01 }, 0, 0, 0x8000, 0, 0, 0, 0x8000, V },
	{ "NEGD $8000", { 0x10, 0x40 }, 0x8000, 0, 0, 0, 0x8000, 0, 0, N | V | C },
	{ "NEGD 0", { 0x10, 0x40 }, 0x0000, 0, 0, C, 0x0000, 0, 0, Z },
	{ "INCD $7FFF", { 0x10, 0x4c }, 0x7fff, 0, 0, C, 0x8000, 0, 0, N | V | C },
	{ "DECW $8000", { 0x10, 0x5a }, 0, 0x8000, 0, 0, 0, 0x7fff, 0, V },
	{ "DECD 0", { 0x10, 0x4a }, 0x0000, 0, 0, V | C, 0xffff, 0, 0, N | C },
	{ "ASLD $4000", { 0x10, 0x48 }, 0x4000, 0, 0, C, 0x8000, 0, 0, N | V },
	{ "ASLD $C000", { 0x10, 0x48 }, 0xc000, 0, 0, 0, 0x8000, 0, 0, N | C },
	{ "BITD $8000", { 0x10, 0x85, 0x80, 0x00 }, 0x8000, 0, 0, Z | V, 0x8000, 0, 0, N },
	{ "BITD $0100", { 0x10, 0x85, 0x01, 0x00 }, 0x0100, 0, 0, Z, 0x0100, 0, 0, 0 },
	{ "ORD $0080", { 0x10, 0x8a, 0x00, 0x80 }, 0x0000, 0, 0, 0, 0x0080, 0, 0, 0 },
	{ "SEXW 0", { 0x14 }, 0x1234, 0x0000, 0, V | C, 0x0000, 0, 0, Z | V | C },
	{ "ABX $FFFF+1", { 0x3a }, 0x0001, 0, 0xffff, 0, 0x0001, 0, 0x0000, 0 },
	{ "LSRW 1", { 0x10, 0x54 }, 0, 0x0001, 0, N | V, 0, 0, 0, Z | V | C },
	// register to register and bit operations
	{ "ADDR A,X adds D", { 0x10, 0x30, 0x81 }, 0x0102, 0, 0x1000, 0, 0x0102, 0, 0x1102, 0 },
	{ "ADDR X,CC discards", { 0x10, 0x30, 0x1a }, 0, 0, 0x8000, C, 0, 0, 0x8000, N },
	{ "ADDR W,W overflow", { 0x10, 0x30, 0x66 }, 0, 0x4000, 0, 0, 0, 0x8000, 0, N | V },
	{ "SUBR $8000-1", { 0x10, 0x32, 0x06 }, 0x0001, 0x8000, 0, 0, 0x0001, 0x7fff, 0, V },
	{ "ANDR keeps C", { 0x10, 0x34, 0x89 }, 0xf00f, 0, 0, C, 0xf000, 0, 0, Z | C },
	{ "CMPR PC,X no jump", { 0x10, 0x37, 0x51 }, 0, 0, 0x0103, 0, 0, 0, 0x0103, Z },
	{ "BITMD #1 never clears NM", { 0x11, 0x3c, 0x01 }, 0, 0, 0, Z, 0, 0, 0, 0 },
};

TEST(HD6309Operations, CaseTable)
{
	fixture f;
	for (const op_case &c : CASES)
	{
		f.set_native(std::string(c.name).find("NM") != std::string::npos);
		f.set_d(c.d);
		f.set_w(c.w);
		f.set_reg(HD6309_X, c.x);
		f.set_reg(HD6309_CC, c.cc);
		for (size_t i = 0; i < c.code.size(); i++)
			f.poke(uint16_t(0x0100 + i), { c.code[i] });
		f.m.set_pc(0x0100);
		f.step();
		EXPECT_EQ(f.d(), c.d_out) << c.name;
		EXPECT_EQ(f.w(), c.w_out) << c.name;
		EXPECT_EQ(f.reg(HD6309_X), c.x_out) << c.name;
		EXPECT_EQ(f.cc(), c.cc_out) << c.name;
		EXPECT_EQ(f.pc(), 0x0100 + c.code.size()) << c.name;
	}
}

TEST(HD6309Operations, MemoryOrderAndWrap)
{
	fixture f;
	// STD $FFFF writes A at $FFFF and B at $0000
	f.set_d(0xa1b2);
	f.code(0x0100, { 0xfd, 0xff, 0xff });
	f.step();
	EXPECT_EQ(f.peek(0xffff), 0xa1);
	EXPECT_EQ(f.peek(0x0000), 0xb2);
	// LDQ $FFFE reads $FFFE, $FFFF, $0000, $0001
	f.poke(0xfffe, { 0x11, 0x22 });
	f.poke(0x0000, { 0x33, 0x44 });
	f.code(0x0100, { 0x10, 0xfc, 0xff, 0xfe });
	f.step();
	EXPECT_EQ(f.d(), 0x1122);
	EXPECT_EQ(f.w(), 0x3344);
	// LDS #0 sets Z and arms NMI
	f.code(0x0100, { 0x10, 0xce, 0x00, 0x00 });
	f.step();
	EXPECT_TRUE(f.cc() & HD6309_CC_Z);
	f.set_reg(HD6309_S, 0x8000);
	f.line(LINE_NMI, 1);
	EXPECT_EQ(f.pc(), fixture::NMI);
}

TEST(HD6309Control, CostsThatDependOnTheInstruction)
{
	struct cost_case { const char *name; bool native; std::vector<uint8_t> code; uint8_t cc; int cycles; };
	const cost_case cases[] =
	{
		{ "PSHS all 6809", false, { 0x34, 0xff }, 0, 5 + 12 },
		{ "PSHS all native", true, { 0x34, 0xff }, 0, 4 + 12 },
		{ "LBEQ taken 6809", false, { 0x10, 0x27, 0x00, 0x10 }, Z, 6 },
		{ "LBEQ taken native", true, { 0x10, 0x27, 0x00, 0x10 }, Z, 5 },
		{ "LBEQ not taken", false, { 0x10, 0x27, 0x00, 0x10 }, 0, 5 },
		{ "undefined $15 native", true, { 0x15 }, 0, 21 },
		{ "prefix 10 10", false, { 0x10, 0x10 }, 0, 20 },
	};
	for (const cost_case &c : cases)
	{
		fixture f;
		f.set_native(c.native);
		f.set_reg(HD6309_CC, c.cc);
		f.code(0x0100, {});
		for (size_t i = 0; i < c.code.size(); i++)
			f.poke(uint16_t(0x0100 + i), { c.code[i] });
		EXPECT_EQ(f.step(), c.cycles) << c.name;
	}
}

TEST(HD6309Control, RtiCostsByFrameAndMode)
{
	struct rti_case { bool native; uint8_t cc; int cycles; int pulled; };
	const rti_case cases[] = { { false, 0, 6, 3 }, { false, HD6309_CC_E, 15, 12 }, { true, HD6309_CC_E, 17, 14 } };
	for (const rti_case &c : cases)
	{
		fixture f;
		f.set_native(c.native);
		f.set_reg(HD6309_S, 0x7000);
		f.poke(0x7000, { c.cc });
		f.poke(uint16_t(0x7000 + c.pulled - 2), { 0x12, 0x34 });
		f.code(0x0100, { 0x3b });
		EXPECT_EQ(f.step(), c.cycles);
		EXPECT_EQ(f.pc(), 0x1234);
		EXPECT_EQ(f.s(), 0x7000 + c.pulled);
	}
}

TEST(HD6309Control, BranchToItselfEndsTheSlice)
{
	fixture f;
	f.code(0x0100, { 0x20, 0xfe });
	EXPECT_EQ(f.run(100), 103);
	f.code(0x0200, { 0x16, 0xff, 0xfd });
	EXPECT_EQ(f.run(100), 105);
	f.code(0x0300, { 0x20, 0x00, 0x20, 0xfc });   // a two-instruction loop runs the slice out
	EXPECT_EQ(f.run(60), 60);
}

TEST(HD6309Control, JsrFormsItsAddressBeforePushing)
{
	fixture f;
	f.set_reg(HD6309_S, 0x7000);
	f.poke(0x7000, { 0x23, 0x45 });
	f.code(0x0100, { 0xad, 0xf1 });           // JSR [,S++]
	f.step();
	EXPECT_EQ(f.pc(), 0x2345);
	EXPECT_EQ(f.s(), 0x7000);
	EXPECT_EQ(f.peek16(0x7000), 0x0102);
}

TEST(HD6309Control, ExgDPcJumpsAndKeepsTheReturnAddress)
{
	fixture f;
	f.set_d(0x4000);
	f.code(0x0100, { 0x1e, 0x05 });
	f.step();
	EXPECT_EQ(f.pc(), 0x4000);
	EXPECT_EQ(f.d(), 0x0102);
}

TEST(HD6309BlockMove, SameRegisterWritesOneAboveTheRead)
{
	fixture f;
	f.set_w(2);
	f.set_reg(HD6309_X, 0x2000);
	f.poke(0x2000, { 0x5a, 0x00, 0x00 });
	f.code(0x0100, { 0x11, 0x38, 0x11 });
	f.step();
	EXPECT_EQ(f.peek(0x2001), 0x5a);
	EXPECT_EQ(f.reg(HD6309_X), 0x2002);
}

}   // namespace
