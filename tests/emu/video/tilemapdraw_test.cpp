#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "alpha.h"
#include "videotest.h"

namespace {

// A 64 x 48 screen; tiles of 4 x 4 with random pens 0-15, categories 0-2 and pen groups
// 0-1 (group 0: pen 0 transparent in layer 0; group 1: pens 1-3 transparent in layer 0,
// pens 0-7 transparent in layer 1).
constexpr int SW = 64, SH = 48;
constexpr uint32_t TW = 4, TH = 4;

struct tile_store
{
	std::vector<std::vector<uint8_t>> pens;
	uint32_t seed = 1;
};
tile_store *store;

void get_tile(running_machine *, tile_info *info, uint32_t memory_index, void *)
{
	while (store->pens.size() <= memory_index)
	{
		test_random rnd(store->seed + uint32_t(store->pens.size()) * 7919);
		std::vector<uint8_t> p(TW * TH);
		// some tiles fully opaque, some fully transparent, most mixed
		uint32_t kind = rnd.below(4);
		for (uint8_t &pen : p)
			pen = (kind == 0) ? uint8_t(8 + rnd.below(8)) : (kind == 1) ? 0 : uint8_t(rnd.below(16));
		store->pens.push_back(p);
	}
	info->pen_data = store->pens[memory_index].data();
	info->palette_base = (memory_index * 16) & 0x1ff;
	info->category = uint8_t(memory_index % 3);
	info->group = uint8_t((memory_index / 3) % 2);
	info->flags = 0;
}

// Source position of a destination pixel by the scroll model, or false when the pixel
// lies in no scroll band.
int32_t eff(int32_t delta, int32_t delta_flipped, bool flipped, int32_t screen, int32_t size, int32_t scroll)
{
	// the sums wrap in 32 bits
	int32_t v = int32_t(flipped ? uint32_t(screen - size) - (uint32_t(delta_flipped) - uint32_t(scroll)) : uint32_t(delta) - uint32_t(scroll));
	v %= size;
	return (v < 0) ? v + size : v;
}

int32_t wrap(int32_t v, int32_t size) { return ((v % size) + size) % size; }

bool source_of(const tilemap *t, int32_t x, int32_t y, uint32_t &u, uint32_t &v)
{
	int32_t w = int32_t(t->width), h = int32_t(t->height);
	bool fx = t->attributes & TILEMAP_FLIP_X, fy = t->attributes & TILEMAP_FLIP_Y;
	auto ex = [&](uint32_t i) { return eff(t->dx, t->dx_flipped, fx, SW, w, t->rowscroll[i]); };
	auto ey = [&](uint32_t i) { return eff(t->dy, t->dy_flipped, fy, SH, h, t->colscroll[i]); };
	if (t->scrollrows == 1 && t->scrollcols == 1)
	{
		u = uint32_t(wrap(x - ex(0), w));
		v = uint32_t(wrap(y - ey(0), h));
		return true;
	}
	if (t->scrollrows == 1 && t->scrollcols > 1)
	{
		u = uint32_t(wrap(x - ex(0), w));
		uint32_t band = u / (t->width / t->scrollcols);
		if (band >= t->scrollcols)
			return false;
		v = uint32_t(wrap(y - ey(fx ? t->scrollcols - 1 - band : band), h));
		return true;
	}
	if (t->scrollcols == 1 && t->scrollrows > 1)
	{
		v = uint32_t(wrap(y - ey(0), h));
		uint32_t band = v / (t->height / t->scrollrows);
		if (band >= t->scrollrows)
			return false;
		u = uint32_t(wrap(x - ex(fy ? t->scrollrows - 1 - band : band), w));
		return true;
	}
	return false;
}

struct draw_case
{
	uint32_t cols, rows;
	uint32_t scrollrows, scrollcols;
	int attributes;
	uint32_t flags;
	uint32_t priority, primask;
	uint32_t palette_offset;
	rectangle clip;
	bitmap_format format;
};

class TilemapDrawTest : public ::testing::Test
{
protected:
	video_machine vm;
	tile_store tiles;
	std::vector<uint32_t> pens;
	uint32_t changed_cases = 0;   // cases whose draw changed the destination

