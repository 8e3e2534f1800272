// Layout documents: loading, variables, errors, where images are looked up; element
// painting of rectangles, disks, text, images and LED digits.
#include "rendertest.h"

#include "output.h"
#include "rendlay.h"
#include "unzip.h"
#include "zipbuilder.h"

namespace {

class LayoutTest : public RenderTest
{
protected:
	void TearDown() override
	{
		if (layout != nullptr)
			artwork_layout_free(layout);
		zip_file_cache_clear();
		RenderTest::TearDown();
	}

	artwork_layout *load_text(const std::string &body)
	{
		text = "<kivolayout version=\"2\">" + body + "</kivolayout>";
		return artwork_layout_load(nullptr, text.c_str());
	}

	// Paints one state of the layout's first element into a cleared bitmap.
	bitmap *paint(artwork_element *element, int state, int width, int height, uint32_t fill = 0)
	{
		bitmap *bm = filled_bitmap(width, height, fill);
		artwork_element_paint(bm, nullptr, nullptr, &element->elemtex[state]);
		return bm;
	}

	artwork_layout *layout = nullptr;
	std::string text;
};

int count_pixels(const bitmap *bm, uint32_t value)
{
	int count = 0;
	for (int y = 0; y < bm->height; y++)
		for (int x = 0; x < bm->width; x++)
			count += (*BITMAP_ADDR32(bm, y, x) == value);
	return count;
}

TEST_F(LayoutTest, ElementsViewsAndEntries)
{
	layout = load_text(
		"<element name=\"lamp\" defstate=\"1\">"
		"  <rect state=\"0\"><bounds x=\"0\" y=\"0\" width=\"2\" height=\"1\"/><color red=\"0.5\"/></rect>"
		"  <disk state=\"1\"><bounds left=\"1\" right=\"3\" top=\"0\" bottom=\"2\" x=\"9\" width=\"9\"/></disk>"
		"</element>"
		"<view name=\"Main\">"
		"  <bounds left=\"0\" right=\"8\" top=\"0\" bottom=\"3\"/>"
		"  <screen index=\"0\"><bounds left=\"0\" top=\"0\" right=\"4\" bottom=\"3\"/><orientation rotate=\"90\" flipx=\"yes\"/></screen>"
		"  <bezel element=\"lamp\" name=\"lamp0\"><bounds x=\"1\" y=\"1\" width=\"1\" height=\"1\"/></bezel>"
		"  <bezel element=\"lamp\"/>"
		"  <unknown/>"
		"</view>"
		"<view/>");
	ASSERT_NE(layout, nullptr);
	artwork_element *lamp = layout->elemlist;
	ASSERT_NE(lamp, nullptr);
	EXPECT_STREQ(lamp->name, "lamp");
	EXPECT_EQ(lamp->defstate, 1);
	EXPECT_EQ(lamp->maxstate, 1);
	const element_part *rect = lamp->parts, *disk = rect->next;
	EXPECT_EQ(rect->kind, PART_RECT);
	EXPECT_EQ(disk->kind, PART_DISK);
	// normalised to the union 0,0-3,2; the left form wins over x and width
	EXPECT_FLOAT_EQ(rect->bounds.x1, 2.0f / 3.0f);
	EXPECT_FLOAT_EQ(rect->bounds.y1, 0.5f);
	EXPECT_FLOAT_EQ(disk->bounds.x0, 1.0f / 3.0f);
	EXPECT_FLOAT_EQ(disk->bounds.x1, 1.0f);
	EXPECT_FLOAT_EQ(rect->color.r, 0.5f);
	EXPECT_FLOAT_EQ(rect->color.g, 1.0f);

	artwork_view *view = layout->viewlist;
	ASSERT_NE(view, nullptr);
	EXPECT_STREQ(view->name, "Main");
	EXPECT_FLOAT_EQ(view->expbounds.x1, 8.0f);
	view_entry *screen = view->itemlist[LAYER_SCREEN];
	ASSERT_NE(screen, nullptr);
	EXPECT_EQ(screen->element, nullptr);
	EXPECT_EQ(screen->index, 0);
	EXPECT_EQ(screen->orientation, ORIENTATION_SWAP_XY);
	view_entry *bezel = view->itemlist[LAYER_BEZEL];
	ASSERT_NE(bezel, nullptr);
	EXPECT_EQ(bezel->element, lamp);
	EXPECT_STREQ(bezel->output_name, "lamp0");
	EXPECT_FLOAT_EQ(bezel->rawbounds.x1, 2.0f);
	EXPECT_EQ(bezel->color.a, 1.0f);
	ASSERT_NE(bezel->next, nullptr);
	EXPECT_EQ(bezel->next->next, nullptr);
	EXPECT_EQ(view->itemlist[LAYER_BACKDROP], nullptr);
	// the output that drives the element starts at its default state
	EXPECT_EQ(output_get_value("lamp0"), 1);

	ASSERT_NE(view->next, nullptr);
	EXPECT_STREQ(view->next->name, "");
	EXPECT_EQ(view->next->expbounds.x1, 0.0f);
}

TEST_F(LayoutTest, OrientationWords)
{
	const struct
	{
		const char *attributes;
		int expected;
	} cases[] = {
		{ "", 0 }, { "rotate=\"90\"", ROT90 }, { "rotate=\"180\"", ROT180 }, { "rotate=\"270\"", ROT270 },
		{ "rotate=\"sideways\"", 0 }, { "rotate=\"90\" flipx=\"yes\"", ORIENTATION_SWAP_XY },
		{ "swapxy=\"yes\" flipy=\"yes\"", ORIENTATION_SWAP_XY | ORIENTATION_FLIP_Y }, { "flipx=\"true\"", 0 },
	};
	for (const auto &c : cases)
	{
		artwork_layout *l = load_text(std::string("<view><screen index=\"0\"><orientation ") + c.attributes + "/></screen></view>");
		ASSERT_NE(l, nullptr);
		EXPECT_EQ(l->viewlist->itemlist[LAYER_SCREEN]->orientation, c.expected) << c.attributes;
		artwork_layout_free(l);
	}
}

TEST_F(LayoutTest, VariablesExpand)
{
	layout = load_text(
		"<element name=\"~scr0width~x~scr0height~\"><rect/></element>"
		"<element name=\"~scr0nativexaspect~:~scr0nativeyaspect~\"><rect/></element>"
		"<element name=\"~scr1width~ ~scr8width~ ~foo~ ~\"><rect/></element>"
		"<view><screen index=\"~scr0nativeyaspect~\"><bounds x=\"0\" width=\"~scr0width~\"/></screen></view>");
	ASSERT_NE(layout, nullptr);
	EXPECT_STREQ(layout->elemlist->name, "256x224");
	EXPECT_STREQ(layout->elemlist->next->name, "8:7");
	EXPECT_STREQ(layout->elemlist->next->next->name, "1 ~scr8width~ ~foo~ ~");
	EXPECT_EQ(layout->viewlist->itemlist[LAYER_SCREEN]->index, 7);
	EXPECT_FLOAT_EQ(layout->viewlist->itemlist[LAYER_SCREEN]->rawbounds.x1, 256.0f);
}

// A value too long for the expansion buffer is refused instead of overrunning it.
TEST_F(LayoutTest, OverlongExpansionIsRefused)
{
	std::string name(1500, 'x');
	name += "~scr0width~";
	EXPECT_FATAL(tm, load_text("<element name=\"" + name + "\"><rect/></element>"), "Layout attribute value too long");
	// without a variable a long value is kept as it is
	artwork_layout *l = load_text("<element name=\"" + std::string(1500, 'y') + "\"><rect/></element>");
	ASSERT_NE(l, nullptr);
	EXPECT_EQ(strlen(l->elemlist->name), 1500u);
	artwork_layout_free(l);
}

// One fixture per error of the format.
TEST_F(LayoutTest, FormatErrorsAreFatal)
{
	const struct
	{
		std::string document;
		const char *message;
	} cases[] = {
		{ "<otherlayout version=\"2\"/>", "Invalid XML file: missing kivolayout node" },
		{ "<kivolayout version=\"1\"/>", "Invalid XML file: unsupported version" },
		{ "<kivolayout/>", "Invalid XML file: unsupported version" },
		{ "<kivolayout version=\"2\"><view><bezel element=\"nowhere\"/></view></kivolayout>", "Unable to find layout element nowhere" },
		{ "<kivolayout version=\"2\"><view><screen/></view></kivolayout>", "Layout references invalid screen index -1" },
		{ "<kivolayout version=\"2\"><view><screen index=\"8\"/></view></kivolayout>", "Layout references invalid screen index 8" },
		{ "<kivolayout version=\"2\"><view><overlay/></view></kivolayout>", "Layout item of type overlay require an element tag" },
		{ "<kivolayout version=\"2\"><element name=\"e\"><rect><bounds top=\"0\" bottom=\"1\"/></rect></element></kivolayout>", "Illegal bounds value in XML" },
		{ "<kivolayout version=\"2\"><element name=\"e\"><rect><bounds left=\"2\" right=\"1\"/></rect></element></kivolayout>",
		  "Illegal bounds value in XML: (2.000000-1.000000)-(0.000000-1.000000)" },
		{ "<kivolayout version=\"2\"><element name=\"e\"><rect><color alpha=\"1.0001\"/></rect></element></kivolayout>",
		  "Illegal ARGB color value in XML: 1.000000,1.000000,1.000000,1.000100" },
		{ "<kivolayout version=\"2\"><element name=\"e\"><triangle/></element></kivolayout>", "Unknown element component: triangle" },
		{ "<kivolayout version=\"2\"><view><screen index=\"0\"><orientation rotate=\"45\"/></screen></view></kivolayout>", "Invalid rotation" },
	};
	for (const auto &c : cases)
		EXPECT_FATAL(tm, artwork_layout_load(nullptr, c.document.c_str()), c.message);

	// elements are looked up only in their own document
	artwork_layout *first = load_text("<element name=\"shared\"><rect/></element>");
	ASSERT_NE(first, nullptr);
	EXPECT_FATAL(tm, load_text("<view><bezel element=\"shared\"/></view>"), "Unable to find layout element shared");
	artwork_layout_free(first);
}

TEST_F(LayoutTest, EdgeCasesThatLoad)
{
	// equal edges are accepted; an empty document offers nothing
	artwork_layout *l = load_text("<element name=\"line\"><rect><bounds left=\"1\" right=\"1\"/></rect></element>");
	ASSERT_NE(l, nullptr);
	EXPECT_EQ(l->viewlist, nullptr);
	artwork_layout_free(l);
	l = load_text("");
	ASSERT_NE(l, nullptr);
	EXPECT_EQ(l->elemlist, nullptr);
	artwork_layout_free(l);

	// a nameless element fails the load with a log line
	EXPECT_EQ(load_text("<element><rect/></element>"), nullptr);
	EXPECT_NE(tm.log.find("All layout elements must have a name!"), std::string::npos);
	// unparsable text and missing files give null quietly
	EXPECT_EQ(artwork_layout_load(nullptr, "<kivolayout"), nullptr);
	EXPECT_EQ(artwork_layout_load("nogame", "default"), nullptr);
}

TEST_F(LayoutTest, FilesAlongTheArtworkPath)
{
	put("game/default.lay", "<kivolayout version=\"2\"><element name=\"e\"><rect/></element></kivolayout>");
	layout = artwork_layout_load("game", "default");
	ASSERT_NE(layout, nullptr);
	EXPECT_STREQ(layout->elemlist->name, "e");
	// a name that begins with '<' is never a file name
	put("<x.lay", "<kivolayout version=\"2\"/>");
	EXPECT_EQ(artwork_layout_load(nullptr, "<x"), nullptr);
}

// Images come from the artwork's own folder or archive; names that would leave it find
// nothing and show the placeholder.
TEST_F(LayoutTest, ImagesStayInTheArtworkFolder)
{
	png_fixture red;
	red.color_type = 2;
	red.rows = { 255, 0, 0 };
	put("game/red.png", red.encode());
	put("other/red.png", red.encode());
	zip_builder zip;
	zip.add("zipped.png", red.encode());
	ASSERT_TRUE(zip_build_file(dir.file("game.zip"), zip));

	const char *doc = "<kivolayout version=\"2\">"
		"<element name=\"own\"><image file=\"red.png\"/></element>"
		"<element name=\"zipped\"><image file=\"zipped.png\"/></element>"
		"<element name=\"escape\"><image file=\"../other/red.png\"/></element>"
		"<element name=\"absolute\"><image file=\"/etc/passwd\"/></element>"
		"</kivolayout>";
	layout = artwork_layout_load("game", doc);
	ASSERT_NE(layout, nullptr);
	artwork_element *own = layout->elemlist, *zipped = own->next, *escape = zipped->next, *absolute = escape->next;

	bitmap *bm = paint(own, 0, 1, 1);
	EXPECT_EQ(count_pixels(bm, 0xffff0000), 1);
	bitmap_free(bm);
	bm = paint(zipped, 0, 1, 1);
	EXPECT_EQ(count_pixels(bm, 0xffff0000), 1);
	bitmap_free(bm);
	for (artwork_element *element : { escape, absolute })
	{
		bm = paint(element, 0, 100, 100);
		EXPECT_EQ(count_pixels(bm, 0xffff0000), 0);
		EXPECT_EQ(count_pixels(bm, 0xffffffff), 400) << element->name;   // four diagonals
		bitmap_free(bm);
	}
	EXPECT_NE(tm.log.find("Unable to load component bitmap '../other/red.png'"), std::string::npos) << tm.log;
}

TEST_F(LayoutTest, StatesChooseParts)
{
	layout = load_text(
		"<element name=\"e\">"
		"  <rect><color red=\"0\" green=\"0\" blue=\"1\"/></rect>"
		"  <rect state=\"0\"><color red=\"1\" green=\"0\" blue=\"0\"/><bounds left=\"0\" right=\"0.5\"/></rect>"
		"  <rect state=\"1\"><color red=\"0\" green=\"1\" blue=\"0\"/><bounds left=\"0.5\" right=\"1\"/></rect>"
		"</element>");
	ASSERT_NE(layout, nullptr);
	artwork_element *e = layout->elemlist;
	EXPECT_EQ(e->maxstate, 1);
	bitmap *bm = paint(e, 0, 4, 2);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), 0xffff0000u);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 3), 0xff0000ffu);
	bitmap_free(bm);
	bm = paint(e, 1, 4, 2);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), 0xff0000ffu);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 1, 3), 0xff00ff00u);
	bitmap_free(bm);

	// the state textures paint themselves at the size asked for
	render_texref ref;
	ASSERT_EQ(render_texture_fetch(e->elemtex[1].texture, 4, 2, &ref, nullptr), 1);
	EXPECT_EQ(static_cast<const uint32_t *>(ref.base)[ref.rowpixels + 3], 0xff00ff00u);
}

