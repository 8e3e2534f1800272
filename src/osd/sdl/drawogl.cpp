// The OpenGL drawer: the window's primitive list drawn through OpenGL with blending, a
// per-window cache of textures made from the render textures, and optional GLSL passes.
#include "drawogl.h"

#include <SDL/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "gl_shader_tool.h"
#include "kivo.h"
#include "options.h"
#include "osdcore.h"
#include "sdlvideo.h"
#include "sdlwindow.h"

namespace {

const char *const source_file = "src/osd/sdl/drawogl";

// Extension entry points, looked up when a window's first frame is drawn.
struct gl_extension_functions
{
	PFNGLGENBUFFERSPROC glGenBuffers;
	PFNGLDELETEBUFFERSPROC glDeleteBuffers;
	PFNGLBINDBUFFERPROC glBindBuffer;
	PFNGLBUFFERDATAPROC glBufferData;
	PFNGLBUFFERSUBDATAPROC glBufferSubData;
	PFNGLMAPBUFFERPROC glMapBuffer;
	PFNGLUNMAPBUFFERPROC glUnmapBuffer;
	PFNGLISFRAMEBUFFEREXTPROC glIsFramebufferEXT;
	PFNGLBINDFRAMEBUFFEREXTPROC glBindFramebufferEXT;
	PFNGLDELETEFRAMEBUFFERSEXTPROC glDeleteFramebuffersEXT;
	PFNGLGENFRAMEBUFFERSEXTPROC glGenFramebuffersEXT;
	PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC glCheckFramebufferStatusEXT;
	PFNGLFRAMEBUFFERTEXTURE2DEXTPROC glFramebufferTexture2DEXT;
	PFNGLACTIVETEXTUREPROC glActiveTexture;
};
gl_extension_functions ext;

// Drawer-wide state, shared by all windows and touched only on the window thread.
int32_t last_blitwidth, last_blitheight;
int blit_clear_count;
int32_t surf_w, surf_h;
int print_once = 1;
int glsl_filter;
float vertices[8];
bool texture_too_big_printed;

template <typename T>
T lookup(const char *name)
{
	return reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

inline const gl_dispatch *gl() { return gl_dispatch_table; }

/***************************************************************************
    TEXTURE CACHE
***************************************************************************/

constexpr texture_properties props_argb32 = { GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4 };
constexpr texture_properties props_rgb15_direct = { GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2 };
constexpr texture_properties props_16bit = { GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2 };

// The formats OpenGL reads as they lie in the render texture's memory.
bool format_direct(int format)
{
	return format == SDL_TEXFORMAT_ARGB32 || format == SDL_TEXFORMAT_RGB32 || format == SDL_TEXFORMAT_RGB15;
}

texture_properties direct_props(int format)
{
	return (format == SDL_TEXFORMAT_RGB15 || format == SDL_TEXFORMAT_RGB15_PALETTED) ? props_rgb15_direct : props_argb32;
}

void texture_compute_type(drawsdl_data *sdl, const render_texref *texsource, texture_info *texture, uint32_t flags)
{
	const bool screen = (flags & PRIMFLAG_SCREENTEX) != 0;
	texture->type = 0;
	texture->nocopy = 0;
	auto plain_target = [&]() {
		texture->target = sdl->usetexturerect ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
		texture->pow2 = sdl->usetexturerect ? 0 : sdl->texpoweroftwo;
	};
	if (!screen)
	{
		texture->type = TEXTURE_TYPE_PLAIN;
		plain_target();
	}
	const bool prescaled = texture->xprescale != 1 || texture->yprescale != 1;
	if (texture->type == 0 && sdl->useglsl &&
	    (texture->format == SDL_TEXFORMAT_PALETTE16 || texture->format == SDL_TEXFORMAT_RGB32_PALETTED ||
	     texture->format == SDL_TEXFORMAT_RGB15_PALETTED) &&
	    !prescaled && int32_t(texsource->rowpixels) <= sdl->texture_max_width)
	{
		texture->type = TEXTURE_TYPE_SHADER;
		texture->nocopy = 1;
		texture->target = GL_TEXTURE_2D;
		texture->pow2 = sdl->texpoweroftwo;
	}
	else if (format_direct(texture->format) && !prescaled && texture->borderpix == 0 &&
	         int32_t(texsource->rowpixels) <= sdl->texture_max_width)
		texture->nocopy = 1;
	if (texture->type == 0)
	{
		texture->type = (sdl->usepbo && !texture->nocopy) ? TEXTURE_TYPE_DYNAMIC : TEXTURE_TYPE_SURFACE;
		plain_target();
	}

	if (video_config.opengl16 && texture->type != TEXTURE_TYPE_SHADER)
	{
		texture->copy = texture_copy_lookup(true, texture->prescale_effect, texture->format);
		texture->props = (texture_copy_bytes(true, texture->format) == 2) ? props_16bit : props_argb32;
	}
	else if (texture->nocopy)
	{
		texture->copy = nullptr;
		texture->props = direct_props(texture->format);
	}
	else
	{
		texture->copy = texture_copy_lookup(false, texture->prescale_effect, texture->format);
		texture->props = props_argb32;
	}
}

void texture_compute_size(drawsdl_data *sdl, texture_info *texture, uint32_t flags, int32_t width, int32_t height)
{
	int32_t finalw = width, finalh = height;
	if (texture->pow2)
	{
		finalw = gl_round_to_pow2(width);
		finalh = gl_round_to_pow2(height);
	}
	else if (texture->type == TEXTURE_TYPE_SHADER)
	{
		finalw = (width + 7) & ~7;
		finalh = (height + 7) & ~7;
	}
	while (texture->xprescale > 1 && texture->xprescale * finalw > sdl->texture_max_width)
		texture->xprescale--;
	while (texture->yprescale > 1 && texture->yprescale * finalh > sdl->texture_max_height)
		texture->yprescale--;
	if ((flags & PRIMFLAG_SCREENTEX) && (texture->xprescale != video_config.prescale || texture->yprescale != video_config.prescale))
		print_warning("SDL: adjusting prescale from %dx%d to %dx%d\n", video_config.prescale, video_config.prescale,
		              texture->xprescale, texture->yprescale);
	texture->rawwidth = texture->xprescale * width;
	texture->rawheight = texture->yprescale * height;
	texture->rawwidth_create = texture->xprescale * finalw;
	texture->rawheight_create = texture->yprescale * finalh;
	if (texture->borderpix)
	{
		texture->rawwidth += 2;
		texture->rawheight += 2;
		texture->rawwidth_create += 2;
		texture->rawheight_create += 2;
	}
}

void set_filter_and_wrap(GLenum target, bool linear, uint32_t flags)
{
	GLint filter = linear ? GL_LINEAR : GL_NEAREST;
	gl()->glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
	gl()->glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
	GLint wrap = (target == GL_TEXTURE_2D && (flags & PRIMFLAG_BACKGROUND)) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
	gl()->glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
	gl()->glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

// Defines a zero-filled texture of the size (a cleared upload buffer: some drivers leave
// fresh texels undefined).
void define_zeroed(GLenum target, GLint internal, int32_t width, int32_t height, GLenum format, GLenum type, int bytes)
{
	void *zero = calloc(size_t(width) * height, size_t(bytes));
	gl()->glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
	gl()->glTexImage2D(target, 0, internal, width, height, 0, format, type, zero);
	free(zero);
}

int texture_create_fbo(GLenum unit, GLuint *texture, GLuint *fbo, int32_t width, int32_t height)
{
	ext.glActiveTexture(unit);
	ext.glGenFramebuffersEXT(1, fbo);
	ext.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, *fbo);
	gl()->glGenTextures(1, texture);
	gl()->glBindTexture(GL_TEXTURE_2D, *texture);
	GLint aw = 0, ah = 0;
	if (gl_texture_size_check(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &aw, &ah, 1) != 0)
	{
		print_error("cannot create fbo texture, req: %dx%d, avail: %dx%d - bail out\n", width, height, aw, ah);
		return -1;
	}
	define_zeroed(GL_TEXTURE_2D, GL_RGBA8, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4);
	set_filter_and_wrap(GL_TEXTURE_2D, false, 0);
	ext.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, *texture, 0);
	GLenum status = ext.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
	if (status == GL_FRAMEBUFFER_COMPLETE_EXT)
		return 0;
	switch (status)
	{
		case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT: print_error("GL FBO: incomplete,incomplete attachment\n"); break;
		case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT: print_error("GL FBO: incomplete,missing attachment\n"); break;
		case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT: print_error("GL FBO: incomplete,attached images must have same dimensions\n"); break;
		case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT: print_error("GL FBO: incomplete,attached images must have same format\n"); break;
		case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT: print_error("GL FBO: incomplete,missing draw buffer\n"); break;
		case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT: print_error("GL FBO: incomplete,missing read buffer\n"); break;
		case GL_FRAMEBUFFER_UNSUPPORTED_EXT: print_error("GL FBO: Unsupported framebuffer format\n"); break;
		case 0: print_error("GL FBO: incomplete, implementation fault\n"); break;
		default: print_error("GL FBO: incomplete, implementation ERROR\n"); break;
	}
	print_error("FBO error fbo texture - bail out\n");
	return -1;
}

int feature_of(const drawsdl_data *sdl, int format)
{
	if (format == SDL_TEXFORMAT_PALETTE16)
		return GLSL_SHADER_TYPE_IDX16_LUT;
	return sdl->glsl_vid_attributes ? GLSL_SHADER_TYPE_RGB32_DIRECT : GLSL_SHADER_TYPE_RGB32_LUT;
}

// The program of a pass of a shader texture.
GLhandleARB pass_program(const drawsdl_data *sdl, const texture_info *texture, int pass)
{
	if (pass <= sdl->glsl_program_mb2sc)
		return glsl_shader_get_program_bitmap(sdl->glsl, feature_of(sdl, texture->format), glsl_filter, pass);
	return glsl_shader_get_program_screen(sdl->glsl, pass - sdl->glsl_program_mb2sc - 1);
}

bool uses_lut(const drawsdl_data *sdl, const texture_info *texture)
{
	return !sdl->glsl_vid_attributes || texture->format == SDL_TEXFORMAT_PALETTE16;
}

void texture_free(texture_info *texture)
{
	if (texture->data_own)
		free(texture->data);
	free(texture->effectbuf);
	delete texture;
}

void set_uniform2(GLhandleARB program, const char *name, float x, float y)
{
	GLint loc = gl_shader.glGetUniformLocationARB(program, name);
	if (loc >= 0)
	{
		GLfloat v[2] = { x, y };
		gl_shader.glUniform2fvARB(loc, 1, v);
	}
}

void set_uniform1i(GLhandleARB program, const char *name, int value)
{
	GLint loc = gl_shader.glGetUniformLocationARB(program, name);
	if (loc >= 0)
		gl_shader.glUniform1iARB(loc, value);
}

// The shader kind's programs, buffers and lookup texture: false on failure.
bool texture_create_shader(drawsdl_data *sdl, host_window *window, texture_info *texture)
{
	int lut_len = (texture->format == SDL_TEXFORMAT_PALETTE16) ? sdl->total_colors
	              : (texture->format == SDL_TEXFORMAT_RGB15_PALETTED) ? 96 : 768;
	if (lut_len <= 0)
		lut_len = 1;
	int root = int(std::sqrt(double(lut_len)));
	texture->lut_table_width = gl_round_to_pow2(root > 0 ? root : 1);
	texture->lut_table_height = lut_len / texture->lut_table_width + ((lut_len % texture->lut_table_width) ? 1 : 0);
	const int lut_pow2_w = gl_round_to_pow2(texture->lut_table_width), lut_pow2_h = gl_round_to_pow2(texture->lut_table_height);
	const bool lut = uses_lut(sdl, texture);
	if (lut)
		print_verbose("GL texture: lut_texture_width %d, lut_table_sz %dx%d, lut_table_sz_pow2 %dx%d\n", texture->lut_table_width,
		              texture->lut_table_width, texture->lut_table_height, lut_pow2_w, lut_pow2_h);
	if (lut_pow2_w > sdl->texture_max_width || lut_pow2_h > sdl->texture_max_height)
	{
		print_error("Need lut size %dx%d, but max text size is %dx%d, bail out\n", lut_pow2_w, lut_pow2_h, sdl->texture_max_width,
		            sdl->texture_max_height);
		return false;
	}

	const int32_t sw = window->sdlsurf->w, sh = window->sdlsurf->h;
	const int32_t sw_pow2 = sdl->texpoweroftwo ? gl_round_to_pow2(sw) : sw;
	const int32_t sh_pow2 = sdl->texpoweroftwo ? gl_round_to_pow2(sh) : sh;
	for (int pass = 0; pass < sdl->glsl_program_num; pass++)
	{
		GLhandleARB program = pass_program(sdl, texture, pass);
		if (program == 0)
			continue;
		gl_shader.glUseProgramObjectARB(program);
		if (pass <= sdl->glsl_program_mb2sc)
		{
			if (lut)
			{
				set_uniform1i(program, "colortable_texture", 1);
				set_uniform2(program, "colortable_sz", float(texture->lut_table_width), float(texture->lut_table_height));
				set_uniform2(program, "colortable_pow2_sz", float(lut_pow2_w), float(lut_pow2_h));
			}
			set_uniform1i(program, "color_texture", 0);
		}
		set_uniform2(program, "color_texture_sz", float(texture->rawwidth), float(texture->rawheight));
		set_uniform2(program, "color_texture_pow2_sz", float(texture->rawwidth_create), float(texture->rawheight_create));
		if (pass > sdl->glsl_program_mb2sc)
		{
			set_uniform2(program, "screen_texture_sz", float(sw), float(sh));
			set_uniform2(program, "screen_texture_pow2_sz", float(sw_pow2), float(sh_pow2));
		}
	}
	gl_shader.glUseProgramObjectARB(0);

	if (sdl->glsl_program_num > 1)
	{
		texture->mpass_textureunit[0] = GL_TEXTURE3;
		texture->mpass_textureunit[1] = GL_TEXTURE2;
		for (int i = 0; i < 2; i++)
			if (texture_create_fbo(texture->mpass_textureunit[i], &texture->mpass_texture_bitmap[i], &texture->mpass_fbo_bitmap[i],
			                       texture->rawwidth_create, texture->rawheight_create) != 0)
				return false;
		print_verbose("GL texture: mpass kivo-bmp   2x %dx%d (pow2 %dx%d)\n", texture->rawwidth, texture->rawheight,
		              texture->rawwidth_create, texture->rawheight_create);
		if (sdl->glsl_program_num > sdl->glsl_program_mb2sc + 1)
		{
			for (int i = 0; i < 2; i++)
				if (texture_create_fbo(texture->mpass_textureunit[i], &texture->mpass_texture_screen[i], &texture->mpass_fbo_screen[i],
				                       sw_pow2, sh_pow2) != 0)
					return false;
			print_verbose("GL texture: mpass screen-bmp 2x %dx%d (pow2 %dx%d)\n", sw, sh, sw_pow2, sh_pow2);
		}
		ext.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
	}

	GLint aw = 0, ah = 0;
	if (lut)
	{
		ext.glActiveTexture(GL_TEXTURE1);
		gl()->glGenTextures(1, &texture->lut_texture);
		gl()->glBindTexture(GL_TEXTURE_2D, texture->lut_texture);
		if (gl_texture_size_check(GL_TEXTURE_2D, 0, GL_RGBA8, lut_pow2_w, lut_pow2_h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &aw, &ah, 1) != 0)
		{
			print_error("cannot create lut table texture, req: %dx%d, avail: %dx%d - bail out\n", lut_pow2_w, lut_pow2_h, aw, ah);
			return false;
		}
		define_zeroed(GL_TEXTURE_2D, GL_RGBA8, lut_pow2_w, lut_pow2_h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4);
		set_filter_and_wrap(GL_TEXTURE_2D, false, 0);
	}

	ext.glActiveTexture(GL_TEXTURE0);
	gl()->glGenTextures(1, &texture->texture);
	gl()->glBindTexture(GL_TEXTURE_2D, texture->texture);
	const bool pal16 = texture->format == SDL_TEXFORMAT_PALETTE16;
	if (pal16)
	{
		if (gl_texture_size_check(GL_TEXTURE_2D, 0, GL_ALPHA16, texture->rawwidth_create, texture->rawheight_create, 0, GL_ALPHA,
		                          GL_UNSIGNED_SHORT, &aw, &ah, 1) != 0)
		{
			print_error("cannot create lut bitmap texture, req: %dx%d, avail: %dx%d - bail out\n", texture->rawwidth_create,
			            texture->rawheight_create, aw, ah);
			return false;
		}
		define_zeroed(GL_TEXTURE_2D, GL_ALPHA16, texture->rawwidth_create, texture->rawheight_create, GL_ALPHA, GL_UNSIGNED_SHORT, 2);
	}
	else
	{
		if (gl_texture_size_check(GL_TEXTURE_2D, 0, texture->props.internal_format, texture->rawwidth_create, texture->rawheight_create,
		                          0, texture->props.format, texture->props.type, &aw, &ah, 1) != 0)
		{
			print_error("cannot create bitmap texture, req: %dx%d, avail: %dx%d - bail out\n", texture->rawwidth_create,
			            texture->rawheight_create, ah, aw);
			return false;
		}
		define_zeroed(GL_TEXTURE_2D, texture->props.internal_format, texture->rawwidth_create, texture->rawheight_create,
		              texture->props.format, texture->props.type, texture->props.bytes);
	}
	set_filter_and_wrap(GL_TEXTURE_2D, !pal16 && video_config.filter, texture->flags);
	return true;
}

void texture_delete_gl(texture_info *texture)
{
	if (texture->texcoord_buffer != 0 && ext.glDeleteBuffers != nullptr)
		ext.glDeleteBuffers(1, &texture->texcoord_buffer);
	if (texture->pbo != 0 && ext.glDeleteBuffers != nullptr)
		ext.glDeleteBuffers(1, &texture->pbo);
	for (int i = 0; i < 2; i++)
	{
		if (ext.glDeleteFramebuffersEXT != nullptr)
		{
			if (texture->mpass_fbo_bitmap[i] != 0)
				ext.glDeleteFramebuffersEXT(1, &texture->mpass_fbo_bitmap[i]);
			if (texture->mpass_fbo_screen[i] != 0)
				ext.glDeleteFramebuffersEXT(1, &texture->mpass_fbo_screen[i]);
		}
		if (texture->mpass_texture_bitmap[i] != 0)
			gl()->glDeleteTextures(1, &texture->mpass_texture_bitmap[i]);
		if (texture->mpass_texture_screen[i] != 0)
			gl()->glDeleteTextures(1, &texture->mpass_texture_screen[i]);
	}
	if (texture->lut_texture != 0)
		gl()->glDeleteTextures(1, &texture->lut_texture);
	if (texture->texture != 0)
		gl()->glDeleteTextures(1, &texture->texture);
}

int format_of(const render_texref *texsource, uint32_t flags)
{
	const bool pal = texsource->palette != nullptr;
	switch ((flags & PRIMFLAG_TEXFORMAT_MASK) >> PRIMFLAG_TEXFORMAT_SHIFT)
	{
		case TEX_ARGB32: return SDL_TEXFORMAT_ARGB32;
		case TEX_RGB32: return pal ? SDL_TEXFORMAT_RGB32_PALETTED : SDL_TEXFORMAT_RGB32;
		case TEX_YUY16: return pal ? SDL_TEXFORMAT_YUY16_PALETTED : SDL_TEXFORMAT_YUY16;
		case TEX_PAL16: return SDL_TEXFORMAT_PALETTE16;
		case TEX_PAL16A: return SDL_TEXFORMAT_PALETTE16A;
		case TEX_RGB15: return pal ? SDL_TEXFORMAT_RGB15_PALETTED : SDL_TEXFORMAT_RGB15;
		default: return -1;
	}
}

uintptr_t texture_hash(const render_texref *texsource, uint32_t flags)
{
	return uintptr_t(flags & 0xff0) ^ reinterpret_cast<uintptr_t>(texsource->base);
}

texture_info *texture_create(drawsdl_data *sdl, host_window *window, const render_texref *texsource, uint32_t flags)
{
	const int format = format_of(texsource, flags);
	if (format < 0)
	{
		print_error("Unknown textureformat %d\n", int((flags & PRIMFLAG_TEXFORMAT_MASK) >> PRIMFLAG_TEXFORMAT_SHIFT));
		return nullptr;
	}
	// paletted formats need their palette
	if ((format == SDL_TEXFORMAT_PALETTE16 || format == SDL_TEXFORMAT_PALETTE16A) && texsource->palette == nullptr)
		return nullptr;
	texture_info *texture = new (std::nothrow) texture_info();
	if (texture == nullptr)
		return nullptr;
	texture->hash = texture_hash(texsource, flags);
	texture->flags = flags;
	texture->texinfo = *texsource;
	texture->uploaded_seqid = -1;
	texture->format = format;
	if (flags & PRIMFLAG_SCREENTEX)
	{
		texture->xprescale = texture->yprescale = video_config.prescale;
		texture->prescale_effect = video_config.scale_effect;
	}
	else
	{
		texture->xprescale = texture->yprescale = 1;
		texture->prescale_effect = 0;
	}
	texture->borderpix = 0;
	texture_compute_type(sdl, texsource, texture, flags);
	// texel pointers below are memory, not offsets into a pixel buffer left bound
	if (sdl->usepbo)
		ext.glBindBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
	texture_compute_size(sdl, texture, flags, int32_t(texsource->width), int32_t(texsource->height));

	if ((texture->rawwidth_create > sdl->texture_max_width || texture->rawheight_create > sdl->texture_max_height) &&
	    !texture_too_big_printed)
	{
		texture_too_big_printed = true;
		print_warning("Texture too big! (wanted: %dx%d, max is %dx%d)\n", texture->rawwidth_create, texture->rawheight_create,
		              sdl->texture_max_width, sdl->texture_max_height);
	}
	if (!(texture->nocopy && (format == SDL_TEXFORMAT_ARGB32 || format == SDL_TEXFORMAT_YUY16)))
		print_verbose("GL texture: copy %d, shader %d, dynamic %d, %dx%d %dx%d [%s, Equal: %d, Palette: %d,\n"
		              "            scale %dx%d (eff: %d), border %d, pitch %d,%d/%d], colors: %d, bytes/pix %d\n",
		              !texture->nocopy, texture->type == TEXTURE_TYPE_SHADER, texture->type == TEXTURE_TYPE_DYNAMIC, texture->rawwidth,
		              texture->rawheight, texture->rawwidth_create, texture->rawheight_create, texture_format_names[format],
		              texsource->rowpixels == texsource->width, texsource->palette != nullptr, texture->xprescale, texture->yprescale,
		              texture->prescale_effect, texture->borderpix, int(texsource->rowpixels), texture->rawwidth,
		              texture->rawwidth_create, sdl->total_colors, texture->props.bytes);

	if (texture->type == TEXTURE_TYPE_SHADER)
	{
		if (!texture_create_shader(sdl, window, texture))
		{
			texture_delete_gl(texture);
			texture_free(texture);
			return nullptr;
		}
	}
	else
	{
		if (sdl->useglsl)
			ext.glActiveTexture(GL_TEXTURE0);
		gl()->glGenTextures(1, &texture->texture);
		gl()->glEnable(texture->target);
		gl()->glBindTexture(texture->target, texture->texture);
		define_zeroed(texture->target, texture->props.internal_format, texture->rawwidth_create, texture->rawheight_create,
		              texture->props.format, texture->props.type, texture->props.bytes);
		bool linear = (flags & PRIMFLAG_SCREENTEX) && video_config.filter;
		set_filter_and_wrap(texture->target, linear, flags);
	}

	const size_t bytes = size_t(texture->rawwidth) * texture->rawheight * texture->props.bytes;
	if (texture->type == TEXTURE_TYPE_DYNAMIC)
	{
		ext.glGenBuffers(1, &texture->pbo);
		ext.glBindBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, texture->pbo);
		ext.glBufferData(GL_PIXEL_UNPACK_BUFFER_ARB, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
		ext.glBindBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
	}
	else if (!texture->nocopy)
	{
		texture->data = calloc(1, bytes);
		texture->data_own = 1;
		if (texture->data == nullptr)
		{
			texture_delete_gl(texture);
			texture_free(texture);
			return nullptr;
		}
	}
	if (texture->prescale_effect != 0 && format != SDL_TEXFORMAT_ARGB32)
	{
		texture->effectbuf = calloc(3 * size_t(texsource->width), size_t(texture->props.bytes));
		if (texture->effectbuf == nullptr)
		{
			texture_delete_gl(texture);
			texture_free(texture);
			return nullptr;
		}
	}

	texture->next = sdl->texlist;
	sdl->texlist = texture;
	if (sdl->usevbo)
	{
		ext.glGenBuffers(1, &texture->texcoord_buffer);
		ext.glBindBuffer(GL_ARRAY_BUFFER_ARB, texture->texcoord_buffer);
		ext.glBufferData(GL_ARRAY_BUFFER_ARB, sizeof(texture->texcoord), texture->texcoord, GL_STREAM_DRAW);
		gl()->glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
		ext.glBindBuffer(GL_ARRAY_BUFFER_ARB, 0);
	}
	else
		gl()->glTexCoordPointer(2, GL_FLOAT, 0, texture->texcoord);
	gl_check_error(1, source_file, __LINE__);
	return texture;
}

texture_info *texture_find(const drawsdl_data *sdl, const render_primitive *prim)
{
	const uintptr_t hash = texture_hash(&prim->texture, prim->flags);
	for (texture_info *t = sdl->texlist; t != nullptr; t = t->next)
		if (t->hash == hash && t->texinfo.base == prim->texture.base && t->texinfo.width == prim->texture.width &&
		    t->texinfo.height == prim->texture.height && t->texinfo.rowpixels == prim->texture.rowpixels &&
		    ((t->flags ^ prim->flags) & 0xff0) == 0)
			return t;
	return nullptr;
}

// Sets up the multi-pass buffers of pass shader_idx.
void texture_shader_pass(const drawsdl_data *sdl, texture_info *texture, int shader_idx)
{
	const int mb2sc = sdl->glsl_program_mb2sc;
	const int last = sdl->glsl_program_num - 1;
	texture->mpass_dest_idx ^= 1;
	const int dest = texture->mpass_dest_idx, src = dest ^ 1;
	GLhandleARB program = pass_program(sdl, texture, shader_idx);
	if (shader_idx > 0)
	{
		const bool from_bitmap = shader_idx - 1 <= mb2sc;
		set_uniform1i(program, "mpass_texture", int(texture->mpass_textureunit[src] - GL_TEXTURE0));
		ext.glActiveTexture(texture->mpass_textureunit[src]);
		gl()->glBindTexture(GL_TEXTURE_2D, from_bitmap ? texture->mpass_texture_bitmap[src] : texture->mpass_texture_screen[src]);
	}
	ext.glActiveTexture(texture->mpass_textureunit[dest]);
	gl()->glBindTexture(GL_TEXTURE_2D, 0);
	if (shader_idx != last)
	{
		ext.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT,
		                         (shader_idx <= mb2sc) ? texture->mpass_fbo_bitmap[dest] : texture->mpass_fbo_screen[dest]);
		if (shader_idx == 0)
		{
			gl()->glPushAttrib(GL_VIEWPORT_BIT);
			gl()->glViewport(0, 0, texture->rawwidth, texture->rawheight);
		}
		else if (shader_idx == mb2sc)
			gl()->glPopAttrib();
		gl()->glClear(GL_COLOR_BUFFER_BIT);
	}
	else
	{
		ext.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
		if (mb2sc == last)
			gl()->glPopAttrib();
		ext.glActiveTexture(GL_TEXTURE0);
	}
}