	void SetUp() override
	{
		store = &tiles;
		vm.add_screen(0, SW, SH, { 0, SW - 1, 0, SH - 1 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 512;
		vm.start();
		// pens for the RGB destinations: distinct colours
		pens.resize(0x20000);
		for (size_t i = 0; i < pens.size(); i++)
			pens[i] = uint32_t(i * 0x9e3779b1u) & 0x00ffffff;
		set_machine_colortable_pens(&vm.tm.machine, pens.data(), uint32_t(pens.size()));
	}

	tilemap *create(uint32_t cols, uint32_t rows)
	{
		tilemap *t = tilemap_create(get_tile, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, TW, TH, cols, rows);
		tilemap_set_transparent_pen(t, 0);
		tilemap_set_transmask(t, 1, 0x000e, 0x00ff);
		return t;
	}

	// The expected picture by the per-pixel model.
	void reference(const tilemap *t, const draw_case &c, bitmap *dest, bitmap *pri)
	{
		uint8_t mask, value;
		uint32_t layers = c.flags & 0x70;
		if (c.flags & TMDRAW_OPAQUE)
		{
			mask = 0x0f;
			value = uint8_t(c.flags & 0x0f);
		}
		else
		{
			if (layers == 0)
				layers = 0x10;
			mask = uint8_t(layers | 0x0f);
			value = uint8_t(layers | (c.flags & 0x0f));
		}
		uint32_t offset = c.palette_offset & 0xffff;
		bool dopri = ((c.priority | (c.primask << 8)) & 0xffff) != 0xff00;
		for (int32_t y = c.clip.min_y; y <= c.clip.max_y; y++)
			for (int32_t x = c.clip.min_x; x <= c.clip.max_x; x++)
			{
				uint32_t u, v;
				if (!source_of(t, x, y, u, v))
					continue;
				if ((*BITMAP_ADDR8(t->flagsmap, v, u) & mask) != value)
					continue;
				uint32_t src = *BITMAP_ADDR16(t->pixmap, v, u);
				switch (dest->format)
				{
					case BITMAP_FORMAT_INDEXED16: *BITMAP_ADDR16(dest, y, x) = uint16_t(src + offset); break;
					case BITMAP_FORMAT_RGB15:
					{
						uint32_t pen = pens[offset + src] & 0xffff;
						uint16_t *d = BITMAP_ADDR16(dest, y, x);
						*d = (c.flags & TMDRAW_ALPHA) ? uint16_t(blend_rgb15(*d, pen, blend_state.source_factor, blend_state.dest_factor)) : uint16_t(pen);
						break;
					}
					default:
					{
						uint32_t pen = pens[offset + src];
						uint32_t *d = BITMAP_ADDR32(dest, y, x);
						*d = (c.flags & TMDRAW_ALPHA) ? blend_rgb32(*d, pen, blend_state.source_factor, blend_state.dest_factor) : pen;
						break;
					}
				}
				if (dopri)
				{
					uint8_t *p = BITMAP_ADDR8(pri, y, x);
					*p = uint8_t(c.priority | (*p & c.primask));
				}
			}
	}

	static void fill_random(bitmap *bm, test_random &rnd)
	{
		for (int32_t y = 0; y < bm->height; y++)
			for (int32_t x = 0; x < bm->width; x++)
				switch (bm->bpp)
				{
					case 8: *BITMAP_ADDR8(bm, y, x) = uint8_t(rnd.next()); break;
					case 16: *BITMAP_ADDR16(bm, y, x) = uint16_t(rnd.next() & 0x7fff); break;
					default: *BITMAP_ADDR32(bm, y, x) = rnd.next() & 0xffffff; break;
				}
	}

	static bool same(const bitmap *a, const bitmap *b, std::string &where)
	{
		size_t rowbytes = size_t(a->width) * a->bpp / 8;
		for (int32_t y = 0; y < a->height; y++)
		{
			const uint8_t *pa = static_cast<const uint8_t *>(a->base) + size_t(y) * a->rowpixels * a->bpp / 8;
			const uint8_t *pb = static_cast<const uint8_t *>(b->base) + size_t(y) * b->rowpixels * b->bpp / 8;
			if (memcmp(pa, pb, rowbytes) != 0)
			{
				for (int32_t x = 0; x < a->width; x++)
					if (memcmp(pa + x * a->bpp / 8, pb + x * a->bpp / 8, a->bpp / 8) != 0)
					{
						where = "first difference at " + std::to_string(x) + "," + std::to_string(y);
						return false;
					}
			}
		}
		return true;
	}

	// Draws the case with random scroll values against the reference, several seeds.
	void check(const draw_case &c, int caseno)
	{
		for (uint32_t seed = 1; seed <= 6; seed++)
		{
			tiles.seed = seed;
			tiles.pens.clear();
			test_random rnd(seed * 31 + caseno);
			tilemap *t = create(c.cols, c.rows);
			tilemap_set_scroll_rows(t, c.scrollrows);
			tilemap_set_scroll_cols(t, c.scrollcols);
			tilemap_set_flip(t, c.attributes);
			tilemap_set_palette_offset(t, c.palette_offset);
			tilemap_set_scrolldx(t, int32_t(rnd.below(9)) - 4, int32_t(rnd.below(9)) - 4);
			tilemap_set_scrolldy(t, int32_t(rnd.below(9)) - 4, int32_t(rnd.below(9)) - 4);
			for (uint32_t i = 0; i < c.scrollrows; i++)
				tilemap_set_scrollx(t, i, int32_t(rnd.below(4 * t->width)) - int32_t(2 * t->width));
			for (uint32_t i = 0; i < c.scrollcols; i++)
				tilemap_set_scrolly(t, i, int32_t(rnd.below(4 * t->height)) - int32_t(2 * t->height));
			// neighbouring bands often share a value, to exercise the band merging
			if (c.scrollrows > 2)
				tilemap_set_scrollx(t, 1, t->rowscroll[0]);
			if (c.scrollcols > 2)
				tilemap_set_scrolly(t, 1, t->colscroll[0]);
			set_blend_level(96);

			bitmap *dest = bitmap_alloc(SW, SH, c.format);
			bitmap *expect = bitmap_alloc(SW, SH, c.format);
			bitmap *pri_expect = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED8);
			fill_random(dest, rnd);
			fill_random(priority_map, rnd);
			memcpy(expect->base, dest->base, size_t(dest->rowpixels) * SH * dest->bpp / 8);
			memcpy(pri_expect->base, priority_map->base, size_t(priority_map->rowpixels) * SH);

			bitmap *before = bitmap_alloc(SW, SH, c.format);
			memcpy(before->base, dest->base, size_t(dest->rowpixels) * SH * dest->bpp / 8);
			tilemap_draw_primask(dest, &c.clip, t, c.flags, c.priority, c.primask);
			reference(t, c, expect, pri_expect);
			std::string unused;
			if (!same(before, dest, unused))
				changed_cases |= 1u << caseno;
			bitmap_free(before);

			std::string where;
			EXPECT_TRUE(same(dest, expect, where)) << "case " << caseno << " seed " << seed << ": " << where;
			EXPECT_TRUE(same(priority_map, pri_expect, where)) << "case " << caseno << " seed " << seed << " priority: " << where;
			bitmap_free(dest);
			bitmap_free(expect);
			bitmap_free(pri_expect);
		}
	}
};

TEST_F(TilemapDrawTest, MatchesTheReferenceDrawer)
{
	const rectangle full = { 0, SW - 1, 0, SH - 1 };
	const rectangle part = { 5, 50, 3, 40 };
	static const draw_case cases[] = {
		// plain scroll, layer 0 category 0 (flags 0)
		{ 16, 12, 1, 1, 0, 0, 0x10, 0xff, 0, full, BITMAP_FORMAT_INDEXED16 },
		{ 20, 16, 1, 1, 0, TMDRAW_CATEGORY(1), 0x04, 0x00, 0x40, part, BITMAP_FORMAT_INDEXED16 },
		// opaque category 2: transparent pens included
		{ 16, 12, 1, 1, 0, TMDRAW_OPAQUE | TMDRAW_CATEGORY(2), 0, 0xff, 0, part, BITMAP_FORMAT_INDEXED16 },
		// both layers together
		{ 16, 12, 1, 1, 0, TMDRAW_LAYER0 | TMDRAW_LAYER1, 0x08, 0x0f, 0, full, BITMAP_FORMAT_INDEXED16 },
		{ 16, 12, 1, 1, 0, TMDRAW_LAYER1 | TMDRAW_CATEGORY(1), 0x08, 0x0f, 0, full, BITMAP_FORMAT_INDEXED16 },
		// row scroll, with and without flips; 48 rows in 3 bands, 64 rows in 8
		{ 16, 12, 12, 1, 0, 0, 0x02, 0xff, 0, full, BITMAP_FORMAT_INDEXED16 },
		{ 16, 16, 8, 1, TILEMAP_FLIP_Y, 0, 0x02, 0xff, 0, part, BITMAP_FORMAT_INDEXED16 },
		{ 16, 25, 3, 1, TILEMAP_FLIP_X | TILEMAP_FLIP_Y, 0, 0x02, 0xff, 0, full, BITMAP_FORMAT_INDEXED16 },
		// column scroll
		{ 16, 12, 1, 16, 0, 0, 0x01, 0xff, 0, full, BITMAP_FORMAT_INDEXED16 },
		{ 24, 12, 1, 6, TILEMAP_FLIP_X, TMDRAW_CATEGORY(1), 0x01, 0xff, 0, part, BITMAP_FORMAT_INDEXED16 },
		// both: nothing drawn
		{ 16, 12, 4, 4, 0, 0, 0x01, 0xff, 0, full, BITMAP_FORMAT_INDEXED16 },
		// RGB destinations, plain and blended
		{ 16, 12, 1, 1, 0, 0, 0x10, 0xff, 0x100, full, BITMAP_FORMAT_RGB32 },
		{ 16, 12, 12, 1, 0, TMDRAW_ALPHA, 0x10, 0xff, 0, part, BITMAP_FORMAT_RGB32 },
		{ 16, 12, 1, 8, 0, TMDRAW_OPAQUE | TMDRAW_CATEGORY(1), 0x10, 0xff, 0x20, full, BITMAP_FORMAT_RGB15 },
		{ 16, 12, 1, 1, TILEMAP_FLIP_X, TMDRAW_ALPHA, 0x10, 0xff, 0, part, BITMAP_FORMAT_RGB15 },
		// palette offset wider than 16 bits: only the low 16 survive
		{ 16, 12, 1, 1, 0, 0, 0x10, 0xff, 0x10005, full, BITMAP_FORMAT_INDEXED16 },
	};
	int n = 0;
	for (const draw_case &c : cases)
		check(c, n++);
	// every case draws something but the one with row and column scroll together
	EXPECT_EQ(changed_cases, ((1u << n) - 1) & ~(1u << 10));
}

TEST_F(TilemapDrawTest, RowScrollInstancesWrapAroundTheMap)
{
	// rowscroll[0] = -1 on a 64-wide map: screen column 0 shows map column 63
	tilemap *t = create(16, 12);
	tilemap_set_scrollx(t, 0, -1);
	bitmap *dest = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED16);
	tilemap_draw_primask(dest, nullptr, t, TMDRAW_OPAQUE, 0, 0xff);
	// category-0 pixels only; the others stay 0
	auto shown = [&](int y, int u) -> uint16_t {
		return ((*BITMAP_ADDR8(t->flagsmap, y, u) & 0x0f) == 0) ? *BITMAP_ADDR16(t->pixmap, y, u) : 0;
	};
	int drawn = 0;
	for (int y = 0; y < SH; y++)
	{
		EXPECT_EQ(*BITMAP_ADDR16(dest, y, 0), shown(y, 63)) << y;
		EXPECT_EQ(*BITMAP_ADDR16(dest, y, 1), shown(y, 0)) << y;
		drawn += (*BITMAP_ADDR16(dest, y, 0) != 0);
	}
	EXPECT_GT(drawn, 0);
	bitmap_free(dest);
}

TEST_F(TilemapDrawTest, DisabledOrPriorityOnlyDraws)
{
	// pixel (2, 2) lies in tile 0, of category 0
	tilemap *t = create(16, 12);
	bitmap *dest = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED16);
	bitmap_fill(dest, nullptr, 0x1234);
	bitmap_fill(priority_map, nullptr, 0x01);

