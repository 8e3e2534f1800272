// Polygon rasteriser: triangles, quads and convex polygons cut into scan-line spans with
// interpolated parameters, rendered in 8-line work units on the host's worker threads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawgfx.h"

constexpr int MAX_VERTEX_PARAMS = 6;

constexpr uint8_t POLY_BOTTOM_EDGE = 0x01;  // the bottom vertex's line is drawn
constexpr uint8_t POLY_RIGHT_EDGE = 0x02;   // spans include their right end pixel
constexpr uint8_t POLY_NO_QUEUE = 0x04;     // units run on the caller's thread in poly_wait
constexpr uint8_t POLY_QUAD_UNITS = 0x08;   // units carry per-line parameters (quads, polygons)

struct poly_vertex
{
	float x, y;
	float p[MAX_VERTEX_PARAMS];
};

struct poly_param_extent
{
	float start;   // the value at the centre of pixel startx
	float dpdx;
};

// One scan line's span: pixels startx to stopx - 1.
struct poly_extent
{
	int16_t startx;
	int16_t stopx;
	poly_param_extent param[MAX_VERTEX_PARAMS];
};

typedef void (*poly_draw_scanline_func)(void *dest, int32_t scanline, const poly_extent *extent, const void *extradata, int threadid);

struct poly_manager;

poly_manager *poly_alloc(int max_polys, size_t extra_data_size, uint8_t flags);
void poly_free(poly_manager *poly);
void poly_wait(poly_manager *poly, const char *debug_reason);
void *poly_get_extra_data(poly_manager *poly);

uint32_t poly_render_triangle(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                              int paramcount, const poly_vertex *v1, const poly_vertex *v2, const poly_vertex *v3);
uint32_t poly_render_triangle_fan(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                                  int paramcount, int numverts, const poly_vertex *v);
uint32_t poly_render_triangle_custom(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                                     int startscanline, int numscanlines, const poly_extent *extents);
uint32_t poly_render_quad(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                          int paramcount, const poly_vertex *v1, const poly_vertex *v2, const poly_vertex *v3, const poly_vertex *v4);
uint32_t poly_render_quad_fan(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                              int paramcount, int numverts, const poly_vertex *v);
uint32_t poly_render_polygon(poly_manager *poly, void *dest, const rectangle *cliprect, poly_draw_scanline_func callback,
                             int paramcount, int numverts, const poly_vertex *v);
int poly_clip_to_z(const poly_vertex *v, int numverts, poly_vertex *outv, int paramcount, float clipval);

// The rounding of coordinates: up only when the fraction is above one half.
int32_t poly_round(float x);
