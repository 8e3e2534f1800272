// The frame draw of each drawer (software, OpenGL): a 288 x 224 screen of 16-bit palette
// indexes scaled to 1152 x 896 in a window on a private X server (24-bit), host frame
// update by host frame update: building the primitive list, drawing it and showing it.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "bitmap.h"
#include "clifront.h"
#include "options.h"
#include "osdepend.h"
#include "render.h"
#include "screenmachine.h"
#include "sdloptions.h"
#include "sdlwindow.h"
#include "tempdir.h"
#include "xdisplay.h"

namespace {

void BM_Frame288x224To1152x896(benchmark::State &state, const char *video)
{
	private_display display;
	if (!display.valid())
	{
		state.SkipWithError("Xvfb could not start");
		return;
	}
	setenv("DISPLAY", display.name().c_str(), 1);
	setenv("SDL_VIDEODRIVER", "x11", 1);
	temp_dir dir;
	char oldcwd[4096];
	if (getcwd(oldcwd, sizeof(oldcwd)) == nullptr || chdir(dir.path().c_str()) != 0)
	{
		state.SkipWithError("no working folder");
		return;
	}
	int rc = -1;
	for (int attempt = 0; attempt < 60 && rc != 0; attempt++)
	{
		rc = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE);
		if (rc != 0)
			usleep(50000);
	}
	if (rc != 0)
	{
		state.SkipWithError("SDL video did not start");
		return;
	}

	test_machine tm;
	start_screen_machine(tm, 288, 224);
	options *opts = core_options_create(sdl_options);
	options_put_string(opts, "window", "1", OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "resolution0", "1152x896", OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "keepaspect", "0", OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "unevenstretch", "0", OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "video", video, OPTION_PRIORITY_CMDLINE);
	if (start_host_video(tm, opts) != 0)
	{
		state.SkipWithError("host video did not start");
		return;
	}

	bitmap *bm = bitmap_alloc(288, 224, BITMAP_FORMAT_INDEXED16);
	for (int y = 0; y < 224; y++)
		for (int x = 0; x < 288; x++)
			static_cast<uint16_t *>(bm->base)[y * bm->rowpixels + x] = uint16_t((x ^ y) & 0xff);
	render_texture *texture = render_texture_alloc(nullptr, nullptr);
	rectangle all = { 0, 288, 0, 224 };
	render_texture_set_bitmap(texture, bm, &all, 0, TEX_PAL16);
	render_container *container = render_container_get_screen(0);

	for (auto _ : state)
	{
		render_container_empty(container);
		render_container_add_quad(container, 0.0f, 0.0f, 1.0f, 1.0f, 0xffffffff, texture, PRIMFLAG_SCREENTEX);
		osd_update(0);
	}
	state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
	SDL_Surface *surf = sdl_window_list->sdlsurf;
	state.SetLabel(std::to_string(surf->w) + "x" + std::to_string(surf->h) + "x" + std::to_string(surf->format->BitsPerPixel) +
	               (sdl_window_list->opengl ? " opengl" : " soft"));

	stop_screen_machine(tm);
	render_free_pools();
	bitmap_free(bm);
	options_release(opts);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
	if (chdir(oldcwd) != 0)
		state.SkipWithError("working folder lost");
}

BENCHMARK_CAPTURE(BM_Frame288x224To1152x896, soft, "soft")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Frame288x224To1152x896, opengl, "opengl")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace


