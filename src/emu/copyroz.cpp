// Rotated and zoomed bitmap copy: a 16.16 source position stepped per destination column
// and row, wrapping in 32 bits, with or without source wraparound, a key and priority.
#include <cstdint>

#include "drawgfx.h"
#include "kivo.h"
#include "mconfig.h"
#include "tilemap.h"

namespace {

// What one drawn pixel does: kept out by the key, and marking the priority map.
template<typename T, bool Keyed, bool Pri>
struct roz_pixel
{
	uint32_t key;
	uint8_t priority;
	// column x of a destination row and of its priority row (null without priority)
	void operator()(T *d, uint8_t *p, int32_t x, T s) const
	{
		if constexpr (Keyed)
			if (uint32_t(s) == key)
				return;
		d[x] = s;
		if constexpr (Pri)
			p[x] |= priority;
	}
};

struct roz_args
{
	uint32_t startx, starty;
	uint32_t incxx, incxy, incyx, incyy;   // steps as unsigned values: sums wrap in 32 bits
	rectangle area;
};

template<typename T, class Pixel>
void roz_core(bitmap *dest, const bitmap *src, const roz_args &a, int wraparound, const Pixel &pixel)
{
	const uint32_t W = uint32_t(src->width), H = uint32_t(src->height);
	const uint64_t wlimit = uint64_t(W) << 16, hlimit = uint64_t(H) << 16;
	const int32_t x0 = a.area.min_x, x1 = a.area.max_x, y0 = a.area.min_y, y1 = a.area.max_y;
	uint32_t sx = a.startx + uint32_t(x0) * a.incxx + uint32_t(y0) * a.incyx;
	uint32_t sy = a.starty + uint32_t(x0) * a.incxy + uint32_t(y0) * a.incyy;
	const intptr_t spitch = src->rowpixels;
	const T *sbase = static_cast<const T *>(src->base);
	uint8_t *pbase = (priority_map != nullptr) ? static_cast<uint8_t *>(priority_map->base) : nullptr;
	auto dst_row = [&](int32_t y) { return static_cast<T *>(dest->base) + intptr_t(y) * dest->rowpixels; };
	auto pri_row = [&](int32_t y) { return pbase != nullptr ? pbase + intptr_t(y) * priority_map->rowpixels : nullptr; };

	if (wraparound)
	{
		// any size: the AND keeps every read inside the source
		const uint32_t wmask = W - 1, hmask = H - 1;
		for (int32_t y = y0; y <= y1; y++, sx += a.incyx, sy += a.incyy)
		{
			T *d = dst_row(y);
			uint8_t *p = pri_row(y);
			uint32_t cx = sx, cy = sy;
			for (int32_t x = x0; x <= x1; x++, cx += a.incxx, cy += a.incxy)
				pixel(d, p, x, sbase[intptr_t((cy >> 16) & hmask) * spitch + ((cx >> 16) & wmask)]);
		}
	}
	else if (a.incxy != 0 || a.incyx != 0)
	{
		for (int32_t y = y0; y <= y1; y++, sx += a.incyx, sy += a.incyy)
		{
			T *d = dst_row(y);
			uint8_t *p = pri_row(y);
			uint32_t cx = sx, cy = sy;
			for (int32_t x = x0; x <= x1; x++, cx += a.incxx, cy += a.incxy)
				if (cx < wlimit && cy < hlimit)
					pixel(d, p, x, sbase[intptr_t(cy >> 16) * spitch + (cx >> 16)]);
		}
	}
	else if (a.incxx != 0x10000)
	{
		// leading columns outside the source are skipped once for every row
		int32_t first = x0;
		while (sx >= wlimit)
		{
			sx += a.incxx;
			if (++first > x1)
				return;
		}
		for (int32_t y = y0; y <= y1; y++, sy += a.incyy)
		{
			if (sy >= hlimit)
				continue;
			const T *row = sbase + intptr_t(sy >> 16) * spitch;
			T *d = dst_row(y);
			uint8_t *p = pri_row(y);
			uint32_t cx = sx;
			for (int32_t x = first; x <= x1 && cx < wlimit; x++, cx += a.incxx)
				pixel(d, p, x, row[cx >> 16]);
		}
	}
	else
	{
		// unzoomed across: consecutive source pixels from the start column
		int32_t column = int32_t(sx) >> 16;
		int32_t first = x0;
		if (column < 0)
		{
			first = int32_t(int64_t(x0) - column > int64_t(x1) + 1 ? int64_t(x1) + 1 : int64_t(x0) - column);
			column = 0;
		}
		if (uint32_t(column) >= W)
			return;
		int32_t count = int32_t(W) - column;
		if (int64_t(x1) - first + 1 < count)
			count = int32_t(int64_t(x1) - first + 1);
		for (int32_t y = y0; y <= y1; y++, sy += a.incyy)
		{
			if (sy >= hlimit)
				continue;
			const T *s = sbase + intptr_t(sy >> 16) * spitch + column;
			T *d = dst_row(y);
			uint8_t *p = pri_row(y);
			for (int32_t i = 0; i < count; i++)
				pixel(d, p, first + i, s[i]);
		}
	}
}

template<typename T>
void roz_depth(bitmap *dest, const bitmap *src, const roz_args &a, int wraparound, bool keyed, uint32_t key, int priority)
{
	bool pri = priority != 0 && priority_map != nullptr;
	uint8_t code = uint8_t(priority);
	if (keyed)
		pri ? roz_core<T>(dest, src, a, wraparound, roz_pixel<T, true, true>{ key, code })
		    : roz_core<T>(dest, src, a, wraparound, roz_pixel<T, true, false>{ key, code });
	else
		pri ? roz_core<T>(dest, src, a, wraparound, roz_pixel<T, false, true>{ key, code })
		    : roz_core<T>(dest, src, a, wraparound, roz_pixel<T, false, false>{ key, code });
}

} // namespace

