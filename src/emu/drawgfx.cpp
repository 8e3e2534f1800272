// Graphics elements and element drawing: decoding from layouts with pen usage, the
// drawgfx entry points, and the 8- and 16-bit dispatchers that pick one block move per
// element from the template in drawgfxt.h.
#include "drawgfx.h"

#include <cstdlib>
#include <cstring>

#include "alpha.h"
#include "drawgfxt.h"
#include "emupal.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "tilemap.h"

static const char SOURCE_FILE[] = "src/emu/drawgfx";

uint8_t mode_is_raw[TRANS_MODE_COUNT];
uint8_t pen_mode_table[256];
int drawgfx_shadow_nomark;

blend_factors blend_state;
uint8_t pen_alpha_table[256];

/***************************************************************************
    GRAPHICS ELEMENTS
***************************************************************************/

namespace {

uint32_t *copy_offsets(const uint32_t *offsets, uint32_t count)
{
	uint32_t *copy = static_cast<uint32_t *>(checked_malloc(count * sizeof(uint32_t), SOURCE_FILE, __LINE__));
	memcpy(copy, offsets, count * sizeof(uint32_t));
	return copy;
}

inline uint32_t first_row_offset(const gfx_layout *layout)
{
	return (layout->ext_y_offset != nullptr) ? layout->ext_y_offset[0] : layout->y_offset[0];
}

void compute_pen_usage(gfx_element *gfx, uint32_t num)
{
	const uint8_t *row = gfx->data + size_t(num) * gfx->element_modulo;
	uint32_t usage = 0;
	for (uint32_t y = 0; y < gfx->height; y++, row += gfx->line_modulo)
	{
		if (gfx->flags & GFX_FLAG_PACKED)
			for (uint32_t x = 0; x < gfx->width / 2u; x++)
				usage |= (1u << (row[x] & 15)) | (1u << (row[x] >> 4));
		else
			for (uint32_t x = 0; x < gfx->width; x++)
				usage |= 1u << (row[x] & 31);
	}
	gfx->pen_usage[num] = usage;
}

} // namespace

gfx_element *gfx_element_alloc(const gfx_layout *layout)
{
	gfx_element *gfx = static_cast<gfx_element *>(checked_malloc(sizeof(gfx_element), SOURCE_FILE, __LINE__));
	memset(gfx, 0, sizeof(*gfx));
	gfx->layout = *layout;
	if (layout->ext_x_offset != nullptr)
		gfx->layout.ext_x_offset = copy_offsets(layout->ext_x_offset, layout->width);
	if (layout->ext_y_offset != nullptr)
		gfx->layout.ext_y_offset = copy_offsets(layout->ext_y_offset, layout->height);

	gfx->width = layout->width;
	gfx->height = layout->height;
	gfx->total = layout->total;
	gfx->color_base = 0;
	gfx->color_depth = gfx->color_granularity = uint16_t(1u << layout->planes);

	if (gfx->color_depth <= 32)
		gfx->pen_usage = static_cast<uint32_t *>(checked_malloc(gfx->total * sizeof(uint32_t), SOURCE_FILE, __LINE__));

	if (layout->plane_offset[0] == GFX_RAW_LAYOUT)
	{
		// the source bytes are the pixels: attached by gfx_element_decode
		gfx->line_modulo = first_row_offset(layout) / 8;
		gfx->element_modulo = layout->element_increment / 8;
		gfx->flags = GFX_FLAG_RAW;
		if (layout->planes <= 4)
			gfx->flags |= GFX_FLAG_PACKED;
	}
	else
	{
		gfx->line_modulo = gfx->width;
		gfx->element_modulo = uint32_t(gfx->width) * gfx->height;
		gfx->data = static_cast<uint8_t *>(checked_malloc(size_t(gfx->element_modulo) * gfx->total, SOURCE_FILE, __LINE__));
	}
	return gfx;
}

