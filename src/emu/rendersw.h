// Software rasteriser for snapshots: draws a render primitive list into a 32-bit xRGB
// buffer (0xXXRRGGBB; the top byte carries no colour).
#pragma once

#include <cstdint>

#include "render.h"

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
