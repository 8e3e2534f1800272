// Zoomed element drawing: elements scaled by 16.16 factors at every depth, with the
// rules of drawgfxt.h under the zoom drawer's own priority protocol.
#include <cstdint>

#include "drawgfx.h"
#include "drawgfxt.h"
#include "emupal.h"
#include "kivo.h"
#include "mconfig.h"
#include "tilemap.h"

namespace {

using namespace drawgfx_blockmove;

// The scaled element and its destination area, computed once per call.
template<typename T>
struct zoom_blit
{
	const uint8_t *src;       // the element's first row
	int32_t srcmodulo;
	int32_t ix, dx, iy, dy;   // 16.16 source column and row of the first pixel, and their steps
	T *dst;
	int32_t width, height, dstmodulo;
	uint8_t *pri;
	int32_t primodulo;
};

// One walker for every mode: a source index per column and per row, one addition and
// one shift a pixel. Packed elements hold column c in the nibble (c & 1) of byte c / 2.
template<typename T, class Rule, bool Packed, bool Pri>
void zoom_move(const zoom_blit<T> &b, const Rule &rule)
{
	T *dst = b.dst;
	uint8_t *pri = b.pri;
	int32_t iy = b.iy;
	for (int32_t y = 0; y < b.height; y++, iy += b.dy, dst += b.dstmodulo)
	{
		const uint8_t *row = b.src + intptr_t(iy >> 16) * b.srcmodulo;
		int32_t index = b.ix;
		for (int32_t x = 0; x < b.width; x++, index += b.dx)
		{
			uint32_t pen;
			if constexpr (Packed)
				pen = (row[index >> 17] >> ((index >> 14) & 4)) & 0x0f;
			else
				pen = row[index >> 16];
			apply<Pri>(rule, dst + x, Pri ? pri + x : pri, pen);
		}
		if constexpr (Pri)
			pri += b.primodulo;
	}
}

template<typename T>
void zoom_depth(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                int32_t sx, int32_t sy, const rectangle &clip, int transparency, uint32_t transparent_color,
                int32_t scalex, int32_t scaley, bitmap *pri_buffer, uint32_t pri_mask)
{
	if (gfx == nullptr || gfx->total == 0)
		return;
	running_machine *machine = current_machine;
	code %= gfx->total;
	if (!mode_is_raw[transparency] && gfx->total_color_codes != 0)
		color %= gfx->total_color_codes;

	// the size on screen, nearest whole pixels with halves going up
	int64_t w = (int64_t(scalex) * gfx->width + 0x8000) >> 16;
	int64_t h = (int64_t(scaley) * gfx->height + 0x8000) >> 16;
	if (w <= 0 || h <= 0)
		return;
	int64_t dx = (int64_t(gfx->width) << 16) / w;
	int64_t dy = (int64_t(gfx->height) << 16) / h;
	int64_t ix = 0, iy = 0;
	if (flipx)
	{
		ix = (w - 1) * dx;
		dx = -dx;
	}
	if (flipy)
	{
		iy = (h - 1) * dy;
		dy = -dy;
	}

	int64_t x0 = sx, x1 = int64_t(sx) + w, y0 = sy, y1 = int64_t(sy) + h;
	if (x0 < clip.min_x)
	{
		ix += (clip.min_x - x0) * dx;
		x0 = clip.min_x;
	}
	if (y0 < clip.min_y)
	{
		iy += (clip.min_y - y0) * dy;
		y0 = clip.min_y;
	}
	if (x1 > int64_t(clip.max_x) + 1) x1 = int64_t(clip.max_x) + 1;
	if (y1 > int64_t(clip.max_y) + 1) y1 = int64_t(clip.max_y) + 1;
	if (x0 >= x1 || y0 >= y1)
		return;

	zoom_blit<T> b;
	b.src = gfx->data + size_t(code) * gfx->element_modulo;
	b.srcmodulo = int32_t(gfx->line_modulo);
	b.ix = int32_t(ix);
	b.dx = int32_t(dx);
	b.iy = int32_t(iy);
	b.dy = int32_t(dy);
	b.dst = static_cast<T *>(dest->base) + intptr_t(y0) * dest->rowpixels + x0;
	b.width = int32_t(x1 - x0);
	b.height = int32_t(y1 - y0);
	b.dstmodulo = dest->rowpixels;
	b.pri = (pri_buffer != nullptr) ? BITMAP_ADDR8(pri_buffer, int32_t(y0), int32_t(x0)) : nullptr;
	b.primodulo = (pri_buffer != nullptr) ? pri_buffer->rowpixels : 0;

	rule_inputs in;
	in.shadow = machine->shadow_pens;
	in.pmask = pri_mask;
	in.pens = machine_colortable_pens(machine) + gfx->color_base + gfx->color_granularity * color;
	in.color = color;
	in.transparent = transparent_color;
	in.indices = nullptr;
	in.nomark = drawgfx_shadow_nomark;
	bool packed = (gfx->flags & GFX_FLAG_PACKED) != 0;
	with_rule<T, zoom_pri_args>(transparency, in, [&](const auto &rule) {
		using Rule = std::decay_t<decltype(rule)>;
		if (packed)
			(b.pri != nullptr) ? zoom_move<T, Rule, true, true>(b, rule) : zoom_move<T, Rule, true, false>(b, rule);
		else
			(b.pri != nullptr) ? zoom_move<T, Rule, false, true>(b, rule) : zoom_move<T, Rule, false, false>(b, rule);
	});
}

bool zoom_mode_supported(int transparency)
{
	switch (transparency)
	{
		case TRANS_OPAQUE: case TRANS_PEN: case TRANS_PEN_RAW: case TRANS_PENS: case TRANS_COLOR:
		case TRANS_PEN_TABLE: case TRANS_PEN_TABLE_RAW: case TRANS_BLEND_RAW: case TRANS_ALPHA: case TRANS_ALPHA_RANGE:
			return true;
		default:
			return false;
	}
}

} // namespace

