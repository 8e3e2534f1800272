// What the shared video chips' drawing code shares: rectangle intersection.
#pragma once

#include "bitmap.h"

// The part of a that lies inside b; empty when min > max on either axis.
inline rectangle rect_intersect(const rectangle &a, const rectangle &b)
{
	rectangle r = a;
	if (b.min_x > r.min_x) r.min_x = b.min_x;
	if (b.max_x < r.max_x) r.max_x = b.max_x;
	if (b.min_y > r.min_y) r.min_y = b.min_y;
	if (b.max_y < r.max_y) r.max_y = b.max_y;
	return r;
}

inline bool rect_empty(const rectangle &r)
{
	return r.min_x > r.max_x || r.min_y > r.max_y;
}

// The whole of a bitmap.
inline rectangle bitmap_rect(const bitmap *bm)
{
	return rectangle{ 0, bm->width - 1, 0, bm->height - 1 };
}
