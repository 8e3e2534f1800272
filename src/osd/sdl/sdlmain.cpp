// The program: its entry hands the command line to the front end with the host options;
// the host start of every run starts SDL, prints the build banner and starts video,
// input and audio, in that order.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "clifront.h"
#include "kivo.h"
#include "options.h"
#include "osdepend.h"
#include "sdlaudio.h"
#include "sdlinput.h"
#include "sdloptions.h"
#include "sdlvideo.h"

namespace {

// Exit callback: SDL stops at the end of every run and starts again at the next.
void host_exit(running_machine *machine)
{
	(void)machine;
	SDL_Quit();
}

// Log callback with "oslog": every line of the error log also goes to standard error.
void host_log_to_stderr(running_machine *machine, const char *text)
{
	(void)machine;
	fputs(text, stderr);
}

#define STRINGIFY_(x) #x
#define STRINGIFY(x) STRINGIFY_(x)

void print_banner()
{
	print_verbose("Build version:      %s\n", build_version);
	print_verbose("Build architecure:  %s=%s \n", "SDLKIVO_ARCH", "");
	print_verbose("Build defines:      %s=%s ", "SDLKIVO_UNIX", "1");
#ifdef NDEBUG
	print_verbose("%s=%s ", "NDEBUG", "1");
#endif
	print_verbose("\n");
	print_verbose("SDL/OpenGL defines: SDL_COMPILEDVERSION=%d \n", int(SDL_COMPILEDVERSION));
	print_verbose("Compiler defines A: %s=%s %s=%s %s=%s %s=%s \n", "__GNUC__", STRINGIFY(__GNUC__),
		"__GNUC_MINOR__", STRINGIFY(__GNUC_MINOR__), "__GNUC_PATCHLEVEL__", STRINGIFY(__GNUC_PATCHLEVEL__),
		"__VERSION__", "\"" __VERSION__ "\"");
	print_verbose("Compiler defines B: \n");
}

} // namespace

// The host start of a run: a failure to start SDL or the video ends the process with -1.
void host_start(running_machine *machine)
{
	if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_NOPARACHUTE) < 0)
	{
		fprintf(stderr, "Could not initialize SDL: %s.\n", SDL_GetError());
		exit(-1);
	}
	add_exit_callback(machine, host_exit);
	print_banner();

	if (sdlvideo_init(machine) != 0)
	{
		SDL_Quit();
		fprintf(stderr, "%s: %s\n", "sdlvideo_init", "Initialization failed!\n\n\n");
		fflush(stderr);
		fflush(stdout);
		exit(-1);
	}
	sdlinput_init(machine);
	sdl_create_buffers(machine);

	if (options_get_bool(get_core_options(), "oslog"))
		add_logerror_callback(machine, host_log_to_stderr);
}

int main(int argc, char *argv[])
{
	int result = frontend_execute(argc, argv, sdl_options);
	SDL_Quit();
	return result;
}
