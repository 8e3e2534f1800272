// Render utilities: ARGB resampling (box filter when shrinking, bilinear otherwise),
// Cohen-Sutherland line clipping, quad clipping with texture coordinates, and artwork
// PNG loading.
#include "rendutil.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "bitmap.h"
#include "fileio.h"
#include "kivo.h"
#include "png.h"

namespace {

struct color_factors
{
	uint32_t a, r, g, b;
};

// Modulates a filtered pixel by the factors and blends it over the destination when
// alpha is below 1.0.
inline uint32_t modulate_store(uint32_t fa, uint32_t fr, uint32_t fg, uint32_t fb, const color_factors &f, uint32_t dest)
{
	uint32_t a = (fa * f.a) >> 8;
	uint32_t r = (fr * f.r) >> 8;
	uint32_t g = (fg * f.g) >> 8;
	uint32_t b = (fb * f.b) >> 8;
	if (f.a <= 255)
	{
		uint32_t inv = 256 - f.a;
		a += (((dest >> 24) & 0xff) * inv) >> 8;
		r += (((dest >> 16) & 0xff) * inv) >> 8;
		g += (((dest >> 8) & 0xff) * inv) >> 8;
		b += ((dest & 0xff) * inv) >> 8;
	}
	return ((a & 0xff) << 24) | ((r & 0xff) << 16) | ((g & 0xff) << 8) | (b & 0xff);
}

void resample_box(uint32_t *dest, int32_t drowpixels, int32_t dwidth, int32_t dheight, const bitmap *source,
                  int32_t sx0, int32_t sy0, uint32_t dx, uint32_t dy, const color_factors &f)
{
	uint64_t area = uint64_t(dx) * dy;
	for (int32_t i = 0; i < dheight; i++)
	{
		uint32_t ystart = uint32_t(i) * dy, yend = ystart + dy;
		uint32_t *drow = dest + intptr_t(i) * drowpixels;
		for (int32_t j = 0; j < dwidth; j++)
		{
			uint32_t xstart = uint32_t(j) * dx, xend = xstart + dx;
			uint64_t sa = 0, sr = 0, sg = 0, sb = 0;
			for (uint32_t y = ystart >> 12; (y << 12) < yend; y++)
			{
				uint32_t ytop = std::max(ystart, y << 12), ybot = std::min(yend, (y + 1) << 12);
				uint32_t ycover = ybot - ytop;
				const uint32_t *srow = BITMAP_ADDR32(source, sy0 + int32_t(y), sx0);
				for (uint32_t x = xstart >> 12; (x << 12) < xend; x++)
				{
					uint32_t xl = std::max(xstart, x << 12), xr = std::min(xend, (x + 1) << 12);
					uint64_t w = uint64_t(xr - xl) * ycover;
					uint32_t pix = srow[x];
					sa += w * (pix >> 24);
					sr += w * ((pix >> 16) & 0xff);
					sg += w * ((pix >> 8) & 0xff);
					sb += w * (pix & 0xff);
				}
			}
			drow[j] = modulate_store(uint32_t(sa / area), uint32_t(sr / area), uint32_t(sg / area), uint32_t(sb / area), f, drow[j]);
		}
	}
}

// Two channels of a pixel (blue and red, or green and alpha) in the low bits of the two
// 32-bit halves: weights up to 4096 x 4096 times 255 stay inside a half.
inline uint64_t spread_low(uint32_t p) { return (p & 0xff) | (uint64_t(p & 0xff0000) << 16); }
inline uint64_t spread_high(uint32_t p) { return ((p >> 8) & 0xff) | (uint64_t(p & 0xff000000) << 8); }

void resample_bilinear(uint32_t *dest, int32_t drowpixels, int32_t dwidth, int32_t dheight, const bitmap *source,
                       int32_t sx0, int32_t sy0, int32_t swidth, int32_t sheight, uint32_t dx, uint32_t dy, const color_factors &f)
{
	for (int32_t i = 0; i < dheight; i++)
	{
		int64_t y = int64_t(dy / 2) + int64_t(i) * dy - 2048;
		int32_t yi = int32_t(y >> 12);
		uint32_t fy = uint32_t(y & 0xfff);
		const uint32_t *row0 = (yi >= 0 && yi < sheight) ? BITMAP_ADDR32(source, sy0 + yi, sx0) : nullptr;
		const uint32_t *row1 = (yi + 1 >= 0 && yi + 1 < sheight) ? BITMAP_ADDR32(source, sy0 + yi + 1, sx0) : nullptr;
		uint32_t *drow = dest + intptr_t(i) * drowpixels;
		bool bothrows = (row0 != nullptr && row1 != nullptr);
		bool plain = (f.a == 256 && f.r == 256 && f.g == 256 && f.b == 256);
		int64_t x = int64_t(dx / 2) - 2048;
		for (int32_t j = 0; j < dwidth; j++, x += dx)
		{
			int32_t xi = int32_t(x >> 12);
			uint32_t fx = uint32_t(x & 0xfff);
			uint32_t p00, p01, p10, p11;
			if (bothrows && xi >= 0 && xi + 1 < swidth)
			{
				p00 = row0[xi];
				p01 = row0[xi + 1];
				p10 = row1[xi];
				p11 = row1[xi + 1];
			}
			else
			{
				// neighbours outside the source count as transparent black
				bool in0 = (xi >= 0 && xi < swidth), in1 = (xi + 1 >= 0 && xi + 1 < swidth);
				p00 = (row0 != nullptr && in0) ? row0[xi] : 0;
				p01 = (row0 != nullptr && in1) ? row0[xi + 1] : 0;
				p10 = (row1 != nullptr && in0) ? row1[xi] : 0;
				p11 = (row1 != nullptr && in1) ? row1[xi + 1] : 0;
			}
			uint64_t w00 = (4096 - fx) * (4096 - fy), w01 = fx * (4096 - fy), w10 = (4096 - fx) * fy, w11 = fx * fy;
			uint64_t low = spread_low(p00) * w00 + spread_low(p01) * w01 + spread_low(p10) * w10 + spread_low(p11) * w11;
			uint64_t high = spread_high(p00) * w00 + spread_high(p01) * w01 + spread_high(p10) * w10 + spread_high(p11) * w11;
			uint32_t a = uint32_t(high >> 56), g = uint32_t(high >> 24) & 0xff;
			uint32_t r = uint32_t(low >> 56), b = uint32_t(low >> 24) & 0xff;
			// at colour 1.0 the modulation keeps every channel as it is
			drow[j] = plain ? ((a << 24) | (r << 16) | (g << 8) | b) : modulate_store(a, r, g, b, f, drow[j]);
		}
	}
}

// Outcode of a point: bit 0 below, bit 1 above, bit 2 right, bit 3 left.
inline int outcode(float x, float y, const render_bounds *clip)
{
	int code = 0;
	if (y > clip->y1)
		code |= 1;
	else if (y < clip->y0)
		code |= 2;
	if (x > clip->x1)
		code |= 4;
	else if (x < clip->x0)
		code |= 8;
	return code;
}

inline void move_toward(render_texuv &from, const render_texuv &to, float f)
{
	from.u += f * (to.u - from.u);
	from.v += f * (to.v - from.v);
}

} // namespace

void resample_argb_bitmap(uint32_t *dest, int32_t drowpixels, int32_t dwidth, int32_t dheight, const bitmap *source, const rectangle *sbounds, const render_color *color)
{
	if (dwidth <= 0 || dheight <= 0 || source == nullptr)
		return;

	// the source area, kept inside the bitmap
	int32_t sx0 = 0, sy0 = 0, sx1 = source->width, sy1 = source->height;
	if (sbounds != nullptr)
	{
		sx0 = std::max(sbounds->min_x, 0);
		sy0 = std::max(sbounds->min_y, 0);
		sx1 = std::min(sbounds->max_x, source->width);
		sy1 = std::min(sbounds->max_y, source->height);
	}
	int32_t swidth = sx1 - sx0, sheight = sy1 - sy0;
	if (swidth <= 0 || sheight <= 0)
		return;

	uint32_t dx = uint32_t((uint64_t(swidth) << 12) / uint32_t(dwidth));
	uint32_t dy = uint32_t((uint64_t(sheight) << 12) / uint32_t(dheight));

	color_factors f;
	f.a = uint32_t(double(color->a) * 256.0);
	f.r = uint32_t(double(color->a) * double(color->r) * 256.0);
	f.g = uint32_t(double(color->a) * double(color->g) * 256.0);
	f.b = uint32_t(double(color->a) * double(color->b) * 256.0);

	if (dx > 4096 || dy > 4096)
	{
		// a destination more than 4096 times the source's size in one direction
		// leaves a step of 0: there is no area to average over
		if (dx == 0 || dy == 0)
			return;
		resample_box(dest, drowpixels, dwidth, dheight, source, sx0, sy0, dx, dy, f);
	}
	else
		resample_bilinear(dest, drowpixels, dwidth, dheight, source, sx0, sy0, swidth, sheight, dx, dy, f);
}

