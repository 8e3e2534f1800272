#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "videotest.h"

namespace {

// A bitmap with its pixels widened to 32 bits for comparing, kept inside guard bands.
struct test_bitmap
{
	std::vector<uint32_t> store;
	bitmap *bm;
	int32_t width, height, pitch, bpp;
	static constexpr int32_t GUARD = 3;

	test_bitmap(int32_t w, int32_t h, bitmap_format format) : width(w), height(h), pitch(w + 2 * GUARD), bpp(bitmap_format_bpp(format))
	{
		store.assign(size_t(h + 2 * GUARD) * pitch, 0);
		bm = bitmap_wrap(byte_at(GUARD * pitch + GUARD), w, h, pitch, format);
	}
	~test_bitmap() { bitmap_free(bm); }
	uint8_t *byte_at(size_t i) { return reinterpret_cast<uint8_t *>(store.data()) + i * (bpp / 8); }
	uint32_t mask() const { return bpp == 32 ? 0xffffffffu : (1u << bpp) - 1; }
	// pixel i counted from the guard band's start
	uint32_t raw(size_t i)
	{
		uint8_t *p = byte_at(i);
		return bpp == 8 ? *p : bpp == 16 ? *reinterpret_cast<uint16_t *>(p) : *reinterpret_cast<uint32_t *>(p);
	}
	void set_raw(size_t i, uint32_t v)
	{
		uint8_t *p = byte_at(i);
		if (bpp == 8) *p = uint8_t(v);
		else if (bpp == 16) *reinterpret_cast<uint16_t *>(p) = uint16_t(v);
		else *reinterpret_cast<uint32_t *>(p) = v;
	}
	size_t index(int32_t x, int32_t y) const { return size_t(y + GUARD) * pitch + x + GUARD; }
	uint32_t get(int32_t x, int32_t y) { return raw(index(x, y)); }
	void set(int32_t x, int32_t y, uint32_t v) { set_raw(index(x, y), v); }
	void fill(test_random &rng, uint32_t range)
	{
		for (size_t i = 0; i < store.size(); i++)
			set_raw(i, range ? rng.below(range) : rng.next());
	}
	std::vector<uint32_t> all()
	{
		std::vector<uint32_t> v;
		for (size_t i = 0; i < store.size(); i++)
			v.push_back(raw(i));
		return v;
	}
};

class CopyTest : public ::testing::Test
{
protected:
	test_machine tm;
	std::vector<uint32_t> pens;
	bitmap *saved_priority_map = nullptr;