	// disabled: nothing, not even the priority map
	tilemap_set_enable(t, 0);
	tilemap_draw_primask(dest, nullptr, t, TMDRAW_OPAQUE, 0x10, 0xff);
	EXPECT_EQ(*BITMAP_ADDR16(dest, 2, 2), 0x1234);
	EXPECT_EQ(*BITMAP_ADDR8(priority_map, 2, 2), 0x01);
	tilemap_set_enable(t, 1);

	// priority 0 with mask 0xff leaves the map; a null destination writes only the map
	tilemap_draw_primask(dest, nullptr, t, TMDRAW_OPAQUE, 0, 0xff);
	EXPECT_EQ(*BITMAP_ADDR8(priority_map, 2, 2), 0x01);
	bitmap_fill(dest, nullptr, 0x1234);
	rectangle clip = { 0, SW - 1, 0, SH - 1 };
	tilemap_draw_primask(nullptr, &clip, t, TMDRAW_OPAQUE, 0x10, 0xff);
	EXPECT_EQ(*BITMAP_ADDR16(dest, 2, 2), 0x1234);
	EXPECT_EQ(*BITMAP_ADDR8(priority_map, 2, 2), 0x11);
	tilemap_draw_primask(nullptr, &clip, t, TMDRAW_OPAQUE, 0x04, 0x00);
	EXPECT_EQ(*BITMAP_ADDR8(priority_map, 2, 2), 0x04);
	bitmap_free(dest);
}

