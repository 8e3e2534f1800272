// The software drawer's YUV lookup table and overlay layouts, its blit sizes, and the
// host-key steps of the window code, on SDL's dummy driver.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kivo.h"
#include "render.h"
#include "sdlvideo.h"
#include "sdlwindow.h"
#include "videotest.h"

namespace {

struct yuv { uint32_t y, cb, cr; };
yuv split(uint32_t e) { return { e >> 24, (e >> 16) & 0xff, e & 0xff }; }

TEST(YuvTest, LookupTableUsesStudioRange)
{
	std::vector<uint32_t> lookup(65536);
	drawsdl_yuv_init(lookup.data());
	yuv white = split(lookup[0x7fff]), black = split(lookup[0]);
	EXPECT_EQ(white.y, 235u);
	EXPECT_EQ(white.cb, 128u);
	EXPECT_EQ(white.cr, 128u);
	EXPECT_EQ(black.y, 16u);
	EXPECT_EQ(black.cb, 128u);
	EXPECT_EQ(black.cr, 128u);
	// each entry is a ready macropixel: both luma bytes equal
	for (uint32_t i = 0; i < 32768; i += 97)
		EXPECT_EQ(lookup[i] >> 24, (lookup[i] >> 8) & 0xff) << i;
	// pure red: high Cr, low Cb
	yuv red = split(lookup[0x7c00]);
	EXPECT_GT(red.cr, 200u);
	EXPECT_LT(red.cb, 128u);
}

TEST(YuvTest, Yuy2PairsRoundCrDownAndAverageCb)
{
	std::vector<uint32_t> lookup(65536);
	lookup[1] = (0x50u << 24) | (0x81u << 16) | (0x50u << 8) | 0x81u;
	lookup[2] = (0x60u << 24) | (0x81u << 16) | (0x60u << 8) | 0x81u;
	uint16_t bitmap[3] = { 1, 2, 1 };    // an odd width: the lone column is left out
	uint8_t row[8];
	memset(row, 0xee, sizeof(row));
	uint8_t *planes[3] = { row, nullptr, nullptr };
	uint16_t pitches[3] = { 6, 0, 0 };
	drawsdl_yuv_convert(VIDEO_YUV_MODE_YUY2, bitmap, 3, 1, lookup.data(), planes, pitches);
	const uint8_t expect[8] = { 0x50, 0x81, 0x60, 0x80, 0xee, 0xee, 0xee, 0xee };
	EXPECT_EQ(memcmp(row, expect, 8), 0);

	uint8_t wide[12];
	pitches[0] = 12;
	planes[0] = wide;
	drawsdl_yuv_convert(VIDEO_YUV_MODE_YUY2X2, bitmap, 3, 1, lookup.data(), planes, pitches);
	const uint8_t expect2[12] = { 0x50, 0x81, 0x50, 0x81, 0x60, 0x81, 0x60, 0x81, 0x50, 0x81, 0x50, 0x81 };
	EXPECT_EQ(memcmp(wide, expect2, 12), 0);
}

TEST(YuvTest, Yv12AveragesBlocksAndStaysInsideOddPlanes)
{
	std::vector<uint32_t> lookup(65536);
	for (uint32_t i = 0; i < 8; i++)
		lookup[i] = ((0x10u + i) << 24) | ((0x40u + 4 * i) << 16) | ((0x10u + i) << 8) | (0x80u + 2 * i);
	// 3 x 3 pixels: one whole 2 x 2 block, a lone column and a lone row
	const uint16_t bitmap[9] = { 0, 1, 6, 2, 3, 7, 4, 5, 0 };
	std::vector<uint8_t> luma(9, 0xee), cr(1, 0xee), cb(1, 0xee);
	uint8_t *planes[3] = { luma.data(), cr.data(), cb.data() };
	uint16_t pitches[3] = { 3, 1, 1 };
	drawsdl_yuv_convert(VIDEO_YUV_MODE_YV12, bitmap, 3, 3, lookup.data(), planes, pitches);
	for (int i = 0; i < 9; i++)
		EXPECT_EQ(luma[i], 0x10 + bitmap[i]) << i;
	EXPECT_EQ(cb[0], 0x40 + (4 * (0 + 1 + 2 + 3)) / 4);
	EXPECT_EQ(cr[0], 0x80 + (2 * (0 + 1 + 2 + 3)) / 4);

	// doubled: every pixel a 2 x 2 luma block with chroma of its own
	std::vector<uint8_t> luma2(36), cr2(9), cb2(9);
	uint8_t *planes2[3] = { luma2.data(), cr2.data(), cb2.data() };
	uint16_t pitches2[3] = { 6, 3, 3 };
	drawsdl_yuv_convert(VIDEO_YUV_MODE_YV12X2, bitmap, 3, 3, lookup.data(), planes2, pitches2);
	for (int y = 0; y < 6; y++)
		for (int x = 0; x < 6; x++)
			EXPECT_EQ(luma2[y * 6 + x], 0x10 + bitmap[(y / 2) * 3 + x / 2]) << x << "," << y;
	EXPECT_EQ(cb2[5], 0x40 + 4 * 7);
	EXPECT_EQ(cr2[5], 0x80 + 2 * 7);
}

// A window on the dummy driver over a 320 x 240 screen.
class DummyWindowTest : public HostVideoTest
{
protected:
	void open(const char *resolution, const char *keepaspect = "0", const char *view = "auto")
	{
		unsetenv("DISPLAY");
		start(320, 240, "dummy");
		set("window", "1");
		set("resolution0", resolution);
		set("keepaspect", keepaspect);
		set("unevenstretch", "0");
		set("view0", view);
		ASSERT_EQ(video_start(), 0);
		window = sdl_window_list;
		ASSERT_NE(window, nullptr);
	}
	drawsdl_data *data() { return static_cast<drawsdl_data *>(window->dxdata); }
	host_window *window = nullptr;
};

TEST_F(DummyWindowTest, BlitSizeKeepsWholeFactorsAndTheMinimum)
{
	open("640x480");
	ASSERT_EQ(window->sdlsurf->w, 640);
	drawsdl_compute_blit_size(window, 640, 480);
	EXPECT_EQ(data()->blitwidth, 640);
	EXPECT_EQ(data()->blitheight, 480);
	drawsdl_compute_blit_size(window, 300, 200);
	EXPECT_EQ(data()->blitwidth, 320);
	EXPECT_EQ(data()->blitheight, 240);
	drawsdl_compute_blit_size(window, 700, 500);
	EXPECT_EQ(data()->blitwidth, 700);    // the window holds the minimum: stretched to it
	EXPECT_EQ(data()->blitheight, 500);
}

TEST_F(DummyWindowTest, NewWindowOpensAtItsMinimumOrConfiguredSize)
{
	open("auto");
	EXPECT_EQ(window->sdlsurf->w, 320);
	EXPECT_EQ(window->sdlsurf->h, 240);
}

TEST_F(DummyWindowTest, PrescaleAndYuvModeStopAtTheirEnds)
{
	open("640x480");
	video_config.prescale = 1;
	sdlwindow_modify_prescale(-1);
	EXPECT_EQ(video_config.prescale, 1);
	for (int i = 0; i < 4; i++)
		sdlwindow_modify_prescale(1);
	EXPECT_EQ(video_config.prescale, 3);

	sdlwindow_modify_effect(-1);
	EXPECT_EQ(video_config.yuv_mode, VIDEO_YUV_MODE_NONE);
	for (int i = 0; i < 6; i++)
		sdlwindow_modify_effect(1);
	EXPECT_EQ(video_config.yuv_mode, VIDEO_YUV_MODE_YUY2X2);
	// each step set a new mode (the dummy driver's 8-bit surface takes no overlay)
	ASSERT_NE(window->sdlsurf, nullptr);
	EXPECT_NE(window->dxdata, nullptr);
}

TEST_F(DummyWindowTest, FullScreenToggleReturnsToTheWindowedSize)
{
	open("640x480");
	sdlwindow_toggle_full_screen();
	EXPECT_TRUE(window->fullscreen);
	sdlwindow_toggle_full_screen();
	EXPECT_FALSE(window->fullscreen);
	EXPECT_EQ(window->sdlsurf->w, 640);
	EXPECT_EQ(window->sdlsurf->h, 480);
	// a resize to the current size changes nothing
	SDL_Surface *before = window->sdlsurf;
	sdlwindow_resize(640, 480);
	EXPECT_EQ(window->sdlsurf, before);
}

TEST_F(DummyWindowTest, ViewOptionSelectsByPrefix)
{
	open("640x480", "0", "auto");
	int count = 0;
	while (render_target_view_name(window->target, count) != nullptr)
		count++;
	ASSERT_GE(count, 2);
	std::string second = render_target_view_name(window->target, 1);
	TearDown();
	started = sdl_started = false;
	opts = nullptr;
	oldcwd[0] = 0;

	open("640x480", "0", second.substr(0, 3).c_str());
	EXPECT_EQ(window->start_viewscreen, 1) << second;
}

} // namespace

