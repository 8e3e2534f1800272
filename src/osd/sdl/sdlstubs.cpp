// The host start of programs linked without the program's entry (the test programs). The
// program itself starts the whole host in sdlmain.cpp, whose definition keeps this one out
// of its link. Here no sound or input devices are opened, so that runs see only the devices
// they register; SDL video and the host video start only when the run's option store holds
// the host's options (a store made with the core options alone stays headless).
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

// Whether the run's option store holds the host's options.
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

void host_start(running_machine *machine)
{
	print_verbose("kivo host layer: start without audio or input\n");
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
