// The sound bench itself: scripted writes land on their sample, rendering stays exact
// across seconds and update periods, the analysers measure what they claim, and WAV
// files round-trip.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sndintrf.h"
#include "sound/ay8910.h"
#include "sound/sn76496.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

std::vector<int32_t> square(size_t half, size_t count, int32_t low, int32_t high)
{
	std::vector<int32_t> signal;
	for (size_t i = 0; i < count; i++)
		signal.push_back(((i / half) & 1) ? high : low);
	return signal;
}

TEST(SignalAnalysis, PeriodRangeAndRuns)
{
	std::vector<int32_t> signal = square(7, 1000, -300, 500);
	EXPECT_DOUBLE_EQ(measure_period(signal), 14);
	signal_range range = measure_range(signal);
	EXPECT_EQ(range.min, -300);
	EXPECT_EQ(range.max, 500);
	EXPECT_EQ(rising_crossings(signal, 100, 0, 30), (std::vector<size_t>{ 7, 21 }));

	std::vector<signal_run> runs = run_lengths(signal, 3, 20);
	ASSERT_EQ(runs.size(), 3u);
	EXPECT_EQ(runs[0].value, -300);
	EXPECT_EQ(runs[0].length, 4u);
	EXPECT_EQ(runs[1].length, 7u);
	EXPECT_EQ(runs[2].length, 6u);

	EXPECT_EQ(read_bits(signal, 3, 7, 5, 0), (std::vector<int>{ 0, 1, 0, 1, 0 }));
	EXPECT_EQ(distinct_values(signal), (std::vector<int32_t>{ -300, 500 }));
	EXPECT_DOUBLE_EQ(measure_period(std::vector<int32_t>(50, 3)), 0);
}

TEST(SignalAnalysis, PeriodOfASampledSine)
{
	std::vector<int32_t> signal;
	const double period = 37.25;
	for (int i = 0; i < 20000; i++)
		signal.push_back(int32_t(lround(10000 * sin(2 * std::numbers::pi * i / period))));
	EXPECT_NEAR(measure_period(signal), period, 0.01);
}

TEST(WavFiles, RoundTripClipsToSixteenBits)
{
	temp_dir dir("wav");
	std::vector<int32_t> samples = { 0, 1, -1, 32767, -32768, 40000, -40000, 1234 };
	ASSERT_TRUE(write_wav_mono16(dir.file("a.wav"), 22050, samples));
	int rate = 0, channels = 0;
	std::vector<int32_t> back;
	ASSERT_TRUE(read_wav16(dir.file("a.wav"), &rate, &channels, back));
	EXPECT_EQ(rate, 22050);
	EXPECT_EQ(channels, 1);
	EXPECT_EQ(back, (std::vector<int32_t>{ 0, 1, -1, 32767, -32768, 32767, -32768, 1234 }));

	std::vector<uint8_t> bytes;
	ASSERT_TRUE(read_file(dir.file("a.wav"), bytes));
	EXPECT_EQ(bytes.size(), 44u + 16u);
	EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");

	ASSERT_TRUE(write_file(dir.file("b.wav"), "RIFX....WAVE", 12));
	EXPECT_FALSE(read_wav16(dir.file("b.wav"), &rate, &channels, back));
	EXPECT_FALSE(read_wav16(dir.file("missing.wav"), &rate, &channels, back));
}

void ay_reg(int r, int value)
{
	AY8910_control_port_0_w(0, uint8_t(r));
	AY8910_write_port_0_w(0, uint8_t(value));
}

TEST(SoundHarness, ScriptedWritesLandOnTheirSample)
{
	sound_harness h;
	h.add_chip(SOUND_AY8910, 2000000);
	h.start();
	ay_reg(7, 0x3f);
	h.play({
		{ 100, AY8910_control_port_0_w, 0, 8, nullptr },
		{ 100, AY8910_write_port_0_w, 0, 15, nullptr },
		{ 6000, nullptr, 0, 0, [] { ay_reg(8, 0); } },
		{ 6001, nullptr, 0, 0, nullptr },
	});
	std::vector<signal_run> runs = run_lengths(h.output(0, 0));
	ASSERT_EQ(runs.size(), 3u);
	EXPECT_EQ(runs[0].length, 100u);
	EXPECT_EQ(runs[1].value, 32767);
	EXPECT_EQ(runs[1].length, 5900u);
	EXPECT_EQ(runs[2].length, 1u);
}

// 2.5 seconds of a steady tone: every sample rendered once, every half period equal,
// across the updates every 20 ms and the second boundaries.
TEST(SoundHarness, RenderingStaysExactAcrossSeconds)
{
	sound_harness h;
	h.add_chip(SOUND_SN76496, 3579545);            // 223721 samples per second
	h.start();
	SN76496_0_w(0, 0x90);
	SN76496_0_w(0, 0x87);
	SN76496_0_w(0, 0x04);                          // period 0x47 samples per half
	int rate = h.sample_rate(0);
	ASSERT_EQ(rate, 3579545 / 16);
	h.run_until(h.time_of_sample(0, int64_t(rate) * 5 / 2));
	const std::vector<int32_t> &out = h.output(0, 0);
	EXPECT_EQ(out.size(), size_t(rate) * 5 / 2);
	std::vector<signal_run> runs = run_lengths(out, 1);
	for (size_t i = 0; i + 1 < runs.size(); i++)
		ASSERT_EQ(runs[i].length, 0x47u) << i;

	// run_samples counts on from where the machine is
	h.clear_output();
	h.run_samples(1234);
	EXPECT_EQ(h.output(0, 0).size(), 1234u);
}

TEST(SoundHarness, ChipsAtDifferentRatesRunSideBySide)
{
	sound_harness h;
	h.add_chip(SOUND_AY8910, 2000000);
	h.add_chip(SOUND_SN76496, 4000000);
	h.start();
	h.run_until(h.time_of_sample(0, 250000));      // one second
	EXPECT_EQ(h.output(0, 0).size(), 250000u);
	EXPECT_EQ(h.output(0, 2).size(), 250000u);
	EXPECT_EQ(h.output(1, 0).size(), 250000u);
	EXPECT_EQ(h.output_count(0), 3);
	EXPECT_EQ(h.output_count(1), 1);
	h.run_samples(1000, 1);
	EXPECT_EQ(h.output(1, 0).size(), 251000u);
}

} // namespace
