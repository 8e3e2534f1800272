// Resampling, line and quad clipping, and artwork PNG loading.
#include "rendertest.h"

#include "rendutil.h"

namespace {

constexpr render_color WHITE = { 1.0f, 1.0f, 1.0f, 1.0f };

uint32_t channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xff; }

TEST(Resample, SameSizeCopiesExactly)
{
	bitmap *src = bitmap_alloc(2, 2, BITMAP_FORMAT_ARGB32);
	const uint32_t pixels[4] = { 0xff102030, 0x80405060, 0x00708090, 0xffa0b0c0 };
	for (int i = 0; i < 4; i++)
		*BITMAP_ADDR32(src, i / 2, i % 2) = pixels[i];
	uint32_t dest[4] = {};
	resample_argb_bitmap(dest, 2, 2, 2, src, nullptr, &WHITE);
	for (int i = 0; i < 4; i++)
		EXPECT_EQ(dest[i], pixels[i]) << i;
	bitmap_free(src);
}

TEST(Resample, ShrinkingAveragesTheArea)
{
	bitmap *src = bitmap_alloc(4, 4, BITMAP_FORMAT_ARGB32);
	uint32_t sum[4] = {};
	for (int i = 0; i < 16; i++)
	{
		uint32_t pixel = (uint32_t(i * 16) << 24) | (uint32_t(i * 3) << 16) | (uint32_t(255 - i) << 8) | uint32_t(i * i);
		*BITMAP_ADDR32(src, i / 4, i % 4) = pixel;
		for (int c = 0; c < 4; c++)
			sum[c] += channel(pixel, 24 - 8 * c);
	}
	uint32_t dest = 0;
	resample_argb_bitmap(&dest, 1, 1, 1, src, nullptr, &WHITE);
	for (int c = 0; c < 4; c++)
		EXPECT_EQ(channel(dest, 24 - 8 * c), sum[c] / 16) << c;

	// a source rectangle picks its own area (max exclusive)
	rectangle corner = { 2, 4, 2, 4 };
	resample_argb_bitmap(&dest, 1, 1, 1, src, &corner, &WHITE);
	EXPECT_EQ(channel(dest, 0), (100u + 121 + 196 + 225) / 4);
	bitmap_free(src);
}

TEST(Resample, HalfAlphaBlendsOverTheDestination)
{
	bitmap *src = filled_bitmap(1, 1, 0xffc8a064);
	uint32_t dest = 0xff204060;
	render_color half = { 0.5f, 1.0f, 1.0f, 1.0f };
	resample_argb_bitmap(&dest, 1, 1, 1, src, nullptr, &half);
	EXPECT_EQ(channel(dest, 16), (0xc8u * 128 >> 8) + (0x20u * 128 >> 8));
	EXPECT_EQ(channel(dest, 8), (0xa0u * 128 >> 8) + (0x40u * 128 >> 8));
	EXPECT_EQ(channel(dest, 0), (0x64u * 128 >> 8) + (0x60u * 128 >> 8));
	EXPECT_EQ(channel(dest, 24), (0xffu * 128 >> 8) + (0xffu * 128 >> 8));

	// the colour scales each channel
	render_color red = { 1.0f, 1.0f, 0.0f, 0.5f };
	dest = 0;
	resample_argb_bitmap(&dest, 1, 1, 1, src, nullptr, &red);
	EXPECT_EQ(dest, 0xffc80032u);
	bitmap_free(src);
}

TEST(Resample, EnlargingFadesTheEdges)
{
	bitmap *src = filled_bitmap(2, 2, 0xffffffff);
	uint32_t dest[16] = {};
	resample_argb_bitmap(dest, 4, 4, 4, src, nullptr, &WHITE);
	EXPECT_LT(channel(dest[0], 24), 0xffu);
	EXPECT_EQ(dest[5], 0xffffffffu);
	EXPECT_EQ(dest[6], 0xffffffffu);
	// nothing to do for an empty destination
	resample_argb_bitmap(dest, 4, 0, 4, src, nullptr, &WHITE);
	bitmap_free(src);
}

TEST(Clip, Lines)
{
	const render_bounds clip = { 0, 0, 10, 10 };
	render_bounds left = { -5, 1, -1, 9 };
	EXPECT_EQ(clip_line_to_rect(&left, &clip), 1);
	render_bounds across = { -5, 5, 15, 5 };
	ASSERT_EQ(clip_line_to_rect(&across, &clip), 0);
	EXPECT_FLOAT_EQ(across.x0, 0);
	EXPECT_FLOAT_EQ(across.x1, 10);
	render_bounds diagonal = { -10, -10, 20, 20 };
	ASSERT_EQ(clip_line_to_rect(&diagonal, &clip), 0);
	EXPECT_FLOAT_EQ(diagonal.x0, 0);
	EXPECT_FLOAT_EQ(diagonal.y0, 0);
	EXPECT_FLOAT_EQ(diagonal.x1, 10);
	EXPECT_FLOAT_EQ(diagonal.y1, 10);
	// outside past a corner, though not all on one side
	render_bounds corner = { 8, -5, 15, 2 };
	EXPECT_EQ(clip_line_to_rect(&corner, &clip), 1);
}

