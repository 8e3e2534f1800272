#include <gtest/gtest.h>

#include "v9938test.h"

namespace {

// Tables of these tests: patterns at 0x3800 (R#6 = 7); sprite mode 1 attributes at
// 0x1B00 (R#5 = 0x36); sprite mode 2 attributes at 0x7600 and colours at 0x7400
// (R#5 = 0xEF).
constexpr uint32_t PATTERNS = 0x3800;
constexpr uint32_t ATTR1 = 0x1b00;
constexpr uint32_t ATTR2 = 0x7600;
constexpr uint32_t COLOURS2 = 0x7400;

struct sprite
{
	int y, x, pattern, colour;
};

class V9938Sprites : public ::testing::Test
{
protected:
	v9938_machine m;

	// Graphic 1 (sprite mode 1) or Graphic 3 (sprite mode 2), display on, 8 x 8 sprites.
	void mode1() { setup(0x00, 0x36); }
	void mode2() { setup(0x04, 0xef); }
	void setup(int r0, int r5)
	{
		m.reg(0, r0);
		m.reg(1, 0x40);
		m.reg(5, r5);
		m.reg(6, 7);
		m.reg(8, 0x08);   // keeps the register apart from its reset value; colour 0 transparent
	}
	void pattern(int number, std::vector<uint8_t> rows) { m.poke(PATTERNS + uint32_t(number) * 8, rows); }
	void attributes(uint32_t base, const std::vector<sprite> &sprites)
	{
		for (size_t j = 0; j < sprites.size(); j++)
			m.poke(base + uint32_t(j) * 4, { uint8_t(sprites[j].y), uint8_t(sprites[j].x), uint8_t(sprites[j].pattern), uint8_t(sprites[j].colour) });
	}
	// Mode 2 colour rows of sprite j (the same byte for all 16 rows).
	void colours2(int j, uint8_t c) { m.poke(COLOURS2 + uint32_t(j) * 16, std::vector<uint8_t>(16, c)); }
	uint8_t s0()
	{
		return m.status(0) & 0x7f;
	}
};

TEST_F(V9938Sprites, Mode1DrawsAndEndsAtD0)
{
	mode1();
	pattern(0, { 0x81 });
	attributes(ATTR1, { { 9, 20, 0, 15 }, { 0xd0, 0, 0, 15 }, { 9, 100, 0, 15 } });
	m.frame();
	EXPECT_EQ(m.hi(20, 10), v9938_default_pen(15));
	EXPECT_EQ(m.hi(27, 10), v9938_default_pen(15));
	EXPECT_EQ(m.hi(21, 10), 0);
	EXPECT_EQ(m.hi(20, 11), 0);      // pattern row 1 is empty
	EXPECT_EQ(m.hi(20, 9), 0);       // y = 9: the first row is line 10
	EXPECT_EQ(m.hi(100, 10), 0);     // after the end marker
	EXPECT_EQ(s0() & 0x1f, 1);       // the walk stopped at sprite 1
	// the low-resolution drawer: one pixel per sprite pixel
	v9938_set_resolution(1);
	m.frame();
	m.frame();
	EXPECT_EQ(m.pixel(8 + 20, 24 + 10), v9938_default_pen(15));
	EXPECT_EQ(m.pixel(8 + 21, 24 + 10), 0);
}

TEST_F(V9938Sprites, Mode2PassesD0AndEndsAtD8)
{
	mode2();
	pattern(0, { 0x80 });
	attributes(ATTR2, { { 0xd0, 20, 0, 0 }, { 0xd8, 0, 0, 0 }, { 9, 100, 0, 0 } });
	colours2(0, 0x0f);
	colours2(2, 0x0f);
	m.frame();
	EXPECT_EQ(m.hi(20, 0xd1), 0);   // line 209 lies below a 192-line picture
	m.reg(9, 0x80);                  // 212 lines
	m.frame();
	m.frame();
	EXPECT_EQ(m.pixel(16 + 40, 2 * (14 + 0xd1)), v9938_default_pen(15));
	EXPECT_EQ(m.pixel(16 + 200, 2 * (14 + 10)), 0);
}

TEST_F(V9938Sprites, TopRowAtFFIsLineZero)
{
	mode1();
	pattern(0, { 0xff, 0x00 });
	attributes(ATTR1, { { 0xff, 0, 0, 6 }, { 0xd0, 0, 0, 0 } });
	m.frame();
	m.frame();
	EXPECT_EQ(m.hi(0, 0), v9938_default_pen(6));
	EXPECT_EQ(m.hi(0, 1), 0);
}

TEST_F(V9938Sprites, FifthSpriteFlagAndLimit)
{
	mode1();
	pattern(0, { 0x80 });
	attributes(ATTR1, { { 9, 0, 0, 15 }, { 9, 10, 0, 15 }, { 9, 20, 0, 15 }, { 9, 30, 0, 15 }, { 9, 40, 0, 15 }, { 0xd0, 0, 0, 0 } });
	for (int limit : { 1, 0 })
	{
		SCOPED_TRACE(limit);
		v9938_set_sprite_limit(limit);
		s0();
		m.frame();
		EXPECT_EQ(m.hi(30, 10), v9938_default_pen(15));
		EXPECT_EQ(m.hi(40, 10), limit ? 0 : v9938_default_pen(15));
		EXPECT_EQ(s0(), 0x40 | 4);
	}
}

TEST_F(V9938Sprites, Mode1TransparentSpritesCollideButDrawNothing)
{
	mode1();
	pattern(0, { 0xc0 });
	attributes(ATTR1, { { 9, 50, 0, 0 }, { 9, 51, 0, 0 }, { 0xd0, 0, 0, 0 } });
	m.frame();
	EXPECT_EQ(s0() & 0x20, 0x20);
	EXPECT_EQ(m.hi(51, 10), 0);

	// magnified, transparent: nothing on either pixel of a pair; opaque: both
	m.reg(1, 0x41);
	attributes(ATTR1, { { 9, 60, 0, 0 }, { 9, 80, 0, 5 }, { 0xd0, 0, 0, 0 } });
	s0();
	m.frame();
	EXPECT_EQ(m.hi(60, 10), 0);
	EXPECT_EQ(m.hi(61, 10), 0);
	EXPECT_EQ(m.hi(80, 11), v9938_default_pen(5));
	EXPECT_EQ(m.hi(83, 11), v9938_default_pen(5));
	EXPECT_EQ(m.hi(84, 11), 0);
	EXPECT_EQ(s0() & 0x20, 0);

	// colour 0 made opaque by R#8 bit 5 shows palette entry 0
	m.reg(1, 0x40);
	m.palette(0, 7, 7, 0);
	m.reg(8, 0x28);
	m.frame();
	EXPECT_EQ(m.hi(60, 10), 7 * 64 + 7 * 8);
}

TEST_F(V9938Sprites, Mode2OrSpritesAndCollisions)
{
	mode2();
	pattern(0, { 0xf0 });
	pattern(1, { 0x3c });
	// plain colour 2, then an OR sprite of colour 5 over it: 2 | 5 = 7 where both are
	attributes(ATTR2, { { 9, 50, 0, 0 }, { 9, 50, 1, 0 }, { 0xd8, 0, 0, 0 } });
	colours2(0, 0x02);
	colours2(1, 0x45);
	m.frame();
	EXPECT_EQ(m.hi(50, 10), v9938_default_pen(2));
	EXPECT_EQ(m.hi(52, 10), v9938_default_pen(7));
	EXPECT_EQ(m.hi(54, 10), v9938_default_pen(5));
	EXPECT_EQ(m.hi(56, 10), 0);
	EXPECT_EQ(s0() & 0x20, 0);

	// the OR sprite alone on its line is not drawn
	attributes(ATTR2, { { 9, 50, 1, 0 }, { 0xd8, 0, 0, 0 } });
	colours2(0, 0x45);
	m.frame();
	EXPECT_EQ(m.hi(52, 10), 0);

	// two plain sprites collide; with bit 5 (no collision) on one of them they do not
	attributes(ATTR2, { { 9, 50, 0, 0 }, { 9, 50, 1, 0 }, { 0xd8, 0, 0, 0 } });
	colours2(0, 0x02);
	colours2(1, 0x03);
	s0();
	m.frame();
	EXPECT_EQ(s0() & 0x20, 0x20);
	EXPECT_EQ(m.hi(52, 10), v9938_default_pen(2));   // the lower number wins
	colours2(1, 0x23);
	m.frame();
	EXPECT_EQ(s0() & 0x20, 0);
}

TEST_F(V9938Sprites, Mode2LargeSpriteShiftedLeft)
{
	mode2();
	m.reg(1, 0x42);   // 16 x 16
	m.poke(PATTERNS + 16, 0x0f);   // right half, row 0: columns 12-15
	attributes(ATTR2, { { 9, 20, 2, 0 }, { 0xd8, 0, 0, 0 } });   // number 2 reads as 0
	colours2(0, 0x8a);
	m.frame();
	for (int x = 0; x < 4; x++)
		EXPECT_EQ(m.hi(x, 10), v9938_default_pen(10)) << x;
	EXPECT_EQ(m.hi(4, 10), 0);
}

TEST_F(V9938Sprites, SpritesOffLeaveS0)
{
	mode1();
	pattern(0, { 0xff });
	attributes(ATTR1, { { 9, 0, 0, 15 }, { 9, 0, 0, 15 }, { 0xd0, 0, 0, 0 } });
	m.reg(8, 0x0a);
	s0();
	m.frame();
	EXPECT_EQ(m.hi(0, 10), 0);
	EXPECT_EQ(s0(), 0);
}

// The drawers of Graphic 5 (two 2-bit pens per sprite pixel) and Graphic 7 (fixed colours).
TEST_F(V9938Sprites, Graphic5AndGraphic7Drawers)
{
	setup(0x08, 0xef);   // Graphic 5
	m.reg(8, 0x28);
	m.palette(2, 0, 0, 7);
	m.palette(3, 7, 0, 0);
	pattern(0, { 0x80 });
	attributes(ATTR2, { { 9, 30, 0, 0 }, { 0xd8, 0, 0, 0 } });
	colours2(0, 0x0e);
	m.frame();
	EXPECT_EQ(m.hi(30, 10), 7 * 64);       // pen(3)
	EXPECT_EQ(m.pixel(16 + 61, 2 * 34), 7);   // pen(2)

	// Graphic 7 reads the tables through the interleave: write them in that mode
	m.reg(0, 0x0e);
	pattern(0, { 0x80 });
	attributes(ATTR2, { { 9, 30, 0, 0 }, { 0xd8, 0, 0, 0 } });
	colours2(0, 0x09);
	m.frame();
	EXPECT_EQ(m.hi(30, 10), 0x007);
	EXPECT_EQ(m.pixel(16 + 61, 2 * 34), 0x007);
}

} // namespace
