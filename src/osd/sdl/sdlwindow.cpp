// Host windows: creation with a render target each, the per-frame update that hands the
// target's primitive list to the drawer, the window thread, video modes, full screen,
// resizing and YUV overlays.
#include "sdlwindow.h"

#include <SDL/SDL.h>
#include <sys/time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "driver.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "osdcore.h"
#include "render.h"
#include "sdlvideo.h"
#include "dstring.h"

host_window *sdl_window_list;

namespace {

host_window **last_window_ptr = &sdl_window_list;
running_machine *window_machine;
Uint32 main_threadid;
Uint32 window_threadid;
int multithreading_enabled;
osd_work_queue *work_queue;
Uint32 last_update_time;
drawer_callbacks draw;
int opengl_library_loaded;
bool reports_printed;         // per process: the OpenGL and YUV reports
int cursor_state = -1;        // full-screen flag the cursor and grab were last set for
osd_lock *sdl_calls_lock;     // SDL video calls of both threads

// "sdlvideofps" counters, microseconds
int64_t fps_frames;
int64_t fps_start;
int64_t fps_draw_total;
int64_t fps_last_report;

struct worker_param
{
	host_window *window;
	int32_t width, height;
	int count;
};

[[noreturn]] void wrong_thread(int line)
{
	fatalerror("Fatal error: %s (%s:%d)", "Wrong Thread", "src/osd/sdl/window", line);
}

#define ASSERT_MAIN_THREAD() do { if (SDL_ThreadID() != main_threadid) wrong_thread(__LINE__); } while (0)
#define ASSERT_WINDOW_THREAD() do { if (SDL_ThreadID() != window_threadid) wrong_thread(__LINE__); } while (0)

struct sdl_calls_guard
{
	sdl_calls_guard() { sdlwindow_sdl_lock(); }
	~sdl_calls_guard() { sdlwindow_sdl_unlock(); }
};

bool on_window_thread() { return !multithreading_enabled || SDL_ThreadID() == window_threadid; }

// Runs the operation on the window thread (released when done) or directly; the
// operation frees its copy of the parameter.
void execute_async(osd_work_callback callback, const worker_param &param)
{
	worker_param *copy = static_cast<worker_param *>(malloc(sizeof(worker_param)));
	if (copy == nullptr)
		return;
	*copy = param;
	if (multithreading_enabled)
		osd_work_item_queue(work_queue, callback, 1, copy, 0, WORK_ITEM_RELEASE_WHEN_DONE);
	else
		callback(copy, 0);
}

void sync_queue()
{
	if (multithreading_enabled)
		osd_work_queue_wait(work_queue, 10 * osd_get_ticks_per_second());
}

void execute_sync(osd_work_callback callback, const worker_param &param)
{
	execute_async(callback, param);
	sync_queue();
}

void *record_window_thread(void *param, int threadid)
{
	(void)param;
	(void)threadid;
	window_threadid = SDL_ThreadID();
	return nullptr;
}

int64_t now_microseconds()
{
	struct timeval tv;
	if (gettimeofday(&tv, nullptr) != 0)
		return -1;
	return int64_t(tv.tv_sec) * 1000000 + tv.tv_usec;
}

void free_surface(host_window *window)
{
	// the video surface belongs to SDL; forgetting it is all there is to do
	window->sdlsurf = nullptr;
}

/***************************************************************************
    OPENGL PROBE
***************************************************************************/

void set_initial_gl_state()
{
	const gl_dispatch *gl = gl_dispatch_table;
	gl->glShadeModel(GL_SMOOTH);
	gl->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
	gl->glClearDepth(1.0);
	gl->glEnable(GL_DEPTH_TEST);
	gl->glDepthFunc(GL_LEQUAL);
	gl->glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

bool has_extension(const char *extensions, const char *name)
{
	size_t length = strlen(name);
	for (const char *p = extensions; p != nullptr && (p = strstr(p, name)) != nullptr; p += length)
		if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == 0))
			return true;
	return false;
}

