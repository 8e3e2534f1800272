// Bitmap copies and scan lines: whole-bitmap copies with flips, a key and OR blends,
// scrolled wrapping layers made of such copies, and single rows written or read back.
// Every copy runs one row walker, instantiated per pixel size and pixel rule.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "drawgfx.h"
#include "kivo.h"
#include "mconfig.h"
#include "tilemap.h"

namespace {

// The machine's pens, indexed by a pixel value; values past the palette wrap into it.
struct pen_lookup
{
	const uint32_t *pens;
	uint32_t count;
	uint32_t operator()(uint32_t index) const { return pens[index < count ? index : index % count]; }
};

// Pixel rules of the copies: what source pixel s does to destination pixel d.
struct copy_opaque
{
	static constexpr bool plain = true;   // unflipped rows are one block move
	template<typename T> void operator()(T &d, T s) const { d = s; }
};
struct copy_remap
{
	static constexpr bool plain = false;
	pen_lookup pens;
	template<typename T> void operator()(T &d, T s) const { d = T(pens(s)); }
};
struct copy_key
{
	static constexpr bool plain = false;
	uint32_t key;
	template<typename T> void operator()(T &d, T s) const { if (uint32_t(s) != key) d = s; }
};
struct copy_blend
{
	static constexpr bool plain = false;
	uint32_t shift;
	template<typename T> void operator()(T &d, T s) const { d = T(d | (uint32_t(s) << shift)); }
};
struct copy_blend_remap
{
	static constexpr bool plain = false;
	pen_lookup pens;
	uint32_t shift;
	template<typename T> void operator()(T &d, T s) const { d = T(pens(d | (uint32_t(s) << shift))); }
};

// One row: n pixels to d from s, s stepping by dir (-1 reads the row right to left).
template<typename T, class Rule, int Dir>
inline void copy_row(const T *s, T *d, int32_t n, const Rule &rule)
{
	if constexpr (Rule::plain && Dir == 1)
	{
		memmove(d, s, size_t(n) * sizeof(T));
		return;
	}
	if constexpr (std::is_same_v<Rule, copy_key> && sizeof(T) == 1 && Dir == 1)
	{
		// four keyed pixels skip at once once the source is word aligned
		for (; n > 0 && (reinterpret_cast<uintptr_t>(s) & 3) != 0; n--)
			rule(*d++, *s++);
		if (rule.key <= 0xff)
		{
			uint32_t keyword = rule.key * 0x01010101u;
			for (; n >= 4; n -= 4, s += 4, d += 4)
			{
				uint32_t word;
				memcpy(&word, s, 4);
				if (word != keyword)
					for (int k = 0; k < 4; k++)
						rule(d[k], s[k]);
			}
		}
	}
	for (; n >= 8; n -= 8, s += 8 * Dir, d += 8)
		for (int k = 0; k < 8; k++)
			rule(d[k], s[k * Dir]);
	for (; n > 0; n--, s += Dir)
		rule(*d++, *s);
}

template<typename T, class Rule>
void copy_core(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy, const rectangle *clip, const Rule &rule)
{
	int64_t x0 = sx, x1 = int64_t(sx) + src->width - 1, y0 = sy, y1 = int64_t(sy) + src->height - 1;
	if (x0 < 0) x0 = 0;
	if (y0 < 0) y0 = 0;
	if (x1 > dest->width - 1) x1 = dest->width - 1;
	if (y1 > dest->height - 1) y1 = dest->height - 1;
	if (clip != nullptr)
	{
		if (x0 < clip->min_x) x0 = clip->min_x;
		if (x1 > clip->max_x) x1 = clip->max_x;
		if (y0 < clip->min_y) y0 = clip->min_y;
		if (y1 > clip->max_y) y1 = clip->max_y;
	}
	if (x0 > x1 || y0 > y1)
		return;

	int32_t col = int32_t(x0 - sx), row = int32_t(y0 - sy);
	if (flipx)
		col = src->width - 1 - col;
	if (flipy)
		row = src->height - 1 - row;
	const T *s = static_cast<const T *>(src->base) + intptr_t(row) * src->rowpixels + col;
	intptr_t smod = flipy ? -intptr_t(src->rowpixels) : intptr_t(src->rowpixels);
	T *d = static_cast<T *>(dest->base) + intptr_t(y0) * dest->rowpixels + x0;
	int32_t n = int32_t(x1 - x0 + 1);
	for (int64_t y = y0; y <= y1; y++, s += smod, d += dest->rowpixels)
	{
		if (flipx)
			copy_row<T, Rule, -1>(s, d, n, rule);
		else
			copy_row<T, Rule, 1>(s, d, n, rule);
	}
}

template<class Rule>
void copy_depth(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy, const rectangle *clip, const Rule &rule)
{
	switch (dest->bpp)
	{
		case 8: copy_core<uint8_t>(dest, src, flipx, flipy, sx, sy, clip, rule); break;
		case 16: copy_core<uint16_t>(dest, src, flipx, flipy, sx, sy, clip, rule); break;
		case 32: copy_core<uint32_t>(dest, src, flipx, flipy, sx, sy, clip, rule); break;
		default: break;
	}
}

// The copy of a mode as copybitmap_remap reads it (copybitmap maps its modes first).
void copy_mode(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy, const rectangle *clip,
               int transparency, int key)
{
	// the source is read in the destination's pixel size: another size would be misread
	if (src->bpp != dest->bpp)
		return;
	const running_machine *machine = current_machine;
	pen_lookup pens = { machine->pen_table, machine->config->total_colors };
	bool remaps = transparency == TRANS_OPAQUE || transparency == TRANS_BLEND;
	// without a palette there is nothing to look pixels up in
	if (remaps && (pens.pens == nullptr || pens.count == 0))
		return;
	switch (transparency)
	{
		case TRANS_OPAQUE: copy_depth(dest, src, flipx, flipy, sx, sy, clip, copy_remap{ pens }); break;
		case TRANS_OPAQUE_RAW: copy_depth(dest, src, flipx, flipy, sx, sy, clip, copy_opaque{}); break;
		case TRANS_PEN_RAW: copy_depth(dest, src, flipx, flipy, sx, sy, clip, copy_key{ uint32_t(key) }); break;
		case TRANS_BLEND: copy_depth(dest, src, flipx, flipy, sx, sy, clip, copy_blend_remap{ pens, uint32_t(key) & 31 }); break;
		case TRANS_BLEND_RAW: copy_depth(dest, src, flipx, flipy, sx, sy, clip, copy_blend{ uint32_t(key) & 31 }); break;
		default: popup_message("copybitmap pen mode not supported"); break;
	}
}

// copybitmap's view of the modes: pens are copied as they are.
bool map_copy_mode(int &transparency, int &key)
{
	switch (transparency)
	{
		case TRANS_OPAQUE: transparency = TRANS_OPAQUE_RAW; return true;
		case TRANS_PEN: transparency = TRANS_PEN_RAW; return true;
		case TRANS_COLOR:
		{
			const running_machine *machine = current_machine;
			// a colour outside the palette keys nothing
			if (uint32_t(key) >= machine->config->total_colors || machine->pen_table == nullptr)
				transparency = TRANS_OPAQUE_RAW;
			else
			{
				transparency = TRANS_PEN_RAW;
				key = int(machine->pen_table[key]);
			}
			return true;
		}
		case TRANS_OPAQUE_RAW: case TRANS_PEN_RAW: case TRANS_BLEND: case TRANS_BLEND_RAW:
			return true;
		default:
			popup_message("copybitmap pen mode not supported");
			return false;
	}
}

// A scroll value as a start position in 0..size (a negative multiple of size gives size).
int reduce_scroll(int scroll, int size)
{
	int64_t s = scroll;
	return int(s >= 0 ? s % size : size - ((-s) % size));
}

} // namespace