void texture_upload(const drawsdl_data *sdl, texture_info *texture, const render_primitive *prim)
{
	const render_texref *src = &prim->texture;
	texture->texinfo = *src;
	if (sdl->usepbo && texture->type != TEXTURE_TYPE_DYNAMIC)
		ext.glBindBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
	if (texture->type == TEXTURE_TYPE_SHADER)
	{
		if (texture->lut_texture != 0 && src->palette != nullptr)
		{
			int len = (texture->format == SDL_TEXFORMAT_PALETTE16) ? sdl->total_colors
			          : (texture->format == SDL_TEXFORMAT_RGB15_PALETTED) ? 96 : 768;
			const int w = texture->lut_table_width;
			ext.glActiveTexture(GL_TEXTURE1);
			gl()->glBindTexture(GL_TEXTURE_2D, texture->lut_texture);
			gl()->glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
			// whole rows, then the entries of a last partial row: never past the palette
			if (len / w > 0)
				gl()->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, len / w, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, src->palette);
			if (len % w)
				gl()->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, len / w, len % w, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
				                      src->palette + (len / w) * w);
		}
		// the bitmap is unit 0's, whichever unit the pass set-up left selected
		ext.glActiveTexture(GL_TEXTURE0);
		gl()->glBindTexture(GL_TEXTURE_2D, texture->texture);
		gl()->glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(src->rowpixels));
		if (texture->format == SDL_TEXFORMAT_PALETTE16)
			gl()->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->rawwidth, texture->rawheight, GL_ALPHA, GL_UNSIGNED_SHORT, src->base);
		else
			gl()->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->rawwidth, texture->rawheight, texture->props.format,
			                      texture->props.type, src->base);
		return;
	}
	gl()->glBindTexture(texture->target, texture->texture);
	if (texture->type == TEXTURE_TYPE_DYNAMIC)
	{
		ext.glBindBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, texture->pbo);
		texture->data = ext.glMapBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, GL_WRITE_ONLY);
		if (texture->data != nullptr && texture->copy != nullptr)
			texture->copy(texture, src);
		ext.glUnmapBuffer(GL_PIXEL_UNPACK_BUFFER_ARB);
		texture->data = nullptr;
		gl()->glPixelStorei(GL_UNPACK_ROW_LENGTH, texture->rawwidth);
		gl()->glTexSubImage2D(texture->target, 0, 0, 0, texture->rawwidth, texture->rawheight, texture->props.format, texture->props.type,
		                      nullptr);
		return;
	}
	const void *data = texture->data;
	if (texture->nocopy)
		data = src->base;
	else if (texture->copy != nullptr)
		texture->copy(texture, src);
	gl()->glPixelStorei(GL_UNPACK_ROW_LENGTH, texture->nocopy ? GLint(src->rowpixels) : texture->rawwidth);
	gl()->glTexSubImage2D(texture->target, 0, 0, 0, texture->rawwidth, texture->rawheight, texture->props.format, texture->props.type, data);
}

