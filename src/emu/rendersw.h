// Software rasteriser: draws a render primitive list into a memory surface of one of four
// pixel layouts. One template serves all four; snapshots use the 32-bit xRGB instance
// (0xXXRRGGBB; the top byte carries no colour), the host's software drawer whichever
// instance matches its window surface.
#pragma once

#include <cstdint>

#include "render.h"

// Quad set-up shared by the quad kernels: pixel bounds and 16.16 texel stepping.
struct quad_setup_data
{
	int32_t dudx, dvdx, dudy, dvdy;
	int32_t startu, startv;    // texel position of the first drawn pixel's centre
	int32_t startx, starty;
	int32_t endx, endy;        // exclusive
};

// Every instance offers the same operations on (base, width, height, pitch): base is the
// first pixel of the drawing area, pitch counts pixels of the instance's format. Nothing
// outside columns 0..width-1 and rows 0..height-1 is written. The caller holds the
// primitive list's lock.
#define RENDERSW_DECLARE(prefix, pixel_type) \
	void prefix##_draw_primitives(const render_primitive *list, void *base, int32_t width, int32_t height, int32_t pitch); \
	void prefix##_draw_line(const render_primitive *prim, void *base, int32_t width, int32_t height, int32_t pitch); \
	void prefix##_draw_rect(const render_primitive *prim, void *base, int32_t width, int32_t height, int32_t pitch); \
	void prefix##_draw_quad(const render_primitive *prim, void *base, int32_t width, int32_t height, int32_t pitch); \
	void prefix##_draw_quad_argb32_add(const render_primitive *prim, void *base, int32_t pitch, const quad_setup_data *setup);

// 32-bit: red bits 16-23, green 8-15, blue 0-7.
RENDERSW_DECLARE(rgb888, uint32_t)
// 32-bit: red bits 0-7, green 8-15, blue 16-23.
RENDERSW_DECLARE(bgr888, uint32_t)
// 16-bit: red bits 11-15, green 5-10, blue 0-4.
RENDERSW_DECLARE(rgb565, uint16_t)
// 16-bit: red bits 10-14, green 5-9, blue 0-4; bit 15 written as 0.
RENDERSW_DECLARE(rgb555, uint16_t)

#undef RENDERSW_DECLARE

// Width factors of antialiased lines by slope i / 2048: 2^28 / cos(atan(i / 2048)),
// filled on the first antialiased line (entry 0 non-zero once filled).
extern int32_t line_aa_cosine_table[2049];

// Snapshots: the rgb888 instance with an unsigned size.
void snapshot_draw_primitives(const render_primitive *list, void *dstdata, uint32_t width, uint32_t height, uint32_t pitch);
void snapshot_draw_quad_argb32_add(const render_primitive *prim, void *dstdata, uint32_t pitch, const quad_setup_data *setup);

// A YCbCr texel (studio range) as 0x00RRGGBB, shared by every drawer that converts them.
inline uint32_t yuv_to_rgb(uint32_t y, uint32_t cb, uint32_t cr)
{
	auto byte = [](int32_t v) { return uint32_t((v < 0) ? 0 : (v > 255) ? 255 : v); };
	int32_t c = 298 * int32_t(y) - 4768;
	int32_t r = (c + 409 * int32_t(cr) - 52224) >> 8;
	int32_t g = (c - 100 * int32_t(cb) - 208 * int32_t(cr) + 39552) >> 8;
	int32_t b = (c + 516 * int32_t(cb) - 65920) >> 8;
	return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}
