#include <gtest/gtest.h>

#include <vector>

#include "timer.h"
#include "videotest.h"

namespace {

constexpr attoseconds_t REFRESH = ATTOS_PER_SECOND / 60;

// A 256 x 256 screen with lines 16-239 visible, 60 Hz, 16-bit indexed.
class ScreenTest : public ::testing::Test
{
protected:
	video_machine vm;
	std::vector<rectangle> drawn;
	uint32_t update_result = 0;
	static ScreenTest *self;

	static uint32_t update(running_machine *, int, bitmap *dest, const rectangle *clip)
	{
		EXPECT_NE(dest, nullptr);
		self->drawn.push_back(*clip);
		return self->update_result;
	}

	void SetUp() override
	{
		self = this;
		vm.add_screen(0, 256, 256, { 0, 255, 16, 239 }, REFRESH, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 16;
		vm.tm.config.video_update = update;
	}

	attoseconds_t scantime() const { return REFRESH / 256; }
	attoseconds_t pixeltime() const { return REFRESH / (256 * 256); }

	// Moves emulated time forward by the count, firing the timers due.
	void advance(attoseconds_t delta)
	{
		attotime now = timer_get_time();
		while (delta > 0)
		{
			attoseconds_t step = (delta < ATTOS_PER_SECOND / 2) ? delta : ATTOS_PER_SECOND / 2;
			now = attotime_add_attoseconds(now, step);
			delta -= step;
		}
		timer_advance_to(now);
	}
};
ScreenTest *ScreenTest::self;

TEST_F(ScreenTest, BeamPositionFollowsTheVerticalBlank)
{
	vm.start();
	advance(REFRESH / 3);
	video_note_vblank_start(&vm.tm.machine);
	EXPECT_EQ(video_screen_get_vpos(0), 240);
	EXPECT_EQ(video_screen_get_hpos(0), 0);
	EXPECT_TRUE(video_screen_get_vblank(0));

	advance(16 * scantime());
	EXPECT_EQ(video_screen_get_vpos(0), 0);
	EXPECT_TRUE(video_screen_get_vblank(0));
	advance(16 * scantime() + 10 * pixeltime());
	EXPECT_EQ(video_screen_get_vpos(0), 16);
	EXPECT_EQ(video_screen_get_hpos(0), 10);
	EXPECT_FALSE(video_screen_get_vblank(0));
	EXPECT_FALSE(video_screen_get_hblank(0));

	// within half a pixel of the next pixel counts as there
	advance(pixeltime() / 2 + 1);
	EXPECT_EQ(video_screen_get_hpos(0), 11);
	EXPECT_EQ(video_screen_get_scan_period(0).attoseconds, scantime());
	EXPECT_EQ(video_screen_get_frame_period(0).attoseconds, REFRESH);
}

TEST_F(ScreenTest, TimeUntilTheBeamsOwnPositionIsAFrame)
{
	vm.start();
	advance(REFRESH / 4);
	video_note_vblank_start(&vm.tm.machine);
	attotime until = video_screen_get_time_until_pos(0, 240, 0);
	EXPECT_EQ(until.seconds, 0);
	EXPECT_EQ(until.attoseconds, REFRESH);
	// line 0 is 16 lines after the blank began; line 239 the last before it
	EXPECT_EQ(video_screen_get_time_until_pos(0, 0, 0).attoseconds, 16 * scantime());
	EXPECT_EQ(video_screen_get_time_until_pos(0, 239, 5).attoseconds, 255 * scantime() + 5 * pixeltime());
	advance(3 * scantime());
	EXPECT_EQ(video_screen_get_time_until_pos(0, 0, 0).attoseconds, 13 * scantime());
}

TEST_F(ScreenTest, VblankAtTimeZeroStartsOneBlankEarlier)
{
	vm.tm.config.screen[0].defstate.vblank = 8 * (REFRESH / 256);
	vm.tm.machine.screens[0].vblank = 8 * (REFRESH / 256);
	vm.start();
	// the video start and a blank noted at time zero both put the blank 8 lines back
	EXPECT_EQ(video_screen_get_vpos(0), 248);
	video_note_vblank_start(&vm.tm.machine);
	EXPECT_EQ(video_screen_get_vpos(0), 248);
}

TEST_F(ScreenTest, PartialUpdatesRenderEachLineOncePerFrame)
{
	// the first blank begins at time 0, as the scheduler would note it
	vm.start();
	advance(20 * scantime());   // past line 0: the scan-line-0 timer opened the frame

	video_screen_update_partial(0, 100);
	video_screen_update_partial(0, 100);   // already rendered
	video_screen_update_partial(0, 50);    // likewise
	video_screen_update_partial(0, 150);
	video_screen_update_partial(0, 300);   // cut at the visible area
	ASSERT_EQ(drawn.size(), 3u);
	EXPECT_EQ(drawn[0].min_y, 16);
	EXPECT_EQ(drawn[0].max_y, 100);
	EXPECT_EQ(drawn[1].min_y, 101);
	EXPECT_EQ(drawn[1].max_y, 150);
	EXPECT_EQ(drawn[2].min_y, 151);
	EXPECT_EQ(drawn[2].max_y, 239);
	EXPECT_EQ(drawn[0].min_x, 0);
	EXPECT_EQ(drawn[0].max_x, 255);
	EXPECT_EQ(vm.info(0)->changed, 1);

	// the next frame: blank at one refresh, line 0 sixteen lines later
	advance(REFRESH - 20 * scantime());
	video_note_vblank_start(&vm.tm.machine);
	vm.info(0)->changed = 0;
	update_result = 1;   // the driver reports an unchanged screen
	video_screen_update_partial(0, 239);   // the frame has not restarted yet
	EXPECT_EQ(drawn.size(), 3u);
	advance(17 * scantime());
	video_screen_update_partial(0, 30);
	ASSERT_EQ(drawn.size(), 4u);
	EXPECT_EQ(drawn[3].min_y, 16);
	EXPECT_EQ(drawn[3].max_y, 30);
	EXPECT_EQ(vm.info(0)->changed, 0);
}

TEST_F(ScreenTest, BitmapsGrowButNeverShrink)
{
	vm.start();
	screen_info *info = vm.info(0);
	bitmap *first = info->bitmap[0];
	ASSERT_NE(first, nullptr);
	ASSERT_NE(info->bitmap[1], nullptr);
	EXPECT_EQ(first->format, BITMAP_FORMAT_INDEXED16);
	EXPECT_EQ(info->texformat, TEXFORMAT_PALETTE16);
	EXPECT_EQ(first->palette, vm.tm.machine.palette_object);

	rectangle small = { 0, 99, 0, 99 };
	video_screen_configure(0, 128, 128, &small, REFRESH);
	EXPECT_EQ(info->bitmap[0], first);
	EXPECT_EQ(info->bitmap[0]->width, 256);
	EXPECT_EQ(vm.tm.machine.screens[0].width, 128);
	EXPECT_EQ(info->scantime, REFRESH / 128);

	rectangle wide = { 0, 319, 0, 99 };
	video_screen_configure(0, 320, 128, &wide, REFRESH);
	for (bitmap *bm : info->bitmap)
	{
		EXPECT_EQ(bm->width, 320);
		EXPECT_EQ(bm->height, 256);   // the larger of the old and the new height
	}

	video_screen_set_visarea(0, 8, 311, 4, 120);
	EXPECT_EQ(vm.tm.machine.screens[0].visarea.min_x, 8);
	EXPECT_EQ(vm.tm.machine.screens[0].visarea.max_y, 120);
	EXPECT_EQ(vm.tm.machine.screens[0].width, 320);
}

TEST_F(ScreenTest, InvalidScreensAreFatal)
{
	vm.start();
	EXPECT_FATAL(vm.tm, video_screen_get_vpos(8), "Invalid screen");
	EXPECT_FATAL(vm.tm, video_screen_get_hpos(-1), "Invalid screen");
	EXPECT_FATAL(vm.tm, video_screen_get_vblank(1), "Invalid screen");   // no tag
	EXPECT_FATAL(vm.tm, video_screen_update_partial(3, 10), "Invalid screen");
	EXPECT_TRUE(video_screen_exists(0));
	EXPECT_FALSE(video_screen_exists(1));
	EXPECT_FALSE(video_screen_exists(8));
	EXPECT_FALSE(video_screen_exists(-1));
}

TEST_F(ScreenTest, BadConfigurationsAreRefused)
{
	vm.start();
	struct bad_case
	{
		int width, height;
		rectangle visarea;
		attoseconds_t refresh;
		const char *message;
	};
	const bad_case cases[] = {
		{ 256, 0, { 0, 255, 0, 0 }, REFRESH, "must be positive" },
		{ 0, 256, { 0, 0, 0, 255 }, REFRESH, "must be positive" },
		{ 256, 256, { 0, 255, 0, 255 }, 0, "must be positive" },
		{ 256, 256, { 0, 255, 0, 255 }, -5, "must be positive" },
		{ 256, 256, { 0, 255, 0, 255 }, 1000, "shorter than one attosecond per pixel" },
		{ 256, 224, { 0, 255, 0, 224 }, REFRESH, "visible area must be contained within the width/height!" },
		{ 256, 224, { -1, 255, 0, 223 }, REFRESH, "visible area must be contained within the width/height!" },
	};
	for (const bad_case &c : cases)
		EXPECT_FATAL(vm.tm, video_screen_configure(0, c.width, c.height, &c.visarea, c.refresh), c.message);
}

TEST(ScreenStartTest, UnsupportedScreenFormatsAreFatal)
{
	video_machine vm;
	vm.add_screen(0, 256, 224, { 0, 255, 0, 223 }, REFRESH, BITMAP_FORMAT_RGB32);
	vm.add_screen(1, 256, 224, { 0, 255, 0, 223 }, REFRESH, BITMAP_FORMAT_INDEXED8);
	EXPECT_FATAL(vm.tm, vm.start(), "Invalid bitmap format!");
}

TEST(ScreenStartTest, EachFormatGetsItsTexture)
{
	const struct { uint32_t format; int texformat; } cases[] = {
		{ BITMAP_FORMAT_INDEXED16, TEXFORMAT_PALETTE16 },
		{ BITMAP_FORMAT_RGB15, TEXFORMAT_RGB15 },
		{ BITMAP_FORMAT_RGB32, TEXFORMAT_RGB32 },
	};
	for (const auto &c : cases)
	{
		video_machine vm;
		vm.add_screen(0, 64, 32, { 0, 63, 0, 31 }, REFRESH, c.format);
		vm.add_screen(2, 32, 16, { 0, 31, 0, 15 }, REFRESH, c.format);
		vm.start();
		EXPECT_EQ(vm.info(0)->texformat, c.texformat);
		EXPECT_EQ(vm.info(2)->bitmap[1]->format, bitmap_format(c.format));
		EXPECT_EQ(vm.info(2)->bitmap[1]->width, 32);
		EXPECT_EQ(vm.info(1)->bitmap[0], nullptr);   // no screen 1
		vm.stop();
	}
}

TEST(ScreenStartTest, BeforeTheVideoStartTheBeamStandsAtItsStart)
{
	video_machine vm;
	vm.add_screen(0, 256, 256, { 0, 255, 16, 239 }, REFRESH, BITMAP_FORMAT_INDEXED16);
	vm.tm.start_core();
	// what a driver's init may do through the flip-screen handlers and input ports
	rectangle flipped = { 0, 255, 16, 239 };
	video_screen_configure(0, 256, 256, &flipped, REFRESH / 2);
	EXPECT_EQ(vm.tm.machine.screens[0].refresh, REFRESH / 2);
	EXPECT_EQ(video_screen_get_vpos(0), 240);
	EXPECT_TRUE(video_screen_get_vblank(0));
	video_screen_update_partial(0, 100);   // nothing to draw into yet
	video_note_vblank_start(&vm.tm.machine);
}

} // namespace
