// Host video end to end: a window on a private X server shows a known frame, through the
// plain software path and through a YUV overlay; without a display the dummy driver runs.
#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>

#include "osdepend.h"
#include "screenmachine.h"
#include "sdlvideo.h"
#include "sdlwindow.h"
#include "videotest.h"

namespace {

const uint32_t colors[4] = { 0x000000, 0xffffff, 0xff0000, 0x00ff00 };

// 64 x 48 pixels in blocks of 8 x 8 of the four colours.
bitmap *pattern()
{
	bitmap *bm = bitmap_alloc(64, 48, BITMAP_FORMAT_RGB32);
	for (int y = 0; y < 48; y++)
		for (int x = 0; x < 64; x++)
			static_cast<uint32_t *>(bm->base)[y * bm->rowpixels + x] = colors[((x / 8) + (y / 8)) % 4];
	return bm;
}

uint32_t surface_pixel(SDL_Surface *surf, int x, int y)
{
	const uint8_t *p = static_cast<const uint8_t *>(surf->pixels) + y * surf->pitch + x * surf->format->BytesPerPixel;
	uint32_t raw = 0;
	memcpy(&raw, p, surf->format->BytesPerPixel);
	Uint8 r, g, b;
	SDL_GetRGB(raw, surf->format, &r, &g, &b);
	return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

int channel_distance(uint32_t a, uint32_t b)
{
	int worst = 0;
	for (int shift = 0; shift < 24; shift += 8)
	{
		int d = std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
		worst = (d > worst) ? d : worst;
	}
	return worst;
}

class WindowTest : public HostVideoTest
{
protected:
	void open_window(const char *yuvmode, const char *threads)
	{
		if (!display.valid())
			GTEST_SKIP() << "Xvfb could not start: no display to open a window on";
		setenv("DISPLAY", display.name().c_str(), 1);
		start(64, 48, "x11");
		set("window", "1");
		set("resolution0", "256x192");
		set("keepaspect", "0");
		set("unevenstretch", "0");
		set("yuvmode", yuvmode);
		set("multithreading", threads);
		ASSERT_EQ(video_start(), 0);
		ASSERT_NE(sdl_window_list, nullptr);
		bm = pattern();
		show(bm, TEX_RGB32);
	}
	void TearDown() override
	{
		HostVideoTest::TearDown();
		if (bm != nullptr)
			bitmap_free(bm);
	}
	// Draws frames until the window thread has shown one.
	void draw_frames(int count)
	{
		for (int i = 0; i < count; i++)
		{
			osd_update(0);
			while (sdl_window_list->draw_pending.load())
				SDL_Delay(1);
		}
	}

	private_display display;
	bitmap *bm = nullptr;
};

// Software drawing straight into the window surface, on the main thread and on the
// window thread.
class SoftWindowTest : public WindowTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(SoftWindowTest, FrameShowsThePicture)
{
	open_window("none", GetParam());
	if (IsSkipped())
		return;
	draw_frames(2);
	host_window *window = sdl_window_list;
	SDL_Surface *surf = window->sdlsurf;
	ASSERT_EQ(surf->w, 256);
	ASSERT_EQ(surf->h, 192);
	EXPECT_STREQ(window->title, "KIVO: Test machine [testgame]");
	int wrong = 0;
	for (int y = 0; y < 192; y++)
		for (int x = 0; x < 256; x++)
			if (surface_pixel(surf, x, y) != colors[((x / 32) + (y / 32)) % 4] && wrong++ < 5)
				ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << surface_pixel(surf, x, y);
	EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, SoftWindowTest, testing::Values("0", "1"));

// The frame drawn into the RGB555 bitmap, converted into an overlay of each YUV mode
// and shown scaled by SDL.
class YuvWindowTest : public WindowTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(YuvWindowTest, FrameShowsThePicture)
{
	open_window(GetParam(), "0");
	if (IsSkipped())
		return;
	draw_frames(2);
	host_window *window = sdl_window_list;
	ASSERT_NE(window->yuvsurf, nullptr);
	EXPECT_EQ(window->yuv_ovl_width, 64);
	EXPECT_EQ(window->yuv_ovl_height, 48);
	SDL_Surface *surf = window->sdlsurf;
	// block centres, away from the scaler's edges; SDL's own conversion back takes the
	// studio-range YUV as full range, so each channel shows as 16 + c * 219 / 255
	int wrong = 0;
	for (int by = 0; by < 6; by++)
		for (int bx = 0; bx < 8; bx++)
		{
			uint32_t got = surface_pixel(surf, bx * 32 + 16, by * 32 + 16);
			uint32_t want = 0;
			for (int shift = 0; shift < 24; shift += 8)
				want |= (16 + ((colors[(bx + by) % 4] >> shift) & 0xff) * 219 / 255) << shift;
			if (channel_distance(got, want) > 12 && wrong++ < 5)
				ADD_FAILURE() << "block " << bx << "," << by << " is " << std::hex << got << " not " << want;
		}
	EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, YuvWindowTest, testing::Values("yuy2", "yv12", "yuy2x2", "yv12x2"));

TEST_F(HostVideoTest, DummyDriverRunsWithoutADisplay)
{
	unsetenv("DISPLAY");
	start(64, 48, "dummy");
	set("video", "none");
	set("seconds_to_run", "1");
	ASSERT_EQ(video_start(), 0);
	ASSERT_NE(sdl_window_list, nullptr);
	EXPECT_TRUE(video_config.novideo);
	bitmap *bm = pattern();
	show(bm, TEX_RGB32);
	for (int i = 0; i < 3; i++)
		osd_update(i == 1);
	EXPECT_EQ(sdl_window_list->draw_pending.load(), 0);
	stop_screen_machine(tm);
	started = false;
	bitmap_free(bm);
	EXPECT_EQ(sdl_window_list, nullptr);
}

} // namespace
