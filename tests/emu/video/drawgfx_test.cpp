#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "alpha.h"
#include "videotest.h"

namespace {

/***************************************************************************
    REFERENCE DRAWER
    One pixel at a time, straight from the drawing rules: the entry point's
    wrapping and short-cuts, the clip, the flips, each mode's rule and the
    priority protocol.
***************************************************************************/

uint32_t ref_blend15(uint32_t d, uint32_t s, uint32_t sf, uint32_t df)
{
	uint32_t result = 0;
	for (uint32_t mask : { 0x001fu, 0x03e0u, 0x7c00u })
		result |= (((s & mask) * sf + (d & mask) * df) >> 8) & mask;
	return result;
}

uint32_t ref_blend32(uint32_t d, uint32_t s, uint32_t sf, uint32_t df)
{
	uint32_t result = 0;
	for (uint32_t mask : { 0x0000ffu, 0x00ff00u, 0xff0000u })
		result |= (((s & mask) * sf + (d & mask) * df) >> 8) & mask;
	return result;
}

uint32_t fetch_pen(const gfx_element *gfx, uint32_t code, uint32_t col, uint32_t row)
{
	const uint8_t *line = gfx->data + code * gfx->element_modulo + row * gfx->line_modulo;
	if (gfx->flags & GFX_FLAG_PACKED)
		return (col & 1) ? (line[col / 2] >> 4) : (line[col / 2] & 15);
	return line[col];
}

// Pixels as 32-bit values (cut to the depth when stored), the priority map as bytes.
struct ref_surface
{
	std::vector<uint32_t> pix;
	std::vector<uint8_t> pri;
	int32_t width, height, rowpixels;
	bitmap_format format;
};

void ref_drawgfx(ref_surface &s, bool with_pri, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                 int32_t sx, int32_t sy, const rectangle *clip, int mode, uint32_t tcolor, uint32_t pmask)
{
	running_machine *machine = current_machine;
	const bool deep = s.format == BITMAP_FORMAT_INDEXED32 || s.format == BITMAP_FORMAT_RGB32 || s.format == BITMAP_FORMAT_ARGB32;
	const uint32_t depthmask = (s.format == BITMAP_FORMAT_INDEXED8) ? 0xff : deep ? 0xffffffff : 0xffff;
	const uint32_t *shadow = machine->shadow_pens;
	// a 32-bit colour's shadow: by the top five bits of red, green and blue
	auto shade = [&](uint32_t c) {
		return deep ? shadow[(((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31)] : shadow[c];
	};
	auto blend = [&](uint32_t d, uint32_t v, uint32_t sf, uint32_t df) { return deep ? ref_blend32(d, v, sf, df) : ref_blend15(d, v, sf, df); };

	code %= gfx->total;
	bool raw = mode == 1 || mode == 3 || mode == 5 || mode == 8 || mode == 10;
	if (!raw && gfx->total_color_codes != 0)
		color %= gfx->total_color_codes;
	if ((s.format == BITMAP_FORMAT_INDEXED8 || s.format == BITMAP_FORMAT_INDEXED16 || s.format == BITMAP_FORMAT_INDEXED32) &&
	    (mode == 11 || mode == 12))
	{
		mode = 2;
		tcolor &= 0xff;
	}
	if (gfx->pen_usage != nullptr && (mode == 2 || mode == 4))
	{
		uint32_t used = gfx->pen_usage[code];
		uint32_t transparent = (mode == 4) ? tcolor : (tcolor < 32 ? 1u << tcolor : 0);
		if ((used & ~transparent) == 0)
			return;
		if ((used & transparent) == 0)
			mode = 0;
	}
	// the colour-key test needs the machine's colour table
	if (mode == 6 && machine->colortable_game == nullptr)
		return;

	uint32_t pen_index = gfx->color_base + gfx->color_granularity * color;
	const uint32_t *pens = machine_colortable_pens(machine) + pen_index;

	for (int32_t dy = 0; dy < s.height; dy++)
		for (int32_t dx = 0; dx < s.width; dx++)
		{
			if (dx < sx || dx >= sx + gfx->width || dy < sy || dy >= sy + gfx->height)
				continue;
			if (clip != nullptr && (dx < clip->min_x || dx > clip->max_x || dy < clip->min_y || dy > clip->max_y))
				continue;
			uint32_t col = flipx ? gfx->width - 1 - (dx - sx) : dx - sx;
			uint32_t row = flipy ? gfx->height - 1 - (dy - sy) : dy - sy;
			uint32_t pen = fetch_pen(gfx, code, col, row);
			uint32_t &d = s.pix[dy * s.rowpixels + dx];
			uint8_t *p = with_pri ? &s.pri[dy * s.rowpixels + dx] : nullptr;
			bool hidden = p != nullptr && ((pmask >> (*p & 31)) & 1) != 0;

			auto draw = [&](uint32_t v) {
				if (p == nullptr)
				{
					d = v & depthmask;
					return;
				}
				if (deep)
				{
					// 32 bits: a hidden pixel keeps both, a marker does not darken
					if (!hidden)
					{
						d = v;
						*p = (*p & 0x7f) | 31;
					}
					return;
				}
				if (!hidden)
					d = ((*p & 0x80) ? shadow[v] : v) & depthmask;
				*p = (*p & 0x7f) | 31;
			};
			auto value = [&]() { return raw ? color + pen : pens[pen]; };

			switch (mode)
			{
				case 0: case 1:
					draw(value());
					break;
				case 2: case 3:
					if (pen != tcolor)
						draw(value());
					break;
				case 4: case 5:
					if (pen > 31 || ((tcolor >> pen) & 1) == 0)
						draw(value());
					break;
				case 6:
					if (machine->colortable_game[pen_index + pen] != tcolor)
						draw(value());
					break;
				case 7: case 8:
					if (pen == tcolor)
						break;
					if (pen_mode_table[pen] == PENMODE_SOURCE)
						draw(value());
					else if (pen_mode_table[pen] == PENMODE_SHADOW)
					{
						if (p == nullptr)
							d = shade(d) & depthmask;
						else if (deep)
						{
							if (!hidden && (*p & 0x80) == 0)
							{
								d = shade(d);
								*p |= 0x80;
							}
						}
						else
						{
							if (!hidden)
								d = ((*p & 0x80) ? shadow[shadow[d]] : shadow[d]) & depthmask;
							*p = drawgfx_shadow_nomark ? (*p & 0x7f) : ((*p & 0x7f) | 0x80);
						}
					}
					break;
				case 10:
					if (pen != tcolor)
						draw(d | (color + pen));
					break;
				case 11:
					if (pen != tcolor)
						draw(blend(d, pens[pen], blend_state.source_factor, blend_state.dest_factor));
					break;
				case 12:
					if (pen != tcolor)
					{
						uint32_t a = pen_alpha_table[pen];
						draw(a == 255 ? pens[pen] : blend(d, pens[pen], a, 256 - a));
					}
					break;
				default:
					return;   // unsupported: nothing drawn
			}
		}
}

// The zoom drawer, one destination pixel at a time: each pixel's source column and row
// computed from its own offset in the drawn area.
void ref_drawgfxzoom(ref_surface &s, bool with_pri, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                     int32_t sx, int32_t sy, const rectangle *clip, int mode, uint32_t tcolor,
                     int32_t scalex, int32_t scaley, uint32_t pmask)
{
	if (scalex == 0 || scaley == 0)
		return;
	if (scalex == 0x10000 && scaley == 0x10000)
	{
		ref_drawgfx(s, with_pri, gfx, code, color, flipx, flipy, sx, sy, clip, mode, tcolor, pmask);
		return;
	}
	if (mode == 1 || mode == 5 || mode == 9 || mode < 0 || mode > 12)
		return;
	running_machine *machine = current_machine;
	const bool deep = bitmap_format_bpp(s.format) == 32;
	const uint32_t depthmask = (s.format == BITMAP_FORMAT_INDEXED8) ? 0xff : deep ? 0xffffffff : 0xffff;
	const uint32_t *shadow = machine->shadow_pens;
	auto shade = [&](uint32_t c) {
		return deep ? shadow[(((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31)] : shadow[c];
	};
	auto blend = [&](uint32_t d, uint32_t v, uint32_t sf, uint32_t df) { return deep ? ref_blend32(d, v, sf, df) : ref_blend15(d, v, sf, df); };
	bool indexed = s.format == BITMAP_FORMAT_INDEXED8 || s.format == BITMAP_FORMAT_INDEXED16 || s.format == BITMAP_FORMAT_INDEXED32;
	if (indexed && (mode == 11 || mode == 12))
	{
		mode = 2;
		tcolor &= 0xff;
	}
	else if (mode == 6)
		tcolor = machine->pen_table[tcolor];
	code %= gfx->total;
	bool raw = mode == 3 || mode == 8 || mode == 10;
	if (!raw && gfx->total_color_codes != 0)
		color %= gfx->total_color_codes;
	const uint32_t *pens = machine_colortable_pens(machine) + gfx->color_base + gfx->color_granularity * color;

	int64_t w = (int64_t(scalex) * gfx->width + 0x8000) >> 16, h = (int64_t(scaley) * gfx->height + 0x8000) >> 16;
	if (w <= 0 || h <= 0)
		return;
	int64_t stepx = (int64_t(gfx->width) << 16) / w, stepy = (int64_t(gfx->height) << 16) / h;
	for (int32_t dy = 0; dy < s.height; dy++)
		for (int32_t dx = 0; dx < s.width; dx++)
		{
			if (dx < sx || dx >= sx + w || dy < sy || dy >= sy + h)
				continue;
			if (clip != nullptr && (dx < clip->min_x || dx > clip->max_x || dy < clip->min_y || dy > clip->max_y))
				continue;
			int64_t kx = dx - sx, ky = dy - sy;
			uint32_t col = uint32_t(((flipx ? w - 1 - kx : kx) * stepx) >> 16);
			uint32_t row = uint32_t(((flipy ? h - 1 - ky : ky) * stepy) >> 16);
			uint32_t pen = fetch_pen(gfx, code, col, row);
			uint32_t &d = s.pix[dy * s.rowpixels + dx];
			uint8_t *p = with_pri ? &s.pri[dy * s.rowpixels + dx] : nullptr;
			bool hidden = p != nullptr && ((pmask >> (*p & 31)) & 1) != 0;
			auto draw = [&](uint32_t v) {
				if (p == nullptr || !hidden)
					d = v & depthmask;
				if (p != nullptr)
					*p = 31;
			};
			uint32_t value = raw ? color + pen : pens[pen];
			switch (mode)
			{
				case 0: draw(value); break;
				case 2: case 3: case 10: case 11: case 12:
					if (pen == tcolor)
						break;
					if (mode == 10)
						draw(d | value);
					else if (mode == 11)
					{
						if (bitmap_format_bpp(s.format) > 8)
							draw(blend(d, value, blend_state.source_factor, blend_state.dest_factor));
					}
					else if (mode == 12)
					{
						uint32_t a = pen_alpha_table[pen];
						if (bitmap_format_bpp(s.format) > 8)
							draw(a == 255 ? value : blend(d, value, a, 256 - a));
					}
					else
						draw(value);
					break;
				case 4:
					if (pen > 31 || ((tcolor >> pen) & 1) == 0)
						draw(value);
					break;
				case 6:
					if (value != tcolor)
						draw(value);
					break;
				case 7: case 8:
					if (pen == tcolor)
						break;
					if (pen_mode_table[pen] == PENMODE_SOURCE)
					{
						if (p == nullptr)
							d = value & depthmask;
						else if (!hidden)
						{
							d = (!deep && (*p & 0x80) ? shadow[value] : value) & depthmask;
							*p = (*p & 0x7f) | 31;
						}
						else if (!deep)
							*p = (*p & 0x7f) | 31;
					}
					else if (pen_mode_table[pen] == PENMODE_SHADOW)
					{
						if (p == nullptr)
							d = shade(d) & depthmask;
						else if (deep)
						{
							if (!hidden && (*p & 0x80) == 0)
							{
								d = shade(d);
								*p |= 0x80;
							}
						}
						else
						{
							if (!hidden)
								d = shadow[d] & depthmask;
							if (!drawgfx_shadow_nomark)
								*p |= 0x80;
						}
					}
					break;
			}
		}
}

/***************************************************************************
    DIFFERENTIAL TABLE
***************************************************************************/

struct depth_case
{
	const char *name;
	bitmap_format format;
	bool colortable;   // with a colour table; without, the pens are the palette indices
};

const depth_case depths[] = {
	{ "8-bit", BITMAP_FORMAT_INDEXED8, true },
	{ "16-bit indexed, identity pens", BITMAP_FORMAT_INDEXED16, false },
	{ "16-bit indexed, colour table", BITMAP_FORMAT_INDEXED16, true },
	{ "15-bit RGB", BITMAP_FORMAT_RGB15, true },
	{ "32-bit indexed", BITMAP_FORMAT_INDEXED32, true },
	{ "32-bit RGB", BITMAP_FORMAT_RGB32, true },
	{ "32-bit RGB, no colour table", BITMAP_FORMAT_RGB32, false },
};

uint32_t pixel_at(const uint8_t *base, int bpp, size_t i)
{
	if (bpp == 8)
		return base[i];
	if (bpp == 16)
		return reinterpret_cast<const uint16_t *>(base)[i];
	return reinterpret_cast<const uint32_t *>(base)[i];
}

constexpr int32_t DEST_W = 24, DEST_H = 12, GUARD = 2, PITCH = DEST_W + 2 * GUARD;

class DrawgfxTest : public ::testing::Test
{
protected:
	test_machine tm;
	std::vector<uint32_t> pens, shadow;
	std::vector<uint16_t> indices;
	bitmap *saved_priority_map = nullptr;

	void SetUp() override
	{
		tm.start_core();
		drawgfx_start(&tm.machine);
		saved_priority_map = priority_map;
		pens.assign(4096, 0);
		shadow.assign(65536, 0);
		indices.assign(4096, 0);
	}
	void TearDown() override { priority_map = saved_priority_map; }
	void run_differential(bool zoomed);

	// Pens, colour table, shadow map and shared tables for one depth, from the seed.
	void setup_machine(const depth_case &depth, test_random &rng)
	{
		uint32_t valuemask = (depth.format == BITMAP_FORMAT_RGB15) ? 0x7fff : (bitmap_format_bpp(depth.format) == 32) ? 0xffffffff : 0xffff;
		for (uint32_t i = 0; i < pens.size(); i++)
			pens[i] = depth.colortable ? (rng.next() & valuemask) : i;
		for (uint32_t &entry : shadow)
			entry = rng.next() & valuemask;
		for (uint16_t &entry : indices)
			entry = uint16_t(rng.below(8));
		tm.config.total_colors = 256;
		tm.config.colortable_length = depth.colortable ? 64 : 0;
		set_machine_colortable_pens(&tm.machine, pens.data(), uint32_t(pens.size()));
		tm.machine.pen_table = pens.data();
		tm.machine.colortable_game = depth.colortable ? indices.data() : nullptr;
		tm.machine.shadow_pens = shadow.data();
		for (uint8_t &mode : pen_mode_table)
			mode = uint8_t(rng.below(4));
		for (uint8_t &alpha : pen_alpha_table)
			alpha = uint8_t(rng.below(4) == 0 ? 255 : rng.below(256));
		set_blend_level(rng.below(257));
		drawgfx_shadow_nomark = int(rng.below(2));
	}
};

// An element set of three elements with random pens, favouring the transparent pen so
// that whole words of it occur; the data starts `skew` bytes past a word boundary.
struct test_element
{
	gfx_element gfx = {};
	std::vector<uint32_t> storage;
	std::vector<uint32_t> usage;

	test_element(test_random &rng, bool packed, uint32_t width, uint32_t skew, uint32_t favoured)
	{
		uint32_t height = 1 + rng.below(6);
		uint32_t planes = packed ? 4 : 5;
		gfx.width = uint16_t(width);
		gfx.height = uint16_t(height);
		gfx.total = 3;
		gfx.flags = packed ? GFX_FLAG_PACKED : 0;
		gfx.color_depth = gfx.color_granularity = uint16_t(1u << planes);
		gfx.total_color_codes = 4;
		gfx.color_base = rng.below(40);
		gfx.line_modulo = (packed ? (width + 1) / 2 : width) + rng.below(4);
		gfx.element_modulo = gfx.line_modulo * height;
		storage.assign((gfx.element_modulo * 3 + skew + 8) / 4 + 1, 0);
		gfx.data = reinterpret_cast<uint8_t *>(storage.data()) + skew;
		uint32_t maxpen = (1u << planes) - 1;
		for (uint32_t i = 0; i < gfx.element_modulo * 3; i++)
		{
			uint32_t a = rng.below(2) ? favoured & maxpen : rng.below(maxpen + 1);
			uint32_t b = rng.below(2) ? favoured & maxpen : rng.below(maxpen + 1);
			gfx.data[i] = uint8_t(packed ? (a | (b << 4)) : a);
		}
		// pen usage as the elements compute it (packed: the first width / 2 bytes)
		usage.assign(3, 0);
		for (uint32_t n = 0; n < 3; n++)
			for (uint32_t y = 0; y < height; y++)
			{
				const uint8_t *line = gfx.data + n * gfx.element_modulo + y * gfx.line_modulo;
				if (packed)
					for (uint32_t x = 0; x < width / 2; x++)
						usage[n] |= (1u << (line[x] & 15)) | (1u << (line[x] >> 4));
				else
					for (uint32_t x = 0; x < width; x++)
						usage[n] |= 1u << line[x];
			}
		gfx.pen_usage = usage.data();
	}
};

uint32_t transparent_color_for(int mode, test_random &rng)
{
	switch (mode)
	{
		case TRANS_PENS: case TRANS_PENS_RAW: return rng.next() & rng.next();
		case TRANS_COLOR: return rng.below(8);
		case TRANS_ALPHA: case TRANS_ALPHA_RANGE: return rng.below(3) == 0 ? 0x100 + rng.below(16) : rng.below(16);
		default: return rng.below(8) == 0 ? 32 + rng.below(300) : rng.below(16);
	}
}

// Draws every mode, source kind, priority use, flip, width, alignment and clip at every
// depth, unscaled or zoomed, and compares both bitmaps with the reference drawer's.
void DrawgfxTest::run_differential(bool zoomed)
{
	test_random rng(zoomed ? 2027 : 2026);
	uint32_t draws = 0, mismatches = 0;

	for (const depth_case &depth : depths)
	{
		const int bpp = bitmap_format_bpp(depth.format);
		std::vector<uint8_t> destbuf(size_t(DEST_H + 2 * GUARD) * PITCH * 4), pribuf(size_t(DEST_H + 2 * GUARD) * PITCH);
		uint8_t *destbase = destbuf.data() + (size_t(GUARD) * PITCH + GUARD) * (bpp / 8);
		uint8_t *pribase = pribuf.data() + size_t(GUARD) * PITCH + GUARD;
		bitmap *dest = bitmap_wrap(destbase, DEST_W, DEST_H, PITCH, depth.format);
		bitmap *pri = bitmap_wrap(pribase, DEST_W, DEST_H, PITCH, BITMAP_FORMAT_INDEXED8);

		for (int mode = 0; mode <= 13; mode++)
			for (int packed = 0; packed < 2; packed++)
				for (int primode = 0; primode < 3; primode++)   // drawgfx, pdrawgfx, pdrawgfx_exact_mask
				{
					setup_machine(depth, rng);
					for (int flips = 0; flips < 4; flips++)
						for (uint32_t width = 1; width <= 9; width++)
							for (uint32_t skew = 0; skew < 4; skew++)
								for (int clipped = 0; clipped < 2; clipped++)
								{
									set_blend_level(rng.below(257));
									drawgfx_shadow_nomark = int(rng.below(2));
									uint32_t tcolor = transparent_color_for(mode, rng);
									test_element element(rng, packed != 0, width, skew, tcolor);
									uint32_t code = rng.below(6);
									uint32_t color = rng.below(2) ? rng.below(10) : rng.below(0xff00);
									int32_t sx = int32_t(rng.below(DEST_W + 12)) - 10;
									int32_t sy = int32_t(rng.below(DEST_H + 8)) - 6;
									rectangle clip = { int32_t(rng.below(12)), int32_t(8 + rng.below(20)), int32_t(rng.below(6)), int32_t(4 + rng.below(10)) };
									uint32_t pmask = rng.next() & rng.next();

									// both sides start from the same random pixels and priority bytes
									for (uint8_t &b : destbuf) b = uint8_t(rng.next());
									for (uint8_t &b : pribuf) b = uint8_t(rng.next());
									ref_surface ref;
									ref.width = DEST_W;
									ref.height = DEST_H;
									ref.rowpixels = PITCH;
									ref.format = depth.format;
									ref.pix.resize(size_t(DEST_H) * PITCH);
									ref.pri.resize(size_t(DEST_H) * PITCH);
									for (int32_t y = 0; y < DEST_H; y++)
										for (int32_t x = 0; x < PITCH; x++)
										{
											size_t i = size_t(y) * PITCH + x;
											ref.pix[i] = pixel_at(destbase, bpp, i);
											ref.pri[i] = pribase[i];
										}
									std::vector<uint8_t> destbefore = destbuf, pribefore = pribuf;

									const rectangle *cliprect = clipped ? &clip : nullptr;
									int fx = flips & 1, fy = flips >> 1;
									priority_map = pri;
									int32_t scalex = 0x10000, scaley = 0x10000;
									if (zoomed)
									{
										const int32_t scales[] = { 0x10000, 0x8000, 0x18000, 0x20000, 0x800, 0x7ff, 0 };
										scalex = rng.below(3) == 0 ? int32_t(0x100 + rng.below(0x40000)) : scales[rng.below(7)];
										scaley = rng.below(3) == 0 ? int32_t(0x100 + rng.below(0x40000)) : scales[rng.below(7)];
									}
									if (zoomed)
									{
										if (primode == 0)
											drawgfxzoom(dest, &element.gfx, code, color, fx, fy, sx, sy, cliprect, mode, tcolor, scalex, scaley);
										else if (primode == 1)
											pdrawgfxzoom(dest, &element.gfx, code, color, fx, fy, sx, sy, cliprect, mode, tcolor, scalex, scaley, pmask);
										else
											pdrawgfxzoom_exact_mask(dest, &element.gfx, code, color, fx, fy, sx, sy, cliprect, mode, tcolor, scalex, scaley, pmask);
										ref_drawgfxzoom(ref, primode != 0, &element.gfx, code, color, fx, fy, sx, sy, cliprect, mode, tcolor,
										                scalex, scaley, primode == 1 ? (pmask | 0x80000000u) : pmask);
									}
									else if (primode == 0)
										drawgfx(dest, &element.gfx, code, color, fx, fy, sx, sy, cliprect, mode, tcolor);
									else if (primode == 1)
										pdrawgfx(dest, &element.gfx, code, color, fx, fy, sx, sy, cliprect, mode, tcolor, pmask);
									else
										pdrawgfx_exact_mask(dest, &element.gfx, code, color, fx, fy, sx, sy, cliprect, mode, tcolor, pmask);
									if (!zoomed)
										ref_drawgfx(ref, primode != 0, &element.gfx, code, color, fx, fy, sx, sy, cliprect, mode, tcolor,
										            primode == 1 ? (pmask | 0x80000000u) : pmask);
									draws++;

									// the drawn area, and nothing outside it (the guard bands included)
									bool same = true;
									for (size_t i = 0; i < destbuf.size() && same; i++)
									{
										int64_t offset = int64_t(i) - (destbase - destbuf.data());
										int64_t pixel = offset / (bpp / 8);
										bool inside = offset >= 0 && pixel < int64_t(DEST_H) * PITCH && (pixel % PITCH) < DEST_W;
										if (!inside)
											same = destbuf[i] == destbefore[i];
									}
									for (int32_t y = 0; y < DEST_H && same; y++)
										for (int32_t x = 0; x < DEST_W && same; x++)
										{
											size_t i = size_t(y) * PITCH + x;
											uint32_t got = pixel_at(destbase, bpp, i);
											same = got == ref.pix[i] && pribase[i] == ref.pri[i];
										}
									for (size_t i = 0; i < pribuf.size() && same; i++)
									{
										int64_t offset = int64_t(i) - (pribase - pribuf.data());
										bool inside = offset >= 0 && offset < int64_t(DEST_H) * PITCH && (offset % PITCH) < DEST_W;
										if (!inside)
											same = pribuf[i] == pribefore[i];
									}
									if (!same && ++mismatches <= 10)
										ADD_FAILURE() << depth.name << (zoomed ? " zoomed" : "") << " scale " << scalex << "," << scaley << " mode " << mode << (packed ? " packed" : "") << " pri " << primode
										              << " flips " << flips << " width " << width << " skew " << skew << " clip " << clipped
										              << " at " << sx << "," << sy << " code " << code << " colour " << color << " transparent " << tcolor;
								}
				}
		bitmap_free(dest);
		bitmap_free(pri);
	}
	EXPECT_EQ(mismatches, 0u) << "of " << draws << " draws";
}

TEST_F(DrawgfxTest, MatchesTheReferenceDrawer)
{
	run_differential(false);
}

TEST_F(DrawgfxTest, ZoomedDrawingMatchesTheReferenceDrawer)
{
	run_differential(true);
}

/***************************************************************************
    THE RULES' OWN VALUES
***************************************************************************/

// One element of one row of pens, drawn at (0, 0) into a one-row bitmap.
class DrawRuleTest : public DrawgfxTest
{
protected:
	std::vector<uint8_t> data;
	gfx_element gfx = {};
	uint8_t pixels8[8] = {};
	uint16_t pixels16[8] = {};
	uint8_t pri[8] = {};

	void element(std::initializer_list<uint8_t> row)
	{
		data.assign(row);
		gfx = {};
		gfx.width = uint16_t(data.size());
		gfx.height = 1;
		gfx.total = 1;
		gfx.data = data.data();
		gfx.line_modulo = gfx.width;
		gfx.element_modulo = gfx.width;
		gfx.color_depth = gfx.color_granularity = 16;
		gfx.total_color_codes = 16;
	}
	void machine(uint32_t ctable_length)
	{
		tm.config.total_colors = 4096;
		tm.config.colortable_length = ctable_length;
		for (uint32_t i = 0; i < pens.size(); i++)
			pens[i] = i;
		for (uint32_t i = 0; i < shadow.size(); i++)
			shadow[i] = (i + 0x1001) & 0xffff;
		set_machine_colortable_pens(&tm.machine, pens.data(), uint32_t(pens.size()));
		tm.machine.shadow_pens = shadow.data();
		tm.machine.colortable_game = nullptr;
	}
	void draw(bitmap_format format, uint32_t color, int mode, uint32_t tcolor, bool with_pri = false, uint32_t pmask = 0)
	{
		bitmap *dest = (format == BITMAP_FORMAT_INDEXED8) ? bitmap_wrap(pixels8, 8, 1, 8, format) : bitmap_wrap(pixels16, 8, 1, 8, format);
		bitmap *pmap = bitmap_wrap(pri, 8, 1, 8, BITMAP_FORMAT_INDEXED8);
		priority_map = pmap;
		if (with_pri)
			pdrawgfx_exact_mask(dest, &gfx, 0, color, 0, 0, 0, 0, nullptr, mode, tcolor, pmask);
		else
			drawgfx(dest, &gfx, 0, color, 0, 0, 0, 0, nullptr, mode, tcolor);
		bitmap_free(dest);
		bitmap_free(pmap);
	}
};

TEST_F(DrawRuleTest, StartUpMarksTheRawModesAndTheBlendLevel)
{
	const uint8_t raw[TRANS_MODE_COUNT] = { 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0 };
	for (int mode = 0; mode < TRANS_MODE_COUNT; mode++)
		EXPECT_EQ(mode_is_raw[mode], raw[mode]) << mode;
	EXPECT_EQ(blend_state.source_factor, 255u);
	EXPECT_EQ(blend_state.dest_factor, 1u);
}

TEST_F(DrawRuleTest, EightBitValues)
{
	machine(64);
	element({ 5 });
	pen_mode_table[5] = PENMODE_SHADOW;
	pixels8[0] = 0x23;
	draw(BITMAP_FORMAT_INDEXED8, 0, TRANS_PEN_TABLE, 0);
	EXPECT_EQ(pixels8[0], uint8_t(shadow[0x23]));

	element({ 3 });
	pixels8[0] = 0x11;
	draw(BITMAP_FORMAT_INDEXED8, 0x40, TRANS_BLEND_RAW, 0);
	EXPECT_EQ(pixels8[0], 0x53);

	// priority over a shadow marker: drawn through the shadow map unless hidden
	element({ 2 });
	pri[0] = 0x85;
	draw(BITMAP_FORMAT_INDEXED8, 0x30, TRANS_OPAQUE_RAW, 0, true, 0);
	EXPECT_EQ(pixels8[0], uint8_t(shadow[0x32]));
	EXPECT_EQ(pri[0], 0x1f);
	pixels8[0] = 0x77;
	pri[0] = 0x85;
	draw(BITMAP_FORMAT_INDEXED8, 0x30, TRANS_OPAQUE_RAW, 0, true, 1u << 5);
	EXPECT_EQ(pixels8[0], 0x77);
	EXPECT_EQ(pri[0], 0x1f);

	// a shadow pen with priority sets the marker and keeps the code
	element({ 5 });
	pri[0] = 0x03;
	drawgfx_shadow_nomark = 0;
	draw(BITMAP_FORMAT_INDEXED8, 0, TRANS_PEN_TABLE, 0, true, 0);
	EXPECT_EQ(pri[0], 0x83);
	pri[0] = 0x03;
	drawgfx_shadow_nomark = 1;
	draw(BITMAP_FORMAT_INDEXED8, 0, TRANS_PEN_TABLE, 0, true, 0);
	EXPECT_EQ(pri[0], 0x03);
	pen_mode_table[5] = PENMODE_NONE;
}

TEST_F(DrawRuleTest, SixteenBitValues)
{
	machine(0);
	element({ 5, 0 });
	gfx.color_base = 0x100;
	pixels16[1] = 0xabcd;
	draw(BITMAP_FORMAT_INDEXED16, 3, TRANS_PEN, 0);
	EXPECT_EQ(pixels16[0], 0x0135);
	EXPECT_EQ(pixels16[1], 0xabcd);

	element({ 2 });
	draw(BITMAP_FORMAT_INDEXED16, 0x10005, TRANS_OPAQUE_RAW, 0);
	EXPECT_EQ(pixels16[0], 0x0007);

	element({ 5, 7 });
	pixels16[0] = pixels16[1] = 0x1200;
	draw(BITMAP_FORMAT_INDEXED16, 0x40, TRANS_BLEND_RAW, 7);
	EXPECT_EQ(pixels16[0], 0x1245);
	EXPECT_EQ(pixels16[1], 0x1200);

	// a priority draw over a marker stores the shadow; a hidden one still marks the code
	element({ 1 });
	pri[0] = 0x85;
	draw(BITMAP_FORMAT_RGB15, 0x20, TRANS_OPAQUE_RAW, 0, true, 0);
	EXPECT_EQ(pixels16[0], uint16_t(shadow[0x21]));
	EXPECT_EQ(pri[0], 0x1f);
	pixels16[0] = 0x4444;
	pri[0] = 0x05;
	draw(BITMAP_FORMAT_RGB15, 0x20, TRANS_OPAQUE_RAW, 0, true, 1u << 5);
	EXPECT_EQ(pixels16[0], 0x4444);
	EXPECT_EQ(pri[0], 0x1f);
}

// 32 bits: the priority rule, the shadow marker and the per-pen alpha of the 32-bit path.
TEST_F(DrawRuleTest, ThirtyTwoBitValues)
{
	machine(64);
	uint32_t px[8] = {};
	bitmap *dest = bitmap_wrap(px, 8, 1, 8, BITMAP_FORMAT_RGB32);
	bitmap *pmap = bitmap_wrap(pri, 8, 1, 8, BITMAP_FORMAT_INDEXED8);
	priority_map = pmap;
	for (uint32_t i = 0; i < 32768; i++)
		shadow[i] = 0xa0000000u | i;
	auto draw32 = [&](uint32_t color, int mode, uint32_t tcolor, int with_pri, uint32_t pmask) {
		if (with_pri)
			pdrawgfx_exact_mask(dest, &gfx, 0, color, 0, 0, 0, 0, nullptr, mode, tcolor, pmask);
		else
			drawgfx(dest, &gfx, 0, color, 0, 0, 0, 0, nullptr, mode, tcolor);
	};

	struct pri_case { uint8_t before; uint32_t pmask; bool drawn; uint8_t after; };
	const pri_case cases[] = {
		{ 0x05, 1u << 5, false, 0x05 },   // hidden: neither bitmap changes
		{ 0xe2, 0, true, 0x7f },          // drawn: bits 0-4 set, 5 and 6 kept, 7 cleared
		{ 0x82, 0, true, 0x1f },          // a marker does not darken the drawn pixel
		{ 0x1f, 1u << 31, false, 0x1f },  // what a priority draw covered stays
	};
	element({ 1 });
	for (const pri_case &c : cases)
	{
		px[0] = 0x123456;
		pri[0] = c.before;
		draw32(0xabcdef00, TRANS_OPAQUE_RAW, 0, 1, c.pmask);
		EXPECT_EQ(px[0], c.drawn ? 0xabcdef01u : 0x123456u) << int(c.before);
		EXPECT_EQ(pri[0], c.after) << int(c.before);
	}

	// a shadow pen darkens by the colour's top five bits once, until a draw clears the marker
	element({ 5 });
	pen_mode_table[5] = PENMODE_SHADOW;
	px[0] = 0xff8040;
	pri[0] = 0x03;
	draw32(0, TRANS_PEN_TABLE, 0, 1, 0);
	EXPECT_EQ(px[0], 0xa0000000u | (31u << 10) | (16u << 5) | 8u);
	EXPECT_EQ(pri[0], 0x83);
	draw32(0, TRANS_PEN_TABLE, 0, 1, 0);
	EXPECT_EQ(px[0], 0xa0000000u | (31u << 10) | (16u << 5) | 8u) << "no second darkening";
	// without priority the shadow pen darkens through the same index
	px[0] = 0x0000f8;
	draw32(0, TRANS_PEN_TABLE, 0, 0, 0);
	EXPECT_EQ(px[0], 0xa000001fu);
	pen_mode_table[5] = PENMODE_NONE;

	// per-pen alpha: 255 copies the whole pen, 0 keeps red, green and blue only
	struct alpha_case { uint8_t level; uint32_t source, dest, expected; };
	const alpha_case alphas[] = {
		{ 255, 0xff123456, 0x00abcdef, 0xff123456 },
		{ 0, 0xff123456, 0xee654321, 0x00654321 },
		{ 128, 0x00ff0000, 0x000000ff, 0x007f007f },
	};
	element({ 9 });
	for (const alpha_case &c : alphas)
	{
		pen_alpha_table[9] = c.level;
		pens[9] = c.source;
		px[0] = c.dest;
		draw32(0, TRANS_ALPHA_RANGE, 0, 0, 0);
		EXPECT_EQ(px[0], c.expected) << int(c.level);
	}

	// unsupported modes and an empty clip draw nothing
	element({ 2 });
	for (int mode : { TRANS_BLEND, TRANS_MODE_COUNT })
	{
		px[0] = 0x55;
		pri[0] = 0;
		draw32(0, mode, 0, 0, 0);
		draw32(0, mode, 0, 1, 0);
		EXPECT_EQ(px[0], 0x55u) << mode;
		EXPECT_EQ(pri[0], 0) << mode;
	}
	bitmap_free(dest);

	// alpha modes on a 32-bit indexed bitmap are the pen test
	dest = bitmap_wrap(px, 8, 1, 8, BITMAP_FORMAT_INDEXED32);
	element({ 4, 3 });
	px[0] = px[1] = 0x5555;
	pens[4] = 0x44;
	drawgfx(dest, &gfx, 0, 0, 0, 0, 0, 0, nullptr, TRANS_ALPHA, 0x103);
	EXPECT_EQ(px[0], 0x44u);
	EXPECT_EQ(px[1], 0x5555u);
	bitmap_free(dest);
	bitmap_free(pmap);
}

TEST_F(DrawRuleTest, IdentityShortCutNeedsTheWholeColourBlockInThePalette)
{
	// pens past the palette's 64 colours are not their own indices
	machine(0);
	tm.config.total_colors = 64;
	for (uint32_t i = 64; i < 80; i++)
		pens[i] = 0x7000 + i;
	element({ 6, 7, 8, 9, 10, 11, 12, 13 });
	gfx.color_base = 56;   // the block holds colours 56-71: it starts inside and ends past
	draw(BITMAP_FORMAT_INDEXED16, 0, TRANS_OPAQUE, 0);
	for (uint32_t x = 0; x < 8; x++)
		EXPECT_EQ(pixels16[x], uint16_t(pens[62 + x])) << x;

	// a block wholly inside still takes the short cut, with the same pixels
	gfx.color_base = 48;
	draw(BITMAP_FORMAT_INDEXED16, 0, TRANS_OPAQUE, 0);
	for (uint32_t x = 0; x < 8; x++)
		EXPECT_EQ(pixels16[x], 54 + x) << x;
}

TEST_F(DrawRuleTest, PerPenAlpha)
{
	machine(64);
	struct alpha_case { uint8_t level; uint32_t source, dest, expected; };
	const alpha_case cases[] = {
		{ 255, 0xffff, 0x1234, 0xffff },   // unblended, bit 15 included
		{ 0, 0x0000, 0xffff, 0x7fff },
		{ 128, 0x7c00, 0x001f, 0x3c0f },
		{ 128, 0x7fff, 0x0000, 0x3def },
		{ 254, 0x7fff, 0x0000, 0x7bde },
		{ 1, 0x001f, 0x0000, 0x0000 },
	};
	element({ 9 });
	for (const alpha_case &c : cases)
	{
		pen_alpha_table[9] = c.level;
		pens[9] = c.source;
		pixels16[0] = uint16_t(c.dest);
		draw(BITMAP_FORMAT_RGB15, 0, TRANS_ALPHA_RANGE, 0);
		EXPECT_EQ(pixels16[0], c.expected) << int(c.level);
	}
	// on an indexed bitmap both alpha modes are the pen test with the low 8 bits
	element({ 0xff & 15, 3 });
	pixels16[0] = pixels16[1] = 0x5555;
	draw(BITMAP_FORMAT_INDEXED16, 0, TRANS_ALPHA, 0x103);
	EXPECT_EQ(pixels16[0], pens[15]);
	EXPECT_EQ(pixels16[1], 0x5555);
}

TEST(BlendTest, FormulasAtTheLevels)
{
	struct blend_case { uint32_t level; uint32_t s15, d15, r15; uint32_t s32, d32, r32; };
	const blend_case cases[] = {
		{ 255, 0x7fff, 0x0000, 0x7bde, 0xffffff, 0x000000, 0xfefefe },
		{ 255, 0x7fff, 0x7fff, 0x7fff, 0xffffff, 0xffffff, 0xffffff },
		{ 128, 0x7c00, 0x001f, 0x3c0f, 0xff0000, 0x0000ff, 0x7f007f },
		{ 0, 0x7fff, 0x1234, 0x1234, 0x123456, 0xab654321, 0x654321 },
		{ 256, 0x0421, 0x7fff, 0x0421, 0xcd123456, 0x000000, 0x123456 },
	};
	for (const blend_case &c : cases)
	{
		set_blend_level(c.level);
		EXPECT_EQ(blend_rgb15(c.d15, c.s15, blend_state.source_factor, blend_state.dest_factor), c.r15) << c.level;
		EXPECT_EQ(blend_rgb32(c.d32, c.s32, blend_state.source_factor, blend_state.dest_factor), c.r32) << c.level;
		EXPECT_EQ(blend_rgb15(c.d15, c.s15, c.level, 256 - c.level), ref_blend15(c.d15, c.s15, c.level, 256 - c.level));
		EXPECT_EQ(blend_rgb32(c.d32, c.s32, c.level, 256 - c.level), ref_blend32(c.d32, c.s32, c.level, 256 - c.level));
	}
}

TEST_F(DrawRuleTest, TranslucentMembersWithPriority)
{
	machine(64);
	const uint8_t src[4] = { 1, 1, 1, 0 };
	const uint32_t paldata[2] = { 0, 0x7fff };
	set_blend_level(128);

	// 16 bits: marker darkens the blend, a hidden pixel still takes the code
	uint16_t d16[4] = { 0x0000, 0x0000, 0x0000, 0x1111 };
	uint8_t p16[4] = { 0x85, 0x05, 0x65, 0x85 };
	alpha_move16_pri(src, 4, 1, 4, 0, 0, 0, 0, d16, 4, 1, 4, paldata, p16, 0, 0);
	EXPECT_EQ(d16[0], uint16_t(shadow[0x3def]));
	EXPECT_EQ(p16[0], 0x1f);
	EXPECT_EQ(d16[1], 0x3def);
	EXPECT_EQ(p16[2], 0x7f);
	EXPECT_EQ(d16[3], 0x1111) << "the transparent pen";
	EXPECT_EQ(p16[3], 0x85);
	p16[1] = 0x05;
	d16[1] = 0x2222;
	alpha_move16_pri(src, 4, 1, 4, 1, 0, 0, 0, d16 + 1, 1, 1, 4, paldata, p16 + 1, 1u << 5, 0);
	EXPECT_EQ(d16[1], 0x2222);
	EXPECT_EQ(p16[1], 0x1f);

	// 32 bits: a hidden pixel keeps its byte, the marker neither darkens nor stays
	const uint32_t pal32[2] = { 0, 0xffffff };
	uint32_t d32[4] = { 0, 0, 0, 0 };
	uint8_t p32[4] = { 0x05, 0x85, 0x05, 0x05 };
	alpha_move32_pri(src, 4, 1, 4, 0, 0, 0, 0, d32, 2, 1, 4, pal32, p32, 1u << 5, 0);
	EXPECT_EQ(d32[0], 0u);
	EXPECT_EQ(p32[0], 0x05);
	alpha_move32_pri(src, 4, 1, 4, 1, 0, 0, 0, d32 + 1, 1, 1, 4, pal32, p32 + 1, 0, 0);
	EXPECT_EQ(d32[1], 0x7f7f7fu);
	EXPECT_EQ(p32[1], 0x1f);

	// flipped and unprioritised members walk the same pixels mirrored
	const uint8_t row[6] = { 0, 0, 0, 0, 1, 1 };
	uint32_t m32[6] = { 0x00ff00, 0x00ff00, 0x00ff00, 0x00ff00, 0x00ff00, 0x00ff00 };
	alpha_move32(row, 6, 1, 6, 0, 0, 1, 0, m32, 6, 1, 6, pal32, 0);
	EXPECT_EQ(m32[0], 0x7fff7fu);
	EXPECT_EQ(m32[1], 0x7fff7fu);
	EXPECT_EQ(m32[2], 0x00ff00u);
	uint16_t m16[6] = {};
	alpha_move16(row, 6, 1, 6, 0, 0, 0, 0, m16, 6, 1, 6, paldata, 0);
	EXPECT_EQ(m16[3], 0);
	EXPECT_EQ(m16[4], 0x3def);
}

TEST_F(DrawRuleTest, EarlierPriorityDrawsWin)
{
	machine(64);
	element({ 1, 1, 0, 1 });
	std::vector<uint8_t> second = { 2, 2, 2, 2 };
	uint16_t out[8] = {};
	uint8_t map[8] = {};
	bitmap *dest = bitmap_wrap(out, 8, 1, 8, BITMAP_FORMAT_INDEXED16);
	priority_map = bitmap_wrap(map, 8, 1, 8, BITMAP_FORMAT_INDEXED8);
	pdrawgfx(dest, &gfx, 0, 0, 0, 0, 0, 0, nullptr, TRANS_PEN, 0, 0);
	gfx.data = second.data();
	pdrawgfx(dest, &gfx, 0, 0, 0, 0, 0, 0, nullptr, TRANS_PEN, 0, 0);
	EXPECT_EQ(out[0], pens[1]);
	EXPECT_EQ(out[2], pens[2]) << "only where the first left a hole";
	pdrawgfx_exact_mask(dest, &gfx, 0, 0, 0, 0, 0, 0, nullptr, TRANS_PEN, 0, 0);
	EXPECT_EQ(out[0], pens[2]) << "the exact mask lets it overwrite";

	// an element of only the transparent pen touches neither bitmap
	std::vector<uint8_t> blank = { 0, 0, 0, 0 };
	gfx.data = blank.data();
	gfx.pen_usage = nullptr;
	uint32_t usage = 1;
	gfx.pen_usage = &usage;
	map[0] = 0x40;
	pdrawgfx(dest, &gfx, 0, 0, 0, 0, 0, 0, nullptr, TRANS_PEN, 0, 0);
	EXPECT_EQ(map[0], 0x40);

	// without a priority map pdrawgfx draws as drawgfx
	bitmap_free(priority_map);
	priority_map = nullptr;
	gfx.data = second.data();
	gfx.pen_usage = nullptr;
	out[5] = 0x9999;
	pdrawgfx(dest, &gfx, 0, 0, 0, 0, 2, 0, nullptr, TRANS_PEN, 0, 0);
	EXPECT_EQ(out[5], pens[2]);
	bitmap_free(dest);
}

// A 16-pixel row whose pens are the column numbers, drawn scaled in raw mode.
TEST_F(DrawRuleTest, ZoomedColumns)
{
	machine(0);
	element({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 });
	uint8_t px[40];
	bitmap *dest = bitmap_wrap(px, 40, 1, 40, BITMAP_FORMAT_INDEXED8);
	auto run = [&](int32_t scale, int flipx, int32_t x, const rectangle *clip) {
		memset(px, 0xee, sizeof(px));
		drawgfxzoom(dest, &gfx, 0, 0x20, flipx, 0, x, 0, clip, TRANS_PEN_RAW, 0x100, scale, 0x10000 + 1);
		std::vector<int> shown;
		for (uint8_t v : px)
			if (v != 0xee)
				shown.push_back(v - 0x20);
		return shown;
	};
	EXPECT_EQ(run(0x18000, 0, 0, nullptr),
	          (std::vector<int>{ 0, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 10, 11, 11, 12, 13, 13, 14, 15 }));
	EXPECT_EQ(run(0x18000, 1, 0, nullptr),
	          (std::vector<int>{ 15, 14, 13, 13, 12, 11, 11, 10, 9, 9, 8, 7, 7, 6, 5, 5, 4, 3, 3, 2, 1, 1, 0, 0 }));
	EXPECT_EQ(run(0x8000, 0, 0, nullptr), (std::vector<int>{ 0, 2, 4, 6, 8, 10, 12, 14 }));
	EXPECT_EQ(run(0x800, 0, 0, nullptr), (std::vector<int>{ 0 }));
	EXPECT_TRUE(run(0x7ff, 0, 0, nullptr).empty());
	// hanging over the left edge: the column index starts advanced by the cut columns
	const rectangle clip = { 0, 400, 0, 0 };
	EXPECT_EQ(run(0x10000 + 1, 0, -8, &clip), (std::vector<int>{ 8, 9, 10, 11, 12, 13, 14, 15 }));
	// over the right edge: cut at the bitmap even where the clip reaches further
	std::vector<int> right = run(0x20000, 0, 30, &clip);
	EXPECT_EQ(right, (std::vector<int>{ 0, 0, 1, 1, 2, 2, 3, 3, 4, 4 }));
	// modes without a scaled rule draw nothing; at unit scale they draw as drawgfx
	memset(px, 0xee, sizeof(px));
	drawgfxzoom(dest, &gfx, 0, 0x20, 0, 0, 0, 0, nullptr, TRANS_OPAQUE_RAW, 0, 0x18000, 0x10000);
	EXPECT_EQ(px[0], 0xee);
	drawgfxzoom(dest, &gfx, 0, 0x20, 0, 0, 0, 0, nullptr, TRANS_OPAQUE_RAW, 0, 0x10000, 0x10000);
	EXPECT_EQ(px[3], 0x23);
	bitmap_free(dest);

	// a priority byte of 0x23 is code 3; every covered pixel's byte becomes 31
	uint16_t px16[4] = {};
	dest = bitmap_wrap(px16, 4, 1, 4, BITMAP_FORMAT_RGB15);
	priority_map = bitmap_wrap(pri, 4, 1, 4, BITMAP_FORMAT_INDEXED8);
	element({ 1, 1 });
	pri[0] = 0x23;
	pri[1] = 0xe1;
	pdrawgfxzoom(dest, &gfx, 0, 0x100, 0, 0, 0, 0, nullptr, TRANS_PEN_RAW, 0x100, 0x10000 + 1, 0x10000 + 1, 1u << 3);
	EXPECT_EQ(px16[0], 0);
	EXPECT_EQ(px16[1], 0x101);
	EXPECT_EQ(pri[0], 31);
	EXPECT_EQ(pri[1], 31);
	bitmap_free(priority_map);
	priority_map = nullptr;
	bitmap_free(dest);
}

TEST_F(DrawRuleTest, ANullElementIsFatal)
{
	uint8_t pixel = 0;
	bitmap *dest = bitmap_wrap(&pixel, 1, 1, 1, BITMAP_FORMAT_INDEXED8);
	EXPECT_FATAL(tm, drawgfx(dest, nullptr, 0, 0, 0, 0, 0, 0, nullptr, TRANS_OPAQUE, 0), "drawgfx() gfx == 0");
	bitmap_free(dest);
}

} // namespace
