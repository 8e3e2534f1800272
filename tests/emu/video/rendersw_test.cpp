#include <gtest/gtest.h>

#include <vector>

#include "rendersw.h"
#include "testmachine.h"

namespace {

struct canvas
{
	int w, h;
	std::vector<uint32_t> px;
	canvas(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}
	uint32_t &at(int x, int y) { return px[size_t(y) * w + x]; }
	void draw(const render_primitive *list) { snapshot_draw_primitives(list, px.data(), w, h, w); }
};

render_primitive make_quad(float x0, float y0, float x1, float y1, uint32_t flags, const void *base, uint32_t tw, uint32_t th,
                           const uint32_t *palette = nullptr)
{
	render_primitive p = {};
	p.type = PRIM_QUAD;
	p.bounds = { x0, y0, x1, y1 };
	p.color = { 1.0f, 1.0f, 1.0f, 1.0f };
	p.flags = flags;
	p.texture = { base, tw, tw, th, palette, 0 };
	p.texcoords = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
	return p;
}

TEST(RenderSwTest, ScaledTextureCoversBlocks)
{
	std::vector<uint32_t> tex(50 * 50);
	for (int i = 0; i < 50 * 50; i++)
		tex[i] = 0xff000000 | uint32_t(i * 977);
	render_primitive p = make_quad(0, 0, 100, 100, PRIMFLAG_TEXFORMAT(TEX_RGB32), tex.data(), 50, 50);
	canvas c(100, 100);
	c.draw(&p);
	for (int y = 0; y < 100; y++)
		for (int x = 0; x < 100; x++)
			ASSERT_EQ(c.at(x, y), tex[(y / 2) * 50 + x / 2]) << x << "," << y;
}

TEST(RenderSwTest, QuadCutByTheEdgeKeepsItsMapping)
{
	std::vector<uint32_t> tex(16);
	for (int i = 0; i < 16; i++)
		tex[i] = uint32_t(i * 0x010203);
	// a 4x4 texture on 8x8 pixels starting at (-4, -2): pixel (0, 0) shows texel (2, 1)
	render_primitive p = make_quad(-4, -2, 4, 6, PRIMFLAG_TEXFORMAT(TEX_RGB32), tex.data(), 4, 4);
	canvas c(8, 8);
	c.draw(&p);
	for (int y = 0; y < 6; y++)
		for (int x = 0; x < 4; x++)
			EXPECT_EQ(c.at(x, y), tex[((y + 2) / 2) * 4 + (x + 4) / 2]) << x << "," << y;
}

TEST(RenderSwTest, BlendModesOfTexturedQuads)
{
	// a 1x1 texture over a blue destination pixel
	struct Case { int format; uint32_t blend; uint32_t texel; float a; uint32_t expect; };
	static const uint32_t pal[2] = { 0x40ff0000, 0x00204080 };
	static const Case cases[] = {
		{ TEX_ARGB32, BLEND_NONE, 0x80ff0000, 1.0f, 0x80ff0000 },          // alpha byte ignored
		{ TEX_ARGB32, BLEND_ALPHA, 0x80ff0000, 1.0f, 0x007f007f },         // blended by texel alpha
		{ TEX_ARGB32, BLEND_ALPHA, 0x00ff0000, 1.0f, 0x000000ff },         // alpha 0 skipped
		{ TEX_ARGB32, BLEND_MULTIPLY, 0x00808080, 1.0f, 0x0000007f },
		{ TEX_ARGB32, BLEND_ADD, 0x80ff0000, 1.0f, 0x007f00ff },
		{ TEX_RGB32, BLEND_ALPHA, 0x00ff0000, 0.5f, 0x007f007f },          // primitive alpha
		{ TEX_PAL16, BLEND_NONE, 1, 1.0f, 0x00204080 },
		{ TEX_PAL16, BLEND_ADD, 1, 1.0f, 0x002040ff },
		{ TEX_PAL16A, BLEND_ALPHA, 0, 1.0f, 0x003f00bf },
		{ TEX_RGB15, BLEND_NONE, 0x7c1f, 1.0f, 0x00f800f8 },
		{ TEX_YUY16, BLEND_NONE, 0xeb80, 1.0f, 0x00ffffff },               // Y 235 is white
		{ TEX_YUY16, BLEND_NONE, 0x1080, 1.0f, 0x00000000 },               // Y 16 is black
	};
	for (const Case &k : cases)
	{
		uint32_t t32[2] = { k.texel, k.texel };
		uint16_t t16[2] = { uint16_t(k.texel), uint16_t(k.texel) };
		bool wide = (k.format == TEX_ARGB32 || k.format == TEX_RGB32);
		bool paletted = (k.format == TEX_PAL16 || k.format == TEX_PAL16A);
		render_primitive p = make_quad(0, 0, 1, 1, PRIMFLAG_TEXFORMAT(k.format) | PRIMFLAG_BLENDMODE(k.blend),
		                               wide ? static_cast<const void *>(t32) : t16, 2, 1, paletted ? pal : nullptr);
		p.texcoords = { { 0, 0 }, { 0.5f, 0 }, { 0, 1 }, { 0.5f, 1 } };
		p.color.a = k.a;
		canvas c(1, 1, 0x000000ff);
		c.draw(&p);
		EXPECT_EQ(c.at(0, 0), k.expect) << "format " << k.format << " blend " << k.blend;
	}
}

TEST(RenderSwTest, ChannelLookupAppliesToDirectTexels)
{
	uint32_t lut[256];
	for (int i = 0; i < 256; i++)
		lut[i] = 255 - i;
	uint32_t texel = 0x00102030;
	render_primitive p = make_quad(0, 0, 1, 1, PRIMFLAG_TEXFORMAT(TEX_RGB32), &texel, 1, 1, lut);
	canvas c(1, 1);
	c.draw(&p);
	EXPECT_EQ(c.at(0, 0), 0x00efdfcfu);
}

TEST(RenderSwTest, UntexturedRectangles)
{
	render_primitive p = {};
	p.type = PRIM_QUAD;
	p.bounds = { 1.4f, 0.6f, 3.5f, 2.0f };
	p.color = { 1.0f, 1.0f, 0.0f, 0.5f };
	canvas c(5, 3, 0x00000080);
	c.draw(&p);
	// bounds round to columns 1-3 of row 1; an opaque fill without blending
	for (int y = 0; y < 3; y++)
		for (int x = 0; x < 5; x++)
			EXPECT_EQ(c.at(x, y), (x >= 1 && x <= 3 && y == 1) ? 0x00ff0080u : 0x00000080u) << x << "," << y;

	// add mode with alpha 0.5 is alpha-blended, not added
	p.flags = PRIMFLAG_BLENDMODE(BLEND_ADD);
	p.color = { 0.5f, 1.0f, 1.0f, 1.0f };
	canvas d(5, 3, 0x00000080);
	d.draw(&p);
	EXPECT_EQ(d.at(1, 1), 0x008080c0u);
	EXPECT_EQ(d.at(0, 1), 0x00000080u);
}

TEST(RenderSwTest, LinesAddTheirColour)
{
	render_primitive p = {};
	p.type = PRIM_LINE;
	p.bounds = { 0.4f, 0.4f, 10.6f, 0.4f };
	p.color = { 1.0f, 1.0f, 0.0f, 0.0f };
	canvas c(14, 2, 0x00f00010);
	c.draw(&p);
	for (int x = 0; x < 14; x++)
		EXPECT_EQ(c.at(x, 0), x <= 11 ? 0x00ff0010u : 0x00f00010u) << x;
	for (int x = 0; x < 14; x++)
		EXPECT_EQ(c.at(x, 1), 0x00f00010u);

	// anti-aliased, one pixel wide: each column gets about the full colour in total
	canvas a(20, 10);
	p.flags = PRIMFLAG_ANTIALIAS;
	p.width = 1.0f;
	p.bounds = { 2.0f, 3.25f, 15.0f, 6.75f };
	p.color = { 1.0f, 0.0f, 1.0f, 0.0f };
	a.draw(&p);
	for (int x = 2; x <= 15; x++)
	{
		uint32_t sum = 0;
		for (int y = 0; y < 10; y++)
			sum += (a.at(x, y) >> 8) & 0xff;
		EXPECT_GE(sum, 240u) << x;
		EXPECT_LE(sum, 275u) << x;
	}
	EXPECT_EQ(a.at(0, 3), 0u);
	EXPECT_EQ(a.at(17, 6), 0u);
}

TEST(RenderSwTest, UnknownCombinationIsFatal)
{
	test_machine tm;
	tm.start_core();
	uint16_t t = 0;
	render_primitive p = make_quad(0, 0, 1, 1, PRIMFLAG_TEXFORMAT(TEX_YUY16) | PRIMFLAG_BLENDMODE(BLEND_ALPHA), &t, 1, 1);
	canvas c(1, 1);
	EXPECT_FATAL(tm, c.draw(&p), "Unknown texformat(6)/blendmode(1) combo");
	tm.stop();
}

} // namespace
