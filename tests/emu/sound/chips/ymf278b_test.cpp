// YMF278B: samples of the three formats rendered from headers in a made-up ROM, pitch,
// envelope rates and stages, pan and mix levels, the 64-bit final mix, timers, flags
// and IRQ, the side C register map, bounds on ROM reads, long updates and save states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fm_common.h"
#include "sndintrf.h"
#include "sound/ymf278b.h"
#include "soundharness.h"
#include "streams.h"
#include "tempdir.h"
#include "timer.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 33868800;

void a_w(int r, int d) { YMF278B_control_port_0_A_w(0, uint8_t(r)); YMF278B_data_port_0_A_w(0, uint8_t(d)); }
void c_w(int r, int d) { YMF278B_control_port_0_C_w(0, uint8_t(r)); YMF278B_data_port_0_C_w(0, uint8_t(d)); }

const ymf278b_interface config = { REGION_SOUND1, line_log<1>::handler };

// A 12-byte header: format, start, loop, sample count, rates (dl/d2r, rc/rr).
void header(std::vector<uint8_t> &rom, size_t at, int format, uint32_t start, int loop, int count, int d1, int d2, int r)
{
	const int e = (0x10000 - count) & 0xffff;
	const uint8_t h[12] = { uint8_t((format << 6) | ((start >> 16) & 0x3f)), uint8_t(start >> 8), uint8_t(start),
		uint8_t(loop >> 8), uint8_t(loop), uint8_t(e >> 8), uint8_t(e), 0, uint8_t(d1), uint8_t(d2), uint8_t(r), 0 };
	std::copy(h, h + 12, rom.begin() + long(at));
}

std::vector<uint8_t> fixture()
{
	std::vector<uint8_t> rom(0x80100, 0);
	header(rom, 0, 0, 0x1000, 0, 4, 0x00, 0x00, 0x0f);      // wave 0: 8-bit, 4 samples
	header(rom, 12, 1, 0x2000, 0, 4, 0x00, 0x00, 0x0f);     // wave 1: 12-bit
	header(rom, 24, 2, 0x3000, 0, 4, 0x00, 0x00, 0x0f);     // wave 2: 16-bit
	header(rom, 36, 2, 0x3100, 0, 1, 0x00, 0x00, 0x0f);     // wave 3: 16-bit, one loud sample
	header(rom, 48, 0, 0x1000, 0, 0, 0x00, 0x00, 0x0f);     // wave 4: end bytes 0x0000
	header(rom, 0x80000, 0, 0x1004, 0, 2, 0x00, 0x00, 0x0f); // wave 384 in header bank 1
	const uint8_t b8[] = { 0x10, 0x20, 0x30, 0xc0, 0x55, 0x66 };
	const uint8_t b12[] = { 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc };
	const uint8_t b16[] = { 0x12, 0x34, 0xf0, 0x01, 0x7f, 0xff, 0x80, 0x00 };
	std::copy(std::begin(b8), std::end(b8), rom.begin() + 0x1000);
	std::copy(std::begin(b12), std::end(b12), rom.begin() + 0x2000);
	std::copy(std::begin(b16), std::end(b16), rom.begin() + 0x3000);
	rom[0x3100] = 0x7f;
	rom[0x3101] = 0xff;
	return rom;
}

class YMF278B : public ::testing::Test
{
protected:
	void start(const std::vector<uint8_t> &rom = fixture(), int clock = CLOCK, int chips = 1)
	{
		line_log<1>::changes.clear();
		if (!rom.empty())
		{
			uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
			std::copy(rom.begin(), rom.end(), region);
		}
		for (int i = 0; i < chips; i++)
			h.add_chip(SOUND_YMF278B, clock, &config);
		h.start();
	}
	YMF278BChip *chip() { return static_cast<YMF278BChip *>(h.token(0)); }
	const std::vector<int32_t> &left() { return h.output(0, 0); }
	const std::vector<int32_t> &right() { return h.output(0, 1); }

	// Slot n plays wave w at F-number fnum, octave oct (-8..7), level tl and pan.
	void play(int n, int w, int fnum = 0, int oct = 1, int tl = 0, int pan = 0)
	{
		c_w(0x20 + n, ((w >> 8) & 1) | ((fnum & 0x7f) << 1));
		c_w(0x08 + n, w & 0xff);
		c_w(0x38 + n, ((oct & 15) << 4) | ((fnum >> 7) & 7));
		c_w(0x50 + n, tl << 1);
		c_w(0x68 + n, 0x80 | pan);
	}