// The OpenGL implementation's extensions become the OpenGL drawer's switches.
void probe_opengl(host_window *window, bool report)
{
	const gl_dispatch *gl = gl_dispatch_table;
	drawsdl_data *sdl = static_cast<drawsdl_data *>(window->dxdata);
	auto text = [&](GLenum name) {
		const char *value = reinterpret_cast<const char *>(gl->glGetString(name));
		return (value != nullptr) ? value : "";
	};
	const char *extensions = text(GL_EXTENSIONS);
	if (report)
		print_verbose("OpenGL: %s\nOpenGL: %s\nOpenGL: %s\n", text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION));
	auto say = [&](const char *line) {
		if (report)
			print_verbose("%s", line);
	};

	sdl->texpoweroftwo = 1;
	sdl->usetexturerect = 0;
	sdl->usevbo = sdl->usepbo = sdl->usefbo = sdl->useglsl = 0;
	bool rect = video_config.allow_texture_rect &&
	            (has_extension(extensions, "GL_ARB_texture_rectangle") || has_extension(extensions, "GL_EXT_texture_rectangle"));
	if (rect)
		say("OpenGL: texture rectangle supported\n");
	if (!video_config.prefer_power_of_two && has_extension(extensions, "GL_ARB_texture_non_power_of_two"))
	{
		sdl->texpoweroftwo = 0;
		say("OpenGL: non-power-of-2 textures supported (new method)\n");
	}
	else if (rect)
	{
		sdl->usetexturerect = 1;
		say("OpenGL: non-power-of-2 textures supported (old method)\n");
	}
	else
		say("OpenGL: forcing power-of-2 textures (creation, not copy)\n");
	if (has_extension(extensions, "GL_ARB_vertex_buffer_object"))
	{
		sdl->usevbo = video_config.vbo;
		say(sdl->usevbo ? "OpenGL: vertex buffer supported\n" : "OpenGL: vertex buffer supported, but disabled\n");
	}
	if (has_extension(extensions, "GL_ARB_pixel_buffer_object"))
	{
		if (sdl->usevbo)
		{
			sdl->usepbo = video_config.pbo;
			say(sdl->usepbo ? "OpenGL: pixel buffers supported\n" : "OpenGL: pixel buffers supported, but disabled\n");
		}
		else
			say("OpenGL: pixel buffers supported, but disabled due to disabled vbo\n");
	}
	else
		say("OpenGL: pixel buffers not supported\n");
	if (has_extension(extensions, "GL_EXT_framebuffer_object"))
	{
		sdl->usefbo = 1;
		say("OpenGL: framebuffer object supported\n");
	}
	if (has_extension(extensions, "GL_ARB_shader_objects") && has_extension(extensions, "GL_ARB_shading_language_100") &&
	    has_extension(extensions, "GL_ARB_vertex_shader") && has_extension(extensions, "GL_ARB_fragment_shader"))
	{
		sdl->useglsl = video_config.glsl;
		say(sdl->useglsl ? "OpenGL: GLSL supported\n" : "OpenGL: GLSL supported, but disabled\n");
	}
	else
		say("OpenGL: GLSL not supported\n");
	sdl->glsl_vid_attributes = video_config.glsl_vid_attr;
	if (getenv("SDLKIVO_VMWARE") != nullptr)
	{
		sdl->texpoweroftwo = 1;
		sdl->usetexturerect = 1;
	}
	GLint size = 0;
	gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
	sdl->texture_max_width = sdl->texture_max_height = size;
	if (report)
		print_verbose("OpenGL: max texture size %d x %d\n", int(size), int(size));
}

/***************************************************************************
    WINDOW-THREAD OPERATIONS
***************************************************************************/

void *draw_video_contents_wt(void *param, int threadid)
{
	(void)threadid;
	host_window *window = static_cast<host_window *>(param);
	ASSERT_WINDOW_THREAD();
	osd_lock_acquire(window->render_lock);
	if (window->sdlsurf != nullptr && window->primlist != nullptr)
	{
		if (video_config.fps)
		{
			int64_t start = now_microseconds();
			draw.draw(window);
			int64_t end = now_microseconds();
			int64_t drawtime = (start < 0 || end < 0) ? -1 : end - start;
			fps_frames++;
			if (fps_frames == 100 || fps_start == 0)
				fps_start = end;
			if (fps_frames >= 100)
				fps_draw_total += drawtime;
			if (end - fps_last_report > 1000000 && fps_frames > 100)
			{
				int64_t n = fps_frames - 100;
				double seconds = double((end - fps_start) / 10000) / 100.0;
				double drawseconds = double(fps_draw_total / 10000) / 100.0;
				double last = double(drawtime) / 1000000.0;
				print_info("%6.2lfs, %4lu F, avrg game: %5.2lf FPS %.2lf ms/f, avrg video: %5.2lf FPS %.2lf ms/f, last video: %5.2lf FPS %.2lf ms/f\n",
				           seconds, (unsigned long)n, (seconds > 0) ? double(n) / seconds : 0.0,
				           double((n > 0) ? (end - fps_start) / n : 0) / 1000.0, (drawseconds > 0) ? double(n) / drawseconds : 0.0,
				           double((n > 0) ? fps_draw_total / n : 0) / 1000.0, (last > 0) ? 1.0 / last : 0.0, double(drawtime) / 1000.0);
				fps_last_report = end;
			}
		}
		else
			draw.draw(window);
	}
	window->draw_pending.store(0, std::memory_order_release);
	osd_lock_release(window->render_lock);
	return nullptr;
}