int clip_line_to_rect(render_bounds *bounds, const render_bounds *clip)
{
	float &ax = bounds->x0, &ay = bounds->y0, &bx = bounds->x1, &by = bounds->y1;
	int code0 = outcode(ax, ay, clip);
	int code1 = outcode(bx, by, clip);
	for (;;)
	{
		if ((code0 | code1) == 0)
			return 0;
		if (code0 & code1)
			return 1;

		bool first = (code0 != 0);
		int code = first ? code0 : code1;
		float x, y;
		if (code & 1)
		{
			y = clip->y1;
			x = ax + (bx - ax) * (clip->y1 - ay) / (by - ay);
		}
		else if (code & 2)
		{
			y = clip->y0;
			x = ax + (bx - ax) * (clip->y0 - ay) / (by - ay);
		}
		else if (code & 4)
		{
			x = clip->x1;
			y = ay + (by - ay) * (clip->x1 - ax) / (bx - ax);
		}
		else
		{
			x = clip->x0;
			y = ay + (by - ay) * (clip->x0 - ax) / (bx - ax);
		}
		if (first)
		{
			ax = x;
			ay = y;
			code0 = outcode(ax, ay, clip);
		}
		else
		{
			bx = x;
			by = y;
			code1 = outcode(bx, by, clip);
		}
	}
}

int clip_quad_to_rect(render_bounds *bounds, const render_bounds *clip, render_quad_texuv *texcoords)
{
	if (bounds->y1 < clip->y0 || bounds->y0 > clip->y1 || bounds->x1 < clip->x0 || bounds->x0 > clip->x1)
		return 1;

	if (bounds->y0 < clip->y0)
	{
		float f = (clip->y0 - bounds->y0) / (bounds->y1 - bounds->y0);
		bounds->y0 = clip->y0;
		if (texcoords != nullptr)
		{
			move_toward(texcoords->tl, texcoords->bl, f);
			move_toward(texcoords->tr, texcoords->br, f);
		}
	}
	if (bounds->y1 > clip->y1)
	{
		float f = (bounds->y1 - clip->y1) / (bounds->y1 - bounds->y0);
		bounds->y1 = clip->y1;
		if (texcoords != nullptr)
		{
			move_toward(texcoords->bl, texcoords->tl, f);
			move_toward(texcoords->br, texcoords->tr, f);
		}
	}
	if (bounds->x0 < clip->x0)
	{
		float f = (clip->x0 - bounds->x0) / (bounds->x1 - bounds->x0);
		bounds->x0 = clip->x0;
		if (texcoords != nullptr)
		{
			move_toward(texcoords->tl, texcoords->tr, f);
			move_toward(texcoords->bl, texcoords->br, f);
		}
	}
	if (bounds->x1 > clip->x1)
	{
		float f = (bounds->x1 - clip->x1) / (bounds->x1 - bounds->x0);
		bounds->x1 = clip->x1;
		if (texcoords != nullptr)
		{
			move_toward(texcoords->tr, texcoords->tl, f);
			move_toward(texcoords->br, texcoords->bl, f);
		}
	}
	return 0;
}

