// K005289 and K051649: waveform periods from the pitch, levels through the mixer
// tables, K051649's silent low frequencies, its shared channel 3/4 waveform and its
// ignored offsets, and K005289's pitch latch taking effect at the key latch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/k005289.h"
#include "sound/k051649.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 1789772;
constexpr int RATE = CLOCK / 16;

// The 16.16 counter gains clock / (period x 16) x 65536 / (rate / 32) per sample,
// truncated; the waveform is 32 counter units long.
double expected_period(int period)
{
	double step = std::floor(double(float(CLOCK) / float(period * 16) * 65536.0f / float(RATE / 32)));
	return 32.0 * 65536.0 / step;
}

class K051649 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		h.add_chip(SOUND_K051649, CLOCK);
		h.start();
	}
	void square_wave(int ch, int8_t level)
	{
		for (int i = 0; i < 32; i++)
			K051649_waveform_w(offs_t(ch * 32 + i), uint8_t(i < 16 ? level : -level));
	}
	void frequency(int ch, int f)
	{
		K051649_frequency_w(offs_t(ch * 2), uint8_t(f & 0xff));
		K051649_frequency_w(offs_t(ch * 2 + 1), uint8_t(f >> 8));
	}
	sound_harness h;
};

TEST_F(K051649, PeriodAndLevel)
{
	EXPECT_EQ(h.sample_rate(0), RATE);
	square_wave(0, 100);
	frequency(0, 999);
	K051649_volume_w(0, 15);
	K051649_keyonoff_w(0, 0x01);
	h.run_samples(20000);
	EXPECT_NEAR(measure_period(h.output(0, 0), 100), expected_period(1000), 1.0);
	EXPECT_EQ(measure_range(h.output(0, 0), 100).max, ((15 * 100) >> 3) * 128 / 5);
	EXPECT_EQ(measure_range(h.output(0, 0), 100).min, -((-(15 * -100 >> 3)) * 128 / 5));
}

TEST_F(K051649, LowFrequenciesAreSilent)
{
	square_wave(1, 100);
	K051649_volume_w(1, 15);
	K051649_keyonoff_w(0, 0x02);
	for (int f : { 0, 5, 8 })
	{
		frequency(1, f);
		h.clear_output();
		h.run_samples(500);
		EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 })) << f;
	}
	frequency(1, 9);
	h.clear_output();
	h.run_samples(500);
	EXPECT_GT(measure_range(h.output(0, 0)).max, 0);
}

TEST_F(K051649, SharedWaveformAndIgnoredOffsets)
{
	K051649_waveform_w(0x65, 0x42);
	EXPECT_EQ(K051649_waveform_r(0x65), 0x42);
	EXPECT_EQ(K051649_waveform_r(0x85), 0x42);
	K051649_waveform_nomirror_w(0x66, 0x11);
	EXPECT_EQ(K051649_waveform_r(0x86), 0x00);
	K051649_waveform_w(0x9f, 0x33);
	EXPECT_EQ(K051649_waveform_r(0x9f), 0x33);
	K051649_waveform_w(0xa0, 0x55);      // beyond the channels
	K051649_waveform_w(0xff, 0x55);
	EXPECT_EQ(K051649_waveform_r(0xa0), 0x00);
	K051649_volume_w(5, 15);
	K051649_volume_w(7, 15);
	K051649_frequency_w(10, 0xff);
	K051649_frequency_w(0xff, 0xff);
	h.run_samples(100);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(K051649, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("k051649");
	square_wave(0, 90);
	square_wave(3, -40);
	frequency(0, 300);
	frequency(3, 777);
	frequency(4, 123);
	for (int ch = 0; ch < 5; ch++)
		K051649_volume_w(offs_t(ch), uint8_t(10 + ch));
	K051649_keyonoff_w(0, 0x19);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("k.sta")));
	h.clear_output();
	h.run_samples(20000);
	std::vector<int32_t> first = h.output(0, 0);
	K051649_keyonoff_w(0, 0);
	h.run_samples(10);
	ASSERT_TRUE(h.load_state(dir.file("k.sta")));
	h.clear_output();
	h.run_samples(20000);
	EXPECT_EQ(h.output(0, 0), first);
}

TEST(K005289, PitchLatchTakesEffectAtTheKeyLatch)
{
	sound_harness h;
	uint8_t *prom = h.tm.add_region(REGION_SOUND1, 0x200);
	static const k005289_interface intf = { REGION_SOUND1 };
	h.add_chip(SOUND_K005289, CLOCK, &intf);
	h.start();
	for (int i = 0; i < 32; i++)
	{
		prom[32 * 2 + i] = i < 16 ? 0x0f : 0x00;          // voice A waveform 2
		prom[256 + i] = i < 16 ? 0xfc : 0xf4;             // voice B waveform 0; high bits unused
	}
	k005289_pitch_A_w(0, 0x80);          // period 4096 - 128
	k005289_control_A_w(0, (2 << 5) | 15);
	h.run_samples(2000);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));   // no key latch yet
	k005289_keylatch_A_w(0, 0);
	h.clear_output();
	h.run_samples(30000);
	EXPECT_NEAR(measure_period(h.output(0, 0), 100), expected_period(4096 - 128), 1.0);
	EXPECT_EQ(measure_range(h.output(0, 0), 100).max, 15 * 7 * 128);
	EXPECT_EQ(measure_range(h.output(0, 0), 100).min, -15 * 8 * 128);

	k005289_pitch_B_w(0, 0x00);
	k005289_keylatch_B_w(0, 0);
	k005289_control_B_w(0, 15);
	k005289_control_A_w(0, 0);
	h.clear_output();
	h.run_samples(40000);
	EXPECT_NEAR(measure_period(h.output(0, 0), 100), expected_period(4096), 1.0);
	EXPECT_EQ(measure_range(h.output(0, 0), 100).max, 15 * 4 * 128);
}

} // namespace
