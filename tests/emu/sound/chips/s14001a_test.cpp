// S14001A: the busy line while the start line is held and for the length of a word,
// forward and mirrored syllables taking the same time, a silent syllable's constant
// 119, volume 0, the clock divider, and ROM reads past the region.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/s14001a.h"
#include "soundharness.h"

namespace {

constexpr int CLOCK = 10000;

// Words 0-2 each one syllable of four phones (length 14 -> 16, repeat 6 -> 8) at
// phone address 0x20: word 0 forward, word 1 silent, word 2 mirrored.
std::vector<uint8_t> word_rom()
{
	std::vector<uint8_t> rom(0x100, 0);
	const uint8_t params[3] = { 0x9f, 0xbf, 0xdf };
	for (int w = 0; w < 3; w++)
	{
		const int syllable = 0x10 + 2 * w;
		rom[size_t(2 * w)] = uint8_t(syllable >> 4);
		rom[size_t(2 * w + 1)] = uint8_t((syllable & 15) << 4);
		rom[size_t(syllable)] = 0x02;
		rom[size_t(syllable + 1)] = params[w];
	}
	for (size_t i = 0x20; i < 0x60; i++)
		rom[i] = (i & 1) ? 0x1b : 0xe4;   // deltas 0 1 2 3 and 3 2 1 0
	return rom;
}

class S14001A : public ::testing::Test
{
protected:
	void start(const std::vector<uint8_t> &rom)
	{
		uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
		memcpy(region, rom.data(), rom.size());
		h.add_chip(SOUND_S14001A, CLOCK, &intf);
		h.start();
	}
	// Latches a word and releases the start line; the samples until BSY falls.
	int64_t say(int word, int64_t limit = 20000)
	{
		s14001a_reg_w(word);
		s14001a_rst_w(1);
		s14001a_rst_w(0);
		first = h.output(0).size();
		for (int64_t n = 1; n <= limit; n++)
		{
			h.run_samples(1);
			if (!s14001a_bsy_r())
				return n;
		}
		return -1;
	}
	S14001A_interface intf = { REGION_SOUND1 };
	size_t first = 0;
	sound_harness h;
};

TEST_F(S14001A, BusyWhileTheStartLineIsHeld)
{
	start(word_rom());
	EXPECT_EQ(s14001a_bsy_r(), 0);
	s14001a_reg_w(0);
	s14001a_rst_w(1);
	h.run_samples(500);
	EXPECT_EQ(s14001a_bsy_r(), 1);
	s14001a_rst_w(0);
	h.run_samples(1000);
	EXPECT_EQ(s14001a_bsy_r(), 0);
}

TEST_F(S14001A, WordsTakeTheirStepsInEveryMode)
{
	// 133 steps after the release (word lookup 4, four phones of 32, the stop 1), one
	// every second chip cycle
	start(word_rom());
	s14001a_set_volume(1);
	for (int word : { 0, 1, 2 })
	{
		SCOPED_TRACE(word);
		const int64_t n = say(word);
		EXPECT_GE(n, 265);
		EXPECT_LE(n, 266);
	}
	s14001a_set_clock(2);
	const int64_t slow = say(0);
	EXPECT_GE(slow, 530);
	EXPECT_LE(slow, 532);
}

TEST_F(S14001A, SilentSyllableHolds119)
{
	start(word_rom());
	s14001a_set_volume(3);
	say(1);
	EXPECT_EQ(distinct_values(h.output(0)), (std::vector<int32_t>{ (119 - 128) * 64 * 3 }));
	say(0);
	EXPECT_GT(distinct_values(h.output(0), first).size(), 4u);
}

TEST_F(S14001A, MirroredSyllableDiffersFromForward)
{
	start(word_rom());
	s14001a_set_volume(1);
	say(0);
	const std::vector<int32_t> forward(h.output(0).begin() + long(first), h.output(0).end());
	say(2);
	const std::vector<int32_t> mirrored(h.output(0).begin() + long(first), h.output(0).end());
	ASSERT_GE(std::min(forward.size(), mirrored.size()), 260u);
	EXPECT_NE(std::vector<int32_t>(forward.begin(), forward.begin() + 260), std::vector<int32_t>(mirrored.begin(), mirrored.begin() + 260));
	// the second half of each mirrored phone pair is silent: 119 for many cycles
	size_t longest = 0, run = 0;
	for (int32_t s : mirrored)
	{
		run = (s == (119 - 128) * 64) ? run + 1 : 0;
		longest = std::max(longest, run);
	}
	EXPECT_GE(longest, 60u);
}

TEST_F(S14001A, VolumeZeroIsSilent)
{
	start(word_rom());
	EXPECT_GT(say(0), 0);
	EXPECT_EQ(distinct_values(h.output(0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(S14001A, RomReadsStopAtTheRegionEnd)
{
	// a four-byte ROM: word 0x7f's table entry and the phones lie past its end and
	// read as 0; the syllable at 0 (last, mirrored, silent) still runs its course
	start({ 0xff, 0xff, 0xff, 0xff });
	s14001a_set_volume(1);
	const int64_t n = say(0x7f, 3000);
	EXPECT_GE(n, 265);
	EXPECT_LE(n, 266);
}

} // namespace