TEST_F(TilemapDrawTest, EightBitDestinationIsFatal)
{
	tilemap *t = create(16, 12);
	bitmap *dest = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED8);
	EXPECT_FATAL(vm.tm, tilemap_draw_primask(dest, nullptr, t, 0, 0, 0xff), "tilemap_draw_primask: Invalid bitmap format");
	EXPECT_FATAL(vm.tm, tilemap_draw_roz(dest, nullptr, t, 0, 0, 0x8000, 0, 0, 0x8000, 0, 0, 0, 0xff), "tilemap_draw_primask: Invalid bitmap format");
	bitmap_free(dest);
}

// The rotate-and-zoom walk by its own model: every pixel of the clip inside the destination.
void roz_reference(const tilemap *t, bitmap *dest, rectangle clip, uint32_t startx, uint32_t starty, int incxx, int incxy, int incyx, int incyy,
                   bool wrap, uint8_t priority, uint8_t primask)
{
	clip.min_x = std::max(clip.min_x, 0);
	clip.min_y = std::max(clip.min_y, 0);
	clip.max_x = std::min(clip.max_x, dest->width - 1);
	clip.max_y = std::min(clip.max_y, dest->height - 1);
	for (int32_t y = clip.min_y; y <= clip.max_y; y++)
		for (int32_t x = clip.min_x; x <= clip.max_x; x++)
		{
			uint32_t cx = startx + uint32_t(x) * uint32_t(incxx) + uint32_t(y) * uint32_t(incyx);
			uint32_t cy = starty + uint32_t(x) * uint32_t(incxy) + uint32_t(y) * uint32_t(incyy);
			uint32_t u, v;
			if (wrap)
			{
				u = (cx >> 16) & (t->width - 1);
				v = (cy >> 16) & (t->height - 1);
			}
			else
			{
				if (cx >= (t->width << 16) || cy >= (t->height << 16))
					continue;
				u = cx >> 16;
				v = cy >> 16;
			}
			if ((*BITMAP_ADDR8(t->flagsmap, v, u) & 0x1f) != 0x10)
				continue;
			*BITMAP_ADDR16(dest, y, x) = *BITMAP_ADDR16(t->pixmap, v, u);
			uint8_t *p = BITMAP_ADDR8(priority_map, y, x);
			*p = uint8_t(priority | (*p & primask));
		}
}

