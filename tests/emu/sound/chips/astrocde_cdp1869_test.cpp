// Astrocade: tone periods from the master oscillator and tone counters, volumes,
// register numbers from offset bits 8-10, two chips' save keys and a save/load round
// trip. CDP1869: tone frequency from range and divisor, amplitude, and resuming after
// the tone is switched off.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/astrocde.h"
#include "sound/cdp1869.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr int ASTRO_CLOCK = 1789773;

TEST(Astrocade, ToneCountersDivideTheMasterOscillator)
{
	struct tone_case { uint8_t master; uint8_t tone; int reg_tone; int reg_vol; uint8_t vol; int level; };
	static const tone_case cases[] =
	{
		{ 3, 9, 1, 6, 0x0f, 15 },        // tone A
		{ 0, 0, 2, 6, 0xa0, 10 },        // tone B at the fastest rate
		{ 7, 2, 3, 5, 0x07, 7 },         // tone C
	};
	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(tc.reg_tone);
		sound_harness h;
		h.add_chip(SOUND_ASTROCADE, ASTRO_CLOCK);
		h.start();
		astrocade_sound1_w(0, tc.master);
		astrocade_sound1_w(offs_t(tc.reg_tone), tc.tone);
		astrocade_sound1_w(offs_t(tc.reg_vol), tc.vol);
		h.run_samples(30000);
		double expected = 2.0 * (tc.master + 1) * (tc.tone + 1);
		EXPECT_NEAR(measure_period(h.output(0, 0), 10000), expected, 1.0);
		EXPECT_EQ(measure_range(h.output(0, 0), 10000).max, tc.level * 32767 / 60);
	}
}

TEST(Astrocade, OffsetBit3SelectsFromBits8To10AndTwoChipsStart)
{
	sound_harness h;
	h.add_chip(SOUND_ASTROCADE, ASTRO_CLOCK);
	h.add_chip(SOUND_ASTROCADE, ASTRO_CLOCK);
	h.start();
	EXPECT_TRUE(h.tm.errors.empty()) << h.tm.errors;
	astrocade_sound2_w(0x0608, 0x5a);    // register 6 of chip 1
	astrocade_sound2_w(0x0003, 0x11);    // register 3
	uint8_t *reg1 = static_cast<uint8_t *>(saved_item_data("astrocade", 1, "chip->reg"));
	EXPECT_EQ(reg1[6], 0x5a);
	EXPECT_EQ(reg1[3], 0x11);
	EXPECT_EQ(static_cast<uint8_t *>(saved_item_data("globals", 1, "chip->reg")), reg1);
	uint8_t *reg0 = static_cast<uint8_t *>(saved_item_data("astrocade", 0, "chip->reg"));
	EXPECT_EQ(reg0[6], 0);
}

TEST(Astrocade, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("astrocade");
	sound_harness h;
	h.add_chip(SOUND_ASTROCADE, ASTRO_CLOCK);
	h.start();
	static const uint8_t regs[8] = { 0x20, 0x31, 0x52, 0x13, 0x45, 0x3c, 0x9f, 0xf7 };
	for (int r = 0; r < 8; r++)
		astrocade_sound1_w(offs_t(r), regs[r]);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(100000);
	std::vector<int32_t> first = h.output(0, 0);
	EXPECT_GT(distinct_values(first).size(), 4u);
	astrocade_sound1_w(5, 0);
	h.run_samples(99);
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(100000);
	EXPECT_EQ(h.output(0, 0), first);
}

TEST(CDP1869, ToneRangesAndAmplitude)
{
	struct tone_case { int range; int divisor; int hz; };
	static const tone_case cases[] =
	{
		{ 7, 99, 1200000 / 4 / 100 },    // range 7 divides by 4
		{ 0, 0, 1200000 / 512 },         // range 0 by 512
		{ 3, 9, 1200000 / 64 / 10 },
	};
	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(tc.range);
		sound_harness h;                  // 48 kHz machine
		h.add_chip(SOUND_CDP1869, 2400000);
		h.start();
		cdp1869_set_tonefreq(0, tc.range);
		cdp1869_set_tonediv(0, tc.divisor);
		cdp1869_set_toneamp(0, 15);
		cdp1869_set_toneoff(0, 0);
		h.run_samples(20000);
		EXPECT_NEAR(measure_period(h.output(0, 0)), 48000.0 / tc.hz, 1.0);
		EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ -32760, 32760 }));
	}
}

TEST(CDP1869, ToneOffKeepsPhaseAndSign)
{
	sound_harness h;
	h.add_chip(SOUND_CDP1869, 2400000);
	h.start();
	h.run_samples(10);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));   // tone off at start
	cdp1869_set_tonefreq(0, 7);
	cdp1869_set_tonediv(0, 99);          // 3000 Hz: 8 samples per half
	cdp1869_set_toneamp(0, 4);
	cdp1869_set_toneoff(0, 0);
	h.run_samples(13);
	int32_t last = h.output(0, 0).back();
	cdp1869_set_toneoff(0, 1);
	h.run_samples(50);
	EXPECT_EQ(h.output(0, 0).back(), 0);
	cdp1869_set_toneoff(0, 0);
	h.clear_output();
	// one sample, then halves of 8: samples 13-16 finish the half begun at 9
	h.run_samples(5);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ last, last, last, last, -last }));
}

} // namespace
