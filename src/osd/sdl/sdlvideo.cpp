// Host video start, the monitor, the per-frame host update with the host keys, and the
// OpenGL entry-point loader.
#include "sdlvideo.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "osdepend.h"
#include "render.h"
#include "rendutil.h"
#include "sdlwindow.h"

void sdlinput_poll();

host_video_config video_config;
options *video_options;
gl_dispatch *gl_dispatch_table;

namespace {

host_monitor *sdl_monitor_list;
bitmap *effect_bitmap;
bool monitor_reported;       // per process
int32_t desktop_width, desktop_height;

void sdlvideo_exit(running_machine *machine)
{
	(void)machine;
	if (effect_bitmap != nullptr)
	{
		bitmap_free(effect_bitmap);
		effect_bitmap = nullptr;
	}
	sdlvideo_free_options(&video_config);
	while (sdl_monitor_list != nullptr)
	{
		host_monitor *next = sdl_monitor_list->next;
		free(sdl_monitor_list);
		sdl_monitor_list = next;
	}
	free(gl_dispatch_table);
	gl_dispatch_table = nullptr;
	video_options = nullptr;
}

// The "effect" option's PNG, put over every screen.
void load_effect_overlay(running_machine *machine, const char *effect)
{
	char name[1024];
	const char *dot = strrchr(effect, '.');
	size_t stem = (dot != nullptr) ? size_t(dot - effect) : strlen(effect);
	if (stem > sizeof(name) - 5)
		stem = sizeof(name) - 5;
	memcpy(name, effect, stem);
	strcpy(name + stem, ".png");

	effect_bitmap = render_load_png(nullptr, name, nullptr, nullptr);
	if (effect_bitmap == nullptr)
	{
		print_error("Unable to load PNG file '%s'\n", name);
		return;
	}
	for (int n = 0; n < MAX_SCREENS; n++)
		if (machine->config->screen[n].tag != nullptr)
		{
			render_container *container = render_container_get_screen(n);
			if (container != nullptr)
				render_container_set_overlay_bitmap(container, effect_bitmap);
		}
}

const char *enabled(int state) { return state ? "enabled" : "disabled"; }

} // namespace

/***************************************************************************
    START
***************************************************************************/

int sdlvideo_init(running_machine *machine)
{
	return sdlvideo_start(machine, get_core_options());
}

int sdlvideo_start(running_machine *machine, options *opts)
{
	video_options = opts;
	int isvector = (machine->config->video_attributes & VIDEO_TYPE_VECTOR) != 0;
	sdlvideo_read_options(opts, &video_config, isvector);

	const char *effect = options_get_string(opts, "effect");
	if (effect != nullptr && effect[0] != 0 && strcmp(effect, "none") != 0)
		load_effect_overlay(machine, effect);

	add_exit_callback(machine, sdlvideo_exit);

	host_monitor *monitor = static_cast<host_monitor *>(calloc(1, sizeof(host_monitor)));
	if (monitor == nullptr)
		return 1;
	monitor->handle = 1;
	sdl_monitor_list = monitor;
	sdlvideo_monitor_refresh(monitor);
	monitor->aspect = float(monitor->width) / float(monitor->height);

	if (sdlwindow_init(machine) != 0)
		return 1;

	for (int index = 0; index < video_config.numscreens && index < SDL_MAX_WINDOWS; index++)
	{
		video_config.window[index].aspect = sdlvideo_window_aspect(opts, index);
		if (video_config.window[index].aspect != 0.0f)
			monitor->aspect = video_config.window[index].aspect;
		if (sdlwindow_video_window_create(index, monitor, &video_config.window[index]) != 0)
			return 1;
	}
	return 0;
}

/***************************************************************************
    MONITOR
***************************************************************************/

