// Host services of the run: stand-ins until the SDL host layer lands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL/SDL.h>

#include "kivo.h"
#include "options.h"
#include "osdepend.h"
#include "sdlvideo.h"

namespace {

void host_video_exit(running_machine *machine)
{
	(void)machine;
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Whether the run's option store holds the host's options (the program's does; a store
// made with the core options alone has no host video to start).
bool has_host_options(options *opts)
{
	if (opts == nullptr)
		return false;
	bool found = false;
	options_cursor *cursor = options_cursor_alloc(opts);
	for (const char *name = options_cursor_next(cursor); name != nullptr && !found; name = options_cursor_next(cursor))
		found = strcmp(name, "yuvmode") == 0;
	options_cursor_free(cursor);
	return found;
}

} // namespace

// stand-in until the host start-up lands: SDL video and the host video only, no sound
// or input
void host_start(running_machine *machine)
{
	print_verbose("kivo host layer: stand-in without audio or input\n");
	if (!has_host_options(get_core_options()))
		return;
	if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0)
	{
		fprintf(stderr, "Could not initialize SDL: %s.\n", SDL_GetError());
		exit(-1);
	}
	add_exit_callback(machine, host_video_exit);
	if (sdlvideo_init(machine) != 0)
	{
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		fprintf(stderr, "%s: %s\n", "sdlvideo_init", "Initialization failed!\n\n\n");
		fflush(stderr);
		fflush(stdout);
		exit(-1);
	}
}

// stand-in until the host layer lands: no audio device
void osd_set_master_volume(int attenuation)
{
	(void)attenuation;
}

// stand-in until the host layer lands: the frames are dropped
void osd_update_audio_stream(const int16_t *buffer, int samples_this_frame)
{
	(void)buffer;
	(void)samples_this_frame;
}
