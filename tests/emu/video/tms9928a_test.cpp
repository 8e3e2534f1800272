#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "statefile.h"
#include "statemachine.h"
#include "tempdir.h"
#include "video/tms9928a.h"
#include "golden.h"
#include "videotest.h"

namespace {

class Tms9928aTest : public ::testing::Test
{
protected:
	static Tms9928aTest *self;
	video_machine vm;
	TMS9928A_interface intf = { TMS99x8A, 16384, 15, 27, nullptr };
	std::vector<int> int_calls;
	bitmap *screen = nullptr;

	void SetUp() override { self = this; }
	void TearDown() override
	{
		if (screen != nullptr)
			bitmap_free(screen);
		vm.stop();
	}

	void start(bool with_callback = false)
	{
		machine_config_tms9928a(&vm.tm.config);
		vm.tm.config.screen[0].defstate.refresh = ATTOS_PER_SECOND / 60;
		vm.tm.machine.screens[0] = vm.tm.config.screen[0].defstate;
		if (with_callback)
			intf.int_callback = [](int state) { self->int_calls.push_back(state); };
		vm.start();
		TMS9928A_configure(&intf);
		vm.tm.config.video_start(&vm.tm.machine);
		screen = bitmap_alloc(286, vm.tm.machine.screens[0].height, BITMAP_FORMAT_INDEXED16);
	}

	static void control(uint8_t a, uint8_t b)
	{
		TMS9928A_register_w(0, a);
		TMS9928A_register_w(0, b);
	}
	static void reg(int r, uint8_t v) { control(v, uint8_t(0x80 | r)); }
	static void write_at(int addr, const std::vector<uint8_t> &bytes)
	{
		control(uint8_t(addr & 0xff), uint8_t(0x40 | ((addr >> 8) & 0x3f)));
		for (uint8_t b : bytes)
			TMS9928A_vram_w(0, b);
	}
	static void fill_at(int addr, int count, uint8_t value) { write_at(addr, std::vector<uint8_t>(count, value)); }