void drawgfxzoom_core(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                      int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                      int32_t scalex, int32_t scaley, bitmap *pri_buffer, uint32_t pri_mask)
{
	if (scalex == 0 || scaley == 0)
		return;
	if (scalex == 0x10000 && scaley == 0x10000)
	{
		drawgfx_core(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, pri_buffer, pri_mask);
		return;
	}
	if (!zoom_mode_supported(transparency))
	{
		popup_message("drawgfxzoom unsupported trans %02x", transparency);
		return;
	}

	// translucency needs direct colour: indexed bitmaps get the pen test
	if ((dest->format == BITMAP_FORMAT_INDEXED8 || dest->format == BITMAP_FORMAT_INDEXED16 ||
	     dest->format == BITMAP_FORMAT_INDEXED32) &&
	    (transparency == TRANS_ALPHA || transparency == TRANS_ALPHA_RANGE))
	{
		transparency = TRANS_PEN;
		transparent_color &= 0xff;
	}
	else if (transparency == TRANS_COLOR)
	{
		// the key is the pen of a palette index; one outside the palette keys nothing
		const running_machine *machine = current_machine;
		if (transparent_color < machine->config->total_colors)
			transparent_color = machine->pen_table[transparent_color];
		else
			transparency = TRANS_OPAQUE;
	}

	rectangle area = { 0, dest->width - 1, 0, dest->height - 1 };
	if (clip != nullptr)
	{
		if (clip->min_x > area.min_x) area.min_x = clip->min_x;
		if (clip->max_x < area.max_x) area.max_x = clip->max_x;
		if (clip->min_y > area.min_y) area.min_y = clip->min_y;
		if (clip->max_y < area.max_y) area.max_y = clip->max_y;
	}

	switch (dest->bpp)
	{
		case 8:
			zoom_depth<uint8_t>(dest, gfx, code, color, flipx, flipy, sx, sy, area, transparency, transparent_color, scalex, scaley, pri_buffer, pri_mask);
			break;
		case 16:
			zoom_depth<uint16_t>(dest, gfx, code, color, flipx, flipy, sx, sy, area, transparency, transparent_color, scalex, scaley, pri_buffer, pri_mask);
			break;
		case 32:
			zoom_depth<uint32_t>(dest, gfx, code, color, flipx, flipy, sx, sy, area, transparency, transparent_color, scalex, scaley, pri_buffer, pri_mask);
			break;
		default:
			break;
	}
}

void drawgfxzoom(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                 int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                 int32_t scalex, int32_t scaley)
{
	drawgfxzoom_core(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, scalex, scaley, nullptr, 0);
}

void pdrawgfxzoom(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                  int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                  int32_t scalex, int32_t scaley, uint32_t priority_mask)
{
	drawgfxzoom_core(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, scalex, scaley,
	                 priority_map, priority_mask | (1u << 31));
}

void pdrawgfxzoom_exact_mask(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                             int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                             int32_t scalex, int32_t scaley, uint32_t priority_mask)
{
	drawgfxzoom_core(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, scalex, scaley,
	                 priority_map, priority_mask);
}
