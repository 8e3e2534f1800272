// Effective addresses with their bank and page wraps, and the direct-page and
// page-crossing cycles, per mode set. Each case puts the datum (and any pointer) only
// where the address must land, so a wrong address loads something else.
#include "g65816test.h"

using namespace g65816test;

namespace {

struct ea_case
{
	const char *name;
	int mode;
	std::vector<uint8_t> code;                       // at 0x12:8000 unless org says otherwise
	uint32_t d = 0, db = 0, x = 0, y = 0, s = 0x1ff;
	std::vector<std::pair<uint32_t, uint8_t>> mem;
	uint32_t want_a;                                 // the whole accumulator after the load
	int cycles;
	uint32_t org = 0x128000;
};

void run_ea_case(const ea_case &c)
{
	SCOPED_TRACE(c.name);
	cpu_fixture f;
	f.set_mode(c.mode);
	f.set_reg(G65816_A, 0);
	f.set_reg(G65816_D, c.d);
	f.set_reg(G65816_DB, c.db >> 16);
	f.set_reg(G65816_X, c.x);
	f.set_reg(G65816_Y, c.y);
	f.set_reg(G65816_S, c.s);
	for (const auto &m : c.mem)
		f.mem[m.first] = m.second;
	f.poke(c.org, c.code);
	f.set_pc(c.org);
	EXPECT_EQ(f.step(), c.cycles);
	EXPECT_EQ(f.reg(G65816_A), int64_t(c.want_a));
}

}   // namespace

