// The "video" configuration section: each target's view, layers and rotation, the
// user-interface target and the screens' settings, saved only where they differ from
// their starting values and read back.
#include <gtest/gtest.h>

#include <string>

#include "targettest.h"
#include "xmlfile.h"

namespace {

class VideoConfigTest : public TargetTest
{
protected:
	void SetUp() override
	{
		TargetTest::SetUp();
		start_render();
		hidden = render_target_alloc(core_layout_snapshot, TARGET_SINGLE_FILE | TARGET_HIDDEN);
		window = render_target_alloc(nullptr, 0);
		// the first build fixes the base view
		render_target_get_primitives(window);
	}

	// Loads the section's text for the game's own file (or another file type).
	void load(const std::string &section, int type = CFG_GAME)
	{
		std::string text = "<video>" + section + "</video>";
		xml_node *root = xml_text_read(text.c_str(), nullptr);
		ASSERT_NE(root, nullptr);
		render_config_load(type, xml_get_sibling(root->child, "video"));
		xml_file_free(root);
	}

	// The saved section as text: one element a line with its attributes in order.
	std::string save(int type = CFG_GAME)
	{
		xml_node *root = xml_file_new();
		xml_node *section = xml_add_child(root, "video", nullptr);
		render_config_save(type, section);
		std::string text;
		for (xml_node *node = section->child; node != nullptr; node = node->next)
		{
			text += node->name;
			for (xml_attribute *attr = node->attribute; attr != nullptr; attr = attr->next)
				text += std::string(" ") + attr->name + "=" + attr->value;
			text += "\n";
		}
		xml_file_free(root);
		return text;
	}

	render_target *hidden = nullptr;
	render_target *window = nullptr;
};

TEST_F(VideoConfigTest, NothingChangedSavesNothing)
{
	EXPECT_EQ(save(), "");
	// the screen's settings equal the options' defaults
	EXPECT_EQ(render_container_get_brightness(render_container_get_screen(0)), 1.0f);
}

TEST_F(VideoConfigTest, RotationLoadsAndSavesBack)
{
	load("<target index=\"0\" rotate=\"90\"/>");
	EXPECT_EQ(render_target_get_orientation(window), ROT90);
	// the window carries the user interface, which is turned back to stay upright
	EXPECT_EQ(render_container_get_orientation(render_container_ui()), orientation_reverse(ROT90));
	EXPECT_EQ(save(), "target index=0 rotate=90\n");

	load("<target index=\"0\" rotate=\"90\"/>");
	EXPECT_EQ(render_target_get_orientation(window), ROT180);
	EXPECT_EQ(save(), "target index=0 rotate=180\n");
	load("<target index=\"0\" rotate=\"90\"/>");
	EXPECT_EQ(save(), "target index=0 rotate=270\n");

	// unknown angles and flips are no rotation
	render_target_set_orientation(window, 0);
	load("<target index=\"0\" rotate=\"45\"/><target index=\"0\" rotate=\"0\"/>");
	EXPECT_EQ(render_target_get_orientation(window), 0);
	render_target_set_orientation(window, ORIENTATION_FLIP_X);
	EXPECT_EQ(save(), "target index=0 rotate=0\n");
}

TEST_F(VideoConfigTest, ViewAndLayersRoundTrip)
{
	load("<target index=\"0\" view=\"Cocktail\" backdrops=\"0\" overlays=\"2\" zoom=\"1\"/>");
	EXPECT_EQ(render_target_view_index(window), 2);
	EXPECT_EQ(render_target_get_layer_config(window), 0x1eu);
	std::string saved = save();
	EXPECT_EQ(saved, "target index=0 view=Cocktail backdrops=0 overlays=1 bezels=1 zoom=1\n");

	// back to the start, then the saved text restores the same state
	render_target_set_view(window, 0);
	render_target_set_layer_config(window, 0x17);
	EXPECT_EQ(save(), "");
	load("<target index=\"0\" view=\"Cocktail\" backdrops=\"0\" overlays=\"1\" bezels=\"1\" zoom=\"1\"/>");
	EXPECT_EQ(save(), saved);

	// names match exactly; no match changes nothing
	load("<target index=\"0\" view=\"cocktail\"/><target index=\"0\" view=\"Nowhere\"/>");
	EXPECT_EQ(render_target_view_index(window), 2);
}

TEST_F(VideoConfigTest, ScreensKeepTheirSettings)
{
	load("<screen index=\"0\" brightness=\"1.5\" gamma=\"0\" hstretch=\"0.75\" voffset=\"-0.125\"/>"
	     "<screen index=\"1\" brightness=\"0.5\"/><screen brightness=\"0.5\"/><screen index=\"9\" contrast=\"2\"/>");
	render_container *screen = render_container_get_screen(0);
	EXPECT_FLOAT_EQ(render_container_get_brightness(screen), 1.5f);
	EXPECT_FLOAT_EQ(render_container_get_gamma(screen), 1.0f);   // a gamma of 0 would divide by zero
	EXPECT_FLOAT_EQ(render_container_get_xscale(screen), 0.75f);
	EXPECT_FLOAT_EQ(render_container_get_yoffset(screen), -0.125f);
	EXPECT_FLOAT_EQ(render_container_get_contrast(screen), 1.0f);
	// the lookups follow the new brightness
	EXPECT_EQ(screen->bcglookup256[0][128] & 0xff, 255u);
	EXPECT_EQ(save(), "screen index=0 brightness=1.500000 hstretch=0.750000 voffset=-0.125000\n");
}

TEST_F(VideoConfigTest, TheUserInterfaceTargetByIndex)
{
	render_target *second = render_target_alloc(nullptr, 0);
	render_target_get_primitives(second);
	EXPECT_EQ(render_ui_target_get(), window);
	load("<interface target=\"1\"/><target index=\"1\" rotate=\"270\"/><target index=\"4\" rotate=\"90\"/><target rotate=\"90\"/>");
	EXPECT_EQ(render_ui_target_get(), second);
	EXPECT_EQ(render_target_get_orientation(window), 0);
	EXPECT_EQ(render_target_get_orientation(second), ROT270);
	EXPECT_EQ(render_target_get_orientation(hidden), 0);
	EXPECT_EQ(render_container_get_orientation(render_container_ui()), ROT90);
	EXPECT_EQ(save(), "interface target=1\ntarget index=1 rotate=270\n");

	// no such target: the interface stays where it is
	load("<interface target=\"7\"/>");
	EXPECT_EQ(render_ui_target_get(), second);
}

TEST_F(VideoConfigTest, OnlyTheGamesOwnFile)
{
	for (int type : { CFG_INIT, CFG_CONTROLLER, CFG_DEFAULT, CFG_FINAL })
	{
		load("<target index=\"0\" rotate=\"90\"/><screen index=\"0\" contrast=\"2\"/>", type);
		EXPECT_EQ(render_target_get_orientation(window), 0) << type;
	}
	render_target_set_orientation(window, ROT90);
	EXPECT_EQ(save(CFG_DEFAULT), "");
	render_config_load(CFG_GAME, nullptr);
}

} // namespace