	sound_harness h;
};

bool running(timer *t) { return timer_enabled(t) && !attotime_is_never(timer_firetime(t)); }

int32_t out(int32_t sample, int level = 46340) { return ((sample * 65536) >> 17) * level >> 16; }

TEST_F(YMF278B, TablesAndRateDivisors)
{
	start();
	EXPECT_EQ(h.sample_rate(0), 44100);
	EXPECT_EQ(chip()->ymf278b_volume[0], 65536);
	EXPECT_EQ(chip()->ymf278b_volume[1], 62757);
	EXPECT_EQ(chip()->ymf278b_volume[255], 1);
	EXPECT_EQ(chip()->ymf278b_volume[256], 0);
	const int32_t mix[8] = { 46340, 32768, 23170, 16384, 11585, 8192, 5792, 0 };
	for (int k = 0; k < 8; k++)
		EXPECT_EQ(chip()->ymf278b_mix_level[k], mix[k]) << k;
	const struct { int rate; uint32_t divisor; } rates[] = {
		{ 4, 3932160 }, { 5, 3145730 }, { 47, 15 * 1024 / 7 + 2 }, { 48, 1920 }, { 51, 1099 }, { 59, 274 },
		{ 60, 240 }, { 61, 240 }, { 62, 240 }, { 63, 240 },
	};
	for (const auto &r : rates)
		EXPECT_EQ(ymf278b_rate_divisor(r.rate), r.divisor) << r.rate;

	YMF278BSlot s = {};
	s.octave = 7; s.rate_correction = 15; s.fnum = 0x200;
	EXPECT_EQ(ymf278b_rate_step(&s, 15, 0x80000000u), 0x80000000u / 240);
	EXPECT_EQ(ymf278b_rate_step(&s, 1, 3932160u * 7), 7u);   // rate 4: correction 15 adds nothing
	EXPECT_EQ(ymf278b_rate_step(&s, 0, 0x80000000u), 0u);
	s.rate_correction = 0; s.octave = -8;
	EXPECT_EQ(ymf278b_rate_step(&s, 1, 0x80000000u), 0u);     // 4 - 16 + 1: below 4
	s.octave = 3; s.rate_correction = 2;
	EXPECT_EQ(ymf278b_rate_step(&s, 2, 0x80000000u), 0x80000000u / ymf278b_rate_divisor(8 + 10 + 1));
}

// F-number 0 at octave 1 plays one ROM sample per output sample, in each format.
TEST_F(YMF278B, FormatsRenderSampleForSample)
{
	start();
	const struct { int wave; std::vector<int32_t> samples; } cases[] = {
		{ 0, { 0x1000, 0x2000, 0x3000, int16_t(0xc000) } },
		{ 1, { 0x1230, 0x5640, 0x7890, int16_t(0xbca0) } },
		{ 2, { 0x1234, int16_t(0xf001), 0x7fff, int16_t(0x8000) } },
		{ 384, { 0x5500, 0x6600 } },
	};
	for (const auto &c : cases)
	{
		h.clear_output();
		c_w(2, c.wave >= 384 ? 1 << 2 : 0);
		play(0, c.wave);
		EXPECT_EQ(chip()->slots[0].pitch_step, 0x10000u);
		h.run_samples(12);
		for (size_t i = 0; i < 12; i++)
		{
			ASSERT_EQ(left()[i], out(c.samples[i % c.samples.size()])) << c.wave << " sample " << i;
			ASSERT_EQ(right()[i], left()[i]);
		}
	}
	// octave -8 holds the first sample
	h.clear_output();
	c_w(2, 0);
	play(0, 0, 0x3ff, -8);
	EXPECT_EQ(chip()->slots[0].pitch_step, 0u);
	h.run_samples(20);
	for (int32_t v : left())
		ASSERT_EQ(v, out(0x1000));
	// F-number 0x200 at octave 2 steps three samples; the loop keeps the surplus
	h.clear_output();
	play(0, 0, 0x200, 2);
	EXPECT_EQ(chip()->slots[0].pitch_step, uint32_t((0x600 << 9) >> 2));
	h.run_samples(4);
	const int32_t want[4] = { out(0x1000), out(int16_t(0xc000)), out(0x3000), out(0x2000) };
	for (size_t i = 0; i < 4; i++)
		EXPECT_EQ(left()[i], want[i]) << i;
}