void *clear_wt(void *param, int threadid)
{
	(void)threadid;
	worker_param *wp = static_cast<worker_param *>(param);
	host_window *window = wp->window;
	SDL_Surface *surf = window->sdlsurf;
	if (surf != nullptr && !window->opengl)
	{
		sdl_calls_guard guard;
		for (int i = 0; i < wp->count; i++)
		{
			if (SDL_MUSTLOCK(surf))
				SDL_LockSurface(surf);
			for (int y = 0; y < surf->h; y++)
				memset(static_cast<uint8_t *>(surf->pixels) + intptr_t(y) * surf->pitch, 0, size_t(surf->w) * surf->format->BytesPerPixel);
			if (SDL_MUSTLOCK(surf))
				SDL_UnlockSurface(surf);
			SDL_Flip(surf);
		}
	}
	free(wp);
	return nullptr;
}

void *destroy_wt(void *param, int threadid)
{
	(void)threadid;
	worker_param *wp = static_cast<worker_param *>(param);
	ASSERT_WINDOW_THREAD();
	free_surface(wp->window);
	draw.destroy(wp->window);
	free(wp);
	return nullptr;
}

void *opengl_textures_wt(void *param, int threadid)
{
	(void)threadid;
	worker_param *wp = static_cast<worker_param *>(param);
	ASSERT_WINDOW_THREAD();
	if (wp->window->opengl)
		drawogl_destroy_all_textures(wp->window);
	free(wp);
	return nullptr;
}

void *video_mode_set_wt(void *param, int threadid)
{
	(void)threadid;
	worker_param *wp = static_cast<worker_param *>(param);
	host_window *window = wp->window;
	free(wp);
	return reinterpret_cast<void *>(intptr_t(sdlwindow_video_mode_set(window)));
}

void *resize_wt(void *param, int threadid)
{
	(void)threadid;
	worker_param *wp = static_cast<worker_param *>(param);
	host_window *window = wp->window;
	ASSERT_WINDOW_THREAD();
	{
		sdl_calls_guard guard;
		if (window->opengl && window->initialized)
			drawogl_destroy_all_textures(window);
		free_surface(window);
		uint32_t flags = window->sdl_flags | SDL_ANYFORMAT | SDL_DOUBLEBUF;
		if (video_config.yuv_mode != VIDEO_YUV_MODE_NONE)
			flags |= SDL_HWSURFACE;
		window->sdlsurf = SDL_SetVideoMode(wp->width, wp->height, 0, flags);
		if (window->sdlsurf != nullptr && video_config.yuv_mode != VIDEO_YUV_MODE_NONE)
			sdlwindow_yuv_overlay_create(window);
		if (window->sdlsurf != nullptr && window->opengl)
			set_initial_gl_state();
	}
	if (window->sdlsurf != nullptr)
		drawsdl_compute_blit_size(window, window->sdlsurf->w, window->sdlsurf->h);
	free(wp);
	return nullptr;
}

void *toggle_full_screen_wt(void *param, int threadid)
{
	(void)threadid;
	worker_param *wp = static_cast<worker_param *>(param);
	host_window *window = wp->window;
	ASSERT_WINDOW_THREAD();
	if (!window->fullscreen && window->sdlsurf != nullptr)
	{
		window->windowed_width = window->sdlsurf->w;
		window->windowed_height = window->sdlsurf->h;
	}
	draw.destroy(window);
	video_config.windowed = !video_config.windowed;
	window->fullscreen = !video_config.windowed;
	free(wp);
	sdlwindow_video_mode_set(window);
	return nullptr;
}

void *yuv_overlay_wt(void *param, int threadid)
{
	(void)threadid;
	worker_param *wp = static_cast<worker_param *>(param);
	ASSERT_WINDOW_THREAD();
	sdl_calls_guard guard;
	sdlwindow_yuv_overlay_create(wp->window);
	free(wp);
	return nullptr;
}