void gfx_element_decode_char(gfx_element *gfx, uint32_t num, const uint8_t *src, const gfx_layout *layout)
{
	const uint32_t *xoffset = (layout->ext_x_offset != nullptr) ? layout->ext_x_offset : layout->x_offset;
	const uint32_t *yoffset = (layout->ext_y_offset != nullptr) ? layout->ext_y_offset : layout->y_offset;
	uint8_t *dp = gfx->data + size_t(num) * gfx->element_modulo;

	memset(dp, 0, gfx->element_modulo);
	for (uint32_t plane = 0; plane < layout->planes; plane++)
	{
		uint8_t planebit = uint8_t(1u << (layout->planes - 1 - plane));
		uint32_t planebase = num * layout->element_increment + layout->plane_offset[plane];
		for (uint32_t y = 0; y < gfx->height; y++)
		{
			uint32_t rowbase = planebase + yoffset[y];
			uint8_t *row = dp + size_t(y) * gfx->line_modulo;
			for (uint32_t x = 0; x < gfx->width; x++)
			{
				uint32_t offs = rowbase + xoffset[x];
				if (src[offs >> 3] & (0x80 >> (offs & 7)))
					row[x] |= planebit;
			}
		}
	}

	if (gfx->pen_usage != nullptr)
		compute_pen_usage(gfx, num);
}

void gfx_element_decode(gfx_element *gfx, const uint8_t *src, int32_t first, int32_t count)
{
	if (count <= 0)
		return;
	if (gfx->flags & GFX_FLAG_RAW)
	{
		if (first == 0 && src != nullptr)
			gfx->data = const_cast<uint8_t *>(src);
		// no pixels to look at before a decode from element 0 attached them
		if (gfx->pen_usage != nullptr && gfx->data != nullptr)
			for (int32_t num = first; num < first + count; num++)
				compute_pen_usage(gfx, uint32_t(num));
		return;
	}
	for (int32_t num = first; num < first + count; num++)
		gfx_element_decode_char(gfx, uint32_t(num), src, &gfx->layout);
}

void gfx_element_free(gfx_element *gfx)
{
	if (gfx == nullptr)
		return;
	free(const_cast<uint32_t *>(gfx->layout.ext_y_offset));
	free(const_cast<uint32_t *>(gfx->layout.ext_x_offset));
	free(gfx->pen_usage);
	if (!(gfx->flags & GFX_FLAG_RAW))
		free(gfx->data);
	free(gfx);
}

/***************************************************************************
    ENTRY POINTS
***************************************************************************/

void drawgfx_start(running_machine *machine)
{
	(void)machine;
	memset(mode_is_raw, 0, sizeof(mode_is_raw));
	mode_is_raw[TRANS_OPAQUE_RAW] = 1;
	mode_is_raw[TRANS_PEN_RAW] = 1;
	mode_is_raw[TRANS_PENS_RAW] = 1;
	mode_is_raw[TRANS_PEN_TABLE_RAW] = 1;
	mode_is_raw[TRANS_BLEND_RAW] = 1;
	blend_state.source_factor = 255;
	blend_state.dest_factor = 1;
}

void drawgfx(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
             int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color)
{
	drawgfx_core(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, nullptr, 0);
}

void pdrawgfx(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
              int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
              uint32_t priority_mask)
{
	drawgfx_core(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color,
	             priority_map, priority_mask | (1u << 31));
}

void pdrawgfx_exact_mask(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                         int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                         uint32_t priority_mask)
{
	drawgfx_core(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color,
	             priority_map, priority_mask);
}

void drawgfx_core(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                  int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                  bitmap *pri_buffer, uint32_t pri_mask)
{
	if (gfx == nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "drawgfx() gfx == 0", SOURCE_FILE, __LINE__);
	// a set of no elements has nothing to draw (and nothing to wrap the code by)
	if (gfx->total == 0)
		return;

	code %= gfx->total;
	bool raw_mode = transparency >= 0 && transparency < TRANS_MODE_COUNT && mode_is_raw[transparency];
	if (!raw_mode && gfx->total_color_codes != 0)
		color %= gfx->total_color_codes;

	// translucency needs direct colour: indexed bitmaps get the pen test
	if ((dest->format == BITMAP_FORMAT_INDEXED8 || dest->format == BITMAP_FORMAT_INDEXED16 ||
	     dest->format == BITMAP_FORMAT_INDEXED32) &&
	    (transparency == TRANS_ALPHA || transparency == TRANS_ALPHA_RANGE))
	{
		transparency = TRANS_PEN;
		transparent_color &= 0xff;
	}

	// pen usage: skip invisible elements, draw fully opaque ones opaque
	if (gfx->pen_usage != nullptr && (transparency == TRANS_PEN || transparency == TRANS_PENS))
	{
		uint32_t used = gfx->pen_usage[code];
		uint32_t transparent;
		if (transparency == TRANS_PEN)
			transparent = (transparent_color < 32) ? (1u << transparent_color) : 0;
		else
			transparent = transparent_color;
		if ((used & ~transparent) == 0)
			return;
		if ((used & transparent) == 0)
			transparency = TRANS_OPAQUE;
	}

	switch (dest->bpp)
	{
		case 8:
			drawgfx_dispatch8(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, pri_buffer, pri_mask);
			break;
		case 16:
			drawgfx_dispatch16(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, pri_buffer, pri_mask);
			break;
		case 32:
			drawgfx_dispatch32(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, pri_buffer, pri_mask);
			break;
		default:
			break;
	}
}

