#include <gtest/gtest.h>

#include "tempdir.h"
#include "v9938test.h"

namespace {

enum { G4 = 0x06, G5 = 0x08, G6 = 0x0a, G7 = 0x0e };

struct operands
{
	int sx = 0, sy = 0, dx = 0, dy = 0, nx = 0, ny = 0, cl = 0, arg = 0;
};

class V9938Commands : public ::testing::Test
{
protected:
	v9938_machine m;
	int mode = G4;

	void SetUp() override { set_mode(G4); }
	void set_mode(int r0)
	{
		mode = r0;
		m.reg(0, r0);
		m.reg(1, 0x40);
	}
	// R#32-R#45 through the indirect port, then the command byte; then scan lines run
	// until the command is done, unless `wait` is false.
	void command(const operands &o, int r46, bool wait = true)
	{
		m.reg(17, 32);
		for (int v : { o.sx, o.sx >> 8, o.sy, o.sy >> 8, o.dx, o.dx >> 8, o.dy, o.dy >> 8, o.nx, o.nx >> 8, o.ny, o.ny >> 8, o.cl, o.arg })
			v9938_register_port_write(0, uint8_t(v));
		m.reg(46, r46);
		for (int line = 0; wait && line < 4000 && busy(); line++)
			m.lines(1);
	}
	// Pixel (x, y) as the port sees it: linear addresses (interleaved by the port in
	// Graphic 6 and 7).
	uint32_t byte_address(int x, int y) const
	{
		switch (mode)
		{
			case G5: return uint32_t(y) * 128 + uint32_t(x >> 2);
			case G6: return uint32_t(y) * 256 + uint32_t(x >> 1);
			case G7: return uint32_t(y) * 256 + uint32_t(x);
			default: return uint32_t(y) * 128 + uint32_t(x >> 1);
		}
	}
	int pixel(int x, int y)
	{
		const uint8_t b = m.peek(byte_address(x, y));
		switch (mode)
		{
			case G5: return (b >> ((3 - (x & 3)) * 2)) & 3;
			case G7: return b;
			default: return (x & 1) ? (b & 15) : (b >> 4);
		}
	}
	void set_pixel(int x, int y, int c)
	{
		operands o;
		o.dx = x;
		o.dy = y;
		o.cl = c;
		command(o, 0x50);
	}
	bool busy() { return m.status(2) & 0x01; }
	// The operand registers as the next command's log line shows them.
	std::string registers_now()
	{
		m.vm.tm.log.clear();
		m.reg(46, 0x45);   // POINT with the "NOP " operation: reads only
		const std::string &log = m.vm.tm.log;
		const size_t at = log.find(" (");
		return (at == std::string::npos) ? log : log.substr(at + 1, log.find('\n', at) - at - 1);
	}
};

TEST_F(V9938Commands, PsetLogicalOperations)
{
	struct op_case { int op; int with3; int with0; };
	const op_case cases[] = {
		{ 0, 0x3, 0x0 }, { 1, 0x2, 0x0 }, { 2, 0x7, 0x6 }, { 3, 0x5, 0x6 }, { 4, 0xc, 0xf }, { 5, 0x6, 0x6 }, { 7, 0x6, 0x6 },
		{ 8, 0x3, 0x6 }, { 9, 0x2, 0x6 }, { 10, 0x7, 0x6 }, { 11, 0x5, 0x6 }, { 12, 0xc, 0x6 }, { 13, 0x6, 0x6 }, { 15, 0x6, 0x6 },
	};
	for (const op_case &c : cases)
		for (int colour : { 3, 0 })
		{
			SCOPED_TRACE(c.op * 100 + colour);
			set_pixel(5, 7, 6);
			set_pixel(4, 7, 9);   // the other pixel of the byte
			operands o;
			o.dx = 5;
			o.dy = 7;
			o.cl = colour;
			command(o, 0x50 | c.op);
			EXPECT_EQ(pixel(5, 7), colour ? c.with3 : c.with0);
			EXPECT_EQ(pixel(4, 7), 9);
			EXPECT_FALSE(busy());
		}
	// "NOT " of 5 in Graphic 4 gives 0x0A
	set_pixel(0, 0, 0);
	operands o;
	o.cl = 5;
	command(o, 0x54);
	EXPECT_EQ(pixel(0, 0), 0x0a);
}

TEST_F(V9938Commands, PsetAndPointInEachMode)
{
	struct mode_case { int r0; int x; int colour; int masked; };
	for (const mode_case &c : { mode_case{ G4, 301, 0x1f, 0x0f }, mode_case{ G5, 509, 0x1e, 0x02 }, mode_case{ G6, 511, 0xf7, 0x07 }, mode_case{ G7, 255, 0xa5, 0xa5 } })
	{
		SCOPED_TRACE(c.r0);
		set_mode(c.r0);
		const int x = c.x & ((c.r0 == G5 || c.r0 == G6) ? 511 : 255);
		const int y = 100 + c.r0;
		set_pixel(x, y, c.colour);
		EXPECT_EQ(pixel(x, y), c.masked);
		EXPECT_EQ(pixel(x - 1, y), 0);
		operands o;
		o.sx = x;
		o.sy = y;
		command(o, 0x40);
		m.reg(15, 7);
		EXPECT_EQ(v9938_status_read(0), c.masked);
	}
}

TEST_F(V9938Commands, CommandsNeedABitmapMode)
{
	set_mode(0x02);   // Graphic 2
	m.vm.tm.log.clear();
	operands o;
	o.cl = 0xff;
	o.nx = 16;
	o.ny = 1;
	command(o, 0xc0);
	EXPECT_EQ(m.log_count("V9938: Opcode"), 0u);
	EXPECT_FALSE(busy());
	EXPECT_EQ(m.peek(0), 0);
	set_mode(G4);
	command(o, 0x10);
	EXPECT_EQ(m.log_count("V9938: Unrecognized opcode 10h\n"), 1u);
}

TEST_F(V9938Commands, HmmvFillsBytes)
{
	operands o;
	o.dx = 4;
	o.dy = 2;
	o.nx = 3;         // 3 / 2 = 1 byte per row
	o.ny = 2;
	o.cl = 0xab;
	command(o, 0xc0);
	EXPECT_FALSE(busy());
	EXPECT_EQ(m.peek(2 * 128 + 2), 0xab);
	EXPECT_EQ(m.peek(3 * 128 + 2), 0xab);
	EXPECT_EQ(m.peek(2 * 128 + 3), 0x00);
	EXPECT_EQ(m.peek(4 * 128 + 2), 0x00);
	// NY is written back as 0 and DY as the row after the last (the POINT that shows
	// them masks CL to the pixel first)
	EXPECT_EQ(registers_now(), "(0,0)->(4,4),11 [3,0]");
}

TEST_F(V9938Commands, HmmvBudget)
{
	set_mode(G7);
	m.lines(1);       // a fresh grant of 13,662
	operands o;
	o.nx = 256;
	o.ny = 2;
	o.cl = 0x55;
	command(o, 0xc0, false);
	auto filled = [&]() {
		int n = 0;
		for (int x = 0; x < 256; x++)
			n += m.peek(uint32_t(x)) == 0x55;
		return n;
	};
	EXPECT_EQ(filled(), 24);   // 549 per byte; the 25th step leaves the budget at -63
	EXPECT_TRUE(busy());
	m.lines(1);                // 13,599 more: 24 bytes again
	EXPECT_EQ(filled(), 48);
	m.lines(20);
	EXPECT_FALSE(busy());
	EXPECT_EQ(filled(), 256);
	EXPECT_EQ(m.peek(256 + 255), 0x55);
	EXPECT_EQ(m.peek(512), 0);
}

// Steps one fresh grant of 13,662 pays for, by command and timing index, in Graphic 7
// (one byte per pixel): each command works along row 0 from x 0 (copies from row 10).
TEST_F(V9938Commands, StepCostsByTimingIndex)
{
	struct cost_case { const char *name; int r46; int r1, r8, r9; int steps; };
	const cost_case cases[] = {
		{ "HMMV display on", 0xc0, 0x40, 0x00, 0x00, 24 },    // 549
		{ "HMMV display off", 0xc0, 0x00, 0x00, 0x00, 31 },   // 439
		{ "HMMV 50 Hz, sprites and display off", 0xc0, 0x00, 0x02, 0x02, 37 },   // 366
		{ "YMMM", 0xe0, 0x40, 0x00, 0x00, 14 },               // 952
		{ "HMMM", 0xd0, 0x40, 0x00, 0x00, 12 },               // 1111
		{ "LMMV", 0x80, 0x40, 0x00, 0x00, 12 },               // 1135
		{ "LMMM", 0x90, 0x40, 0x00, 0x00, 8 },                // 1599
		{ "LINE", 0x70, 0x40, 0x00, 0x00, 10 },               // 1259
		{ "LINE 50 Hz", 0x70, 0x40, 0x00, 0x02, 13 },         // 1026
	};
	for (const cost_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		set_mode(G7);
		m.reg(1, c.r1);
		m.reg(8, c.r8);
		m.reg(9, c.r9);
		m.poke(0, std::vector<uint8_t>(256, 0));
		m.poke(10 * 256, std::vector<uint8_t>(256, 0x55));
		m.lines(2);   // the budget is now a fresh grant, whatever the last command left
		operands o;
		o.sy = 10;
		o.nx = 200;
		o.ny = 1;
		o.cl = 0x55;
		if (c.r46 == 0x70)
			o.ny = 0;   // a horizontal line
		command(o, c.r46, false);
		int done = 0;
		for (int x = 0; x < 256; x++)
			done += m.peek(uint32_t(x)) == 0x55;
		EXPECT_EQ(done, c.steps);
		EXPECT_TRUE(busy());
		m.reg(46, 0);
	}
}

// SRCH pays 1,025 per pixel at index 1: a grant reads 13 pixels.
TEST_F(V9938Commands, SearchCost)
{
	set_mode(G7);
	for (int at : { 12, 13 })
	{
		m.poke(0, std::vector<uint8_t>(256, 0));
		m.poke(uint32_t(at), 0x77);
		m.lines(2);
		operands o;
		o.cl = 0x77;
		command(o, 0x60, false);
		EXPECT_EQ(busy(), at == 13) << at;
		m.lines(1);
		EXPECT_FALSE(busy());
		EXPECT_EQ(m.status(8), at);
	}
}

TEST_F(V9938Commands, FillsStopAtTheScreenEdges)
{
	// rightwards past x 255 in Graphic 4: the row ends at the edge
	operands o;
	o.dx = 250;
	o.dy = 0;
	o.nx = 20;
	o.ny = 1;
	o.cl = 0x77;
	command(o, 0xc0);
	EXPECT_EQ(m.peek(124), 0);
	EXPECT_EQ(m.peek(125), 0x77);
	EXPECT_EQ(m.peek(127), 0x77);
	EXPECT_EQ(m.peek(128), 0);

	// leftwards from x 2, pixel by pixel: x 2, 1, 0 and no more
	o = operands();
	o.dx = 2;
	o.dy = 5;
	o.nx = 10;
	o.ny = 1;
	o.cl = 3;
	o.arg = 0x04;
	command(o, 0x80);
	EXPECT_EQ(pixel(0, 5), 3);
	EXPECT_EQ(pixel(2, 5), 3);
	EXPECT_EQ(pixel(3, 5), 0);
	EXPECT_EQ(pixel(255, 4), 0);

	// upwards from row 1: rows 1 and 0, then the command ends without NY reaching 0
	o = operands();
	o.dx = 10;
	o.dy = 1;
	o.nx = 2;
	o.ny = 5;
	o.cl = 4;
	o.arg = 0x08;
	command(o, 0x80);
	EXPECT_FALSE(busy());
	EXPECT_EQ(pixel(10, 1), 4);
	EXPECT_EQ(pixel(10, 0), 4);
	EXPECT_EQ(pixel(10, 1023 & 511), 0);
	EXPECT_EQ(registers_now(), "(0,0)->(10,0),4 [2,-3]");
}

TEST_F(V9938Commands, LmmvWithOperationsIn2BitPixels)
{
	set_mode(G5);
	m.poke(0, 0xe4);     // pixels 3, 2, 1, 0
	operands o;
	o.nx = 4;
	o.ny = 1;
	o.cl = 0x01;
	command(o, 0x83);    // XOR
	EXPECT_EQ(m.peek(0), 0xb1);   // 2, 3, 0, 1
	command(o, 0x88);    // TSET with 1: every pixel 1
	EXPECT_EQ(m.peek(0), 0x55);
	o.cl = 0;
	command(o, 0x88);    // TSET with 0: nothing
	EXPECT_EQ(m.peek(0), 0x55);
}

TEST_F(V9938Commands, Copies)
{
	// a 4 x 2 block of bytes, HMMM to (10, 5) and LMMM with TOR onto a pattern
	m.poke(0, { 0x12, 0x34 });
	m.poke(128, { 0x56, 0x70 });
	operands o;
	o.dx = 10;
	o.dy = 5;
	o.nx = 4;
	o.ny = 2;
	command(o, 0xd0);
	EXPECT_FALSE(busy());
	EXPECT_EQ(m.peek(5 * 128 + 5), 0x12);
	EXPECT_EQ(m.peek(5 * 128 + 6), 0x34);
	EXPECT_EQ(m.peek(6 * 128 + 5), 0x56);
	EXPECT_EQ(m.peek(6 * 128 + 6), 0x70);
	EXPECT_EQ(m.peek(6 * 128 + 7), 0x00);
	EXPECT_EQ(registers_now(), "(0,2)->(10,7),0 [4,0]");

	m.poke(20 * 128, { 0x88, 0x88 });
	o.dx = 0;
	o.dy = 20;
	command(o, 0x9a);    // LMMM, TOR: the source's 0 pixel leaves the destination
	EXPECT_EQ(m.peek(20 * 128), 0x9a);
	EXPECT_EQ(m.peek(20 * 128 + 1), 0xbc);
	EXPECT_EQ(m.peek(21 * 128 + 1), 0x70);

	// YMMM copies from DX to the right edge of the screen
	m.poke(30 * 128 + 120, { 1, 2, 3, 4, 5, 6, 7, 8 });
	o = operands();
	o.sy = 30;
	o.dx = 244;
	o.dy = 40;
	o.ny = 1;
	command(o, 0xe0);
	EXPECT_EQ(m.peek(40 * 128 + 121), 0);
	EXPECT_EQ(m.peek(40 * 128 + 122), 3);
	EXPECT_EQ(m.peek(40 * 128 + 127), 8);
	EXPECT_EQ(m.peek(41 * 128), 0);
}

TEST_F(V9938Commands, LineAlongTheLongSide)
{
	operands o;
	o.dx = 10;
	o.dy = 10;
	o.nx = 4;
	o.ny = 2;
	o.cl = 7;
	command(o, 0x70);
	EXPECT_FALSE(busy());
	const int points[5][2] = { { 10, 10 }, { 11, 11 }, { 12, 11 }, { 13, 12 }, { 14, 12 } };
	int drawn = 0;
	for (int y = 8; y < 15; y++)
		for (int x = 8; x < 17; x++)
			drawn += pixel(x, y) != 0;
	EXPECT_EQ(drawn, 5);
	for (const auto &p : points)
		EXPECT_EQ(pixel(p[0], p[1]), 7) << p[0] << "," << p[1];

	// long side Y, going left and up
	o.dx = 30;
	o.dy = 30;
	o.arg = 0x0d;
	command(o, 0x70);
	for (const auto &p : points)
		EXPECT_EQ(pixel(30 - (p[1] - 10), 30 - (p[0] - 10)), 7);
	// only DY is written back
	EXPECT_EQ(registers_now().substr(0, 14), "(0,0)->(30,25)");
}

TEST_F(V9938Commands, Search)
{
	set_pixel(20, 3, 5);
	set_pixel(30, 3, 9);
	struct search_case { int sx; int cl; int arg; bool found; int x; };
	for (const search_case &c : { search_case{ 4, 5, 0, true, 20 }, search_case{ 4, 9, 0, true, 30 }, search_case{ 4, 2, 0, false, 256 },
	                              search_case{ 4, 0, 0x02, true, 20 }, search_case{ 25, 5, 0x04, true, 20 }, search_case{ 10, 7, 0x04, false, -1 } })
	{
		SCOPED_TRACE(c.cl);
		operands o;
		o.sx = c.sx;
		o.sy = 3;
		o.cl = c.cl;
		o.arg = c.arg;
		command(o, 0x60);
		EXPECT_FALSE(busy());
		EXPECT_EQ((m.status(2) & 0x10) != 0, c.found);
		EXPECT_EQ(m.status(8), c.x & 0xff);
		EXPECT_EQ(m.status(9), ((c.x >> 8) | 0xfe) & 0xff);
	}
}

TEST_F(V9938Commands, LmmcTakesOnePixelPerWrite)
{
	operands o;
	o.nx = 2;
	o.ny = 2;
	o.cl = 0x11;          // masked to the pixel: 1
	m.lines(1);
	command(o, 0xb0, false);
	EXPECT_TRUE(busy());
	EXPECT_EQ(pixel(0, 0), 1);
	for (int colour : { 2, 3, 4 })
	{
		EXPECT_EQ(m.status(2) & 0x80, 0x80);   // ready for the next one
		m.reg(44, colour);
	}
	EXPECT_EQ(pixel(1, 0), 2);
	EXPECT_EQ(pixel(0, 1), 3);
	EXPECT_EQ(pixel(1, 1), 4);
	EXPECT_FALSE(busy());
	EXPECT_EQ(m.status(2) & 0x80, 0x80);
	m.reg(44, 9);
	EXPECT_EQ(pixel(2, 1), 0);
}

TEST_F(V9938Commands, HmmcAndAbort)
{
	operands o;
	o.dx = 8;
	o.nx = 8;         // 4 bytes per row
	o.ny = 4;
	o.cl = 0xa1;
	m.lines(1);
	command(o, 0xf0, false);
	m.reg(44, 0xa2);
	m.reg(44, 0xa3);
	EXPECT_EQ(m.peek(4), 0xa1);
	EXPECT_EQ(m.peek(6), 0xa3);
	EXPECT_TRUE(busy());
	m.reg(46, 0x00);  // ABRT
	EXPECT_FALSE(busy());
	m.reg(44, 0xa4);
	EXPECT_EQ(m.peek(7), 0x00);
}

TEST_F(V9938Commands, LmcmReadsThroughS7)
{
	set_mode(G7);
	m.poke(5 * 256 + 10, { 0x11, 0x22, 0x33 });
	m.poke(6 * 256 + 10, { 0x44 });
	operands o;
	o.sx = 10;
	o.sy = 5;
	o.nx = 2;
	o.ny = 2;
	m.lines(1);
	command(o, 0xa0, false);
	std::vector<int> read;
	for (int i = 0; i < 4; i++)
		read.push_back(m.status(7));
	EXPECT_EQ(read, (std::vector<int>{ 0x11, 0x22, 0x00 + 0x44, 0x00 }));
	EXPECT_FALSE(busy());
}

TEST_F(V9938Commands, ExpansionMemory)
{
	operands o;
	o.nx = 4;
	o.ny = 1;
	o.cl = 0x3c;
	o.arg = 0x20;   // destination in the expansion memory: none is installed
	command(o, 0xc0);
	EXPECT_FALSE(busy());
	EXPECT_EQ(m.peek(0), 0);

	m.vm.stop();
	v9938_machine big(MODEL_V9938, 0x30000);
	big.reg(0, G4);
	big.reg(17, 32);
	for (int v : { 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 0, 0x3c, 0x20 })
		v9938_register_port_write(0, uint8_t(v));
	big.reg(46, 0xc0);
	big.lines(2);
	EXPECT_EQ(big.peek(0), 0);
	big.reg(45, 0x40);
	EXPECT_EQ(big.peek(0), 0x3c);
	EXPECT_EQ(big.peek(1), 0x3c);
	EXPECT_EQ(big.peek(2), 0);
}

// Every command in every bitmap mode with coordinates, counts and directions at their
// extremes stays inside the memories and ends.
TEST_F(V9938Commands, ExtremeOperandsStayInside)
{
	for (int r0 : { G4, G5, G6, G7 })
		for (int cmd = 4; cmd < 16; cmd++)
			for (int arg : { 0x00, 0x0c, 0x31, 0x3e })
			{
				set_mode(r0);
				operands o;
				o.sx = 0x1ff;
				o.sy = 0x3ff;
				o.dx = 0x1fe;
				o.dy = 0x3ff;
				o.nx = 0x3ff;
				o.ny = 0x3ff;
				o.cl = 0xff;
				o.arg = arg;
				command(o, (cmd << 4) | 3, false);
				for (int i = 0; i < 16; i++)
				{
					m.reg(44, i);
					m.status(7);
				}
				m.lines(300);
				m.reg(46, 0);
				EXPECT_FALSE(busy());
			}
}

TEST_F(V9938Commands, ResetStopsARunningCommand)
{
	set_mode(G7);
	operands o;
	o.nx = 256;
	o.ny = 4;
	o.cl = 0x66;
	command(o, 0xc0, false);
	m.lines(2);
	ASSERT_TRUE(busy());
	v9938_reset();
	EXPECT_FALSE(busy());
	m.poke(0x300, 0);
	set_mode(G7);
	m.lines(100);
	EXPECT_EQ(m.peek(0x300), 0);
}

TEST_F(V9938Commands, RunningCommandSurvivesASaveState)
{
	temp_dir dir("v9938cmd");
	set_mode(G7);
	m.lines(1);
	operands o;
	o.nx = 256;
	o.ny = 1;
	o.cl = 0x66;
	command(o, 0xc0, false);
	ASSERT_TRUE(busy());
	ASSERT_TRUE(m.save_state(dir.file("c.sta")));
	m.reg(46, 0);
	m.poke(100, 0x01);
	ASSERT_TRUE(m.load_state(dir.file("c.sta")));
	EXPECT_TRUE(busy());
	m.lines(20);
	EXPECT_FALSE(busy());
	EXPECT_EQ(m.peek(100), 0x66);
	EXPECT_EQ(m.peek(255), 0x66);
}

} // namespace
