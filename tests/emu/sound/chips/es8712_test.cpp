// ES8712: the address registers, a played range rendered against a decoder written
// here, invalid ranges, play while playing, frequency changes, reads past the ROM,
// reset, the 16-bit lanes, and state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/es8712.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

template <typename T>
T item(const char *name)
{
	return *static_cast<T *>(saved_item_data("ES8712", 0, name));
}

// The OKI ADPCM rule written out: steps floor(16 * 1.1^s).
std::vector<int32_t> reference(const std::vector<uint8_t> &rom, uint32_t start, uint32_t end)
{
	int signal = -2, step = 0;
	std::vector<int32_t> out;
	for (uint32_t a = start; a <= end; a++)
		for (int nibble : { rom[a] >> 4, rom[a] & 15 })
		{
			const int v = int(std::floor(16.0 * std::pow(1.1, step)));
			int diff = v / 8 + ((nibble & 4) ? v : 0) + ((nibble & 2) ? v / 2 : 0) + ((nibble & 1) ? v / 4 : 0);
			signal = std::clamp(signal + ((nibble & 8) ? -diff : diff), -2048, 2047);
			static const int shift[8] = { -1, -1, -1, -1, 2, 4, 6, 8 };
			step = std::clamp(step + shift[nibble & 7], 0, 48);
			out.push_back(signal * 16);
		}
	return out;
}

void set_range(uint32_t start, uint32_t end)
{
	for (int i = 0; i < 3; i++)
	{
		ES8712_data_0_w(offs_t(i), uint8_t(start >> (8 * i)));
		ES8712_data_0_w(offs_t(3 + i), uint8_t(end >> (8 * i)));
	}
}

class ES8712 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		rom.resize(0x3000);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t((i * 151) ^ (i >> 5));
		uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
		std::copy(rom.begin(), rom.end(), region);
		intf = { REGION_SOUND1 };
		h.add_chip(SOUND_ES8712, 8000, &intf);
		h.start();
	}
	std::vector<uint8_t> rom;
	es8712_interface intf{};
	sound_harness h;
};

TEST_F(ES8712, PlaysItsRangeAsTheReferenceDecoder)
{
	EXPECT_EQ(h.sample_rate(0), 8000);
	const uint8_t writes[7] = { 0x00, 0x10, 0x00, 0xff, 0x1f, 0x00, 0x55 };
	for (offs_t i = 0; i < 7; i++)
		ES8712_data_0_w(i, writes[i]);
	EXPECT_EQ(item<uint32_t>("chip->count"), 8192u);
	h.run_samples(8192 + 10);
	std::vector<int32_t> expected = reference(rom, 0x1000, 0x1fff);
	expected.resize(8192 + 10, 0);
	EXPECT_EQ(h.output(0), expected);
	EXPECT_EQ(item<uint8_t>("chip->playing"), 0);
}

TEST_F(ES8712, AddressRegisters)
{
	set_range(0x12345, 0x0abcd);
	ES8712_data_0_w(2, 0x35);
	EXPECT_EQ(item<uint32_t>("chip->start"), 0x52345u);
	ES8712_data_0_w(9, 0x77);    // no such register
	EXPECT_EQ(item<uint32_t>("chip->start"), 0x52345u);
	EXPECT_EQ(item<uint32_t>("chip->end"), 0x0abcdu);
	ES8712_data_0_lsb_w(0, 0xff12, 0xff00);
	EXPECT_EQ(item<uint32_t>("chip->start"), 0x52312u);
	ES8712_data_0_msb_w(1, 0x3400, 0x00ff);
	EXPECT_EQ(item<uint32_t>("chip->start"), 0x53412u);
	ES8712_data_0_msb_w(1, 0x9900, 0xff00);
	EXPECT_EQ(item<uint32_t>("chip->start"), 0x53412u);
}

TEST_F(ES8712, InvalidRangeAndPlayWhilePlaying)
{
	set_range(0x100, 0x200);
	ES8712_play(0);
	set_range(0x400, 0x800);
	ES8712_play(0);
	EXPECT_EQ(item<uint32_t>("chip->base_offset"), 0x100u);
	set_range(0x300, 0x300);
	ES8712_data_0_w(6, 0);
	EXPECT_NE(h.tm.log.find("ES871295:0 requested to play invalid sample range 000300-000300"), std::string::npos);
	EXPECT_EQ(item<uint8_t>("chip->playing"), 0);
}

TEST_F(ES8712, FrequencyChangesTheRate)
{
	set_range(0x100, 0x2000);
	ES8712_play(0);
	ES8712_set_frequency(0, 16000);
	h.run_until(h.next_update());
	h.run_samples(100);
	EXPECT_EQ(h.sample_rate(0), 16000);
	ES8712_set_frequency(0, 0);
	h.run_until(h.next_update());
	EXPECT_EQ(h.sample_rate(0), 16000);
}

TEST_F(ES8712, ReadsPastTheRomAreSilentAndResetStops)
{
	set_range(0x2f00, 0xfffff);
	ES8712_play(0);
	h.run_samples(0x400);
	EXPECT_NE(distinct_values(h.output(0), 0, 0x200).size(), 1u);
	EXPECT_EQ(distinct_values(h.output(0), 0x200), (std::vector<int32_t>{ 0 }));
	ES8712_set_bank_base(0, -0x100000);
	h.run_samples(10);
	EXPECT_EQ(h.output(0).back(), 0);
	h.reset_chips();
	EXPECT_EQ(item<uint8_t>("chip->playing"), 0);
}

TEST_F(ES8712, StateRoundTripAndValidation)
{
	temp_dir dir("es8712");
	EXPECT_EQ(saved_items("ES8712").size(), 10u);
	set_range(0x100, 0x2000);
	ES8712_play(0);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("e.sta")));
	h.clear_output();
	h.run_samples(3000);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("e.sta")));
	h.clear_output();
	h.run_samples(3000);
	EXPECT_EQ(h.output(0), first);

	*static_cast<int32_t *>(saved_item_data("ES8712", 0, "chip->step")) = 1000;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(item<int32_t>("chip->step"), 48);
	h.run_samples(100);
}

} // namespace
