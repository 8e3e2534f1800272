// TMS36XX and TMS3615: single-note pitch from the note table, tune steps and their
// end, the same tune not restarting, no voices without decay times, and the TMS3615's
// one-update enable. The built-in tunes are known only by their opening steps.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/tms3615.h"
#include "sound/tms36xx.h"
#include "soundharness.h"

namespace {

constexpr int CLOCK = 372;           // 23808 Hz stream

const tms36xx_interface ONE_FOOTAGE = { "TMS3617", { 1.0, 0, 0, 0, 0, 0 }, 0 };
const tms36xx_interface FAST_TUNES = { "MM6221AA", { 1.0, 1.0, 1.0, 1.0, 1.0, 1.0 }, 0.01 };
const tms36xx_interface SILENT = { "TMS3617", { 0, 0, 0, 0, 0, 0 }, 0 };

// Fields of the saved voice block.
enum { TUNE_NUM = 68, TUNE_OFS = 69, TUNE_MAX = 70, VOICES = 4 };
int32_t voice_field(int field) { return static_cast<int32_t *>(saved_item_data("tms36xx", 0, "tms->voices"))[field]; }

TEST(TMS36XX, SingleNotePitchAndDecay)
{
	sound_harness h;
	h.add_chip(SOUND_TMS36XX, CLOCK, &ONE_FOOTAGE);
	h.start();
	EXPECT_EQ(h.sample_rate(0), CLOCK * 64);
	EXPECT_NE(h.tm.log.find("TMS3617 enable voices 16'"), std::string::npos);
	EXPECT_EQ(voice_field(VOICES), 2);
	tms36xx_note_w(0, 0, 10);            // 16' factor 2048: 744 Hz
	tms36xx_note_w(0, 0, 13);            // ignored
	h.run_samples(4000);
	const std::vector<int32_t> &s = h.output(0, 0);
	EXPECT_NEAR(measure_period(s), 2.0 * CLOCK * 64 / (2048 * CLOCK / 1024), 1.0);
	EXPECT_LE(measure_range(s).max, 32767 / 2);
	EXPECT_GT(measure_range(s).max, 32767 / 2 - 100);
	h.run_samples(40000);
	EXPECT_EQ(measure_range(h.output(0, 0), 40000).max, 0);   // decayed away
}

TEST(TMS36XX, TunePlaysItsStepsOnce)
{
	sound_harness h;
	h.add_chip(SOUND_TMS36XX, CLOCK, &FAST_TUNES);
	h.start();
	mm6221aa_tune_w(0, 1);
	EXPECT_EQ(voice_field(TUNE_MAX), 96);
	h.run_samples(2000);
	int32_t ofs = voice_field(TUNE_OFS);
	EXPECT_GT(ofs, 0);
	mm6221aa_tune_w(0, 1);               // same tune: no restart
	EXPECT_EQ(voice_field(TUNE_OFS), ofs);
	EXPECT_GT(measure_range(h.output(0, 0)).max, 0);
	h.run_samples(96 * 300);
	EXPECT_EQ(voice_field(TUNE_OFS), 96);
	h.clear_output();
	h.run_samples(60000);                // nothing restarts: the last voices decay away
	EXPECT_EQ(measure_range(h.output(0, 0), 30000).max, 0);
	mm6221aa_tune_w(0, 0);
	EXPECT_EQ(voice_field(TUNE_NUM), 0);
}

TEST(TMS36XX, NoDecayTimesNoVoices)
{
	sound_harness h;
	h.add_chip(SOUND_TMS36XX, CLOCK, &SILENT);
	h.start();
	tms36xx_note_w(0, 1, 3);
	h.run_samples(3000);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST(TMS3615, EnableSoundsForOneUpdate)
{
	sound_harness h;
	h.add_chip(SOUND_TMS3615, 1000000);  // 125 kHz stream, 2500 samples per update
	h.start();
	EXPECT_STREQ(sndtype_get_info_string(SOUND_TMS3615, SNDINFO_STR_NAME), "TMS3615");
	tms3615_enable_w(0, 1 << 0);
	h.run_samples(7500);
	const std::vector<int32_t> &s8 = h.output(0, 0);
	const std::vector<int32_t> &s16 = h.output(0, 1);
	int f = 1000000 / 478;
	EXPECT_NEAR(measure_period(s8, 0, 2500), 2.0 * 125000 / f, 1.0);
	EXPECT_NEAR(measure_period(s16, 0, 2500), 2.0 * 125000 / (f / 2), 1.0);
	EXPECT_EQ(measure_range(s8, 0, 2500).max, 32767 / 13);
	EXPECT_EQ(distinct_values(s8, 2500), (std::vector<int32_t>{ 0 }));
}

} // namespace
