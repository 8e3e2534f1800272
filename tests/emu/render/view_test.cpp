// Layout views: bounds, aspects and screen masks derived for the enabled layers, the
// entries normalised to the view or to its screens, explicit and empty bounds; and the
// layouts built into the core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rendertest.h"
#include "rendlay.h"

namespace {

class ViewTest : public RenderTest
{
protected:
	void TearDown() override
	{
		for (artwork_layout *layout : layouts)
			artwork_layout_free(layout);
		RenderTest::TearDown();
	}

	// The first view of a layout text made of the body.
	artwork_view *view_of(const std::string &body)
	{
		text = "<kivolayout version=\"2\"><element name=\"e\"><rect/></element>" + body + "</kivolayout>";
		artwork_layout *layout = artwork_layout_load(nullptr, text.c_str());
		EXPECT_NE(layout, nullptr);
		if (layout == nullptr)
			return nullptr;
		layouts.push_back(layout);
		return layout->viewlist;
	}

	artwork_layout *builtin(const char *text)
	{
		artwork_layout *layout = artwork_layout_load(nullptr, text);
		EXPECT_NE(layout, nullptr);
		if (layout != nullptr)
			layouts.push_back(layout);
		return layout;
	}

	std::vector<artwork_layout *> layouts;
	std::string text;
};

void expect_bounds(const artwork_bounds &b, float x0, float y0, float x1, float y1)
{
	EXPECT_FLOAT_EQ(b.x0, x0);
	EXPECT_FLOAT_EQ(b.y0, y0);
	EXPECT_FLOAT_EQ(b.x1, x1);
	EXPECT_FLOAT_EQ(b.y1, y1);
}

TEST_F(ViewTest, LayersDecideTheBounds)
{
	artwork_view *view = view_of(
		"<view name=\"v\"><screen index=\"0\"><bounds left=\"0\" top=\"0\" right=\"4\" bottom=\"3\"/></screen>"
		"<bezel element=\"e\"><bounds left=\"-1\" top=\"-1\" right=\"5\" bottom=\"4\"/></bezel></view>");
	ASSERT_NE(view, nullptr);
	const view_entry *screen = view->itemlist[LAYER_SCREEN], *bezel = view->itemlist[LAYER_BEZEL];

	// every layer shown
	artwork_view_refresh(view, 0x07);
	expect_bounds(view->bounds, -1, -1, 5, 4);
	EXPECT_FLOAT_EQ(view->aspect, 1.2f);
	EXPECT_FLOAT_EQ(view->scraspect, 4.0f / 3.0f);
	expect_bounds(screen->bounds, 1.0f / 6, 1.0f / 5, 5.0f / 6, 4.0f / 5);
	EXPECT_TRUE(view->layenabled[LAYER_BEZEL]);

	// no artwork: the screen is the view; the bezel is still normalised
	artwork_view_refresh(view, 0);
	expect_bounds(view->bounds, 0, 0, 4, 3);
	EXPECT_FLOAT_EQ(view->aspect, 4.0f / 3.0f);
	expect_bounds(screen->bounds, 0, 0, 1, 1);
	expect_bounds(bezel->bounds, -0.25f, -1.0f / 3, 1.25f, 4.0f / 3);
	EXPECT_FALSE(view->layenabled[LAYER_BEZEL]);
	EXPECT_TRUE(view->layenabled[LAYER_SCREEN]);

	// zoomed to the screens: the bounds stay, the entries go by the screens
	artwork_view_refresh(view, 0x0f);
	expect_bounds(view->bounds, -1, -1, 5, 4);
	expect_bounds(bezel->bounds, -0.25f, -1.0f / 3, 1.25f, 4.0f / 3);
	expect_bounds(screen->bounds, 0, 0, 1, 1);
	EXPECT_EQ(view->screens, 1u);
}

TEST_F(ViewTest, ExplicitBoundsNeedArea)
{
	const char *entries =
		"<screen index=\"0\"><bounds left=\"0\" top=\"0\" right=\"4\" bottom=\"3\"/></screen>"
		"<bezel element=\"e\"><bounds left=\"0\" top=\"0\" right=\"10\" bottom=\"3\"/></bezel></view>";
	struct { const char *bounds; float x1; } cases[] = {
		{ "<bounds left=\"0\" top=\"0\" right=\"0\" bottom=\"5\"/>", 10 },   // no width: not used
		{ "<bounds left=\"0\" top=\"0\" right=\"8\" bottom=\"0\"/>", 10 },   // no height: not used
		{ "<bounds left=\"0\" top=\"0\" right=\"8\" bottom=\"3\"/>", 8 },    // used, entries beyond it
	};
	for (const auto &c : cases)
	{
		artwork_view *view = view_of(std::string("<view>") + c.bounds + entries);
		ASSERT_NE(view, nullptr);
		EXPECT_FLOAT_EQ(view->bounds.x1, c.x1) << c.bounds;
		EXPECT_FLOAT_EQ(view->aspect, c.x1 / 3.0f) << c.bounds;
	}
}

TEST_F(ViewTest, ScreenMasks)
{
	artwork_view *view = view_of(
		"<view><screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></screen>"
		"<screen index=\"0\"><bounds x=\"1\" y=\"0\" width=\"1\" height=\"1\"/></screen>"
		"<screen index=\"2\"><bounds x=\"2\" y=\"0\" width=\"1\" height=\"1\"/></screen>"
		"<screen index=\"5\" element=\"e\"><bounds x=\"0\" y=\"5\" width=\"1\" height=\"1\"/></screen></view>");
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->screens, 5u);
	// the element entry shows no screen: not in the screen bounds, but in the view's
	expect_bounds(view->scrbounds, 0, 0, 3, 1);
	expect_bounds(view->bounds, 0, 0, 3, 6);
}

