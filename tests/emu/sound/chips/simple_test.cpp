// The Custom chip's life cycle and token, the one-bit speaker's clamped levels and the
// beeper's square wave.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/beep.h"
#include "sound/custom.h"
#include "sound/speaker.h"
#include "soundharness.h"

namespace {

struct custom_log
{
	int starts = 0;
	int stops = 0;
	int resets = 0;
	int clock = 0;
	const custom_sound_callbacks *config = nullptr;
} calls;

int driver_token;

void *driver_start(int clock, const custom_sound_callbacks *config)
{
	calls.starts++;
	calls.clock = clock;
	calls.config = config;
	return &driver_token;
}
void driver_stop(void *token) { EXPECT_EQ(token, &driver_token); calls.stops++; }
void driver_reset(void *token) { EXPECT_EQ(token, &driver_token); calls.resets++; }
void *failing_start(int clock, const custom_sound_callbacks *config) { (void)clock; (void)config; return nullptr; }

const custom_sound_callbacks FULL = { driver_start, driver_stop, driver_reset };
const custom_sound_callbacks NONE = { nullptr, nullptr, nullptr };
const custom_sound_callbacks FAILING = { failing_start, nullptr, nullptr };

TEST(CustomSound, CallsTheDriversLifeCycle)
{
	calls = custom_log();
	{
		sound_harness h;
		h.add_chip(SOUND_CUSTOM, 1234, &NONE);
		h.add_chip(SOUND_CUSTOM, 5678, &FULL);
		h.start();
		EXPECT_STREQ(sndtype_get_info_string(SOUND_CUSTOM, SNDINFO_STR_NAME), "Custom");
		EXPECT_STREQ(sndtype_get_info_string(SOUND_CUSTOM, SNDINFO_STR_CORE_FAMILY), "None");
		EXPECT_EQ(custom_get_token(0), nullptr);
		EXPECT_EQ(custom_get_token(1), &driver_token);
		EXPECT_EQ(calls.starts, 1);
		EXPECT_EQ(calls.clock, 5678);
		EXPECT_EQ(calls.config, &FULL);
		EXPECT_EQ(calls.resets, 1);
		h.reset_chips();
		EXPECT_EQ(calls.resets, 2);
	}
	EXPECT_EQ(calls.stops, 1);
}

TEST(CustomSound, NullStartTokenFailsTheChip)
{
	test_machine tm;
	tm.start_core();
	sndintrf_init();
	EXPECT_EQ(sndintrf_init_sound(0, SOUND_CUSTOM, 0, &FAILING), 1);
	EXPECT_EQ(sndintrf_init_sound(1, SOUND_CUSTOM, 0, nullptr), 0);
	tm.stop();
}

TEST(Speaker, LevelsAreClamped)
{
	sound_harness h(44100);
	h.add_chip(SOUND_SPEAKER, 0);
	h.start();
	EXPECT_EQ(h.sample_rate(0), 44100);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_SPEAKER, SNDINFO_STR_NAME), "Speaker");
	h.run_samples(10);
	speaker_level_w(0, 5);
	h.run_samples(10);
	speaker_level_w(0, -3);
	h.run_samples(10);
	speaker_level_w(0, 1);
	h.run_samples(10);
	std::vector<int32_t> expected;
	for (int32_t v : { 0, 32767, 0, 32767 })
		expected.insert(expected.end(), 10, v);
	EXPECT_EQ(h.output(0, 0), expected);
}

TEST(Beep, SquareWaveRuns)
{
	sound_harness h;
	h.add_chip(SOUND_BEEP, 0);
	h.start();
	EXPECT_EQ(h.sample_rate(0), 48000);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_BEEP, SNDINFO_STR_NAME), "Beep");
	h.run_samples(5);
	beep_set_state(0, 1);
	h.run_samples(200);
	const std::vector<int32_t> &s = h.output(0, 0);
	EXPECT_EQ(distinct_values(s, 0, 5), (std::vector<int32_t>{ 0 }));
	std::vector<signal_run> runs = run_lengths(s, 5);
	ASSERT_GE(runs.size(), 8u);
	EXPECT_EQ(runs[0].value, 32767);
	EXPECT_EQ(runs[0].length, 1u);
	static const size_t pattern[] = { 7, 7, 8, 7, 7, 8 };
	for (size_t i = 0; i < 6; i++)
	{
		EXPECT_EQ(runs[i + 1].length, pattern[i]) << i;
		EXPECT_EQ(runs[i + 1].value, (i % 2 == 0) ? -32767 : 32767) << i;
	}

	// frequency 0: silence; a new frequency starts the wave afresh
	h.clear_output();
	beep_set_frequency(0, 0);
	h.run_samples(50);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	beep_set_frequency(0, 6000);
	h.clear_output();
	h.run_samples(16);
	std::vector<signal_run> fast = run_lengths(h.output(0, 0));
	EXPECT_EQ(fast[0].length, 1u);
	EXPECT_EQ(fast[1].length, 4u);
}

} // namespace