TEST(G65816Addressing, WrapsAndPenalties)
{
	const ea_case cases[] = {
		// direct page: D + n wraps at 16 bits, the following byte does not
		{ "dp, D=FFFF n=01", 0, { 0xa5, 0x01 }, 0xffff, 0, 0, 0, 0x1ff, { { 0x0000, 0x34 }, { 0x0001, 0x12 } }, 0x1234, 5 },
		{ "dp,X D=0001 n=FF X=0100", 0, { 0xb5, 0xff }, 0x0001, 0, 0x0100, 0, 0x1ff, { { 0x0200, 0xcd }, { 0x0201, 0xab } }, 0xabcd, 5 },
		{ "dp word at FFFF", 0, { 0xa5, 0xff }, 0xff00, 0, 0, 0, 0x1ff, { { 0x00ffff, 0x34 }, { 0x010000, 0x12 } }, 0x1234, 4 },
		{ "[dp] bank byte at 10000", 1, { 0xa7, 0xfe }, 0xff00, 0, 0, 0, 0x1ff, { { 0xfffe, 0x00 }, { 0xffff, 0x30 }, { 0x010000, 0x05 }, { 0x053000, 0x78 }, { 0x053001, 0x56 } }, 0x5678, 7 },
		{ "(dp) D=FFF0 n=0F, mode 3", 3, { 0xb2, 0x0f }, 0xfff0, 0x120000, 0, 0, 0x1ff, { { 0x00ffff, 0x00 }, { 0x010000, 0x40 }, { 0x124000, 0x99 } }, 0x99, 6 },
		{ "dp D=FFF0 n=20, mode 2", 2, { 0xa5, 0x20 }, 0xfff0, 0, 0, 0, 0x1ff, { { 0x0010, 0x42 } }, 0x42, 4 },
		// (dp),Y carries into the next bank; the penalty compares bits 8-15 only
		{ "(dp),Y DB=FF ptr=FFF0 Y=20", 0, { 0xb1, 0x40 }, 0, 0xff0000, 0, 0x20, 0x1ff, { { 0x40, 0xf0 }, { 0x41, 0xff }, { 0x000010, 0x11 }, { 0x000011, 0x22 } }, 0x2211, 7 },
		{ "(dp),Y DB=12 ptr=FFF0 Y=20 mode 3", 3, { 0xb1, 0x10 }, 0, 0x120000, 0, 0x20, 0x1ff, { { 0x10, 0xf0 }, { 0x11, 0xff }, { 0x130010, 0x77 } }, 0x77, 6 },
		{ "(dp),Y D=0001 crossing costs 8", 0, { 0xb1, 0x0f }, 0x0001, 0x120000, 0, 0x20, 0x1ff, { { 0x10, 0xf0 }, { 0x11, 0x10 }, { 0x121110, 0x01 }, { 0x121111, 0x02 } }, 0x0201, 8 },
		{ "(dp),Y D=0000 no crossing costs 6", 0, { 0xb1, 0x10 }, 0, 0x120000, 0, 0x01, 0x1ff, { { 0x10, 0x00 }, { 0x11, 0x10 }, { 0x121001, 0x01 }, { 0x121002, 0x02 } }, 0x0201, 6 },
		// absolute indexed
		{ "abs,X DB=7E w=FFF0 X=20", 0, { 0xbd, 0xf0, 0xff }, 0, 0x7e0000, 0x20, 0, 0x1ff, { { 0x7f0010, 0x34 }, { 0x7f0011, 0x12 } }, 0x1234, 6 },
		{ "abs,X DB=7E w=00F0 X=FF20", 0, { 0xbd, 0xf0, 0x00 }, 0, 0x7e0000, 0xff20, 0, 0x1ff, { { 0x7f0010, 0x34 }, { 0x7f0011, 0x12 } }, 0x1234, 5 },
		{ "abs,X w=10F0 X=20 mode 3", 3, { 0xbd, 0xf0, 0x10 }, 0, 0x7e0000, 0x20, 0, 0x1ff, { { 0x7e1110, 0x5a } }, 0x5a, 5 },
		{ "abs,X w=1000 X=20 mode 3", 3, { 0xbd, 0x00, 0x10 }, 0, 0x7e0000, 0x20, 0, 0x1ff, { { 0x7e1020, 0x5b } }, 0x5b, 4 },
		{ "abs,Y follows Y, not X", 3, { 0xb9, 0xf0, 0x10 }, 0, 0x7e0000, 0x20, 0x00, 0x1ff, { { 0x7e10f0, 0x5c } }, 0x5c, 4 },
		{ "abs,X mode 2 X=0100 crosses", 2, { 0xbd, 0x00, 0x10 }, 0, 0x7e0000, 0x0100, 0, 0x1ff, { { 0x7e1100, 0x5d } }, 0x5d, 5 },
		{ "long,X FFFFFF+1", 0, { 0xbf, 0xff, 0xff, 0xff }, 0, 0, 1, 0, 0x1ff, { { 0x000000, 0x34 }, { 0x000001, 0x12 } }, 0x1234, 6 },
		// stack relative
		{ "sr,S S=FFF0 n=20", 0, { 0xa3, 0x20 }, 0, 0, 0, 0, 0xfff0, { { 0x0010, 0x34 }, { 0x0011, 0x12 } }, 0x1234, 5 },
		{ "(sr,S),Y pointer from bank 1, wraps in DB", 0, { 0xb3, 0x20 }, 0, 0x120000, 0, 0x20, 0xfff0, { { 0x010010, 0xf0 }, { 0x010011, 0xff }, { 0x120010, 0x34 }, { 0x120011, 0x12 } }, 0x1234, 8 },
		{ "(sr,S),Y mode 3", 3, { 0xb3, 0x20 }, 0, 0x120000, 0, 0x20, 0xfff0, { { 0x010010, 0xf0 }, { 0x010011, 0xff }, { 0x120010, 0x66 } }, 0x66, 7 },
		// emulation mode: the direct page wraps inside its 256 bytes from D
		{ "emulation dp,X F0+20 D=0", 4, { 0xb5, 0xf0 }, 0, 0, 0x20, 0, 0x1ff, { { 0x0010, 0x71 } }, 0x71, 4 },
		{ "mode 3 dp,X F0+20 D=0", 3, { 0xb5, 0xf0 }, 0, 0, 0x20, 0, 0x1ff, { { 0x0110, 0x72 } }, 0x72, 4 },
		{ "emulation dp,X D=1280 n=90 X=80", 4, { 0xb5, 0x90 }, 0x1280, 0, 0x80, 0, 0x1ff, { { 0x1290, 0x73 } }, 0x73, 4 },
		{ "emulation dp D=1280 n=10 costs 4", 4, { 0xa5, 0x10 }, 0x1280, 0, 0, 0, 0x1ff, { { 0x1290, 0x74 } }, 0x74, 4 },
		{ "emulation dp D=FF80 n=90", 4, { 0xa5, 0x90 }, 0xff80, 0, 0, 0, 0x1ff, { { 0x010010, 0x75 } }, 0x75, 4 },
		{ "emulation (dp) n=FF wraps the pointer", 4, { 0xb2, 0xff }, 0x0300, 0x120000, 0, 0, 0x1ff, { { 0x03ff, 0x00 }, { 0x0300, 0x50 }, { 0x125000, 0x76 } }, 0x76, 5 },
		{ "mode 3 (dp) n=FF does not", 3, { 0xb2, 0xff }, 0, 0x120000, 0, 0, 0x1ff, { { 0x00ff, 0x00 }, { 0x0100, 0x50 }, { 0x125000, 0x77 } }, 0x77, 5 },
		{ "emulation (dp,X) wraps", 4, { 0xa1, 0xfe }, 0, 0x120000, 0x01, 0, 0x1ff, { { 0x00ff, 0x00 }, { 0x0000, 0x60 }, { 0x126000, 0x78 } }, 0x78, 6 },
		{ "emulation sr,S has no page-1 wrap", 4, { 0xa3, 0x20 }, 0, 0, 0, 0, 0x1f0, { { 0x0210, 0x79 } }, 0x79, 4 },
		// the direct-page penalty
		{ "D=0100 no penalty", 0, { 0xa5, 0x10 }, 0x0100, 0, 0, 0, 0x1ff, {}, 0, 4 },
		{ "D=0001 (dp) penalty", 0, { 0xb2, 0x10 }, 0x0001, 0, 0, 0, 0x1ff, {}, 0, 7 },
		{ "D=0001 [dp],Y penalty", 0, { 0xb7, 0x10 }, 0x0001, 0, 0, 0, 0x1ff, {}, 0, 8 },
		{ "D=0001 dp,X no penalty", 0, { 0xb5, 0x10 }, 0x0001, 0, 0, 0, 0x1ff, {}, 0, 5 },
		{ "D=0001 (dp,X) no penalty", 0, { 0xa1, 0x10 }, 0x0001, 0, 0, 0, 0x1ff, {}, 0, 7 },
		// an operand running past the end of the program bank
		{ "immediate word across the bank", 0, { 0xa9, 0x34 }, 0, 0, 0, 0, 0x1ff, { { 0x130000, 0x12 } }, 0x1234, 3, 0x12fffe },
		{ "abs operand across the bank, mode 3", 3, { 0xad, 0x56 }, 0, 0x200000, 0, 0, 0x1ff, { { 0x130000, 0x34 }, { 0x203456, 0x7a } }, 0x7a, 4, 0x12fffe },
	};
	for (const ea_case &c : cases)
		run_ea_case(c);
}