/***************************************************************************
    DISPATCHERS
***************************************************************************/

namespace {

using namespace drawgfx_blockmove;

// The clipped element and destination that every block move of one call receives.
template<typename T>
struct blit
{
	const uint8_t *src;
	int32_t srcwidth, srcheight, srcmodulo;
	int32_t leftskip, topskip;
	int flipx, flipy;
	T *dst;
	int32_t dstwidth, dstheight, dstmodulo;
	uint8_t *pri;
	bool packed;
};

template<typename T, bool Packed, bool Pri, class Rule>
inline void move(const blit<T> &b, const Rule &rule)
{
	blockmove<T, Rule, Packed, Pri>(b.src, b.srcwidth, b.srcheight, b.srcmodulo, b.leftskip, b.topskip,
	                                b.flipx, b.flipy, b.dst, b.dstwidth, b.dstheight, b.dstmodulo, rule, b.pri);
}

// Picks the member by source kind and priority use. Modes without packed members in the
// selection tables are given packed elements by callers only in error; reading them as
// packed keeps every read inside the element.
template<typename T, class Rule>
void select_member(const blit<T> &b, const Rule &rule)
{
	if (b.packed)
	{
		if (b.pri != nullptr)
			move<T, true, true>(b, rule);
		else
			move<T, true, false>(b, rule);
	}
	else
	{
		if (b.pri != nullptr)
			move<T, false, true>(b, rule);
		else
			move<T, false, false>(b, rule);
	}
}

template<class Rule>
Rule make_rule(const uint32_t *shadow, uint32_t pmask)
{
	Rule rule{};
	rule.shadow = shadow;
	rule.pmask = pmask;
	return rule;
}

// The set-up shared by every depth, then one member for the mode.
template<typename T>
void dispatch(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
              int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
              bitmap *pri_buffer, uint32_t pri_mask)
{
	// clip to the bitmap and the rectangle
	int32_t x0 = sx, x1 = sx + gfx->width - 1;
	int32_t y0 = sy, y1 = sy + gfx->height - 1;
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

	blit<T> b;
	b.src = gfx->data + size_t(code) * gfx->element_modulo;
	b.srcwidth = gfx->width;
	b.srcheight = gfx->height;
	b.srcmodulo = int32_t(gfx->line_modulo);
	b.leftskip = x0 - sx;
	b.topskip = y0 - sy;
	b.flipx = flipx;
	b.flipy = flipy;
	b.dst = static_cast<T *>(dest->base) + intptr_t(y0) * dest->rowpixels + x0;
	b.dstwidth = x1 - x0 + 1;
	b.dstheight = y1 - y0 + 1;
	b.dstmodulo = dest->rowpixels;
	b.pri = (pri_buffer != nullptr) ? BITMAP_ADDR8(pri_buffer, y0, x0) : nullptr;
	b.packed = (gfx->flags & GFX_FLAG_PACKED) != 0;

	running_machine *machine = current_machine;
	const machine_config *config = machine->config;
	const uint32_t *shadow = machine->shadow_pens;
	uint32_t pen_index = gfx->color_base + gfx->color_granularity * color;
	const uint32_t *pens = machine_colortable_pens(machine) + pen_index;

	// without a colour table an indexed 16-bit screen's pens are the palette indices:
	// the raw members give the same pixels without the lookup, when the element's whole
	// colour block lies within the palette
	if (config->colortable_length == 0 && dest->format == BITMAP_FORMAT_INDEXED16 &&
	    uint64_t(pen_index) + gfx->color_depth <= config->total_colors)
	{
		switch (transparency)
		{
			case TRANS_OPAQUE: transparency = TRANS_OPAQUE_RAW; color = pen_index; break;
			case TRANS_PEN: transparency = TRANS_PEN_RAW; color = pen_index; break;
			case TRANS_PENS: transparency = TRANS_PENS_RAW; color = pen_index; break;
			case TRANS_PEN_TABLE: transparency = TRANS_PEN_TABLE_RAW; color = pen_index; break;
			default: break;
		}
	}

	rule_inputs in;
	in.shadow = shadow;
	in.pmask = pri_mask;
	in.pens = pens;
	in.color = color;
	in.transparent = transparent_color;
	in.indices = (machine->colortable_game != nullptr) ? machine->colortable_game + pen_index : nullptr;
	in.nomark = drawgfx_shadow_nomark;
	if (!with_rule<T, pri_args>(transparency, in, [&](const auto &rule) { select_member(b, rule); }))
		popup_message(pri_buffer != nullptr ? "pdrawgfx pen mode not supported" : "drawgfx pen mode not supported");
}

} // namespace