TEST_F(YMF278B, EndPointsAndEnvelopeStages)
{
	start();
	// end 0x0000: the note stops after its first sample
	play(0, 4);
	h.run_samples(3);
	EXPECT_EQ(chip()->slots[0].playing, 0);
	EXPECT_EQ(left()[0], out(0x1000));
	EXPECT_EQ(left()[1], 0);
	// one-sample wave repeats
	play(1, 3);
	h.run_samples(5);
	EXPECT_EQ(chip()->slots[1].playing, 1);
	EXPECT_EQ(left().back(), out(0x7fff));

	// decay level with decay-1 rate 0 holds full level until key off; release rate 15
	// (rate 63) ends the note after 2^31 / 240 per sample
	c_w(0x98 + 1, 0xf0);                    // attack 15, decay 1 rate 0
	c_w(0xb0 + 1, 0x80);                    // decay level 8
	c_w(0xc8 + 1, 0x0f);                    // release 15
	c_w(0x68 + 1, 0x80);
	EXPECT_EQ(chip()->slots[1].env_atten, 0u);  // full level at once, no attack
	EXPECT_EQ(chip()->slots[1].env_stage, 2);
	h.run_samples(1000);
	EXPECT_EQ(chip()->slots[1].env_atten, 0u);
	c_w(0x68 + 1, 0x00);
	EXPECT_EQ(chip()->slots[1].env_stage, 5);
	EXPECT_EQ(chip()->slots[1].env_atten_step, 0x80000000u / 240);
	h.run_samples(239);
	EXPECT_EQ(chip()->slots[1].playing, 1);
	h.run_samples(2);
	EXPECT_EQ(chip()->slots[1].playing, 0);

	// decay level 0 goes straight to decay 2, which ends the note at silence
	c_w(0xb0 + 2, 0x0f);
	play(2, 3);
	c_w(0xb0 + 2, 0x0f);
	c_w(0x68 + 2, 0x80);
	EXPECT_EQ(chip()->slots[2].env_stage, 3);
	EXPECT_EQ(chip()->slots[2].env_atten_step, 0x80000000u / 240);
	h.run_samples(242);
	EXPECT_EQ(chip()->slots[2].playing, 0);
}

TEST_F(YMF278B, PanMixLevelsAndWideMix)
{
	start();
	const struct { int pan, mixreg; int32_t l, r; } cases[] = {
		{ 0, 0x00, out(0x7fff), out(0x7fff) },
		{ 7, 0x00, 0, out(0x7fff) },
		{ 8, 0x00, 0, 0 },
		{ 9, 0x00, out(0x7fff), 0 },
		{ 1, 0x00, ((0x7fff * 46340) >> 17) * 46340 >> 16, out(0x7fff) },
		{ 0, 0x3f, 0, 0 },
		{ 0, 0x09, out(0x7fff, 32768), out(0x7fff, 32768) },
	};
	for (const auto &c : cases)
	{
		h.clear_output();
		c_w(0xf9, c.mixreg);
		play(0, 3, 0, 1, 0, c.pan);
		h.run_samples(4);
		EXPECT_EQ(left()[2], c.l) << c.pan << " " << c.mixreg;
		EXPECT_EQ(right()[2], c.r) << c.pan << " " << c.mixreg;
	}
	// three loud slots: the final product passes 2^31
	h.clear_output();
	c_w(0xf9, 0);
	for (int n = 0; n < 3; n++)
		play(n, 3);
	h.run_samples(4);
	EXPECT_EQ(left()[2], int32_t((int64_t(3 * ((0x7fff * 65536) >> 17)) * 46340) >> 16));
	// total level 16 is 6 dB down
	h.clear_output();
	for (int n = 0; n < 3; n++)
		chip()->slots[n].playing = 0;
	play(5, 3, 0, 1, 16);
	h.run_samples(3);
	EXPECT_EQ(left()[1], (((0x7fff * 32768) >> 17) * 46340) >> 16);
}