// Read-modify-write and stores use the same addresses and take the same penalties.
TEST(G65816Addressing, StoresAndReadModifyWrite)
{
	cpu_fixture f;
	f.set_mode(0);
	f.set_reg(G65816_DB, 0x7e);
	f.set_reg(G65816_A, 0xbeef);
	f.code(0x8000, { 0x8d, 0xff, 0xff });                // STA $FFFF: high byte into the next bank
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.peek(0x7effff), 0xef);
	EXPECT_EQ(f.peek(0x7f0000), 0xbe);

	f.mem[0xffff] = 0xff;
	f.mem[0x10000] = 0x00;
	f.set_reg(G65816_D, 0xff00);
	f.code(0x8000, { 0xe6, 0xff });                      // INC dp at FFFF
	EXPECT_EQ(f.step(), 7);
	f.set_reg(G65816_D, 0);
	EXPECT_EQ(f.peek(0xffff), 0x00);
	EXPECT_EQ(f.peek(0x10000), 0x01);

	f.set_reg(G65816_X, 0x20);
	f.code(0x8000, { 0x1e, 0xf0, 0x10 });                // ASL $10F0,X: crossing, 16-bit
	EXPECT_EQ(f.step(), 10);
	f.set_mode(3);
	f.code(0x8000, { 0x1e, 0xf0, 0x10 });                // the same, 8-bit
	EXPECT_EQ(f.step(), 8);
	f.code(0x8000, { 0x9d, 0x00, 0x10 });                // STA abs,X without crossing
	EXPECT_EQ(f.step(), 5);

	// the read-modify-write reads and writes each byte once, low byte first
	f.set_mode(0);
	f.set_reg(G65816_D, 0x0001);
	f.poke(0x0011, { 0x01, 0x80 });
	f.code(0x8000, { 0x06, 0x10 });
	f.trace_on();
	EXPECT_EQ(f.traced_step(), 8);
	EXPECT_EQ(f.trace_text(), "R008000:06 R008001:10 R000011:01 R000012:80 W000011:02 W000012:00 ");
	EXPECT_EQ(f.reg(G65816_P) & (P_C | P_Z | P_N), P_C);
}
