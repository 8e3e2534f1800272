// The texture copy table: each format's texel conversion, pixel replication, and the
// Scale2x family on small pictures in memory (edges, corners, one-pixel-wide sources).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawogl.h"

namespace {

constexpr uint32_t W = 0xffffffff, K = 0xff000000;   // white and black texels

// A destination texture of the copy's size with canaries after its texels.
struct dest
{
	texture_info t = {};
	std::vector<uint32_t> texels;
	std::vector<uint32_t> ring;
	dest(int srcw, int srch, int xs, int ys, int border = 0, int effect = 1)
	{
		t.xprescale = xs;
		t.yprescale = ys;
		t.borderpix = border;
		t.prescale_effect = effect;
		t.rawwidth = srcw * xs + 2 * border;
		t.rawheight = srch * ys + 2 * border;
		texels.assign(size_t(t.rawwidth) * t.rawheight + 16, 0x12345678);
		ring.assign(3 * size_t(srcw), 0);
		t.data = texels.data();
		t.effectbuf = ring.data();
	}
	uint32_t at(int x, int y) const { return texels[size_t(y) * t.rawwidth + x]; }
	bool canaries_intact() const
	{
		for (size_t i = texels.size() - 16; i < texels.size(); i++)
			if (texels[i] != 0x12345678)
				return false;
		return true;
	}
};

render_texref source32(std::vector<uint32_t> &pixels, int width, int height)
{
	render_texref ref = {};
	ref.base = pixels.data();
	ref.rowpixels = uint32_t(width);
	ref.width = uint32_t(width);
	ref.height = uint32_t(height);
	return ref;
}

void copy(dest &d, int effect, int format, const render_texref &src)
{
	texture_copy_func f = texture_copy_lookup(false, effect, format);
	ASSERT_NE(f, nullptr);
	f(&d.t, &src);
}

// The plain replication of a 32-bit picture as expected texels.
std::vector<uint32_t> replicated(const std::vector<uint32_t> &pixels, int width, int height, int xs, int ys)
{
	std::vector<uint32_t> out;
	for (int y = 0; y < height * ys; y++)
		for (int x = 0; x < width * xs; x++)
			out.push_back(pixels[size_t(y / ys) * width + x / xs]);
	return out;
}

std::vector<uint32_t> texels_of(const dest &d)
{
	return std::vector<uint32_t>(d.texels.begin(), d.texels.begin() + ptrdiff_t(d.t.rawwidth) * d.t.rawheight);
}

TEST(TexCopyTest, LoneBlackPixelStaysABlock)
{
	// every pixel has equal upper and lower neighbours: the plain replicated copy
	std::vector<uint32_t> pic = { W, W, W, W, K, W, W, W, W };
	render_texref src = source32(pic, 3, 3);
	dest d(3, 3, 2, 2);
	copy(d, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
	EXPECT_EQ(texels_of(d), replicated(pic, 3, 3, 2, 2));
	EXPECT_TRUE(d.canaries_intact());
}

TEST(TexCopyTest, CornerBetweenBlackNeighboursIsSmoothed)
{
	// the centre pixel is white, its left and upper neighbours black
	std::vector<uint32_t> pic = { K, K, W, K, W, W, W, W, W };
	render_texref src = source32(pic, 3, 3);
	dest d(3, 3, 2, 2);
	copy(d, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
	EXPECT_EQ(d.at(2, 2), K);
	EXPECT_EQ(d.at(3, 2), W);
	EXPECT_EQ(d.at(2, 3), W);
	EXPECT_EQ(d.at(3, 3), W);

	// Scale3x: only the top-left texel of the centre turns black; 2 x 3 adds a middle
	// row with the Scale3x middle rules
	dest d3(3, 3, 3, 3);
	copy(d3, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
	for (int y = 3; y < 6; y++)
		for (int x = 3; x < 6; x++)
			EXPECT_EQ(d3.at(x, y), (x == 3 && y == 3) ? K : W) << x << "," << y;
	dest d23(3, 3, 2, 3);
	copy(d23, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
	EXPECT_EQ(d23.at(2, 3), K);
	EXPECT_EQ(d23.at(2, 4), W);
	EXPECT_EQ(d23.at(2, 5), W);
	dest d32(3, 3, 3, 2);
	copy(d32, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
	EXPECT_EQ(d32.at(3, 2), K);
	EXPECT_EQ(d32.at(4, 2), W);
	EXPECT_EQ(d32.at(3, 3), W);
	EXPECT_TRUE(d.canaries_intact() && d3.canaries_intact() && d23.canaries_intact() && d32.canaries_intact());
}

TEST(TexCopyTest, DiagonalEdgeAtEveryFactorPair)
{
	// a black lower-left triangle: the texels along the diagonal take the black side
	std::vector<uint32_t> pic = { W, W, W, K, W, W, K, K, W };
	render_texref src = source32(pic, 3, 3);
	dest d(3, 3, 2, 2);
	copy(d, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
	// centre (1,1): B = W, H = K, D = K, F = W: bottom-left takes D
	EXPECT_EQ(d.at(2, 3), K);
	EXPECT_EQ(d.at(3, 3), W);
	EXPECT_EQ(d.at(2, 2), W);
	// corner pixels use themselves as their missing neighbours: the top-left pixel is
	// white with B = W (itself) above, so it stays white
	EXPECT_EQ(d.at(0, 0), W);
	EXPECT_EQ(d.at(1, 1), W);
}

TEST(TexCopyTest, OneFactorBelowTwoGivesThePlainCopy)
{
	std::vector<uint32_t> pic = { K, K, W, K, W, W, W, W, W };
	render_texref src = source32(pic, 3, 3);
	const int pairs[][2] = { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 2, 1 }, { 3, 1 } };
	for (const auto &p : pairs)
	{
		dest d(3, 3, p[0], p[1]);
		copy(d, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
		EXPECT_EQ(texels_of(d), replicated(pic, 3, 3, p[0], p[1])) << p[0] << "x" << p[1];
		EXPECT_TRUE(d.canaries_intact());
	}
}

TEST(TexCopyTest, BorderTexelsAreZeroAtBothEnds)
{
	std::vector<uint32_t> pic = { K, W, W, K };
	render_texref src = source32(pic, 2, 2);
	dest d(2, 2, 2, 2, 1);
	copy(d, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
	for (int y = 1; y <= 4; y++)
	{
		EXPECT_EQ(d.at(0, y), 0u) << y;
		EXPECT_EQ(d.at(5, y), 0u) << y;
		EXPECT_NE(d.at(1, y), 0u) << y;
	}
	EXPECT_TRUE(d.canaries_intact());
}

TEST(TexCopyTest, OneRowAndOneColumnSourcesWriteExactlyTheirFactors)
{
	const int pairs[][2] = { { 2, 2 }, { 3, 3 }, { 2, 3 }, { 3, 2 } };
	std::vector<uint32_t> row = { K, W, K, W };
	for (const auto &p : pairs)
	{
		for (int vertical = 0; vertical < 2; vertical++)
		{
			int w = vertical ? 1 : 4, h = vertical ? 4 : 1;
			render_texref src = source32(row, w, h);
			src.rowpixels = uint32_t(w);
			dest d(w, h, p[0], p[1]);
			copy(d, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
			EXPECT_TRUE(d.canaries_intact()) << p[0] << "x" << p[1];
			// no edge has two distinct pairs of neighbours: every pixel is a plain block
			EXPECT_EQ(texels_of(d), replicated(row, w, h, p[0], p[1])) << p[0] << "x" << p[1] << " vertical " << vertical;
		}
	}
	// a single pixel
	std::vector<uint32_t> one = { K };
	render_texref src = source32(one, 1, 1);
	dest d(1, 1, 3, 3);
	copy(d, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_ARGB32, src);
	EXPECT_EQ(texels_of(d), std::vector<uint32_t>(9, K));
	EXPECT_TRUE(d.canaries_intact());
}

// Each format's conversion of a few texels, by table.
struct format_case
{
	int format;
	bool sixteen;
	std::vector<uint16_t> src16;
	std::vector<uint32_t> src32;
	std::vector<uint32_t> expect;
};

TEST(TexCopyTest, FormatsConvertTexelsAsTheTableSays)
{
	// lookups: entries shifted into their colour position, as the render system gives them
	std::vector<uint32_t> pal(768);
	for (uint32_t i = 0; i < 256; i++)
	{
		pal[i] = 255 - i;                       // blue
		pal[256 + i] = (i / 2) << 8;            // green
		pal[512 + i] = ((i + 1) & 0xff) << 16;  // red
	}
	std::vector<uint32_t> pal15(96);
	for (uint32_t i = 0; i < 32; i++)
	{
		pal15[i] = 8 * i + 7;
		pal15[32 + i] = (8 * i) << 8;
		pal15[64 + i] = (255 - 8 * i) << 16;
	}
	std::vector<uint32_t> colours = { 0x80123456, 0x00fedcba, 0x7f00ff00 };
	const std::vector<format_case> cases = {
		{ SDL_TEXFORMAT_ARGB32, false, {}, { 0x80123456, 0x00fedcba }, { 0x80123456, 0x00fedcba } },
		{ SDL_TEXFORMAT_RGB32, false, {}, { 0x00123456, 0x40fedcba }, { 0xff123456, 0xfffedcba } },
		{ SDL_TEXFORMAT_RGB32_PALETTED, false, {}, { 0x00102030 }, { 0xff110000 | (0x20 / 2) << 8 | (255 - 0x30) } },
		// Y 0xeb with neutral chroma is white, Y 0x10 black
		{ SDL_TEXFORMAT_YUY16, false, { 0xeb80, 0x1080 }, {}, { 0xffffffff, 0xff000000 } },
		{ SDL_TEXFORMAT_PALETTE16, false, { 2, 0 }, {}, { 0xff00ff00, 0xff123456 } },
		{ SDL_TEXFORMAT_PALETTE16, true, { 2, 1 }, {}, { 0x83e0, 0xff77 } },
		{ SDL_TEXFORMAT_PALETTE16A, false, { 2, 1 }, {}, { 0x7f00ff00, 0x00fedcba } },
		// red 31, green 0, blue 0b10101: blue's top three bits repeated below
		{ SDL_TEXFORMAT_RGB15, false, { 0x7c15 }, {}, { 0xfff800ad } },
		{ SDL_TEXFORMAT_RGB15, true, { 0x7c15 }, {}, { 0xfc15 } },
		{ SDL_TEXFORMAT_RGB15_PALETTED, false, { (1 << 10) | (2 << 5) | 3 }, {}, { 0xff000000 | (247u << 16) | (16u << 8) | 31u } },
		// 16-bit: each component through the first 32 entries, top five bits packed
		{ SDL_TEXFORMAT_RGB15_PALETTED, true, { (1 << 10) | (2 << 5) | 3 }, {}, { 0x8000u | (1u << 10) | (2u << 5) | 3u } },
	};
	for (const format_case &c : cases)
	{
		const bool wide = !c.src32.empty();
		std::vector<uint16_t> s16 = c.src16;
		std::vector<uint32_t> s32 = c.src32;
		render_texref src = {};
		src.base = wide ? static_cast<const void *>(s32.data()) : static_cast<const void *>(s16.data());
		src.width = src.rowpixels = uint32_t(wide ? s32.size() : s16.size());
		src.height = 1;
		src.palette = (c.format == SDL_TEXFORMAT_RGB32_PALETTED) ? pal.data()
		              : (c.format == SDL_TEXFORMAT_RGB15_PALETTED) ? pal15.data() : colours.data();
		const int bytes = texture_copy_bytes(c.sixteen, c.format);
		// two rows of prescale 2 x 2: every texel four times
		std::vector<uint8_t> out(size_t(src.width) * 4 * bytes + 8, 0xee);
		texture_info t = {};
		t.xprescale = t.yprescale = 2;
		t.rawwidth = int32_t(src.width) * 2;
		t.rawheight = 2;
		t.data = out.data();
		texture_copy_lookup(c.sixteen, TEXTURE_EFFECT_NONE, c.format)(&t, &src);
		for (size_t i = 0; i < c.expect.size(); i++)
			for (int dy = 0; dy < 2; dy++)
				for (int dx = 0; dx < 2; dx++)
				{
					size_t index = size_t(dy) * t.rawwidth + i * 2 + dx;
					uint32_t got = (bytes == 2) ? reinterpret_cast<const uint16_t *>(out.data())[index]
					                            : reinterpret_cast<const uint32_t *>(out.data())[index];
					EXPECT_EQ(got, c.expect[i]) << texture_format_names[c.format] << (c.sixteen ? " 16-bit" : "") << " texel " << i;
				}
		EXPECT_EQ(out[out.size() - 1], 0xee);
	}
}

TEST(TexCopyTest, Scale2xUsesConvertedTexelsOfPalettedFormats)
{
	// two indexes of equal colour compare equal after the lookup: the corner of the
	// second test, drawn with indexes 0 and 3 (both black) and 1 (white)
	std::vector<uint32_t> colours = { 0x000000, 0xffffff, 0x808080, 0x000000 };
	std::vector<uint16_t> pic = { 0, 3, 1, 3, 1, 1, 1, 1, 1 };
	render_texref src = {};
	src.base = pic.data();
	src.width = src.rowpixels = 3;
	src.height = 3;
	src.palette = colours.data();
	dest d(3, 3, 2, 2);
	copy(d, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_PALETTE16, src);
	EXPECT_EQ(d.at(2, 2), K);
	EXPECT_EQ(d.at(3, 2), W);

	// the 16-bit table writes 1-5-5-5 texels with the same rule
	std::vector<uint16_t> out(6 * 6 + 4, 0xeeee);
	std::vector<uint16_t> ring(9);
	texture_info t = {};
	t.xprescale = t.yprescale = 2;
	t.rawwidth = t.rawheight = 6;
	t.prescale_effect = 1;
	t.data = out.data();
	t.effectbuf = ring.data();
	texture_copy_lookup(true, TEXTURE_EFFECT_SCALE2X, SDL_TEXFORMAT_PALETTE16)(&t, &src);
	EXPECT_EQ(out[2 * 6 + 2], 0x8000);
	EXPECT_EQ(out[2 * 6 + 3], 0xffff);
	EXPECT_EQ(out[36], 0xeeee);
}

TEST(TexCopyTest, Scale2xOnYuvIsRefusedAndFillsNothing)
{
	std::vector<uint16_t> pic = { 0xeb80, 0xeb80, 0xeb80, 0xeb80 };
	render_texref src = {};
	src.base = pic.data();
	src.width = src.rowpixels = 2;
	src.height = 2;
	for (int format : { SDL_TEXFORMAT_YUY16, SDL_TEXFORMAT_YUY16_PALETTED })
	{
		dest d(2, 2, 2, 2);
		testing::internal::CaptureStderr();
		copy(d, TEXTURE_EFFECT_SCALE2X, format, src);
		std::string err = testing::internal::GetCapturedStderr();
		EXPECT_NE(err.find("ERROR: Scale2X not supported for YUV textures"), std::string::npos) << err;
		for (size_t i = 0; i < d.texels.size(); i++)
			EXPECT_EQ(d.texels[i], 0x12345678u);
	}
}

} // namespace