	void SetUp() override
	{
		tm.start_core();
		drawgfx_start(&tm.machine);
		saved_priority_map = priority_map;
		tm.config.total_colors = 512;
		pens.resize(512);
		for (uint32_t i = 0; i < pens.size(); i++)
			pens[i] = (i * 2654435761u) >> 8;
		tm.machine.pen_table = pens.data();
	}
	void TearDown() override { priority_map = saved_priority_map; }
};

// The copy rules pixel by pixel: the mode table of copybitmap (mapped) or of the remap.
std::vector<uint32_t> ref_copy(test_bitmap &dest, test_bitmap &src, const std::vector<uint32_t> &pens, bool remap,
                               int flipx, int flipy, int sx, int sy, const rectangle *clip, int mode, int key)
{
	test_bitmap &d = dest;
	std::vector<uint32_t> out = d.all();
	if (!remap)
	{
		if (mode == TRANS_OPAQUE) mode = TRANS_OPAQUE_RAW;
		else if (mode == TRANS_PEN) mode = TRANS_PEN_RAW;
		else if (mode == TRANS_COLOR) { mode = TRANS_PEN_RAW; key = int(pens[key]); }
	}
	if (mode != TRANS_OPAQUE && mode != TRANS_OPAQUE_RAW && mode != TRANS_PEN_RAW && mode != TRANS_BLEND && mode != TRANS_BLEND_RAW)
		return out;
	for (int32_t y = 0; y < d.height; y++)
		for (int32_t x = 0; x < d.width; x++)
		{
			if (x < sx || x >= sx + src.width || y < sy || y >= sy + src.height)
				continue;
			if (clip && (x < clip->min_x || x > clip->max_x || y < clip->min_y || y > clip->max_y))
				continue;
			uint32_t s = src.get(flipx ? src.width - 1 - (x - sx) : x - sx, flipy ? src.height - 1 - (y - sy) : y - sy);
			uint32_t &o = out[d.index(x, y)];
			switch (mode)
			{
				case TRANS_OPAQUE: o = pens[s] & d.mask(); break;
				case TRANS_OPAQUE_RAW: o = s; break;
				case TRANS_PEN_RAW: if (s != uint32_t(key)) o = s; break;
				case TRANS_BLEND: o = pens[o | (s << key)] & d.mask(); break;
				case TRANS_BLEND_RAW: o = (o | (s << key)) & d.mask(); break;
			}
		}
	return out;
}

TEST_F(CopyTest, CopiesMatchTheReference)
{
	test_random rng(77);
	int mismatches = 0;
	for (bitmap_format format : { BITMAP_FORMAT_INDEXED8, BITMAP_FORMAT_INDEXED16, BITMAP_FORMAT_RGB32 })
		for (int remap = 0; remap < 2; remap++)
			for (int mode = 0; mode <= 13; mode++)
				for (int n = 0; n < 60; n++)
				{
					test_bitmap dest(20, 14, format), src(1 + rng.below(24), 1 + rng.below(16), format);
					bool blend = mode == TRANS_BLEND || mode == TRANS_BLEND_RAW;
					int key = blend ? int(rng.below(4)) : int(rng.below(8));
					// values that keep the remap's indexes inside the palette, and word runs of the key
					uint32_t range = (blend && format == BITMAP_FORMAT_INDEXED8) ? 16 : blend || remap || mode == TRANS_OPAQUE ? 32 : 8;
					dest.fill(rng, blend ? 16 : 0);
					src.fill(rng, range);
					int flipx = int(rng.below(2)), flipy = int(rng.below(2));
					int sx = int(rng.below(30)) - 8, sy = int(rng.below(20)) - 6;
					rectangle clip = { int32_t(rng.below(8)), int32_t(6 + rng.below(20)), int32_t(rng.below(5)), int32_t(4 + rng.below(12)) };
					const rectangle *cliprect = rng.below(2) ? &clip : nullptr;
					std::vector<uint32_t> expected = ref_copy(dest, src, pens, remap != 0, flipx, flipy, sx, sy, cliprect, mode, key);
					if (remap)
						copybitmap_remap(dest.bm, src.bm, flipx, flipy, sx, sy, cliprect, mode, key);
					else
						copybitmap(dest.bm, src.bm, flipx, flipy, sx, sy, cliprect, mode, key);
					if (dest.all() != expected && ++mismatches <= 5)
						ADD_FAILURE() << "format " << format << " remap " << remap << " mode " << mode << " case " << n;
				}
	EXPECT_EQ(mismatches, 0);
}

TEST_F(CopyTest, CopyValues)
{
	// a 16 x 16 source at x = -4 flipped in x: columns 0-11 from source columns 11 down to 0
	test_bitmap dest(16, 1, BITMAP_FORMAT_INDEXED8), src(16, 16, BITMAP_FORMAT_INDEXED8);
	for (int x = 0; x < 16; x++)
		src.set(x, 0, uint32_t(x));
	copybitmap(dest.bm, src.bm, 1, 0, -4, 0, nullptr, TRANS_OPAQUE, 0);
	for (int x = 0; x < 12; x++)
		EXPECT_EQ(dest.get(x, 0), uint32_t(11 - x)) << x;
	EXPECT_EQ(dest.get(12, 0), 0u);

	// the OR blend shifts the source by the key
	dest.set(0, 0, 0x03);
	src.set(15, 0, 0x02);
	copybitmap(dest.bm, src.bm, 0, 0, -15, 0, nullptr, TRANS_BLEND_RAW, 4);
	EXPECT_EQ(dest.get(0, 0), 0x23u);

	// copybitmap keeps pens, the remap looks them up; TRANS_COLOR keys the colour's pen
	test_bitmap d16(2, 1, BITMAP_FORMAT_INDEXED16), s16(2, 1, BITMAP_FORMAT_INDEXED16);
	s16.set(0, 0, 7);
	s16.set(1, 0, pens[3] & 0xffff);
	pens[3] &= 0xffff;
	copybitmap(d16.bm, s16.bm, 0, 0, 0, 0, nullptr, TRANS_OPAQUE, 0);
	EXPECT_EQ(d16.get(0, 0), 7u);
	copybitmap_remap(d16.bm, s16.bm, 0, 0, 0, 0, nullptr, TRANS_OPAQUE, 0);
	EXPECT_EQ(d16.get(0, 0), pens[7] & 0xffff);
	d16.set(1, 0, 0x1234);
	copybitmap(d16.bm, s16.bm, 0, 0, 0, 0, nullptr, TRANS_COLOR, 3);
	EXPECT_EQ(d16.get(0, 0), 7u);
	EXPECT_EQ(d16.get(1, 0), 0x1234u);
	copybitmap_remap(d16.bm, s16.bm, 0, 0, 0, 0, nullptr, TRANS_PEN, 0);
	EXPECT_EQ(d16.get(0, 0), 7u) << "the remap has no TRANS_PEN";

	// a source of another pixel size is not misread
	test_bitmap d32(2, 1, BITMAP_FORMAT_RGB32);
	d32.set(0, 0, 0x99);
	copybitmap(d32.bm, s16.bm, 0, 0, 0, 0, nullptr, TRANS_OPAQUE, 0);
	EXPECT_EQ(d32.get(0, 0), 0x99u);
}

// A layer scrolled by one value per axis shows source pixel ((x - sx) mod W, (y - sy) mod H).
TEST_F(CopyTest, ScrolledLayerWraps)
{
	test_random rng(5);
	test_bitmap src(32, 16, BITMAP_FORMAT_INDEXED16);
	src.fill(rng, 0x10000);
	const int scrolls[][2] = { { 0, 0 }, { 3, 5 }, { -32, -16 }, { -40, 100 }, { 31, -1 } };
	for (const auto &s : scrolls)
	{
		test_bitmap dest(32, 16, BITMAP_FORMAT_INDEXED16);
		int rowscroll = s[0], colscroll = s[1];
		copyscrollbitmap(dest.bm, src.bm, 1, &rowscroll, 1, &colscroll, nullptr, TRANS_OPAQUE, 0);
		bool same = true;
		for (int y = 0; y < 16; y++)
			for (int x = 0; x < 32; x++)
				same = same && dest.get(x, y) == src.get(((x - s[0]) % 32 + 32) % 32, ((y - s[1]) % 16 + 16) % 16);
		EXPECT_TRUE(same) << s[0] << "," << s[1];
	}

	// row scroll only, two values of -8 on a 256-wide source: one run, shown from column 8
	test_bitmap wide(256, 4, BITMAP_FORMAT_INDEXED8), dest(256, 4, BITMAP_FORMAT_INDEXED8);
	for (int x = 0; x < 256; x++)
		for (int y = 0; y < 4; y++)
			wide.set(x, y, uint32_t(x));
	const int rows[2] = { -8, -8 };
	copyscrollbitmap(dest.bm, wide.bm, 2, rows, 0, nullptr, nullptr, TRANS_OPAQUE, 0);
	EXPECT_EQ(dest.get(0, 3), 8u);
	EXPECT_EQ(dest.get(247, 0), 255u);
	EXPECT_EQ(dest.get(248, 2), 0u);

	// column scroll (3, 3, 5) on 96 columns: 0-63 down by 3, 64-95 by 5
	test_bitmap cols(96, 8, BITMAP_FORMAT_INDEXED8), cdest(96, 8, BITMAP_FORMAT_INDEXED8);
	for (int y = 0; y < 8; y++)
		for (int x = 0; x < 96; x++)
			cols.set(x, y, uint32_t(y));
	const int colvalues[3] = { 3, 3, 5 };
	copyscrollbitmap(cdest.bm, cols.bm, 0, nullptr, 3, colvalues, nullptr, TRANS_OPAQUE, 0);
	EXPECT_EQ(cdest.get(0, 3), 0u);
	EXPECT_EQ(cdest.get(63, 2), 7u);
	EXPECT_EQ(cdest.get(64, 5), 0u);
	EXPECT_EQ(cdest.get(95, 4), 7u);

	// three column values on 100 columns: bands of 33, column 99 left alone
	test_bitmap c100(100, 2, BITMAP_FORMAT_INDEXED8), d100(100, 2, BITMAP_FORMAT_INDEXED8);
	for (int x = 0; x < 100; x++)
		c100.set(x, 0, 1), c100.set(x, 1, 1);
	const int zeros[3] = { 0, 0, 0 };
	copyscrollbitmap(d100.bm, c100.bm, 0, nullptr, 3, zeros, nullptr, TRANS_OPAQUE, 0);
	EXPECT_EQ(d100.get(98, 0), 1u);
	EXPECT_EQ(d100.get(99, 0), 0u);

	// several row and several column values: nothing
	test_bitmap none(32, 16, BITMAP_FORMAT_INDEXED16);
	const int two[2] = { 1, 2 };
	copyscrollbitmap(none.bm, src.bm, 2, two, 2, two, nullptr, TRANS_OPAQUE, 0);
	EXPECT_EQ(none.get(5, 5), 0u);
}

TEST_F(CopyTest, ScanLines)
{
	test_bitmap dest(8, 2, BITMAP_FORMAT_INDEXED8);
	const uint8_t row[4] = { 5, 1, 5, 2 };
	for (int transparent : { 0x100, -1 })
	{
		dest.fill(*std::make_unique<test_random>(1), 1);
		draw_scanline8(dest.bm, 1, 1, 4, row, nullptr, transparent);
		EXPECT_EQ(dest.get(1, 1), 5u);
		EXPECT_EQ(dest.get(3, 1), 5u);
	}
	dest.set(1, 1, 0x77);
	draw_scanline8(dest.bm, 1, 1, 4, row, nullptr, 5);
	EXPECT_EQ(dest.get(1, 1), 0x77u);
	EXPECT_EQ(dest.get(2, 1), 1u);

	// through pens, truncated; the priority map gets a plain store
	uint8_t primap[16];
	memset(primap, 0x11, sizeof(primap));
	priority_map = bitmap_wrap(primap, 8, 2, 8, BITMAP_FORMAT_INDEXED8);
	const uint32_t rowpens[6] = { 0, 0x101, 0x202, 0x303, 0x404, 0x505 };
	pdraw_scanline8(dest.bm, 0, 0, 4, row, rowpens, 5, 2);
	EXPECT_EQ(dest.get(1, 0), 0x01u);
	EXPECT_EQ(primap[1], 0x02);
	EXPECT_EQ(primap[0], 0x11) << "a skipped pixel is not marked";
	bitmap_free(priority_map);

	test_bitmap d32(4, 1, BITMAP_FORMAT_RGB32);
	const uint32_t wide[2] = { 0xffffffff, 0x12345678 };
	draw_scanline32(d32.bm, 0, 0, 2, wide, nullptr, -1);
	uint8_t narrow[2];
	uint16_t mid[2];
	extract_scanline8(d32.bm, 0, 0, 2, narrow);
	extract_scanline16(d32.bm, 0, 0, 2, mid);
	EXPECT_EQ(narrow[1], 0x78);
	EXPECT_EQ(mid[0], 0xffff);
	uint32_t back[2];
	extract_scanline32(dest.bm, 1, 0, 2, back);
	EXPECT_EQ(back[0], 0x01u);
}

/***************************************************************************
    ROTATE AND ZOOM
***************************************************************************/

// Every destination pixel's source position from its own coordinates.
std::vector<uint32_t> ref_roz(test_bitmap &dest, std::vector<uint8_t> *pri, uint8_t *pribase, test_bitmap &src,
                              uint32_t startx, uint32_t starty, int incxx, int incxy, int incyx, int incyy, int wrap,
                              const rectangle &area, bool keyed, uint32_t key, int priority)
{
	std::vector<uint32_t> out = dest.all();
	for (int32_t y = area.min_y; y <= area.max_y; y++)
		for (int32_t x = area.min_x; x <= area.max_x; x++)
		{
			uint32_t cx = startx + uint32_t(x) * uint32_t(incxx) + uint32_t(y) * uint32_t(incyx);
			uint32_t cy = starty + uint32_t(x) * uint32_t(incxy) + uint32_t(y) * uint32_t(incyy);
			int32_t col, row;
			if (wrap)
			{
				col = int32_t((cx >> 16) & uint32_t(src.width - 1));
				row = int32_t((cy >> 16) & uint32_t(src.height - 1));
			}
			else
			{
				if ((cx >> 16) >= uint32_t(src.width) || (cy >> 16) >= uint32_t(src.height))
					continue;
				col = int32_t(cx >> 16);
				row = int32_t(cy >> 16);
			}
			uint32_t s = src.get(col, row);
			if (keyed && s == key)
				continue;
			out[dest.index(x, y)] = s;
			if (priority != 0 && pri)
				(*pri)[size_t(pribase - pri->data()) + size_t(y) * dest.width + x] |= uint8_t(priority);
		}
	return out;
}

TEST_F(CopyTest, RotateZoomMatchesTheReference)
{
	test_random rng(99);
	int mismatches = 0;
	for (bitmap_format format : { BITMAP_FORMAT_INDEXED8, BITMAP_FORMAT_INDEXED16, BITMAP_FORMAT_RGB32 })
		for (int wrap = 0; wrap < 2; wrap++)
			for (int n = 0; n < 400; n++)
			{
				test_bitmap dest(24, 12, format), src(wrap ? 8 << rng.below(2) : 3 + rng.below(14), wrap ? 4 << rng.below(2) : 3 + rng.below(10), format);
				dest.fill(rng, 0);
				src.fill(rng, 4);
				int kind = int(rng.below(4));   // rotated, zoomed across, unzoomed across, any
				auto inc = [&](int32_t around) { return around + int32_t(rng.below(0x20000)) - 0x10000; };
				int incxx = kind == 2 ? 0x10000 : inc(0x10000), incyy = inc(0x10000);
				int incxy = kind == 0 ? inc(0) : 0, incyx = kind == 0 ? inc(0) : 0;
				if (kind == 3)
				{
					incxx = int(rng.next());
					incxy = int(rng.next());
				}
				uint32_t startx = uint32_t(int32_t(rng.below(40 << 16)) - (16 << 16));
				uint32_t starty = uint32_t(int32_t(rng.below(30 << 16)) - (10 << 16));
				int mode = rng.below(4) == 0 ? TRANS_OPAQUE : TRANS_PEN;
				uint32_t key = rng.below(4);
				int priority = rng.below(2) ? 0 : 0x10;
				// clips that reach past the destination are cut at its edges
				rectangle clip = { int32_t(rng.below(10)) - 3, int32_t(10 + rng.below(20)), int32_t(rng.below(6)) - 2, int32_t(5 + rng.below(12)) };
				rectangle area = { std::max(clip.min_x, 0), std::min(clip.max_x, 23), std::max(clip.min_y, 0), std::min(clip.max_y, 11) };
				std::vector<uint8_t> pribuf(24 * 12), refpri;
				for (uint8_t &b : pribuf)
					b = uint8_t(rng.below(8));
				refpri = pribuf;
				priority_map = bitmap_wrap(pribuf.data(), 24, 12, 24, BITMAP_FORMAT_INDEXED8);
				std::vector<uint32_t> expected = ref_roz(dest, &refpri, refpri.data(), src, startx, starty, incxx, incxy, incyx, incyy, wrap,
				                                         area, mode == TRANS_PEN, key, priority);
				copyrozbitmap(dest.bm, src.bm, startx, starty, incxx, incxy, incyx, incyy, wrap, &clip, mode, int(key), priority);
				bitmap_free(priority_map);
				priority_map = nullptr;
				if ((dest.all() != expected || pribuf != refpri) && ++mismatches <= 5)
					ADD_FAILURE() << "format " << format << " wrap " << wrap << " kind " << kind << " case " << n;
			}
	EXPECT_EQ(mismatches, 0);
}

TEST_F(CopyTest, RotateZoomValues)
{
	test_bitmap src(4, 1, BITMAP_FORMAT_INDEXED8);
	for (int x = 0; x < 4; x++)
		src.set(x, 0, uint32_t(x + 1));
	struct roz_case { uint32_t startx; int incxx; std::vector<uint32_t> row; };
	const roz_case cases[] = {
		{ uint32_t(-3 * 0x10000), 0x10000, { 0, 0, 0, 1, 2, 3, 4, 0 } },
		{ 4u << 16, 0x10000, { 0, 0, 0, 0, 0, 0, 0, 0 } },
		{ 0, 0x8000, { 1, 1, 2, 2, 3, 3, 4, 4 } },
		{ 0, 0x20000, { 1, 3, 0, 0, 0, 0, 0, 0 } },
	};
	for (const roz_case &c : cases)
	{
		test_bitmap dest(8, 1, BITMAP_FORMAT_INDEXED8);
		copyrozbitmap(dest.bm, src.bm, c.startx, 0, c.incxx, 0, 0, 0x10000, 0, nullptr, TRANS_OPAQUE, 0, 0);
		std::vector<uint32_t> row;
		for (int x = 0; x < 8; x++)
			row.push_back(dest.get(x, 0));
		EXPECT_EQ(row, c.row) << c.startx << " " << c.incxx;
	}

	// wraparound from 0xffff0000 starts at the last column; opaque copies 0xffffffff
	test_bitmap big(256, 256, BITMAP_FORMAT_RGB32), d32(2, 1, BITMAP_FORMAT_RGB32);
	big.set(255, 0, 0xffffffff);
	copyrozbitmap(d32.bm, big.bm, 0xffff0000u, 0, 0x10000, 0, 0, 0x10000, 1, nullptr, TRANS_OPAQUE, 0, 0);
	EXPECT_EQ(d32.get(0, 0), 0xffffffffu);

	// unsupported modes draw nothing
	test_bitmap dest(8, 1, BITMAP_FORMAT_INDEXED8);
	copyrozbitmap(dest.bm, src.bm, 0, 0, 0x10000, 0, 0, 0x10000, 0, nullptr, TRANS_PENS, 0, 0);
	EXPECT_EQ(dest.get(0, 0), 0u);
	// TRANS_COLOR keys the pen of the colour
	pens[2] = 3;
	copyrozbitmap(dest.bm, src.bm, 0, 0, 0x10000, 0, 0, 0x10000, 0, nullptr, TRANS_COLOR, 2, 0);
	EXPECT_EQ(dest.get(1, 0), 2u);
	EXPECT_EQ(dest.get(2, 0), 0u);
}

} // namespace