void drawgfx_dispatch8(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                       int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                       bitmap *pri_buffer, uint32_t pri_mask)
{
	dispatch<uint8_t>(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, pri_buffer, pri_mask);
}

void drawgfx_dispatch16(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                        int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                        bitmap *pri_buffer, uint32_t pri_mask)
{
	dispatch<uint16_t>(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, pri_buffer, pri_mask);
}

void drawgfx_dispatch32(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                        int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                        bitmap *pri_buffer, uint32_t pri_mask)
{
	dispatch<uint32_t>(dest, gfx, code, color, flipx, flipy, sx, sy, clip, transparency, transparent_color, pri_buffer, pri_mask);
}

/***************************************************************************
    TRANSLUCENT BLOCK MOVES
***************************************************************************/

namespace {

template<typename T, bool Pri>
void alpha_move(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                int32_t leftskip, int32_t topskip, int flipx, int flipy,
                T *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                const uint32_t *paldata, uint8_t *pri, uint32_t pmask, uint32_t transpen)
{
	rule_alpha<> rule = make_rule<rule_alpha<>>(current_machine != nullptr ? current_machine->shadow_pens : nullptr, pmask);
	rule.src.pens = paldata;
	rule.transpen = transpen;
	blockmove<T, rule_alpha<>, false, Pri>(src, srcwidth, srcheight, srcmodulo, leftskip, topskip, flipx, flipy,
	                                     dst, dstwidth, dstheight, dstmodulo, rule, pri);
}

} // namespace

void alpha_move16(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                  int32_t leftskip, int32_t topskip, int flipx, int flipy,
                  uint16_t *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                  const uint32_t *paldata, uint32_t transpen)
{
	alpha_move<uint16_t, false>(src, srcwidth, srcheight, srcmodulo, leftskip, topskip, flipx, flipy,
	                            dst, dstwidth, dstheight, dstmodulo, paldata, nullptr, 0, transpen);
}

void alpha_move16_pri(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                      int32_t leftskip, int32_t topskip, int flipx, int flipy,
                      uint16_t *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                      const uint32_t *paldata, uint8_t *pri, uint32_t pmask, uint32_t transpen)
{
	alpha_move<uint16_t, true>(src, srcwidth, srcheight, srcmodulo, leftskip, topskip, flipx, flipy,
	                           dst, dstwidth, dstheight, dstmodulo, paldata, pri, pmask, transpen);
}

void alpha_move32(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                  int32_t leftskip, int32_t topskip, int flipx, int flipy,
                  uint32_t *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                  const uint32_t *paldata, uint32_t transpen)
{
	alpha_move<uint32_t, false>(src, srcwidth, srcheight, srcmodulo, leftskip, topskip, flipx, flipy,
	                            dst, dstwidth, dstheight, dstmodulo, paldata, nullptr, 0, transpen);
}

void alpha_move32_pri(const uint8_t *src, int32_t srcwidth, int32_t srcheight, int32_t srcmodulo,
                      int32_t leftskip, int32_t topskip, int flipx, int flipy,
                      uint32_t *dst, int32_t dstwidth, int32_t dstheight, int32_t dstmodulo,
                      const uint32_t *paldata, uint8_t *pri, uint32_t pmask, uint32_t transpen)
{
	alpha_move<uint32_t, true>(src, srcwidth, srcheight, srcmodulo, leftskip, topskip, flipx, flipy,
	                           dst, dstwidth, dstheight, dstmodulo, paldata, pri, pmask, transpen);
}