TEST_F(YMF278B, TimersFlagsAndIrq)
{
	start();
	a_w(2, 255);
	a_w(3, 255);
	a_w(4, 0x03);
	EXPECT_EQ(attotime_compare(timer_timeleft(chip()->timer_a), { 0, 80800 * 1000000000LL }), 0);
	EXPECT_EQ(attotime_compare(timer_timeleft(chip()->timer_b), { 0, 323100 * 1000000000LL }), 0);
	h.run_until(attotime_add(h.now(), { 0, 330000 * 1000000000LL }));
	EXPECT_EQ(YMF278B_status_port_0_r(0), 0xe0);
	ASSERT_EQ(line_log<1>::changes.size(), 1u);
	EXPECT_EQ(line_log<1>::changes[0].state, 1);

	a_w(4, 0x80);                           // flags cleared, line lowered, timers run on
	EXPECT_EQ(YMF278B_status_port_0_r(0), 0);
	EXPECT_EQ(line_log<1>::changes.back().state, 0);
	EXPECT_TRUE(running(chip()->timer_a));
	EXPECT_TRUE(running(chip()->timer_b));

	h.run_until(attotime_add(h.now(), { 0, 100000 * 1000000000LL }));
	EXPECT_EQ(YMF278B_status_port_0_r(0), 0xc0);
	a_w(4, 0x41);                           // A masked and its flag cleared, B stopped
	EXPECT_EQ(YMF278B_status_port_0_r(0), 0);
	EXPECT_EQ(line_log<1>::changes.back().state, 0);
	EXPECT_TRUE(running(chip()->timer_a));
	EXPECT_FALSE(running(chip()->timer_b));
	h.run_until(attotime_add(h.now(), { 0, 400000 * 1000000000LL }));
	EXPECT_EQ(YMF278B_status_port_0_r(0), 0);   // masked: runs, never flags
	a_w(4, 0x40);
	EXPECT_FALSE(running(chip()->timer_a));

	// count 0: 256 units; a count write re-arms a running timer
	a_w(2, 0);
	a_w(4, 0x01);
	EXPECT_EQ(attotime_compare(timer_timeleft(chip()->timer_a), attotime_mul({ 0, 80800 * 1000000000LL }, 256)), 0);
}

TEST_F(YMF278B, OtherClocksScaleThePeriods)
{
	start(fixture(), CLOCK / 2);
	a_w(2, 255);
	a_w(4, 0x01);
	EXPECT_EQ(attotime_compare(timer_timeleft(chip()->timer_a), { 0, 2 * 80800 * 1000000000LL }), 0);
	EXPECT_EQ(h.sample_rate(0), 22050);
}

TEST_F(YMF278B, PortsAndSideCRegisters)
{
	start();
	YMF278B_control_port_0_B_w(0, 0x12);
	YMF278B_data_port_0_B_w(0, 0x34);
	EXPECT_NE(h.tm.log.find("YMF278B:  Port B write 12, 34"), std::string::npos);
	a_w(0x20, 0x56);
	EXPECT_NE(h.tm.log.find("YMF278B:  Port A write 20, 56"), std::string::npos);
	EXPECT_EQ(ymf278b_read_zero_0(0), 0);

	c_w(0x20 + 5, 0xff);
	c_w(0x38 + 5, 0xff);
	EXPECT_EQ(chip()->slots[5].wave_number, 0x100);
	EXPECT_EQ(chip()->slots[5].fnum, 0x3ff);
	EXPECT_EQ(chip()->slots[5].octave, -1);
	c_w(0x80 + 5, 0xff); c_w(0xe0 + 5, 0xff); c_w(0x50 + 5, 0xff);
	EXPECT_EQ(chip()->slots[5].lfo_speed, 7);
	EXPECT_EQ(chip()->slots[5].am_level, 7);
	EXPECT_EQ(chip()->slots[5].total_level, 127);
	EXPECT_EQ(chip()->slots[5].level_direct, 1);
	c_w(3, 0x12); c_w(4, 0x34); c_w(5, 0x56); c_w(0xf8, 0x2b);
	EXPECT_EQ(chip()->memory_address, 0x123456u);
	EXPECT_EQ(chip()->fm_left_level, 3);
	EXPECT_EQ(chip()->fm_right_level, 5);
	// a wave-number write reloads the header at once, even while the slot plays
	play(6, 0);
	c_w(0x08 + 6, 2);
	EXPECT_EQ(chip()->slots[6].sample_bits, 16);
	EXPECT_EQ(chip()->slots[6].start_address, 0x3000u);
	EXPECT_EQ(chip()->slots[6].pitch_step, 0x10000u);
	// key off with 0x00 sets the pan too
	c_w(0x68 + 6, 0x05);
	EXPECT_EQ(chip()->slots[6].pan, 5);
	EXPECT_EQ(chip()->slots[6].env_stage, 5);
}

