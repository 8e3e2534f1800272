// Software rasteriser for snapshots: draws a render primitive list into a 32-bit xRGB
// buffer (0xXXRRGGBB; the top byte carries no colour).
#pragma once

#include <cstdint>

// Texture formats of render primitives.
enum
{
	texformat_undefined = 0,
	texformat_palette16 = 1,    // 16-bit palette indexes
	texformat_palettea16 = 2,   // 16-bit palette indexes, palette alpha used
	texformat_rgb15 = 3,        // 0RRRRRGGGGGBBBBB
	texformat_rgb32 = 4,        // 0xAARRGGBB, alpha ignored
	texformat_argb32 = 5,       // 0xAARRGGBB
	texformat_yuy16 = 6         // Y in the high byte, Cb/Cr alternating in the low byte
};

// Blend modes.
enum
{
	BLENDMODE_NONE = 0,
	BLENDMODE_ALPHA = 1,
	BLENDMODE_RGB_MULTIPLY = 2,
	BLENDMODE_ADD = 3
};

// Primitive flags.
constexpr uint32_t PRIMFLAG_TEXFORMAT_SHIFT = 4;
constexpr uint32_t PRIMFLAG_TEXFORMAT_MASK = 0x0f << PRIMFLAG_TEXFORMAT_SHIFT;
constexpr uint32_t PRIMFLAG_BLENDMODE_SHIFT = 8;
constexpr uint32_t PRIMFLAG_BLENDMODE_MASK = 0x0f << PRIMFLAG_BLENDMODE_SHIFT;
constexpr uint32_t PRIMFLAG_ANTIALIAS = 1 << 12;
constexpr uint32_t PRIMFLAG_SCREENTEX = 1 << 13;

constexpr uint32_t PRIMFLAG_TEXFORMAT(uint32_t x) { return x << PRIMFLAG_TEXFORMAT_SHIFT; }
constexpr uint32_t PRIMFLAG_BLENDMODE(uint32_t x) { return x << PRIMFLAG_BLENDMODE_SHIFT; }

enum render_primitive_type
{
	RENDER_PRIMITIVE_LINE = 0,
	RENDER_PRIMITIVE_QUAD = 1
};

struct render_bounds { float x0, y0, x1, y1; };
struct render_color { float a, r, g, b; };
struct render_texuv { float u, v; };
struct render_quad_texuv { render_texuv tl, tr, bl, br; };

// Source texels of a primitive.
struct render_texinfo
{
	const void *base;          // null: an untextured rectangle
	uint32_t rowpixels;
	uint32_t width;
	uint32_t height;
	const uint32_t *palette;   // colours (palette formats) or a channel lookup, or null
};

// One primitive of a render list.
struct render_primitive
{
	render_primitive *next;
	int type;                  // render_primitive_type
	render_bounds bounds;      // destination pixels
	render_color color;
	uint32_t flags;
	float width;               // line width
	render_texinfo texture;
	render_quad_texuv texcoords;
};

// Quad set-up shared by the quad members: pixel bounds and 16.16 texel stepping.
struct quad_setup_data
{
	int32_t dudx, dvdx, dudy, dvdy;
	int32_t startu, startv;    // texel position of the first drawn pixel's centre
	int32_t startx, starty;
	int32_t endx, endy;        // exclusive
};

// Draws every primitive of the list; the caller holds the list's lock.
void snapshot_draw_primitives(const render_primitive *list, void *dstdata, uint32_t width, uint32_t height, uint32_t pitch);

// The additive ARGB quad.
void snapshot_draw_quad_argb32_add(const render_primitive *prim, void *dstdata, uint32_t pitch, const quad_setup_data *setup);
