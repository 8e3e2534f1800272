// The OpenGL drawer's texture cache: the host texture formats and kinds, the texture
// record, the copy table with its Scale2x effect, and the cache's operations.
#pragma once

#include <cstdint>

#include <SDL/SDL_opengl.h>

#include "render.h"

struct host_window;
struct drawsdl_data;

// Host texture formats, by number.
enum
{
	SDL_TEXFORMAT_ARGB32 = 0,
	SDL_TEXFORMAT_RGB32 = 1,
	SDL_TEXFORMAT_RGB32_PALETTED = 2,
	SDL_TEXFORMAT_YUY16 = 3,
	SDL_TEXFORMAT_YUY16_PALETTED = 4,
	SDL_TEXFORMAT_PALETTE16 = 5,
	SDL_TEXFORMAT_RGB15 = 6,
	SDL_TEXFORMAT_RGB15_PALETTED = 7,
	SDL_TEXFORMAT_PALETTE16A = 8,
	SDL_TEXFORMAT_COUNT = 9
};

// Texture kinds.
enum
{
	TEXTURE_TYPE_PLAIN = 1,
	TEXTURE_TYPE_DYNAMIC = 2,
	TEXTURE_TYPE_SHADER = 3,
	TEXTURE_TYPE_SURFACE = 4
};

// Texture effects.
enum
{
	TEXTURE_EFFECT_NONE = 0,
	TEXTURE_EFFECT_SCALE2X = 1
};

extern const char *const texture_format_names[SDL_TEXFORMAT_COUNT];

// How OpenGL is told about a texture's texels.
struct texture_properties
{
	GLint internal_format;
	GLenum format;
	GLenum type;
	int bytes;
};

struct texture_info;
typedef void (*texture_copy_func)(texture_info *texture, const render_texref *source);

struct texture_info
{
	texture_info *next;
	uintptr_t hash;                    // flags bits 4-11 exclusive-or the texels' address
	uint32_t flags;
	render_texref texinfo;
	int64_t uploaded_seqid;            // -1 before the first upload
	int32_t rawwidth, rawheight;       // texels copied
	int32_t rawwidth_create, rawheight_create;   // the OpenGL texture's size
	int type;                          // TEXTURE_TYPE_*
	int format;                        // SDL_TEXFORMAT_*
	int borderpix;
	int xprescale, yprescale;
	int prescale_effect;
	int nocopy;
	texture_properties props;
	texture_copy_func copy;
	GLenum target;
	int pow2;
	GLuint texture;
	// multi-pass buffers: [0] and [1] alternate
	GLenum mpass_textureunit[2];
	GLuint mpass_texture_bitmap[2], mpass_fbo_bitmap[2];
	GLuint mpass_texture_screen[2], mpass_fbo_screen[2];
	int mpass_dest_idx;
	GLuint lut_texture;
	int32_t lut_table_width, lut_table_height;
	GLuint pbo;
	void *data;                        // owned, or the render texture's memory
	int data_own;
	void *effectbuf;                   // three rows of source texels
	float texcoord[8];
	GLuint texcoord_buffer;
};

// The copy for (table, effect, format): the 16-bit table writes 1-5-5-5 texels for the
// formats 5 to 7.
texture_copy_func texture_copy_lookup(bool sixteen_bit, int effect, int format);
// The texel bytes the copy writes (YCbCr is converted to 32-bit texels here).
int texture_copy_bytes(bool sixteen_bit, int format);

// The texture for the primitive and pass, bound, uploaded when its texels changed; null
// when the primitive has no texels or the texture could not be made.
texture_info *texture_update(drawsdl_data *sdl, host_window *window, const render_primitive *prim, int shader_idx);
// Deletes every texture, buffer and shader program of the window.
void texture_all_destroy(host_window *window);