// A region shorter than headers and sample addresses: every read stays inside it (run
// under the sanitizers); without a region the chip is silent.
TEST_F(YMF278B, ShortOrMissingRegionStaysInBounds)
{
	std::vector<uint8_t> rom(16, 0);
	header(rom, 0, 2, 0x3ffff0, 0, 0x8000, 0, 0, 0);
	start(rom);
	c_w(2, 7 << 2);
	play(0, 0, 0x3ff, 7);
	play(1, 511);
	play(2, 100);
	h.run_samples(3000);
	// the two headers past the region read as zeros: one-sample notes of ROM byte 0
	EXPECT_EQ(left()[0], ((2 * ((int16_t(0xbf00) * 65536) >> 17)) * 46340) >> 16);
	EXPECT_EQ(measure_range(left(), 1).max, 0);
	EXPECT_EQ(measure_range(left(), 1).min, 0);
}

TEST(YMF278BBare, NoRegionIsSilent)
{
	sound_harness h;
	h.add_chip(SOUND_YMF278B, CLOCK, &config);
	h.start();
	for (int n = 0; n < 24; n++)
	{
		YMF278B_control_port_0_C_w(0, uint8_t(0x08 + n));
		YMF278B_data_port_0_C_w(0, uint8_t(n));
		YMF278B_control_port_0_C_w(0, uint8_t(0x68 + n));
		YMF278B_data_port_0_C_w(0, 0x80);
	}
	h.run_samples(1000);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
}

TEST_F(YMF278B, LongUpdatesAreSplit)
{
	start(fixture(), CLOCK, 2);
	for (int chipn = 0; chipn < 2; chipn++)
	{
		auto cw = chipn == 0 ? YMF278B_control_port_0_C_w : YMF278B_control_port_1_C_w;
		auto dw = chipn == 0 ? YMF278B_data_port_0_C_w : YMF278B_data_port_1_C_w;
		for (int n = 0; n < 3; n++)
		{
			const int regs[][2] = { { 0x08, n }, { 0x38, 0x10 }, { 0x68, 0x80 } };
			for (const auto &rv : regs)
			{
				cw(0, uint8_t(rv[0] + n));
				dw(0, uint8_t(rv[1]));
			}
		}
	}
	const int total = 100000;
	std::vector<int32_t> one[2], two[2];
	for (auto *v : { one, two })
		for (int i = 0; i < 2; i++)
			v[i].assign(total, 0);
	stream *s0 = h.chip_stream(0), *s1 = h.chip_stream(1);
	stream_sample_t *out0[2] = { one[0].data(), one[1].data() };
	s0->callback(s0->param, nullptr, out0, total);
	stream_sample_t *out1[2] = { two[0].data(), two[1].data() };
	s1->callback(s1->param, nullptr, out1, 45000);
	stream_sample_t *out2[2] = { two[0].data() + 45000, two[1].data() + 45000 };
	s1->callback(s1->param, nullptr, out2, total - 45000);
	EXPECT_EQ(one[0], two[0]);
	EXPECT_EQ(one[1], two[1]);
	EXPECT_NE(measure_range(one[0], 99000).max, 0);
}

TEST_F(YMF278B, StateRoundTripAndClamping)
{
	temp_dir dir("ymf278b");
	start();
	EXPECT_EQ(saved_items("ymf278b").size(), 24u * 26u + 15u);
	play(0, 0, 0x123, 0);
	play(1, 1, 0x200, -1, 10, 3);
	play(2, 2, 0x3ff, 1, 0, 12);
	a_w(2, 200);
	a_w(4, 1);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(4000);
	const std::vector<int32_t> l = left(), r = right();
	const uint8_t flags = YMF278B_status_port_0_r(0);
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(4000);
	EXPECT_EQ(left(), l);
	EXPECT_EQ(right(), r);
	EXPECT_EQ(YMF278B_status_port_0_r(0), flags);

	chip()->slots[3].total_level = 200;
	chip()->slots[3].pan = 99;
	chip()->slots[3].sample_bits = 9;
	chip()->slots[3].env_stage = 77;
	chip()->pcm_left_level = 1000;
	ASSERT_TRUE(h.save_state(dir.file("b.sta")));
	ASSERT_TRUE(h.load_state(dir.file("b.sta")));
	EXPECT_LT(chip()->slots[3].total_level, 128);
	EXPECT_LT(chip()->slots[3].pan, 16);
	EXPECT_EQ(chip()->slots[3].sample_bits, 0);
	EXPECT_EQ(chip()->slots[3].env_stage, 5);
	EXPECT_LT(chip()->pcm_left_level, 8);
	h.run_samples(100);
}

} // namespace
