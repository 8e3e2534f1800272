// YM2413: the engine's tables and steps, the pitch of every built-in instrument, the
// damp phase, operator 1 that never releases, rhythm mode on the second output, the
// channel register aliases, the 16-bit handlers, and save states.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

#include "fm_common.h"
#include "sndintrf.h"
#include "sound/2413intf.h"
#include "sound/opltables.h"
#include "sound/ym2413.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 3579545;

void reg(int r, int v)
{
	YM2413_register_port_0_w(0, uint8_t(r));
	YM2413_data_port_0_w(0, uint8_t(v));
}

class YM2413 : public ::testing::Test
{
protected:
	void start(int clock = CLOCK)
	{
		h.add_chip(SOUND_YM2413, clock);
		h.start();
	}
	ym2413_chip *chip() { return ym2413_chip_of(h.token(0)); }
	void run(int64_t n) { h.run_until(attotime_add(h.now(), clocks(chip()->clock, uint64_t(72 * n)))); }
	void render(int64_t n)
	{
		h.clear_output();
		run(n);
	}
	// n samples straight from the engine
	void step(int n)
	{
		std::vector<int32_t> a(size_t(n) + 1), b(size_t(n) + 1);
		int32_t *bufs[2] = { a.data(), b.data() };
		ym2413_update_one(chip(), bufs, n);
	}
	sound_harness h;
};

TEST_F(YM2413, TablesAndSteps)
{
	start();
	EXPECT_EQ(h.sample_rate(0), 49715);
	const int32_t *level = ym2413_level_table();
	EXPECT_EQ(level[0], 2042);
	EXPECT_EQ(level[1], -2042);
	EXPECT_EQ(level[510], 1024);
	EXPECT_EQ(level[512 * 10], 2042 >> 10);
	const uint32_t *sine = ym2413_sine_table();
	for (int i = 0; i < 1024; i++)
	{
		ASSERT_EQ(sine[i], fmtest::sine(i)) << i;
		EXPECT_EQ(sine[1024 + i], (i & 512) ? 5632u : sine[i]);
	}
	EXPECT_EQ(chip()->fnum_table[1], 4096u);
	EXPECT_EQ(chip()->fnum_table[512], 2097190u);
	EXPECT_EQ(chip()->fnum_table[1023], 4190284u);
	EXPECT_EQ(chip()->lfo_am_step, 262148u);
	EXPECT_EQ(chip()->lfo_pm_step, 16384u);
	EXPECT_EQ(chip()->noise_step, 65537u);
	EXPECT_EQ(chip()->eg_timer_step, 65537u);
}

// Magnitude of harmonic k of a signal that repeats every `period` samples.
double harmonic(const std::vector<int32_t> &s, size_t from, size_t periods, size_t period, int k)
{
	std::complex<double> sum = 0;
	size_t n = periods * period;
	for (size_t i = 0; i < n; i++)
		sum += double(s[from + i]) * std::polar(1.0, -2 * M_PI * double(k) * double(i) / double(period));
	return std::abs(sum) / double(n);
}

// With F-number 256 and block 4 at a frequency base of 1, the multiple m (twice the
// nominal one) steps the phase m × 2^18 per sample: harmonic m of a 256-sample period.
// A note's lowest partial is the carrier's multiple, or where a modulator with a
// multiple that the carrier's does not divide adds lower sidebands, their common divisor.
TEST_F(YM2413, EveryInstrumentSoundsAtItsCarriersPitch)
{
	start(3600000);
	ASSERT_DOUBLE_EQ(chip()->freq_base, 1.0);
	for (int inst = 1; inst <= 15; inst++)
	{
		SCOPED_TRACE(inst);
		const uint8_t *rom = ym2413_instrument_rom[inst];
		int carrier = opltables::mul_table[rom[1] & 0x0f], modulator = opltables::mul_table[rom[0] & 0x0f];
		int expected = std::gcd(carrier, modulator);
		reg(0x20, 0);
		render(400);
		reg(0x30, inst << 4);
		reg(0x10, 0x00);
		reg(0x20, 0x10 | (4 << 1) | 1);
		render(6200);
		const std::vector<int32_t> &out = h.output(0, 0);
		std::vector<double> mags;
		double top = 0;
		for (int k = 1; k <= 32; k++)
		{
			mags.push_back(harmonic(out, 2000, 16, 256, k));
			top = std::max(top, mags.back());
		}
		ASSERT_GT(top, 20);
		int lowest = 0;
		for (int k = 1; k <= 32 && !lowest; k++)
			if (mags[size_t(k - 1)] > top * 0.05)
				lowest = k;
		EXPECT_EQ(lowest, expected) << "carrier " << carrier << " modulator " << modulator;
		EXPECT_GT(mags[size_t(carrier - 1)], top * 0.05);
	}
}