TEST_F(LayoutTest, RectsBlendAndDisksAreRound)
{
	layout = load_text(
		"<element name=\"half\"><rect><color red=\"1\" green=\"0\" blue=\"0\" alpha=\"0.5\"/></rect></element>"
		"<element name=\"disk\"><disk/></element>");
	ASSERT_NE(layout, nullptr);
	bitmap *bm = paint(layout->elemlist, 0, 2, 2);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), 0xff7f0000u);
	bitmap_free(bm);
	bm = paint(layout->elemlist, 0, 2, 2, 0xff0000ff);
	EXPECT_EQ(*BITMAP_ADDR32(bm, 1, 1), 0xff7f007eu);
	bitmap_free(bm);

	bm = paint(layout->elemlist->next, 0, 10, 10);
	auto span = [bm](int y) {
		std::string row;
		for (int x = 0; x < 10; x++)
			row += (*BITMAP_ADDR32(bm, y, x) == 0xffffffff) ? '#' : '.';
		return row;
	};
	EXPECT_EQ(span(0), "...####...");
	EXPECT_EQ(span(4), "##########");
	EXPECT_EQ(span(5), "##########");
	EXPECT_EQ(span(9), "...####...");
	bitmap_free(bm);
}

TEST_F(LayoutTest, TextIsFittedAndCentred)
{
	layout = load_text(
		"<element name=\"wide\"><text string=\"ABC\"/></element>"
		"<element name=\"empty\"><text string=\"\"/></element>"
		"<element name=\"flat\"><text string=\"A\"><bounds left=\"0\" right=\"1\" top=\"0\" bottom=\"1\"/></text>"
		"  <rect state=\"5\"><bounds left=\"0\" right=\"100\" top=\"0\" bottom=\"1\"/><color alpha=\"0\"/></rect></element>"
		"<element name=\"high\"><text string=\"&#233;\"/></element>");
	ASSERT_NE(layout, nullptr);
	artwork_element *wide = layout->elemlist, *empty = wide->next, *flat = empty->next, *high = flat->next;

	// 22 pixels high: "ABC" is 36 wide at aspect 1.0, so it shrinks to fit 30
	bitmap *bm = paint(wide, 0, 30, 22);
	int left = 30, right = -1;
	for (int y = 0; y < 22; y++)
		for (int x = 0; x < 30; x++)
			if (*BITMAP_ADDR32(bm, y, x) != 0)
			{
				left = std::min(left, x);
				right = std::max(right, x);
			}
	// at aspect 0.81 the text is 29 wide and starts at (30 - 29) / 2; the glyphs' own
	// spacing column leaves the right edge clear
	EXPECT_EQ(left, 0);
	EXPECT_LT(right, 29);
	EXPECT_GT(right, 24);
	bitmap_free(bm);

	bm = paint(empty, 0, 30, 22);
	EXPECT_EQ(count_pixels(bm, 0), 30 * 22);
	bitmap_free(bm);

	// the text part rounds to no width at all: nothing drawn, and no endless fitting
	bm = paint(flat, 0, 30, 22);
	EXPECT_EQ(count_pixels(bm, 0), 30 * 22);
	bitmap_free(bm);

	// codes above 127 (here the two bytes of a UTF-8 letter) are drawn as byte values
	bm = paint(high, 0, 30, 22);
	EXPECT_LT(count_pixels(bm, 0), 30 * 22);
	bitmap_free(bm);
}

