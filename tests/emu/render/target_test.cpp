// Render targets: the orientation and artwork options, the layout search, view
// selection, fitting and minimum sizes, the user-interface target and aspect, and the
// lists taken in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clifront.h"
#include "driver.h"
#include "options.h"
#include "osdcore.h"
#include "targettest.h"

// The parent of the clone tests: its layouts are searched after the game's own.
extern const game_driver parentgame_driver;
const game_driver parentgame_driver = { "tests/emu/render/target_test", "0", "parentgame", "Parent game", "1990", "Test",
	nullptr, nullptr, nullptr, nullptr, 0 };
extern const game_driver *const drivers[] = { &parentgame_driver, nullptr };

namespace {

struct option_case
{
	std::vector<const char *> on;    // boolean options switched on
	std::vector<const char *> off;   // switched off
	int game_orientation;
	int expected;
};

TEST(RenderTargetOptions, BaseOrientation)
{
	const option_case cases[] = {
		{ {}, {}, ROT90, 0 },
		{ {}, { "rotate" }, 5, 6 },                 // the reverse of swap with flip X
		{ {}, { "rotate" }, 3, 3 },
		{ { "ror" }, {}, 0, 5 },
		{ { "ror", "flipx" }, {}, 0, 4 },
		{ { "rol" }, {}, 0, 6 },
		{ { "autoror" }, {}, ROT180, 0 },            // no swap bit: no effect
		{ { "autoror" }, { "rotate" }, ROT90, 0 },  // reverse 6, then turned back
		{ { "autorol" }, {}, ROT90, 6 },
		{ { "flipy" }, {}, 0, 2 },
	};
	for (const option_case &c : cases)
	{
		options *opts = core_options_create(nullptr);
		for (const char *name : c.on)
			options_put_bool(opts, name, 1, OPTION_PRIORITY_CMDLINE);
		for (const char *name : c.off)
			options_put_bool(opts, name, 0, OPTION_PRIORITY_CMDLINE);
		EXPECT_EQ(render_target_base_orientation(opts, c.game_orientation), c.expected)
			<< "game " << c.game_orientation << " first option " << (c.on.empty() ? "-" : c.on[0]);
		options_release(opts);
	}
	EXPECT_EQ(render_target_base_orientation(nullptr, ROT270), 0);
}

TEST(RenderTargetOptions, BaseLayerConfig)
{
	EXPECT_EQ(render_target_base_layer_config(nullptr), 0x17u);
	options *opts = core_options_create(nullptr);
	options_put_bool(opts, "use_backdrops", 0, OPTION_PRIORITY_CMDLINE);
	options_put_bool(opts, "use_bezels", 0, OPTION_PRIORITY_CMDLINE);
	options_put_bool(opts, "artwork_crop", 1, OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(render_target_base_layer_config(opts), 0x1au);
	options_put_bool(opts, "use_overlays", 0, OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(render_target_base_layer_config(opts), 0x18u);
	options_release(opts);
}

std::vector<std::string> view_names(render_target *target)
{
	std::vector<std::string> names;
	for (int index = 0; render_target_view_name(target, index) != nullptr; index++)
		names.push_back(render_target_view_name(target, index));
	return names;
}

TEST_F(TargetTest, OneScreenGetsTheHorizontalFallBack)
{
	start_render();
	render_target *target = render_target_alloc(nullptr, 0);
	ASSERT_NE(target, nullptr);
	EXPECT_EQ(view_names(target), (std::vector<std::string>{ "Standard (4:3)", "Pixel Aspect (8:7)", "Cocktail" }));
	int32_t width, height;
	float aspect;
	render_target_get_bounds(target, &width, &height, &aspect);
	EXPECT_EQ(width, 640);
	EXPECT_EQ(height, 480);
	EXPECT_EQ(aspect, 0.0f);
	EXPECT_EQ(render_target_get_layer_config(target), 0x17u);
	EXPECT_EQ(render_target_view_index(target), 0);
	EXPECT_EQ(render_target_view_screens(target, 2), 1u);
	EXPECT_EQ(render_target_view_screens(target, 3), 0u);
	EXPECT_EQ(render_target_view_name(target, -1), nullptr);

	render_target_set_view(target, 1);
	EXPECT_EQ(render_target_view_index(target), 1);
	EXPECT_FLOAT_EQ(target->curview->aspect, 256.0f / 224.0f);
	render_target_set_view(target, 7);   // no such view: nothing changes
	EXPECT_EQ(render_target_view_index(target), 1);
	render_target_set_view(target, 2);
	EXPECT_FLOAT_EQ(target->curview->aspect, 4.0f / 6.03f);
	EXPECT_EQ(render_get_live_screens_mask(), 1u);
}

TEST_F(TargetTest, TurnedGameGetsTheVerticalFallBack)
{
	tm.driver.flags = ROT90;
	start_render();
	render_target *target = render_target_alloc(nullptr, 0);
	EXPECT_EQ(view_names(target), (std::vector<std::string>{ "Standard (3:4)", "Pixel Aspect (7:8)", "Cocktail" }));
	render_target_set_view(target, 2);
	EXPECT_FLOAT_EQ(target->curview->aspect, 6.03f / 4.0f);
}

TEST_F(TargetTest, LayoutSearchOrder)
{
	add_screen(1, 256, 224);
	// two screens: no built-in layout, only the game's files and texts
	put("testgame/default.lay", "<kivolayout version=\"2\"><view name=\"FromDefault\"><screen index=\"1\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/></screen></view></kivolayout>");
	tm.driver.default_layout = "<kivolayout version=\"2\"><view name=\"FromDriver\"><screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/></screen></view></kivolayout>";
	tm.config.default_layout = core_layout_dual_side_by_side;
	start_render();
	render_target *target = render_target_alloc(nullptr, 0);
	std::vector<std::string> names = view_names(target);
	ASSERT_EQ(names.size(), 11u);
	EXPECT_EQ(names[0], "FromDefault");
	EXPECT_EQ(names[1], "FromDriver");
	EXPECT_EQ(names[2], "Screen 0 Standard (4:3)");
	EXPECT_EQ(names[4], "Screen 0 Pixel Aspect (8:7)");
	EXPECT_EQ(names[6], "Dual Side-by-Side");
	EXPECT_EQ(render_target_view_screens(target, 6), 3u);
	EXPECT_EQ(render_get_live_screens_mask(), 2u);

	// the game's own file comes before "default", which is then not read
	put("testgame/testgame.lay", "<kivolayout version=\"2\"><view name=\"Own\"><screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></screen></view></kivolayout>");
	render_target *second = render_target_alloc(nullptr, 0);
	names = view_names(second);
	EXPECT_EQ(names[0], "Own");
	EXPECT_EQ(names[1], "FromDriver");

	// a named file is read first; with a single file nothing else is
	put("testgame/extra.lay", "<kivolayout version=\"2\"><view name=\"Extra\"><screen index=\"1\"><bounds x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></screen></view></kivolayout>");
	render_target *single = render_target_alloc("extra", TARGET_SINGLE_FILE);
	EXPECT_EQ(view_names(single), (std::vector<std::string>{ "Extra" }));
	EXPECT_EQ(render_target_alloc("missing", TARGET_SINGLE_FILE), nullptr);
	EXPECT_EQ(render_target_by_index(3), nullptr);   // the failed one left nothing behind
	EXPECT_EQ(render_target_by_index(2), single);
}

TEST_F(TargetTest, CloneLooksInItsParentsFolderBeforeTheBuiltInLayout)
{
	tm.driver.parent = "parentgame";
	put("parentgame/default.lay", "<kivolayout version=\"2\"><view name=\"ParentDefault\"><screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></screen></view></kivolayout>");
	start_render();
	render_target *target = render_target_alloc(nullptr, 0);
	EXPECT_EQ(view_names(target), (std::vector<std::string>{ "ParentDefault", "Standard (4:3)", "Pixel Aspect (8:7)", "Cocktail" }));
	put("parentgame/parentgame.lay", "<kivolayout version=\"2\"><view name=\"Parent\"><screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></screen></view></kivolayout>");
	EXPECT_EQ(view_names(render_target_alloc(nullptr, 0))[0], "Parent");
}

TEST_F(TargetTest, ScreensOnlySkipsViewsWithArtwork)
{
	put("testgame/testgame.lay",
		"<kivolayout version=\"2\"><element name=\"e\"><rect/></element>"
		"<view name=\"Art\"><screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/></screen>"
		"<bezel element=\"e\"><bounds x=\"0\" y=\"0\" width=\"5\" height=\"4\"/></bezel></view>"
		"<view name=\"Plain\"><screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/></screen></view></kivolayout>");
	start_render();
	render_target *all = render_target_alloc(nullptr, 0);
	render_target *plain = render_target_alloc(nullptr, TARGET_SCREENS_ONLY);
	EXPECT_EQ(view_names(all)[0], "Art");
	EXPECT_EQ(view_names(plain)[0], "Plain");
	EXPECT_EQ(view_names(plain).size(), 4u);
}

TEST_F(TargetTest, HiddenTargetsAndTheUserInterfaceTarget)
{
	start_render();
	render_target *hidden = render_target_alloc(core_layout_snapshot, TARGET_SINGLE_FILE | TARGET_HIDDEN);
	ASSERT_NE(hidden, nullptr);
	EXPECT_EQ(render_ui_target_get(), nullptr);
	EXPECT_EQ(render_target_by_index(0), nullptr);
	render_target *first = render_target_alloc(nullptr, 0);
	render_target *second = render_target_alloc(nullptr, 0);
	EXPECT_EQ(render_ui_target_get(), first);
	EXPECT_EQ(render_target_by_index(0), first);
	EXPECT_EQ(render_target_by_index(1), second);

	// the hidden target's view counts for the live screens
	render_target_set_view(first, 2);
	EXPECT_EQ(render_get_live_screens_mask(), 1u);

	EXPECT_EQ(render_min_update_rate(), 0.0f);
	render_target_set_update_rate(second, 50.0f);
	render_target_set_update_rate(hidden, 75.0f);
	EXPECT_EQ(render_min_update_rate(), 50.0f);
	EXPECT_EQ(render_target_update_rate(hidden), 75.0f);

	render_target_free(first);
	EXPECT_EQ(render_ui_target_get(), nullptr);
	EXPECT_EQ(render_target_by_index(0), second);
}

TEST_F(TargetTest, FitViewAndUserInterfaceAspect)
{
	start_render();
	EXPECT_EQ(render_ui_aspect(), 1.0f);
	render_target *target = render_target_alloc(nullptr, 0);
	int32_t w, h;
	render_target_fit_view(target, 1000, 500, 1.0f, 0, &w, &h);
	EXPECT_EQ(w, 667);
	EXPECT_EQ(h, 500);
	render_target_fit_view(target, 1000, 500, 0.0f, 0, &w, &h);
	EXPECT_EQ(w, 1000);
	EXPECT_EQ(h, 500);
	render_target_fit_view(target, 1000, 1000, 1.0f, ROT90, &w, &h);
	EXPECT_EQ(w, 750);
	EXPECT_EQ(h, 1000);
	render_target_fit_view(target, 1000, 1000, 2.0f, 0, &w, &h);   // wide pixels
	EXPECT_EQ(w, 667);
	EXPECT_EQ(h, 1000);

	render_target_set_bounds(target, 800, 600, 0.0f);
	EXPECT_FLOAT_EQ(render_ui_aspect(), 0.75f);
	render_target_set_bounds(target, 1000, 500, 0.0f);
	EXPECT_FLOAT_EQ(render_ui_aspect(), 0.66f);
	render_target_set_bounds(target, 800, 600, 2.0f);
	EXPECT_FLOAT_EQ(render_ui_aspect(), 0.375f);
	render_target_set_orientation(target, ROT90);
	EXPECT_FLOAT_EQ(render_ui_aspect(), (800.0f / 600.0f) / 2.0f);

	// a size without area is refused, so nothing later divides by it
	for (auto [width, height] : { std::pair{ 0, 600 }, std::pair{ 800, 0 }, std::pair{ -5, 10 } })
	{
		render_target_set_bounds(target, width, height, 1.0f);
		render_target_get_bounds(target, &w, &h, nullptr);
		EXPECT_EQ(w, 800);
		EXPECT_EQ(h, 600);
	}
	render_target_fit_view(target, 0, 0, 1.0f, 0, &w, &h);
	EXPECT_EQ(w, 0);
	EXPECT_EQ(h, 0);
}

TEST_F(TargetTest, MinimumSize)
{
	start_render();
	render_target *target = render_target_alloc(nullptr, 0);
	int32_t w, h;
	render_target_get_minimum_size(target, &w, &h);
	EXPECT_EQ(w, 256);
	EXPECT_EQ(h, 224);
	// two copies stacked: each takes 3/6.03 of the height
	render_target_set_view(target, 2);
	render_target_get_minimum_size(target, &w, &h);
	EXPECT_EQ(w, 256);
	EXPECT_EQ(h, 450);
	// a turned target needs the screen's height across
	render_target_set_view(target, 0);
	render_target_set_orientation(target, ROT90);
	render_target_get_minimum_size(target, &w, &h);
	EXPECT_EQ(w, 224);
	EXPECT_EQ(h, 256);
	// an empty current visible area falls back to the configured one
	tm.machine.screens[0].visarea = { 0, 0, 0, 0 };
	render_target_set_orientation(target, 0);
	render_target_get_minimum_size(target, &w, &h);
	EXPECT_EQ(w, 256);
	EXPECT_EQ(h, 224);
	tm.config.video_attributes = VIDEO_TYPE_VECTOR;
	render_target_get_minimum_size(target, &w, &h);
	EXPECT_EQ(w, 640);
	EXPECT_EQ(h, 480);
}

TEST_F(TargetTest, ListsAlternateAndInvalidate)
{
	start_render();
	show_screen(0);
	render_target *target = render_target_alloc(nullptr, 0);
	render_target_set_bounds(target, 64, 48, 0);
	const render_primitive_list *first = render_target_get_primitives(target);
	const render_primitive_list *second = render_target_get_primitives(target);
	const render_primitive_list *third = render_target_get_primitives(target);
	EXPECT_NE(first, second);
	EXPECT_EQ(first, third);
	ASSERT_NE(first->head, nullptr);
	ASSERT_NE(second->head, nullptr);
	EXPECT_EQ(target->base_view, target->curview);

	// invalidating the screen bitmap empties both lists; a reader then finds them empty
	render_invalidate_bitmap(named[0].first);
	for (const render_primitive_list *list : { first, second })
	{
		osd_lock_acquire(list->lock);
		EXPECT_EQ(list->head, nullptr);
		EXPECT_EQ(list->tail, &list->head);
		osd_lock_release(list->lock);
	}
}

} // namespace
