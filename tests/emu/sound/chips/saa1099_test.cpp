// SAA1099: channel frequencies from octave and frequency registers, amplitudes with the
// envelope off, externally clocked envelopes with reverse right, the 16-bit lane
// handlers, the all-channels enable and a save/load round trip.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/saa1099.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 8000000;    // 31250 Hz stream

void reg(int r, uint8_t data)
{
	saa1099_control_port_0_w(0, uint8_t(r));
	saa1099_write_port_0_w(0, data);
}

class SAA1099 : public ::testing::Test
{
protected:
	void start()
	{
		h.add_chip(SOUND_SAA1099, CLOCK);
		h.start();
	}
	sound_harness h;
};

TEST_F(SAA1099, ChannelPeriods)
{
	struct tone_case { int octave; int freq; };
	static const tone_case cases[] = { { 0, 0 }, { 3, 100 }, { 5, 255 }, { 7, 200 } };
	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(tc.octave * 1000 + tc.freq);
		sound_harness hh;
		hh.add_chip(SOUND_SAA1099, CLOCK);
		hh.start();
		reg(0x1c, 0x01);
		reg(0x18, 0x00);              // envelope off once channel 1 first toggles
		reg(0x00, 0xff);
		reg(0x08, uint8_t(tc.freq));
		reg(0x10, uint8_t(tc.octave));
		reg(0x14, 0x01);
		double hz = double(31250 << tc.octave) / double(511 - tc.freq);
		double expected = 2.0 * 31250.0 / hz;
		hh.run_samples(int64_t(expected * 30) + 2000);
		EXPECT_NEAR(measure_period(hh.output(0, 0), 1000), expected, 1.0);
		EXPECT_EQ(measure_range(hh.output(0, 1), 1000).max, 30719 / 6);
	}
}

TEST_F(SAA1099, ExternalEnvelopeAndReverseRight)
{
	start();
	reg(0x1c, 0x01);
	reg(0x00, 0x88);                  // amplitude 8 both sides: 16383
	reg(0x08, 0xff);
	reg(0x10, 0x07);                  // fastest tone
	reg(0x18, 0x80 | 0x20 | (7 << 1) | 0x01);   // enabled, external clock, rising, reverse right
	reg(0x14, 0x01);
	for (int n = 1; n <= 5; n++)
		saa1099_control_port_0_w(0, 0x18);      // each select steps the envelope
	h.run_samples(2000);
	EXPECT_EQ(measure_range(h.output(0, 0), 100).max, 16383 * 5 / 16 / 6);
	EXPECT_EQ(measure_range(h.output(0, 1), 100).max, 16383 * 10 / 16 / 6);
}

TEST_F(SAA1099, LsbHandlersAndEnable)
{
	start();
	saa1099_control_port_0_lsb_w(0, 0x1c, 0xff00);
	saa1099_write_port_0_lsb_w(0, 0x01, 0xff00);
	saa1099_control_port_0_lsb_w(0, 0x00, 0x00ff);   // low lane untouched: ignored
	saa1099_control_port_0_lsb_w(0, 0x18, 0xff00);
	saa1099_write_port_0_lsb_w(0, 0x00, 0xff00);
	reg(0x00, 0xff);
	reg(0x14, 0x3f);
	h.run_samples(3000);
	EXPECT_EQ(measure_range(h.output(0, 0), 1000).max, 30719 / 6);

	h.clear_output();
	reg(0x1c, 0x00);                   // all channels off: silence, settings kept
	h.run_samples(500);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	reg(0x1c, 0x01);
	h.clear_output();
	h.run_samples(3000);
	EXPECT_EQ(measure_range(h.output(0, 0), 1000).max, 30719 / 6);
}

TEST_F(SAA1099, NoiseAndSaveLoad)
{
	temp_dir dir("saa1099");
	start();
	reg(0x1c, 0x01);
	reg(0x18, 0x00);
	reg(0x19, 0x00);
	reg(0x00, 0x7f); reg(0x03, 0xf7);
	reg(0x08, 40); reg(0x0b, 99);
	reg(0x10, 0x32); reg(0x11, 0x40);
	reg(0x14, 0x09); reg(0x15, 0x09); reg(0x16, 0x13);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("s.sta")));
	h.clear_output();
	h.run_samples(20000);
	std::vector<int32_t> left = h.output(0, 0);
	EXPECT_GT(distinct_values(left).size(), 3u);
	reg(0x1c, 0x02);
	h.run_samples(100);
	ASSERT_TRUE(h.load_state(dir.file("s.sta")));
	h.clear_output();
	h.run_samples(20000);
	EXPECT_EQ(h.output(0, 0), left);
}

} // namespace