TEST_F(LayoutTest, MissingImageShowsTheTintedPlaceholder)
{
	layout = load_text("<element name=\"e\"><image file=\"none.png\"><color red=\"1\" green=\"0\" blue=\"0\"/></image></element>");
	ASSERT_NE(layout, nullptr);
	bitmap *bm = paint(layout->elemlist, 0, 100, 100);
	EXPECT_EQ(count_pixels(bm, 0xffff0000), 400);
	bitmap_free(bm);
	// the placeholder is kept: the file is reported once
	bm = paint(layout->elemlist, 0, 100, 100);
	bitmap_free(bm);
	size_t first = tm.log.find("Unable to load component bitmap 'none.png'");
	ASSERT_NE(first, std::string::npos);
	EXPECT_EQ(tm.log.find("Unable to load component bitmap", first + 1), std::string::npos);
}

/***************************************************************************
    LED DIGITS
***************************************************************************/

TEST_F(LayoutTest, LedKindsSetTheHighestState)
{
	const struct
	{
		const char *parts;
		int maxstate;
	} cases[] = {
		{ "<led7seg/>", 0xff }, { "<led14seg/>", 0x3fff }, { "<led16seg/>", 0xffff }, { "<led14segsc/>", 0xffff },
		{ "<led16segsc/>", 0x3ffff }, { "<led16seg/><led7seg/>", 0xff }, { "<led7seg/><rect state=\"300\"/>", 300 },
	};
	for (const auto &c : cases)
	{
		artwork_layout *l = load_text(std::string("<element name=\"e\">") + c.parts + "</element>");
		ASSERT_NE(l, nullptr);
		EXPECT_EQ(l->elemlist->maxstate, c.maxstate) << c.parts;
		artwork_layout_free(l);
	}
}