void copybitmap(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy,
                const rectangle *clip, int transparency, int transparent_color)
{
	if (map_copy_mode(transparency, transparent_color))
		copy_mode(dest, src, flipx, flipy, sx, sy, clip, transparency, transparent_color);
}

void copybitmap_remap(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy,
                      const rectangle *clip, int transparency, int transparent_color)
{
	copy_mode(dest, src, flipx, flipy, sx, sy, clip, transparency, transparent_color);
}

void copyscrollbitmap(bitmap *dest, const bitmap *src, int rows, const int *rowscroll, int cols, const int *colscroll,
                      const rectangle *clip, int transparency, int transparent_color)
{
	if (!map_copy_mode(transparency, transparent_color))
		return;
	const int W = src->width, H = src->height;
	if (W <= 0 || H <= 0)
		return;
	rectangle whole = { 0, dest->width - 1, 0, dest->height - 1 };
	const rectangle C = (clip != nullptr) ? *clip : whole;
	auto copy = [&](int x, int y, const rectangle &r) {
		copy_mode(dest, src, 0, 0, x, y, &r, transparency, transparent_color);
	};
	// calls f(first, end) for each run of equal consecutive values
	auto for_runs = [](int count, const int *values, auto &&f) {
		for (int i = 0; i < count;)
		{
			int j = i + 1;
			while (j < count && values[j] == values[i])
				j++;
			f(i, j);
			i = j;
		}
	};
	auto narrow = [&](int64_t lo, int64_t hi, bool columns) {
		rectangle r = C;
		if (columns)
		{
			r.min_x = int32_t(lo > C.min_x ? lo : C.min_x);
			r.max_x = int32_t(hi < C.max_x ? hi : C.max_x);
		}
		else
		{
			r.min_y = int32_t(lo > C.min_y ? lo : C.min_y);
			r.max_y = int32_t(hi < C.max_y ? hi : C.max_y);
		}
		return r;
	};

	if (rows <= 0 && cols <= 0)
		copy(0, 0, C);
	else if (rows <= 0)
	{
		int64_t cw = W / cols;
		for_runs(cols, colscroll, [&](int i, int j) {
			int y = reduce_scroll(colscroll[i], H);
			rectangle r = narrow(i * cw, j * cw - 1, true);
			copy(0, y, r);
			copy(0, y - H, r);
		});
	}
	else if (cols <= 0)
	{
		int64_t rh = H / rows;
		for_runs(rows, rowscroll, [&](int i, int j) {
			int x = reduce_scroll(rowscroll[i], W);
			rectangle r = narrow(i * rh, j * rh - 1, false);
			copy(x, 0, r);
			copy(x - W, 0, r);
		});
	}
	else if (rows == 1 && cols == 1)
	{
		int x = reduce_scroll(rowscroll[0], W), y = reduce_scroll(colscroll[0], H);
		for (int64_t px = int64_t(x) - W; px < dest->width; px += W)
			for (int64_t py = int64_t(y) - H; py < dest->height; py += H)
				copy(int(px), int(py), C);
	}
	else if (rows == 1)
	{
		int x = reduce_scroll(rowscroll[0], W);
		int64_t cw = W / cols;
		for_runs(cols, colscroll, [&](int i, int j) {
			int y = reduce_scroll(colscroll[i], H);
			rectangle r = narrow(x + i * cw, x + j * cw - 1, true);
			copy(x, y, r);
			copy(x, y - H, r);
			r = narrow(x + i * cw - W, x + j * cw - 1 - W, true);
			copy(x - W, y, r);
			copy(x - W, y - H, r);
		});
	}
	else if (cols == 1)
	{
		int y = reduce_scroll(colscroll[0], H);
		int64_t rh = H / rows;
		for_runs(rows, rowscroll, [&](int i, int j) {
			int x = reduce_scroll(rowscroll[i], W);
			rectangle r = narrow(y + i * rh, y + j * rh - 1, false);
			copy(x, y, r);
			copy(x - W, y, r);
			r = narrow(y + i * rh - H, y + j * rh - 1 - H, false);
			copy(x, y - H, r);
			copy(x - W, y - H, r);
		});
	}
	// several row and several column values: nothing is copied
}