TEST_F(YM2413, DampPhaseRunsBeforeTheAttack)
{
	start();
	// block 1: rate_key 0, so the damp rate adds one unit per sample
	reg(0x30, 0x10);                  // instrument 1, loudest
	reg(0x10, 0x80);
	reg(0x20, 0x10 | (1 << 1));
	opll_slot &car = chip()->P_CH[0].SLOT[1];
	EXPECT_EQ(car.state, 5);
	step(1);                          // silent already: straight into the attack, phase 0
	EXPECT_EQ(car.state, 4);
	step(3000);
	ASSERT_LT(car.volume, 60);
	// a new key-on of a sounding note climbs at the damp rate, one unit per sample
	reg(0x20, 1 << 1);
	reg(0x20, 0x10 | (1 << 1));
	int32_t v = car.volume;
	EXPECT_EQ(car.state, 5);
	step(10);
	EXPECT_EQ(car.state, 5);
	EXPECT_EQ(car.volume, v + 10);
	step(300);
	EXPECT_LE(car.state, 4);
	EXPECT_NE(car.state, 5);
}

TEST_F(YM2413, OperatorOneNeverReleasesOnMelodyChannels)
{
	start();
	reg(0x30, 0x30);                  // instrument 3
	reg(0x10, 0x80);
	reg(0x20, 0x10 | (4 << 1));
	step(4000);
	opll_slot &mod = chip()->P_CH[0].SLOT[0], &car = chip()->P_CH[0].SLOT[1];
	int32_t mod_volume = mod.volume;
	int32_t car_volume = car.volume;
	reg(0x20, 4 << 1);
	step(20000);
	EXPECT_EQ(mod.state, 1);
	EXPECT_EQ(mod.volume, mod_volume);
	EXPECT_GT(car.volume, car_volume);
}

TEST_F(YM2413, RhythmModeDrumsOnOutputOneDoubled)
{
	start();
	reg(0x16, 0x20);
	reg(0x17, 0x50);
	reg(0x18, 0xc0);
	reg(0x26, 0x05);
	reg(0x27, 0x05);
	reg(0x28, 0x05);
	reg(0x36, 0x00);
	reg(0x37, 0x00);
	reg(0x38, 0x00);
	reg(0x0e, 0x3f);                  // rhythm mode, all five drums
	EXPECT_EQ(chip()->P_CH[6].SLOT[0].ar, 16u + 4 * 0xf);  // rhythm instrument 16 loaded
	render(5000);
	const std::vector<int32_t> &melody = h.output(0, 0), &drums = h.output(0, 1);
	EXPECT_EQ(distinct_values(melody), std::vector<int32_t>{ 0 });
	EXPECT_GT(measure_range(drums).max, 500);
	for (int32_t v : drums)
		ASSERT_EQ(v & 1, 0);
	// off: the drums are keyed off and keep their data
	reg(0x0e, 0x00);
	EXPECT_EQ(chip()->P_CH[7].SLOT[1].state, 1);
	EXPECT_EQ(chip()->P_CH[6].SLOT[0].ar, 16u + 4 * 0xf);
}

TEST_F(YM2413, ChannelRegisterAliasesReachChannelsZeroToSix)
{
	start();
	struct row { int r; int v; };
	const row rows[] = { { 0x19, 0x55 }, { 0x29, 0x03 }, { 0x39, 0x27 }, { 0x1f, 0x44 }, { 0x3f, 0x31 } };
	for (const row &r : rows)
		reg(r.r, r.v);
	EXPECT_EQ(chip()->P_CH[0].block_fnum, 0x355u);
	EXPECT_EQ(chip()->instvol[0], 0x27);
	EXPECT_EQ(chip()->P_CH[6].block_fnum & 0xff, 0x44u);
	EXPECT_EQ(chip()->instvol[6], 0x31);
	EXPECT_EQ(chip()->P_CH[0].SLOT[1].TL, 7u << 3);
}