void *cursor_wt(void *param, int threadid)
{
	(void)threadid;
	worker_param *wp = static_cast<worker_param *>(param);
	sdl_calls_guard guard;
	SDL_GrabMode want = wp->window->fullscreen ? SDL_GRAB_ON : SDL_GRAB_OFF;
	SDL_ShowCursor(wp->window->fullscreen ? SDL_DISABLE : SDL_ENABLE);
	if (SDL_WM_GrabInput(SDL_GRAB_QUERY) != want)
		SDL_WM_GrabInput(want);
	free(wp);
	return nullptr;
}

void destroy_window(host_window *window)
{
	ASSERT_MAIN_THREAD();
	sync_queue();
	osd_lock_acquire(window->render_lock);
	for (host_window **prev = &sdl_window_list; *prev != nullptr; prev = &(*prev)->next)
		if (*prev == window)
		{
			*prev = window->next;
			break;
		}
	last_window_ptr = &sdl_window_list;
	while (*last_window_ptr != nullptr)
		last_window_ptr = &(*last_window_ptr)->next;
	execute_sync(destroy_wt, { window, 0, 0, 0 });
	if (window->target != nullptr)
		render_target_free(window->target);
	osd_lock_release(window->render_lock);
	osd_lock_free(window->render_lock);
	free(window);
}

void sdlwindow_exit(running_machine *machine)
{
	(void)machine;
	ASSERT_MAIN_THREAD();
	while (sdl_window_list != nullptr)
		destroy_window(sdl_window_list);
	sync_queue();
	if (draw.exit != nullptr)
		draw.exit();
	if (multithreading_enabled)
	{
		osd_work_queue_wait(work_queue, 100000);
		osd_work_queue_free(work_queue);
		work_queue = nullptr;
	}
	if (sdl_calls_lock != nullptr)
	{
		osd_lock_free(sdl_calls_lock);
		sdl_calls_lock = nullptr;
	}
	window_machine = nullptr;
	cursor_state = -1;
}

// The view a new window starts with.
int choose_view(host_window *window, int index)
{
	char name[20];
	snprintf(name, sizeof(name), "view%d", index);
	const char *view = (video_options != nullptr) ? options_get_string(video_options, name) : "auto";
	if (view == nullptr)
		view = "auto";
	int viewindex = -1;
	if (strcmp(view, "auto") != 0)
	{
		for (int i = 0;; i++)
		{
			const char *vname = render_target_view_name(window->target, i);
			if (vname == nullptr)
				break;
			if (util_strnicmp(vname, view, int(strlen(view))) == 0)
			{
				viewindex = i;
				break;
			}
		}
	}
	if (viewindex == -1)
	{
		int screens = 0;
		for (int n = 0; n < MAX_SCREENS; n++)
			if (window_machine->config->screen[n].tag != nullptr)
				screens++;
		if (video_config.numscreens >= screens)
		{
			for (int i = 0;; i++)
			{
				uint32_t mask = render_target_view_screens(window->target, i);
				if (render_target_view_name(window->target, i) == nullptr || mask == 0)
					break;
				if (mask == (1u << index))
				{
					viewindex = i;
					break;
				}
			}
		}
		if (viewindex == -1)
		{
			for (int i = 0; render_target_view_name(window->target, i) != nullptr; i++)
			{
				uint32_t mask = render_target_view_screens(window->target, i);
				if (mask + 1 == (1u << screens) || mask == 0)
				{
					viewindex = i;
					break;
				}
			}
		}
		if (viewindex == -1 || render_target_view_name(window->target, viewindex) == nullptr)
			viewindex = 0;
	}
	return viewindex;
}

} // namespace

/***************************************************************************
    START AND WINDOWS
***************************************************************************/

void sdlwindow_sdl_lock()
{
	if (sdl_calls_lock != nullptr)
		osd_lock_acquire(sdl_calls_lock);
}

void sdlwindow_sdl_unlock()
{
	if (sdl_calls_lock != nullptr)
		osd_lock_release(sdl_calls_lock);
}

