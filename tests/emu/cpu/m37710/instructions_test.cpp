// M37710 instructions: every addressing mode's address, wrap, bus width and extra
// cycles; binary and decimal ADC and SBC; the bit instructions, block moves, PSH
// frames, control flow across bank edges and the 0x89 specials.
#include "m37710test.h"

using namespace m37710test;

namespace {

struct regs_in
{
	uint32_t d = 0, db = 0, x = 0, y = 0, s = 0x1ff;
};

void load(cpu_fixture &f, const regs_in &r)
{
	f.with_context([&r](m37710i_cpu_struct &c) {
		c.d = r.d;
		c.db = r.db << 16;
		c.x = r.x;
		c.y = r.y;
		c.s = r.s;
	});
}

}   // namespace

// LDA in the M=0 set through each mode: the data accesses (word 'r', bytes 'R') with
// the pointer reads, and the cycles.
struct mode_case
{
	const char *name;
	std::vector<uint8_t> code;
	regs_in r;
	uint32_t pointer_at;      // where a pointer is placed (0: none)
	uint32_t pointer;
	int pointer_bytes;
	const char *trace;
	int cycles;
};

class M37710Modes : public ::testing::TestWithParam<mode_case> {};

TEST_P(M37710Modes, AddressBusWidthAndCycles)
{
	const mode_case &t = GetParam();
	cpu_fixture f;
	load(f, t.r);
	for (int i = 0; i < t.pointer_bytes; i++)
		f.poke8(t.pointer_at + i, uint8_t(t.pointer >> (8 * i)));
	f.poke(0x8000, t.code);
	f.set_pc(0x8000);
	const int cycles = f.traced_step();
	EXPECT_EQ(f.trace_text(0x8000, 0x8010), t.trace) << t.name;
	EXPECT_EQ(cycles, t.cycles) << t.name;
}

INSTANTIATE_TEST_SUITE_P(Table, M37710Modes, ::testing::Values(
	mode_case{ "d", { 0xa5, 0x10 }, { .d = 0x1000 }, 0, 0, 0, "r001010 ", 4 },
	mode_case{ "d odd D", { 0xa5, 0x10 }, { .d = 0x1001 }, 0, 0, 0, "R001011 R001012 ", 5 },
	mode_case{ "d wraps in bank 0", { 0xa5, 0xff }, { .d = 0xff00 }, 0, 0, 0, "R00FFFF R010000 ", 4 },
	mode_case{ "d,X", { 0xb5, 0x10 }, { .d = 0x1001, .x = 0x0f }, 0, 0, 0, "r001020 ", 5 },
	mode_case{ "(d)", { 0xb2, 0x10 }, { .d = 0x1000, .db = 2 }, 0x1010, 0x3456, 2, "r001010 r023456 ", 6 },
	mode_case{ "(d,X)", { 0xa1, 0x10 }, { .d = 0x1000, .db = 2, .x = 2 }, 0x1012, 0x3456, 2, "r001012 r023456 ", 7 },
	mode_case{ "(d),Y both extras", { 0xb1, 0x10 }, { .d = 0x1001, .y = 0x20 }, 0x1011, 0x12f0, 2, "R001011 R001012 r001310 ", 8 },
	mode_case{ "(d),Y bank FF wraps", { 0xb1, 0x10 }, { .d = 0x1000, .db = 0xff, .y = 0x300 }, 0x1010, 0xfff8, 2, "r001010 r0002F8 ", 7 },
	mode_case{ "[d]", { 0xa7, 0x10 }, { .d = 0x1000 }, 0x1010, 0x123456, 3, "r001010 R001012 r123456 ", 7 },
	mode_case{ "[d],Y", { 0xb7, 0x10 }, { .d = 0x1000, .y = 0x10 }, 0x1010, 0x12fff8, 3, "r001010 R001012 r130008 ", 7 },
	mode_case{ "a", { 0xad, 0x34, 0x12 }, { .db = 3 }, 0, 0, 0, "r031234 ", 5 },
	mode_case{ "a,X into the next bank", { 0xbd, 0xf8, 0xff }, { .db = 3, .x = 0x10 }, 0, 0, 0, "r040008 ", 6 },
	mode_case{ "a,Y crossing", { 0xb9, 0xf0, 0x12 }, { .x = 1, .y = 0x20 }, 0, 0, 0, "r001310 ", 6 },
	mode_case{ "a,Y not crossing", { 0xb9, 0xf0, 0x12 }, { .x = 0x20, .y = 1 }, 0, 0, 0, "R0012F1 R0012F2 ", 5 },
	mode_case{ "al", { 0xaf, 0x56, 0x34, 0x12 }, {}, 0, 0, 0, "r123456 ", 6 },
	mode_case{ "al,X wraps at 24 bits", { 0xbf, 0xf8, 0xff, 0xff }, { .x = 0x300 }, 0, 0, 0, "r0002F8 ", 6 },
	mode_case{ "d,S", { 0xa3, 0x7c }, { .s = 0x1000 }, 0, 0, 0, "r00107C ", 5 },
	mode_case{ "(d,S),Y wraps in the bank", { 0xb3, 0x10 }, { .db = 3, .y = 0x20, .s = 0x1000 }, 0x1010, 0xfff8, 2, "r001010 r030018 ", 8 }
));