void sdlvideo_monitor_refresh(host_monitor *monitor)
{
	// the display's size is read before any window changes what SDL reports
	if (desktop_width <= 0 || desktop_height <= 0 || SDL_GetVideoSurface() == nullptr)
	{
		const SDL_VideoInfo *info = SDL_GetVideoInfo();
		if (info != nullptr && info->current_w > 0 && info->current_h > 0 && SDL_GetVideoSurface() == nullptr)
		{
			desktop_width = info->current_w;
			desktop_height = info->current_h;
		}
	}
	// a display of unknown size (no display at all) counts as 640 x 480
	monitor->width = (desktop_width > 0) ? desktop_width : 640;
	monitor->height = (desktop_height > 0) ? desktop_height : 480;
	char driver[32];
	if (SDL_VideoDriverName(driver, sizeof(driver)) != nullptr)
		snprintf(monitor->name, sizeof(monitor->name), "%s display", driver);
	else
		snprintf(monitor->name, sizeof(monitor->name), "display");
	if (!monitor_reported)
	{
		print_verbose("SDL Device Driver     : %s\n", monitor->name);
		print_verbose("SDL Monitor Dimensions: %d x %d\n", monitor->width, monitor->height);
		monitor_reported = true;
	}
}

host_monitor *sdlvideo_monitor_from_handle(int handle)
{
	for (host_monitor *monitor = sdl_monitor_list; monitor != nullptr; monitor = monitor->next)
		if (monitor->handle == handle)
			return monitor;
	return nullptr;
}

float sdlvideo_monitor_get_aspect(host_monitor *monitor)
{
	if (!video_config.keepaspect || monitor == nullptr || monitor->height == 0 || monitor->width == 0)
		return 0.0f;
	return monitor->aspect / (float(monitor->width) / float(monitor->height));
}

/***************************************************************************
    FRAME UPDATE
***************************************************************************/

void osd_update(int skip_redraw)
{
	if (!skip_redraw)
		for (host_window *window = sdl_window_list; window != nullptr; window = window->next)
			sdlwindow_video_window_update(window);

	sdlwindow_sdl_lock();
	sdlinput_poll();
	sdlwindow_sdl_unlock();

	if (ui_input_pressed(IPT_OSD_1))
		sdlwindow_toggle_full_screen();
	if (ui_input_pressed(IPT_OSD_2))
	{
		video_config.unevenstretch = !video_config.unevenstretch;
		popup_message("Uneven stretch %s", enabled(video_config.unevenstretch));
	}
	if (ui_input_pressed(IPT_OSD_4))
	{
		video_config.keepaspect = !video_config.keepaspect;
		popup_message("Keepaspect %s", enabled(video_config.keepaspect));
	}
	if (ui_input_pressed(IPT_OSD_5))
	{
		video_config.filter = !video_config.filter;
		popup_message("Filter %s", enabled(video_config.filter));
	}
	if (ui_input_pressed(IPT_OSD_6))
		sdlwindow_modify_prescale(-1);
	if (ui_input_pressed(IPT_OSD_7))
		sdlwindow_modify_prescale(1);
	if (ui_input_pressed(IPT_OSD_8))
		sdlwindow_modify_effect(-1);
	if (ui_input_pressed(IPT_OSD_9))
		sdlwindow_modify_effect(1);
	if (ui_input_pressed(IPT_OSD_10))
		sdlwindow_toggle_renderer();
}

/***************************************************************************
    OPENGL ENTRY POINTS
***************************************************************************/

void gl_load_functions()
{
	if (gl_dispatch_table == nullptr)
		gl_dispatch_table = static_cast<gl_dispatch *>(calloc(1, sizeof(gl_dispatch)));
	if (gl_dispatch_table == nullptr)
		fatalerror("Error loading GL library functions, giving up\n");
	int missing = 0;
#define GL_DISPATCH_LOAD(name) \
	gl_dispatch_table->name = reinterpret_cast<decltype(gl_dispatch_table->name)>(SDL_GL_GetProcAddress(#name)); \
	if (gl_dispatch_table->name == nullptr) \
	{ \
		print_error("GL function %s not found!\n", #name); \
		missing++; \
	}
	GL_DISPATCH_ENTRIES(GL_DISPATCH_LOAD)
#undef GL_DISPATCH_LOAD
	if (missing > 0)
		fatalerror("Error loading GL library functions, giving up\n");
}
