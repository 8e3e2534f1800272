// GLSL shader tool: the ARB shader-object entry points, compiling shaders from text or
// files, linking and validating programs, OpenGL error checks and the texture size probe;
// and the shader manager with the built-in and the user's programs.
#pragma once

#include <cstdint>

#include <SDL/SDL_opengl.h>

#define GL_SHADER_ENTRIES(X) \
	X(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB) \
	X(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB) \
	X(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB) \
	X(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB) \
	X(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB) \
	X(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB) \
	X(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB) \
	X(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB) \
	X(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB) \
	X(PFNGLVALIDATEPROGRAMARBPROC, glValidateProgramARB) \
	X(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB) \
	X(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB) \
	X(PFNGLUNIFORM1FARBPROC, glUniform1fARB) \
	X(PFNGLUNIFORM1IARBPROC, glUniform1iARB) \
	X(PFNGLUNIFORM1FVARBPROC, glUniform1fvARB) \
	X(PFNGLUNIFORM2FVARBPROC, glUniform2fvARB) \
	X(PFNGLUNIFORM3FVARBPROC, glUniform3fvARB) \
	X(PFNGLUNIFORM4FVARBPROC, glUniform4fvARB) \
	X(PFNGLUNIFORM1IVARBPROC, glUniform1ivARB) \
	X(PFNGLUNIFORM2IVARBPROC, glUniform2ivARB) \
	X(PFNGLUNIFORM3IVARBPROC, glUniform3ivARB) \
	X(PFNGLUNIFORM4IVARBPROC, glUniform4ivARB)

// The entry points, loaded once per process (the OpenGL library stays for the run).
struct gl_shader_functions
{
#define GL_SHADER_FIELD(type, name) type name;
	GL_SHADER_ENTRIES(GL_SHADER_FIELD)
#undef GL_SHADER_FIELD
};
extern gl_shader_functions gl_shader;

typedef void *(*gl_proc_lookup)(const char *name);

// 0, or -1 when an entry point is missing (each named on the error channel).
int gl_shader_load_entry_points(gl_proc_lookup lookup);
GLenum gl_check_error(int verbose, const char *file, int line);
int gl_round_to_pow2(int n);
// query: GL_OBJECT_TYPE_ARB, GL_OBJECT_DELETE_STATUS_ARB, GL_OBJECT_COMPILE_STATUS_ARB,
// GL_OBJECT_LINK_STATUS_ARB or GL_OBJECT_VALIDATE_STATUS_ARB.
int gl_shader_check_error(GLhandleARB obj, GLenum query, int verbose, const char *file, int line);
int gl_compile_shader_source(GLhandleARB *shader, GLenum type, const char *source, int verbose);
int gl_compile_shader_file(GLhandleARB *shader, GLenum type, const char *path, int verbose);
int gl_compile_and_link_program_source(GLhandleARB *program, GLhandleARB *vertex_shader, GLhandleARB *fragment_shader,
                                       const char *vertex_source, const char *fragment_source);
int gl_compile_and_link_program_file(GLhandleARB *program, GLhandleARB *vertex_shader, GLhandleARB *fragment_shader,
                                     const char *vertex_file, const char *fragment_file, int verbose);
int gl_delete_shader(GLhandleARB *program, GLhandleARB *vertex_shader, GLhandleARB *fragment_shader, int verbose);
// 0 when a texture of the size can be made, 1 when no size of the probe sequence can,
// else the OpenGL error; the largest accepted size is stored.
int gl_texture_size_check(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height, GLint border,
                          GLenum format, GLenum type, GLint *avail_width, GLint *avail_height, int verbose);

// The shader manager.
constexpr int GLSL_SHADER_MAX = 10;

enum
{
	GLSL_SHADER_FEAT_PLAIN = 0,
	GLSL_SHADER_FEAT_BILINEAR = 1,
	GLSL_SHADER_FEAT_CUSTOM = 2,
	GLSL_SHADER_FEAT_MAX_NUMBER = 3,
	GLSL_SHADER_FEAT_INT_NUMBER = 2      // built-in filters
};

enum
{
	GLSL_SHADER_TYPE_IDX16_LUT = 0,
	GLSL_SHADER_TYPE_RGB32_LUT = 1,
	GLSL_SHADER_TYPE_RGB32_DIRECT = 2,
	GLSL_SHADER_TYPE_NUMBER = 3
};

struct glsl_shader_info
{
	GLhandleARB builtin_vertex;
	GLhandleARB bitmap_program[GLSL_SHADER_TYPE_NUMBER][GLSL_SHADER_MAX + GLSL_SHADER_FEAT_INT_NUMBER];
	GLhandleARB bitmap_fragment[GLSL_SHADER_TYPE_NUMBER][GLSL_SHADER_MAX + GLSL_SHADER_FEAT_INT_NUMBER];
	GLhandleARB user_vertex[GLSL_SHADER_MAX];
	GLhandleARB screen_program[GLSL_SHADER_MAX];
	GLhandleARB screen_vertex[GLSL_SHADER_MAX];
	GLhandleARB screen_fragment[GLSL_SHADER_MAX];
};

// Builds the built-in programs into a new manager: null on failure.
glsl_shader_info *glsl_shader_init();
// Deletes every program and shader and the manager.
int glsl_shader_free(glsl_shader_info *shinfo);
int glsl_shader_add_bitmap(glsl_shader_info *shinfo, const char *name, int pass);
int glsl_shader_add_screen(glsl_shader_info *shinfo, const char *name, int index);
GLhandleARB glsl_shader_get_program_bitmap(const glsl_shader_info *shinfo, int feature, int filter, int pass);
GLhandleARB glsl_shader_get_program_screen(const glsl_shader_info *shinfo, int index);
const char *glsl_shader_get_filter_name(int filter);