TEST_F(TilemapDrawTest, RotateZoomMatchesItsModelWithinTheDestination)
{
	struct roz_case { uint32_t startx, starty; int incxx, incxy, incyx, incyy; int wrap; rectangle clip; };
	// clips reach past the destination: the walk keeps to the destination
	static const roz_case cases[] = {
		{ 0x30000, 0x10000, 0x8000, 0, 0, 0xc000, 1, { -10, SW + 20, -5, SH + 30 } },
		{ 0x30000, 0x10000, 0x18000, 0x2000, -0x3000, 0x14000, 1, { 0, SW - 1, 0, SH - 1 } },
		{ 0xfff00000, 0x50000, 0x10000, 0x4000, 0x4000, 0x10000, 0, { -100, 1000, -100, 1000 } },
		{ 0xfffb0000, 0xfffe0000, 0x12000, 0, 0, 0x9000, 0, { 3, SW + 50, 2, SH - 3 } },
		// steps so large that the positions wrap round 32 bits, from the clip's corner on
		{ 0x10000, 0x20000, 0x40000123, 0x3fff0000, -0x40000000, 0x7ffe0000, 1, { 20, SW - 1, 10, SH - 1 } },
		{ 0x7fff0000, 0x80000000, 0x7fffffff, -0x7fffffff, 0x7fffffff, 0x7fffffff, 0, { 5, SW - 1, 7, SH - 1 } },
	};
	for (const roz_case &c : cases)
	{
		tilemap *t = create(16, 16); // 64 x 64: wrapping is exact
		bitmap *dest = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED16);
		bitmap *expect = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED16);
		bitmap_fill(dest, nullptr, 0x7777);
		bitmap_fill(expect, nullptr, 0x7777);
		bitmap_fill(priority_map, nullptr, 0x21);
		tilemap_draw_roz(dest, &c.clip, t, c.startx, c.starty, c.incxx, c.incxy, c.incyx, c.incyy, c.wrap, 0, 0x104, 0x1f0);
		bitmap *pri_after = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED8);
		memcpy(pri_after->base, priority_map->base, size_t(priority_map->rowpixels) * SH);
		bitmap_fill(priority_map, nullptr, 0x21);
		tilemap_get_pixmap(t);
		roz_reference(t, expect, c.clip, c.startx, c.starty, c.incxx, c.incxy, c.incyx, c.incyy, c.wrap != 0, 0x04, 0xf0);
		std::string where;
		EXPECT_TRUE(same(dest, expect, where)) << c.incxx << " " << where;
		EXPECT_TRUE(same(pri_after, priority_map, where)) << c.incxx << " priority " << where;
		bitmap_free(dest);
		bitmap_free(expect);
		bitmap_free(pri_after);
	}
}

