// The GLSL shader manager: the built-in programs by feature and filter, and the user's
// bitmap and screen shader sets loaded from files.
#include <cstdio>
#include <cstdlib>
#include <new>

#include <SDL/SDL.h>

#include "gl_shader_tool.h"
#include "kivo.h"
#include "sdlvideo.h"

namespace {

const char builtin_vertex_source[] =
	"void main()\n"
	"{\n"
	"\tgl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;\n"
	"\tgl_Position = ftransform();\n"
	"}\n";

// The uniforms and the lookups shared by the fragment programs. lut(i) is entry i of the
// lookup texture, laid out row by row colortable_sz.x entries wide.
#define FRAGMENT_HEAD \
	"uniform sampler2D color_texture;\n" \
	"uniform sampler2D colortable_texture;\n" \
	"uniform vec2 colortable_sz;\n" \
	"uniform vec2 colortable_pow2_sz;\n" \
	"uniform vec2 color_texture_pow2_sz;\n" \
	"uniform vec4 vid_attributes;\n" \
	"vec4 lut(float i)\n" \
	"{\n" \
	"\tfloat row = floor(i / colortable_sz.x);\n" \
	"\tfloat col = i - row * colortable_sz.x;\n" \
	"\treturn texture2D(colortable_texture, (vec2(col, row) + 0.5) / colortable_pow2_sz);\n" \
	"}\n"

// colour(xy): the colour of the texel at xy for each feature
#define IDX16_COLOR \
	"vec4 colour(vec2 xy)\n" \
	"{\n" \
	"\treturn lut(floor(65535.0 * texture2D(color_texture, xy).a + 0.5));\n" \
	"}\n"

// three sections of equal length: blue, green, red
#define RGB32_LUT_COLOR \
	"vec4 colour(vec2 xy)\n" \
	"{\n" \
	"\tfloat len = floor(colortable_sz.x * colortable_sz.y / 3.0 + 0.5);\n" \
	"\tvec4 t = floor(texture2D(color_texture, xy) * (len - 1.0) + 0.5);\n" \
	"\treturn vec4(lut(t.r + 2.0 * len).r, lut(t.g + len).g, lut(t.b).b, 1.0);\n" \
	"}\n"

#define RGB32_DIR_COLOR \
	"vec4 colour(vec2 xy)\n" \
	"{\n" \
	"\treturn vec4(texture2D(color_texture, xy).rgb, 1.0);\n" \
	"}\n"

#define MAIN_PLAIN(post) \
	"void main()\n" \
	"{\n" \
	"\tvec4 c = colour(gl_TexCoord[0].st);\n" \
	post \
	"\tgl_FragColor = c;\n" \
	"}\n"

#define MAIN_BILINEAR(post) \
	"void main()\n" \
	"{\n" \
	"\tvec2 xy = gl_TexCoord[0].st;\n" \
	"\tvec2 d = 1.0 / color_texture_pow2_sz;\n" \
	"\tvec2 f = fract(xy * color_texture_pow2_sz);\n" \
	"\tvec4 top = mix(colour(xy), colour(xy + vec2(d.x, 0.0)), f.x);\n" \
	"\tvec4 bottom = mix(colour(xy + vec2(0.0, d.y)), colour(xy + d), f.x);\n" \
	"\tvec4 c = mix(top, bottom, f.y);\n" \
	post \
	"\tgl_FragColor = c;\n" \
	"}\n"

// contrast and brightness; gamma is carried but not applied
#define VID_ATTRIBUTES "\tc.rgb = c.rgb * vid_attributes.y + vid_attributes.z - 1.0;\n"

// [feature][filter]
const char *const builtin_fragment_sources[GLSL_SHADER_TYPE_NUMBER][GLSL_SHADER_FEAT_INT_NUMBER] = {
	{ FRAGMENT_HEAD IDX16_COLOR MAIN_PLAIN(""), FRAGMENT_HEAD IDX16_COLOR MAIN_BILINEAR("") },
	{ FRAGMENT_HEAD RGB32_LUT_COLOR MAIN_PLAIN(""), FRAGMENT_HEAD RGB32_LUT_COLOR MAIN_BILINEAR("") },
	{ FRAGMENT_HEAD RGB32_DIR_COLOR MAIN_PLAIN(VID_ATTRIBUTES), FRAGMENT_HEAD RGB32_DIR_COLOR MAIN_BILINEAR(VID_ATTRIBUTES) },
};

const char *const feature_suffix[GLSL_SHADER_TYPE_NUMBER] = { "%s_idx16_lut.fsh", "%s_rgb32_lut.fsh", "%s_rgb32_dir.fsh" };

constexpr size_t NAME_SIZE = 8192;

// The file name of the set name in the pattern, bounded; false when it does not fit.
bool shader_file_name(char (&buffer)[NAME_SIZE], const char *pattern, const char *name)
{
	int n = snprintf(buffer, NAME_SIZE, pattern, name);
	if (n < 0 || size_t(n) >= NAME_SIZE)
	{
		print_error("OpenGL: GLSL shader file name too long: %s\n", name);
		return false;
	}
	return true;
}

void *sdl_lookup(const char *name)
{
	return SDL_GL_GetProcAddress(name);
}

} // namespace

