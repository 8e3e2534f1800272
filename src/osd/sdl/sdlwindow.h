// Host windows: one per emulated screen with its render target and SDL surface, the
// window thread, video modes, YUV overlays and the drawer interface.
#pragma once

#include <atomic>
#include <cstdint>

struct SDL_Overlay;
struct SDL_Surface;
struct host_monitor;
struct osd_lock;
struct render_primitive_list;
struct render_target;
struct running_machine;
struct sdl_window_config;
struct texture_info;
struct glsl_shader_info;

struct host_window
{
	host_window *next;
	char title[256];
	int opengl;                        // set by the OpenGL drawer's attach
	uint32_t sdl_flags;                // mode flags of the next mode set
	host_monitor *monitor;
	int fullscreen;
	int32_t minwidth, minheight;       // the render target's last minimum size
	int32_t maxwidth, maxheight;       // configured size, 0 = none
	int32_t depth, refresh;
	int32_t windowed_width, windowed_height;   // remembered windowed size, 0 = none
	osd_lock *render_lock;             // held by the window thread while it draws
	render_target *target;
	const render_primitive_list *primlist;     // handed to the next draw
	void *dxdata;                      // the drawer's data
	SDL_Surface *sdlsurf;
	SDL_Overlay *yuvsurf;
	int32_t yuv_ovl_width, yuv_ovl_height;
	uint32_t *yuv_lookup;              // room for 65536 entries
	uint16_t *yuv_bitmap;              // yuv_ovl_width x yuv_ovl_height RGB555 pixels
	int32_t total_colors;
	int initialized;                   // the OpenGL drawer's state is set up
	int start_viewscreen;              // view index
	std::atomic<int> draw_pending;     // a draw is queued or running
};

// The five slots a drawer fills.
struct drawer_callbacks
{
	void (*exit)();
	int (*attach)(host_window *window);
	const render_primitive_list *(*get_primitives)(host_window *window);
	int (*draw)(host_window *window);
	void (*destroy)(host_window *window);
};

// The window list (the first window is the one the host keys act on).
extern host_window *sdl_window_list;

int sdlwindow_init(running_machine *machine);
// With the window thread, SDL video calls of either thread (the event pump, surface
// locks, flips, mode sets) are made holding this lock, so that they never overlap.
void sdlwindow_sdl_lock();
void sdlwindow_sdl_unlock();
int sdlwindow_video_window_create(int index, host_monitor *monitor, const sdl_window_config *config);
void sdlwindow_video_window_update(host_window *window);
// Clears the surface count times (clear and flip).
void sdlwindow_clear(host_window *window, int count);
void sdlwindow_modify_prescale(int direction);
void sdlwindow_modify_effect(int direction);
void sdlwindow_toggle_renderer();
void sdlwindow_toggle_full_screen();
// Resize event of the first window (main thread).
void sdlwindow_resize(int32_t width, int32_t height);

// Window-thread operations of the video modes.
int sdlwindow_video_mode_set(host_window *window);
void sdlwindow_yuv_overlay_create(host_window *window);
void sdlwindow_best_mode(host_window *window, int32_t *width, int32_t *height);
void sdlwindow_constrain_to_aspect(host_window *window, int32_t *width, int32_t *height);

// Drawers: each fills the table and returns 0.
int drawsdl_init_soft(drawer_callbacks *callbacks);
int drawsdl_init_ogl(drawer_callbacks *callbacks);

// The software drawer.
struct drawsdl_data
{
	int32_t blitwidth, blitheight;
	// capabilities the OpenGL drawer uses
	int texpoweroftwo;
	int usetexturerect;
	int usevbo, usepbo, usefbo, useglsl;
	int glsl_vid_attributes;
	int32_t texture_max_width, texture_max_height;
	// the OpenGL drawer's own
	int last_blendmode;                // the GL blend mode set last
	int32_t total_colors;              // the window's palette length
	texture_info *texlist;             // the texture cache, newest first
	glsl_shader_info *glsl;            // the shader programs, or null
	int glsl_program_num;              // active shader passes
	int glsl_program_mb2sc;            // the index of the last bitmap pass
};

const render_primitive_list *drawsdl_window_get_primitives(host_window *window);
void drawsdl_compute_blit_size(host_window *window, int32_t window_width, int32_t window_height);
int drawsdl_draw_soft(host_window *window);
void drawsdl_destroy(host_window *window);

// The YUV lookup table for a 15-bit RGB555 index, and the conversion of the RGB555
// bitmap (width x height, pitch = width) into overlay planes by YUV mode.
void drawsdl_yuv_init(uint32_t *lookup);
void drawsdl_yuv_convert(int mode, const uint16_t *bitmap, int32_t width, int32_t height, const uint32_t *lookup,
                         uint8_t *const planes[3], const uint16_t pitches[3]);

// The OpenGL drawer's texture cache: deletes the window's textures and buffers.
void drawogl_destroy_all_textures(host_window *window);
