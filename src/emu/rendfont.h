// Render fonts: BDF fonts found along "fontpath" with a binary cache beside them, and a
// built-in font in the cache format; characters become textures on first use.
#pragma once

#include <cstdint>

#include "render.h"

struct bitmap;
struct rectangle;
struct render_texture;

struct render_font_char
{
	int32_t width;             // advance in font pixels
	int32_t xoffs, yoffs;      // the glyph box's offset from the origin
	int32_t bmwidth, bmheight; // the glyph box
	const uint8_t *raw;        // first hex line (BDF) or first packed byte (cache)
	bitmap *bm;                // bmwidth x font height, ARGB; null until first use
	render_texture *texture;   // null until first use
};

enum
{
	FONT_FORMAT_NONE = 0,
	FONT_FORMAT_TEXT = 1,
	FONT_FORMAT_CACHED = 2
};

struct render_font
{
	int format;
	int32_t height;
	int32_t yoffs;
	float scale;                       // 1 / height
	render_font_char *chars[256];      // pages of 256 characters, allocated on demand
	uint8_t *rawdata;
	uint64_t rawsize;
};

// Never null: without a name, or when the file cannot be used, the built-in font.
render_font *render_font_load(const char *filename);
void render_font_release(render_font *font);
int render_font_height(render_font *font);
float render_font_char_width(render_font *font, float height, float aspect, uint32_t ch);
// The bytes of the string taken as codes 0-255.
float render_font_text_width(render_font *font, float height, float aspect, const char *string);
float render_font_utf8_width(render_font *font, float height, float aspect, const char *utf8string);
// Fills x0, x1 and y1 from x0 and y0; the character's texture, or null.
render_texture *render_font_char_quad(render_font *font, float height, float aspect, uint32_t ch, render_bounds *bounds);
// Draws the character scaled into the destination's top-left corner.
void render_font_char_bitmap(render_font *font, bitmap *dest, float height, float aspect, uint32_t ch, rectangle *bounds);

// The built-in font's data in the cache format.
const uint8_t *render_font_builtin_data(uint32_t *length);