int sdlwindow_init(running_machine *machine)
{
	window_machine = machine;
	multithreading_enabled = (video_options != nullptr) ? options_get_bool(video_options, "multithreading") : 0;
	main_threadid = SDL_ThreadID();
	window_threadid = main_threadid;
	add_exit_callback(machine, sdlwindow_exit);

	if (multithreading_enabled)
	{
		work_queue = osd_work_queue_alloc(0);
		if (work_queue == nullptr)
			return 1;
		sdl_calls_lock = osd_lock_alloc();
		osd_work_item_queue(work_queue, record_window_thread, 1, nullptr, 0, WORK_ITEM_RELEASE_WHEN_DONE);
		sync_queue();
	}

	memset(&draw, 0, sizeof(draw));
	if (video_config.mode == VIDEO_MODE_OPENGL && drawsdl_init_ogl(&draw) != 0)
		video_config.mode = VIDEO_MODE_SOFT;
	if (video_config.mode == VIDEO_MODE_SOFT && drawsdl_init_soft(&draw) != 0)
		return 1;

	sdl_window_list = nullptr;
	last_window_ptr = &sdl_window_list;
	opengl_library_loaded = 0;
	fps_frames = fps_start = fps_draw_total = fps_last_report = 0;
	return 0;
}

int sdlwindow_video_window_create(int index, host_monitor *monitor, const sdl_window_config *config)
{
	ASSERT_MAIN_THREAD();
	host_window *window = static_cast<host_window *>(calloc(1, sizeof(host_window)));
	if (window == nullptr)
		return 1;
	new (&window->draw_pending) std::atomic<int>(0);
	window->monitor = monitor;
	window->maxwidth = config->width;
	window->maxheight = config->height;
	window->depth = config->depth;
	window->refresh = config->refresh;
	window->total_colors = int32_t(window_machine->config->total_colors);
	window->fullscreen = !video_config.windowed;
	if (!window->fullscreen)
	{
		window->windowed_width = config->width;
		window->windowed_height = config->height;
	}
	*last_window_ptr = window;
	last_window_ptr = &window->next;
	window->render_lock = osd_lock_alloc();

	window->target = render_target_alloc(nullptr, 0);
	if (window->target == nullptr)
	{
		destroy_window(window);
		return 1;
	}
	window->start_viewscreen = choose_view(window, index);
	render_target_set_view(window->target, window->start_viewscreen);

	const game_driver *driver = window_machine->driver;
	if (video_config.numscreens == 1)
		snprintf(window->title, sizeof(window->title), "KIVO: %s [%s]", driver->description, driver->name);
	else
		snprintf(window->title, sizeof(window->title), "KIVO: %s [%s] - Screen %d", driver->description, driver->name, index);

	int result;
	worker_param *wp = static_cast<worker_param *>(calloc(1, sizeof(worker_param)));
	if (wp == nullptr)
	{
		destroy_window(window);
		return 1;
	}
	wp->window = window;
	if (multithreading_enabled)
	{
		osd_work_item *item = osd_work_item_queue(work_queue, video_mode_set_wt, 1, wp, 0, 0);
		if (item == nullptr)
		{
			free(wp);
			destroy_window(window);
			return 1;
		}
		sync_queue();
		osd_work_item_wait(item, 10 * osd_get_ticks_per_second());
		result = int(reinterpret_cast<intptr_t>(osd_work_item_result(item)));
		osd_work_item_release(item);
	}
	else
		result = int(reinterpret_cast<intptr_t>(video_mode_set_wt(wp, 0)));
	if (result != 0)
	{
		destroy_window(window);
		return 1;
	}
	return 0;
}

void sdlwindow_video_window_update(host_window *window)
{
	ASSERT_MAIN_THREAD();
	// cursor and grab follow full screen
	if (window->fullscreen != cursor_state)
	{
		cursor_state = window->fullscreen;
		execute_async(cursor_wt, { window, 0, 0, 0 });
	}

	if (window->target == nullptr)
		return;

	int32_t tempwidth, tempheight;
	render_target_get_minimum_size(window->target, &tempwidth, &tempheight);
	if (tempwidth != window->minwidth || tempheight != window->minheight)
	{
		window->minwidth = tempwidth;
		window->minheight = tempheight;
		if (!window->fullscreen)
		{
			if (window->sdlsurf != nullptr)
			{
				drawsdl_compute_blit_size(window, window->sdlsurf->w, window->sdlsurf->h);
				drawsdl_data *sdl = static_cast<drawsdl_data *>(window->dxdata);
				if (sdl != nullptr && (sdl->blitwidth != window->sdlsurf->w || sdl->blitheight != window->sdlsurf->h))
					execute_sync(resize_wt, { window, sdl->blitwidth, sdl->blitheight, 0 });
			}
		}
		else if (video_config.switchres)
		{
			int32_t w, h;
			sdlwindow_best_mode(window, &w, &h);
			if (window->sdlsurf != nullptr && (w != window->sdlsurf->w || h != window->sdlsurf->h))
				execute_sync(resize_wt, { window, w, h, 0 });
		}
		if (video_config.yuv_mode != VIDEO_YUV_MODE_NONE && window->sdlsurf != nullptr)
			execute_sync(yuv_overlay_wt, { window, 0, 0, 0 });
	}

	// skip this frame while the last one is still queued or drawing
	if (window->draw_pending.load(std::memory_order_acquire))
		return;
	if (!osd_lock_try(window->render_lock))
		return;
	osd_lock_release(window->render_lock);

	const render_primitive_list *list = draw.get_primitives(window);
	last_update_time = SDL_GetTicks();
	window->primlist = list;
	window->draw_pending.store(1, std::memory_order_release);
	if (multithreading_enabled)
		osd_work_item_queue(work_queue, draw_video_contents_wt, 1, window, 0, WORK_ITEM_RELEASE_WHEN_DONE);
	else
		draw_video_contents_wt(window, 0);
}