TEST(M37710Modes, OperandsRunIntoTheNextBank)
{
	cpu_fixture f;
	f.code(0x02fffe, { 0xa9, 0x34 });
	f.poke(0x030000, { 0x12 });
	f.step();
	EXPECT_EQ(f.reg(M37710_A), 0x1234);
	EXPECT_EQ(f.ctx().pc, 0x10001u);
	// (a,X) wraps inside the program bank
	f.poke(0x120008, { 0x00, 0x90 });
	f.set_reg(M37710_X, 0x10);
	f.code(0x128000, { 0x7c, 0xf8, 0xff });
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.pc(), 0x129000u);
}

// ADC and SBC through their immediate forms on A: binary and decimal at both widths.
struct arith_case
{
	bool sbc;
	bool m8;
	bool decimal;
	bool carry;
	uint32_t a, v, r;
	bool c, z, n, vf;
};

class M37710Arith : public ::testing::TestWithParam<arith_case> {};

TEST_P(M37710Arith, Results)
{
	const arith_case &t = GetParam();
	cpu_fixture f;
	f.set_mode(t.m8 ? M1X0 : M0X0);
	f.set_reg(M37710_A, t.a);
	f.with_context([&t](m37710i_cpu_struct &c) { c.flag_d = t.decimal ? 8 : 0; c.flag_c = t.carry ? 0x100 : 0; });
	const uint8_t op = t.sbc ? 0xe9 : 0x69;
	if (t.m8)
		f.code(0x8000, { op, uint8_t(t.v) });
	else
		f.code(0x8000, { op, uint8_t(t.v), uint8_t(t.v >> 8) });
	EXPECT_EQ(f.step(), t.m8 ? 2 : 3);
	const int64_t p = f.reg(M37710_P);
	EXPECT_EQ(f.reg(M37710_A) & (t.m8 ? 0xff : 0xffff), t.r);
	EXPECT_EQ((p & 1) != 0, t.c);
	EXPECT_EQ((p & 2) != 0, t.z);
	EXPECT_EQ((p & 0x80) != 0, t.n);
	EXPECT_EQ((p & 0x40) != 0, t.vf);
}

