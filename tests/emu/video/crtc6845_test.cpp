#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "golden.h"
#include "statefile.h"
#include "statemachine.h"
#include "tempdir.h"
#include "timer.h"
#include "video/crtc6845.h"
#include "videotest.h"

namespace {

constexpr attoseconds_t US = ATTOS_PER_SECOND / 1000000;

struct row_call
{
	uint16_t ma;
	uint8_t ra;
	uint16_t y;
	uint8_t count;
};

class Crtc6845Test : public ::testing::Test
{
protected:
	static Crtc6845Test *self;
	video_machine vm;
	crtc6845_interface intf = {};
	std::vector<row_call> rows;
	std::vector<std::tuple<int, int, int>> enables;   // value, vpos, hpos
	int begins = 0;
	int ends = 0;

	void SetUp() override
	{
		self = this;
		vm.add_screen(0, 640, 480, { 0, 639, 0, 479 }, 16000 * US, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 16;
		intf.scrnum = 0;
		intf.clock = 1000000;
		intf.hpixels_per_column = 8;
		intf.begin_update = [](running_machine *, int, bitmap *, const rectangle *) -> void * {
			self->begins++;
			return self;
		};
		intf.update_row = [](bitmap *, const rectangle *, uint16_t ma, uint8_t ra, uint16_t y, uint8_t count, void *param) {
			EXPECT_EQ(param, self);
			self->rows.push_back({ ma, ra, y, count });
		};
		intf.end_update = [](bitmap *, const rectangle *, void *) { self->ends++; };
	}

	void start(bool with_enable = false)
	{
		if (with_enable)
			intf.display_enable_changed = [](int on) {
				self->enables.emplace_back(on, video_screen_get_vpos(0), video_screen_get_hpos(0));
			};
		vm.start();
		crtc6845_config(&intf);
	}

	static void reg(uint8_t r, uint8_t v)
	{
		crtc6845_address_w(0, r);
		crtc6845_register_w(0, v);
	}

	// 64 x 32 character clocks of 8 x 8 pixels, 40 x 25 shown: a 512 x 256 screen.
	static void program_512x256()
	{
		const uint8_t values[][2] = { { 0, 63 }, { 1, 40 }, { 4, 31 }, { 5, 0 }, { 6, 25 }, { 9, 7 } };
		for (const auto &v : values)
			reg(v[0], v[1]);
	}

	static void advance(attoseconds_t delta)
	{
		timer_advance_to(attotime_add_attoseconds(timer_get_time(), delta));
	}

	uint32_t update(int min_y, int max_y)
	{
		rectangle clip = { 0, 511, min_y, max_y };
		return crtc6845_update(&vm.tm.machine, 0, nullptr, &clip);
	}
};
Crtc6845Test *Crtc6845Test::self;

TEST_F(Crtc6845Test, RegistersConfigureTheScreen)
{
	start();
	program_512x256();
	const screen_state &s = vm.tm.machine.screens[0];
	EXPECT_EQ(s.width, 512);
	EXPECT_EQ(s.height, 256);
	EXPECT_EQ(s.visarea.min_x, 0);
	EXPECT_EQ(s.visarea.max_x, 319);
	EXPECT_EQ(s.visarea.min_y, 0);
	EXPECT_EQ(s.visarea.max_y, 199);
	EXPECT_EQ(s.refresh, 64 * 256 * US);
	EXPECT_TRUE(crtc6845_get_state()->has_valid_parameters);
}

TEST_F(Crtc6845Test, ZeroDisplayWidthLeavesTheScreenAndDrawsNothing)
{
	start();
	update(0, 7);
	EXPECT_TRUE(rows.empty()) << "no valid parameters yet";
	program_512x256();
	reg(1, 0);
	const screen_state &s = vm.tm.machine.screens[0];
	EXPECT_FALSE(crtc6845_get_state()->has_valid_parameters);
	EXPECT_EQ(s.width, 512);
	EXPECT_EQ(s.visarea.max_x, 319);
	EXPECT_EQ(update(0, 50), 0u);
	EXPECT_TRUE(rows.empty());
	EXPECT_EQ(begins, 0);
}

TEST_F(Crtc6845Test, WritesKeepTheRegistersBits)
{
	start();
	const uint8_t crtc6845_state::*fields[12] = {
		&crtc6845_state::horiz_total, &crtc6845_state::horiz_disp, &crtc6845_state::horiz_sync_pos,
		&crtc6845_state::sync_width, &crtc6845_state::vert_total, &crtc6845_state::vert_total_adj,
		&crtc6845_state::vert_disp, &crtc6845_state::vert_sync_pos, &crtc6845_state::intl_skew,
		&crtc6845_state::max_ras_addr, &crtc6845_state::cursor_start_ras, &crtc6845_state::cursor_end_ras,
	};
	const uint8_t kept[12] = { 0xff, 0xff, 0xff, 0x0f, 0x7f, 0x1f, 0x7f, 0x7f, 0x03, 0x1f, 0x7f, 0x1f };
	for (int r = 0; r < 12; r++)
	{
		reg(uint8_t(r), 0xff);
		EXPECT_EQ(crtc6845_get_state()->*fields[r], kept[r]) << "register " << r;
	}
	reg(12, 0xff);
	EXPECT_EQ(crtc6845_get_state()->start_addr, 0x3f00);
	reg(13, 0x12);
	EXPECT_EQ(crtc6845_get_state()->start_addr, 0x3f12);
	reg(14, 0xe5);
	reg(15, 0x67);
	EXPECT_EQ(crtc6845_get_state()->cursor, 0x2567);

	const struct { uint8_t latch; uint8_t value; } reads[] = {
		{ 14, 0x25 }, { 15, 0x67 }, { 16, 0x00 }, { 17, 0x00 }, { 0, 0xff }, { 13, 0xff }, { 21, 0xff },
	};
	for (const auto &r : reads)
	{
		crtc6845_address_w(0, r.latch);
		EXPECT_EQ(crtc6845_register_r(0), r.value) << "latch " << int(r.latch);
	}

	// the latch keeps five bits: 0x35 selects register 21, which takes nothing
	crtc6845_state before = *crtc6845_get_state();
	crtc6845_address_w(0, 0x35);
	EXPECT_EQ(crtc6845_get_state()->address_latch, 21);
	crtc6845_register_w(0, 0x55);
	EXPECT_EQ(crtc6845_register_r(0), 0xff);
	EXPECT_EQ(crtc6845_get_state()->cursor, before.cursor);
	EXPECT_EQ(crtc6845_get_state()->start_addr, before.start_addr);
	// 0x2e selects register 14
	crtc6845_address_w(0, 0x2e);
	EXPECT_EQ(crtc6845_register_r(0), 0x25);
}

TEST_F(Crtc6845Test, UpdatesWalkTheRowsAndContinueAcrossPartialUpdates)
{
	start();
	program_512x256();
	reg(12, 0x01);
	reg(13, 0x00);
	update(0, 99);
	ASSERT_EQ(rows.size(), 100u);
	EXPECT_EQ(begins, 1);
	EXPECT_EQ(ends, 1);
	for (int y = 0; y < 100; y++)
	{
		EXPECT_EQ(rows[y].y, y);
		EXPECT_EQ(rows[y].ra, y % 8);
		EXPECT_EQ(rows[y].ma, 0x100 + 40 * (y / 8)) << "line " << y;
		EXPECT_EQ(rows[y].count, 40);
	}
	// a partial update from line 100 goes on from the address reached, not the start
	rows.clear();
	update(100, 103);
	ASSERT_EQ(rows.size(), 4u);
	EXPECT_EQ(rows[0].ma, 0x100 + 40 * 12);
	EXPECT_EQ(rows[0].ra, 4);
	// a new frame starts over
	rows.clear();
	update(0, 0);
	EXPECT_EQ(rows[0].ma, 0x100);

	// the address wraps at 14 bits
	reg(12, 0x3f);
	reg(13, 0xf0);
	rows.clear();
	update(0, 8);
	EXPECT_EQ(rows[8].ma, (0x3ff0 + 40) & 0x3fff);
}

TEST_F(Crtc6845Test, BeamAddressesFollowThePosition)
{
	start();
	program_512x256();
	reg(12, 0x02);
	reg(13, 0x00);
	video_note_vblank_start(&vm.tm.machine);   // the beam is at line 200
	const attoseconds_t line = 64 * US;
	const attoseconds_t pixel = line / 512;
	advance(56 * line + 17 * line + 100 * pixel);   // line 17, pixel 100
	ASSERT_EQ(video_screen_get_vpos(0), 17);
	ASSERT_EQ(video_screen_get_hpos(0), 100);
	EXPECT_EQ(crtc6845_get_ma(), 0x200 + 40 * 2 + 100 / 8);
	EXPECT_EQ(crtc6845_get_ra(), 1);
	// past the visible width the address stops at the last column
	advance(300 * pixel);
	EXPECT_EQ(crtc6845_get_ma(), 0x200 + 40 * 2 + 319 / 8);
	// in the vertical blank both stop at the last visible position
	advance(190 * line);
	ASSERT_GT(video_screen_get_vpos(0), 199);
	EXPECT_EQ(crtc6845_get_ma(), 0x200 + 40 * 24 + 319 / 8);
	EXPECT_EQ(crtc6845_get_ra(), 7);
}

TEST_F(Crtc6845Test, DisplayEnableFollowsTheBeam)
{
	start(true);
	video_note_vblank_start(&vm.tm.machine);
	program_512x256();   // the geometry arms the timer
	const attoseconds_t frame = 64 * 256 * US;
	advance(frame);
	// every displayed line rises at x 0 and falls at x 320
	int rises = 0, falls = 0;
	for (const auto &[on, vpos, hpos] : enables)
	{
		if (on)
		{
			rises++;
			EXPECT_EQ(hpos, 0);
			EXPECT_LE(vpos, 199);
		}
		else
		{
			falls++;
			EXPECT_EQ(hpos, 320);
			EXPECT_LE(vpos, 199);
		}
	}
	EXPECT_EQ(rises, 200);
	EXPECT_EQ(falls, 200);
	ASSERT_FALSE(enables.empty());
	EXPECT_EQ(enables.front(), std::make_tuple(1, 0, 0));
	EXPECT_EQ(enables[1], std::make_tuple(0, 0, 320));
	EXPECT_EQ(enables[2], std::make_tuple(1, 1, 0));
}

TEST_F(Crtc6845Test, WithoutHorizontalBlankingEnableChangesOncePerFrame)
{
	start(true);
	video_note_vblank_start(&vm.tm.machine);
	const uint8_t values[][2] = { { 0, 39 }, { 1, 40 }, { 4, 31 }, { 5, 0 }, { 6, 25 }, { 9, 7 } };
	for (const auto &v : values)
		reg(v[0], v[1]);
	advance(40 * 256 * US * 2);
	ASSERT_EQ(enables.size(), 4u);
	EXPECT_EQ(enables[0], std::make_tuple(1, 0, 0));
	EXPECT_EQ(enables[1], std::make_tuple(0, 200, 0));
	EXPECT_EQ(enables[2], std::make_tuple(1, 0, 0));
}

TEST_F(Crtc6845Test, StatesRoundTripAndRefuseOversizeValues)
{
	temp_dir dir("crtc6845");
	start();
	program_512x256();
	reg(12, 0x12);
	reg(13, 0x34);
	reg(14, 0x05);
	crtc6845_address_w(0, 9);
	const std::string path = dir.file("good.sta");
	ASSERT_TRUE(save_state_file(path));

	reg(1, 20);   // 160 pixels wide
	reg(12, 0);
	crtc6845_address_w(0, 3);
	EXPECT_EQ(vm.tm.machine.screens[0].visarea.max_x, 159);

	ASSERT_TRUE(load_state_file(path));
	const crtc6845_state *c = crtc6845_get_state();
	EXPECT_EQ(c->horiz_disp, 40);
	EXPECT_EQ(c->start_addr, 0x1234);
	EXPECT_EQ(c->cursor >> 8, 0x05);
	EXPECT_EQ(c->address_latch, 9);
	// the load re-evaluates the geometry
	EXPECT_EQ(vm.tm.machine.screens[0].visarea.max_x, 319);

	// a latch or address with more bits than the chip keeps is refused
	std::vector<uint8_t> bytes;
	ASSERT_TRUE(read_file(path, bytes));
	for (const char *item : { "chip->address_latch", "chip->start_addr", "chip->sync_width" })
	{
		std::vector<uint8_t> bad = bytes;
		const state_item_place place = state_item_find(std::string("0/crtc6845/0/") + item);
		ASSERT_TRUE(place.found) << item;
		for (uint32_t i = 0; i < place.size; i++)
			bad[place.offset + i] = 0xff;
		const std::string badpath = dir.file("bad.sta");
		ASSERT_TRUE(write_file(badpath, bad));
		EXPECT_FALSE(load_state_file(badpath)) << item;
	}
	EXPECT_EQ(crtc6845_get_state()->address_latch, 9);
}

} // namespace

namespace {

// The row callback draws each character cell from its memory and row address; the
// 512 x 256 screen of the registers above, drawn in two partial updates.
TEST_F(Crtc6845Test, RowsDrawTheGoldenPicture)
{
	intf.update_row = [](bitmap *bm, const rectangle *clip, uint16_t ma, uint8_t ra, uint16_t y, uint8_t count, void *) {
		for (int column = 0; column < count; column++)
		{
			const uint16_t address = uint16_t((ma + column) & 0x3fff);
			const uint8_t pattern = uint8_t((address * 37) ^ (ra * 0x11));
			for (int bit = 0; bit < 8; bit++)
			{
				const int x = column * 8 + bit;
				if (x >= clip->min_x && x <= clip->max_x)
					*BITMAP_ADDR16(bm, y, x) = uint16_t((pattern & (0x80 >> bit)) ? 1 + (address & 7) : 8 + (ra & 7));
			}
		}
	};
	start();
	for (int i = 0; i < 16; i++)
		palette_entry_set_color(vm.tm.machine.palette_object, i, MAKE_RGB(uint8_t(i * 16), uint8_t(255 - i * 12), uint8_t((i & 3) * 80)));
	program_512x256();
	reg(12, 0x3f);
	reg(13, 0x80);   // wraps at 14 bits partway down
	bitmap *bm = bitmap_alloc(512, 256, BITMAP_FORMAT_INDEXED16);
	rectangle top = { 0, 319, 0, 99 };
	rectangle bottom = { 0, 319, 100, 199 };
	crtc6845_update(&vm.tm.machine, 0, bm, &top);
	crtc6845_update(&vm.tm.machine, 0, bm, &bottom);
	EXPECT_TRUE(matches_golden("crtc6845_rows", bm, vm.tm.machine.palette_object));
	bitmap_free(bm);
}

} // namespace

namespace {

// Any register contents: the screen is configured only with a picture inside it, and
// the row addresses stay within 14 bits.
TEST_F(Crtc6845Test, RandomRegistersKeepTheScreenConsistent)
{
	intf.update_row = [](bitmap *, const rectangle *, uint16_t ma, uint8_t ra, uint16_t, uint8_t, void *) {
		ASSERT_LE(ma, 0x3fff);
		ASSERT_LE(ra, 0x1f);
	};
	start(true);
	test_random rnd(21);
	for (int i = 0; i < 3000; i++)
	{
		crtc6845_address_w(0, uint8_t(rnd.next()));
		crtc6845_register_w(0, uint8_t(rnd.next()));
		if (crtc6845_get_state()->has_valid_parameters)
		{
			const screen_state &s = vm.tm.machine.screens[0];
			ASSERT_LT(s.visarea.max_x, s.width);
			ASSERT_LT(s.visarea.max_y, s.height);
			crtc6845_get_ma();
			crtc6845_get_ra();
			update(0, s.visarea.max_y);
		}
		if (i % 100 == 0)
			advance(ATTOS_PER_SECOND / 1000);
	}
}

} // namespace

namespace {

// A run's chip ends with the run: the next run's chip starts invalid, without the
// previous run's timer or callbacks.
TEST_F(Crtc6845Test, ASecondRunStartsClean)
{
	start(true);
	program_512x256();
	vm.stop();
	const size_t calls = enables.size();

	video_machine second;
	second.add_screen(0, 640, 480, { 0, 639, 0, 479 }, 16000 * US, BITMAP_FORMAT_INDEXED16);
	second.tm.config.total_colors = 16;
	second.start();
	crtc6845_interface plain = intf;
	plain.display_enable_changed = nullptr;
	crtc6845_config(&plain);
	EXPECT_FALSE(crtc6845_get_state()->has_valid_parameters);
	EXPECT_EQ(crtc6845_get_state()->horiz_total, 0);
	EXPECT_EQ(crtc6845_get_state()->display_enable_changed_timer, nullptr);
	advance(64 * 256 * US * 2);
	EXPECT_EQ(enables.size(), calls);
	update(0, 10);
	EXPECT_TRUE(rows.empty());
}

} // namespace