TEST_F(ViewTest, ViewsWithoutAreaDivideByNothing)
{
	// no screens: zero screen bounds and mask, and zooming keeps the view's own bounds
	artwork_view *view = view_of("<view><bezel element=\"e\"><bounds x=\"1\" y=\"1\" width=\"2\" height=\"2\"/></bezel></view>");
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->screens, 0u);
	expect_bounds(view->scrbounds, 0, 0, 0, 0);
	artwork_view_refresh(view, 0x0f);
	expect_bounds(view->itemlist[LAYER_BEZEL]->bounds, 0, 0, 1, 1);
	EXPECT_FLOAT_EQ(view->scraspect, 1.0f);

	// every entry a point or a line: a square aspect, coordinates kept on the empty axes
	view = view_of("<view><screen index=\"0\"><bounds left=\"2\" top=\"1\" right=\"2\" bottom=\"1\"/></screen></view>");
	ASSERT_NE(view, nullptr);
	EXPECT_FLOAT_EQ(view->aspect, 1.0f);
	expect_bounds(view->itemlist[LAYER_SCREEN]->bounds, 0, 0, 0, 0);
	view = view_of("<view><screen index=\"0\"><bounds left=\"0\" top=\"1\" right=\"4\" bottom=\"1\"/></screen></view>");
	ASSERT_NE(view, nullptr);
	EXPECT_FLOAT_EQ(view->aspect, 1.0f);
	expect_bounds(view->itemlist[LAYER_SCREEN]->bounds, 0, 0, 1, 0);

	// no entries at all
	view = view_of("<view name=\"empty\"/>");
	ASSERT_NE(view, nullptr);
	EXPECT_FLOAT_EQ(view->aspect, 1.0f);
}

std::vector<std::string> names_of(const artwork_layout *layout)
{
	std::vector<std::string> names;
	for (const artwork_view *view = layout->viewlist; view != nullptr; view = view->next)
		names.push_back(view->name);
	return names;
}

TEST_F(ViewTest, EveryBuiltInLayoutParses)
{
	const struct { const char *text; size_t views; bool declaration; } cases[] = {
		{ core_layout_single_horizontal, 3, true }, { core_layout_single_vertical, 3, true },
		{ core_layout_snapshot, 8, true }, { core_layout_triple_side_by_side, 8, true },
		{ core_layout_dual_under_over, 9, true }, { core_layout_dual_over_under, 9, true },
		{ core_layout_dual_side_by_side, 9, true }, { core_layout_overlay_yellow, 1, true },
		{ core_layout_overlay_yellow_vertical, 1, true }, { core_layout_overlay_amber, 1, true },
		{ core_layout_overlay_blue, 1, true }, { core_layout_overlay_pale_cyan, 1, true },
		{ core_layout_overlay_dark_green, 1, false }, { core_layout_overlay_green, 1, true },
		{ core_layout_overlay_cyan, 1, true },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(std::string(c.text).rfind("<?xml version=\"1.0\"?>\n<kivolayout version=\"2\">", 0) == 0, c.declaration) << c.text;
		artwork_layout *layout = builtin(c.text);
		ASSERT_NE(layout, nullptr) << c.text;
		EXPECT_EQ(names_of(layout).size(), c.views) << c.text;
		for (const artwork_view *view = layout->viewlist; view != nullptr; view = view->next)
			EXPECT_NE(view->screens, 0u) << view->name;
	}

	EXPECT_EQ(names_of(builtin(core_layout_snapshot)), (std::vector<std::string>{ "s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7" }));
	// screen 1 is not configured here: its size counts as 1 x 1
	EXPECT_EQ(names_of(builtin(core_layout_dual_under_over)),
		(std::vector<std::string>{ "Screen 0 Standard (4:3)", "Screen 1 Standard (4:3)", "Screen 0 Pixel Aspect (8:7)",
		                           "Screen 1 Pixel Aspect (1:1)", "Dual Under-Over", "Dual Under-Over (Gapless)",
		                           "Dual Side-by-Side", "Dual Side-by-Side (Gapless)", "Cocktail" }));
}

