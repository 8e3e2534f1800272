// Whole runs through the front end with the host options, as the program runs them: in
// a window on a private X server, whose surface shows the driver's picture, and on SDL's
// dummy driver with "-video none", which needs no display at all (how CI runs).
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bitmap.h"
#include "clifront.h"
#include "driver.h"
#include "inptport.h"
#include "mconfig.h"
#include "romload.h"
#include "sdloptions.h"
#include "sdlvideo.h"
#include "sdlwindow.h"
#include "tempdir.h"
#include "xdisplay.h"

namespace {

int frames_drawn;
int wrong_pixels = -1;     // of the window surface at frame 30, when there is a window

// The left half yellow, the right half blue; at frame 30 the window surface is read back
// (it shows an earlier frame of the same picture).
uint32_t fill_screen(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)machine;
	(void)screen;
	(void)cliprect;
	frames_drawn++;
	rectangle left = { 0, 143, 0, 223 }, right = { 144, 287, 0, 223 };
	bitmap_fill(dest, &left, 0xffff00);
	bitmap_fill(dest, &right, 0x0000ff);
	if (frames_drawn == 30 && sdl_window_list != nullptr && !video_config.novideo)
	{
		SDL_Surface *surf = sdl_window_list->sdlsurf;
		wrong_pixels = 0;
		for (int y = 0; y < surf->h; y++)
			for (int x = 0; x < surf->w; x++)
			{
				uint32_t raw = static_cast<const uint32_t *>(surf->pixels)[y * (surf->pitch / 4) + x];
				Uint8 r, g, b;
				SDL_GetRGB(raw, surf->format, &r, &g, &b);
				uint32_t rgb = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
				if (rgb != ((x < surf->w / 2) ? 0xffff00u : 0x0000ffu) && wrong_pixels++ == 0)
					printf("first wrong pixel %d,%d: %06x of %dx%d\n", x, y, rgb, surf->w, surf->h);
			}
	}
	return 0;
}

void construct_screen(machine_config *config)
{
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_RGB32;
	screen->defstate.width = 288;
	screen->defstate.height = 224;
	screen->defstate.visarea = { 0, 287, 0, 223 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
	config->video_attributes = VIDEO_TYPE_RASTER;
	config->video_update = fill_screen;
}

INPUT_PORTS_START(none)
INPUT_PORTS_END

const rom_entry rom_none[] = {
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr }
};

const game_driver scrntest_driver = { "src/kivo/drivers/scrntest", "0", "scrntest", "Screen Test", "2007", "Test",
	                                   construct_screen, ipt_none, nullptr, rom_none, DRIVER_NO_SOUND };

} // namespace

const game_driver *const drivers[] = { &scrntest_driver, nullptr };

namespace {

TEST(HostRunTest, VideoNoneRunsWithoutADisplay)
{
	temp_dir dir;
	ASSERT_TRUE(dir.valid());
	char oldcwd[4096];
	ASSERT_NE(getcwd(oldcwd, sizeof(oldcwd)), nullptr);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	unsetenv("DISPLAY");
	setenv("SDL_VIDEODRIVER", "dummy", 1);

	const char *argv[] = { "kivo", "scrntest", "-video", "none", "-seconds_to_run", "1", "-nothrottle",
	                       "-skip_gameinfo", nullptr };
	frames_drawn = 0;
	int result = frontend_execute(8, const_cast<char **>(argv), sdl_options);
	EXPECT_EQ(result, 0);
	EXPECT_GE(frames_drawn, 50);
	ASSERT_EQ(chdir(oldcwd), 0);
}

} // namespace

namespace {

TEST(HostRunTest, WindowShowsTheDriversScreen)
{
	private_display display;
	if (!display.valid())
		GTEST_SKIP() << "Xvfb could not start: no display to open a window on";
	temp_dir dir;
	ASSERT_TRUE(dir.valid());
	char oldcwd[4096];
	ASSERT_NE(getcwd(oldcwd, sizeof(oldcwd)), nullptr);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	setenv("DISPLAY", display.name().c_str(), 1);
	setenv("SDL_VIDEODRIVER", "x11", 1);
	// a fresh X server may need a moment before it takes clients: wait for it here, so
	// that the run's own start finds it ready
	int ready = -1;
	for (int attempt = 0; attempt < 60 && ready != 0; attempt++)
	{
		ready = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE);
		if (ready != 0)
			usleep(50000);
	}
	ASSERT_EQ(ready, 0) << SDL_GetError();
	SDL_QuitSubSystem(SDL_INIT_VIDEO);

	const char *argv[] = { "kivo", "scrntest", "-window", "-resolution0", "576x448", "-nokeepaspect",
	                       "-nounevenstretch", "-seconds_to_run", "1", "-nothrottle", "-skip_gameinfo", nullptr };
	frames_drawn = 0;
	wrong_pixels = -1;
	int result = frontend_execute(11, const_cast<char **>(argv), sdl_options);
	EXPECT_EQ(result, 0);
	EXPECT_EQ(wrong_pixels, 0);
	ASSERT_EQ(chdir(oldcwd), 0);
}

} // namespace
