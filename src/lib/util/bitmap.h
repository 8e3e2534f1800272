// Bitmaps: the one pixel buffer of the system, with optional slop around the visible
// area, and clip rectangles with inclusive bounds.
#pragma once

#include <cstdint>

struct palette_t;

// Pixel formats; the value decides the bits per pixel.
enum bitmap_format : int32_t
{
	BITMAP_FORMAT_INVALID = 0,  // refused by every operation
	BITMAP_FORMAT_INDEXED8,     // 8-bit values: pens or per-pixel flags
	BITMAP_FORMAT_INDEXED16,    // 16-bit pens
	BITMAP_FORMAT_INDEXED32,    // 32-bit pens
	BITMAP_FORMAT_RGB15,        // 16-bit direct colour 5-5-5: R 14-10, G 9-5, B 4-0
	BITMAP_FORMAT_RGB32,        // 32-bit direct colour: R 23-16, G 15-8, B 7-0
	BITMAP_FORMAT_ARGB32,       // as RGB32 with alpha in 31-24
	BITMAP_FORMAT_YUY16,        // luma in 15-8, chroma in 7-0 (Cb even, Cr odd columns)
	BITMAP_FORMAT_LAST
};

// Inclusive bounds; a minimum above its maximum on either axis is empty.
struct rectangle
{
	int32_t min_x, max_x;
	int32_t min_y, max_y;
};

struct bitmap
{
	void *alloc;           // pixel block owned by the bitmap; null when wrapped
	void *base;            // pixel (0,0), after the slop
	int32_t rowpixels;     // pixels from one row to the next
	int32_t width;
	int32_t height;
	bitmap_format format;
	uint8_t bpp;           // 8, 16 or 32
	palette_t *palette;    // attached palette (one reference held), or null
};

// Address of pixel (x, y) of an 8-, 16- or 32-bit bitmap.
inline uint8_t *BITMAP_ADDR8(const bitmap *bm, int32_t y, int32_t x)
{
	return static_cast<uint8_t *>(bm->base) + (intptr_t(y) * bm->rowpixels + x);
}
inline uint16_t *BITMAP_ADDR16(const bitmap *bm, int32_t y, int32_t x)
{
	return static_cast<uint16_t *>(bm->base) + (intptr_t(y) * bm->rowpixels + x);
}
inline uint32_t *BITMAP_ADDR32(const bitmap *bm, int32_t y, int32_t x)
{
	return static_cast<uint32_t *>(bm->base) + (intptr_t(y) * bm->rowpixels + x);
}

// A new bitmap with zeroed pixels (slop included), or null.
bitmap *bitmap_alloc_slop(int32_t width, int32_t height, int32_t xslop, int32_t yslop, bitmap_format format);
bitmap *bitmap_alloc(int32_t width, int32_t height, bitmap_format format);
// A record over memory the caller owns and keeps alive, or null.
bitmap *bitmap_wrap(void *base, int32_t width, int32_t height, int32_t rowpixels, bitmap_format format);
void bitmap_free(bitmap *bm);
void bitmap_set_palette(bitmap *bm, palette_t *palette);
// Fills the rectangle (or the whole bitmap for null), clipped to the visible area.
void bitmap_fill(bitmap *dest, const rectangle *cliprect, uint32_t color);
// 8, 16 or 32; 0 for the invalid formats.
int bitmap_format_bpp(bitmap_format format);
