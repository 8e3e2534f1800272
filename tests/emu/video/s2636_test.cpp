#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "golden.h"
#include "video/s2636.h"
#include "videotest.h"

namespace {

// 8 x 10 objects of one plane, one byte per row, 16 bytes apart.
const gfx_layout object_layout = {
	8, 10, 5, 1, { 0 },
	{ 0, 1, 2, 3, 4, 5, 6, 7 },
	{ 0 * 8, 1 * 8, 2 * 8, 3 * 8, 4 * 8, 5 * 8, 6 * 8, 7 * 8, 8 * 8, 9 * 8 },
	16 * 8, nullptr, nullptr
};
const gfx_decode_entry decode[] = {
	{ 0, 0, &object_layout, 0, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 },
};

const int block[4] = { 0x00, 0x10, 0x20, 0x40 };

class S2636Test : public ::testing::Test
{
protected:
	video_machine vm;
	bitmap *screen = nullptr;
	bitmap *collision = nullptr;
	uint8_t ram[256];
	uint8_t dirty[4] = { 1, 1, 1, 1 };

	void SetUp() override
	{
		vm.add_screen(0, 256, 280, { 0, 255, 0, 279 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 32;
		vm.tm.config.gfx_decode = decode;
		vm.start();
		screen = bitmap_alloc(256, 280, BITMAP_FORMAT_INDEXED16);
		collision = bitmap_alloc(256, 280, BITMAP_FORMAT_INDEXED8);
		bitmap_fill(screen, nullptr, 0);
		bitmap_fill(collision, nullptr, 0);
		memset(ram, 0, sizeof(ram));
		for (int n = 0; n < 4; n++)
		{
			memset(&ram[block[n]], 0xff, 10);   // solid 8 x 10
			ram[block[n] + 0x0a] = 0xff;        // off
			ram[block[n] + 0x0b] = 0xff;        // no duplicates
			ram[block[n] + 0x0d] = 0xfe;
		}
		s2636_x_offset = 0;
		s2636_y_offset = 0;
	}
	void TearDown() override
	{
		bitmap_free(screen);
		bitmap_free(collision);
		s2636_x_offset = 0;
		s2636_y_offset = 0;
	}

	void place(int n, int x, int y)
	{
		ram[block[n] + 0x0a] = uint8_t(x);
		ram[block[n] + 0x0c] = uint8_t(y);
	}
	void update() { s2636_update(&vm.tm.machine, screen, ram, dirty, 0, collision); }
	int at(int x, int y) const { return *BITMAP_ADDR16(screen, y, x); }

	// The rows of column x holding the value.
	std::vector<int> rows_with(int x, int value) const
	{
		std::vector<int> rows;
		for (int y = 0; y < screen->height; y++)
			if (at(x, y) == value)
				rows.push_back(y);
		return rows;
	}
};

TEST_F(S2636Test, ObjectsDrawInTheirColours)
{
	ram[0xc1] = 0x2a;   // object 0 colour 5, object 1 colour 2
	ram[0xc2] = 0x0f;   // object 2 colour 1, object 3 colour 7
	place(0, 10, 20);
	place(1, 40, 20);
	place(2, 70, 20);
	place(3, 100, 20);
	ram[block[3] + 3] = 0x0f;   // object 3, row 3: the right half only
	update();
	// raw colour (colour + 7) plus the pen
	EXPECT_EQ(at(10, 20), 5 + 7 + 1);
	EXPECT_EQ(at(17, 29), 5 + 7 + 1);
	EXPECT_EQ(at(18, 20), 0);
	EXPECT_EQ(at(10, 30), 0);
	EXPECT_EQ(at(40, 20), 2 + 7 + 1);
	EXPECT_EQ(at(70, 20), 1 + 7 + 1);
	EXPECT_EQ(at(100, 20), 7 + 7 + 1);
	EXPECT_EQ(at(100, 23), 0);
	EXPECT_EQ(at(104, 23), 7 + 7 + 1);
	for (int n = 0; n < 4; n++)
		EXPECT_EQ(dirty[n], 0) << n;
	EXPECT_EQ(ram[0xcb], 0);
}

TEST_F(S2636Test, OnlyDirtyImagesAreDecodedAgain)
{
	place(0, 10, 20);
	update();
	ram[0] = 0x00;   // row 0 cleared, flag not set
	bitmap_fill(screen, nullptr, 0);
	update();
	EXPECT_NE(at(10, 20), 0);
	dirty[0] = 1;
	bitmap_fill(screen, nullptr, 0);
	update();
	EXPECT_EQ(at(10, 20), 0);
	EXPECT_NE(at(10, 21), 0);
}

TEST_F(S2636Test, SizeRegisterScalesEachObject)
{
	ram[0xc0] = 0x1b;
	place(0, 0, 0);
	place(1, 100, 0);
	place(2, 160, 0);
	place(3, 200, 0);
	update();
	const int left[4] = { 0, 100, 160, 200 };
	const int scale[4] = { 8, 4, 2, 1 };
	for (int n = 0; n < 4; n++)
	{
		SCOPED_TRACE(n);
		EXPECT_NE(at(left[n] + 8 * scale[n] - 1, 10 * scale[n] - 1), 0);
		EXPECT_EQ(at(left[n] + 8 * scale[n], 0), 0);
		EXPECT_EQ(at(left[n], 10 * scale[n]), 0);
	}
}

TEST_F(S2636Test, DuplicatesRepeatDownToTheBottom)
{
	place(0, 10, 100);
	ram[0x0b] = 50;
	ram[0x0d] = 5;
	update();
	std::vector<int> tops;
	const std::vector<int> rows = rows_with(50, 8);   // colour 0 plus 7, plus pen 1
	for (size_t i = 0; i < rows.size(); i++)
		if (i == 0 || rows[i] != rows[i - 1] + 1)
			tops.push_back(rows[i]);
	std::vector<int> expected;
	for (int y = 115; y <= 265; y += 15)
		expected.push_back(y);
	EXPECT_EQ(tops, expected);
	EXPECT_EQ(rows_with(10, 8).front(), 100);
	EXPECT_EQ(rows_with(10, 8).size(), 10u) << "the object itself is not repeated at its own x";

	// a gap byte of 0xFE turns them off
	bitmap_fill(screen, nullptr, 0);
	ram[0x0d] = 0xfe;
	update();
	EXPECT_TRUE(rows_with(50, 8).empty());
}

struct collision_case
{
	const char *name;
	int pos[4][2];     // x, y; x 0xff is off
	uint8_t expected;
};

class S2636Collisions : public S2636Test, public ::testing::WithParamInterface<collision_case> {};

TEST_P(S2636Collisions, SetTheirBits)
{
	const collision_case &c = GetParam();
	for (int n = 0; n < 4; n++)
		place(n, c.pos[n][0], c.pos[n][1]);
	update();
	EXPECT_EQ(ram[0xcb], c.expected) << c.name;
	// a second frame gives the same answer from the scratch bitmap it left
	update();
	EXPECT_EQ(ram[0xcb], c.expected) << c.name;
}

const collision_case collision_cases[] = {
	{ "none", { { 10, 10 }, { 30, 10 }, { 50, 10 }, { 70, 10 } }, 0x00 },
	{ "0 and 1", { { 10, 10 }, { 17, 19 }, { 50, 10 }, { 70, 10 } }, 0x20 },
	{ "0 and 2", { { 10, 10 }, { 30, 10 }, { 12, 12 }, { 70, 10 } }, 0x10 },
	{ "0 and 3", { { 10, 10 }, { 30, 10 }, { 50, 10 }, { 3, 1 } }, 0x08 },
	{ "1 and 2", { { 10, 10 }, { 30, 10 }, { 31, 15 }, { 70, 10 } }, 0x04 },
	{ "1 and 3", { { 10, 10 }, { 30, 10 }, { 50, 10 }, { 30, 10 } }, 0x02 },
	{ "2 and 3", { { 10, 10 }, { 30, 10 }, { 50, 10 }, { 57, 1 } }, 0x01 },
	{ "all four", { { 10, 10 }, { 11, 11 }, { 12, 12 }, { 13, 13 } }, 0x3f },
	{ "adjacent", { { 10, 10 }, { 18, 10 }, { 10, 20 }, { 70, 10 } }, 0x00 },
	{ "off objects never collide", { { 0xff, 10 }, { 0xff, 10 }, { 50, 10 }, { 70, 10 } }, 0x00 },
};
INSTANTIATE_TEST_SUITE_P(Pairs, S2636Collisions, ::testing::ValuesIn(collision_cases));

TEST_F(S2636Test, OffObjectsAreNotDrawn)
{
	place(0, 0xff, 10);
	ram[0x0b] = 50;
	ram[0x0d] = 5;
	update();
	EXPECT_TRUE(rows_with(50, 8).empty());
	for (int x = 0; x < 256; x += 8)
		EXPECT_TRUE(rows_with(x, 8).empty()) << x;
}

TEST_F(S2636Test, TouchingOutsideTheVisibleAreaIsNoCollision)
{
	vm.tm.machine.screens[0].visarea = { 0, 199, 0, 279 };
	place(0, 196, 10);
	place(1, 200, 12);   // overlaps object 0 from x 200 on, outside the visible area
	update();
	EXPECT_EQ(ram[0xcb], 0x00);
	place(1, 199, 12);
	update();
	EXPECT_EQ(ram[0xcb], 0x20);
}

TEST_F(S2636Test, OffsetsMoveObjectsAndNegativePositionsHideThem)
{
	s2636_x_offset = -20;
	s2636_y_offset = 5;
	place(0, 30, 10);
	place(1, 10, 10);   // x -10: hidden and never colliding
	update();
	EXPECT_EQ(at(10, 15), 8);
	EXPECT_EQ(at(0, 15), 0);
	EXPECT_EQ(ram[0xcb], 0);
}

TEST_F(S2636Test, TwoChipsKeepTheirOwnRegisters)
{
	uint8_t second[256];
	memcpy(second, ram, sizeof(ram));
	uint8_t second_dirty[4] = { 1, 1, 1, 1 };
	place(0, 10, 10);
	place(1, 12, 12);
	second[0x2a] = 80;   // object 2 of the second chip, alone
	second[0x2c] = 80;
	update();
	s2636_update(&vm.tm.machine, screen, second, second_dirty, 0, collision);
	EXPECT_EQ(ram[0xcb], 0x20);
	EXPECT_EQ(second[0xcb], 0x00);
	EXPECT_EQ(at(80, 80), 8);
}

// Four objects of different sizes and colours, one with duplicates, over a background.
TEST_F(S2636Test, ObjectsDrawTheGoldenPicture)
{
	for (int i = 0; i < 32; i++)
		palette_entry_set_color(vm.tm.machine.palette_object, i, MAKE_RGB(uint8_t(i * 8), uint8_t(i * 5 + 40), uint8_t(255 - i * 7)));
	for (int n = 0; n < 4; n++)
		for (int row = 0; row < 10; row++)
			ram[block[n] + row] = uint8_t((0x81 >> (row & 3)) | (0x18 << (n & 1)) | (row == 9 ? 0xff : 0));
	ram[0xc0] = 0x39;   // scales 2, 4, 8 and 1
	ram[0xc1] = 0x1a;
	ram[0xc2] = 0x2c;
	place(0, 20, 30);
	place(1, 100, 40);
	place(2, 30, 200);
	place(3, 180, 120);
	ram[block[2] + 0x0b] = 200;
	ram[block[2] + 0x0d] = 2;
	bitmap_fill(screen, nullptr, 1);
	update();
	EXPECT_TRUE(matches_golden("s2636_objects", screen, vm.tm.machine.palette_object));
}

} // namespace

namespace {

// Any register contents and offsets: drawing and the collision test stay inside the
// bitmaps.
TEST_F(S2636Test, RandomRegistersStayInsideTheBitmaps)
{
	test_random rnd(17);
	for (int i = 0; i < 300; i++)
	{
		for (uint8_t &b : ram)
			b = uint8_t(rnd.next());
		for (uint8_t &d : dirty)
			d = uint8_t(rnd.below(2));
		s2636_x_offset = int(rnd.below(80)) - 40;
		s2636_y_offset = int(rnd.below(80)) - 40;
		update();
		ASSERT_EQ(ram[0xcb] & 0xc0, 0);
	}
}

} // namespace
