// The host option table and the video settings read from it, with the messages given
// for invalid values.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clifront.h"
#include "kivo.h"
#include "options.h"
#include "sdloptions.h"

namespace {

void capture(void *param, const char *format, va_list argptr)
{
	char buffer[4096];
	vsnprintf(buffer, sizeof(buffer), format, argptr);
	static_cast<std::string *>(param)->append(buffer);
}

class HostOptionsTest : public testing::Test
{
protected:
	void SetUp() override
	{
		opts = core_options_create(sdl_options);
		set_output_channel(OUTPUT_CHANNEL_WARNING, capture, &warnings, &prev_warning, &prev_warning_param);
		set_output_channel(OUTPUT_CHANNEL_ERROR, capture, &errors, &prev_error, &prev_error_param);
	}
	void TearDown() override
	{
		set_output_channel(OUTPUT_CHANNEL_WARNING, prev_warning, prev_warning_param, nullptr, nullptr);
		set_output_channel(OUTPUT_CHANNEL_ERROR, prev_error, prev_error_param, nullptr, nullptr);
		options_release(opts);
	}
	void set(const char *name, const char *value) { options_put_string(opts, name, value, OPTION_PRIORITY_CMDLINE); }

	options *opts = nullptr;
	std::string warnings;
	std::string errors;
	output_callback prev_warning = nullptr, prev_error = nullptr;
	void *prev_warning_param = nullptr, *prev_error_param = nullptr;
};

TEST_F(HostOptionsTest, TableHasItsRowsAndDefaults)
{
	int rows = 0, headers = 0;
	for (const option_definition *def = sdl_options; def->names != nullptr || (def->flags & OPTION_HEADER); def++)
	{
		rows++;
		headers += (def->flags & OPTION_HEADER) ? 1 : 0;
	}
	EXPECT_EQ(rows, 79);
	EXPECT_EQ(headers, 9);

	EXPECT_STREQ(options_get_string(opts, "video"), "soft");
	EXPECT_STREQ(options_get_string(opts, "inipath"), ".;ini");
	EXPECT_EQ(options_get_bool(opts, "keepaspect"), 1);
	EXPECT_EQ(options_get_bool(opts, "ka"), 1) << "short names";
	EXPECT_EQ(options_get_bool(opts, "window"), 0);
	EXPECT_EQ(options_get_int(opts, "audio_latency"), 3);
	EXPECT_STREQ(options_get_string(opts, "r0"), "auto");
	EXPECT_STREQ(options_get_string(opts, "keymap_file"), "keymap.dat");
	EXPECT_STREQ(options_get_string(opts, "remapjoyfile"), "joymap.dat");
	EXPECT_STREQ(options_get_string(opts, "glsl_shader_screen9"), "none");
}

TEST_F(HostOptionsTest, DefaultsGiveTheDefaultSettings)
{
	host_video_config config;
	sdlvideo_read_options(opts, &config, 0);
	EXPECT_EQ(warnings, "");
	EXPECT_EQ(config.mode, VIDEO_MODE_SOFT);
	EXPECT_EQ(config.prescale, 1);
	EXPECT_EQ(config.numscreens, 1);
	EXPECT_EQ(config.yuv_mode, VIDEO_YUV_MODE_NONE);
	EXPECT_EQ(config.keepaspect, 1);
	EXPECT_EQ(config.unevenstretch, 1);
	EXPECT_EQ(config.filter, 1);
	EXPECT_EQ(config.allow_texture_rect, 1);
	EXPECT_EQ(config.vbo, 1);
	EXPECT_EQ(config.glsl, 0);
	EXPECT_EQ(config.glsl_vid_attr, 0) << "all GLSL settings are zero without gl_glsl";
	EXPECT_EQ(config.glsl_filter, 0);
	EXPECT_FLOAT_EQ(config.beamwidth, 1.0f);
	EXPECT_EQ(config.window[0].width, 0);
	sdlvideo_free_options(&config);
}

TEST_F(HostOptionsTest, InvalidValuesAreReportedAndReplaced)
{
	struct option_case
	{
		const char *name, *value;
		const char *name2, *value2;
		const char *message;
		int mode, prescale, yuv, numscreens, novideo;
	};
	const option_case cases[] = {
		{ "video", "opengl", nullptr, nullptr, "", VIDEO_MODE_OPENGL, 1, 0, 1, 0 },
		{ "video", "opengl16", nullptr, nullptr, "", VIDEO_MODE_OPENGL, 1, 0, 1, 0 },
		{ "video", "OpenGL", nullptr, nullptr, "Invalid video value OpenGL; reverting to software\n", VIDEO_MODE_SOFT, 1, 0, 1, 0 },
		{ "video", "none", nullptr, nullptr, "Warning: -video none doesn't make much sense without -seconds_to_run\n", VIDEO_MODE_SOFT, 1, 0, 1, 1 },
		{ "video", "none", "seconds_to_run", "5", "", VIDEO_MODE_SOFT, 1, 0, 1, 1 },
		{ "prescale", "0", nullptr, nullptr, "Invalid prescale option, reverting to '1'\n", VIDEO_MODE_SOFT, 1, 0, 1, 0 },
		{ "prescale", "4", nullptr, nullptr, "Invalid prescale option, reverting to '1'\n", VIDEO_MODE_SOFT, 1, 0, 1, 0 },
		{ "prescale", "3", nullptr, nullptr, "", VIDEO_MODE_SOFT, 3, 0, 1, 0 },
		{ "numscreens", "2", nullptr, nullptr, "Invalid numscreens value 2; reverting to 1\n", VIDEO_MODE_SOFT, 1, 0, 1, 0 },
		{ "yuvmode", "yv12", nullptr, nullptr, "", VIDEO_MODE_SOFT, 1, VIDEO_YUV_MODE_YV12, 1, 0 },
		{ "yuvmode", "yv12x2", nullptr, nullptr, "", VIDEO_MODE_SOFT, 1, VIDEO_YUV_MODE_YV12X2, 1, 0 },
		{ "yuvmode", "yuy2", nullptr, nullptr, "", VIDEO_MODE_SOFT, 1, VIDEO_YUV_MODE_YUY2, 1, 0 },
		{ "yuvmode", "yuy2x2", nullptr, nullptr, "", VIDEO_MODE_SOFT, 1, VIDEO_YUV_MODE_YUY2X2, 1, 0 },
		{ "yuvmode", "rgb", nullptr, nullptr, "Invalid yuvmode value rgb; reverting to none\n", VIDEO_MODE_SOFT, 1, 0, 1, 0 },
		{ "yuvmode", "yv12", "video", "opengl", "yuvmode is only for -video soft, overriding\n", VIDEO_MODE_OPENGL, 1, 0, 1, 0 },
	};
	for (const option_case &c : cases)
	{
		options_restore_defaults(opts, OPTION_PRIORITY_CMDLINE);
		set(c.name, c.value);
		if (c.name2 != nullptr)
			set(c.name2, c.value2);
		warnings.clear();
		host_video_config config;
		sdlvideo_read_options(opts, &config, 0);
		std::string what = std::string(c.name) + "=" + c.value;
		EXPECT_EQ(warnings, c.message) << what;
		EXPECT_EQ(config.mode, c.mode) << what;
		EXPECT_EQ(config.prescale, c.prescale) << what;
		EXPECT_EQ(config.yuv_mode, c.yuv) << what;
		EXPECT_EQ(config.numscreens, c.numscreens) << what;
		EXPECT_EQ(config.novideo, c.novideo) << what;
		EXPECT_EQ(config.opengl16, strcmp(c.value, "opengl16") == 0) << what;
		sdlvideo_free_options(&config);
	}
}

TEST_F(HostOptionsTest, GlslShadersAndGamma)
{
	set("gl_glsl", "1");
	set("glsl_shader_kivo3", "scanlines");
	set("glsl_shader_screen0", "");
	set("gl_glsl_filter", "0");
	host_video_config config;
	sdlvideo_read_options(opts, &config, 1);
	EXPECT_EQ(config.glsl, 1);
	EXPECT_EQ(config.glsl_filter, 0);
	EXPECT_EQ(config.glsl_shader_kivo_num, 1);
	ASSERT_NE(config.glsl_shader_kivo[3], nullptr);
	EXPECT_STREQ(config.glsl_shader_kivo[3], "scanlines");
	EXPECT_EQ(config.glsl_shader_kivo[0], nullptr);
	EXPECT_EQ(config.glsl_shader_scrn_num, 0) << "empty and none are not shaders";
	EXPECT_EQ(config.glsl_vid_attr, 1);
	EXPECT_EQ(config.isvector, 1);
	EXPECT_EQ(warnings, "");
	sdlvideo_free_options(&config);

	set("gamma", "1.2");
	sdlvideo_read_options(opts, &config, 0);
	EXPECT_EQ(config.glsl_vid_attr, 0);
	EXPECT_EQ(warnings, "OpenGL: GLSL - disable handling of brightness and contrast, gamma is set to 1.200000\n");
	sdlvideo_free_options(&config);
}

TEST_F(HostOptionsTest, ResolutionsPerWindow)
{
	struct { const char *value; int width, height, depth, refresh; bool illegal; } cases[] = {
		{ "auto", 0, 0, 0, 0, false },
		{ "1024x768", 1024, 768, 0, 0, false },
		{ "1024x768x32@60", 1024, 768, 32, 60, false },
		{ "1024x768@60", 1024, 768, 0, 0, false },   // reading stops at the '@'
		{ "1024", 1024, 0, 0, 0, true },
		{ "big", 0, 0, 0, 0, true },
	};
	for (const auto &c : cases)
	{
		set("resolution1", c.value);
		errors.clear();
		host_video_config config;
		sdlvideo_read_options(opts, &config, 0);
		EXPECT_EQ(config.window[1].width, c.width) << c.value;
		EXPECT_EQ(config.window[1].height, c.height) << c.value;
		EXPECT_EQ(config.window[1].depth, c.depth) << c.value;
		EXPECT_EQ(config.window[1].refresh, c.refresh) << c.value;
		EXPECT_EQ(config.window[0].width, 0) << c.value;
		EXPECT_EQ(errors, c.illegal ? "Illegal resolution value for resolution1 = " + std::string(c.value) + "\n" : "") << c.value;
		sdlvideo_free_options(&config);
	}
}

TEST_F(HostOptionsTest, AspectPerScreenThenGlobal)
{
	struct { const char *own, *global; float aspect; const char *error; } cases[] = {
		{ "auto", "auto", 0.0f, "" },
		{ "4:3", "auto", 4.0f / 3.0f, "" },
		{ "auto", "16:9", 16.0f / 9.0f, "" },
		{ "5:4", "16:9", 1.25f, "" },
		{ "4/3", "auto", 0.0f, "Illegal aspect ratio value for aspect2 = 4/3\n" },
		{ "auto", "wide", 0.0f, "Illegal aspect ratio value for aspect = wide\n" },
		{ "0:1", "auto", 0.0f, "" },
	};
	for (const auto &c : cases)
	{
		set("aspect2", c.own);
		set("aspect", c.global);
		errors.clear();
		EXPECT_FLOAT_EQ(sdlvideo_window_aspect(opts, 2), c.aspect) << c.own << " " << c.global;
		EXPECT_EQ(errors, c.error) << c.own << " " << c.global;
	}
}

TEST_F(HostOptionsTest, ScaleEffectOnlyWithUnsupportedFeatures)
{
	unsetenv("SDLKIVO_UNSUPPORTED");
	host_video_config config;
	sdlvideo_read_options(opts, &config, 0);
	EXPECT_EQ(config.scale_effect, 0);
	sdlvideo_free_options(&config);

	// the option is not in the table: the store reports it and the effect stays 0
	setenv("SDLKIVO_UNSUPPORTED", "1", 1);
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	sdlvideo_read_options(opts, &config, 0);
	std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr() + warnings + errors;
	unsetenv("SDLKIVO_UNSUPPORTED");
	EXPECT_EQ(config.scale_effect, 0);
	EXPECT_NE(out.find("prescale_effect"), std::string::npos) << out;
	sdlvideo_free_options(&config);
}

} // namespace