/***************************************************************************
    SCAN LINES
***************************************************************************/

namespace {

template<typename S, bool Pri>
void scanline(bitmap *bm, int x, int y, int length, const S *src, const uint32_t *pens, int transparent, int priority)
{
	uint8_t *pri = nullptr;
	if constexpr (Pri)
	{
		// without a priority map the pixels are drawn and nothing is marked
		if (priority_map != nullptr)
			pri = BITMAP_ADDR8(priority_map, y, x);
	}
	auto row = [&](auto *d) {
		using T = std::remove_pointer_t<decltype(d)>;
		for (int i = 0; i < length; i++)
		{
			uint32_t v = src[i];
			if (transparent != -1 && int64_t(v) == int64_t(transparent))
				continue;
			d[i] = T(pens != nullptr ? pens[v] : v);
			if constexpr (Pri)
				if (pri != nullptr)
					pri[i] = uint8_t(priority);
		}
	};
	switch (bm->bpp)
	{
		case 8: row(BITMAP_ADDR8(bm, y, x)); break;
		case 16: row(BITMAP_ADDR16(bm, y, x)); break;
		case 32: row(BITMAP_ADDR32(bm, y, x)); break;
		default: break;
	}
}

template<typename D>
void extract(const bitmap *bm, int x, int y, int length, D *dst)
{
	auto row = [&](const auto *s) {
		for (int i = 0; i < length; i++)
			dst[i] = D(s[i]);
	};
	switch (bm->bpp)
	{
		case 8: row(BITMAP_ADDR8(bm, y, x)); break;
		case 16: row(BITMAP_ADDR16(bm, y, x)); break;
		case 32: row(BITMAP_ADDR32(bm, y, x)); break;
		default: break;
	}
}

} // namespace