TEST_F(TilemapDrawTest, RotateZoomIdentityGoesThroughThePlainDraw)
{
	tilemap *t = create(16, 12);
	bitmap *dest = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED16);
	bitmap_fill(priority_map, nullptr, 0x03);
	tilemap_draw_roz(dest, nullptr, t, 5 << 16, 7 << 16, 0x10000, 0, 0, 0x10000, 1, TMDRAW_OPAQUE, 0x40, 0x00);
	EXPECT_EQ(t->rowscroll[0], 5);
	EXPECT_EQ(t->colscroll[0], 7);
	// the plain draw used mask 0xff, whatever mask was passed: pixel (8, 42) shows map
	// (13, 1), in tile 3 of category 0
	EXPECT_EQ(*BITMAP_ADDR8(priority_map, 42, 8), 0x43);
	EXPECT_EQ(*BITMAP_ADDR16(dest, 42, 8), *BITMAP_ADDR16(t->pixmap, 1, 13));
	bitmap_free(dest);
}

TEST_F(TilemapDrawTest, ScrollValuesAtTheEndsOfTheirRangeWrap)
{
	// the sums of scroll values and offsets wrap in 32 bits
	tilemap *t = create(16, 12);
	tilemap_set_scrolldx(t, INT32_MAX, INT32_MIN);
	tilemap_set_scrolldy(t, INT32_MIN, INT32_MAX);
	tilemap_set_scrollx(t, 0, INT32_MIN);
	tilemap_set_scrolly(t, 0, INT32_MAX);
	bitmap *dest = bitmap_alloc(SW, SH, BITMAP_FORMAT_INDEXED16);
	for (int attributes : { 0, TILEMAP_FLIP_X | TILEMAP_FLIP_Y })
	{
		tilemap_set_flip(t, attributes);
		for (uint32_t category = 0; category < 3; category++)
			tilemap_draw(dest, nullptr, t, TMDRAW_OPAQUE | TMDRAW_CATEGORY(category), 0);
		tilemap_get_pixmap(t);
		// unflipped, dx - scroll wraps to -1 (the map one pixel left) and dy - scroll to 1
		uint32_t u = 0, v = 0;
		ASSERT_TRUE(source_of(t, 10, 10, u, v));
		if (attributes == 0)
		{
			EXPECT_EQ(u, 11u);
			EXPECT_EQ(v, 9u);
		}
		EXPECT_EQ(*BITMAP_ADDR16(dest, 10, 10), *BITMAP_ADDR16(t->pixmap, v, u));
	}
	bitmap_free(dest);
}