void sdlwindow_clear(host_window *window, int count)
{
	worker_param *wp = static_cast<worker_param *>(malloc(sizeof(worker_param)));
	if (wp == nullptr)
		return;
	*wp = { window, 0, 0, count };
	if (on_window_thread())
		clear_wt(wp, 0);
	else
	{
		osd_work_item_queue(work_queue, clear_wt, 1, wp, 0, WORK_ITEM_RELEASE_WHEN_DONE);
		sync_queue();
	}
}

/***************************************************************************
    HOST KEY OPERATIONS
***************************************************************************/

void sdlwindow_modify_prescale(int direction)
{
	ASSERT_MAIN_THREAD();
	host_window *window = sdl_window_list;
	int32_t prescale = video_config.prescale;
	if (direction < 0 && prescale >= 2)
		prescale--;
	else if (direction > 0 && prescale <= 2)
		prescale++;
	else
		return;
	if (window == nullptr)
	{
		video_config.prescale = prescale;
		return;
	}
	if (!window->fullscreen || !video_config.switchres)
	{
		execute_sync(opengl_textures_wt, { window, 0, 0, 0 });
		video_config.prescale = prescale;
	}
	else
	{
		execute_sync(destroy_wt, { window, 0, 0, 0 });
		video_config.prescale = prescale;
		execute_sync(video_mode_set_wt, { window, 0, 0, 0 });
	}
	popup_message("Prescale %d", prescale);
}

void sdlwindow_modify_effect(int direction)
{
	ASSERT_MAIN_THREAD();
	host_window *window = sdl_window_list;
	if (video_config.mode == VIDEO_MODE_OPENGL)
	{
		static const char *const names[] = { "none", "scale2x" };
		int effect = video_config.scale_effect + ((direction < 0) ? -1 : 1);
		if (effect < 0 || effect > 1)
			return;
		if (window != nullptr)
			execute_sync(opengl_textures_wt, { window, 0, 0, 0 });
		video_config.scale_effect = effect;
		popup_message("Effect: %s", names[effect]);
	}
	else
	{
		static const char *const names[] = { "none", "yv12", "yv12x2", "yuy2", "yuy2x2" };
		int mode = video_config.yuv_mode + ((direction < 0) ? -1 : 1);
		if (mode < VIDEO_YUV_MODE_NONE || mode > VIDEO_YUV_MODE_YUY2X2)
			return;
		if (window != nullptr)
			execute_sync(destroy_wt, { window, 0, 0, 0 });
		video_config.yuv_mode = mode;
		if (window != nullptr)
			execute_sync(video_mode_set_wt, { window, 0, 0, 0 });
		popup_message("YUV mode %s", names[mode]);
	}
}

void sdlwindow_toggle_renderer()
{
	ASSERT_MAIN_THREAD();
	host_window *window = sdl_window_list;
	if (window == nullptr)
		return;
	if (!window->fullscreen && window->sdlsurf != nullptr)
	{
		window->windowed_width = window->sdlsurf->w;
		window->windowed_height = window->sdlsurf->h;
	}
	execute_sync(destroy_wt, { window, 0, 0, 0 });
	video_config.yuv_mode = VIDEO_YUV_MODE_NONE;
	if (video_config.mode == VIDEO_MODE_OPENGL || drawsdl_init_ogl(&draw) != 0)
	{
		video_config.mode = VIDEO_MODE_SOFT;
		drawsdl_init_soft(&draw);
		popup_message("Using software rendering");
	}
	else
	{
		video_config.mode = VIDEO_MODE_OPENGL;
		popup_message("Using OpenGL rendering");
	}
	execute_sync(video_mode_set_wt, { window, 0, 0, 0 });
}