void draw_scanline8(bitmap *bm, int x, int y, int length, const uint8_t *src, const uint32_t *pens, int transparent) { scanline<uint8_t, false>(bm, x, y, length, src, pens, transparent, 0); }
void draw_scanline16(bitmap *bm, int x, int y, int length, const uint16_t *src, const uint32_t *pens, int transparent) { scanline<uint16_t, false>(bm, x, y, length, src, pens, transparent, 0); }
void draw_scanline32(bitmap *bm, int x, int y, int length, const uint32_t *src, const uint32_t *pens, int transparent) { scanline<uint32_t, false>(bm, x, y, length, src, pens, transparent, 0); }
void pdraw_scanline8(bitmap *bm, int x, int y, int length, const uint8_t *src, const uint32_t *pens, int transparent, int priority) { scanline<uint8_t, true>(bm, x, y, length, src, pens, transparent, priority); }
void pdraw_scanline16(bitmap *bm, int x, int y, int length, const uint16_t *src, const uint32_t *pens, int transparent, int priority) { scanline<uint16_t, true>(bm, x, y, length, src, pens, transparent, priority); }
void pdraw_scanline32(bitmap *bm, int x, int y, int length, const uint32_t *src, const uint32_t *pens, int transparent, int priority) { scanline<uint32_t, true>(bm, x, y, length, src, pens, transparent, priority); }
void extract_scanline8(const bitmap *bm, int x, int y, int length, uint8_t *dst) { extract(bm, x, y, length, dst); }
void extract_scanline16(const bitmap *bm, int x, int y, int length, uint16_t *dst) { extract(bm, x, y, length, dst); }
void extract_scanline32(const bitmap *bm, int x, int y, int length, uint32_t *dst) { extract(bm, x, y, length, dst); }