void texture_coordinates(const drawsdl_data *sdl, const host_window *window, texture_info *texture, const render_primitive *prim,
                         int shader_idx)
{
	const bool shader = texture->type == TEXTURE_TYPE_SHADER;
	float su, sv;
	if (shader && shader_idx > sdl->glsl_program_mb2sc)
	{
		const int32_t w = window->sdlsurf->w, h = window->sdlsurf->h;
		su = float(w) / float(sdl->texpoweroftwo ? gl_round_to_pow2(w) : w);
		sv = float(h) / float(sdl->texpoweroftwo ? gl_round_to_pow2(h) : h);
	}
	else
	{
		su = float(prim->texture.width * texture->xprescale) / float(texture->rawwidth_create);
		sv = float(prim->texture.height * texture->yprescale) / float(texture->rawheight_create);
	}
	if (texture->target == GL_TEXTURE_RECTANGLE_ARB)
	{
		su *= float(texture->rawwidth);
		sv *= float(texture->rawheight);
	}
	float *c = texture->texcoord;
	if (shader && shader_idx != sdl->glsl_program_mb2sc)
	{
		const float whole[8] = { 0.0f, sv, su, sv, su, 0.0f, 0.0f, 0.0f };
		memcpy(c, whole, sizeof(whole));
	}
	else
	{
		const render_quad_texuv &t = prim->texcoords;
		const float scaled[8] = { t.tl.u * su, t.tl.v * sv, t.tr.u * su, t.tr.v * sv, t.br.u * su, t.br.v * sv, t.bl.u * su, t.bl.v * sv };
		memcpy(c, scaled, sizeof(scaled));
	}
	gl()->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	if (sdl->usevbo)
	{
		ext.glBindBuffer(GL_ARRAY_BUFFER_ARB, texture->texcoord_buffer);
		ext.glBufferSubData(GL_ARRAY_BUFFER_ARB, 0, sizeof(texture->texcoord), texture->texcoord);
		gl()->glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
		ext.glBindBuffer(GL_ARRAY_BUFFER_ARB, 0);
	}
	else
		gl()->glTexCoordPointer(2, GL_FLOAT, 0, texture->texcoord);
}

} // namespace