TEST_F(TilemapDrawTest, PriorityMapGrowsWithTheScreen)
{
	tilemap *t = create(16, 12);
	const rectangle visible = { 0, 2 * SW - 1, 0, 2 * SH - 1 };
	video_screen_configure(0, 2 * SW, 2 * SH, &visible, ATTOS_PER_SECOND / 60);
	ASSERT_GE(priority_map->width, 2 * SW);
	ASSERT_GE(priority_map->height, 2 * SH);

	// drawing over the whole grown screen marks its last pixel
	bitmap *dest = bitmap_alloc(2 * SW, 2 * SH, BITMAP_FORMAT_INDEXED16);
	bitmap_fill(priority_map, nullptr, 0);
	for (uint32_t category = 0; category < 3; category++)
		tilemap_draw(dest, nullptr, t, TMDRAW_OPAQUE | TMDRAW_CATEGORY(category), 0x21);
	EXPECT_EQ(*BITMAP_ADDR8(priority_map, 2 * SH - 1, 2 * SW - 1), 0x21);

	// a smaller screen keeps the larger map, as the screen keeps its bitmaps
	const rectangle small = { 0, SW / 2 - 1, 0, SH / 2 - 1 };
	video_screen_configure(0, SW / 2, SH / 2, &small, ATTOS_PER_SECOND / 60);
	EXPECT_GE(priority_map->width, 2 * SW);
	EXPECT_GE(priority_map->height, 2 * SH);
	bitmap_free(dest);
}

// Tiles of an old-style colour table whose colours run past the table.
void get_far_tile(running_machine *, tile_info *info, uint32_t memory_index, void *)
{
	static const uint8_t pens[TW * TH] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
	info->pen_data = pens;
	info->palette_base = (memory_index == 0) ? 56 : 0xfffffff8;
	info->category = 0;
	info->group = 0;
	info->flags = 0;
}

TEST(TilemapColourTable, TileColoursPastTheTableReadPenZero)
{
	video_machine vm;
	vm.add_screen(0, SW, SH, { 0, SW - 1, 0, SH - 1 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
	vm.tm.config.total_colors = 32;
	vm.tm.config.colortable_length = 64;
	vm.start();
	uint32_t *pens = machine_colortable_pens(&vm.tm.machine);
	ASSERT_EQ(palette_pen_count(&vm.tm.machine), 64u);
	for (uint32_t i = 0; i < 64; i++)
		pens[i] = 0x100 + i;
	tilemap *t = tilemap_create(get_far_tile, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, TW, TH, 2, 1);
	tilemap_get_pixmap(t);
	// tile 0: colours 56-71, of which 64 on are past the table
	for (uint32_t pen = 0; pen < 16; pen++)
	{
		uint32_t x = pen % TW, y = pen / TW;
		EXPECT_EQ(*BITMAP_ADDR16(t->pixmap, y, x), (56 + pen < 64) ? 0x100 + 56 + pen : 0x100) << pen;
	}
	// tile 1: a base that wraps round 32 bits
	for (uint32_t pen = 0; pen < 16; pen++)
	{
		uint32_t x = TW + pen % TW, y = pen / TW;
		EXPECT_EQ(*BITMAP_ADDR16(t->pixmap, y, x), 0x100u) << pen;
	}
}

} // namespace
