#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "bitmap.h"
#include "utilpal.h"

namespace {

const bitmap_format VALID_FORMATS[] = {
	BITMAP_FORMAT_INDEXED8, BITMAP_FORMAT_INDEXED16, BITMAP_FORMAT_INDEXED32, BITMAP_FORMAT_RGB15,
	BITMAP_FORMAT_RGB32, BITMAP_FORMAT_ARGB32, BITMAP_FORMAT_YUY16,
};

// Reads pixel (x, y) of any bitmap, slop included.
uint32_t pixel(const bitmap *bm, int x, int y)
{
	switch (bm->bpp)
	{
		case 8: return *BITMAP_ADDR8(bm, y, x);
		case 16: return *BITMAP_ADDR16(bm, y, x);
		default: return *BITMAP_ADDR32(bm, y, x);
	}
}

// Number of pixels in the whole block (slop included) that differ from zero.
int count_nonzero(const bitmap *bm, int xslop, int yslop)
{
	int count = 0;
	for (int y = -yslop; y < bm->height + yslop; y++)
		for (int x = -xslop; x < bm->rowpixels - xslop; x++)
			if (pixel(bm, x, y) != 0)
				count++;
	return count;
}

TEST(BitmapTest, FormatBitsPerPixel)
{
	const struct { int format; int bpp; } cases[] = {
		{ 0, 0 }, { 1, 8 }, { 2, 16 }, { 3, 32 }, { 4, 16 }, { 5, 32 }, { 6, 32 }, { 7, 16 }, { 8, 0 }, { -1, 0 }, { 1000, 0 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(bitmap_format_bpp(bitmap_format(c.format)), c.bpp) << "format " << c.format;
}

TEST(BitmapTest, InvalidFormatsAndSizesAreRefused)
{
	EXPECT_EQ(bitmap_alloc(16, 16, BITMAP_FORMAT_INVALID), nullptr);
	EXPECT_EQ(bitmap_alloc(16, 16, BITMAP_FORMAT_LAST), nullptr);
	EXPECT_EQ(bitmap_wrap(nullptr, 16, 16, 16, BITMAP_FORMAT_INVALID), nullptr);
	EXPECT_EQ(bitmap_wrap(nullptr, 16, 16, 16, BITMAP_FORMAT_LAST), nullptr);

	// negative sizes and byte counts that do not fit 32 bits
	EXPECT_EQ(bitmap_alloc(-1, 16, BITMAP_FORMAT_INDEXED8), nullptr);
	EXPECT_EQ(bitmap_alloc(16, -1, BITMAP_FORMAT_INDEXED8), nullptr);
	EXPECT_EQ(bitmap_alloc_slop(16, 16, -2, 0, BITMAP_FORMAT_INDEXED8), nullptr);
	EXPECT_EQ(bitmap_alloc(65536, 65536, BITMAP_FORMAT_RGB32), nullptr);
	EXPECT_EQ(bitmap_alloc(0x7fffffff, 2, BITMAP_FORMAT_INDEXED8), nullptr);
	EXPECT_EQ(bitmap_alloc_slop(0x7ffffff0, 1, 0x40000000, 0, BITMAP_FORMAT_INDEXED8), nullptr);
}

TEST(BitmapTest, RowPixelsAndBaseFollowTheSlop)
{
	const struct { int width, height, xslop, yslop, rowpixels; } cases[] = {
		{ 1, 1, 0, 0, 8 }, { 8, 1, 0, 0, 8 }, { 9, 1, 0, 0, 16 }, { 10, 4, 3, 0, 16 }, { 10, 4, 3, 2, 16 }, { 320, 240, 16, 16, 352 },
	};
	for (bitmap_format format : VALID_FORMATS)
		for (const auto &c : cases)
		{
			bitmap *bm = bitmap_alloc_slop(c.width, c.height, c.xslop, c.yslop, format);
			ASSERT_NE(bm, nullptr);
			int bytes = bitmap_format_bpp(format) / 8;
			EXPECT_EQ(bm->rowpixels, c.rowpixels);
			EXPECT_EQ(bm->width, c.width);
			EXPECT_EQ(bm->height, c.height);
			EXPECT_EQ(bm->format, format);
			EXPECT_EQ(bm->bpp, bitmap_format_bpp(format));
			EXPECT_EQ(bm->palette, nullptr);
			EXPECT_EQ(static_cast<uint8_t *>(bm->base) - static_cast<uint8_t *>(bm->alloc),
			          (c.yslop * c.rowpixels + c.xslop) * bytes);
			// every pixel, slop included, starts at zero
			EXPECT_EQ(count_nonzero(bm, c.xslop, c.yslop), 0);
			bitmap_free(bm);
		}
}

TEST(BitmapTest, DrawingMayRunIntoTheSlop)
{
	for (bitmap_format format : VALID_FORMATS)
	{
		const int xslop = 5, yslop = 3;
		bitmap *bm = bitmap_alloc_slop(7, 4, xslop, yslop, format);
		ASSERT_NE(bm, nullptr);
		// the corners of the slop area are inside the block (ASan checks the edges)
		const int corners[][2] = { { -xslop, -yslop }, { bm->rowpixels - xslop - 1, -yslop },
		                           { -xslop, bm->height + yslop - 1 }, { bm->rowpixels - xslop - 1, bm->height + yslop - 1 } };
		for (const auto &c : corners)
		{
			if (bm->bpp == 8) *BITMAP_ADDR8(bm, c[1], c[0]) = 1;
			else if (bm->bpp == 16) *BITMAP_ADDR16(bm, c[1], c[0]) = 1;
			else *BITMAP_ADDR32(bm, c[1], c[0]) = 1;
		}
		EXPECT_EQ(count_nonzero(bm, xslop, yslop), 4);

		// a fill never touches the slop
		bitmap_fill(bm, nullptr, 0xffffffff);
		EXPECT_EQ(count_nonzero(bm, xslop, yslop), 4 + 7 * 4);
		bitmap_free(bm);
	}
}

struct fill_case
{
	const char *name;
	bool use_rect;
	rectangle rect;
	int expected;   // pixels filled on a 10 x 10 bitmap
};

void PrintTo(const fill_case &c, std::ostream *os)
{
	*os << c.name;
}

class BitmapFillTest : public ::testing::TestWithParam<fill_case> {};

TEST_P(BitmapFillTest, FillsTheClippedAreaOnly)
{
	const fill_case &c = GetParam();
	for (bitmap_format format : VALID_FORMATS)
	{
		bitmap *bm = bitmap_alloc_slop(10, 10, 4, 4, format);
		ASSERT_NE(bm, nullptr);
		bitmap_fill(bm, c.use_rect ? &c.rect : nullptr, 0x5a);
		EXPECT_EQ(count_nonzero(bm, 4, 4), c.expected) << "format " << int(format);
		if (c.expected > 0 && c.use_rect)
		{
			int x0 = std::max(c.rect.min_x, 0), y0 = std::max(c.rect.min_y, 0);
			int x1 = std::min(c.rect.max_x, 9), y1 = std::min(c.rect.max_y, 9);
			EXPECT_EQ(pixel(bm, x0, y0), 0x5au);
			EXPECT_EQ(pixel(bm, x1, y1), 0x5au);
		}
		bitmap_free(bm);
	}
}

INSTANTIATE_TEST_SUITE_P(Rects, BitmapFillTest, ::testing::Values(
	fill_case{ "null", false, { 0, 0, 0, 0 }, 100 },
	fill_case{ "huge", true, { -5, 1000, -5, 1000 }, 100 },
	fill_case{ "inner", true, { 2, 4, 3, 8 }, 3 * 6 },
	fill_case{ "single", true, { 9, 9, 0, 0 }, 1 },
	fill_case{ "left_of", true, { -8, -1, 0, 9 }, 0 },
	fill_case{ "below", true, { 0, 9, 10, 20 }, 0 },
	fill_case{ "inverted_x", true, { 5, 4, 0, 9 }, 0 },
	fill_case{ "inverted_y", true, { 0, 9, 6, 2 }, 0 },
	fill_case{ "clipped_corner", true, { 7, 12, -3, 1 }, 3 * 2 }),
	[](const ::testing::TestParamInfo<fill_case> &info) { return std::string(info.param.name); });

TEST(BitmapTest, FillValuesByDepth)
{
	const struct { bitmap_format format; uint32_t value; uint32_t stored; } cases[] = {
		{ BITMAP_FORMAT_INDEXED8, 0x12345678, 0x78 },
		{ BITMAP_FORMAT_INDEXED16, 0x1234, 0x1234 },
		{ BITMAP_FORMAT_INDEXED16, 0x3434, 0x3434 },
		{ BITMAP_FORMAT_INDEXED16, 0xabcd1234, 0x1234 },
		{ BITMAP_FORMAT_RGB15, 0xffff0000, 0x0000 },
		{ BITMAP_FORMAT_INDEXED32, 0, 0 },
		{ BITMAP_FORMAT_RGB32, 0xffffffff, 0xffffffff },
		{ BITMAP_FORMAT_ARGB32, 0x00ff00ff, 0x00ff00ff },
		{ BITMAP_FORMAT_ARGB32, 0x7f7f7f7e, 0x7f7f7f7e },
	};
	for (const auto &c : cases)
	{
		bitmap *bm = bitmap_alloc_slop(13, 3, 2, 1, c.format);
		ASSERT_NE(bm, nullptr);
		bitmap_fill(bm, nullptr, 0xa5a5a5a5);   // start from something other than zero
		bitmap_fill(bm, nullptr, c.value);
		for (int y = 0; y < 3; y++)
			for (int x = 0; x < 13; x++)
				ASSERT_EQ(pixel(bm, x, y), c.stored) << "value " << std::hex << c.value;
		EXPECT_EQ(pixel(bm, -1, 0), 0u);
		EXPECT_EQ(pixel(bm, 13, 2), 0u);
		bitmap_free(bm);
	}
}

TEST(BitmapTest, WrapUsesTheCallersMemory)
{
	std::vector<uint16_t> memory(24 * 5, 0x1111);
	bitmap *bm = bitmap_wrap(memory.data(), 20, 5, 24, BITMAP_FORMAT_INDEXED16);
	ASSERT_NE(bm, nullptr);
	EXPECT_EQ(bm->alloc, nullptr);
	EXPECT_EQ(bm->base, memory.data());
	EXPECT_EQ(bm->rowpixels, 24);
	EXPECT_EQ(bm->bpp, 16);
	// no clearing on wrap; a fill stays inside the visible width
	EXPECT_EQ(memory[0], 0x1111);
	bitmap_fill(bm, nullptr, 0x2222);
	EXPECT_EQ(memory[24 + 19], 0x2222);
	EXPECT_EQ(memory[24 + 20], 0x1111);
	bitmap_free(bm);
	// the memory is still the caller's and still readable
	EXPECT_EQ(memory[0], 0x2222);
}

TEST(BitmapTest, PaletteReferences)
{
	palette_t *palette = palette_alloc(16, 1);
	ASSERT_NE(palette, nullptr);
	bitmap *a = bitmap_alloc(4, 4, BITMAP_FORMAT_INDEXED16);
	bitmap *b = bitmap_alloc(4, 4, BITMAP_FORMAT_INDEXED16);
	ASSERT_NE(a, nullptr);
	ASSERT_NE(b, nullptr);

	bitmap_set_palette(a, palette);
	bitmap_set_palette(b, palette);
	EXPECT_EQ(palette->refcount, 3);

	// the creator lets go: the bitmaps keep it alive, also when re-attached
	palette_deref(palette);
	EXPECT_EQ(palette->refcount, 2);
	bitmap_set_palette(a, palette);
	EXPECT_EQ(palette->refcount, 2);
	bitmap_set_palette(b, nullptr);
	EXPECT_EQ(b->palette, nullptr);
	EXPECT_EQ(palette->refcount, 1);
	bitmap_set_palette(a, palette);   // the only reference, attached again
	EXPECT_EQ(palette->refcount, 1);
	EXPECT_EQ(a->palette, palette);

	// freeing the last holder frees the palette (ASan reports a leak otherwise)
	bitmap_free(b);
	bitmap_free(a);
}

TEST(BitmapTest, SwitchingPalettes)
{
	palette_t *first = palette_alloc(4, 1);
	palette_t *second = palette_alloc(4, 1);
	bitmap *bm = bitmap_alloc(4, 4, BITMAP_FORMAT_INDEXED16);
	bitmap_set_palette(bm, first);
	bitmap_set_palette(bm, second);
	EXPECT_EQ(first->refcount, 1);
	EXPECT_EQ(second->refcount, 2);
	palette_deref(first);
	palette_deref(second);
	bitmap_free(bm);
}

} // namespace