TEST_F(ViewTest, SingleScreenFallBacksOfA256By224Game)
{
	artwork_layout *horizontal = builtin(core_layout_single_horizontal);
	ASSERT_NE(horizontal, nullptr);
	EXPECT_EQ(names_of(horizontal), (std::vector<std::string>{ "Standard (4:3)", "Pixel Aspect (8:7)", "Cocktail" }));
	const artwork_view *view = horizontal->viewlist;
	EXPECT_FLOAT_EQ(view->aspect, 4.0f / 3.0f);
	EXPECT_FLOAT_EQ(view->next->aspect, 256.0f / 224.0f);
	EXPECT_FLOAT_EQ(view->next->next->aspect, 4.0f / 6.03f);
	// the cocktail copy above is turned by 180 degrees
	const view_entry *turned = view->next->next->itemlist[LAYER_SCREEN];
	EXPECT_EQ(turned->orientation, ROT180);
	EXPECT_EQ(turned->next->orientation, ROT0);

	artwork_layout *vertical = builtin(core_layout_single_vertical);
	ASSERT_NE(vertical, nullptr);
	EXPECT_EQ(names_of(vertical), (std::vector<std::string>{ "Standard (3:4)", "Pixel Aspect (7:8)", "Cocktail" }));
	view = vertical->viewlist;
	EXPECT_FLOAT_EQ(view->next->itemlist[LAYER_SCREEN]->rawbounds.x1, 224.0f);
	EXPECT_FLOAT_EQ(view->next->itemlist[LAYER_SCREEN]->rawbounds.y1, 256.0f);
	EXPECT_FLOAT_EQ(view->next->next->aspect, 6.03f / 4.0f);
}

TEST_F(ViewTest, ColorOverlaysCoverTheScreen)
{
	const struct { const char *text; float r, g, b, aspect; } cases[] = {
		{ core_layout_overlay_yellow, 1.0f, 1.0f, 0.125f, 4.0f / 3 },
		{ core_layout_overlay_yellow_vertical, 1.0f, 1.0f, 0.125f, 3.0f / 4 },
		{ core_layout_overlay_amber, 1.0f, 0.894f, 0.341f, 4.0f / 3 },
		{ core_layout_overlay_blue, 0.625f, 0.625f, 1.0f, 4.0f / 3 },
		{ core_layout_overlay_pale_cyan, 0.5333f, 1.0f, 1.0f, 4.0f / 3 },
		{ core_layout_overlay_dark_green, 0.310f, 0.537f, 0.239f, 4.0f / 3 },
		{ core_layout_overlay_green, 0.180f, 1.0f, 0.180f, 4.0f / 3 },
		{ core_layout_overlay_cyan, 0.125f, 1.0f, 1.0f, 4.0f / 3 },
	};
	for (const auto &c : cases)
	{
		artwork_layout *layout = builtin(c.text);
		ASSERT_NE(layout, nullptr);
		const artwork_view *view = layout->viewlist;
		EXPECT_STREQ(view->name, "Color Overlay");
		EXPECT_FLOAT_EQ(view->aspect, c.aspect);
		const view_entry *overlay = view->itemlist[LAYER_OVERLAY];
		ASSERT_NE(overlay, nullptr);
		expect_bounds(overlay->bounds, 0, 0, 1, 1);
		const element_part *rect = overlay->element->parts;
		EXPECT_STREQ(overlay->element->name, "overlay");
		EXPECT_EQ(rect->kind, PART_RECT);
		expect_bounds(rect->bounds, 0, 0, 1, 1);
		EXPECT_FLOAT_EQ(rect->color.r, c.r);
		EXPECT_FLOAT_EQ(rect->color.g, c.g);
		EXPECT_FLOAT_EQ(rect->color.b, c.b);
		EXPECT_FLOAT_EQ(rect->color.a, 1.0f);
	}
}

} // namespace