// Painted at the canvas size the digit is copied exactly, so lit pixels can be counted.
TEST_F(LayoutTest, LedSegmentsCoverTheirShapes)
{
	layout = load_text(
		"<element name=\"d7\"><led7seg/></element>"
		"<element name=\"d14\"><led14seg/></element>"
		"<element name=\"d16\"><led16seg/></element>"
		"<element name=\"d14sc\"><led14segsc/></element>");
	ASSERT_NE(layout, nullptr);
	artwork_element *d7 = layout->elemlist, *d14 = d7->next, *d16 = d14->next, *d14sc = d16->next;
	const struct
	{
		artwork_element *element;
		int state;
		int height;
		int lit;
	} cases[] = {
		{ d7, 0x01, 400, 6912 },     // top bar
		{ d7, 0x02, 400, 5469 },     // vertical bar
		{ d7, 0x80, 400, 1252 },     // decimal point
		{ d7, 0x00, 400, 0 },
		{ d16, 0x01, 400, 3300 },    // half bar
		{ d14, 0x100, 400, 4446 },   // centre stroke
		{ d14, 0x400, 400, 2940 },   // diagonal
		{ d14sc, 0x4000, 440, 726 }, // the unlit comma covers part of the point
	};
	for (const auto &c : cases)
	{
		bitmap *bm = paint(c.element, c.state, 290, c.height);
		EXPECT_EQ(count_pixels(bm, 0xffffffff), c.lit) << c.element->name << " " << c.state;
		// row 0 is slanted 40 pixels: transparent on the left
		for (int x = 0; x < 40; x++)
			ASSERT_EQ(*BITMAP_ADDR32(bm, 0, x), 0u) << c.element->name;
		bitmap_free(bm);
	}

	// state 0 shows every segment unlit; 0x7f lights all but the point
	bitmap *off = paint(d7, 0, 290, 400);
	bitmap *eight = paint(d7, 0x7f, 290, 400);
	EXPECT_EQ(count_pixels(eight, 0xff202020), 1252);
	EXPECT_EQ(count_pixels(off, 0xff202020), count_pixels(eight, 0xffffffff) + 1252);
	bitmap_free(off);
	bitmap_free(eight);
}

} // namespace