texture_info *texture_update(drawsdl_data *sdl, host_window *window, const render_primitive *prim, int shader_idx)
{
	texture_info *texture = texture_find(sdl, prim);
	if (texture != nullptr)
	{
		if (texture->type == TEXTURE_TYPE_SHADER)
			gl_shader.glUseProgramObjectARB(pass_program(sdl, texture, shader_idx));
		else
		{
			if (texture->type == TEXTURE_TYPE_DYNAMIC)
				ext.glBindBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, texture->pbo);
			gl()->glEnable(texture->target);
		}
	}
	else
	{
		if (prim->texture.base == nullptr)
			return nullptr;
		texture = texture_create(sdl, window, &prim->texture, prim->flags);
		if (texture == nullptr)
			return nullptr;
		if (texture->type == TEXTURE_TYPE_SHADER)
			gl_shader.glUseProgramObjectARB(pass_program(sdl, texture, shader_idx));
	}

	if (texture->type == TEXTURE_TYPE_SHADER)
	{
		GLhandleARB program = pass_program(sdl, texture, shader_idx);
		if (texture->lut_texture == 0)
		{
			render_container *container = render_container_get_screen(window->start_viewscreen);
			if (container == nullptr)
				print_verbose("GLSL: could not get render container for screen %d\n", window->start_viewscreen);
			else
			{
				GLint loc = gl_shader.glGetUniformLocationARB(program, "vid_attributes");
				GLfloat v[4] = { render_container_get_gamma(container), render_container_get_contrast(container),
				                 render_container_get_brightness(container), 0.0f };
				if (loc >= 0)
					gl_shader.glUniform4fvARB(loc, 1, v);
				if (loc < 0 || gl_check_error(0, source_file, __LINE__) != GL_NO_ERROR)
					print_verbose("GLSL: could not set 'vid_attributes' for shader prog idx %d\n", shader_idx);
			}
		}
		if (sdl->glsl_program_num > 1)
			texture_shader_pass(sdl, texture, shader_idx);
	}

	if (shader_idx == 0 && prim->texture.base != nullptr && int64_t(prim->texture.seqid) != texture->uploaded_seqid)
	{
		texture->uploaded_seqid = int64_t(prim->texture.seqid);
		texture_upload(sdl, texture, prim);
	}
	else if (texture->type != TEXTURE_TYPE_SHADER)
		gl()->glBindTexture(texture->target, texture->texture);
	else if (shader_idx == 0)
	{
		// the lookup of this texture, not the one uploaded last
		if (texture->lut_texture != 0)
		{
			ext.glActiveTexture(GL_TEXTURE1);
			gl()->glBindTexture(GL_TEXTURE_2D, texture->lut_texture);
		}
		ext.glActiveTexture(GL_TEXTURE0);
		gl()->glBindTexture(GL_TEXTURE_2D, texture->texture);
	}

	texture_coordinates(sdl, window, texture, prim, shader_idx);
	return texture;
}