bitmap *render_load_png(const char *dirname, const char *filename, bitmap *alphadest, int *hasalpha)
{
	if (filename == nullptr || filename[0] == 0)
		return nullptr;
	std::string name = (dirname != nullptr) ? std::string(dirname) + "/" + filename : std::string(filename);

	fileio_file *file;
	if (fileio_open("artpath", name.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
		return nullptr;
	png_info png = {};
	core_file *core = fileio_core_file(file);
	png_error error = (core != nullptr) ? png_read_file(core, &png) : PNGERR_FILE_ERROR;
	fileio_close(file);
	if (error != PNGERR_NONE)
		return nullptr;

	if (png.bit_depth > 8)
	{
		logerror("%s: Unsupported bit depth %d (8 bit max)\n", filename, png.bit_depth);
		png_free(&png);
		return nullptr;
	}
	if (png.interlace_method != 0)
	{
		logerror("%s: Interlace unsupported\n", filename);
		png_free(&png);
		return nullptr;
	}
	if (png.color_type != 0 && png.color_type != 2 && png.color_type != 3 && png.color_type != 6)
	{
		logerror("%s: Unsupported color type %d\n", filename, png.color_type);
		png_free(&png);
		return nullptr;
	}
	if (png_expand_buffer_8bit(&png) != PNGERR_NONE)
	{
		png_free(&png);
		return nullptr;
	}

	int32_t width = int32_t(png.width), height = int32_t(png.height);
	bitmap *bm = alphadest;
	if (bm != nullptr)
	{
		if (bm->width != width || bm->height != height || bm->bpp != 32)
		{
			png_free(&png);
			return nullptr;
		}
	}
	else
	{
		bm = bitmap_alloc(width, height, BITMAP_FORMAT_ARGB32);
		if (bm == nullptr)
		{
			png_free(&png);
			return nullptr;
		}
	}

	// the palette entry of an index; indexes beyond the palette are black
	auto palette_rgb = [&png](uint32_t index, uint32_t &r, uint32_t &g, uint32_t &b) {
		if (index < png.num_palette && png.palette != nullptr)
		{
			r = png.palette[index * 3];
			g = png.palette[index * 3 + 1];
			b = png.palette[index * 3 + 2];
		}
		else
			r = g = b = 0;
	};

	int anyalpha = 0;
	int samples = (png.color_type == 2) ? 3 : (png.color_type == 6) ? 4 : 1;
	const uint8_t *src = png.image;
	for (int32_t y = 0; y < height; y++)
	{
		uint32_t *dst = BITMAP_ADDR32(bm, y, 0);
		for (int32_t x = 0; x < width; x++, src += samples)
		{
			uint32_t r, g, b, a = 255;
			switch (png.color_type)
			{
				case 0:
					r = g = b = src[0];
					break;
				case 3:
					palette_rgb(src[0], r, g, b);
					if (src[0] < png.num_trans && png.trans != nullptr)
						a = png.trans[src[0]];
					break;
				default:
					r = src[0];
					g = src[1];
					b = src[2];
					if (png.color_type == 6)
						a = src[3];
					break;
			}
			if (alphadest != nullptr)
			{
				a = (png.color_type == 0) ? r : (r * 222 + g * 707 + b * 71) / 1000;
				dst[x] = (dst[x] & 0x00ffffff) | (a << 24);
			}
			else
				dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
			if (a != 255)
				anyalpha = 1;
		}
	}

	if (hasalpha != nullptr)
		*hasalpha = anyalpha;
	png_free(&png);
	return bm;
}

render_bounds render_orient_bounds(render_bounds b, int orientation, bool order)
{
	if (orientation & ORIENTATION_SWAP_XY)
	{
		std::swap(b.x0, b.y0);
		std::swap(b.x1, b.y1);
	}
	if (orientation & ORIENTATION_FLIP_X)
	{
		b.x0 = 1.0f - b.x0;
		b.x1 = 1.0f - b.x1;
	}
	if (orientation & ORIENTATION_FLIP_Y)
	{
		b.y0 = 1.0f - b.y0;
		b.y1 = 1.0f - b.y1;
	}
	if (order)
	{
		if (b.x0 > b.x1)
			std::swap(b.x0, b.x1);
		if (b.y0 > b.y1)
			std::swap(b.y0, b.y1);
	}
	return b;
}