INSTANTIATE_TEST_SUITE_P(Table, M37710Arith, ::testing::Values(
	arith_case{ false, false, false, false, 0x7fff, 0x0001, 0x8000, false, false, true, true },
	arith_case{ false, false, false, false, 0xffff, 0x0001, 0x0000, true, true, false, false },
	arith_case{ false, false, false, false, 0x8000, 0x8000, 0x0000, true, true, false, true },
	arith_case{ false, true, false, false, 0x7f, 0x01, 0x80, false, false, true, true },
	arith_case{ false, true, false, false, 0xff, 0x01, 0x00, true, true, false, false },
	arith_case{ false, true, true, false, 0x09, 0x01, 0x10, false, false, false, false },
	arith_case{ false, true, true, false, 0x99, 0x01, 0x00, true, true, false, false },
	arith_case{ false, true, true, true, 0x58, 0x46, 0x05, true, false, false, false },
	arith_case{ false, true, true, false, 0x08, 0x08, 0x10, false, false, false, false },
	arith_case{ false, true, true, false, 0x80, 0x80, 0x00, true, true, false, true },
	arith_case{ false, true, true, true, 0x99, 0x99, 0x33, true, false, false, true },
	arith_case{ false, false, true, false, 0x1999, 0x0001, 0x2000, false, false, false, false },
	arith_case{ false, false, true, false, 0x9999, 0x0001, 0x0000, true, true, false, false },
	arith_case{ false, false, true, false, 0x4000, 0x4000, 0x8000, false, false, true, true },
	arith_case{ false, false, true, false, 0x0808, 0x0808, 0x1010, false, false, false, false },
	arith_case{ true, false, false, true, 0x8000, 0x0001, 0x7fff, true, false, false, true },
	arith_case{ true, true, false, true, 0x00, 0x01, 0xff, false, false, true, false },
	arith_case{ true, true, false, true, 0x7f, 0xff, 0x80, false, false, true, true },
	arith_case{ true, true, false, false, 0x10, 0x05, 0x0a, true, false, false, false },
	arith_case{ true, false, false, true, 0x1234, 0x1234, 0x0000, true, true, false, false },
	arith_case{ true, true, true, true, 0x50, 0x25, 0x25, true, false, false, false },
	arith_case{ true, true, true, true, 0x00, 0x01, 0x99, false, false, true, false },
	arith_case{ true, true, true, false, 0x00, 0x00, 0x99, false, false, true, false },
	arith_case{ true, true, true, true, 0x20, 0x80, 0x40, false, false, false, true },
	arith_case{ true, false, true, true, 0x1000, 0x0001, 0x0999, true, false, false, false },
	arith_case{ true, false, true, true, 0x0000, 0x0001, 0x9999, false, false, true, false },
	arith_case{ true, false, true, true, 0x2000, 0x8000, 0x4000, false, false, false, false },
	arith_case{ true, false, true, true, 0x0000, 0x0009, 0x9997, false, false, true, false }
));

// The B forms, the 48 the chip lacks in the listings included, work as twins of the A
// forms and leave A alone.
TEST(M37710BForms, TwinsOfTheAForms)
{
	cpu_fixture f;
	f.set_reg(M37710_A, 0x3400);
	f.with_context([](m37710i_cpu_struct &c) { c.ba = 0x1000; c.flag_d = 8; c.flag_c = 0x100; c.d = 0x1000; });
	f.poke(0x1020, { 0xf0, 0x0f });
	f.code(0x8000, { 0x42, 0xe9, 0x01, 0x00,     // SBC B #1 (decimal)
	                 0x42, 0x25, 0x20,           // AND B $20
	                 0x42, 0x45, 0x20,           // EOR B $20
	                 0x42, 0xa7, 0x20 });        // LDA B [$20]
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.reg(M37710_B), 0x0999);
	EXPECT_EQ(f.reg(M37710_A), 0x3400);
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.reg(M37710_B), 0x0990);
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.reg(M37710_B), 0x0660);
	f.poke(0x1020, { 0x00, 0x90, 0x00 });
	f.poke(0x9000, { 0xcd, 0xab });
	EXPECT_EQ(f.step(), 9);
	EXPECT_EQ(f.reg(M37710_B), 0xabcd);
	EXPECT_EQ(f.reg(M37710_A), 0x3400);
}