void texture_all_destroy(host_window *window)
{
	drawsdl_data *sdl = static_cast<drawsdl_data *>(window->dxdata);
	if (sdl == nullptr || !window->initialized)
		return;
	osd_lock *lock = (window->primlist != nullptr) ? window->primlist->lock : nullptr;
	if (lock != nullptr)
		osd_lock_acquire(lock);
	gl()->glFinish();
	if (sdl->useglsl)
	{
		gl_shader.glUseProgramObjectARB(0);
		for (GLenum unit : { GL_TEXTURE3, GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0 })
		{
			ext.glActiveTexture(unit);
			gl()->glBindTexture(GL_TEXTURE_2D, 0);
			if (sdl->usefbo)
				ext.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
		}
	}
	if (sdl->usetexturerect)
	{
		gl()->glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
		gl()->glDisable(GL_TEXTURE_RECTANGLE_ARB);
	}
	gl()->glBindTexture(GL_TEXTURE_2D, 0);
	gl()->glDisable(GL_TEXTURE_2D);
	gl()->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	if (sdl->usevbo)
		ext.glBindBuffer(GL_ARRAY_BUFFER_ARB, 0);
	if (sdl->usepbo)
		ext.glBindBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
	gl()->glFinish();
	gl()->glDisableClientState(GL_VERTEX_ARRAY);
	while (sdl->texlist != nullptr)
	{
		texture_info *texture = sdl->texlist;
		sdl->texlist = texture->next;
		texture_delete_gl(texture);
		texture_free(texture);
	}
	if (sdl->glsl != nullptr)
	{
		glsl_shader_free(sdl->glsl);
		sdl->glsl = nullptr;
	}
	window->initialized = 0;
	if (lock != nullptr)
		osd_lock_release(lock);
}

