#include "videotest.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "clifront.h"
#include "config.h"
#include "kivo.h"
#include "mconfig.h"
#include "screenmachine.h"
#include "sdloptions.h"
#include "sdlvideo.h"

void HostVideoTest::start(int32_t width, int32_t height, const char *driver)
{
	ASSERT_TRUE(dir.valid());
	ASSERT_NE(getcwd(oldcwd, sizeof(oldcwd)), nullptr);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	start_screen_machine(tm, width, height);
	started = true;

	opts = core_options_create(sdl_options);
	setenv("SDL_VIDEODRIVER", driver, 1);
	// a fresh X server may need a moment before it takes connections
	int rc = -1;
	for (int attempt = 0; attempt < 60 && rc != 0; attempt++)
	{
		rc = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE);
		if (rc != 0)
			usleep(50000);
	}
	ASSERT_EQ(rc, 0) << SDL_GetError();
	sdl_started = true;
}

void HostVideoTest::TearDown()
{
	if (started)
		stop_screen_machine(tm);
	// the render system's exit callback freed the texture with its pools
	texture = nullptr;
	render_free_pools();
	if (sdl_started)
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	if (opts != nullptr)
		options_release(opts);
	if (oldcwd[0] != 0)
	{
		ASSERT_EQ(chdir(oldcwd), 0);
	}
}

int HostVideoTest::video_start()
{
	return start_host_video(tm, opts);
}

void HostVideoTest::show(bitmap *bm, int format)
{
	if (texture == nullptr)
		texture = render_texture_alloc(nullptr, nullptr);
	rectangle all = { 0, bm->width, 0, bm->height };
	render_texture_set_bitmap(texture, bm, &all, 0, format);
	render_container *container = render_container_get_screen(0);
	render_container_empty(container);
	render_container_add_quad(container, 0.0f, 0.0f, 1.0f, 1.0f, 0xffffffff, texture, PRIMFLAG_SCREENTEX);
}
