// The GLSL shader tool: entry points, compiling, linking, error checks, size probes.
#include "gl_shader_tool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "kivo.h"
#include "sdlvideo.h"

gl_shader_functions gl_shader;

namespace {

const char *const tool_file = "src/osd/sdl/gl_shader_tool";
constexpr size_t SHADER_FILE_SIZE = 8192;

void print_info_log(GLhandleARB obj, const char *file, int line)
{
	GLcharARB log[256];
	GLsizei length = 0;
	gl_shader.glGetInfoLogARB(obj, sizeof(log) - 1, &length, log);
	if (length < 0)
		length = 0;
	if (length > GLsizei(sizeof(log) - 1))
		length = sizeof(log) - 1;
	log[length] = 0;
	if (length > 0)
		print_warning("%s:%d glInfoLog: %s\n", file, line, log);
}

} // namespace

int gl_shader_load_entry_points(gl_proc_lookup lookup)
{
	bool missing = false;
#define GL_SHADER_LOAD(type, name) \
	gl_shader.name = reinterpret_cast<type>(lookup(#name)); \
	if (gl_shader.name == nullptr) \
	{ \
		if (!missing) \
			print_error("OpenGL: missing ARB shader function: "); \
		print_error("%s, ", #name); \
		missing = true; \
	}
	GL_SHADER_ENTRIES(GL_SHADER_LOAD)
#undef GL_SHADER_LOAD
	if (missing)
	{
		print_error("\n");
		return -1;
	}
	return 0;
}

GLenum gl_check_error(int verbose, const char *file, int line)
{
	GLenum err = gl_dispatch_table->glGetError();
	if (err != GL_NO_ERROR && verbose)
		print_warning("%s:%d: GL Error: %d 0x%X\n", file, line, int(err), unsigned(err));
	return err;
}

int gl_round_to_pow2(int n)
{
	if (n <= 0 || (n & (n - 1)) == 0)
		return n;
	int p = 1;
	while (p < n && p < (1 << 30))
		p <<= 1;
	return p;
}

int gl_shader_check_error(GLhandleARB obj, GLenum query, int verbose, const char *file, int line)
{
	GLenum glerr = gl_dispatch_table->glGetError();
	if (glerr != GL_NO_ERROR && verbose)
		print_warning("%s:%d: GL Error: %d 0x%X\n", file, line, int(glerr), unsigned(glerr));
	if (obj == 0)
		return int(glerr);

	const char *failed = nullptr, *passed = nullptr;
	switch (query)
	{
		case GL_OBJECT_TYPE_ARB:
		case GL_OBJECT_DELETE_STATUS_ARB:
			break;
		case GL_OBJECT_COMPILE_STATUS_ARB:
			failed = "%s:%d: GL Error: object 0x%X compilation failed\n";
			passed = "%s:%d: GL Info: object 0x%X compiled successful\n";
			break;
		case GL_OBJECT_LINK_STATUS_ARB:
			failed = "%s:%d: GL Error: object 0x%X linking failed\n";
			passed = "%s:%d: GL Info: object 0x%X linked successful\n";
			break;
		case GL_OBJECT_VALIDATE_STATUS_ARB:
			failed = "%s:%d: GL Error: object 0x%X validation failed\n";
			passed = "%s:%d: GL Info: object 0x%X validation successful\n";
			break;
		default:
			print_warning("%s:%d: GL Error: gl_shader_check_error unsupported object query 0x%X\n", file, line, unsigned(query));
			return -1;
	}

	GLint param = 0;
	gl_shader.glGetObjectParameterivARB(obj, query, &param);
	int res = 0;
	bool log = false;
	unsigned id = unsigned(uintptr_t(obj));
	if (query == GL_OBJECT_TYPE_ARB)
	{
		if (param != GL_PROGRAM_OBJECT_ARB && param != GL_SHADER_OBJECT_ARB)
		{
			if (verbose >= 1)
				print_warning("%s:%d: GL Error: object type 0x%X generation failed\n", file, line, id);
			res = -1;
			log = true;
		}
		else if (verbose >= 2)
		{
			if (param == GL_PROGRAM_OBJECT_ARB)
				print_warning("%s:%d: GL Error: object type 0x%X is PROGRAM, successful\n", file, line, id);
			else
				print_warning("%s:%d: GL Info: object type 0x%X is SHADER, successful\n", file, line, id);
			log = true;
		}
	}
	else if (query == GL_OBJECT_DELETE_STATUS_ARB)
	{
		if (verbose >= 2)
			print_warning(param ? "%s:%d: GL Info: object 0x%X deletion successful\n" : "%s:%d: GL Info: object 0x%X not yet marked for deletion\n",
			              file, line, id);
	}
	else
	{
		log = true;
		if (param != 1)
		{
			if (verbose >= 1)
				print_warning(failed, file, line, id);
			res = -1;
		}
		else if (verbose >= 2)
			print_warning(passed, file, line, id);
	}
	if (log)
		print_info_log(obj, file, line);
	gl_dispatch_table->glGetError();
	return res;
}

int gl_compile_shader_source(GLhandleARB *shader, GLenum type, const char *source, int verbose)
{
	if (shader == nullptr)
	{
		print_warning("error: gl_compile_shader_source: NULL shader passed\n");
		return -1;
	}
	if (source == nullptr)
	{
		print_warning("error: gl_compile_shader_source: NULL shader source passed\n");
		return -1;
	}
	*shader = gl_shader.glCreateShaderObjectARB(type);
	int err = gl_shader_check_error(*shader, GL_OBJECT_TYPE_ARB, 1, tool_file, __LINE__);
	if (err == 0)
	{
		gl_shader.glShaderSourceARB(*shader, 1, &source, nullptr);
		gl_shader.glCompileShaderARB(*shader);
		err = gl_shader_check_error(*shader, GL_OBJECT_COMPILE_STATUS_ARB, 1, tool_file, __LINE__);
	}
	if (err != 0)
	{
		if (*shader != 0)
			gl_shader.glDeleteObjectARB(*shader);
		*shader = 0;
		print_warning("failed to process shader: <%s>\n", source);
		return err;
	}
	if (verbose)
		print_warning("<%s>\n", source);
	return 0;
}

int gl_compile_shader_file(GLhandleARB *shader, GLenum type, const char *path, int verbose)
{
	if (shader == nullptr || path == nullptr)
	{
		if (shader == nullptr)
			print_warning("error: gl_compile_shader_source: NULL shader passed\n");
		if (path == nullptr)
			print_warning("error: gl_compile_shader_source: NULL shader file passed\n");
		return -1;
	}
	FILE *file = fopen(path, "r");
	if (file == nullptr)
	{
		print_warning("cannot open shader_file: %s\n", path);
		return -1;
	}
	char *buffer = static_cast<char *>(calloc(1, SHADER_FILE_SIZE));
	if (buffer == nullptr)
	{
		fclose(file);
		return -1;
	}
	fread(buffer, 1, SHADER_FILE_SIZE - 1, file);
	fclose(file);
	int err = gl_compile_shader_source(shader, type, buffer, verbose);
	free(buffer);
	if (err != 0)
		print_warning("failed to process shader_file: %s\n", path);
	else if (verbose)
		print_warning("shader file: %s\n", path);
	return err;
}

namespace {

// The program building shared by the file and the text variants: compile names a file
// or a source, from_file tells which.
int build_program(GLhandleARB *program, GLhandleARB *vertex_shader, GLhandleARB *fragment_shader, const char *vertex,
                  const char *fragment, bool from_file, int verbose)
{
	if (program == nullptr)
	{
		print_warning("no program ptr passed\n");
		return -1;
	}
	if (vertex_shader == nullptr)
	{
		print_warning("no vertex_shader ptr passed\n");
		return -1;
	}
	if (fragment_shader == nullptr)
	{
		print_warning("no fragment_shader ptr passed\n");
		return -1;
	}
	auto compile = [&](GLhandleARB *out, GLenum type, const char *what) {
		return from_file ? gl_compile_shader_file(out, type, what, verbose) : gl_compile_shader_source(out, type, what, verbose);
	};
	*program = gl_shader.glCreateProgramObjectARB();
	int err = gl_shader_check_error(*program, GL_OBJECT_TYPE_ARB, 1, tool_file, __LINE__);
	if (err == 0)
	{
		if (vertex != nullptr)
			err = compile(vertex_shader, GL_VERTEX_SHADER_ARB, vertex);
		else if (*vertex_shader == 0 || gl_shader_check_error(*vertex_shader, GL_OBJECT_TYPE_ARB, 1, tool_file, __LINE__) != 0)
		{
			print_warning(from_file ? "no vertex_shader_file, nor vertex_shader id passed\n" : "no vertex_shader_source nor a vertex_shader id passed\n");
			err = -1;
		}
	}
	if (err == 0)
	{
		gl_shader.glAttachObjectARB(*program, *vertex_shader);
		if (fragment != nullptr)
			err = compile(fragment_shader, GL_FRAGMENT_SHADER_ARB, fragment);
		else if (*fragment_shader == 0 || gl_shader_check_error(*fragment_shader, GL_OBJECT_TYPE_ARB, 1, tool_file, __LINE__) != 0)
		{
			print_warning(from_file ? "no fragment_shader_file, nor fragment_shader id passed\n"
			                        : "no fragment_shader_source nor a fragment_shader id passed\n");
			err = -1;
		}
	}
	if (err == 0)
	{
		gl_shader.glAttachObjectARB(*program, *fragment_shader);
		gl_shader.glLinkProgramARB(*program);
		err = gl_shader_check_error(*program, GL_OBJECT_LINK_STATUS_ARB, 1, tool_file, __LINE__);
		if (err != 0 && !from_file)
			print_warning("failed to link program\n");
	}
	if (err == 0)
	{
		gl_shader.glValidateProgramARB(*program);
		err = gl_shader_check_error(*program, GL_OBJECT_VALIDATE_STATUS_ARB, 1, tool_file, __LINE__);
		if (err != 0 && !from_file)
			print_warning("failed to validate program\n");
	}
	if (err != 0)
	{
		if (!from_file)
		{
			print_warning("vertex shader: <%s>\n", (vertex != nullptr) ? vertex : "");
			print_warning("fragment shader: <%s>\n", (fragment != nullptr) ? fragment : "");
		}
		gl_delete_shader(program, vertex_shader, fragment_shader, verbose);
	}
	return err;
}

} // namespace

int gl_compile_and_link_program_source(GLhandleARB *program, GLhandleARB *vertex_shader, GLhandleARB *fragment_shader,
                                       const char *vertex_source, const char *fragment_source)
{
	return build_program(program, vertex_shader, fragment_shader, vertex_source, fragment_source, false, 0);
}

int gl_compile_and_link_program_file(GLhandleARB *program, GLhandleARB *vertex_shader, GLhandleARB *fragment_shader,
                                     const char *vertex_file, const char *fragment_file, int verbose)
{
	return build_program(program, vertex_shader, fragment_shader, vertex_file, fragment_file, true, verbose);
}

int gl_delete_shader(GLhandleARB *program, GLhandleARB *vertex_shader, GLhandleARB *fragment_shader, int verbose)
{
	for (GLhandleARB *obj : { program, vertex_shader, fragment_shader })
		if (obj != nullptr && *obj != 0)
		{
			gl_shader.glDeleteObjectARB(*obj);
			if (verbose)
				gl_shader_check_error(*obj, GL_OBJECT_DELETE_STATUS_ARB, verbose, tool_file, __LINE__);
			*obj = 0;
		}
	return 0;
}

int gl_texture_size_check(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height, GLint border,
                          GLenum format, GLenum type, GLint *avail_width, GLint *avail_height, int verbose)
{
	const gl_dispatch *gl = gl_dispatch_table;
	GLenum proxy = (target == GL_TEXTURE_RECTANGLE_ARB) ? GL_PROXY_TEXTURE_RECTANGLE_ARB : GL_PROXY_TEXTURE_2D;
	GLint dummy_w, dummy_h;
	if (avail_width == nullptr)
		avail_width = &dummy_w;
	if (avail_height == nullptr)
		avail_height = &dummy_h;
	*avail_width = 0;
	*avail_height = 0;
	gl->glGetError();
	while (width > 0 && height > 0)
	{
		gl->glTexImage2D(proxy, level, internal_format, width, height, border, format, type, nullptr);
		GLenum err = gl->glGetError();
		if (err != GL_NO_ERROR)
		{
			print_warning("%s:%d: GL Error: %d 0x%X\n", tool_file, __LINE__, int(err), unsigned(err));
			return int(err);
		}
		GLint w = 0, h = 0;
		gl->glGetTexLevelParameteriv(proxy, level, GL_TEXTURE_WIDTH, &w);
		gl->glGetTexLevelParameteriv(proxy, level, GL_TEXTURE_HEIGHT, &h);
		err = gl->glGetError();
		if (err != GL_NO_ERROR)
		{
			print_warning("%s:%d: GL Error: %d 0x%X\n", tool_file, __LINE__, int(err), unsigned(err));
			return int(err);
		}
		if (w == width && h == height)
		{
			*avail_width = w;
			*avail_height = h;
			return 0;
		}
		if (verbose)
			print_warning("gl_texture_size_check: TexImage2D(0x%X, %d, 0x%X, %d, %d, %d, 0x%X, 0x%X): returned size does not match: %dx%d\n",
			              unsigned(proxy), int(level), unsigned(internal_format), int(width), int(height), int(border), unsigned(format),
			              unsigned(type), int(w), int(h));
		if (w == width || (h != height && height >= width))
			height /= 2;
		else
			width /= 2;
		if (verbose)
			fprintf(stderr, "gl_texture_size_check: trying [%dx%d] !\n", int(height), int(width));
	}
	return 1;
}