void drawogl_destroy_all_textures(host_window *window)
{
	texture_all_destroy(window);
}

/***************************************************************************
    DRAWING
***************************************************************************/

namespace {

void set_blendmode(drawsdl_data *sdl, int mode)
{
	if (mode == sdl->last_blendmode)
		return;
	switch (mode)
	{
		case BLEND_NONE:
			gl()->glDisable(GL_BLEND);
			break;
		case BLEND_ALPHA:
			gl()->glEnable(GL_BLEND);
			gl()->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
			break;
		case BLEND_MULTIPLY:
			gl()->glEnable(GL_BLEND);
			gl()->glBlendFunc(GL_DST_COLOR, GL_ZERO);
			break;
		case BLEND_ADD:
			gl()->glEnable(GL_BLEND);
			gl()->glBlendFunc(GL_SRC_ALPHA, GL_ONE);
			break;
		default:
			break;
	}
	sdl->last_blendmode = mode;
}

void warn_once(const char *text)
{
	if (print_once)
		print_warning("%s", text);
}

void verbose_once(const char *text)
{
	if (print_once)
		print_verbose("%s", text);
}

// The first frame's checks of the buffer, framebuffer and shader extensions.
void check_capabilities(drawsdl_data *sdl)
{
	if (!sdl->usevbo)
	{
		if (sdl->usepbo)
		{
			warn_once("OpenGL: PBO not supported, no VBO support. (sdlkivo error)\n");
			sdl->usepbo = 0;
		}
		if (sdl->useglsl)
		{
			warn_once("OpenGL: GLSL not supported, no VBO support. (sdlkivo error)\n");
			sdl->useglsl = 0;
		}
	}
	if (sdl->usevbo)
	{
		ext.glGenBuffers = lookup<PFNGLGENBUFFERSPROC>("glGenBuffers");
		ext.glDeleteBuffers = lookup<PFNGLDELETEBUFFERSPROC>("glDeleteBuffers");
		ext.glBindBuffer = lookup<PFNGLBINDBUFFERPROC>("glBindBuffer");
		ext.glBufferData = lookup<PFNGLBUFFERDATAPROC>("glBufferData");
		ext.glBufferSubData = lookup<PFNGLBUFFERSUBDATAPROC>("glBufferSubData");
	}
	if (sdl->usepbo)
	{
		ext.glMapBuffer = lookup<PFNGLMAPBUFFERPROC>("glMapBuffer");
		ext.glUnmapBuffer = lookup<PFNGLUNMAPBUFFERPROC>("glUnmapBuffer");
	}
	if (sdl->usefbo)
	{
		ext.glIsFramebufferEXT = lookup<PFNGLISFRAMEBUFFEREXTPROC>("glIsFramebufferEXT");
		ext.glBindFramebufferEXT = lookup<PFNGLBINDFRAMEBUFFEREXTPROC>("glBindFramebufferEXT");
		ext.glDeleteFramebuffersEXT = lookup<PFNGLDELETEFRAMEBUFFERSEXTPROC>("glDeleteFramebuffersEXT");
		ext.glGenFramebuffersEXT = lookup<PFNGLGENFRAMEBUFFERSEXTPROC>("glGenFramebuffersEXT");
		ext.glCheckFramebufferStatusEXT = lookup<PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC>("glCheckFramebufferStatusEXT");
		ext.glFramebufferTexture2DEXT = lookup<PFNGLFRAMEBUFFERTEXTURE2DEXTPROC>("glFramebufferTexture2DEXT");
	}
	if (sdl->usevbo && (!ext.glGenBuffers || !ext.glDeleteBuffers || !ext.glBindBuffer || !ext.glBufferData || !ext.glBufferSubData))
	{
		sdl->usevbo = 0;
		if (print_once)
		{
			print_warning("OpenGL: VBO not supported, missing: ");
			if (!ext.glGenBuffers) print_warning("glGenBuffers, ");
			if (!ext.glDeleteBuffers) print_warning("glDeleteBuffers");
			if (!ext.glBindBuffer) print_warning("glBindBuffer, ");
			if (!ext.glBufferData) print_warning("glBufferData, ");
			if (!ext.glBufferSubData) print_warning("glBufferSubData, ");
			print_warning("\n");
		}
		if (sdl->usepbo)
		{
			warn_once("OpenGL: PBO not supported, no VBO support.\n");
			sdl->usepbo = 0;
		}
	}
	if (sdl->usepbo && (!ext.glMapBuffer || !ext.glUnmapBuffer))
	{
		sdl->usepbo = 0;
		if (print_once)
		{
			print_warning("OpenGL: PBO not supported, missing: ");
			if (!ext.glMapBuffer) print_warning("glMapBuffer, ");
			if (!ext.glUnmapBuffer) print_warning("glUnmapBuffer, ");
			print_warning("\n");
		}
	}
	if (sdl->usefbo && (!ext.glIsFramebufferEXT || !ext.glBindFramebufferEXT || !ext.glDeleteFramebuffersEXT ||
	                    !ext.glGenFramebuffersEXT || !ext.glCheckFramebufferStatusEXT || !ext.glFramebufferTexture2DEXT))
	{
		sdl->usefbo = 0;
		if (print_once)
		{
			print_warning("OpenGL: FBO not supported, missing: ");
			if (!ext.glIsFramebufferEXT) print_warning("pfn_glIsFramebuffer, ");
			if (!ext.glBindFramebufferEXT) print_warning("pfn_glBindFramebuffer, ");
			if (!ext.glDeleteFramebuffersEXT) print_warning("pfn_glDeleteFramebuffers, ");
			if (!ext.glGenFramebuffersEXT) print_warning("pfn_glGenFramebuffers, ");
			if (!ext.glCheckFramebufferStatusEXT) print_warning("pfn_glCheckFramebufferStatus, ");
			if (!ext.glFramebufferTexture2DEXT) print_warning("pfn_glFramebufferTexture2D, ");
			print_warning("\n");
		}
	}
	if (print_once)
	{
		sdl->usevbo ? print_verbose("OpenGL: VBO supported\n") : print_warning("OpenGL: VBO not supported\n");
		sdl->usepbo ? print_verbose("OpenGL: PBO supported\n") : print_warning("OpenGL: PBO not supported\n");
		sdl->usefbo ? print_verbose("OpenGL: FBO supported\n") : print_warning("OpenGL: FBO not supported\n");
	}

	if (sdl->useglsl)
	{
		ext.glActiveTexture = lookup<PFNGLACTIVETEXTUREPROC>("glActiveTexture");
		if (ext.glActiveTexture == nullptr)
		{
			warn_once("OpenGL: GLSL disabled, glActiveTexture not supported\n");
			sdl->useglsl = 0;
		}
	}
	if (sdl->useglsl)
	{
		sdl->glsl = glsl_shader_init();
		if (sdl->glsl == nullptr)
		{
			warn_once("OpenGL: GLSL supported, but shader instantiation failed - disabled\n");
			sdl->useglsl = 0;
		}
	}
	if (sdl->useglsl && video_config.prescale != 1)
	{
		sdl->useglsl = 0;
		warn_once("OpenGL: GLSL supported, but disabled due to: prescale !=1 \n");
	}
	if (sdl->useglsl && video_config.scale_effect != 0)
	{
		sdl->useglsl = 0;
		warn_once("OpenGL: GLSL supported, but disabled due to: prescale_effect != 0\n");
	}
	if (!sdl->useglsl && sdl->glsl != nullptr)
	{
		glsl_shader_free(sdl->glsl);
		sdl->glsl = nullptr;
	}
	if (sdl->useglsl)
	{
		glsl_filter = 0;
		video_config.filter = 0;
		sdl->glsl_program_num = 0;
		sdl->glsl_program_mb2sc = 0;
		for (int i = 0; i < video_config.glsl_shader_kivo_num && i < SDL_MAX_GLSL_SHADERS; i++)
		{
			const char *name = video_config.glsl_shader_kivo[i];
			if (name == nullptr)
				continue;
			if (!sdl->usefbo && sdl->glsl_program_num == 1)
			{
				verbose_once("OpenGL: GLSL multipass not supported, due to unsupported FBO. Skipping followup shader\n");
				break;
			}
			if (glsl_shader_add_bitmap(sdl->glsl, name, sdl->glsl_program_num) != 0)
				print_error("OpenGL: GLSL loading kivo bitmap shader %d failed (%s)\n", i, name);
			else
			{
				glsl_filter = GLSL_SHADER_FEAT_CUSTOM;
				if (print_once)
					print_verbose("OpenGL: GLSL using kivo bitmap shader filter %d: '%s'\n", sdl->glsl_program_num, name);
				sdl->glsl_program_mb2sc = sdl->glsl_program_num;
				sdl->glsl_program_num++;
			}
		}
		if (video_config.glsl_shader_scrn_num > 0 && sdl->glsl_program_num == 0)
			print_verbose("OpenGL: GLSL cannot use screen bitmap shader without bitmap shader\n");
		for (int i = 0; sdl->usefbo && sdl->glsl_program_num > 0 && i < video_config.glsl_shader_scrn_num && i < SDL_MAX_GLSL_SHADERS; i++)
		{
			const char *name = video_config.glsl_shader_scrn[i];
			if (name == nullptr)
				continue;
			if (glsl_shader_add_screen(sdl->glsl, name, sdl->glsl_program_num - sdl->glsl_program_mb2sc - 1) != 0)
				print_error("OpenGL: GLSL loading screen bitmap shader %d failed (%s)\n", i, name);
			else
			{
				if (print_once)
					print_verbose("OpenGL: GLSL using screen bitmap shader filter %d: '%s'\n", sdl->glsl_program_num, name);
				sdl->glsl_program_num++;
			}
		}
		if (sdl->glsl_program_num == 0 && (video_config.glsl_filter == 0 || video_config.glsl_filter == 1))
		{
			sdl->glsl_program_num = 1;
			sdl->glsl_program_mb2sc = 0;
			glsl_filter = video_config.glsl_filter;
			if (print_once)
				print_verbose("OpenGL: GLSL using shader filter '%s', idx: %d, num %d (vid filter: %d)\n",
				              glsl_shader_get_filter_name(glsl_filter), glsl_filter, sdl->glsl_program_num, video_config.filter);
		}
		verbose_once(sdl->glsl_vid_attributes ? "OpenGL: GLSL direct brightness, contrast setting for RGB games\n"
		                                      : "OpenGL: GLSL paletted gamma, brightness, contrast setting for RGB games\n");
	}
	else if (print_once)
		print_verbose("OpenGL: using vid filter: %d\n", video_config.filter);
	print_once = 0;
}

void set_quad_vertices(float x0, float y0, float x1, float y1)
{
	const float v[8] = { x0, y0, x1, y0, x1, y1, x0, y1 };
	memcpy(vertices, v, sizeof(v));
}

int drawsdl_attach_ogl(host_window *window)
{
	drawsdl_destroy(window);
	drawsdl_data *sdl = static_cast<drawsdl_data *>(calloc(1, sizeof(drawsdl_data)));
	if (sdl == nullptr)
		return 1;
	sdl->texture_max_width = 64;
	sdl->texture_max_height = 64;
	sdl->total_colors = window->total_colors;
	window->dxdata = sdl;
	window->opengl = 1;
	window->initialized = 0;
	window->yuv_lookup = nullptr;
	window->yuv_bitmap = nullptr;
	return 0;
}

int drawsdl_draw_ogl(host_window *window)
{
	drawsdl_data *sdl = static_cast<drawsdl_data *>(window->dxdata);
	if (video_config.novideo || sdl == nullptr || window->sdlsurf == nullptr)
		return 0;
	const gl_dispatch *g = gl();

	if (blit_clear_count > 0 || video_config.isvector)
	{
		g->glClear(GL_COLOR_BUFFER_BIT);
		if (blit_clear_count > 0)
			blit_clear_count--;
	}
	if (sdl->blitwidth != last_blitwidth || sdl->blitheight != last_blitheight)
	{
		g->glClear(GL_COLOR_BUFFER_BIT);
		last_blitwidth = sdl->blitwidth;
		last_blitheight = sdl->blitheight;
		blit_clear_count = 2;
	}

	const int32_t width = window->sdlsurf->w, height = window->sdlsurf->h;
	if (!window->initialized || width != surf_w || height != surf_h)
	{
		if (!window->initialized)
			check_capabilities(sdl);
		surf_w = width;
		surf_h = height;
		g->glDisable(GL_DEPTH_TEST);
		bool antialias = false;
		if (video_options != nullptr)
			antialias = options_get_bool(video_options, "antialias") != 0;
		if (antialias)
		{
			g->glEnable(GL_POINT_SMOOTH);
			g->glEnable(GL_LINE_SMOOTH);
			g->glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
			g->glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
		}
		else
		{
			g->glDisable(GL_POINT_SMOOTH);
			g->glDisable(GL_LINE_SMOOTH);
		}
		g->glEnable(GL_BLEND);
		g->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		sdl->last_blendmode = BLEND_ALPHA;
		g->glLineWidth(video_config.beamwidth);
		g->glPointSize(video_config.beamwidth);
		g->glViewport(0, 0, width, height);
		g->glMatrixMode(GL_PROJECTION);
		g->glLoadIdentity();
		g->glOrtho(0.0, double(width), double(height), 0.0, 0.0, -1.0);
		g->glMatrixMode(GL_MODELVIEW);
		g->glLoadIdentity();
		// rows of 16-bit texels need not fill whole words
		g->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		if (!window->initialized)
		{
			g->glEnableClientState(GL_VERTEX_ARRAY);
			g->glVertexPointer(2, GL_FLOAT, 0, vertices);
			window->initialized = 1;
		}
	}

	int32_t area_w = width, area_h = height;
	if (window->fullscreen && !video_config.switchres && window->monitor != nullptr)
	{
		area_w = window->monitor->width;
		area_h = window->monitor->height;
	}
	const float xoff = video_config.centerh ? float(area_w - sdl->blitwidth) * 0.5f : 0.0f;
	const float yoff = video_config.centerv ? float(area_h - sdl->blitheight) * 0.5f : 0.0f;

	const render_primitive_list *list = window->primlist;
	osd_lock_acquire(list->lock);
	GLenum block = 0;              // 0, GL_POINTS or GL_LINES
	bool in_block = false;
	for (const render_primitive *prim = list->head; prim != nullptr; prim = prim->next)
	{
		const int blend = int((prim->flags & PRIMFLAG_BLENDMODE_MASK) >> PRIMFLAG_BLENDMODE_SHIFT);
		if (prim->type == PRIM_LINE)
		{
			const bool point = prim->bounds.x1 - prim->bounds.x0 == 0.0f && prim->bounds.y1 - prim->bounds.y0 == 0.0f;
			const GLenum kind = point ? GL_POINTS : GL_LINES;
			if (!in_block || block != kind)
			{
				if (in_block)
					g->glEnd();
				set_blendmode(sdl, blend);
				g->glColor4f(prim->color.r, prim->color.g, prim->color.b, prim->color.a);
				g->glBegin(kind);
				block = kind;
				in_block = true;
			}
			else
				g->glColor4f(prim->color.r, prim->color.g, prim->color.b, prim->color.a);
			g->glVertex2f(prim->bounds.x0 + xoff, prim->bounds.y0 + yoff);
			if (!point)
				g->glVertex2f(prim->bounds.x1 + xoff, prim->bounds.y1 + yoff);
		}
		else if (prim->type == PRIM_QUAD)
		{
			if (in_block)
			{
				g->glEnd();
				in_block = false;
			}
			g->glColor4f(prim->color.r, prim->color.g, prim->color.b, prim->color.a);
			set_blendmode(sdl, blend);
			texture_info *texture = texture_update(sdl, window, prim, 0);
			if (texture != nullptr && texture->type == TEXTURE_TYPE_SHADER)
			{
				if (sdl->glsl_program_num == 0)
				{
					gl_shader.glUseProgramObjectARB(0);
					continue;
				}
				for (int i = 0; i < sdl->glsl_program_num; i++)
				{
					if (i == sdl->glsl_program_mb2sc)
						set_quad_vertices(prim->bounds.x0 + xoff, prim->bounds.y0 + yoff, prim->bounds.x1 + xoff, prim->bounds.y1 + yoff);
					else
						set_quad_vertices(0.0f, 0.0f, float(width), float(height));
					if (i > 0)
						texture_update(sdl, window, prim, i);
					g->glDrawArrays(GL_QUADS, 0, 4);
				}
			}
			else
			{
				set_quad_vertices(prim->bounds.x0 + xoff, prim->bounds.y0 + yoff, prim->bounds.x1 + xoff, prim->bounds.y1 + yoff);
				g->glDrawArrays(GL_QUADS, 0, 4);
			}
			if (texture != nullptr)
			{
				if (texture->type == TEXTURE_TYPE_SHADER)
					gl_shader.glUseProgramObjectARB(0);
				else
				{
					if (texture->type == TEXTURE_TYPE_DYNAMIC)
						ext.glBindBuffer(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
					g->glDisable(texture->target);
				}
				// untextured quads that follow draw without texel coordinates
				g->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
			}
		}
	}
	if (in_block)
		g->glEnd();
	osd_lock_release(list->lock);
	SDL_GL_SwapBuffers();
	return 0;
}

void drawsdl_exit_ogl() {}

} // namespace

int drawsdl_init_ogl(drawer_callbacks *callbacks)
{
	// the OpenGL library: the one the environment names, else the system's
	const char *libname = getenv("SDLKIVO_GL_LIB");
	if (libname == nullptr)
		libname = "libGL.so.1";
	// a library already loaded (a context may exist) stays
	if (SDL_GL_GetProcAddress("glGetString") == nullptr && SDL_GL_LoadLibrary(libname) != 0)
	{
		print_error("Unable to load OpenGL library %s (%s): using software rendering\n", libname, SDL_GetError());
		return 1;
	}
	callbacks->exit = drawsdl_exit_ogl;
	callbacks->attach = drawsdl_attach_ogl;
	callbacks->get_primitives = drawsdl_window_get_primitives;
	callbacks->draw = drawsdl_draw_ogl;
	callbacks->destroy = drawsdl_destroy;
	print_verbose("Using SDL single-window OpenGL driver (SDL 1.2)\n");
	return 0;
}