void copyrozbitmap(bitmap *dest, const bitmap *src, uint32_t startx, uint32_t starty,
                   int incxx, int incxy, int incyx, int incyy, int wraparound,
                   const rectangle *clip, int transparency, int transparent_color, int priority)
{
	bool keyed;
	uint32_t key = 0;
	switch (transparency)
	{
		case TRANS_OPAQUE: keyed = false; break;
		case TRANS_PEN: keyed = true; key = uint32_t(transparent_color); break;
		case TRANS_COLOR:
		{
			const running_machine *machine = current_machine;
			// a colour outside the palette keys nothing
			keyed = uint32_t(transparent_color) < machine->config->total_colors && machine->pen_table != nullptr;
			if (keyed)
				key = machine->pen_table[transparent_color];
			break;
		}
		default:
			popup_message("copyrozbitmap unsupported trans %02x", transparency);
			return;
	}

	// the source is read in the destination's pixel size, and an empty one has nothing
	if (src->bpp != dest->bpp || src->width <= 0 || src->height <= 0)
		return;
	roz_args a;
	a.startx = startx;
	a.starty = starty;
	a.incxx = uint32_t(incxx);
	a.incxy = uint32_t(incxy);
	a.incyx = uint32_t(incyx);
	a.incyy = uint32_t(incyy);
	// the drawn area never leaves the destination, nor the priority map when marking
	a.area = { 0, dest->width - 1, 0, dest->height - 1 };
	if (clip != nullptr)
	{
		if (clip->min_x > a.area.min_x) a.area.min_x = clip->min_x;
		if (clip->max_x < a.area.max_x) a.area.max_x = clip->max_x;
		if (clip->min_y > a.area.min_y) a.area.min_y = clip->min_y;
		if (clip->max_y < a.area.max_y) a.area.max_y = clip->max_y;
	}
	if (priority != 0 && priority_map != nullptr)
	{
		if (a.area.max_x > priority_map->width - 1) a.area.max_x = priority_map->width - 1;
		if (a.area.max_y > priority_map->height - 1) a.area.max_y = priority_map->height - 1;
	}
	if (a.area.min_x > a.area.max_x || a.area.min_y > a.area.max_y)
		return;

	switch (dest->bpp)
	{
		case 8: roz_depth<uint8_t>(dest, src, a, wraparound, keyed, key, priority); break;
		case 16: roz_depth<uint16_t>(dest, src, a, wraparound, keyed, key, priority); break;
		case 32: roz_depth<uint32_t>(dest, src, a, wraparound, keyed, key, priority); break;
		default: break;
	}
}
