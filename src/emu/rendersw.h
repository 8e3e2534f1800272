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

/***************************************************************************
    RENDER TARGETS
    What snapshots use of the render targets; stand-ins live in seams_video.cpp
    until the render targets land.
***************************************************************************/

// Bit N set when some target shows screen N.
uint32_t render_get_live_screens_mask();
render_target *render_target_alloc(const char *layout, uint32_t flags);
void render_target_free(render_target *target);
void render_target_set_layer_config(render_target *target, int layerconfig);
int render_target_set_view(render_target *target, int viewindex);
void render_target_get_minimum_size(render_target *target, int32_t *minwidth, int32_t *minheight);
void render_target_set_bounds(render_target *target, int32_t width, int32_t height, float pixel_aspect);
const render_primitive_list *render_target_get_primitives(render_target *target);
