// uPD7759: standalone playback from a sample ROM built here (busy timing, decoded levels
// against a decoder written here, repeat blocks, samples past the last one), the start
// and reset lines, slave mode's DRQ trace against the state machine's clock counts,
// reads past the ROM, and state.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/upd7759.h"
#include "soundharness.h"
#include "tempdir.h"
#include "timer.h"

namespace {

constexpr int CLOCK = 640000;   // 160 kHz stream, 4 clocks per sample

template <typename T>
T item(const char *name)
{
	return *static_cast<T *>(saved_item_data("upd7759", 0, name));
}

// The decoder of the data sheet, written out here.
struct reference_decoder
{
	int state = 0;
	int sample = 0;
	void nibble(int d)
	{
		static const int mag[16][8] =
		{
			{ 0, 0, 1, 2, 3, 5, 7, 10 }, { 0, 1, 2, 3, 4, 6, 8, 13 }, { 0, 1, 2, 4, 5, 7, 10, 15 }, { 0, 1, 3, 4, 6, 9, 13, 19 },
			{ 0, 2, 3, 5, 8, 11, 15, 23 }, { 0, 2, 4, 7, 10, 14, 19, 29 }, { 0, 3, 5, 8, 12, 16, 22, 33 }, { 1, 4, 7, 10, 15, 20, 29, 43 },
			{ 1, 4, 8, 13, 18, 25, 35, 53 }, { 1, 6, 10, 16, 22, 31, 43, 64 }, { 2, 7, 12, 19, 27, 37, 51, 76 }, { 2, 9, 16, 24, 34, 46, 64, 96 },
			{ 3, 11, 19, 29, 41, 57, 79, 117 }, { 4, 13, 24, 36, 50, 69, 96, 143 }, { 4, 16, 29, 44, 62, 85, 118, 175 }, { 6, 20, 36, 54, 76, 104, 144, 214 },
		};
		static const int change[8] = { -1, -1, 0, 0, 1, 2, 2, 3 };
		sample = int16_t(sample + ((d & 8) ? -mag[state][d & 7] : mag[state][d & 7]));
		state = std::max(0, std::min(15, state + change[d & 7]));
	}
};

// True when every value of `part` appears in `whole` in the same order.
bool is_subsequence(const std::vector<int32_t> &part, const std::vector<int32_t> &whole)
{
	size_t at = 0;
	for (int32_t v : part)
	{
		while (at < whole.size() && whole[at] != v)
			at++;
		if (at == whole.size())
			return false;
		at++;
	}
	return true;
}

// Consecutive equal values collapsed into one.
std::vector<int32_t> levels(const std::vector<int32_t> &signal)
{
	std::vector<int32_t> out;
	for (int32_t v : signal)
		if (out.empty() || out.back() != v)
			out.push_back(v);
	return out;
}

// A ROM whose sample `n` (of last sample `last`) starts at 0x100 with the given blocks.
std::vector<uint8_t> sample_rom(int n, int last, const std::vector<uint8_t> &blocks)
{
	std::vector<uint8_t> rom(0x400, 0);
	rom[0] = uint8_t(last);
	rom[size_t(2 * n + 5)] = 0x00;
	rom[size_t(2 * n + 6)] = 0x80;          // (0 << 9) | (0x80 << 1) = 0x100, plus 1
	std::copy(blocks.begin(), blocks.end(), rom.begin() + 0x101);
	return rom;
}

std::vector<uint8_t> data_bytes(size_t count)
{
	std::vector<uint8_t> bytes;
	for (size_t i = 0; i < count; i++)
		bytes.push_back(uint8_t(i * 37 + 0x71));
	return bytes;
}

class UPD7759 : public ::testing::Test
{
protected:
	void start_rom(const std::vector<uint8_t> &rom)
	{
		intf = { REGION_SOUND1, nullptr };
		uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
		std::copy(rom.begin(), rom.end(), region);
		h.add_chip(SOUND_UPD7759, CLOCK, &intf);
		h.start();
	}
	void play(int n)
	{
		upd7759_port_w(0, uint8_t(n));
		upd7759_start_w(0, 0);
		upd7759_start_w(0, 1);
	}
	upd7759_interface intf{};
	sound_harness h;
};

TEST_F(UPD7759, BusyUntil1024ClocksAfterTheFinalHeader)
{
	std::vector<uint8_t> blocks = { 0x40 };               // 256 nibbles at rate 1
	const std::vector<uint8_t> data = data_bytes(128);
	blocks.insert(blocks.end(), data.begin(), data.end());
	blocks.push_back(0x00);
	start_rom(sample_rom(3, 5, blocks));
	EXPECT_EQ(h.sample_rate(0), 160000);
	EXPECT_EQ(upd7759_busy_r(0), 1);
	play(3);
	EXPECT_EQ(upd7759_busy_r(0), 0);

	// 70 + 44 + 28 + 32 + 44 + 36 + 36 + 36 clocks of requests, 256 nibbles of 4, 1024 silent
	const int total = 70 + 44 + 28 + 32 + 44 + 36 + 36 + 36 + 256 * 4 + 1024;
	h.run_to_sample(total / 4 - 2);
	EXPECT_EQ(upd7759_0_busy_r(0), 0);
	h.run_to_sample(total / 4 + 2);
	EXPECT_EQ(upd7759_0_busy_r(0), 1);

	reference_decoder d;
	std::vector<int32_t> expected = { 0 };
	for (uint8_t byte : data)
		for (int nib : { byte >> 4, byte & 15 })
		{
			d.nibble(nib);
			expected.push_back(d.sample * 128);
		}
	expected.push_back(0);
	// a nibble decoded inside the DRQ pulse of the one before can share its output
	// sample, so the rendered levels are the decoder's levels with some left out
	const std::vector<int32_t> rendered = levels(h.output(0));
	EXPECT_TRUE(is_subsequence(rendered, levels(expected)));
	EXPECT_GT(rendered.size(), 100u);
	EXPECT_EQ(rendered.back(), 0);
}

TEST_F(UPD7759, RepeatHeaderPlaysTheBlockTwice)
{
	std::vector<uint8_t> blocks = { 0xc1, 0x80, 0x05 };   // repeat twice, 6 nibbles
	const std::vector<uint8_t> data = data_bytes(3);
	blocks.insert(blocks.end(), data.begin(), data.end());
	blocks.push_back(0x00);
	start_rom(sample_rom(0, 0, blocks));
	play(0);
	h.run_samples(2000);
	EXPECT_EQ(upd7759_busy_r(0), 1);
	reference_decoder d;
	std::vector<int32_t> expected = { 0 };
	for (int pass = 0; pass < 2; pass++)
		for (uint8_t byte : data)
			for (int nib : { byte >> 4, byte & 15 })
			{
				d.nibble(nib);
				expected.push_back(d.sample * 128);
			}
	expected.push_back(0);
	const std::vector<int32_t> rendered = levels(h.output(0));
	EXPECT_TRUE(is_subsequence(rendered, levels(expected)));
	// 4736 is only reached in the second pass
	EXPECT_EQ(expected[11], 4736);
	EXPECT_NE(std::find(rendered.begin(), rendered.end(), 4736), rendered.end());
}

TEST_F(UPD7759, StartLineRules)
{
	start_rom(sample_rom(0, 0, {}));
	// sample 1 is past the last sample (0): back to idle after the requests
	play(1);
	EXPECT_EQ(upd7759_busy_r(0), 0);
	h.run_samples(100);
	EXPECT_EQ(upd7759_busy_r(0), 1);
	EXPECT_NE(h.tm.log.find("upd7759_start_w: 0->1"), std::string::npos);

	// reset low: a rising start edge does nothing
	upd7759_reset_w(0, 0);
	play(0);
	EXPECT_EQ(upd7759_busy_r(0), 1);
	upd7759_reset_w(0, 1);

	// a silent header before the first valid one reads another header
	h.tm.log.clear();
	play(0);
	h.run_samples(2000);
	EXPECT_EQ(upd7759_busy_r(0), 0);
	EXPECT_EQ(item<uint8_t>("chip->first_valid_header"), 0);

	// a reset falling edge returns to idle at once
	upd7759_reset_w(0, 0);
	EXPECT_EQ(upd7759_busy_r(0), 1);
	EXPECT_EQ(item<int16_t>("chip->sample"), 0);
}

std::vector<std::pair<int64_t, int>> drq_trace;
std::vector<uint8_t> feed;
size_t fed = 0;

int64_t clocks_now()
{
	const attotime t = timer_get_time();
	return int64_t(t.seconds) * CLOCK + t.attoseconds / (ATTOS_PER_SECOND / CLOCK);
}

void record_drq(int level)
{
	drq_trace.emplace_back(clocks_now(), level);
	if (level && fed < feed.size())
		upd7759_port_w(0, feed[fed++]);
}

TEST_F(UPD7759, SlaveModeDrqTrace)
{
	drq_trace.clear();
	// bytes in answer to each DRQ: last sample, dummy, address high, low, dummy,
	// header (2 counted nibbles), count, data, end header
	feed = { 0xff, 0, 0, 0, 0, 0x80, 0x01, 0x7f, 0x00 };
	fed = 0;
	intf = { 0, record_drq };
	h.add_chip(SOUND_UPD7759, CLOCK, &intf);
	h.start();
	upd7759_start_w(0, 0);
	upd7759_start_w(0, 1);
	h.run_samples(2000);

	// each step that raises DRQ drops it 21 clocks later; the steps' clocks are the
	// state table's, a nibble's 4 clocks are spent inside its DRQ pulse
	std::vector<std::pair<int64_t, int>> expected;
	int64_t t = 70;
	for (int clocks : { 44, 28, 32, 44, 36, 36, 36, 36 })
	{
		expected.emplace_back(t, 1);
		expected.emplace_back(t + 21, 0);
		t += clocks;
	}
	expected.emplace_back(t, 1);          // high nibble
	expected.emplace_back(t + 21, 0);
	t += 21 + 4;                          // low nibble, no DRQ
	expected.emplace_back(t, 1);          // end header
	expected.emplace_back(t + 21, 0);
	EXPECT_EQ(drq_trace, expected);
	EXPECT_EQ(upd7759_busy_r(0), 1);
	EXPECT_EQ(fed, feed.size());
	EXPECT_EQ(item<uint8_t>("chip->last_sample"), 0xff);
}

TEST_F(UPD7759, ReadsPastTheRomAreSilent)
{
	start_rom(sample_rom(0, 0, { 0x40 }));
	upd7759_set_bank_base(0, 0x10000);
	play(0);
	h.run_samples(5000);
	EXPECT_EQ(distinct_values(h.output(0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(UPD7759, StateRoundTripAndClamping)
{
	temp_dir dir("upd7759");
	std::vector<uint8_t> blocks = { 0x40 };
	const std::vector<uint8_t> data = data_bytes(128);
	blocks.insert(blocks.end(), data.begin(), data.end());
	blocks.push_back(0x00);
	start_rom(sample_rom(0, 0, blocks));
	EXPECT_EQ(saved_items("upd7759").size(), 23u);
	play(0);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("u.sta")));
	h.clear_output();
	h.run_samples(800);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("u.sta")));
	h.clear_output();
	h.run_samples(800);
	EXPECT_EQ(h.output(0), first);

	*static_cast<int8_t *>(saved_item_data("upd7759", 0, "chip->state")) = 99;
	*static_cast<int8_t *>(saved_item_data("upd7759", 0, "chip->adpcm_state")) = -5;
	*static_cast<uint32_t *>(saved_item_data("upd7759", 0, "chip->romoffset")) = 0xfffffff0;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(item<int8_t>("chip->state"), 0);
	EXPECT_EQ(item<int8_t>("chip->adpcm_state"), 0);
	EXPECT_EQ(item<uint32_t>("chip->romoffset"), 0u);
	play(0);
	h.run_samples(800);
}

} // namespace
