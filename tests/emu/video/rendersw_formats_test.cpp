// The rasteriser's four pixel layouts: rectangles, lines and textured quads against pixels
// worked out by hand at each layout's field precision.
#include <gtest/gtest.h>

#include <vector>

#include "rendersw.h"
#include "testmachine.h"

namespace {

typedef void (*draw_fn)(const render_primitive *, void *, int32_t, int32_t, int32_t);

struct layout
{
	const char *name;
	draw_fn draw;
	int bytes;
};

const layout layouts[4] = {
	{ "rgb888", rgb888_draw_primitives, 4 },
	{ "bgr888", bgr888_draw_primitives, 4 },
	{ "rgb565", rgb565_draw_primitives, 2 },
	{ "rgb555", rgb555_draw_primitives, 2 },
};

// A surface of one layout; pixels read back as 32-bit values.
struct canvas
{
	const layout &lay;
	int w, h;
	std::vector<uint32_t> p32;
	std::vector<uint16_t> p16;
	canvas(const layout &l, int width, int height, uint32_t fill)
		: lay(l), w(width), h(height), p32(size_t(width) * height, fill), p16(size_t(width) * height, uint16_t(fill))
	{
	}
	uint32_t at(int x, int y) const { return (lay.bytes == 4) ? p32[size_t(y) * w + x] : p16[size_t(y) * w + x]; }
	void draw(const render_primitive *list) { lay.draw(list, (lay.bytes == 4) ? static_cast<void *>(p32.data()) : p16.data(), w, h, w); }
};

render_primitive rect(float x0, float y0, float x1, float y1, render_color color, uint32_t blend)
{
	render_primitive p = {};
	p.type = PRIM_QUAD;
	p.bounds = { x0, y0, x1, y1 };
	p.color = color;
	p.flags = PRIMFLAG_BLENDMODE(blend);
	return p;
}

render_primitive line(float x0, float y0, float x1, float y1, render_color color, uint32_t flags, float width = 1.0f)
{
	render_primitive p = {};
	p.type = PRIM_LINE;
	p.bounds = { x0, y0, x1, y1 };
	p.color = color;
	p.flags = flags;
	p.width = width;
	return p;
}

render_primitive quad(int format, uint32_t blend, const void *base, uint32_t tw, uint32_t th, const uint32_t *palette,
                      render_color color = { 1, 1, 1, 1 })
{
	render_primitive p = {};
	p.type = PRIM_QUAD;
	p.bounds = { 0, 0, float(tw), float(th) };
	p.color = color;
	p.flags = PRIMFLAG_TEXFORMAT(format) | PRIMFLAG_BLENDMODE(blend);
	p.texture = { base, tw, tw, th, palette, 0 };
	p.texcoords = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
	return p;
}

TEST(RenderSwFormatsTest, RectanglesFillAndBlend)
{
	// { white opaque, red at alpha 0.5 over black, BLEND_NONE at alpha 0.2 }
	static const uint32_t white[4] = { 0xffffff, 0xffffff, 0xffff, 0x7fff };
	static const uint32_t half_red[4] = { 0x800000, 0x000080, 0x8000, 0x4000 };
	static const uint32_t green[4] = { 0x00ff00, 0x00ff00, 0x07e0, 0x03e0 };
	for (int i = 0; i < 4; i++)
	{
		SCOPED_TRACE(layouts[i].name);
		canvas a(layouts[i], 4, 4, 0);
		render_primitive p = rect(0, 0, 4, 4, { 1, 1, 1, 1 }, BLEND_ALPHA);
		a.draw(&p);
		EXPECT_EQ(a.at(3, 3), white[i]);

		canvas b(layouts[i], 2, 2, 0);
		p = rect(0, 0, 1, 1, { 0.5f, 1, 0, 0 }, BLEND_ALPHA);
		b.draw(&p);
		EXPECT_EQ(b.at(0, 0), half_red[i]);
		EXPECT_EQ(b.at(1, 1), 0u);

		canvas c(layouts[i], 2, 2, 0);
		p = rect(0, 0, 2, 2, { 0.2f, 0, 1, 0 }, BLEND_NONE);
		c.draw(&p);
		EXPECT_EQ(c.at(1, 0), green[i]);
		p = rect(0, 0, 2, 2, { 0.00005f, 1, 1, 1 }, BLEND_ALPHA);
		c.draw(&p);
		EXPECT_EQ(c.at(1, 0), green[i]);
		// inverted bounds draw nothing
		p = rect(2, 0, 0, 2, { 1, 1, 1, 1 }, BLEND_NONE);
		c.draw(&p);
		EXPECT_EQ(c.at(0, 0), green[i]);
	}
}

TEST(RenderSwFormatsTest, AliasedLinesAddAndSaturate)
{
	// red 200 plus a line byte of 100 saturates; green 0 plus 100 is 100 at field precision
	static const uint32_t start[4] = { 0xc80000, 0x0000c8, 25u << 11, 25u << 10 };
	static const uint32_t after[4] = { 0xff6400, 0x0064ff, (31u << 11) | (25u << 5), (31u << 10) | (12u << 5) };
	render_color c = { 100.5f / 255.0f, 1, 1, 0 };
	for (int i = 0; i < 4; i++)
	{
		SCOPED_TRACE(layouts[i].name);
		canvas a(layouts[i], 10, 6, start[i]);
		render_primitive p = line(2.2f, 3.3f, 2.4f, 3.4f, c, 0);
		a.draw(&p);
		for (int y = 0; y < 6; y++)
			for (int x = 0; x < 10; x++)
				EXPECT_EQ(a.at(x, y), (x == 2 && y == 3) ? after[i] : start[i]) << x << "," << y;

		canvas b(layouts[i], 10, 6, start[i]);
		p = line(-5, 3, 5, 3, c, PRIMFLAG_BLENDMODE(BLEND_NONE));
		b.draw(&p);
		for (int x = 0; x < 10; x++)
			EXPECT_EQ(b.at(x, 3), x <= 5 ? after[i] : start[i]) << x;
	}
}

TEST(RenderSwFormatsTest, AntialiasedLineCoverage)
{
	// white, width 1 at y = 10.0: row 9 coverage 127, row 10 coverage 128
	struct expect { uint32_t row9, row10, full; };
	static const expect e[4] = {
		{ 0x7e7e7e, 0x7f7f7f, 0xfefefe },
		{ 0x7e7e7e, 0x7f7f7f, 0xfefefe },
		{ (15u << 11) | (31u << 5) | 15u, (15u << 11) | (31u << 5) | 15u, (31u << 11) | (63u << 5) | 31u },
		{ (15u << 10) | (15u << 5) | 15u, (15u << 10) | (15u << 5) | 15u, (31u << 10) | (31u << 5) | 31u },
	};
	for (int i = 0; i < 4; i++)
	{
		SCOPED_TRACE(layouts[i].name);
		for (float width : { 1.0f, 0.5f })
		{
			canvas a(layouts[i], 20, 16, 0);
			render_primitive p = line(2, 10, 12, 10, { 1, 1, 1, 1 }, PRIMFLAG_ANTIALIAS, width);
			a.draw(&p);
			EXPECT_EQ(a.at(5, 9), e[i].row9);
			EXPECT_EQ(a.at(5, 10), e[i].row10);
			EXPECT_EQ(a.at(5, 11), 0u);
			EXPECT_EQ(a.at(5, 8), 0u);
		}
		canvas b(layouts[i], 20, 16, 0);
		render_primitive p = line(2, 10.5f, 12, 10.5f, { 1, 1, 1, 1 }, PRIMFLAG_ANTIALIAS);
		b.draw(&p);
		EXPECT_EQ(b.at(5, 10), e[i].full);
		EXPECT_EQ(b.at(5, 11), 0u);
		EXPECT_EQ(b.at(5, 9), 0u);
	}
	EXPECT_EQ(line_aa_cosine_table[0], 1 << 28);
	EXPECT_NEAR(double(line_aa_cosine_table[2048]) / (1 << 28), 1.41421, 1e-5);
}

TEST(RenderSwFormatsTest, QuadKernelsAtFieldPrecision)
{
	static const uint32_t pal[2] = { 0x00f0f0f0, 0 };
	uint32_t lut[256];
	for (int i = 0; i < 256; i++)
		lut[i] = uint32_t(i);
	uint16_t index = 0;
	uint16_t yuy_white[2] = { 0xeb80, 0xeb80 };
	uint16_t yuy_clamped[2] = { 0xff80, 0xff80 };
	uint32_t grey = 0x00808080;
	uint32_t argb_clear = 0x00ffffff;
	uint16_t rgb15 = 0x8000 | 0x7c1f;

	struct kcase
	{
		const char *what;
		render_primitive prim;
		uint32_t dest[4];
		uint32_t expect[4];
	};
	const kcase cases[] = {
		{ "pal16 red halved", quad(TEX_PAL16, BLEND_NONE, &index, 1, 1, pal, { 1, 0.5f, 1, 1 }), { 0, 0, 0, 0 },
		  { 0x78f0f0, 0xf0f078, 0x7f9e, 0x3fde } },
		{ "yuy16 white", quad(TEX_YUY16, BLEND_NONE, yuy_white, 1, 1, nullptr), { 0, 0, 0, 0 }, { 0xffffff, 0xffffff, 0xffff, 0x7fff } },
		{ "yuy16 clamped", quad(TEX_YUY16, BLEND_NONE, yuy_clamped, 1, 1, nullptr), { 0, 0, 0, 0 }, { 0xffffff, 0xffffff, 0xffff, 0x7fff } },
		{ "argb32 alpha 0", quad(TEX_ARGB32, BLEND_ALPHA, &argb_clear, 1, 1, nullptr), { 0x123456, 0x123456, 0x1234, 0x1234 },
		  { 0x123456, 0x123456, 0x1234, 0x1234 } },
		{ "multiply", quad(TEX_ARGB32, BLEND_MULTIPLY, &grey, 1, 1, nullptr), { 0xffffff, 0xffffff, 0xffff, 0x7fff },
		  { 0x7f7f7f, 0x7f7f7f, 0x7bef, 0x3def } },
		{ "multiply through a lookup", quad(TEX_ARGB32, BLEND_MULTIPLY, &grey, 1, 1, lut), { 0xffffff, 0xffffff, 0xffff, 0x7fff },
		  { 0x7f7f7f, 0x7f7f7f, 0x7bef, 0x3def } },
		{ "rgb15 copy", quad(TEX_RGB15, BLEND_NONE, &rgb15, 1, 1, nullptr), { 0, 0, 0, 0 }, { 0xf800f8, 0xf800f8, 0xf81f, 0xfc1f } },
		{ "rgb32 added over a backdrop", quad(TEX_RGB32, BLEND_ADD, &grey, 1, 1, nullptr), { 0x102030, 0x302010, 0x1082, 0x0842 },
		  { 0x90a0b0, 0xb0a090, 0x9492, 0x4a52 } },
		{ "rgb15 added over a backdrop", quad(TEX_RGB15, BLEND_ADD, &rgb15, 1, 1, nullptr), { 0x102030, 0x302010, 0x1082, 0x0842 },
		  { 0xff20ff, 0xff20ff, 0xf89f, 0x7c5f } },
	};
	for (const kcase &k : cases)
		for (int i = 0; i < 4; i++)
		{
			canvas c(layouts[i], 1, 1, k.dest[i]);
			c.draw(&k.prim);
			EXPECT_EQ(c.at(0, 0), k.expect[i]) << k.what << " in " << layouts[i].name;
		}
}

TEST(RenderSwFormatsTest, AdditiveArgbKeepsEachChannelsFactor)
{
	uint32_t lut[256];
	for (int i = 0; i < 256; i++)
		lut[i] = uint32_t(i);
	uint32_t texel = 0xff808080;
	render_primitive p = quad(TEX_ARGB32, BLEND_ADD, &texel, 1, 1, lut, { 0.9f, 1.0f, 0.5f, 0.25f });
	canvas c(layouts[0], 1, 1, 0);
	c.draw(&p);
	EXPECT_EQ(c.at(0, 0), 0x72391cu);
}

TEST(RenderSwFormatsTest, BlackTexelsOfAnAdditiveQuadStillAdvance)
{
	static const uint32_t pal[3] = { 0x000000, 0x00400000, 0x00004000 };
	uint16_t texels[3] = { 0, 1, 2 };
	render_primitive p = quad(TEX_PAL16, BLEND_ADD, texels, 3, 1, pal, { 0.5f, 1, 1, 1 });
	canvas c(layouts[0], 3, 1, 0x000010);
	c.draw(&p);
	EXPECT_EQ(c.at(0, 0), 0x000010u);
	EXPECT_EQ(c.at(1, 0), 0x200010u);
	EXPECT_EQ(c.at(2, 0), 0x002010u);
}

TEST(RenderSwFormatsTest, MirroredAndMalformedTextureCoordinates)
{
	uint32_t texels[4] = { 0x000001, 0x000002, 0x000003, 0x000004 };
	render_primitive p = quad(TEX_RGB32, BLEND_NONE, texels, 4, 1, nullptr);
	p.texcoords = { { 1, 0 }, { 0, 0 }, { 1, 1 }, { 0, 1 } };
	canvas c(layouts[0], 4, 1, 0);
	c.draw(&p);
	for (int x = 0; x < 4; x++)
		EXPECT_EQ(c.at(x, 0), texels[3 - x]) << x;

	// coordinates beyond the texture read its edge texels, never past them
	p.texcoords = { { -1, -2 }, { 3, -2 }, { -1, 4 }, { 3, 4 } };
	canvas d(layouts[0], 4, 1, 0);
	d.draw(&p);
	EXPECT_EQ(d.at(0, 0), texels[0]);
	EXPECT_EQ(d.at(3, 0), texels[3]);
}

TEST(RenderSwFormatsTest, CombinationsWithoutAKernelAreFatal)
{
	test_machine tm;
	tm.start_core();
	uint32_t texel = 0;
	uint16_t index = 0;
	static const uint32_t pal[1] = { 0 };
	struct fcase { render_primitive prim; const char *message; };
	const fcase cases[] = {
		{ quad(TEX_PAL16A, BLEND_NONE, &index, 1, 1, pal), "Unknown texformat(2)/blendmode(0) combo" },
		{ quad(TEX_YUY16, BLEND_ALPHA, &index, 1, 1, nullptr), "Unknown texformat(6)/blendmode(1) combo" },
		{ quad(TEX_RGB32, BLEND_MULTIPLY, &texel, 1, 1, nullptr), "Unknown texformat(4)/blendmode(2) combo" },
	};
	for (const fcase &k : cases)
		for (int i = 0; i < 4; i++)
		{
			canvas c(layouts[i], 1, 1, 0);
			EXPECT_FATAL(tm, c.draw(&k.prim), k.message);
		}
	tm.stop();
}

} // namespace
