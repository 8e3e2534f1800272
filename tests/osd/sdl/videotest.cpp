#include "videotest.h"

#include <SDL/SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "clifront.h"
#include "config.h"
#include "kivo.h"
#include "mconfig.h"
#include "sdloptions.h"
#include "sdlvideo.h"

extern char **environ;

private_display::private_display()
{
	// a display number of our own: start from the process id and skip numbers in use
	for (int attempt = 0; attempt < 20; attempt++)
	{
		int number = 200 + int((getpid() + attempt * 7) % 3000);
		std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
		struct stat st;
		if (stat(lock.c_str(), &st) == 0)
			continue;
		std::string display = ":" + std::to_string(number);
		const char *argv[] = { "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr };
		pid_t pid;
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
		posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
		int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char *const *>(argv), environ);
		posix_spawn_file_actions_destroy(&actions);
		if (rc != 0)
			return;
		std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
		for (int wait = 0; wait < 100; wait++)
		{
			int status;
			if (waitpid(pid, &status, WNOHANG) == pid)
			{
				pid = -1;
				break;
			}
			if (stat(socket.c_str(), &st) == 0)
			{
				m_pid = pid;
				m_name = display;
				return;
			}
			usleep(50000);
		}
		if (pid > 0)
		{
			kill(pid, SIGTERM);
			waitpid(pid, nullptr, 0);
		}
	}
}

private_display::~private_display()
{
	if (m_pid > 0)
	{
		kill(m_pid, SIGTERM);
		waitpid(m_pid, nullptr, 0);
	}
}

void HostVideoTest::start(int32_t width, int32_t height, const char *driver)
{
	ASSERT_TRUE(dir.valid());
	ASSERT_NE(getcwd(oldcwd, sizeof(oldcwd)), nullptr);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	screen_config &screen = tm.config.screen[0];
	screen.tag = "main";
	screen.defstate.width = width;
	screen.defstate.height = height;
	screen.defstate.visarea = { 0, width - 1, 0, height - 1 };
	screen.xscale = screen.yscale = 1.0f;
	tm.machine.screens[0] = screen.defstate;
	tm.config.total_colors = 256;
	tm.start_core();
	tm.machine.short_name = const_cast<char *>("testgame");
	config_start(&tm.machine);
	render_startup(&tm.machine);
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
		tm.stop();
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
	// host video starts while the machine initialises
	tm.priv.phase = MACHINE_PHASE_INIT;
	int result = sdlvideo_start(&tm.machine, opts);
	tm.priv.phase = MACHINE_PHASE_RUNNING;
	return result;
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