void sdlwindow_toggle_full_screen()
{
	ASSERT_MAIN_THREAD();
	if (sdl_window_list == nullptr)
		return;
	execute_sync(toggle_full_screen_wt, { sdl_window_list, 0, 0, 0 });
}

void sdlwindow_resize(int32_t width, int32_t height)
{
	ASSERT_MAIN_THREAD();
	host_window *window = sdl_window_list;
	if (window == nullptr || window->sdlsurf == nullptr)
		return;
	if (width == window->sdlsurf->w && height == window->sdlsurf->h)
		return;
	execute_sync(resize_wt, { window, width, height, 0 });
}

/***************************************************************************
    VIDEO MODES
***************************************************************************/

void sdlwindow_constrain_to_aspect(host_window *window, int32_t *width, int32_t *height)
{
	sdlvideo_monitor_refresh(window->monitor);
	float pixel_aspect = sdlvideo_monitor_get_aspect(window->monitor);
	int orientation = render_target_get_orientation(window->target);
	int32_t w, h;
	render_target_fit_view(window->target, *width, *height, pixel_aspect, orientation, &w, &h);

	int32_t minwidth, minheight;
	render_target_get_minimum_size(window->target, &minwidth, &minheight);
	if (w < 200)
		w = 200;
	if (h < 200)
		h = 200;
	if (w < minwidth)
		w = minwidth;
	if (h < minheight)
		h = minheight;

	int32_t maxwidth = window->monitor->width, maxheight = window->monitor->height;
	if (!window->fullscreen)
	{
		if (window->maxwidth > 0 && window->maxwidth < maxwidth)
			maxwidth = window->maxwidth;
		if (window->maxheight > 0 && window->maxheight < maxheight)
			maxheight = window->maxheight;
	}
	if (w > maxwidth)
		w = maxwidth;
	if (h > maxheight)
		h = maxheight;
	render_target_fit_view(window->target, w, h, pixel_aspect, orientation, width, height);
}

void sdlwindow_best_mode(host_window *window, int32_t *width, int32_t *height)
{
	int32_t minwidth, minheight;
	render_target_get_minimum_size(window->target, &minwidth, &minheight);
	int32_t prescale = (video_config.prescale < 1) ? 1 : video_config.prescale;

	SDL_Rect **modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_DOUBLEBUF);
	if (modes == nullptr)
	{
		print_error("SDL: No modes available?!\n");
		exit(-1);
	}
	if (modes == reinterpret_cast<SDL_Rect **>(-1))
	{
		*width = window->maxwidth;
		*height = window->maxheight;
		return;
	}
	float best = -1.0f;
	for (int i = 0; modes[i] != nullptr; i++)
	{
		int32_t w = modes[i]->w, h = modes[i]->h;
		float size_score = 1.0f / float(std::abs(w - prescale * minwidth) + std::abs(h - prescale * minheight) + 1);
		if (w < minwidth - 4 || h < minheight - 4)
			size_score *= 0.01f;
		if (w < prescale * minwidth || h < prescale * minheight)
			size_score *= 0.1f;
		if (w == window->maxwidth && h == window->maxheight)
			size_score = 2.0f;
		print_verbose("%4dx%4d -> %f\n", w, h, double(size_score));
		if (size_score > best)
		{
			best = size_score;
			*width = w;
			*height = h;
		}
	}
}

void sdlwindow_yuv_overlay_create(host_window *window)
{
	static const char *const names[] = { "none", "yv12", "yv12x2", "yuy2", "yuy2x2" };
	int32_t w, h;
	render_target_get_minimum_size(window->target, &w, &h);
	if (w < 1)
		w = 1;
	if (h < 1)
		h = 1;
	if (window->yuvsurf != nullptr)
	{
		SDL_FreeYUVOverlay(window->yuvsurf);
		window->yuvsurf = nullptr;
	}
	free(window->yuv_bitmap);
	window->yuv_bitmap = static_cast<uint16_t *>(calloc(size_t(w) * size_t(h), sizeof(uint16_t)));
	if (window->yuv_bitmap == nullptr)
		return;
	print_verbose("SDL: Creating YUV-Overlay ...\n");
	switch (video_config.yuv_mode)
	{
		case VIDEO_YUV_MODE_YV12: window->yuvsurf = SDL_CreateYUVOverlay(w, h, SDL_YV12_OVERLAY, window->sdlsurf); break;
		case VIDEO_YUV_MODE_YV12X2: window->yuvsurf = SDL_CreateYUVOverlay(w * 2, h * 2, SDL_YV12_OVERLAY, window->sdlsurf); break;
		case VIDEO_YUV_MODE_YUY2: window->yuvsurf = SDL_CreateYUVOverlay(w, h, SDL_YUY2_OVERLAY, window->sdlsurf); break;
		case VIDEO_YUV_MODE_YUY2X2: window->yuvsurf = SDL_CreateYUVOverlay(w * 2, h, SDL_YUY2_OVERLAY, window->sdlsurf); break;
	}
	if (window->yuvsurf == nullptr)
	{
		print_error("SDL: Couldn't create SDL_yuv_overlay: %s\n", SDL_GetError());
		return;
	}
	window->yuv_ovl_width = w;
	window->yuv_ovl_height = h;
	if (!reports_printed)
	{
		print_verbose("YUV Mode         : %s\n", names[video_config.yuv_mode]);
		print_verbose("YUV Overlay Size : %d x %d\n", w, h);
		print_verbose("YUV Acceleration : %s\n", window->yuvsurf->hw_overlay ? "Hardware" : "Software");
		reports_printed = true;
	}
}

