// MSM5232: the 16' tone period from the pitch ROM, footage octaves, noise codes, the
// output masks, the envelope hold, the sample rate floor and a save/load round trip.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/msm5232.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 2119040;          // 132440 Hz stream
const msm5232_interface CAPS = { { 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6 } };

void w(int offset, uint8_t data) { MSM5232_0_w(offs_t(offset), data); }

class MSM5232 : public ::testing::Test
{
protected:
	void start(int clock = CLOCK)
	{
		h.add_chip(SOUND_MSM5232, clock, &CAPS);
		h.start();
	}
	sound_harness h;
};

TEST_F(MSM5232, TypeInfoAndRates)
{
	start(15);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_MSM5232, SNDINFO_STR_NAME), "MSM5232");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_MSM5232, SNDINFO_STR_CORE_FAMILY), "ADPCM");
	EXPECT_EQ(h.sample_rate(0), 44100);
	EXPECT_EQ(h.output_count(0), 2);
}

// The 16' output follows counter bit n: 2^(n+1) counter steps of (step x divider) / 2.
TEST_F(MSM5232, FootagePeriodsFollowThePitchRom)
{
	struct pitch_case { int code; int n; int divider; uint8_t control; int octave_shift; };
	static const pitch_case cases[] =
	{
		{ 0, 7, 506, 0x11, 0 },
		{ 12, 7, 253, 0x11, 0 },
		{ 13, 6, 478, 0x11, 0 },
		{ 40, 4, 402, 0x11, 0 },
		{ 40, 4, 402, 0x12, 1 },      // 8': one octave up
		{ 40, 4, 402, 0x18, 3 },      // 2'
		{ 87, 7, 13, 0x11, 0 },
	};
	for (const pitch_case &tc : cases)
	{
		SCOPED_TRACE(tc.code);
		sound_harness hh;
		hh.add_chip(SOUND_MSM5232, CLOCK, &CAPS);
		hh.start();
		w(0x08, 0);                   // fastest attack
		w(0x0c, tc.control);          // hold at full scale, one footage
		w(0, uint8_t(0x80 | tc.code));
		uint32_t step = uint32_t(double(CLOCK / 16) * 65536.0 / CLOCK);
		double period16 = double((step * uint32_t(tc.divider)) >> 1) / 65536.0;
		double expected = double(1 << (tc.n + 1 - tc.octave_shift)) * period16;
		hh.run_samples(int64_t(expected * 20) + 3000);
		EXPECT_NEAR(measure_period(hh.output(0, 0), 2000), expected, 1.0);
		EXPECT_EQ(measure_range(hh.output(0, 1)).max, 0);     // group 2 silent
	}
}

TEST_F(MSM5232, NoiseMasksAndEnvelope)
{
	start();
	w(0x08, 0);
	w(0x0c, 0x1f);
	w(1, 0xd8);                       // noise on all four footages
	h.run_samples(20000);
	std::vector<int32_t> values = distinct_values(h.output(0, 0), 10000);
	EXPECT_GT(values.size(), 3u);
	EXPECT_EQ(measure_range(h.output(0, 0), 10000).max, 4 * 1024);
	EXPECT_EQ(measure_range(h.output(0, 0), 10000).min, -4 * 1024);

	// all footages masked: silent though the voice runs
	h.clear_output();
	w(0x0c, 0x10);
	h.run_samples(2000);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));

	// key off with eg arm: decays to idle
	w(0x0c, 0x11);
	w(0x0a, 0);
	w(1, 0x00);
	h.clear_output();
	h.run_samples(200000);
	EXPECT_EQ(distinct_values(h.output(0, 0), 190000), (std::vector<int32_t>{ 0 }));
}

TEST_F(MSM5232, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("msm5232");
	start();
	w(0x08, 2); w(0x09, 1); w(0x0c, 0x0f); w(0x0d, 0x13);
	w(0, 0x80 | 30); w(2, 0x80 | 50); w(5, 0xe0); w(6, 0x80 | 70);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("m.sta")));
	h.clear_output();
	h.run_samples(30000);
	std::vector<int32_t> first = h.output(0, 0), second = h.output(0, 1);
	w(0, 0x00);
	h.run_samples(55);
	ASSERT_TRUE(h.load_state(dir.file("m.sta")));
	h.clear_output();
	h.run_samples(30000);
	EXPECT_EQ(h.output(0, 0), first);
	EXPECT_EQ(h.output(0, 1), second);
}

} // namespace