// Read-modify-write on memory and the accumulator forms (0x1A decrements, 0x3A increments).
TEST(M37710Rmw, MemoryAndAccumulatorForms)
{
	cpu_fixture f;
	f.with_context([](m37710i_cpu_struct &c) { c.d = 0x1001; c.flag_c = 0x100; });
	f.poke(0x1011, { 0x01, 0x00 });
	f.code(0x8000, { 0x66, 0x10, 0x1a, 0x3a, 0x3a });    // ROR $10; DEC A; INC A; INC A
	EXPECT_EQ(f.traced_step(), 8);
	EXPECT_EQ(f.trace_text(0x8000, 0x8010), "R001011 R001012 W001011 W001012 ");
	EXPECT_EQ(f.peek16(0x1011), 0x8000);
	EXPECT_EQ(f.reg(M37710_P) & 0x81, 0x81);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.reg(M37710_A), 0xffff);
	EXPECT_EQ(f.reg(M37710_P) & 0x80, 0x80);
	f.step();
	EXPECT_EQ(f.reg(M37710_A), 0);
	EXPECT_EQ(f.reg(M37710_P) & 0x02, 0x02);
	f.step();
	EXPECT_EQ(f.reg(M37710_A), 1);
}

TEST(M37710Bits, SebClbBbsBbcLdm)
{
	cpu_fixture f;
	f.with_context([](m37710i_cpu_struct &c) { c.d = 0x1001; });
	f.poke(0x1011, { 0x03, 0x80 });
	f.code(0x8000, { 0x24, 0x10, 0x01, 0x80, 0x10 });    // BBS $10,#$8001,+16
	EXPECT_EQ(f.step(), 5 + 3);
	EXPECT_EQ(f.pc(), 0x8015u);
	f.poke(0x1011, { 0x02, 0x80 });
	f.code(0x8000, { 0x24, 0x10, 0x01, 0x80, 0x10 });
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.pc(), 0x8005u);
	f.code(0x8000, { 0x34, 0x10, 0x00, 0x00, 0xf0 });    // BBC with mask 0 always branches
	f.step();
	EXPECT_EQ(f.pc(), 0x7ff5u);
	f.code(0x8000, { 0x04, 0x10, 0x0f, 0x00 });          // SEB $10,#$000F
	EXPECT_EQ(f.step(), 8);
	EXPECT_EQ(f.peek16(0x1011), 0x800f);
	f.set_mode(M1X0);
	f.poke(0x3000, { 0xa5 });
	f.code(0x8000, { 0x1c, 0x00, 0x30, 0xff });          // CLB $3000,#$FF
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.peek(0x3000), 0);
	f.set_mode(M0X0);
	f.code(0x8000, { 0x9c, 0x00, 0x30, 0x34, 0x12 });    // LDM #$1234,$3000
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.peek16(0x3000), 0x1234);
	EXPECT_EQ(f.pc(), 0x8005u);
}

TEST(M37710BlockMove, MvnAndMvp)
{
	cpu_fixture f;
	f.poke(0x011000, { 1, 2, 3 });
	f.set_reg(M37710_A, 3);
	f.set_reg(M37710_X, 0x1000);
	f.set_reg(M37710_Y, 0x2000);
	f.code(0x8000, { 0x54, 0x02, 0x01 });    // MVN $01 -> $02
	EXPECT_EQ(f.run(1) + f.run(1) + f.run(1), 21);
	EXPECT_EQ(f.peek(0x022000), 1);
	EXPECT_EQ(f.peek(0x022002), 3);
	EXPECT_EQ(f.reg(M37710_X), 0x1003);
	EXPECT_EQ(f.reg(M37710_Y), 0x2003);
	EXPECT_EQ(f.reg(M37710_A), 0xffff);
	EXPECT_EQ(f.ctx().db, 0x020000u);
	EXPECT_EQ(f.pc(), 0x8003u);

	f.set_reg(M37710_A, 3);
	f.set_reg(M37710_X, 0x1002);
	f.set_reg(M37710_Y, 0x3002);
	f.code(0x8000, { 0x44, 0x02, 0x01 });    // MVP
	f.run(21);
	EXPECT_EQ(f.peek(0x023000), 1);
	EXPECT_EQ(f.reg(M37710_X), 0x0fff);
	EXPECT_EQ(f.reg(M37710_Y), 0x2fff);

	f.set_reg(M37710_A, 0);
	f.code(0x8000, { 0x54, 0x05, 0x01 });
	EXPECT_EQ(f.step(), 7);
	EXPECT_EQ(f.reg(M37710_A), 0);
	EXPECT_EQ(f.ctx().db, 0x050000u);
}

