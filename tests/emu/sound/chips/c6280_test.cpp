// HuC6280 PSG: waveform period from the frequency register (frequency 0 the slowest),
// the loudest volume, direct output, silent channels 6 and 7, the I/O buffer the
// writes refresh, and a save/load round trip.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/c6280.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 3579545;

void w(int offset, uint8_t data) { C6280_0_w(offs_t(offset), data); }

void square_channel(int ch, int frequency)
{
	w(0, uint8_t(ch));
	w(4, 0x00);                          // waveform writes
	for (int i = 0; i < 32; i++)
		w(6, i < 16 ? 31 : 0);
	w(2, uint8_t(frequency & 0xff));
	w(3, uint8_t(frequency >> 8));
	w(5, 0xff);
	w(4, 0x9f);                          // on, volume 31
}

TEST(HuC6280PSG, WaveformPeriodAndLoudestVolume)
{
	struct tone_case { int frequency; double period; };
	// a whole waveform is 0x20000 / step samples, step = r x 4096 / F truncated, r = 16
	static const tone_case cases[] = { { 100, 131072.0 / 655 }, { 0x7ff, 131072.0 / 32 }, { 0, 131072.0 / 16 } };
	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(tc.frequency);
		sound_harness h;
		h.add_chip(SOUND_C6280, CLOCK);
		h.start();
		w(1, 0xff);
		square_channel(0, tc.frequency);
		h.run_samples(int64_t(tc.period * 10) + 100);
		EXPECT_NEAR(measure_period(h.output(0, 0)), tc.period, 1.0);
		EXPECT_EQ(measure_range(h.output(0, 1)).max, 341 * 15);
		EXPECT_EQ(measure_range(h.output(0, 1)).min, 341 * -16);
	}
}

TEST(HuC6280PSG, DdaBalanceAndHiddenChannels)
{
	sound_harness h;
	h.add_chip(SOUND_C6280, CLOCK);
	h.start();
	w(1, 0xff);
	square_channel(6, 50);               // selectable, never sounds
	square_channel(7, 50);
	h.run_samples(1000);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));

	w(0, 2);
	w(5, 0xf0);                          // left only
	w(4, 0xdf);                          // DDA
	w(6, 0x1f);
	EXPECT_EQ(C6280_r(0), 0x1f);         // the I/O buffer holds the last write
	h.clear_output();
	h.run_samples(100);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 341 * 15 }));
	EXPECT_EQ(distinct_values(h.output(0, 1)), (std::vector<int32_t>{ 0 }));
}

TEST(HuC6280PSG, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("c6280");
	sound_harness h;
	h.add_chip(SOUND_C6280, CLOCK);
	h.start();
	w(1, 0xee);
	square_channel(0, 321);
	square_channel(3, 77);
	w(5, 0x8c);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("c.sta")));
	h.clear_output();
	h.run_samples(20000);
	std::vector<int32_t> first = h.output(0, 1);
	w(4, 0);
	h.run_samples(10);
	ASSERT_TRUE(h.load_state(dir.file("c.sta")));
	h.clear_output();
	h.run_samples(20000);
	EXPECT_EQ(h.output(0, 1), first);
}

} // namespace
