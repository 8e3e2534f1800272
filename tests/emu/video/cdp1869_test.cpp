#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sndintrf.h"
#include "soundharness.h"
#include "golden.h"
#include "statefile.h"
#include "statemachine.h"
#include "streams.h"
#include "tempdir.h"
#include "video/cdp1869.h"
#include "videotest.h"

namespace {

class Cdp1869Test : public ::testing::Test
{
protected:
	static uint8_t colour;   // what the colour-bits callback answers
	video_machine vm;
	cdp1869_interface intf = { CDP1869_NTSC, REGION_INVALID, 4096, 2048, nullptr };
	bitmap *screen = nullptr;
	bool sound_started = false;

	void SetUp() override
	{
		colour = 2;
		vm.add_screen(0, 360, 312, { 0, 359, 0, 311 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = CDP1869_PENS;
		vm.tm.config.palette_init = cdp1869_palette_init;
		intf.get_colour_bits = [](uint8_t, uint16_t, uint16_t) -> uint8_t { return colour; };
	}
	void TearDown() override
	{
		if (screen != nullptr)
			bitmap_free(screen);
		if (sound_started)
			sndintrf_exit_sound(0);
	}

	// The machine with the chip's sound half, which outputs 4 and 5 also program.
	void start()
	{
		vm.tm.machine.samplerate = 48000;
		vm.start();
		streams_init(&vm.tm.machine, ATTOS_PER_SECOND / 50);
		sndintrf_init();
		ASSERT_EQ(sndintrf_init_sound(0, SOUND_CDP1869, 5626000, nullptr), 0);
		sound_started = true;
		cdp1869_configure(&intf);
		cdp1869_video_start(&vm.tm.machine);
		screen = bitmap_alloc(360, 312, BITMAP_FORMAT_INDEXED16);
	}

	// Page and character memory written as the CPU does with cmem set.
	static void put_char(uint16_t page_addr, uint8_t code)
	{
		cdp1869_out5_bus(0x0001);
		cdp1869_out6_bus(page_addr);
		cdp1869_pageram_w(0, code);
	}
	static void put_pattern(uint8_t code, int line, uint8_t bits)
	{
		// through the page memory at 0x7ff, which the display never reaches in these tests
		cdp1869_out5_bus(0x0041);
		cdp1869_out6_bus(0x7ff);
		cdp1869_pageram_w(0, code);
		cdp1869_charram_w(uint32_t(line < 8 ? line : (line - 8) | 8), bits);
	}

	void draw(rectangle clip = { 0, 359, 0, 311 })
	{
		bitmap_fill(screen, nullptr, 0xeeee);
		cdp1869_video_update(&vm.tm.machine, 0, screen, &clip);
	}
	int at(int x, int y) const { return *BITMAP_ADDR16(screen, y, x); }
	uint32_t pen_colour(int i) const { return palette_entry_get_color(vm.tm.machine.palette_object, i) & 0xffffff; }
};
uint8_t Cdp1869Test::colour;

TEST_F(Cdp1869Test, PaletteHasEightColoursAndTheirLuminances)
{
	start();
	const struct { int pen; uint32_t rgb; } cases[] = {
		{ 0, 0x000000 }, { 1, 0x00ff00 }, { 2, 0x0000ff }, { 4, 0xff0000 }, { 7, 0xffffff },
		{ 8 + 8 * 7 + 7, 0xffffff }, { 8 + 8 * 4 + 4, 0x4c0000 }, { 8 + 8 * 1 + 1, 0x009600 },
		{ 8 + 8 * 2 + 2, 0x00001c }, { 8 + 8 * 7 + 0, 0x000000 }, { 8 + 8 * 3 + 3, 0x00b2b2 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(pen_colour(c.pen), c.rgb) << "pen " << c.pen;
}

TEST_F(Cdp1869Test, DisplayOffIsBlack)
{
	start();
	cdp1869_out3_w(0, 0x10 | 0x05);
	draw({ 5, 300, 5, 300 });
	const uint32_t black = palette_get_black_pen(&vm.tm.machine);
	EXPECT_EQ(uint32_t(at(5, 5)), black);
	EXPECT_EQ(uint32_t(at(100, 100)), black);
	EXPECT_EQ(at(4, 5), 0xeeee) << "outside the clip";
}

TEST_F(Cdp1869Test, TextPageAtFullResolution)
{
	start();
	put_char(0, 0x41);
	put_char(41, 0x41);    // row 1, column 1
	put_pattern(0x41, 0, 0x21);
	put_pattern(0x41, 7, 0x3f);
	cdp1869_out3_w(0, 0x80 | 0x03);   // 40 columns, background 3
	cdp1869_out5_bus(0x0088);         // full vertical resolution, 8-line characters
	cdp1869_out7_bus(0);
	draw();
	const uint32_t black = palette_get_black_pen(&vm.tm.machine);
	EXPECT_EQ(uint32_t(at(29, 100)), black);
	EXPECT_EQ(at(30, 10), 3);
	EXPECT_EQ(at(323, 251), 3);
	EXPECT_EQ(uint32_t(at(324, 100)), black);
	EXPECT_EQ(uint32_t(at(100, 252)), black);
	// character at x 54 + 6, y 44 - 8
	EXPECT_EQ(at(60, 36), 2);
	EXPECT_EQ(at(61, 36), 3);
	EXPECT_EQ(at(65, 36), 2);
	EXPECT_EQ(at(66, 36), 3);
	EXPECT_EQ(at(60, 37), 3);
	EXPECT_EQ(at(62, 43), 2);
	EXPECT_EQ(at(60 + 6, 36 + 8), 2);
}

TEST_F(Cdp1869Test, LowResolutionDoublesThePixels)
{
	start();
	put_char(0, 0x01);
	put_pattern(0x01, 0, 0x20);
	cdp1869_out3_w(0, 0x00);          // 20 columns, background 0
	cdp1869_out5_bus(0x0008);         // 8-line characters drawn twice as high
	draw();
	EXPECT_EQ(at(60, 36), 2);
	EXPECT_EQ(at(61, 36), 2);
	EXPECT_EQ(at(60, 37), 2);
	EXPECT_EQ(at(61, 37), 2);
	EXPECT_EQ(at(62, 36), 0);
	EXPECT_EQ(at(60, 38), 0);
}

struct geometry_case
{
	const char *name;
	int standard;
	uint16_t out5;            // fresvert 0x80, line9 0x08, line16 0x20, dblpage 0x40
	uint8_t out3;             // freshorz 0x80
	int cols, rows, height, pitch;
};

class Cdp1869Geometry : public Cdp1869Test, public ::testing::WithParamInterface<geometry_case> {};

// Every page memory cell shows a solid character; the last row and column are drawn, the
// ones after them are not.
TEST_P(Cdp1869Geometry, PagesHaveTheirRowsAndColumns)
{
	const geometry_case &g = GetParam();
	intf.pal_ntsc = g.standard;
	start();
	for (int line = 0; line < 16; line++)
		put_pattern(0x00, line, 0x3f);
	cdp1869_out3_w(0, g.out3 | 0x01);
	cdp1869_out5_bus(g.out5);
	cdp1869_out7_bus(0);
	draw();
	const bool ntsc = g.standard == CDP1869_NTSC;
	const int pixel_w = (g.out3 & 0x80) ? 1 : 2;
	const int line_h = (g.out5 & 0x80) ? 1 : 2;
	const int x_last = 54 + (g.cols - 1) * 6 * pixel_w + (ntsc ? 6 : 0);
	const int y_last = 44 + g.pitch * (g.rows - 1) - (ntsc ? 8 : 0);
	EXPECT_EQ(at(x_last + 6 * pixel_w - 1, y_last), 2) << g.name;
	EXPECT_EQ(at(x_last, y_last + (g.height - 1) * line_h + line_h - 1), 2) << g.name << ": its last line";
	EXPECT_EQ(at(x_last + 6 * pixel_w, y_last), 1) << g.name << ": no column after the last";
	EXPECT_EQ(at(x_last, y_last + g.pitch), 1) << g.name << ": no row after the last";
}

const geometry_case geometry_cases[] = {
	{ "PAL 8-line full", CDP1869_PAL, 0x88, 0x80, 40, 27, 8, 8 },
	{ "NTSC 9-line doubled", CDP1869_NTSC, 0x00, 0x80, 40, 10, 9, 18 },
	{ "NTSC 9-line full", CDP1869_NTSC, 0x80, 0x00, 20, 21, 9, 9 },
	{ "PAL 16-line full", CDP1869_PAL, 0xa0, 0x80, 40, 13, 16, 16 },
	{ "NTSC 16-line in double pages is 9 lines", CDP1869_NTSC, 0xe0, 0x80, 40, 21, 9, 9 },
};
INSTANTIATE_TEST_SUITE_P(Modes, Cdp1869Geometry, ::testing::ValuesIn(geometry_cases));

TEST_F(Cdp1869Test, NinthLineComesFromTheUpperCharacterMemory)
{
	start();
	put_char(0, 0x02);
	put_pattern(0x02, 8, 0x10);   // the ninth line, at 0x800 + code x 8
	cdp1869_out3_w(0, 0x80);
	cdp1869_out5_bus(0x0080);     // 9 lines, full vertical resolution
	draw();
	EXPECT_EQ(at(61, 36 + 8), 2);
	EXPECT_EQ(cdp1869_get_state()->cram[0x800 + 2 * 8], 0x10);
}

TEST_F(Cdp1869Test, ColourFormatsAndTheLuminanceTable)
{
	start();
	put_char(0, 0x03);
	put_pattern(0x03, 0, 0x20);
	const struct { uint8_t out3; uint8_t bits; int pen; } cases[] = {
		{ 0x80, 1, 1 }, { 0x80, 6, 6 },
		{ 0x80 | 0x20, 1, 2 }, { 0x80 | 0x20, 2, 1 }, { 0x80 | 0x20, 4, 4 },
		{ 0x80 | 0x40, 1, 4 }, { 0x80 | 0x40, 2, 1 }, { 0x80 | 0x40, 4, 2 },
		{ 0x80 | 0x60, 1, 4 },
		{ 0x80 | 0x08 | 0x03, 5, 5 + 8 * 3 + 8 },
	};
	cdp1869_out5_bus(0x0088);
	for (const auto &c : cases)
	{
		colour = c.bits;
		cdp1869_out3_w(0, c.out3);
		draw();
		EXPECT_EQ(at(60, 36), c.pen) << std::hex << int(c.out3) << " bits " << int(c.bits);
	}
}

TEST_F(Cdp1869Test, PageMemoryPastItsSizeShowsCharacter0xFF)
{
	intf.pageram_size = 16;
	start();
	put_pattern(0xff, 0, 0x20);
	put_pattern(0x00, 0, 0x01);
	cdp1869_out3_w(0, 0x80);
	cdp1869_out5_bus(0x0088);
	cdp1869_out7_bus(12);      // home address 12: columns 0-3 in memory, 4 on past it
	draw();
	EXPECT_EQ(at(65, 36), 2) << "column 0, character 0";
	EXPECT_EQ(at(60, 36), 0);
	EXPECT_EQ(at(60 + 4 * 6, 36), 2) << "column 4, past the memory";
	EXPECT_EQ(at(65 + 4 * 6, 36), 0);
}

TEST_F(Cdp1869Test, CpuAccessesToTheMemories)
{
	start();
	cdp1869_out5_bus(0x0000);   // cmem clear
	EXPECT_EQ(cdp1869_charram_r(0), 0xff);
	cdp1869_pageram_w(0x123, 0x45);
	EXPECT_EQ(cdp1869_get_state()->pram[0x123], 0x45);
	EXPECT_EQ(cdp1869_pageram_r(0x123), 0x45);
	cdp1869_pageram_w(0xfffff, 0x46);   // offsets past the memory wrap inside it
	EXPECT_EQ(cdp1869_get_state()->pram[0x7ff], 0x46);

	cdp1869_out6_bus(0xf523);
	EXPECT_EQ(cdp1869_get_state()->pma, 0x523);
	cdp1869_out7_bus(0x0123);
	EXPECT_EQ(cdp1869_get_state()->hma, 0x120);

	// with cmem, the page memory address counts, 10 bits unless double page
	cdp1869_out5_bus(0x0001);
	cdp1869_pageram_w(0x999, 0x21);
	EXPECT_EQ(cdp1869_get_state()->pram[0x123], 0x21);
	cdp1869_out5_bus(0x0041);
	cdp1869_pageram_w(0x999, 0x22);
	EXPECT_EQ(cdp1869_get_state()->pram[0x523], 0x22);
	EXPECT_EQ(cdp1869_pageram_r(0), 0x22);

	// the character address: the code under the page address, the line, the upper half
	const struct { uint16_t out5; uint32_t offset; uint16_t addr; } cases[] = {
		{ 0x0041, 5, 0x22 * 8 + 5 },             // double page: 9 lines selected (line9 clear)
		{ 0x0041, 8 + 1, 0x22 * 8 + 1 + 0x800 },
		{ 0x0049, 8 + 1, 0x22 * 8 + 1 },         // line9 set, double page: no upper half
		{ 0x0029, 8 + 1, 0x21 * 8 + 1 + 0x800 }, // 16 lines, single page
		{ 0x0009, 8 + 1, 0x21 * 8 + 1 },
	};
	for (const auto &c : cases)
	{
		cdp1869_out5_bus(c.out5);
		EXPECT_EQ(cdp1869_char_address(c.offset), c.addr) << std::hex << c.out5 << " " << c.offset;
	}
	cdp1869_out5_bus(0x0029);
	cdp1869_charram_w(9, 0x5a);
	EXPECT_EQ(cdp1869_get_state()->cram[0x21 * 8 + 1 + 0x800], 0x5a);
	EXPECT_EQ(cdp1869_charram_r(9), 0x5a);
	cdp1869_out5_bus(0x0028);
	cdp1869_charram_w(9, 0x00);
	EXPECT_EQ(cdp1869_get_state()->cram[0x21 * 8 + 1 + 0x800], 0x5a) << "no writes without cmem";
}

TEST_F(Cdp1869Test, ConfigurationRefusesOversizeMemoriesAndCopiesTheRom)
{
	uint8_t *rom = vm.tm.add_region(REGION_GFX1, 16);
	for (int i = 0; i < 16; i++)
		rom[i] = uint8_t(0x80 + i);
	vm.start();
	intf.charrom_region = REGION_GFX1;
	intf.charram_size = 2048;   // more than the region holds: only the region is copied
	cdp1869_configure(&intf);
	EXPECT_EQ(cdp1869_get_state()->cram[15], 0x8f);
	EXPECT_EQ(cdp1869_get_state()->cram[16], 0x00);

	intf.charram_size = 4097;
	EXPECT_FATAL(vm.tm, cdp1869_configure(&intf), "CDP1869 character memory larger than 4096 bytes");
	intf.charram_size = 4096;
	intf.pageram_size = 2049;
	EXPECT_FATAL(vm.tm, cdp1869_configure(&intf), "CDP1869 page memory larger than 2048 bytes");
}

TEST_F(Cdp1869Test, StatesRoundTripAndRefuseBadAddresses)
{
	temp_dir dir("cdp1869");
	start();
	put_char(0x345, 0x77);
	cdp1869_out3_w(0, 0xab);
	cdp1869_out7_bus(0x124);
	const std::string path = dir.file("good.sta");
	ASSERT_TRUE(save_state_file(path));
	put_char(0x345, 0x00);
	cdp1869_out3_w(0, 0x00);
	cdp1869_out7_bus(0);
	ASSERT_TRUE(load_state_file(path));
	EXPECT_EQ(cdp1869_get_state()->pram[0x345], 0x77);
	EXPECT_EQ(cdp1869_get_state()->bkg, 3);
	EXPECT_EQ(cdp1869_get_state()->cfc, 1);
	EXPECT_EQ(cdp1869_get_state()->hma, 0x124);

	std::vector<uint8_t> good;
	ASSERT_TRUE(read_file(path, good));
	for (const char *item : { "cdp1869.pma", "cdp1869.hma", "cdp1869.bkg", "cdp1869.pramsize" })
	{
		std::vector<uint8_t> bad = good;
		const state_item_place place = state_item_find(std::string("0/cdp1869/0/") + item);
		ASSERT_TRUE(place.found) << item;
		bad[place.offset + place.size - 1] = 0x7f;
		bad[place.offset] |= 0x08;
		const std::string badpath = dir.file("bad.sta");
		ASSERT_TRUE(write_file(badpath, bad));
		EXPECT_FALSE(load_state_file(badpath)) << item;
	}
}

// Outputs 4 and 5 program the tone and noise of the chip's sound half.
TEST(Cdp1869Sound, OutputsReachTheToneGenerator)
{
	sound_harness h;
	h.add_chip(SOUND_CDP1869, 5626000);
	h.start();
	auto peak = [&] {
		h.clear_output();
		h.run_samples(2000);
		int32_t m = 0;
		for (int32_t s : h.output(0))
			m = std::max(m, s < 0 ? -s : s);
		return m;
	};
	cdp1869_out4_bus(uint16_t((10 << 8) | (7 << 4) | 8));   // divisor 10, range 7, amplitude 8, on
	const int32_t on = peak();
	EXPECT_GT(on, 0);
	cdp1869_out4_bus(uint16_t((10 << 8) | 0x80 | (7 << 4) | 8));   // tone off
	EXPECT_EQ(peak(), 0);
	cdp1869_out4_bus(uint16_t((10 << 8) | (7 << 4) | 4));
	EXPECT_LT(peak(), on);
	cdp1869_out5_bus(0x8f00);   // noise settings are accepted
	h.stop();
}

// A page of text in each standard: every character its own code, patterns from a
// formula, colours from the code, the luminance table in the lower half.
class Cdp1869Golden : public Cdp1869Test, public ::testing::WithParamInterface<int> {};

TEST_P(Cdp1869Golden, TextPage)
{
	intf.pal_ntsc = GetParam();
	intf.get_colour_bits = [](uint8_t, uint16_t cramaddr, uint16_t) -> uint8_t { return uint8_t(1 + (cramaddr >> 3) % 7); };
	start();
	for (int a = 0; a < 2048; a++)
		put_char(uint16_t(a), uint8_t(a * 5));
	for (int code = 0; code < 256; code++)
		for (int line = 0; line < 8; line++)
			put_pattern(uint8_t(code), line, uint8_t((code >> (line & 3)) ^ (line * 9)));
	cdp1869_out3_w(0, 0x80 | 0x20 | 0x04);   // 40 columns, colour format 1, background 4
	cdp1869_out5_bus(0x0088);
	cdp1869_out7_bus(0x10);
	rectangle upper = { 0, 359, 0, 155 };
	draw(upper);
	cdp1869_out3_w(0, 0x80 | 0x08 | 0x02);   // the luminance table below
	rectangle lower = { 0, 359, 156, 311 };
	cdp1869_video_update(&vm.tm.machine, 0, screen, &lower);
	EXPECT_TRUE(matches_golden(GetParam() == CDP1869_PAL ? "cdp1869_pal" : "cdp1869_ntsc", screen, vm.tm.machine.palette_object));
}

INSTANTIATE_TEST_SUITE_P(Standards, Cdp1869Golden, ::testing::Values(CDP1869_NTSC, CDP1869_PAL));

} // namespace

namespace {

// Whatever the program writes and whatever the clip, drawing stays inside the memories
// and the bitmap.
TEST_F(Cdp1869Test, RandomSettingsAndClipsStayInside)
{
	intf.pageram_size = 300;
	start();
	test_random rnd(3);
	for (int i = 0; i < 200; i++)
	{
		cdp1869_out3_w(0, uint8_t(rnd.next()) & 0xef);
		cdp1869_out5_bus(uint16_t(rnd.next()));
		cdp1869_out6_bus(uint16_t(rnd.next()));
		cdp1869_out7_bus(uint16_t(rnd.next()));
		cdp1869_pageram_w(rnd.next(), uint8_t(rnd.next()));
		cdp1869_charram_w(rnd.next(), uint8_t(rnd.next()));
		const int x = int(rnd.below(500)) - 100, y = int(rnd.below(500)) - 100;
		draw({ x, x + int(rnd.below(400)), y, y + int(rnd.below(400)) });
	}
	SUCCEED();
}

} // namespace