	void draw()
	{
		rectangle clip = { 0, screen->width - 1, 0, screen->height - 1 };
		bitmap_fill(screen, nullptr, 0xffff);
		TMS9928A_video_update(&vm.tm.machine, 0, screen, &clip);
	}
	// Colour number at a picture position (the screen bitmap holds palette indexes).
	int pic(int x, int y) const { return *BITMAP_ADDR16(screen, y + TMS9928A_get_state()->border_top, x + 15); }
	int at(int x, int y) const { return *BITMAP_ADDR16(screen, y, x); }
	uint32_t palette_colour(int entry) const { return palette_entry_get_color(vm.tm.machine.palette_object, entry) & 0xffffff; }
};
Tms9928aTest *Tms9928aTest::self;

TEST_F(Tms9928aTest, ControlPortSetsAddressesAndRegisters)
{
	start();
	write_at(0, { 0x11, 0x22, 0x33 });
	control(0x00, 0x40);   // write address: no read-ahead
	EXPECT_EQ(TMS9928A_get_state()->Addr, 0);
	control(0x00, 0x00);   // read address: the byte at 0 is read ahead
	EXPECT_EQ(TMS9928A_get_state()->Addr, 1);
	EXPECT_EQ(TMS9928A_get_state()->ReadAhead, 0x11);
	EXPECT_EQ(TMS9928A_vram_r(0), 0x11);
	EXPECT_EQ(TMS9928A_vram_r(0), 0x22);
	EXPECT_EQ(TMS9928A_vram_r(0), 0x33);

	control(0xf1, 0x87);
	EXPECT_EQ(TMS9928A_get_state()->Regs[7], 0xf1);
	control(0x2e, 0xc7);   // bit 6 plays no part in register writes
	EXPECT_EQ(TMS9928A_get_state()->Regs[7], 0x2e);

	const uint8_t masks[8] = { 0x03, 0xfb, 0x0f, 0xff, 0x07, 0x7f, 0x07, 0xff };
	for (int r = 0; r < 8; r++)
	{
		reg(r, 0xff);
		EXPECT_EQ(TMS9928A_get_state()->Regs[r], masks[r]) << "register " << r;
	}
	EXPECT_NE(vm.tm.log.find("TMS9928A: Reg 1 = fbh"), std::string::npos);
	EXPECT_NE(vm.tm.log.find("TMS9928A: Mode 1+2+3 (BOGUS)"), std::string::npos);

	// a vram access between the two bytes starts a new pair
	TMS9928A_register_w(0, 0x55);
	TMS9928A_vram_r(0);
	control(0x34, 0x41);
	EXPECT_EQ(TMS9928A_get_state()->Addr, 0x134);
}

TEST_F(Tms9928aTest, AddressesWrapAtTheMemorySize)
{
	intf.vram_size = 8192;
	start();
	control(0xff, 0x7f);
	EXPECT_EQ(TMS9928A_get_state()->Addr, 0x1fff);
	TMS9928A_vram_w(0, 0xab);
	EXPECT_EQ(TMS9928A_get_state()->vMem[0x1fff], 0xab);
	EXPECT_EQ(TMS9928A_get_state()->Addr, 0);
	// every table base stays inside the memory
	for (int r = 2; r <= 6; r++)
		reg(r, 0xff);
	const TMS9928A_state *s = TMS9928A_get_state();
	for (int base : { s->name_base, s->colour_base, s->pattern_base, s->sprite_attr_base, s->sprite_pattern_base })
		EXPECT_LT(base, 8192);
}

TEST_F(Tms9928aTest, OtherMemorySizesStopTheVideoStart)
{
	intf.vram_size = 5000;
	machine_config_tms9928a(&vm.tm.config);
	vm.tm.config.screen[0].defstate.refresh = ATTOS_PER_SECOND / 60;
	vm.tm.machine.screens[0] = vm.tm.config.screen[0].defstate;
	vm.start();
	TMS9928A_configure(&intf);
	EXPECT_FATAL(vm.tm, TMS9928A_video_start(&vm.tm.machine), "4, 8 or 16 kB vram please");
}

TEST_F(Tms9928aTest, StatusAndFrameInterrupt)
{
	start(true);
	EXPECT_EQ(TMS9928A_interrupt(), 0) << "interrupts disabled";
	EXPECT_TRUE(int_calls.empty());
	// enabling while the frame flag is set raises the output at once
	reg(1, 0x20);
	ASSERT_EQ(int_calls, std::vector<int>{ 1 });
	EXPECT_EQ(TMS9928A_register_r(0), 0x80);
	EXPECT_EQ(int_calls, (std::vector<int>{ 1, 0 }));
	EXPECT_EQ(TMS9928A_register_r(0), 0x1f);

	EXPECT_EQ(TMS9928A_interrupt(), 1);
	EXPECT_EQ(TMS9928A_interrupt(), 1);
	EXPECT_EQ(int_calls, (std::vector<int>{ 1, 0, 1 })) << "a second frame without a status read calls nothing";
	// a status read between the two control bytes starts a new pair
	TMS9928A_register_w(0, 0x12);
	TMS9928A_register_r(0);
	EXPECT_EQ(int_calls.back(), 0);
	EXPECT_FALSE(TMS9928A_get_state()->latch);
}

// The palette entry 0 shows the backdrop; colour 0 in register 7 shows as colour 1.
TEST_F(Tms9928aTest, DisplayOffShowsTheBackdrop)
{
	start();
	reg(7, 0x00);
	draw();
	EXPECT_EQ(palette_colour(0), TMS9928A_palette[1]);
	for (int y : { 0, 100, 242 })
		for (int x : { 0, 140, 285 })
			EXPECT_EQ(at(x, y), 1);
	reg(7, 0x04);
	draw();
	EXPECT_EQ(palette_colour(0), TMS9928A_palette[4]);
	EXPECT_EQ(at(100, 100), 4);
}

TEST_F(Tms9928aTest, ScreenKeepsTheBordersOfTheModel)
{
	intf.model = TMS9929A;
	intf.border_y = 100;
	start();
	EXPECT_EQ(vm.tm.machine.screens[0].height, 294);
	const rectangle *vis = TMS9928A_get_visible_area();
	EXPECT_EQ(vis->min_x, 0);
	EXPECT_EQ(vis->max_x, 285);
	EXPECT_EQ(vis->min_y, 0);
	EXPECT_EQ(vis->max_y, 293);

	reg(1, 0x40);
	reg(7, 0x0d);
	draw();
	EXPECT_EQ(at(0, 0), 13);
	EXPECT_EQ(at(285, 50), 13);
	EXPECT_EQ(at(14, 51), 13);
	EXPECT_EQ(at(271, 242), 13);
	EXPECT_EQ(at(100, 243), 13);
	EXPECT_EQ(at(100, 293), 13);
}

// One case per mode: registers, memory contents, and pixels of the picture with the
// colour the mode's addressing gives them.
struct probe
{
	int x, y, colour;
};
struct mode_case
{
	const char *name;
	std::vector<std::pair<int, uint8_t>> regs;
	std::vector<std::pair<int, std::vector<uint8_t>>> memory;
	std::vector<probe> probes;
};

class Tms9928aModes : public Tms9928aTest, public ::testing::WithParamInterface<mode_case> {};

TEST_P(Tms9928aModes, DrawsThePicture)
{
	start();
	const mode_case &c = GetParam();
	for (const auto &[r, v] : c.regs)
		reg(r, v);
	for (const auto &[addr, bytes] : c.memory)
		write_at(addr, bytes);
	draw();
	for (const probe &p : c.probes)
		EXPECT_EQ(pic(p.x, p.y), p.colour) << c.name << " at " << p.x << "," << p.y;
}

const mode_case mode_cases[] = {
	// names at 0x1800, colours at 0x2000 (one per 8 names), patterns at 0x0000
	{ "graphic 1",
	  { { 0, 0x00 }, { 1, 0x40 }, { 2, 0x06 }, { 3, 0x80 }, { 4, 0x00 }, { 7, 0x05 } },
	  { { 0x1800 + 33, { 9 } },                         // row 1, column 1: name 9
	    { 0x2000 + 1, { 0xa3 } },                       // names 8-15: fg 10, bg 3
	    { 9 * 8 + 2, { 0xc1 } },                        // line 2 of name 9
	    { 0x2000, { 0x6e } } },                         // names 0-7
	  { { 8, 10, 10 }, { 9, 10, 10 }, { 10, 10, 3 }, { 15, 10, 10 }, { 8, 9, 3 }, { 0, 0, 14 }, { 16, 10, 14 } } },
	{ "text 1",
	  { { 0, 0x00 }, { 1, 0x50 }, { 2, 0x02 }, { 4, 0x02 }, { 7, 0xf4 } },
	  { { 0x0800 + 40 * 2 + 3, { 7 } },                 // row 2, column 3: name 7
	    { 0x1000 + 7 * 8 + 5, { 0xa4 } } },             // line 5 of name 7: 101001(00)
	  { { 8 + 18 + 0, 21, 15 }, { 8 + 18 + 1, 21, 4 }, { 8 + 18 + 2, 21, 15 }, { 8 + 18 + 5, 21, 15 },
	    { 8 + 18 + 6, 21, 4 }, { 3, 21, 4 }, { 250, 21, 4 } } },
	// Graphic 2: patterns at 0, colours at 0x2000, full masks; row 9 is in the second third
	{ "graphic 2",
	  { { 0, 0x02 }, { 1, 0x40 }, { 2, 0x06 }, { 3, 0xff }, { 4, 0x03 }, { 7, 0x01 } },
	  { { 0x1800 + 9 * 32 + 4, { 0x05 } },
	    { (0x105) * 8 + 3, { 0x81 } },
	    { 0x2000 + 0x105 * 8 + 3, { 0x2c } } },
	  { { 32, 75, 2 }, { 33, 75, 12 }, { 39, 75, 2 }, { 32, 74, 0 } } },
	// with colour register 0x9f only the names' low seven bits pick colours (mask 0xff)
	{ "graphic 2 masks",
	  { { 0, 0x02 }, { 1, 0x40 }, { 2, 0x06 }, { 3, 0x9f }, { 4, 0x00 }, { 7, 0x01 } },
	  { { 0x1800 + 17 * 32, { 0x05 } },                 // row 17: third third, n = 0x205
	    { 0x05 * 8 + 1, { 0xf0 } },                     // pattern mask 0x0ff: pattern 0x05
	    { 0x2000 + 0x05 * 8 + 1, { 0x7b } } },          // colour mask 0x0ff: colour 0x05
	  { { 0, 137, 7 }, { 3, 137, 7 }, { 4, 137, 11 } } },
	{ "multicolour",
	  { { 0, 0x00 }, { 1, 0x48 }, { 2, 0x06 }, { 4, 0x00 }, { 7, 0x01 } },
	  { { 0x1800 + 5 * 32 + 2, { 3 } },                 // row 5, column 2: name 3
	    { 3 * 8 + (5 & 3) * 2, { 0x9c, 0x6d } } },
	  { { 16, 40, 9 }, { 19, 43, 9 }, { 20, 40, 12 }, { 16, 44, 6 }, { 23, 47, 13 } } },
	{ "text 1 variation",
	  { { 0, 0x02 }, { 1, 0x50 }, { 2, 0x0e }, { 3, 0x00 }, { 4, 0x03 }, { 7, 0x61 } },
	  { { 0x3800 + 40 * 9, { 0x22 } },                  // row 9: pattern (1 << 8 | 0x22) AND 0x307
	    { ((0x122 & 0x307) * 8) + 1, { 0x80 } } },
	  { { 8, 73, 6 }, { 9, 73, 1 } } },
	{ "multicolour variation",
	  { { 0, 0x02 }, { 1, 0x48 }, { 2, 0x06 }, { 3, 0x7f }, { 4, 0x03 }, { 7, 0x01 } },
	  { { 0x1800 + 9 * 32 + 1, { 0x10 } },              // row 9: (0x10 + 256 + 2) AND 0x3ff
	    { 0x112 * 8, { 0x4e, 0x35 } } },
	  { { 8, 72, 4 }, { 12, 75, 14 }, { 8, 76, 3 }, { 15, 79, 5 } } },
	{ "bogus",
	  { { 0, 0x00 }, { 1, 0x58 }, { 7, 0x8a } },
	  {},
	  { { 7, 0, 10 }, { 8, 0, 8 }, { 11, 100, 8 }, { 12, 100, 10 }, { 13, 0, 10 }, { 14, 0, 8 }, { 248, 191, 10 } } },
};

INSTANTIATE_TEST_SUITE_P(AllModes, Tms9928aModes, ::testing::ValuesIn(mode_cases));

TEST_F(Tms9928aTest, OlderModelsIgnoreTheGraphic2BitInModeSelection)
{
	intf.model = TMS99x8;
	start();
	reg(0, 0x02);
	reg(1, 0x40);
	reg(2, 0x06);
	reg(3, 0xff);
	reg(4, 0x03);
	write_at(0x1800, { 0x01 });
	write_at(0x2000, { 0x5c });      // graphic 1 colour of names 0-7
	write_at(0x0008, { 0xff });      // pattern of name 1, line 0
	draw();
	EXPECT_EQ(pic(0, 0), 5);
}

class Tms9928aSprites : public Tms9928aTest
{
protected:
	// Graphic 1, sprite attributes at 0x1b00, patterns at 0x3800.
	void setup(uint8_t r1)
	{
		start();
		reg(1, r1);
		reg(2, 0x06);
		reg(5, 0x36);
		reg(6, 0x07);
		reg(7, 0x01);
		fill_at(0x3800, 32, 0xff);   // pattern 0: solid
	}
	static void sprite(int n, uint8_t y, uint8_t x, uint8_t pattern, uint8_t flags)
	{
		write_at(0x1b00 + 4 * n, { y, x, pattern, flags });
	}
};

TEST_F(Tms9928aSprites, PositionsAndTheEndMarker)
{
	setup(0x40);
	sprite(0, 0xff, 10, 0, 0x02);    // top line 0
	sprite(1, 49, 100, 0, 0x83);     // early clock: 32 pixels left; top line 50
	sprite(2, 0xd0, 200, 0, 0x04);   // ends the list
	sprite(3, 20, 200, 0, 0x05);
	draw();
	EXPECT_EQ(pic(10, 0), 2);
	EXPECT_EQ(pic(17, 7), 2);
	EXPECT_EQ(pic(18, 0), 0);
	EXPECT_EQ(pic(10, 8), 0);
	EXPECT_EQ(pic(68, 50), 3);
	EXPECT_EQ(pic(100, 50), 0);
	EXPECT_EQ(pic(200, 1), 0);
	EXPECT_EQ(pic(200, 21), 0);
	EXPECT_EQ(TMS9928A_get_state()->StatusReg, 0x80 | 2);
}

TEST_F(Tms9928aSprites, MagnifiedLargeSpriteReachesLineZeroFromAbove)
{
	setup(0x43);
	sprite(0, 0xe0, 40, 0, 0x06);   // top line -31
	sprite(1, 0xd0, 0, 0, 0);
	draw();
	EXPECT_EQ(pic(40, 0), 6);
	EXPECT_EQ(pic(40 + 31, 0), 6);
	EXPECT_EQ(pic(40 + 32, 0), 0);
	EXPECT_EQ(pic(40, 1), 0);
}

// Six sprites on line 60: the fifth and sixth are hidden there while the limit is on.
TEST_F(Tms9928aSprites, FifthSpriteOnALine)
{
	for (int limit : { 1, 0 })
	{
		SCOPED_TRACE(limit);
		if (limit == 1)
			setup(0x40);
		TMS9928A_set_sprite_limit(limit);
		for (int n = 0; n < 6; n++)
			sprite(n, 59, uint8_t(20 * n), 0, uint8_t(2 + n));
		sprite(6, 0xd0, 0, 0, 0);
		draw();
		EXPECT_EQ(pic(80, 60), limit ? 0 : 6);
		EXPECT_EQ(pic(100, 60), limit ? 0 : 7);
		EXPECT_EQ(pic(60, 60), 5);
		EXPECT_EQ(TMS9928A_get_state()->StatusReg, 0x80 | 0x40 | 4);
	}
}

TEST_F(Tms9928aSprites, TransparentSpritesStillCollideAndLowerNumbersWin)
{
	setup(0x40);
	sprite(0, 99, 50, 0, 0x00);
	sprite(1, 103, 54, 0, 0x00);
	sprite(2, 0xd0, 0, 0, 0);
	draw();
	EXPECT_EQ(pic(54, 104), 0);
	EXPECT_EQ(TMS9928A_get_state()->StatusReg & 0x20, 0x20);

	sprite(0, 99, 50, 0, 0x08);
	sprite(1, 103, 54, 0, 0x09);
	draw();
	EXPECT_EQ(pic(54, 104), 8);
	EXPECT_EQ(pic(60, 108), 9);

	sprite(1, 120, 54, 0, 0x09);
	draw();
	EXPECT_EQ(TMS9928A_get_state()->StatusReg & 0x20, 0);
}

TEST_F(Tms9928aSprites, WithoutABitmapOnlyTheStatusIsComputed)
{
	setup(0x40);
	sprite(0, 99, 50, 0, 0x02);
	sprite(1, 99, 52, 0, 0x03);
	sprite(2, 0xd0, 0, 0, 0);
	TMS9928A_sprites(&vm.tm.machine, nullptr, nullptr);
	EXPECT_EQ(TMS9928A_get_state()->StatusReg, 0x80 | 0x20 | 2);
	// all 32 sprites without an end marker: the number is 31
	for (int n = 2; n < 32; n++)
		sprite(n, 0xc0, 0, 0, 0);
	TMS9928A_sprites(&vm.tm.machine, nullptr, nullptr);
	EXPECT_EQ(TMS9928A_get_state()->StatusReg & 0x5f, 31);
}

TEST_F(Tms9928aTest, StatesRoundTripAndRefuseAnAddressPastTheMemory)
{
	intf.vram_size = 4096;
	temp_dir dir("tms9928a");
	start();
	reg(1, 0x60);
	reg(2, 0x03);
	write_at(0x123, { 1, 2, 3 });
	TMS9928A_register_w(0, 0x77);   // half a pair
	const std::string path = dir.file("good.sta");
	ASSERT_TRUE(save_state_file(path));

	TMS9928A_register_r(0);   // ends the half pair
	write_at(0x123, { 9, 9, 9 });
	reg(1, 0x00);
	reg(2, 0x05);
	ASSERT_TRUE(load_state_file(path));
	TMS9928A_post_load();
	const TMS9928A_state *s = TMS9928A_get_state();
	EXPECT_EQ(s->Regs[1], 0x60);
	EXPECT_EQ(s->name_base, 0x0c00);
	EXPECT_EQ(s->vMem[0x124], 2);
	EXPECT_EQ(s->Addr, 0x126);
	EXPECT_EQ(s->latch, 1);
	EXPECT_EQ(s->FirstByte, 0x77);

	std::vector<uint8_t> good;
	ASSERT_TRUE(read_file(path, good));
	for (const char *item : { "tms.Addr", "tms.Regs[4]", "tms.latch" })
	{
		std::vector<uint8_t> bad = good;
		const state_item_place place = state_item_find(std::string("0/tms9928a/0/") + item);
		ASSERT_TRUE(place.found) << item;
		bad[place.offset] = 0xf0;
		bad[place.offset + place.size - 1] |= 0x10;
		const std::string badpath = dir.file("bad.sta");
		ASSERT_TRUE(write_file(badpath, bad));
		EXPECT_FALSE(load_state_file(badpath)) << item;
	}
	EXPECT_EQ(TMS9928A_get_state()->Addr, 0x126);
}

TEST_F(Tms9928aTest, ASecondRunStartsClean)
{
	start();
	reg(7, 0x44);
	write_at(0x10, { 0xaa });
	vm.stop();
	bitmap_free(screen);
	screen = nullptr;
	{
		video_machine second;
		machine_config_tms9928a(&second.tm.config);
		second.tm.config.screen[0].defstate.refresh = ATTOS_PER_SECOND / 60;
		second.tm.machine.screens[0] = second.tm.config.screen[0].defstate;
		second.start();
		TMS9928A_configure(&intf);
		TMS9928A_video_start(&second.tm.machine);
		EXPECT_EQ(TMS9928A_get_state()->Regs[7], 0);
		EXPECT_EQ(TMS9928A_get_state()->vMem[0x10], 0);
	}
}

} // namespace

