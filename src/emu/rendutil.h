// Render utilities: ARGB resampling with colour modulation, line and quad clipping, and
// artwork PNG loading.
#pragma once

#include <cstdint>

#include "render.h"

struct bitmap;
struct rectangle;

// Scales the source rectangle (max exclusive; null for the whole bitmap) of a 32-bit
// ARGB bitmap into the destination area, multiplied by the colour; with alpha below
// 1.0 the result is blended over the destination.
void resample_argb_bitmap(uint32_t *dest, int32_t drowpixels, int32_t dwidth, int32_t dheight, const bitmap *source, const rectangle *sbounds, const render_color *color);

// 1 when the line lies entirely outside the rectangle, else 0 with the line clipped.
int clip_line_to_rect(render_bounds *bounds, const render_bounds *clip);
// 1 when the quad lies entirely outside, else 0 with the quad (and its texture
// coordinates, when given) clipped.
int clip_quad_to_rect(render_bounds *bounds, const render_bounds *clip, render_quad_texuv *texcoords);

// Normalised bounds exchanged and flipped by an orientation; with order set each pair
// is sorted too.
render_bounds render_orient_bounds(render_bounds bounds, int orientation, bool order);

// Loads "dirname/filename" (or the file name alone) along "artpath" as a new ARGB
// bitmap, or, given a bitmap of the same size, as that bitmap's alpha channel.
// Null on any failure.
bitmap *render_load_png(const char *dirname, const char *filename, bitmap *alphadest, int *hasalpha);