TEST(Clip, QuadsMoveTheirTextureCoordinates)
{
	const render_bounds clip = { 0, 0, 10, 10 };
	render_bounds touching = { 10, 0, 20, 10 };
	EXPECT_EQ(clip_quad_to_rect(&touching, &clip, nullptr), 0);
	render_bounds outside = { 10.5f, 0, 20, 10 };
	EXPECT_EQ(clip_quad_to_rect(&outside, &clip, nullptr), 1);

	render_bounds quad = { -10, 5, 10, 15 };
	render_quad_texuv uv = render_oriented_texcoords[0];
	ASSERT_EQ(clip_quad_to_rect(&quad, &clip, &uv), 0);
	EXPECT_FLOAT_EQ(quad.x0, 0);
	EXPECT_FLOAT_EQ(quad.y1, 10);
	EXPECT_FLOAT_EQ(uv.tl.u, 0.5f);
	EXPECT_FLOAT_EQ(uv.tl.v, 0.0f);
	EXPECT_FLOAT_EQ(uv.br.u, 1.0f);
	EXPECT_FLOAT_EQ(uv.br.v, 0.5f);
	EXPECT_FLOAT_EQ(uv.bl.u, 0.5f);
}

/***************************************************************************
    PNG LOADING
***************************************************************************/

using LoadPngTest = RenderTest;

TEST_F(LoadPngTest, ColourTypesBecomeArgb)
{
	png_fixture grey;
	grey.width = 2;
	grey.color_type = 0;
	grey.rows = { 0x10, 0xf0 };
	put("art/grey.png", grey.encode());

	png_fixture rgb;
	rgb.color_type = 2;
	rgb.rows = { 1, 2, 3 };
	put("art/rgb.png", rgb.encode());

	png_fixture rgba;
	rgba.color_type = 6;
	rgba.rows = { 1, 2, 3, 4 };
	put("art/rgba.png", rgba.encode());

	// three colours, two transparency entries; 4-bit indexes
	png_fixture pal;
	pal.width = 4;
	pal.color_type = 3;
	pal.bit_depth = 4;
	pal.palette = { 255, 0, 0, 0, 255, 0, 0, 0, 255 };
	pal.trans = { 0x00, 0x80 };
	pal.rows = { 0x01, 0x23 };     // index 3 lies beyond the palette
	put("art/pal.png", pal.encode());

	int hasalpha = -1;
	bitmap *bm = render_load_png("art", "grey.png", nullptr, &hasalpha);
	ASSERT_NE(bm, nullptr);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), 0xff101010u);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 1), 0xfff0f0f0u);
	EXPECT_EQ(hasalpha, 0);
	bitmap_free(bm);

	bm = render_load_png("art", "rgb.png", nullptr, &hasalpha);
	ASSERT_NE(bm, nullptr);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), 0xff010203u);
	bitmap_free(bm);

	bm = render_load_png("art", "rgba.png", nullptr, &hasalpha);
	ASSERT_NE(bm, nullptr);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), 0x04010203u);
	EXPECT_EQ(hasalpha, 1);
	bitmap_free(bm);

	bm = render_load_png("art", "pal.png", nullptr, &hasalpha);
	ASSERT_NE(bm, nullptr);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), 0x00ff0000u);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 1), 0x8000ff00u);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 2), 0xff0000ffu);   // no transparency entry: opaque
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 3), 0xff000000u);   // beyond the palette: black
	bitmap_free(bm);

	EXPECT_EQ(render_load_png("art", "missing.png", nullptr, nullptr), nullptr);
	bm = render_load_png(nullptr, "art/rgb.png", nullptr, nullptr);
	EXPECT_NE(bm, nullptr);
	if (bm != nullptr)
		bitmap_free(bm);
}

TEST_F(LoadPngTest, AlphaFileSetsOnlyTheAlpha)
{
	png_fixture rgb;
	rgb.width = 2;
	rgb.color_type = 2;
	rgb.rows = { 100, 0, 0, 0, 0, 100 };
	put("mask.png", rgb.encode());
	png_fixture small;
	put("small.png", small.encode());

	bitmap *bm = filled_bitmap(2, 1, 0xff123456);
	int hasalpha = 0;
	EXPECT_EQ(render_load_png(nullptr, "mask.png", bm, &hasalpha), bm);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), (uint32_t(100 * 222 / 1000) << 24) | 0x123456);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 1), (uint32_t(100 * 71 / 1000) << 24) | 0x123456);
	EXPECT_EQ(hasalpha, 1);

	// another size: refused, the bitmap untouched
	bitmap *other = filled_bitmap(3, 3, 0xff000000);
	EXPECT_EQ(render_load_png(nullptr, "mask.png", other, nullptr), nullptr);
	EXPECT_EQ(*BITMAP_ADDR32(other, 0, 0), 0xff000000u);
	bitmap_free(other);
	bitmap_free(bm);
}

TEST_F(LoadPngTest, UnsupportedImagesAreRefusedWithALogLine)
{
	png_fixture deep;
	deep.color_type = 0;
	deep.bit_depth = 16;
	deep.rows = { 0, 0 };
	put("deep.png", deep.encode());
	png_fixture greyalpha;
	greyalpha.color_type = 4;
	greyalpha.rows = { 0, 0 };
	put("greyalpha.png", greyalpha.encode());

	EXPECT_EQ(render_load_png(nullptr, "deep.png", nullptr, nullptr), nullptr);
	EXPECT_NE(tm.log.find("deep.png: Unsupported bit depth 16 (8 bit max)"), std::string::npos) << tm.log;
	EXPECT_EQ(render_load_png(nullptr, "greyalpha.png", nullptr, nullptr), nullptr);
	EXPECT_NE(tm.log.find("greyalpha.png: Unsupported color type 4"), std::string::npos) << tm.log;

	// not a PNG at all
	put("junk.png", "not an image");
	EXPECT_EQ(render_load_png(nullptr, "junk.png", nullptr, nullptr), nullptr);
}

} // namespace