namespace {

// Whole pictures of each mode against golden PNGs: memory filled from a formula,
// the mode's bits set, eight 16 x 16 sprites on top.
class Tms9928aGolden : public Tms9928aTest, public ::testing::WithParamInterface<int> {};

TEST_P(Tms9928aGolden, ModePicture)
{
	const int mode = GetParam();
	start();
	const int m1 = mode & 1, m3 = (mode >> 1) & 1, m2 = (mode >> 2) & 1;
	control(0x00, 0x40);
	for (int i = 0; i < 16384; i++)
		TMS9928A_vram_w(0, uint8_t((i * 7) ^ (i >> 5) ^ ((i & 0x300) ? 0x0f : 0xf0)));
	const uint8_t regs[8] = { uint8_t(m3 << 1), uint8_t(0x42 | (m1 << 4) | (m2 << 3)), 0x0e, 0xff, 0x03, 0x76, 0x03, 0xf4 };
	for (int r = 0; r < 8; r++)
		reg(r, regs[r]);
	for (int n = 0; n < 8; n++)
		write_at(0x3b00 + 4 * n, { uint8_t(n * 23 + 5), uint8_t(n * 29 + 3), uint8_t(n * 4), uint8_t(n == 3 ? 0x88 : n + 2) });
	write_at(0x3b00 + 32, { 0xd0 });
	draw();
	EXPECT_TRUE(matches_golden("tms9928a_mode" + std::to_string(mode), screen, vm.tm.machine.palette_object));
}

INSTANTIATE_TEST_SUITE_P(EightModes, Tms9928aGolden, ::testing::Range(0, 8));

} // namespace