TEST(M37710Stack, PshFrames)
{
	struct frame_case { int mode; std::vector<uint8_t> bytes; };
	const frame_case cases[] = {
		{ M0X0, { 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0, 0x24, 0x68, 0x44, 0x33, 0x00 } },
		{ M1X0, { 0x34, 0x78, 0x9a, 0xbc, 0xde, 0xf0, 0x24, 0x68, 0x44, 0x33, 0x20 } },
	};
	for (const frame_case &t : cases)
	{
		cpu_fixture f;
		f.set_reg(M37710_A, 0x1234);
		f.with_context([](m37710i_cpu_struct &c) {
			c.ba = 0x5678; c.x = 0x9abc; c.y = 0xdef0; c.d = 0x2468; c.db = 0x440000;
			c.s = 0x1fff; c.flag_z = 1; c.flag_n = 0; c.flag_i = 0;
		});
		f.set_mode(t.mode);
		f.code(0x338000, { 0xeb, 0xff });
		f.step();
		for (size_t i = 0; i < t.bytes.size(); i++)
			EXPECT_EQ(f.peek(0x1fff - i), t.bytes[i]) << t.mode << " byte " << i;
		EXPECT_EQ(f.reg(M37710_S), int64_t(0x1fff - t.bytes.size()));
		// PUL with the same mask brings every register back
		f.with_context([](m37710i_cpu_struct &c) { c.x = c.y = c.d = 0; c.db = 0; });
		f.code(0x338002, { 0xfb, 0xff });
		f.step();
		EXPECT_EQ(f.reg(M37710_S), 0x1fff);
		EXPECT_EQ(f.reg(M37710_X), 0x9abc);
		EXPECT_EQ(f.reg(M37710_D), 0x2468);
		EXPECT_EQ(f.reg(M37710_A), 0x1234);
		EXPECT_EQ(f.reg(M37710_B), 0x5678);
	}
}

// Branches, jumps and calls at bank edges: targets, pushes and cycles.
TEST(M37710Flow, BankEdges)
{
	cpu_fixture f;
	f.code(0x7fff, { 0x10, 0xda });    // BPL
	EXPECT_EQ(f.step(), 3);
	EXPECT_EQ(f.pc(), 0x7fdbu);
	f.code(0xffef, { 0x80, 0x7f });    // BRA past the bank end wraps in the bank
	EXPECT_EQ(f.step(), 3);
	EXPECT_EQ(f.pc(), 0x0070u);
	f.code(0x8000, { 0x82, 0x00, 0x80 });    // BRL
	EXPECT_EQ(f.step(), 4);
	EXPECT_EQ(f.pc(), 0x0003u);
	f.set_reg(M37710_S, 0x1fff);
	f.code(0x127fff, { 0x22, 0xfe, 0x12, 0x56 });    // JSL
	EXPECT_EQ(f.step(), 8);
	EXPECT_EQ(f.pc(), 0x5612feu);
	EXPECT_EQ(f.peek(0x1fff), 0x12);
	EXPECT_EQ(f.peek(0x1ffe), 0x80);
	EXPECT_EQ(f.peek(0x1ffd), 0x03);
	f.code(0x5612fe, { 0x6b });    // RTL
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.pc(), 0x128003u);
	f.poke(0x00ffff, { 0x56 });
	f.poke(0x010000, { 0x34, 0x07 });
	f.code(0x8000, { 0xdc, 0xff, 0xff });    // JML [$FFFF]
	EXPECT_EQ(f.step(), 6);
	EXPECT_EQ(f.pc(), 0x073456u);
}

