// Bitmaps: allocation with slop, wrapping, palettes and rectangle fills.
#include "bitmap.h"

#include <cstdlib>
#include <cstring>

#include "utilpal.h"

namespace {

// Pixel blocks are addressed with 32-bit signed byte counts; larger ones are refused.
constexpr int64_t MAX_BITMAP_BYTES = INT32_MAX;

} // namespace

int bitmap_format_bpp(bitmap_format format)
{
	switch (format)
	{
		case BITMAP_FORMAT_INDEXED8:
			return 8;
		case BITMAP_FORMAT_INDEXED16:
		case BITMAP_FORMAT_RGB15:
		case BITMAP_FORMAT_YUY16:
			return 16;
		case BITMAP_FORMAT_INDEXED32:
		case BITMAP_FORMAT_RGB32:
		case BITMAP_FORMAT_ARGB32:
			return 32;
		default:
			return 0;
	}
}

bitmap *bitmap_alloc_slop(int32_t width, int32_t height, int32_t xslop, int32_t yslop, bitmap_format format)
{
	int bpp = bitmap_format_bpp(format);
	if (bpp == 0)
		return nullptr;

	// negative sizes and blocks whose byte count does not fit are refused
	if (width < 0 || height < 0 || xslop < 0 || yslop < 0)
		return nullptr;
	int64_t rowpixels = (int64_t(width) + 2 * int64_t(xslop) + 7) & ~int64_t(7);
	int64_t rows = int64_t(height) + 2 * int64_t(yslop);
	if (rowpixels > MAX_BITMAP_BYTES || rows > MAX_BITMAP_BYTES)
		return nullptr;
	int64_t bytes = rowpixels * rows * bpp / 8;
	if (bytes > MAX_BITMAP_BYTES)
		return nullptr;

	bitmap *bm = static_cast<bitmap *>(calloc(1, sizeof(bitmap)));
	if (bm == nullptr)
		return nullptr;

	// calloc of 0 bytes may give null; an empty bitmap still gets a block
	uint8_t *block = static_cast<uint8_t *>(calloc(bytes > 0 ? size_t(bytes) : 1, 1));
	if (block == nullptr)
	{
		free(bm);
		return nullptr;
	}

	bm->format = format;
	bm->width = width;
	bm->height = height;
	bm->bpp = uint8_t(bpp);
	bm->rowpixels = int32_t(rowpixels);
	bm->alloc = block;
	bm->base = block + (int64_t(yslop) * rowpixels + xslop) * bpp / 8;
	bm->palette = nullptr;
	return bm;
}

bitmap *bitmap_alloc(int32_t width, int32_t height, bitmap_format format)
{
	return bitmap_alloc_slop(width, height, 0, 0, format);
}

bitmap *bitmap_wrap(void *base, int32_t width, int32_t height, int32_t rowpixels, bitmap_format format)
{
	int bpp = bitmap_format_bpp(format);
	if (bpp == 0)
		return nullptr;

	bitmap *bm = static_cast<bitmap *>(calloc(1, sizeof(bitmap)));
	if (bm == nullptr)
		return nullptr;

	bm->alloc = nullptr;
	bm->base = base;
	bm->width = width;
	bm->height = height;
	bm->rowpixels = rowpixels;
	bm->format = format;
	bm->bpp = uint8_t(bpp);
	bm->palette = nullptr;
	return bm;
}

void bitmap_free(bitmap *bm)
{
	if (bm->palette != nullptr)
		palette_deref(bm->palette);
	free(bm->alloc);
	free(bm);
}

void bitmap_set_palette(bitmap *bm, palette_t *palette)
{
	// reference the new palette first so that re-attaching the same one keeps it alive
	if (palette != nullptr)
		palette_ref(palette);
	if (bm->palette != nullptr)
		palette_deref(bm->palette);
	bm->palette = palette;
}

void bitmap_fill(bitmap *dest, const rectangle *cliprect, uint32_t color)
{
	rectangle fill = { 0, dest->width - 1, 0, dest->height - 1 };
	if (cliprect != nullptr)
	{
		if (cliprect->min_x > fill.min_x) fill.min_x = cliprect->min_x;
		if (cliprect->max_x < fill.max_x) fill.max_x = cliprect->max_x;
		if (cliprect->min_y > fill.min_y) fill.min_y = cliprect->min_y;
		if (cliprect->max_y < fill.max_y) fill.max_y = cliprect->max_y;
	}
	if (fill.min_x > fill.max_x || fill.min_y > fill.max_y)
		return;

	int32_t count = fill.max_x - fill.min_x + 1;
	switch (dest->bpp)
	{
		case 8:
			for (int32_t y = fill.min_y; y <= fill.max_y; y++)
				memset(BITMAP_ADDR8(dest, y, fill.min_x), uint8_t(color), size_t(count));
			break;

		case 16:
		{
			uint16_t value = uint16_t(color);
			if ((value >> 8) == (value & 0xff))
			{
				for (int32_t y = fill.min_y; y <= fill.max_y; y++)
					memset(BITMAP_ADDR16(dest, y, fill.min_x), value & 0xff, size_t(count) * 2);
			}
			else
			{
				for (int32_t y = fill.min_y; y <= fill.max_y; y++)
				{
					uint16_t *dst = BITMAP_ADDR16(dest, y, fill.min_x);
					for (int32_t x = 0; x < count; x++)
						dst[x] = value;
				}
			}
			break;
		}

		case 32:
		{
			uint8_t low = uint8_t(color);
			if (color == low * 0x01010101u)
			{
				for (int32_t y = fill.min_y; y <= fill.max_y; y++)
					memset(BITMAP_ADDR32(dest, y, fill.min_x), low, size_t(count) * 4);
			}
			else
			{
				for (int32_t y = fill.min_y; y <= fill.max_y; y++)
				{
					uint32_t *dst = BITMAP_ADDR32(dest, y, fill.min_x);
					for (int32_t x = 0; x < count; x++)
						dst[x] = color;
				}
			}
			break;
		}

		default:
			break;
	}
}