TEST_F(YM2413, UserInstrumentReachesOnlyChannelsWithNibbleZero)
{
	start();
	reg(0x31, 0x20);
	reg(0x00, 0x0f);                  // user instrument multiple 15
	EXPECT_EQ(chip()->P_CH[0].SLOT[0].mul, 30);
	EXPECT_EQ(chip()->P_CH[1].SLOT[0].mul, opltables::mul_table[ym2413_instrument_rom[2][0] & 0x0f]);
	reg(0x0e, 0x20);                  // rhythm mode: channels 6-8 are out of reach
	reg(0x00, 0x01);
	EXPECT_EQ(chip()->P_CH[0].SLOT[0].mul, 2);
	EXPECT_EQ(chip()->P_CH[6].SLOT[0].mul, opltables::mul_table[ym2413_instrument_rom[16][0] & 0x0f]);
}

TEST_F(YM2413, SixteenBitHandlersPickTheirLane)
{
	start();
	YM2413_register_port_0_lsb_w(0, 0x1234, 0xff00);   // low lane written
	YM2413_data_port_0_lsb_w(0, 0x0077, 0x00ff);       // only the high lane: ignored
	EXPECT_EQ(chip()->address, 0x34);
	YM2413_register_port_0_msb_w(0, 0x1000, 0x00ff);
	YM2413_data_port_0_msb_w(0, 0x6600, 0x00ff);
	EXPECT_EQ(chip()->P_CH[0].block_fnum & 0xff, 0x66u);
}

TEST_F(YM2413, SaveAndLoadMidNoteResumeBitIdentical)
{
	temp_dir dir("ym2413");
	start();
	for (int c = 0; c < 6; c++)
	{
		reg(0x30 + c, ((c * 2 + 1) << 4) | c);
		reg(0x10 + c, 0x40 + 30 * c);
		reg(0x20 + c, 0x10 | ((2 + c % 4) << 1) | (c & 1) << 5);
	}
	reg(0x16, 0x20);
	reg(0x26, 0x05);
	reg(0x0e, 0x3f);
	run(3000);
	reg(0x22, 0x04);                  // a release in flight
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("opll.sta")));
	render(30000);
	std::vector<int32_t> first[2] = { h.output(0, 0), h.output(0, 1) };
	reg(0x20, 0);
	reg(0x0e, 0);
	reg(0x00, 0x55);
	run(500);
	ASSERT_TRUE(h.load_state(dir.file("opll.sta")));
	render(30000);
	for (int o = 0; o < 2; o++)
	{
		EXPECT_EQ(h.output(0, o), first[o]) << o;
		EXPECT_GT(measure_range(first[o]).max, 500) << o;
	}
}

TEST_F(YM2413, CraftedStateIsClamped)
{
	temp_dir dir("ym2413");
	start();
	*static_cast<uint32_t *>(saved_item_data("YM2413.CH0", 0, "block_fnum")) = 0xffffffff;
	*static_cast<uint32_t *>(saved_item_data("YM2413.CH0.SLOT2", 0, "wavetable")) = 0xffffffff;
	*static_cast<int32_t *>(saved_item_data("YM2413.CH0.SLOT2", 0, "volume")) = 1 << 30;
	*static_cast<uint32_t *>(saved_item_data("YM2413.CH0.SLOT1", 0, "ar")) = 9999;
	*static_cast<uint32_t *>(saved_item_data("YM2413", 0, "lfo_am_cnt")) = 0xffffffff;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_LE(chip()->P_CH[0].block_fnum, 0xfffu);
	EXPECT_EQ(chip()->P_CH[0].SLOT[1].wavetable, 1024u);
	EXPECT_LE(chip()->P_CH[0].SLOT[1].volume, 255);
	reg(0x20, 0x1f);
	render(1000);
	EXPECT_GE(h.output(0, 0).size(), 999u);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2413, SNDINFO_STR_CORE_FILE), "src/emu/sound/2413intf");
}

} // namespace