// The interrupt entry: 5 bytes (PB, PC, IPL, P) and 8 cycles; RTI undoes it.
TEST(M37710Flow, InterruptFrame)
{
	cpu_fixture f;
	f.poke(0xffee, { 0x00, 0x90 });
	f.poke(0x9000, { 0x40 });    // RTI
	f.with_context([](m37710i_cpu_struct &c) {
		c.m37710_regs[0x75] = 4; c.flag_i = 0; c.flag_z = 1; c.s = 0x1fff; c.ipl = 0;
		c.pb = 0x050000; c.pc = 0x1234; c.line_irq = 1 << 12;
	});
	EXPECT_EQ(f.step(), 8 + 8);    // the entry, then the RTI
	EXPECT_EQ(f.peek(0x1fff), 0x05);
	EXPECT_EQ(f.peek(0x1ffe), 0x12);
	EXPECT_EQ(f.peek(0x1ffd), 0x34);
	EXPECT_EQ(f.peek(0x1ffc), 0x00);
	EXPECT_EQ(f.peek(0x1ffb), 0x00);
	EXPECT_EQ(f.pc(), 0x051234u);
	EXPECT_EQ(f.reg(M37710_S), 0x1fff);
}

struct special_case
{
	const char *name;
	int mode;
	uint32_t a, b;
	std::vector<uint8_t> code;
	uint32_t ra, rb;
	int cycles;
	int64_t pmask, p;
};

class M37710Special : public ::testing::TestWithParam<special_case> {};

TEST_P(M37710Special, Results)
{
	const special_case &t = GetParam();
	cpu_fixture f;
	f.set_mode(t.mode);
	f.set_reg(M37710_A, t.a);
	f.with_context([&t](m37710i_cpu_struct &c) { c.ba = t.b; c.d = 0x1000; });
	f.poke(0x1010, { 0x03, 0x00 });
	f.poke(0x8000, t.code);
	f.set_pc(0x8000);
	EXPECT_EQ(f.step(), t.cycles) << t.name;
	auto c = f.ctx();
	EXPECT_EQ(c.a, t.ra) << t.name;
	EXPECT_EQ(c.ba, t.rb) << t.name;
	EXPECT_EQ(f.reg(M37710_P) & t.pmask, t.p) << t.name;
}

INSTANTIATE_TEST_SUITE_P(Table, M37710Special, ::testing::Values(
	special_case{ "MPY 16", M0X0, 0x1234, 0, { 0x89, 0x09, 0x78, 0x56 }, 0x0060, 0x0626, 3, 0x83, 0x00 },
	special_case{ "MPY FFFF", M0X0, 0xffff, 0, { 0x89, 0x09, 0xff, 0xff }, 0x0001, 0xfffe, 3, 0x83, 0x80 },
	special_case{ "MPY 8", M1X0, 0x34, 0, { 0x89, 0x09, 0x56 }, 0x78, 0x11, 2, 0x83, 0x00 },
	special_case{ "DIV 16", M0X0, 0x0000, 1, { 0x89, 0x25, 0x10 }, 0x5555, 0x0001, 29, 0x41, 0x00 },
	special_case{ "DIV 8", M1X0, 0x34, 0x00, { 0x89, 0x25, 0x10 }, 0x11, 0x01, 28, 0x41, 0x00 },
	special_case{ "DIV too wide", M0X0, 0x0000, 0x0006, { 0x89, 0x25, 0x10 }, 0x0000, 0x0000, 29, 0x43, 0x42 },
	special_case{ "XAB", M1X0, 0x34, 0x78, { 0x89, 0x28 }, 0x78, 0x34, 6, 0x82, 0x00 },
	special_case{ "RLA 17", M0X0, 0x8001, 0, { 0x89, 0x49, 0x11, 0x00 }, 0x0003, 0, 102, 0, 0 },
	special_case{ "RLA 8-bit 9", M1X0, 0x81, 0, { 0x89, 0x49, 0x09 }, 0x03, 0, 54, 0, 0 },
	special_case{ "RLA 0 and a NOP", M0X0, 0x8001, 0, { 0x89, 0x49, 0x00, 0x00, 0xea }, 0x8001, 0, 2, 0, 0 }
));