glsl_shader_info *glsl_shader_init()
{
	if (gl_shader_load_entry_points(sdl_lookup) != 0)
		return nullptr;
	glsl_shader_info *shinfo = new (std::nothrow) glsl_shader_info();
	if (shinfo == nullptr)
		return nullptr;
	if (gl_compile_shader_source(&shinfo->builtin_vertex, GL_VERTEX_SHADER_ARB, builtin_vertex_source, 0) != 0)
	{
		glsl_shader_free(shinfo);
		return nullptr;
	}
	for (int feature = 0; feature < GLSL_SHADER_TYPE_NUMBER; feature++)
		for (int filter = 0; filter < GLSL_SHADER_FEAT_INT_NUMBER; filter++)
			if (gl_compile_and_link_program_source(&shinfo->bitmap_program[feature][filter], &shinfo->builtin_vertex,
			                                       &shinfo->bitmap_fragment[feature][filter], nullptr,
			                                       builtin_fragment_sources[feature][filter]) != 0)
			{
				glsl_shader_free(shinfo);
				return nullptr;
			}
	return shinfo;
}

int glsl_shader_free(glsl_shader_info *shinfo)
{
	if (shinfo == nullptr)
		return 0;
	gl_shader.glUseProgramObjectARB(0);
	gl_dispatch_table->glFinish();
	gl_delete_shader(nullptr, &shinfo->builtin_vertex, nullptr, 0);
	for (GLhandleARB &vertex : shinfo->user_vertex)
		gl_delete_shader(nullptr, &vertex, nullptr, 0);
	for (int feature = 0; feature < GLSL_SHADER_TYPE_NUMBER; feature++)
		for (int slot = 0; slot < GLSL_SHADER_MAX + GLSL_SHADER_FEAT_INT_NUMBER; slot++)
			gl_delete_shader(&shinfo->bitmap_program[feature][slot], nullptr, &shinfo->bitmap_fragment[feature][slot], 0);
	for (int i = 0; i < GLSL_SHADER_MAX; i++)
		gl_delete_shader(&shinfo->screen_program[i], &shinfo->screen_vertex[i], &shinfo->screen_fragment[i], 0);
	delete shinfo;
	return 0;
}

int glsl_shader_add_bitmap(glsl_shader_info *shinfo, const char *name, int pass)
{
	if (shinfo == nullptr || name == nullptr || pass < 0 || pass >= GLSL_SHADER_MAX)
		return -1;
	char path[NAME_SIZE];
	if (!shader_file_name(path, "%s.vsh", name))
		return -1;
	int err = gl_compile_shader_file(&shinfo->user_vertex[pass], GL_VERTEX_SHADER_ARB, path, 0);
	if (err != 0)
		return err;
	for (int feature = 0; feature < GLSL_SHADER_TYPE_NUMBER; feature++)
	{
		if (!shader_file_name(path, feature_suffix[feature], name))
			return -1;
		// user passes follow the built-in filters: the custom filter's slots
		const int slot = GLSL_SHADER_FEAT_CUSTOM + pass;
		err = gl_compile_and_link_program_file(&shinfo->bitmap_program[feature][slot], &shinfo->user_vertex[pass],
		                                       &shinfo->bitmap_fragment[feature][slot], nullptr, path, 0);
		if (err != 0)
			return err;
	}
	return 0;
}

int glsl_shader_add_screen(glsl_shader_info *shinfo, const char *name, int index)
{
	if (shinfo == nullptr || name == nullptr || index < 0 || index >= GLSL_SHADER_MAX)
		return -1;
	char path[NAME_SIZE];
	if (!shader_file_name(path, "%s.vsh", name))
		return -1;
	int err = gl_compile_shader_file(&shinfo->screen_vertex[index], GL_VERTEX_SHADER_ARB, path, 0);
	if (err != 0)
		return err;
	if (!shader_file_name(path, "%s.fsh", name))
		return -1;
	return gl_compile_and_link_program_file(&shinfo->screen_program[index], &shinfo->screen_vertex[index],
	                                        &shinfo->screen_fragment[index], nullptr, path, 0);
}

GLhandleARB glsl_shader_get_program_bitmap(const glsl_shader_info *shinfo, int feature, int filter, int pass)
{
	if (shinfo == nullptr || feature < 0 || feature >= GLSL_SHADER_FEAT_MAX_NUMBER || filter < 0 || filter >= GLSL_SHADER_FEAT_MAX_NUMBER)
		return 0;
	int slot = filter + pass;
	if (pass < 0 || slot >= GLSL_SHADER_MAX + GLSL_SHADER_FEAT_INT_NUMBER)
		return 0;
	return shinfo->bitmap_program[feature][slot];
}

GLhandleARB glsl_shader_get_program_screen(const glsl_shader_info *shinfo, int index)
{
	if (shinfo == nullptr || index < 0 || index >= GLSL_SHADER_MAX)
		return 0;
	return shinfo->screen_program[index];
}

const char *glsl_shader_get_filter_name(int filter)
{
	switch (filter)
	{
		case GLSL_SHADER_FEAT_PLAIN: return "plain";
		case GLSL_SHADER_FEAT_BILINEAR: return "bilinear";
		case GLSL_SHADER_FEAT_CUSTOM: return "custom";
		default: return "illegal shader feature";
	}
}
