#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "render.h"
#include "restrack.h"
#include "testmachine.h"
#include "video/vector.h"

// The lines the list handed to screen 0's container (the black background quad skipped).
struct captured_line
{
	float x0, y0, x1, y1, width;
	uint32_t argb, flags;
};

static std::vector<captured_line> drawn_lines()
{
	std::vector<captured_line> out;
	for (const render_item *item = render_container_get_screen(0)->items; item != nullptr; item = item->next)
		if (item->type == PRIM_LINE)
		{
			auto channel = [](float v) { return uint32_t(v * 255.0f + 0.5f); };
			out.push_back({ item->bounds.x0, item->bounds.y0, item->bounds.x1, item->bounds.y1, item->width,
			                (channel(item->color.a) << 24) | (channel(item->color.r) << 16) | (channel(item->color.g) << 8) | channel(item->color.b),
			                item->flags });
		}
	return out;
}

namespace {

class VectorTest : public ::testing::Test
{
protected:
	test_machine tm;
	std::vector<captured_line> lines;

	void SetUp() override
	{
		tm.config.screen[0].tag = "main";
		tm.start_core();
		tm.machine.screens[0].visarea = { 0, 100, 0, 200 };
		render_containers_start(&tm.machine);
		video_start_vector(&tm.machine);
	}
	void TearDown() override { render_containers_free(); }

	// Seeds the machine's generator so that its next number's low byte is the given one.
	void next_random_byte(uint32_t byte)
	{
		for (uint32_t seed = 0;; seed++)
			if ((((seed * 1664525u + 1013904223u) >> 16) & 255) == byte)
			{
				tm.priv.random_seed = seed;
				return;
			}
	}
};

TEST_F(VectorTest, PointsBecomeLinesFromTheLastPosition)
{
	vector_set_beam(2.0f);
	vector_add_point(50 << 16, 100 << 16, 0xff123456, 300);   // from (0, 0), intensity 255
	vector_add_point(100 << 16, 0, 0x00ff00, 0);              // only moves the beam
	vector_add_clip(0, 0, 100 << 16, 200 << 16);              // does not move it
	vector_add_point(100 << 16, 200 << 16, 0x0000ff, 64);
	EXPECT_EQ(vector_video_update(&tm.machine, 0), 0u);
	lines = drawn_lines();

	ASSERT_EQ(lines.size(), 2u);
	EXPECT_FLOAT_EQ(lines[0].x0, 0.0f);
	EXPECT_FLOAT_EQ(lines[0].y0, 0.0f);
	EXPECT_FLOAT_EQ(lines[0].x1, 0.5f);
	EXPECT_FLOAT_EQ(lines[0].y1, 0.5f);
	EXPECT_EQ(lines[0].argb, 0xff123456u);
	EXPECT_FLOAT_EQ(lines[0].width, 2.0f / 512.0f);
	EXPECT_EQ(lines[0].flags, 0x1300u) << "anti-aliased by default";
	EXPECT_FLOAT_EQ(lines[1].x0, 1.0f);
	EXPECT_FLOAT_EQ(lines[1].y0, 0.0f);
	EXPECT_FLOAT_EQ(lines[1].y1, 1.0f);
	EXPECT_EQ(lines[1].argb, 0x400000ffu);

	// the list stays until the driver clears it; a clip entry limits later lines
	vector_clear_list();
	vector_add_clip(60 << 16, 0, 100 << 16, 200 << 16);
	vector_add_point(50 << 16, 200 << 16, 0xffffff, 255);     // left of the clip: dropped
	vector_add_point(90 << 16, 100 << 16, 0xffffff, 255);
	vector_video_update(&tm.machine, 0);
	lines = drawn_lines();
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_FLOAT_EQ(lines[0].x0, 0.6f) << "cut at the clip's left edge";
	EXPECT_FLOAT_EQ(lines[0].y0, 0.875f);
	EXPECT_FLOAT_EQ(lines[0].x1, 0.9f);
}

TEST_F(VectorTest, VisibleAreaCornerIsInWholePixels)
{
	tm.machine.screens[0].visarea = { 20, 120, 70, 270 };
	vector_add_point(20 << 16, 70 << 16, 0xffffff, 0);        // the corner
	vector_add_point(70 << 16, 170 << 16, 0xffffff, 255);     // the middle
	vector_video_update(&tm.machine, 0);
	lines = drawn_lines();
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_FLOAT_EQ(lines[0].x0, 0.0f);
	EXPECT_FLOAT_EQ(lines[0].y0, 0.0f);
	EXPECT_FLOAT_EQ(lines[0].x1, 0.5f);
	EXPECT_FLOAT_EQ(lines[0].y1, 0.5f);
}

TEST_F(VectorTest, FlickerAdjustsTheIntensity)
{
	vector_set_flicker(100.0f);
	EXPECT_FLOAT_EQ(vector_get_flicker(), 100.0f);
	struct flicker_case { uint32_t random; int expected; };
	for (flicker_case c : { flicker_case{ 0, 255 }, flicker_case{ 255, 101 }, flicker_case{ 128, 200 } })
	{
		vector_clear_list();
		next_random_byte(c.random);
		vector_add_point(1 << 16, 1 << 16, 0, 200);
		vector_video_update(&tm.machine, 0);
		lines = drawn_lines();
		ASSERT_EQ(lines.size(), 1u);
		EXPECT_EQ(int(lines[0].argb >> 24), c.expected) << c.random;
	}
	vector_set_flicker(0.0f);
}

TEST_F(VectorTest, OverflowKeepsTheLastSlot)
{
	for (int i = 0; i < 10001; i++)
		vector_add_point(i, 0, 0xffffff, 255);
	size_t warnings = 0;
	for (size_t at = tm.log.find("Vector list overflow"); at != std::string::npos; at = tm.log.find("Vector list overflow", at + 1))
		warnings++;
	EXPECT_EQ(warnings, 2u);
	vector_video_update(&tm.machine, 0);
	lines = drawn_lines();
	EXPECT_EQ(lines.size(), 9999u);
}

} // namespace
