#include <gtest/gtest.h>

#include <functional>

#include "v9938test.h"

namespace {

constexpr uint16_t RED = 7 * 64;   // palette entry 1 in these tests

uint16_t pen(int c)
{
	return (c == 1) ? RED : v9938_default_pen(c);
}

// Graphic 7 byte GGGRRRBB as a 9-bit pen.
uint16_t pen7(int v)
{
	static const int blue[4] = { 0, 2, 4, 7 };
	return uint16_t((((v >> 2) & 7) << 6) | (((v >> 5) & 7) << 3) | blue[v & 3]);
}

// Row pixel x of picture line p (default offsets) in each size.
struct probe
{
	int x;
	int p;
	uint16_t expected;
};

struct mode_case
{
	const char *name;
	std::function<void(v9938_machine &)> setup;
	std::vector<probe> high;
	std::vector<probe> low;
};

// Picture line p lies on rows 2 x (24 + p) and the one after in high resolution, row
// 24 + p in low; the first picture pixel of a 256-wide mode at x 16 (high) or 8 (low).
const std::vector<mode_case> &mode_cases()
{
	static const std::vector<mode_case> cases = {
		{ "TEXT 1",
		  [](v9938_machine &m) {
			  m.reg(4, 1);
			  m.reg(7, 0xf4);
			  m.poke(0, 1);
			  m.poke(0x808, 0xa0);
			  m.reg(1, 0x50);
		  },
		  { { 31, 0, pen(4) }, { 32, 0, pen(15) }, { 33, 0, pen(15) }, { 34, 0, pen(4) }, { 36, 0, pen(15) }, { 44, 0, pen(4) }, { 543, 0, pen(4) } },
		  { { 15, 0, pen(4) }, { 16, 0, pen(15) }, { 17, 0, pen(4) }, { 18, 0, pen(15) }, { 271, 0, pen(4) } } },
		{ "TEXT 2",
		  [](v9938_machine &m) {
			  m.reg(2, 0x03);
			  m.reg(3, 0x08);
			  m.reg(4, 1);
			  m.reg(7, 0xf4);
			  m.reg(12, 0x2a);
			  m.poke(0, { 1, 1 });
			  m.poke(0x808, 0x94);
			  m.poke(0x200, 0x80);   // blink bit of cell 0
			  m.reg(13, 0x10);       // blink on from the first frame end
			  m.reg(0, 0x04);
			  m.reg(1, 0x50);
		  },
		  { { 32, 0, pen(2) }, { 33, 0, pen(10) }, { 35, 0, pen(2) }, { 37, 0, pen(2) }, { 38, 0, pen(15) }, { 39, 0, pen(4) }, { 41, 0, pen(15) } },
		  { { 16, 0, pen(2) }, { 17, 0, pen(10) }, { 19, 0, pen(15) }, { 20, 0, pen(4) } } },
		{ "MULTICOLOR",
		  [](v9938_machine &m) {
			  m.reg(4, 1);
			  m.poke(0, 2);
			  m.poke(0x810, { 0x9c, 0x35 });
			  m.reg(1, 0x48);
		  },
		  { { 16, 0, pen(9) }, { 23, 0, pen(9) }, { 24, 0, pen(12) }, { 31, 0, pen(12) }, { 16, 4, pen(3) }, { 24, 4, pen(5) } },
		  { { 8, 0, pen(9) }, { 12, 0, pen(12) }, { 8, 4, pen(3) } } },
		{ "MULTICOLOR scrolled",
		  [](v9938_machine &m) {
			  m.reg(4, 1);
			  m.poke(0, 2);
			  m.poke(0x810, { 0x9c, 0x35 });
			  m.reg(23, 4);          // moves the picture down
			  m.reg(1, 0x48);
		  },
		  { { 16, 4, pen(9) }, { 16, 8, pen(3) } },
		  { { 8, 4, pen(9) } } },
		{ "GRAPHIC 1",
		  [](v9938_machine &m) {
			  m.reg(3, 0x80);
			  m.reg(4, 1);
			  m.poke(0, 9);
			  m.poke(0x2001, 0x6e);
			  m.poke(0x848, 0xc3);
			  m.reg(1, 0x40);
		  },
		  { { 16, 0, pen(6) }, { 19, 0, pen(6) }, { 20, 0, pen(14) }, { 28, 0, pen(6) }, { 31, 0, pen(6) }, { 16, 1, pen(14) } },
		  { { 8, 0, pen(6) }, { 10, 0, pen(14) }, { 15, 0, pen(6) } } },
		{ "GRAPHIC 2",
		  [](v9938_machine &m) {
			  m.reg(2, 0x06);
			  m.reg(3, 0xff);
			  m.reg(4, 0x03);
			  m.poke(0x1900, 5);      // name of row 8, cell 0 (second third)
			  m.poke(0x828, 0xf0);    // pattern 0x105, line 0
			  m.poke(0x2828, 0x7b);   // its colours
			  m.reg(0, 0x02);
			  m.reg(1, 0x40);
		  },
		  { { 16, 64, pen(7) }, { 23, 64, pen(7) }, { 24, 64, pen(11) } },
		  { { 8, 64, pen(7) }, { 12, 64, pen(11) } } },
		{ "GRAPHIC 4",
		  [](v9938_machine &m) {
			  m.reg(2, 0x1f);
			  m.reg(7, 0x0d);
			  m.poke(128, { 0x23, 0x45, 0x0f });
			  m.reg(0, 0x06);
			  m.reg(1, 0x40);
		  },
		  { { 0, 1, pen(13) }, { 16, 1, pen(2) }, { 17, 1, pen(2) }, { 18, 1, pen(3) }, { 20, 1, pen(4) }, { 22, 1, pen(5) }, { 24, 1, pen(13) }, { 26, 1, pen(15) } },
		  { { 7, 1, pen(13) }, { 8, 1, pen(2) }, { 9, 1, pen(3) }, { 10, 1, pen(4) }, { 12, 1, pen(13) } } },
		{ "GRAPHIC 5",
		  [](v9938_machine &m) {
			  m.reg(2, 0x1f);
			  m.reg(7, 0x0b);
			  m.poke(0, 0x6c);
			  m.reg(0, 0x08);
			  m.reg(1, 0x40);
		  },
		  { { 0, 0, pen(2) }, { 1, 0, pen(3) }, { 16, 0, RED }, { 17, 0, pen(2) }, { 18, 0, pen(3) }, { 19, 0, pen(3) } },
		  { { 0, 0, pen(2) }, { 1, 0, pen(2) }, { 8, 0, RED }, { 9, 0, pen(3) } } },
		{ "GRAPHIC 6",
		  [](v9938_machine &m) {
			  m.reg(2, 0x1f);
			  m.poke(0, 0x23);
			  m.poke(0x10000, 0x45);
			  m.reg(0, 0x0a);
			  m.reg(1, 0x40);
		  },
		  { { 16, 0, pen(2) }, { 17, 0, pen(3) }, { 18, 0, pen(4) }, { 19, 0, pen(5) } },
		  { { 8, 0, pen(2) }, { 9, 0, pen(4) } } },
		{ "GRAPHIC 6 groups",
		  [](v9938_machine &m) {
			  m.reg(2, 0x5f);
			  m.poke(0x10000, 0x45);
			  m.poke(0x10004, 0x67);   // linear 9: group 1
			  m.reg(0, 0x0a);
			  m.reg(1, 0x40);
		  },
		  { { 16, 0, pen(4) }, { 17, 0, pen(5) }, { 30, 0, pen(4) }, { 31, 0, pen(5) }, { 32, 0, pen(6) }, { 33, 0, pen(7) } },
		  { { 8, 0, pen(4) }, { 15, 0, pen(4) }, { 16, 0, pen(6) } } },
		{ "GRAPHIC 7",
		  [](v9938_machine &m) {
			  m.reg(2, 0x1f);
			  m.reg(7, 0x1c);
			  m.poke(0, { 0xe3, 0x00 });
			  m.poke(0x10000, 0x1c);
			  m.reg(0, 0x0e);
			  m.reg(1, 0x40);
		  },
		  { { 0, 0, pen7(0x1c) }, { 16, 0, pen7(0xe3) }, { 17, 0, pen7(0xe3) }, { 18, 0, pen7(0x1c) }, { 20, 0, pen7(0x1c) } },
		  { { 8, 0, pen7(0xe3) }, { 9, 0, pen7(0x1c) }, { 10, 0, pen7(0x1c) } } },
		{ "GRAPHIC 7 groups",
		  [](v9938_machine &m) {
			  m.reg(2, 0x5f);
			  m.reg(8, 0x20);
			  m.poke(0x10000, { 0xe3, 0x03 });
			  m.reg(0, 0x0e);
			  m.reg(1, 0x40);
		  },
		  { { 16, 0, pen7(0xe3) }, { 31, 0, pen7(0xe3) }, { 32, 0, pen7(0x03) } },
		  { { 8, 0, pen7(0xe3) }, { 15, 0, pen7(0xe3) }, { 16, 0, pen7(0x03) } } },
		{ "UNKNOWN",
		  [](v9938_machine &m) {
			  m.reg(7, 0x5d);
			  m.reg(1, 0x58);
		  },
		  { { 15, 0, pen(13) }, { 16, 0, pen(5) }, { 527, 0, pen(5) }, { 528, 0, pen(13) } },
		  { { 7, 0, pen(13) }, { 8, 0, pen(5) }, { 263, 0, pen(5) }, { 264, 0, pen(13) } } },
	};
	return cases;
}

// The mode's name as logged: the case name without its variant word.
std::string logged_name(const std::string &name)
{
	for (const char *variant : { " scrolled", " groups" })
	{
		const size_t at = name.find(variant);
		if (at != std::string::npos)
			return name.substr(0, at);
	}
	return name;
}

TEST(V9938Modes, EachModeInBothSizes)
{
	for (const mode_case &c : mode_cases())
		for (int size = 0; size < 2; size++)
		{
			SCOPED_TRACE(std::string(c.name) + (size ? " low" : " high"));
			v9938_machine m;
			m.palette(1, 7, 0, 0);
			c.setup(m);
			EXPECT_NE(m.vm.tm.log.find("V9938: mode = " + logged_name(c.name) + "\n"), std::string::npos);
			v9938_set_resolution(size);
			m.frame();
			m.frame();
			for (const probe &pr : size ? c.low : c.high)
			{
				const int y = size ? 24 + pr.p : 2 * (24 + pr.p);
				EXPECT_EQ(m.pixel(pr.x, y), pr.expected) << "x " << pr.x << " line " << pr.p;
				if (!size)
				{
					EXPECT_EQ(m.pixel(pr.x, y + 1), pr.expected) << "copied row, x " << pr.x;
				}
			}
			// above and below the picture: the border colour fills the row
			const int width = size ? 272 : 544;
			const int below = size ? 24 + 192 : 2 * (24 + 192);
			EXPECT_EQ(m.pixel(width - 2, 0), m.pixel(0, below));
			EXPECT_EQ(m.pixel(width / 2, below), m.pixel(0, below));
		}
}

TEST(V9938Modes, RenderSizeFollowsTheModesWhenAutomatic)
{
	v9938_machine m;
	v9938_set_resolution(2);
	m.reg(0, 0x06);              // Graphic 4: 256 wide
	m.reg(1, 0x40);
	m.frame();
	m.frame();
	EXPECT_EQ(m.vm.tm.machine.screens[0].visarea.max_x, 271);
	EXPECT_EQ(m.vm.tm.machine.screens[0].visarea.max_y, 239);
	m.reg(0, 0x08);              // Graphic 5: 512 wide
	m.frame();
	m.frame();
	EXPECT_EQ(m.vm.tm.machine.screens[0].visarea.max_x, 543);
	EXPECT_EQ(m.vm.tm.machine.screens[0].visarea.max_y, 479);
}

TEST(V9938Modes, PagesAlternateOnFields)
{
	v9938_machine m;
	m.reg(8, 0x20);
	m.poke(0x0000, 0x22);
	m.poke(0x8000, 0x33);
	m.reg(2, 0x3f);
	m.reg(9, 0x04);
	m.reg(0, 0x06);
	m.reg(1, 0x40);
	std::vector<uint16_t> shown;
	for (int f = 0; f < 4; f++)
	{
		m.frame();
		shown.push_back(m.hi(0, 0));
	}
	EXPECT_NE(shown[0], shown[1]);
	EXPECT_EQ(shown[0], shown[2]);
	EXPECT_EQ(shown[1], shown[3]);
}

TEST(V9938Modes, InterlaceDrawsOneRowPerField)
{
	v9938_machine m;
	m.reg(8, 0x20);
	m.reg(9, 0x08);
	m.poke(0, 0x22);
	m.reg(0, 0x06);
	m.reg(1, 0x40);
	m.frame();                   // even field drawn at even rows; the field toggles at the end
	EXPECT_EQ(m.pixel(16, 48), pen(2));
	EXPECT_EQ(m.pixel(16, 49), 0);
	m.frame();
	EXPECT_EQ(m.pixel(16, 49), pen(2));
}

// The text name index reaches past 1023 only on a row's first cell; with the highest
// name table base that address wraps inside the 128 KB. In the first frame line 0 is
// drawn as picture line 232 (row 29: index 1160), whose first name lies at
// (0x7F << 10) + 1160, wrapped to 0x88.
TEST(V9938Modes, TextNameIndexWrapsInsideMemory)
{
	v9938_machine m;
	m.poke(0x88, 1);
	m.poke(0x1f808, 0xfc);
	m.reg(2, 0x7f);
	m.reg(4, 0x3f);
	m.reg(7, 0xf4);
	m.reg(1, 0x50);
	m.lines(23);
	EXPECT_EQ(m.pixel(32, 0), pen(15));
	EXPECT_EQ(m.pixel(43, 0), pen(15));
	EXPECT_EQ(m.pixel(44, 0), pen(4));
}

} // namespace