int sdlwindow_video_mode_set(host_window *window)
{
	ASSERT_WINDOW_THREAD();
	sdl_calls_guard guard;
	if (draw.attach(window) != 0)
		return 1;

	int32_t width, height;
	uint32_t flags;
	if (window->fullscreen)
	{
		flags = SDL_FULLSCREEN;
		if (video_config.switchres)
			sdlwindow_best_mode(window, &width, &height);
		else
		{
			width = window->monitor->width;
			height = window->monitor->height;
		}
	}
	else if (window->windowed_width > 0 && window->windowed_height > 0)
	{
		flags = SDL_RESIZABLE;
		width = window->windowed_width;
		height = window->windowed_height;
	}
	else
	{
		flags = SDL_RESIZABLE;
		render_target_get_minimum_size(window->target, &width, &height);
		if (width < 200)
			width = 200;
		if (height < 200)
			height = 200;
		if (video_config.keepaspect)
		{
			int32_t w1 = width, h1 = 10000, w2 = 10000, h2 = height;
			sdlwindow_constrain_to_aspect(window, &w1, &h1);
			sdlwindow_constrain_to_aspect(window, &w2, &h2);
			if (w1 > w2)
			{
				width = w1;
				height = h1;
			}
			else
			{
				width = w2;
				height = h2;
			}
		}
	}

	if (window->opengl)
	{
		flags |= SDL_OPENGL;
		SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
		int waitvsync = (video_options != nullptr) ? options_get_bool(video_options, "waitvsync") : 0;
		SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, waitvsync ? 1 : 0);
		if (!opengl_library_loaded)
		{
			const char *libname = getenv("SDLKIVO_GL_LIB");
			if (libname == nullptr)
				libname = "libGL.so.1";
			if (SDL_GL_LoadLibrary(libname) != 0)
				fatalerror("Unable to load default library: %s\n", libname);
			print_verbose("Loaded opengl shared library: %s\n", libname);
			if (gl_dispatch_table == nullptr)
				gl_dispatch_table = static_cast<gl_dispatch *>(calloc(1, sizeof(gl_dispatch)));
			opengl_library_loaded = 1;
		}
	}
	window->sdl_flags = flags;

	uint32_t modeflags = flags | SDL_ANYFORMAT;
	if (video_config.yuv_mode == VIDEO_YUV_MODE_NONE)
		modeflags |= SDL_DOUBLEBUF;
	window->sdlsurf = SDL_SetVideoMode(width, height, 0, modeflags);
	if (window->sdlsurf == nullptr)
		return 1;

	if (window->opengl)
	{
		if (!(window->sdlsurf->flags & SDL_OPENGL))
		{
			fprintf(stderr, "OpenGL not supported on this driver!\n");
			return 1;
		}
		gl_load_functions();
		probe_opengl(window, !reports_printed);
		reports_printed = true;
		set_initial_gl_state();
	}

	if (video_config.yuv_mode != VIDEO_YUV_MODE_NONE)
	{
		if (window->yuv_lookup == nullptr)
			window->yuv_lookup = static_cast<uint32_t *>(malloc(65536 * sizeof(uint32_t)));
		if (window->yuv_lookup != nullptr)
			drawsdl_yuv_init(window->yuv_lookup);
		sdlwindow_yuv_overlay_create(window);
	}

	SDL_WM_SetCaption(window->title, "SDLKIVO");
	return 0;
}