namespace {

class EffectTest : public DummyWindowTest, public testing::WithParamInterface<std::pair<const char *, const char *>>
{
};

TEST_P(EffectTest, MissingEffectImageIsReportedByItsPngName)
{
	unsetenv("DISPLAY");
	start(320, 240, "dummy");
	set("window", "1");
	set("effect", GetParam().first);
	tm.errors.clear();
	EXPECT_EQ(video_start(), 0);    // the run goes on without it
	EXPECT_EQ(tm.errors, std::string("Unable to load PNG file '") + GetParam().second + "'\n");
}

INSTANTIATE_TEST_SUITE_P(Names, EffectTest,
                         testing::Values(std::make_pair("scanlines.jpg", "scanlines.png"), std::make_pair("scan", "scan.png"),
                                         std::make_pair("a.b.gif", "a.b.png")));

TEST_F(DummyWindowTest, PixelAspectFollowsKeepaspect)
{
	open("640x480", "1");
	host_monitor *monitor = sdlvideo_monitor_from_handle(1);
	ASSERT_NE(monitor, nullptr);
	EXPECT_EQ(sdlvideo_monitor_from_handle(2), nullptr);
	monitor->aspect = 2.0f * float(monitor->width) / float(monitor->height);
	EXPECT_FLOAT_EQ(sdlvideo_monitor_get_aspect(monitor), 2.0f);
	video_config.keepaspect = 0;
	EXPECT_EQ(sdlvideo_monitor_get_aspect(monitor), 0.0f);
}

} // namespace
