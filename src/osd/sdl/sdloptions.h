// The host's own options, handed to the front end with the core's, and the host video
// settings read and checked from them when video starts.
#pragma once

#include <cstdint>

#include "options.h"

extern const option_definition sdl_options[];

constexpr int SDL_MAX_WINDOWS = 4;
constexpr int SDL_MAX_GLSL_SHADERS = 10;

// Video modes.
enum
{
	VIDEO_MODE_SOFT = 0,
	VIDEO_MODE_OPENGL = 1
};

// YUV overlay modes.
enum
{
	VIDEO_YUV_MODE_NONE = 0,
	VIDEO_YUV_MODE_YV12 = 1,
	VIDEO_YUV_MODE_YV12X2 = 2,
	VIDEO_YUV_MODE_YUY2 = 3,
	VIDEO_YUV_MODE_YUY2X2 = 4
};

// What one window asks for: 0 where the option says "auto".
struct sdl_window_config
{
	int32_t width;
	int32_t height;
	int32_t depth;
	int32_t refresh;
	float aspect;
};

struct host_video_config
{
	int32_t fps;                  // show video performance
	int32_t windowed;
	int32_t keepaspect;
	int32_t numscreens;
	int32_t unevenstretch;
	int32_t prescale;             // 1-3
	int32_t centerh;
	int32_t centerv;
	int32_t switchres;
	int32_t filter;
	int32_t mode;                 // VIDEO_MODE_*
	int32_t opengl16;
	int32_t novideo;
	int32_t yuv_mode;             // VIDEO_YUV_MODE_*
	int32_t scale_effect;         // 0 none
	int32_t prefer_power_of_two;
	int32_t allow_texture_rect;
	int32_t vbo;
	int32_t pbo;
	int32_t glsl;
	int32_t glsl_filter;
	int32_t glsl_vid_attr;
	char *glsl_shader_kivo[SDL_MAX_GLSL_SHADERS];   // owned, or null
	int32_t glsl_shader_kivo_num;
	char *glsl_shader_scrn[SDL_MAX_GLSL_SHADERS];   // owned, or null
	int32_t glsl_shader_scrn_num;
	float beamwidth;
	int32_t isvector;
	sdl_window_config window[SDL_MAX_WINDOWS];
};

// Fills the settings from the options, reporting and replacing invalid values.
void sdlvideo_read_options(options *opts, host_video_config *config, int isvector);
// Releases the shader names the settings own.
void sdlvideo_free_options(host_video_config *config);
// The aspect of screen index: its own option, else the global one; 0 when both are
// "auto" or the value is illegal, so that the monitor's own aspect stays.
float sdlvideo_window_aspect(options *opts, int index);
