// Building a target's primitive list, held as text dumps: screens of the built-in
// layouts, two screens, turned and flipped games, artwork layers in both orders, the
// user interface, container settings, screen overlays, and the pass that turns
// blending off and adds black quads where nothing covers the target.
#include <gtest/gtest.h>

#include <string>

#include "kivo.h"
#include "output.h"
#include "targettest.h"

namespace {

class BuildTest : public TargetTest
{
protected:
	// A target of the size showing the view, pixels square unless told otherwise.
	render_target *target_for(int view, int32_t width, int32_t height, float pixel_aspect = 1.0f)
	{
		render_target *target = render_target_alloc(nullptr, 0);
		render_target_set_view(target, view);
		render_target_set_bounds(target, width, height, pixel_aspect);
		return target;
	}
};

TEST_F(BuildTest, BeforeTheMachineRunsAWhiteFrameAroundBlack)
{
	start_render();
	tm.priv.phase = MACHINE_PHASE_INIT;
	show_screen(0);
	render_target *target = target_for(0, 8, 6);
	EXPECT_EQ(build(target),
		"quad 0.000,0.000-8.000,6.000 argb 1.000,1.000,1.000,1.000 blend 0 orient 0 fmt 0\n"
		"quad 1.000,1.000-7.000,5.000 argb 1.000,0.000,0.000,0.000 blend 1 orient 0 fmt 0\n");
}

TEST_F(BuildTest, OneScreenInTheStandardView)
{
	start_render();
	show_screen(0);
	// 4:3 in 800 x 480: bands of 80 pixels left and right
	render_target *target = target_for(0, 800, 480);
	expect_golden(build(target));
}

TEST_F(BuildTest, OneScreenAtItsPixelAspect)
{
	start_render();
	show_screen(0);
	render_target *target = target_for(1, 512, 512);
	expect_golden(build(target));
}

TEST_F(BuildTest, CocktailViewShowsTheScreenTwiceOnceTurned)
{
	start_render();
	show_screen(0);
	render_target *target = target_for(2, 400, 603);
	expect_golden(build(target));
}

TEST_F(BuildTest, TwoScreensSideBySide)
{
	add_screen(1, 256, 224);
	tm.config.default_layout = core_layout_dual_side_by_side;
	start_render();
	show_screen(0);
	show_screen(1);
	render_target *target = target_for(4, 1000, 400);
	expect_golden(build(target));
}

TEST_F(BuildTest, TurnedGame)
{
	tm.driver.flags = ROT90;
	start_render();
	show_screen(0);
	render_target *target = target_for(0, 480, 640);
	expect_golden(build(target));
}

TEST_F(BuildTest, FlippedTarget)
{
	start_render();
	show_screen(0);
	render_target *target = target_for(2, 400, 603);
	render_target_set_orientation(target, ORIENTATION_FLIP_X | ORIENTATION_FLIP_Y);
	expect_golden(build(target));
}

const char artwork_layout[] =
	"<kivolayout version=\"2\">"
	"<element name=\"bd\"><rect><color red=\"0.5\" green=\"0.25\" blue=\"0\"/></rect></element>"
	"<element name=\"ov\"><rect><color red=\"1\" green=\"0\" blue=\"1\"/></rect></element>"
	"<element name=\"bz\"><rect><color alpha=\"0.5\"/></rect></element>"
	"<view name=\"Art\">"
	"<backdrop element=\"bd\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/></backdrop>"
	"<screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/></screen>"
	"<overlay element=\"ov\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/><color alpha=\"0.5\"/></overlay>"
	"<bezel element=\"bz\"><bounds x=\"-1\" y=\"-1\" width=\"6\" height=\"5\"/></bezel>"
	"</view>"
	"<view name=\"Backdrops\">"
	"<backdrop element=\"bd\"><bounds x=\"0\" y=\"0\" width=\"2\" height=\"3\"/></backdrop>"
	"<backdrop element=\"bd\"><bounds x=\"2\" y=\"0\" width=\"2\" height=\"3\"/></backdrop>"
	"<screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/></screen>"
	"</view>"
	"</kivolayout>";

TEST_F(BuildTest, ArtworkInTheStandardOrder)
{
	put("testgame/testgame.lay", artwork_layout);
	start_render();
	show_screen(0);
	render_target *target = target_for(0, 600, 500);
	expect_golden(build(target));

	// without artwork the screen fills the view
	render_target_set_layer_config(target, 0);
	expect_golden(build(target));
}

TEST_F(BuildTest, ArtworkTexturesStayWithinTheTextureLimit)
{
	put("testgame/testgame.lay", artwork_layout);
	start_render();
	show_screen(0);
	render_target *target = target_for(0, 600, 500);
	render_target_set_texture_limit(target, 64, 32);
	std::string text = build(target);
	EXPECT_NE(text.find("tex bz/0 64x32 "), std::string::npos) << text;
	EXPECT_NE(text.find("tex bd/0 64x32 "), std::string::npos) << text;
	// screens are drawn from their own bitmaps whatever the limit
	EXPECT_NE(text.find("tex screen0 256x256 "), std::string::npos) << text;
}

TEST_F(BuildTest, TwoBackdropsAndNoOverlayDrawBackdropsFirst)
{
	put("testgame/testgame.lay", artwork_layout);
	start_render();
	show_screen(0);
	render_target *target = target_for(1, 400, 300);
	expect_golden(build(target));
}

TEST_F(BuildTest, ElementStateFromItsOutput)
{
	put("testgame/testgame.lay",
		"<kivolayout version=\"2\">"
		"<element name=\"lamp\" defstate=\"0\"><rect state=\"0\"><color red=\"0\"/></rect><rect state=\"1\"><color green=\"0\"/></rect></element>"
		"<view name=\"Lamp\"><screen index=\"0\"><bounds x=\"0\" y=\"0\" width=\"4\" height=\"3\"/></screen>"
		"<bezel element=\"lamp\" name=\"lamp0\"><bounds x=\"0\" y=\"3\" width=\"4\" height=\"1\"/></bezel></view>"
		"</kivolayout>");
	start_render();
	show_screen(0);
	render_target *target = target_for(0, 40, 40);
	std::string off = build(target);
	output_set_value("lamp0", 1);
	std::string on = build(target);
	output_set_value("lamp0", -4);   // counts as state 0
	EXPECT_EQ(build(target), off);
	output_set_value("lamp0", 2);    // above the highest state: not drawn
	std::string none = build(target);
	expect_golden("off\n" + off + "on\n" + on + "above the highest state\n" + none);
}

TEST_F(BuildTest, UserInterfaceOnTop)
{
	start_render();
	show_screen(0);
	render_target *target = target_for(0, 400, 300);
	render_container *ui = render_container_ui();
	render_container_add_quad(ui, 0.25f, 0.5f, 0.75f, 1.0f, 0x80ff0000, nullptr, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
	render_container_add_line(ui, 0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 0xff00ff00, PRIMFLAG_BLENDMODE(BLEND_ALPHA) | PRIMFLAG_ANTIALIAS);
	expect_golden(build(target));

	// a target that does not carry the user interface leaves it out
	render_target *other = target_for(0, 400, 300);
	expect_golden(build(other));
}

TEST_F(BuildTest, ContainerStretchAndOffset)
{
	start_render();
	show_screen(0);
	render_container *screen = render_container_get_screen(0);
	render_container_set_xscale(screen, 0.5f);
	render_target *target = target_for(0, 400, 300);
	std::string middle = build(target);
	render_container_set_xoffset(screen, 0.25f);
	std::string right = build(target);
	render_target_set_orientation(target, ORIENTATION_FLIP_X);
	std::string flipped = build(target);
	expect_golden("half width\n" + middle + "moved right\n" + right + "flipped\n" + flipped);
}

TEST_F(BuildTest, KeepSizeItemsKeepTheirWidth)
{
	start_render();
	render_target *target = target_for(0, 100, 75);
	render_container *ui = render_container_ui();
	// 10.6 to 20.4 pixels: rounded edge by edge 9 wide, kept at its size 10
	render_container_add_quad(ui, 0.106f, 0.0f, 0.204f, 0.1f, 0xffffffff, nullptr, 0);
	render_container_add_quad(ui, 0.106f, 0.5f, 0.204f, 0.6f, 0xffffffff, nullptr, 0);
	ui->items->next->internal = INTERNAL_FLAG_CHAR;
	expect_golden(build(target));
}

TEST_F(BuildTest, ScreenOverlayMultipliesWhenItsLayerIsOn)
{
	start_render();
	show_screen(0);
	bitmap *overlay = filled_bitmap(2, 2, 0xff00ff00);
	owned.push_back(overlay);
	render_container_set_overlay_bitmap(render_container_get_screen(0), overlay);
	render_target *target = target_for(0, 400, 300);
	expect_golden(build(target));
	render_target_set_layer_config(target, 0x07);
	expect_golden(build(target));
}

TEST_F(BuildTest, OptimisationStopsAtOverlapsAndLines)
{
	start_render();
	render_target *target = target_for(0, 100, 100, 0.0f);
	render_container *ui = render_container_ui();
	// opaque, then one partly over it: that one and everything after keep blending
	render_container_add_quad(ui, 0.0f, 0.0f, 0.5f, 0.5f, 0xffffffff, nullptr, 0);
	render_container_add_quad(ui, 0.25f, 0.25f, 0.75f, 0.75f, 0xffffffff, nullptr, 0);
	render_container_add_quad(ui, 0.8f, 0.8f, 0.9f, 0.9f, 0xffffffff, nullptr, 0);
	expect_golden(build(target));

	render_container_empty(ui);
	render_container_add_line(ui, 0.0f, 0.0f, 0.1f, 0.1f, 1.0f, 0xffffffff, 0);
	render_container_add_quad(ui, 0.5f, 0.5f, 0.6f, 0.6f, 0xffffffff, nullptr, 0);
	expect_golden(build(target));
}

TEST_F(BuildTest, TooManyClearExtentsIsFatal)
{
	start_render();
	render_target *target = target_for(0, 100, 1000, 0.0f);
	render_container *ui = render_container_ui();
	for (int row = 0; row < 400; row++)
		render_container_add_quad(ui, 0.0f, float(2 * row) / 1000.0f, 0.01f, float(2 * row + 1) / 1000.0f, 0xffffffff, nullptr, 0);
	EXPECT_FATAL(tm, build(target), "Ran out of clear extents!");
	// the list's lock was let go: the next build works
	render_container_empty(ui);
	EXPECT_EQ(build(target), "quad 0.000,0.000-100.000,1000.000 argb 1.000,0.000,0.000,0.000 blend 1 orient 0 fmt 0\n");
}

} // namespace
