#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statefile.h"
#include "statemachine.h"
#include "tempdir.h"
#include "video/tlc34076.h"
#include "videotest.h"

namespace {

class Tlc34076Test : public ::testing::Test
{
protected:
	video_machine vm;

	void SetUp() override
	{
		vm.add_screen(0, 64, 64, { 0, 63, 0, 63 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = 64;
		vm.start();
	}

	rgb_t pen(uint32_t i) const { return palette_entry_get_color(vm.tm.machine.palette_object, i) & 0xffffff; }
	static void write_entry(uint8_t entry, uint8_t r, uint8_t g, uint8_t b)
	{
		tlc34076_w(0, entry);
		tlc34076_w(1, r);
		tlc34076_w(1, g);
		tlc34076_w(1, b);
	}
};

TEST_F(Tlc34076Test, SixBitEntriesAreWidenedIntoThePens)
{
	tlc34076_reset(6);
	write_entry(5, 0x3f, 0x00, 0x20);
	EXPECT_EQ(pen(5), MAKE_RGB(0xff, 0x00, 0x82));
	EXPECT_EQ(tlc34076_r(0), 6);
	// the upper two bits of a 6-bit component do not count
	write_entry(7, 0xc1, 0x10, 0x3e);
	EXPECT_EQ(pen(7), MAKE_RGB(0x04, 0x41, 0xfb));
}

TEST_F(Tlc34076Test, EightBitEntriesAreTakenAsTheyAre)
{
	tlc34076_reset(8);
	write_entry(9, 0x12, 0xc4, 0xfe);
	EXPECT_EQ(pen(9), MAKE_RGB(0x12, 0xc4, 0xfe));
	// consecutive entries from one address
	tlc34076_w(0, 20);
	for (uint8_t v : { 1, 2, 3, 4, 5, 6 })
		tlc34076_w(1, v);
	EXPECT_EQ(pen(20), MAKE_RGB(1, 2, 3));
	EXPECT_EQ(pen(21), MAKE_RGB(4, 5, 6));
}

TEST_F(Tlc34076Test, ReadsWalkTheEntriesAndWrap)
{
	tlc34076_reset(8);
	write_entry(0xff, 0x0a, 0x0b, 0x0c);
	write_entry(0x00, 0x1a, 0x1b, 0x1c);
	tlc34076_w(3, 0xff);
	std::vector<int> bytes;
	for (int i = 0; i < 6; i++)
		bytes.push_back(tlc34076_r(1));
	EXPECT_EQ(bytes, (std::vector<int>{ 0x0a, 0x0b, 0x0c, 0x1a, 0x1b, 0x1c }));
	EXPECT_EQ(tlc34076_r(3), 0x01);
	// the write address also wraps
	EXPECT_EQ(tlc34076_r(0), 0x01);
	// a new read address starts at the first component
	tlc34076_w(3, 0xff);
	tlc34076_r(1);
	tlc34076_w(3, 0x00);
	EXPECT_EQ(tlc34076_r(1), 0x1a);
}

TEST_F(Tlc34076Test, ReadMaskSelectsTheEntryEachPenShows)
{
	tlc34076_reset(8);
	tlc34076_w(2, 0x0f);
	write_entry(3, 0x11, 0x22, 0x33);
	for (uint32_t i : { 3u, 19u, 35u, 51u })
		EXPECT_EQ(pen(i), MAKE_RGB(0x11, 0x22, 0x33)) << i;
	EXPECT_NE(pen(4), MAKE_RGB(0x11, 0x22, 0x33));
	// writing the mask refreshes every pen
	write_entry(40, 0x44, 0x55, 0x66);
	EXPECT_EQ(pen(40), MAKE_RGB(0, 0, 0)) << "pen 40 shows entry 8";
	tlc34076_w(2, 0xff);
	EXPECT_EQ(pen(40), MAKE_RGB(0x44, 0x55, 0x66));
	EXPECT_EQ(pen(19), MAKE_RGB(0, 0, 0));
}

TEST_F(Tlc34076Test, OnlyTheMachinesColoursAreWritten)
{
	tlc34076_reset(8);
	const rgb_t black_extra = pen(64);
	const rgb_t white_extra = pen(65);
	write_entry(64, 0x12, 0x34, 0x56);
	write_entry(65, 0x12, 0x34, 0x56);
	tlc34076_update_palette(-1);
	EXPECT_EQ(pen(64), black_extra);
	EXPECT_EQ(pen(65), white_extra);
}

TEST_F(Tlc34076Test, ResetKeepsThePaletteAndChecksTheWidth)
{
	tlc34076_reset(7);
	EXPECT_NE(vm.tm.log.find("tlc34076_reset: dacwidth must be 6 or 8!\n"), std::string::npos);
	EXPECT_EQ(tlc34076_get_state()->dacbits, 6);
	write_entry(1, 0x3f, 0x3f, 0x3f);
	EXPECT_EQ(pen(1), MAKE_RGB(0xff, 0xff, 0xff));

	tlc34076_w(2, 0x0f);
	tlc34076_w(10, 0x99);
	tlc34076_w(13, 0x77);
	tlc34076_w(15, 0x42);   // reset with the width in use
	const struct { int reg; uint8_t value; } after[] = {
		{ 2, 0xff }, { 8, 0x03 }, { 9, 0x00 }, { 10, 0x3f }, { 11, 0x2d }, { 12, 0x00 }, { 14, 0x00 }, { 15, 0x00 }, { 13, 0x77 },
	};
	for (const auto &a : after)
		EXPECT_EQ(tlc34076_r(a.reg), a.value) << "register " << a.reg;
	EXPECT_EQ(tlc34076_get_state()->palettedata[1][0], 0x3f);
	EXPECT_EQ(tlc34076_get_state()->dacbits, 6);
}

TEST_F(Tlc34076Test, SixteenBitHandlersTakeTheirByteLane)
{
	tlc34076_reset(8);
	const struct { bool msb; uint16_t data; uint16_t mem_mask; int expected; } cases[] = {
		{ false, 0x1234, 0x0000, 0x34 },
		{ false, 0x1235, 0xff00, 0x35 },
		{ false, 0x1236, 0x00ff, -1 },
		{ true, 0x5678, 0x0000, 0x56 },
		{ true, 0x5778, 0x00ff, 0x57 },
		{ true, 0x5878, 0xff00, -1 },
	};
	for (const auto &c : cases)
	{
		tlc34076_w(9, 0xee);
		if (c.msb)
			tlc34076_msb_w(9, c.data, c.mem_mask);
		else
			tlc34076_lsb_w(9, c.data, c.mem_mask);
		EXPECT_EQ(tlc34076_r(9), c.expected < 0 ? 0xee : c.expected) << std::hex << c.data;
	}
	tlc34076_w(9, 0xab);
	EXPECT_EQ(tlc34076_lsb_r(9, 0), 0xab);
	EXPECT_EQ(tlc34076_msb_r(9, 0), 0xab00);
	// only the low four bits select the register
	tlc34076_w(0x19, 0xcd);
	EXPECT_EQ(tlc34076_r(9), 0xcd);
}

TEST_F(Tlc34076Test, StatesRoundTripAndRefuseBadIndexes)
{
	temp_dir dir("tlc34076");
	tlc34076_reset(6);
	write_entry(2, 0x3f, 0x00, 0x00);
	tlc34076_w(0, 8);
	tlc34076_w(1, 0x10);   // one component held
	const std::string path = dir.file("good.sta");
	ASSERT_TRUE(save_state_file(path));

	tlc34076_reset(8);
	write_entry(2, 0x00, 0x00, 0xff);
	ASSERT_TRUE(load_state_file(path));
	EXPECT_EQ(tlc34076_get_state()->dacbits, 6);
	EXPECT_EQ(tlc34076_get_state()->writeindex, 1);
	EXPECT_EQ(pen(2), MAKE_RGB(0xff, 0x00, 0x00)) << "the pens follow the loaded palette";

	std::vector<uint8_t> good;
	ASSERT_TRUE(read_file(path, good));
	const struct { const char *item; uint8_t value; } bad_values[] = {
		{ "chip.writeindex", 3 }, { "chip.readindex", 0xff }, { "chip.dacbits", 7 },
	};
	for (const auto &b : bad_values)
	{
		std::vector<uint8_t> bad = good;
		const state_item_place place = state_item_find(std::string("0/tlc34076/0/") + b.item);
		ASSERT_TRUE(place.found) << b.item;
		bad[place.offset] = b.value;
		const std::string badpath = dir.file("bad.sta");
		ASSERT_TRUE(write_file(badpath, bad));
		EXPECT_FALSE(load_state_file(badpath)) << b.item;
	}
}

} // namespace
