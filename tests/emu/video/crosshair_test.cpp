#include <gtest/gtest.h>

#include <vector>

#include "crosshair.h"
#include "inptport.h"
#include "render.h"
#include "videotest.h"

namespace {

class CrosshairTest : public ::testing::Test
{
protected:
	test_machine tm;
	std::vector<input_port_entry> ports;

	input_port_entry &add(uint32_t type, uint8_t player = 0, uint8_t axis = CROSSHAIR_AXIS_NONE)
	{
		input_port_entry in = {};
		in.type = type;
		in.player = player;
		in.analog.crossaxis = axis;
		in.analog.crossscale = 1.0f;
		ports.push_back(in);
		return ports.back();
	}

	// Light guns for players 0 and 1; the inputs all rest at 0.
	void SetUp() override
	{
		tm.start_core();
		ports.reserve(8);
		add(IPT_PORT);
		input_port_entry &x0 = add(IPT_LIGHTGUN_X, 0, CROSSHAIR_AXIS_X);
		x0.analog.min = 0;
		x0.analog.max = 255;
		x0.analog.crossscale = -1.0f;     // 0 is the minimum: mirrored to 1
		add(IPT_PORT);
		input_port_entry &y0 = add(IPT_LIGHTGUN_Y, 0, CROSSHAIR_AXIS_Y);
		y0.analog.min = -255;
		y0.analog.max = 0;
		y0.analog.crossscale = -1.0f;     // 0 is the maximum: mirrored to 0
		input_port_entry &x1 = add(IPT_LIGHTGUN_X, 1, CROSSHAIR_AXIS_X);
		x1.analog.min = 0;
		x1.analog.max = 100;
		x1.analog.crossoffset = 0.25f;
		x1.analog.crossaltaxis = 0.75f;
		add(IPT_END);
		tm.machine.ports = ports.data();
		crosshair_init(&tm.machine);
	}
	void TearDown() override { crosshair_exit(&tm.machine); }
};

TEST_F(CrosshairTest, PlayersWithCrosshairInputsShowAndToggle)
{
	EXPECT_EQ(crosshair.needed, 0x03);
	EXPECT_EQ(crosshair.visible, 0x03);
	const uint8_t sequence[] = { 0x00, 0x01, 0x03, 0x00, 0x01 };
	for (uint8_t expected : sequence)
	{
		video_crosshair_toggle();
		EXPECT_EQ(crosshair.visible, expected);
	}
}

TEST_F(CrosshairTest, BuiltInImageIsMirroredInThePlayersColour)
{
	ASSERT_NE(crosshair.image[0], nullptr);
	ASSERT_NE(crosshair.image[1], nullptr);
	EXPECT_EQ(crosshair.image[2], nullptr);
	EXPECT_NE(crosshair.texture[1], nullptr);
	const bitmap *bm = crosshair.image[1];
	ASSERT_EQ(bm->width, 100);
	ASSERT_EQ(bm->height, 100);
	int drawn = 0;
	for (int r = 0; r < 100; r++)
		for (int c = 0; c < 100; c++)
		{
			uint32_t pixel = *BITMAP_ADDR32(bm, r, c);
			EXPECT_TRUE(pixel == 0x00ffffffu || pixel == 0xffff4040u) << r << "," << c;
			EXPECT_EQ(pixel, *BITMAP_ADDR32(bm, 99 - r, c));
			drawn += pixel != 0x00ffffffu;
		}
	EXPECT_GT(drawn, 200);
	EXPECT_EQ(*BITMAP_ADDR32(crosshair.image[0], 49, 10) | *BITMAP_ADDR32(crosshair.image[0], 10, 49), 0xff4040ffu);
}

TEST_F(CrosshairTest, PlacedFromTheInputsAndPulsing)
{
	crosshair_render();
	EXPECT_FLOAT_EQ(crosshair.x[0], 1.0f);
	EXPECT_FLOAT_EQ(crosshair.y[0], 0.0f);
	EXPECT_FLOAT_EQ(crosshair.x[1], 0.25f);
	EXPECT_FLOAT_EQ(crosshair.y[1], 0.75f) << "the alternate axis value";
	EXPECT_EQ(crosshair.animate, 4);

	// hidden crosshairs neither move nor pulse
	crosshair.visible = 0;
	crosshair_render();
	EXPECT_EQ(crosshair.animate, 4);
}

TEST_F(CrosshairTest, DrawnAsTexturedQuadsOnScreenZero)
{
	// without a screen there is no container: nothing is drawn, nothing breaks
	crosshair_render();

	tm.config.screen[0].tag = "main";
	render_containers_start(&tm.machine);
	render_container *container = render_container_get_screen(0);
	ASSERT_NE(container, nullptr);
	crosshair_render();
	std::vector<const render_item *> quads;
	for (const render_item *item = container->items; item != nullptr; item = item->next)
		quads.push_back(item);
	ASSERT_EQ(quads.size(), 2u);
	EXPECT_EQ(quads[0]->texture, crosshair.texture[0]);
	EXPECT_EQ(quads[1]->texture, crosshair.texture[1]);
	EXPECT_FLOAT_EQ(quads[0]->bounds.x0, 1.0f - 0.03f);
	EXPECT_FLOAT_EQ(quads[0]->bounds.y1, 0.0f + 0.04f);
	EXPECT_FLOAT_EQ(quads[1]->bounds.x1, 0.25f + 0.03f);
	EXPECT_FLOAT_EQ(quads[1]->bounds.y0, 0.75f - 0.04f);
	render_containers_free();
}

} // namespace
