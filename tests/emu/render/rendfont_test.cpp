// The built-in font, BDF fonts with their cache, and the fallbacks for unusable files.
#include "rendertest.h"

#include <filesystem>

#include "rendfont.h"

namespace {

using FontTest = RenderTest;

// A font 10 pixels high, baseline 2 above the bottom: 'A' with a 5 x 3 box one pixel
// right of the origin; 'B' without BBX (not stored); 'C' without DWIDTH (not cached).
const char *const bdf_text =
	"STARTFONT 2.1\n"
	"FONT test\n"
	"FONTBOUNDINGBOX 8 10 0 -2\n"
	"CHARS 3\n"
	"STARTCHAR A\n"
	"ENCODING 65\n"
	"DWIDTH 7 0\n"
	"BBX 5 3 1 0\n"
	"BITMAP\n"
	"F8\n"
	"88\n"
	"A8\n"
	"ENDCHAR\n"
	"STARTCHAR B\n"
	"ENCODING 66\n"
	"DWIDTH 6 0\n"
	"BITMAP\n"
	"FF\n"
	"ENDCHAR\n"
	"STARTCHAR C\n"
	"ENCODING 67\n"
	"BBX 2 1 0 0\n"
	"BITMAP\n"
	"C0\n"
	"ENDCHAR\n"
	"ENDFONT\n";

std::string with_crlf(const std::string &text)
{
	std::string out;
	for (char c : text)
	{
		if (c == '\n')
			out += '\r';
		out += c;
	}
	return out;
}

// The rows of a character's expanded glyph as '#' (set), '.' (clear) and ' ' (outside).
std::string glyph_picture(render_font *font, uint32_t code)
{
	render_bounds bounds = { 0, 0, 0, 0 };
	render_font_char_quad(font, 10, 1, code, &bounds);
	const bitmap *bm = font->chars[code / 256][code % 256].bm;
	std::string out;
	for (int y = 0; y < bm->height; y++)
	{
		for (int x = 0; x < bm->width; x++)
		{
			uint32_t px = *BITMAP_ADDR32(bm, y, x);
			out += (px == 0xffffffff) ? '#' : (px == 0x00ffffff) ? '.' : (px == 0) ? ' ' : '?';
		}
		out += '\n';
	}
	return out;
}

TEST_F(FontTest, BuiltInFont)
{
	render_font *font = render_font_load(nullptr);
	EXPECT_EQ(render_font_height(font), 11);
	EXPECT_EQ(font->yoffs, -2);
	EXPECT_EQ(font->format, FONT_FORMAT_CACHED);
	EXPECT_FLOAT_EQ(render_font_char_width(font, 11, 1, 'A'), 6.0f);
	EXPECT_FLOAT_EQ(render_font_text_width(font, 22, 1, "A"), 12.0f);

	int count = 0;
	for (uint32_t code = 0; code < 256; code++)
	{
		const render_font_char &ch = font->chars[0][code];
		bool present = (code >= 32 && code <= 126) || code >= 160;
		EXPECT_EQ(ch.width != 0, present) << code;
		if (!present)
			continue;
		count++;
		EXPECT_GE(ch.width, 2);
		EXPECT_LE(ch.width, 9);
		EXPECT_EQ(ch.bmwidth, ch.width);
		EXPECT_EQ(ch.bmheight, 11);
		EXPECT_EQ(ch.yoffs, -2);
	}
	EXPECT_EQ(count, 191);
	EXPECT_EQ(glyph_picture(font, 'T').substr(0, 3 * 7), "......\n......\n#####.\n");

	// a code the font lacks is a record of zeros
	render_bounds bounds = { 0, 0, 0, 0 };
	EXPECT_EQ(render_font_char_quad(font, 11, 1, 0x263a, &bounds), nullptr);
	EXPECT_EQ(render_font_char_width(font, 11, 1, 0x263a), 0.0f);
	render_font_release(font);
}

TEST_F(FontTest, Utf8Width)
{
	render_font *font = render_font_load(nullptr);
	float a = render_font_char_width(font, 11, 1, 'A');
	float e = render_font_char_width(font, 11, 1, 0xe9);
	EXPECT_FLOAT_EQ(render_font_utf8_width(font, 11, 1, "A\xc3\xa9"), a + e);
	// a code point above 0xffff counts 0; an invalid sequence ends the text
	EXPECT_FLOAT_EQ(render_font_utf8_width(font, 11, 1, "A\xf0\x9f\x98\x80" "A"), 2 * a);
	EXPECT_FLOAT_EQ(render_font_utf8_width(font, 11, 1, "A\xff" "AAA"), a);
	// the 8-bit width takes bytes as codes
	EXPECT_FLOAT_EQ(render_font_text_width(font, 11, 1, "\xe9"), e);
	render_font_release(font);
}

TEST_F(FontTest, BdfGlyphsAndTheirCache)
{
	put("ui.bdf", bdf_text);
	render_font *font = render_font_load("ui.bdf");
	ASSERT_EQ(font->format, FONT_FORMAT_TEXT);
	EXPECT_EQ(render_font_height(font), 10);
	EXPECT_FLOAT_EQ(render_font_char_width(font, 10, 1, 'A'), 7.0f);
	EXPECT_EQ(render_font_char_width(font, 10, 1, 'B'), 0.0f);
	EXPECT_FLOAT_EQ(render_font_char_width(font, 10, 1, 'C'), -1.0f);
	// the box sits on the baseline: rows 5-7 of 10
	const std::string picture_a = "     \n     \n     \n     \n     \n#####\n#...#\n#.#.#\n     \n     \n";
	EXPECT_EQ(glyph_picture(font, 'A'), picture_a);
	render_bounds bounds = { 1.0f, 2.0f, 0, 0 };
	render_font_char_quad(font, 20, 0.5f, 'A', &bounds);
	EXPECT_FLOAT_EQ(bounds.x0, 1.0f + 1 * 2 * 0.5f);
	EXPECT_FLOAT_EQ(bounds.x1, bounds.x0 + 5 * 2 * 0.5f);
	EXPECT_FLOAT_EQ(bounds.y1, 22.0f);
	render_font_release(font);
	ASSERT_TRUE(std::filesystem::exists(dir.file("ui.bdc")));

	// the second load comes from the cache, with the same glyphs; 'C' was left out
	font = render_font_load("ui.bdf");
	ASSERT_EQ(font->format, FONT_FORMAT_CACHED);
	EXPECT_EQ(render_font_height(font), 10);
	EXPECT_FLOAT_EQ(render_font_char_width(font, 10, 1, 'A'), 7.0f);
	EXPECT_EQ(render_font_char_width(font, 10, 1, 'C'), 0.0f);
	EXPECT_EQ(glyph_picture(font, 'A'), picture_a);
	render_font_release(font);

	// a changed file no longer matches the cache's hash, and the cache is rewritten
	std::string changed = bdf_text;
	changed.replace(changed.find("DWIDTH 7"), 8, "DWIDTH 8");
	put("ui.bdf", changed);
	font = render_font_load("ui.bdf");
	EXPECT_EQ(font->format, FONT_FORMAT_TEXT);
	EXPECT_FLOAT_EQ(render_font_char_width(font, 10, 1, 'A'), 8.0f);
	render_font_release(font);
	font = render_font_load("ui.bdf");
	EXPECT_EQ(font->format, FONT_FORMAT_CACHED);
	EXPECT_FLOAT_EQ(render_font_char_width(font, 10, 1, 'A'), 8.0f);
	render_font_release(font);
}

TEST_F(FontTest, CrLfParsesAlike)
{
	put("lf.bdf", bdf_text);
	put("crlf.bdf", with_crlf(bdf_text));
	render_font *lf = render_font_load("lf.bdf");
	render_font *crlf = render_font_load("crlf.bdf");
	ASSERT_EQ(crlf->format, FONT_FORMAT_TEXT);
	EXPECT_EQ(glyph_picture(crlf, 'A'), glyph_picture(lf, 'A'));
	EXPECT_EQ(render_font_char_width(crlf, 10, 1, 'A'), render_font_char_width(lf, 10, 1, 'A'));
	render_font_release(lf);
	render_font_release(crlf);
}

// A damaged cache is not used: the BDF file is parsed again.
TEST_F(FontTest, DamagedCacheIsIgnored)
{
	put("ui.bdf", bdf_text);
	render_font_release(render_font_load("ui.bdf"));
	std::vector<uint8_t> cache;
	ASSERT_TRUE(read_file(dir.file("ui.bdc"), cache));
	cache.resize(cache.size() - 1);      // the last glyph's data is cut short
	put("ui.bdc", cache);
	render_font *font = render_font_load("ui.bdf");
	EXPECT_EQ(font->format, FONT_FORMAT_TEXT);
	EXPECT_FLOAT_EQ(render_font_char_width(font, 10, 1, 'A'), 7.0f);
	render_font_release(font);
}

// Unusable files give the built-in font.
TEST_F(FontTest, UnusableFilesFallBack)
{
	const struct
	{
		const char *name;
		std::string text;
	} cases[] = {
		{ "nobox", "STARTFONT 2.1\nSTARTCHAR A\nENDCHAR\nENDFONT\n" },
		{ "shortbox", "FONTBOUNDINGBOX 8 10 0\nENDFONT\n" },
		{ "zeroheight", "FONTBOUNDINGBOX 8 0 0 -2\nENDFONT\n" },
		{ "shortbbx", "FONTBOUNDINGBOX 8 10 0 -2\nSTARTCHAR A\nENCODING 65\nBBX 5\nBITMAP\nF8\nENDCHAR\nENDFONT\n" },
		{ "shortdwidth", "FONTBOUNDINGBOX 8 10 0 -2\nSTARTCHAR A\nENCODING 65\nDWIDTH 5\nBITMAP\nF8\nENDCHAR\nENDFONT\n" },
		// larger than the 65,536-byte packing buffer
		{ "hugeglyph", "FONTBOUNDINGBOX 8 10 0 -2\nSTARTCHAR A\nENCODING 65\nDWIDTH 5 0\nBBX 1000 1000 0 0\nBITMAP\nF8\nENDCHAR\nENDFONT\n" },
	};
	for (const auto &c : cases)
	{
		std::string name = std::string(c.name) + ".bdf";
		put(name, c.text);
		render_font *font = render_font_load(name.c_str());
		EXPECT_EQ(render_font_height(font), 11) << c.name;
		EXPECT_FLOAT_EQ(render_font_char_width(font, 11, 1, 'A'), 6.0f) << c.name;
		render_font_release(font);
	}
	render_font *font = render_font_load("missing.bdf");
	EXPECT_EQ(render_font_height(font), 11);
	render_font_release(font);
}

// A row with fewer digits than the box needs is all set where digits are missing.
TEST_F(FontTest, ShortRowsAreSet)
{
	put("short.bdf", "FONTBOUNDINGBOX 8 2 0 0\nSTARTCHAR A\nENCODING 65\nDWIDTH 8 0\nBBX 8 2 0 0\nBITMAP\n0\n00\nENDCHAR\nENDFONT\n");
	render_font *font = render_font_load("short.bdf");
	ASSERT_EQ(font->format, FONT_FORMAT_TEXT);
	EXPECT_EQ(glyph_picture(font, 'A'), "....####\n........\n");
	render_font_release(font);
}

TEST_F(FontTest, CharBitmapNeedsRoom)
{
	render_font *font = render_font_load(nullptr);
	bitmap *small = filled_bitmap(3, 3, 0);
	rectangle bounds;
	render_font_char_bitmap(font, small, 22, 1, 'A', &bounds);
	EXPECT_EQ(bounds.max_x - bounds.min_x, 12);
	EXPECT_EQ(bounds.max_y, 22);
	for (int y = 0; y < 3; y++)
		for (int x = 0; x < 3; x++)
			EXPECT_EQ(*BITMAP_ADDR32(small, y, x), 0u);
	bitmap *big = filled_bitmap(20, 30, 0);
	render_font_char_bitmap(font, big, 22, 1, 'A', &bounds);
	uint32_t any = 0;
	for (int y = 0; y < 22; y++)
		for (int x = 0; x < 12; x++)
			any |= *BITMAP_ADDR32(big, y, x) >> 24;
	EXPECT_NE(any, 0u);
	bitmap_free(small);
	bitmap_free(big);
	render_font_release(font);
}

} // namespace