namespace {

// Whatever the program writes, every access stays inside a 4 KB memory.
TEST_F(Tms9928aTest, RandomPortTrafficStaysInsideTheMemory)
{
	intf.vram_size = 4096;
	start();
	test_random rnd(5);
	for (int frame = 0; frame < 60; frame++)
	{
		for (int i = 0; i < 300; i++)
		{
			const uint8_t data = uint8_t(rnd.next());
			switch (rnd.below(4))
			{
				case 0: TMS9928A_register_w(0, data); break;
				case 1: TMS9928A_vram_w(0, data); break;
				case 2: TMS9928A_vram_r(0); break;
				default: if (rnd.below(8) == 0) TMS9928A_register_r(0); break;
			}
		}
		draw();
		TMS9928A_interrupt();
		const TMS9928A_state *s = TMS9928A_get_state();
		ASSERT_GE(s->Addr, 0);
		ASSERT_LT(s->Addr, 4096);
		for (int base : { s->name_base, s->colour_base, s->pattern_base, s->sprite_attr_base, s->sprite_pattern_base })
			ASSERT_LT(base, 4096);
	}
}

} // namespace

namespace {

// On frames that are not drawn the interrupt still runs the sprite pass, so a program
// polling the collision bit sees it.
TEST_F(Tms9928aSprites, SkippedFramesStillComputeTheStatus)
{
	setup(0x40);
	sprite(0, 99, 50, 0, 0x02);
	sprite(1, 99, 52, 0, 0x03);
	sprite(2, 0xd0, 0, 0, 0);
	const int throttle = video_get_throttle();
	video_set_throttle(0);

	TMS9928A_register_r(0);
	ASSERT_FALSE(video_skip_this_frame());
	TMS9928A_interrupt();
	EXPECT_EQ(TMS9928A_get_state()->StatusReg, 0x80 | 0x1f) << "a drawn frame leaves the sprites to the update";

	video_set_fastforward(1);
	video_frame_update(0);
	const bool skipping = video_skip_this_frame();
	TMS9928A_register_r(0);
	TMS9928A_interrupt();
	video_set_fastforward(0);
	while (video_skip_this_frame())
		video_frame_update(0);
	video_set_throttle(throttle);
	ASSERT_TRUE(skipping);
	EXPECT_EQ(TMS9928A_get_state()->StatusReg, 0x80 | 0x20 | 2);
}

} // namespace
