// The host option table and the rules by which video start reads and checks it.
#include "sdloptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivo.h"

const option_definition sdl_options[] =
{
	{ "inipath", ".;ini", 0, "path to ini files" },

	{ nullptr, nullptr, OPTION_HEADER, "DEBUGGING OPTIONS" },
	{ "oslog", "0", OPTION_BOOLEAN, "output error.log data to the system debugger" },

	{ nullptr, nullptr, OPTION_HEADER, "PERFORMANCE OPTIONS" },
	{ "multithreading;mt", "0", OPTION_BOOLEAN, "enable multithreading; this enables rendering and blitting on a separate thread" },
	{ "sdlvideofps", "0", OPTION_BOOLEAN, "show sdl video performance" },

	{ nullptr, nullptr, OPTION_HEADER, "VIDEO OPTIONS" },
	{ "video", "soft", 0, "video output method: soft or opengl" },
	{ "numscreens", "1", 0, "number of screens to create; SDLKIVO only supports 1 at this time" },
	{ "window;w", "0", OPTION_BOOLEAN, "enable window mode; otherwise, full screen mode is assumed" },
	{ "keepaspect;ka", "1", OPTION_BOOLEAN, "constrain to the proper aspect ratio" },
	{ "unevenstretch;ues", "1", OPTION_BOOLEAN, "allow non-integer stretch factors" },
	{ "effect", "none", 0, "name of a PNG file to use for visual effects, or 'none'" },
	{ "centerh", "1", OPTION_BOOLEAN, "center horizontally within the view area" },
	{ "centerv", "1", OPTION_BOOLEAN, "center vertically within the view area" },
	{ "waitvsync", "0", OPTION_BOOLEAN, "enable waiting for the start of VBLANK before flipping screens; reduces tearing effects" },
	{ "yuvmode;ym", "none", 0, "YUV mode: none, yv12, yuy2, yv12x2, yuy2x2 (-video soft only)" },

	{ nullptr, nullptr, OPTION_HEADER, "OpenGL-SPECIFIC OPTIONS" },
	{ "filter;glfilter;flt", "1", OPTION_BOOLEAN, "enable bilinear filtering on screen output" },
	{ "prescale", "1", 0, "scale screen rendering by this amount in software" },
	{ "gl_forcepow2texture", "0", OPTION_BOOLEAN, "force power of two textures  (default no)" },
	{ "gl_notexturerect", "0", OPTION_BOOLEAN, "don't use OpenGL GL_ARB_texture_rectangle (default on)" },
	{ "gl_vbo", "1", OPTION_BOOLEAN, "enable OpenGL VBO,  if available (default on)" },
	{ "gl_pbo", "1", OPTION_BOOLEAN, "enable OpenGL PBO,  if available (default on)" },
	{ "gl_glsl", "0", OPTION_BOOLEAN, "enable OpenGL GLSL, if available (default off)" },
	{ "gl_glsl_filter", "1", 0, "enable OpenGL GLSL filtering instead of FF filtering 0-plain, 1-bilinear (default)" },
	{ "glsl_shader_kivo0", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 0" },
	{ "glsl_shader_kivo1", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 1" },
	{ "glsl_shader_kivo2", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 2" },
	{ "glsl_shader_kivo3", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 3" },
	{ "glsl_shader_kivo4", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 4" },
	{ "glsl_shader_kivo5", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 5" },
	{ "glsl_shader_kivo6", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 6" },
	{ "glsl_shader_kivo7", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 7" },
	{ "glsl_shader_kivo8", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 8" },
	{ "glsl_shader_kivo9", "none", 0, "custom OpenGL GLSL shader set kivo bitmap 9" },
	{ "glsl_shader_screen0", "none", 0, "custom OpenGL GLSL shader screen bitmap 0" },
	{ "glsl_shader_screen1", "none", 0, "custom OpenGL GLSL shader screen bitmap 1" },
	{ "glsl_shader_screen2", "none", 0, "custom OpenGL GLSL shader screen bitmap 2" },
	{ "glsl_shader_screen3", "none", 0, "custom OpenGL GLSL shader screen bitmap 3" },
	{ "glsl_shader_screen4", "none", 0, "custom OpenGL GLSL shader screen bitmap 4" },
	{ "glsl_shader_screen5", "none", 0, "custom OpenGL GLSL shader screen bitmap 5" },
	{ "glsl_shader_screen6", "none", 0, "custom OpenGL GLSL shader screen bitmap 6" },
	{ "glsl_shader_screen7", "none", 0, "custom OpenGL GLSL shader screen bitmap 7" },
	{ "glsl_shader_screen8", "none", 0, "custom OpenGL GLSL shader screen bitmap 8" },
	{ "glsl_shader_screen9", "none", 0, "custom OpenGL GLSL shader screen bitmap 9" },
	{ "gl_glsl_vid_attr", "1", OPTION_BOOLEAN, "enable OpenGL GLSL handling of brightness and contrast. Better RGB game performance for free. (default)" },

	{ nullptr, nullptr, OPTION_HEADER, "PER-WINDOW VIDEO OPTIONS" },
	{ "screen", "auto", 0, "explicit name of the first screen; 'auto' here will try to make a best guess" },
	{ "aspect;screen_aspect", "auto", 0, "aspect ratio for all screens; 'auto' here will try to make a best guess" },
	{ "resolution;r", "auto", 0, "preferred resolution for all screens; format is <width>x<height>[@<refreshrate>] or 'auto'" },
	{ "view", "auto", 0, "preferred view for all screens" },

	{ "screen0", "auto", 0, "explicit name of the first screen; 'auto' here will try to make a best guess" },
	{ "aspect0", "auto", 0, "aspect ratio of the first screen; 'auto' here will try to make a best guess" },
	{ "resolution0;r0", "auto", 0, "preferred resolution of the first screen; format is <width>x<height>[@<refreshrate>] or 'auto'" },
	{ "view0", "auto", 0, "preferred view for the first screen" },

	{ "screen1", "auto", 0, "explicit name of the second screen; 'auto' here will try to make a best guess" },
	{ "aspect1", "auto", 0, "aspect ratio of the second screen; 'auto' here will try to make a best guess" },
	{ "resolution1;r1", "auto", 0, "preferred resolution of the second screen; format is <width>x<height>[@<refreshrate>] or 'auto'" },
	{ "view1", "auto", 0, "preferred view for the second screen" },

	{ "screen2", "auto", 0, "explicit name of the third screen; 'auto' here will try to make a best guess" },
	{ "aspect2", "auto", 0, "aspect ratio of the third screen; 'auto' here will try to make a best guess" },
	{ "resolution2;r2", "auto", 0, "preferred resolution of the third screen; format is <width>x<height>[@<refreshrate>] or 'auto'" },
	{ "view2", "auto", 0, "preferred view for the third screen" },

	{ "screen3", "auto", 0, "explicit name of the fourth screen; 'auto' here will try to make a best guess" },
	{ "aspect3", "auto", 0, "aspect ratio of the fourth screen; 'auto' here will try to make a best guess" },
	{ "resolution3;r3", "auto", 0, "preferred resolution of the fourth screen; format is <width>x<height>[@<refreshrate>] or 'auto'" },
	{ "view3", "auto", 0, "preferred view for the fourth screen" },

	{ nullptr, nullptr, OPTION_HEADER, "FULL SCREEN OPTIONS" },
	{ "switchres", "0", OPTION_BOOLEAN, "enable resolution switching" },

	{ nullptr, nullptr, OPTION_HEADER, "SOUND OPTIONS" },
	{ "audio_latency", "3", 0, "set audio latency (increase to reduce glitches, decrease for responsiveness)" },

	{ nullptr, nullptr, OPTION_HEADER, "SDL KEYBOARD MAPPING" },
	{ "keymap", "0", OPTION_BOOLEAN, "enable keymap" },
	{ "keymap_file", "keymap.dat", 0, "keymap filename" },

	{ nullptr, nullptr, OPTION_HEADER, "SDL JOYSTICK MAPPING" },
	{ "remapjoys", "0", OPTION_BOOLEAN, "enable physical to logical joystick mapping" },
	{ "remapjoyfile", "joymap.dat", 0, "joymap filename" },
	{ "sixaxis", "0", OPTION_BOOLEAN, "Use special handling for PS3 Sixaxis controllers" },

	{ nullptr, nullptr, 0, nullptr }
};

namespace {

char *copy_text(const char *text)
{
	size_t length = strlen(text);
	char *copy = static_cast<char *>(malloc(length + 1));
	if (copy != nullptr)
		memcpy(copy, text, length + 1);
	return copy;
}

void read_shader_list(options *opts, const char *prefix, char **list, int32_t *count)
{
	for (int index = 0; index < SDL_MAX_GLSL_SHADERS; index++)
	{
		char name[40];
		snprintf(name, sizeof(name), "%s%d", prefix, index);
		const char *value = options_get_string(opts, name);
		if (value[0] != 0 && strcmp(value, "none") != 0)
		{
			list[index] = copy_text(value);
			(*count)++;
		}
	}
}

// "<width>x<height>x<depth>@<refresh>", stopping at the first field that does not read.
void read_resolution(options *opts, int index, sdl_window_config *window)
{
	char name[20];
	snprintf(name, sizeof(name), "resolution%d", index);
	const char *value = options_get_string(opts, name);
	window->width = window->height = window->depth = window->refresh = 0;
	if (strcmp(value, "auto") == 0)
		return;
	int fields = sscanf(value, "%dx%dx%d@%d", &window->width, &window->height, &window->depth, &window->refresh);
	if (fields < 2)
		print_error("Illegal resolution value for %s = %s\n", name, value);
}

} // namespace

void sdlvideo_read_options(options *opts, host_video_config *config, int isvector)
{
	memset(config, 0, sizeof(*config));

	const char *video = options_get_string(opts, "video");
	if (strcmp(video, "opengl") == 0)
		config->mode = VIDEO_MODE_OPENGL;
	else if (strcmp(video, "opengl16") == 0)
	{
		config->mode = VIDEO_MODE_OPENGL;
		config->opengl16 = 1;
	}
	else if (strcmp(video, "soft") == 0)
		config->mode = VIDEO_MODE_SOFT;
	else if (strcmp(video, "none") == 0)
	{
		config->mode = VIDEO_MODE_SOFT;
		config->novideo = 1;
		if (options_get_int(opts, "seconds_to_run") == 0)
			print_warning("Warning: -video none doesn't make much sense without -seconds_to_run\n");
	}
	else
	{
		print_warning("Invalid video value %s; reverting to software\n", video);
		config->mode = VIDEO_MODE_SOFT;
	}

	config->prescale = options_get_int(opts, "prescale");
	if (config->prescale < 1 || config->prescale > 3)
	{
		print_warning("Invalid prescale option, reverting to '1'\n");
		config->prescale = 1;
	}

	config->prefer_power_of_two = options_get_bool(opts, "gl_forcepow2texture");
	config->allow_texture_rect = !options_get_bool(opts, "gl_notexturerect");
	config->vbo = options_get_bool(opts, "gl_vbo");
	config->pbo = options_get_bool(opts, "gl_pbo");
	config->glsl = options_get_bool(opts, "gl_glsl");
	if (config->glsl)
	{
		config->glsl_filter = options_get_int(opts, "gl_glsl_filter");
		read_shader_list(opts, "glsl_shader_kivo", config->glsl_shader_kivo, &config->glsl_shader_kivo_num);
		read_shader_list(opts, "glsl_shader_screen", config->glsl_shader_scrn, &config->glsl_shader_scrn_num);
		config->glsl_vid_attr = options_get_int(opts, "gl_glsl_vid_attr");
		float gamma = options_get_float(opts, "gamma");
		if (gamma != 1.0f && config->glsl_vid_attr)
		{
			config->glsl_vid_attr = 0;
			print_warning("OpenGL: GLSL - disable handling of brightness and contrast, gamma is set to %f\n", double(gamma));
		}
	}

	// the scale effects are offered only to those who ask for unsupported features
	config->scale_effect = 0;
	if (getenv("SDLKIVO_UNSUPPORTED") != nullptr)
		config->scale_effect = options_get_int(opts, "prescale_effect");

	config->numscreens = options_get_int(opts, "numscreens");
	if (config->numscreens != 1)
	{
		print_warning("Invalid numscreens value %d; reverting to 1\n", config->numscreens);
		config->numscreens = 1;
	}

	const char *yuv = options_get_string(opts, "yuvmode");
	if (strcmp(yuv, "none") == 0)
		config->yuv_mode = VIDEO_YUV_MODE_NONE;
	else if (strcmp(yuv, "yv12") == 0)
		config->yuv_mode = VIDEO_YUV_MODE_YV12;
	else if (strcmp(yuv, "yv12x2") == 0)
		config->yuv_mode = VIDEO_YUV_MODE_YV12X2;
	else if (strcmp(yuv, "yuy2") == 0)
		config->yuv_mode = VIDEO_YUV_MODE_YUY2;
	else if (strcmp(yuv, "yuy2x2") == 0)
		config->yuv_mode = VIDEO_YUV_MODE_YUY2X2;
	else
	{
		print_warning("Invalid yuvmode value %s; reverting to none\n", yuv);
		config->yuv_mode = VIDEO_YUV_MODE_NONE;
	}
	if (config->mode == VIDEO_MODE_OPENGL && config->yuv_mode != VIDEO_YUV_MODE_NONE)
	{
		print_warning("yuvmode is only for -video soft, overriding\n");
		config->yuv_mode = VIDEO_YUV_MODE_NONE;
	}

	config->windowed = options_get_bool(opts, "window");
	config->keepaspect = options_get_bool(opts, "keepaspect");
	config->unevenstretch = options_get_bool(opts, "unevenstretch");
	config->switchres = options_get_bool(opts, "switchres");
	config->filter = options_get_bool(opts, "filter");
	config->centerh = options_get_bool(opts, "centerh");
	config->centerv = options_get_bool(opts, "centerv");
	config->fps = options_get_bool(opts, "sdlvideofps");
	config->beamwidth = options_get_float(opts, "beam");
	config->isvector = isvector;

	for (int index = 0; index < SDL_MAX_WINDOWS; index++)
		read_resolution(opts, index, &config->window[index]);
}

void sdlvideo_free_options(host_video_config *config)
{
	for (int index = 0; index < SDL_MAX_GLSL_SHADERS; index++)
	{
		free(config->glsl_shader_kivo[index]);
		free(config->glsl_shader_scrn[index]);
		config->glsl_shader_kivo[index] = nullptr;
		config->glsl_shader_scrn[index] = nullptr;
	}
	config->glsl_shader_kivo_num = 0;
	config->glsl_shader_scrn_num = 0;
}

float sdlvideo_window_aspect(options *opts, int index)
{
	char name[20];
	snprintf(name, sizeof(name), "aspect%d", index);
	const char *value = options_get_string(opts, name);
	if (strcmp(value, "auto") == 0)
	{
		snprintf(name, sizeof(name), "aspect");
		value = options_get_string(opts, name);
		if (strcmp(value, "auto") == 0)
			return 0.0f;
	}

	int num = 0, den = 1;
	if (sscanf(value, "%d:%d", &num, &den) != 2)
	{
		print_error("Illegal aspect ratio value for %s = %s\n", name, value);
		return 0.0f;
	}
	return (den != 0) ? float(num) / float(den) : 0.0f;
}
