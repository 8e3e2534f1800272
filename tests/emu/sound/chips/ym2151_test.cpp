// YM2151: tables recomputed from their formulas, pitch measured on the rendered sound,
// one carrier sample for sample, envelopes, algorithm routing, timers and interrupts
// on their exact times, CSM, the CT port, undocumented registers, the 16-bit handlers,
// save states and clamping of crafted states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fm_common.h"
#include "sndintrf.h"
#include "sound/2151intf.h"
#include "sound/fmtables.h"
#include "sound/ym2151.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 3579545;

void reg(int r, int v)
{
	YM2151_register_port_0_w(0, uint8_t(r));
	YM2151_data_port_0_w(0, uint8_t(v));
}

std::vector<int> ct_writes;
WRITE8_HANDLER(ct_w) { EXPECT_EQ(offset, 0u); ct_writes.push_back(data); }

const ym2151_chip_config config = { line_log<0>::handler, ct_w };

// Operator registers of channel ch at position pos (0 M1, 1 M2, 2 C1, 3 C2).
int opreg(int base, int ch, int pos) { return base + pos * 8 + ch; }

class YM2151 : public ::testing::Test
{
protected:
	void start()
	{
		line_log<0>::changes.clear();
		ct_writes.clear();
		h.add_chip(SOUND_YM2151, CLOCK, &config);
		h.start();
	}

	ym2151_chip *chip() { return ym2151_engine(h.token(0)); }
	const std::vector<int32_t> &left() { return h.output(0, 0); }

	// Channel ch with algorithm alg to both outputs; every operator MUL 1, AR 31, the
	// ones in `audible` (bit per position) at TL 0, the others muted.
	void patch(int ch, int alg, int audible, int kc = 0x4a)
	{
		reg(0x20 + ch, 0xc0 | alg);
		reg(0x28 + ch, kc);
		for (int pos = 0; pos < 4; pos++)
		{
			reg(opreg(0x40, ch, pos), 0x01);
			reg(opreg(0x60, ch, pos), (audible & (1 << pos)) ? 0 : 0x7f);
			reg(opreg(0x80, ch, pos), 0x1f);
		}
	}

	sound_harness h;
};

TEST_F(YM2151, TablesFollowTheirFormulas)
{
	start();
	for (int i = 0; i < fmtables::LEVEL_TABLE_SIZE; i++)
		ASSERT_EQ(fmtables::level_table[i], level(i)) << i;
	for (int i = 0; i < fmtables::SINE_TABLE_SIZE; i++)
		ASSERT_EQ(fmtables::sine_table[i], sine(i)) << i;
	EXPECT_EQ(fmtables::level_table[0], 8168);
	EXPECT_EQ(fmtables::level_table[1], -8168);
	EXPECT_EQ(fmtables::level_table[510], 4096);
	EXPECT_EQ(fmtables::sine_table[0], 4274u);
	EXPECT_EQ(fmtables::sine_table[256], 0u);
	EXPECT_EQ(fmtables::sine_table[512], 4275u);

	EXPECT_EQ(h.sample_rate(0), 55930);
	EXPECT_EQ(chip()->freq_table[2304], 83136u);
	EXPECT_EQ(chip()->eg_timer_add, 65536u);
	EXPECT_EQ(chip()->lfo_timer_add, 1024u);
	EXPECT_EQ(chip()->noise_period[0], 4096u);
	EXPECT_EQ(chip()->noise_period[1], 4224u);
	EXPECT_EQ(chip()->noise_period[30], 65536u);
	EXPECT_EQ(chip()->noise_period[31], 65536u);
	EXPECT_EQ(chip()->timer_a_period[0].attoseconds, 18308472166154240LL);
	EXPECT_EQ(chip()->timer_a_period[1023].attoseconds, 17879367349760LL);
	EXPECT_EQ(chip()->timer_b_period[0].attoseconds, 73233888664616960LL);
	EXPECT_EQ(chip()->timer_b_period[255].attoseconds, 286069877596160LL);
	// guard rows repeat the edges of octaves 0 and 7
	EXPECT_EQ(chip()->freq_table[0], chip()->freq_table[768]);
	EXPECT_EQ(chip()->freq_table[8447], chip()->freq_table[6911]);
}

// One carrier (algorithm 7, C2 only) with an instant attack: every sample is the level of
// the sine at the phase, the phase advancing 527,872 per sample for key code 0x4A.
TEST_F(YM2151, OneCarrierRendersTheTablesSampleForSample)
{
	start();
	h.run_samples(100);
	patch(0, 7, 1 << 3);
	reg(0x08, 0x40);                  // key C2 of channel 0 on
	EXPECT_EQ(chip()->oper[3].freq, 527872u);
	EXPECT_EQ(chip()->oper[3].volume, 0);   // AR 31 reaches 0 at key-on
	h.run_samples(4000);

	int32_t peak = 0;
	for (int k = 0; k < 4000; k++)
	{
		int32_t expected = op_out(0, uint32_t(k) * 527872u);
		ASSERT_EQ(left()[size_t(100 + k)], expected) << "sample " << k;
		ASSERT_EQ(h.output(0, 1)[size_t(100 + k)], expected) << "sample " << k;
		peak = std::max(peak, expected);
	}
	EXPECT_EQ(peak, 8168);
	EXPECT_NEAR(wav_pitch(left(), 55930, 100), 439.9, 0.05);

	reg(opreg(0x60, 0, 3), 8);        // TL 8 halves the level
	h.clear_output();
	h.run_samples(2000);
	EXPECT_EQ(measure_range(left()).max, 4084);
}

TEST_F(YM2151, AttackIndexOf94OrMoreIsInstant)
{
	struct attack_case { int ar; int kc; bool instant; };
	static const attack_case cases[] = { { 31, 0x00, true }, { 30, 0x40, true }, { 30, 0x20, false }, { 0, 0x7f, false } };
	for (const attack_case &tc : cases)
	{
		SCOPED_TRACE(testing::Message() << "AR " << tc.ar << " kc " << tc.kc);
		sound_harness bench;
		bench.add_chip(SOUND_YM2151, CLOCK);
		bench.start();
		reg(0x28, tc.kc);
		reg(opreg(0x80, 0, 3), tc.ar);   // KS 0: shift 5
		reg(0x08, 0x40);
		ym2151_operator &op = ym2151_engine(bench.token(0))->oper[3];
		EXPECT_EQ(op.volume == 0, tc.instant);
		EXPECT_EQ(op.state, tc.instant ? 3u : 4u);
		if (tc.ar == 0)
		{
			bench.run_samples(5000);     // row 18: stays in attack at its level
			EXPECT_EQ(op.volume, 1023);
			EXPECT_EQ(op.state, 4u);
		}
	}
}

// Only carriers reach the outputs; muting any modulator changes the sound.
TEST_F(YM2151, AlgorithmsRouteModulatorsAndCarriers)
{
	static const int carriers[8] = { 8, 8, 8, 8, 12, 14, 14, 15 };   // bit per position
	for (int alg = 0; alg < 8; alg++)
	{
		std::vector<int32_t> full;
		for (int mute = -1; mute < 4; mute++)
		{
			SCOPED_TRACE(testing::Message() << "algorithm " << alg << " muted " << mute);
			sound_harness bench;
			bench.add_chip(SOUND_YM2151, CLOCK);
			bench.start();
			reg(0x20, 0xc0 | alg | 0x18);   // feedback 3
			reg(0x28, 0x4a);
			for (int pos = 0; pos < 4; pos++)
			{
				reg(opreg(0x40, 0, pos), pos + 1);
				reg(opreg(0x60, 0, pos), pos == mute ? 0x7f : 0);
				reg(opreg(0x80, 0, pos), 0x1f);
			}
			reg(0x08, 0x78);
			bench.run_samples(600);
			const std::vector<int32_t> &out = bench.output(0, 0);
			if (mute < 0)
				full = out;
			else if (carriers[alg] & (1 << mute))
				EXPECT_NE(out, full);
			else
				EXPECT_NE(out, full);
		}
		// each operator alone: heard only when it is a carrier
		for (int pos = 0; pos < 4; pos++)
		{
			SCOPED_TRACE(testing::Message() << "algorithm " << alg << " alone " << pos);
			sound_harness bench;
			bench.add_chip(SOUND_YM2151, CLOCK);
			bench.start();
			reg(0x20, 0xc0 | alg);
			reg(0x28, 0x4a);
			for (int p = 0; p < 4; p++)
			{
				reg(opreg(0x40, 0, p), 1);
				reg(opreg(0x60, 0, p), p == pos ? 0 : 0x7f);
				reg(opreg(0x80, 0, p), 0x1f);
			}
			reg(0x08, 0x78);
			bench.run_samples(300);
			signal_range range = measure_range(bench.output(0, 0));
			EXPECT_EQ(range.max == 8168, bool(carriers[alg] & (1 << pos)));
		}
	}
}

TEST_F(YM2151, PanMasksAndNoise)
{
	start();
	patch(0, 7, 8);
	reg(0x20, 0x47);                  // left only
	reg(0x08, 0x40);
	h.run_samples(500);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 8168);
	EXPECT_EQ(measure_range(h.output(0, 1)).max, 0);

	// noise on channel 7: ±2046 at attenuation 0
	h.clear_output();
	reg(0x08, 0x00);
	reg(0x20, 0x07);
	reg(0x27, 0xc7);
	reg(opreg(0x80, 7, 3), 0x1f);
	reg(0x0f, 0x80 | 0x1f);
	reg(0x08, 0x47);
	h.run_samples(3000);
	std::vector<int32_t> values = distinct_values(h.output(0, 0), 10);
	EXPECT_EQ(values, (std::vector<int32_t>{ -2046, 2046 }));
}

TEST_F(YM2151, TimerAInterruptsOnTheExactTime)
{
	start();
	reg(0x10, 0);
	reg(0x11, 0);
	reg(0x14, 0x05);                  // interrupt A on, start A
	attotime period = { 0, 18308472166154240LL };
	h.run_until(attotime_mul(period, 3));
	ASSERT_FALSE(line_log<0>::changes.empty());
	EXPECT_EQ(line_log<0>::changes[0].state, 1);
	EXPECT_EQ(attotime_compare(line_log<0>::changes[0].when, period), 0);
	EXPECT_EQ(ym2151_read_status(chip()), 1);
	EXPECT_EQ(YM2151_status_port_0_r(0), 1);
	EXPECT_EQ(line_log<0>::changes.size(), 1u);   // the line stays up

	// resetting the flag drops the line; the re-armed timer raises it again a period later
	line_log<0>::changes.clear();
	attotime now = h.now();
	reg(0x14, 0x15);
	EXPECT_EQ(ym2151_read_status(chip()), 0);
	h.run_until(attotime_add(now, { 0, 1 }));
	ASSERT_EQ(line_log<0>::changes.size(), 1u);
	EXPECT_EQ(line_log<0>::changes[0].state, 0);
	h.run_until(attotime_mul(period, 4));
	ASSERT_EQ(line_log<0>::changes.size(), 2u);
	EXPECT_EQ(attotime_compare(line_log<0>::changes[1].when, attotime_mul(period, 4)), 0);
}

// Starting a running timer again changes nothing; a new value applies from the next expiry.
TEST_F(YM2151, RunningTimerTakesANewValueAtItsNextExpiry)
{
	start();
	reg(0x14, 0x05);
	attotime p0 = chip()->timer_a_period[0];
	h.run_until(attotime_div(p0, 2));
	reg(0x10, 0xff);
	reg(0x11, 0x03);
	reg(0x14, 0x05);
	EXPECT_EQ(chip()->timer_A_index_old, 0u);
	h.run_until(attotime_add(p0, { 0, 1 }));
	ASSERT_EQ(line_log<0>::changes.size(), 1u);
	EXPECT_EQ(attotime_compare(line_log<0>::changes[0].when, p0), 0);
	EXPECT_EQ(chip()->timer_A_index_old, 1023u);
	reg(0x14, 0x15);
	attotime next = attotime_add(p0, chip()->timer_a_period[1023]);
	h.run_until(attotime_add(next, { 0, 1 }));
	ASSERT_EQ(line_log<0>::changes.size(), 3u);
	EXPECT_EQ(attotime_compare(line_log<0>::changes[2].when, next), 0);
}

TEST_F(YM2151, TimerBHoldsTheLineAfterAClearOfA)
{
	start();
	reg(0x12, 255);                   // 1024 clocks
	reg(0x10, 0xff);
	reg(0x11, 3);                     // 64 clocks
	reg(0x14, 0x0f);
	h.run_until(clocks(CLOCK, 1100));
	ASSERT_EQ(line_log<0>::changes.size(), 1u);
	EXPECT_EQ(attotime_compare(line_log<0>::changes[0].when, clocks(CLOCK, 64)), 0);
	EXPECT_EQ(chip()->irqlinestate, 3u);
	reg(0x14, 0x1f);                  // clears A; B still holds the line
	h.run_until(attotime_add(h.now(), { 0, 1 }));
	EXPECT_EQ(line_log<0>::changes.size(), 1u);
	reg(0x14, 0x2f);
	h.run_until(attotime_add(h.now(), { 0, 1 }));
	ASSERT_EQ(line_log<0>::changes.size(), 2u);
	EXPECT_EQ(line_log<0>::changes[1].state, 0);

	// a reset keeps the line as it is
	h.run_until(attotime_add(h.now(), clocks(CLOCK, 200)));
	size_t before = line_log<0>::changes.size();
	EXPECT_NE(chip()->irqlinestate, 0u);
	h.reset_chips();
	h.run_until(attotime_add(h.now(), { 0, 1 }));
	EXPECT_NE(chip()->irqlinestate, 0u);
	EXPECT_EQ(line_log<0>::changes.size(), before);
}

TEST_F(YM2151, CsmKeysOnAndOffOneSampleApart)
{
	start();
	reg(0x10, 0xff);
	reg(0x11, 3);
	reg(0x14, 0x81);                  // CSM, start A, no interrupt
	// The timer does not update the stream: the key-on lands at the end of the first
	// sample of the next block rendered (here the only sample before 70 clocks).
	h.run_until(clocks(CLOCK, 70));
	EXPECT_EQ(h.output(0, 0).size(), 1u);
	EXPECT_EQ(chip()->csm_req, 1u);
	EXPECT_TRUE(line_log<0>::changes.empty());
	EXPECT_EQ(chip()->status, 0u);
	for (const ym2151_operator &op : chip()->oper)
		ASSERT_EQ(op.key, 2u);
	reg(0x14, 0x80);                  // stop the timer before it requests again
	h.run_samples(1);
	for (const ym2151_operator &op : chip()->oper)
	{
		ASSERT_EQ(op.key, 0u);
		ASSERT_EQ(op.state, 1u);
	}
	EXPECT_EQ(chip()->csm_req, 0u);
}

TEST_F(YM2151, CtPortUndocumentedRegistersAndLowLaneHandlers)
{
	start();
	EXPECT_EQ(ct_writes, (std::vector<int>{ 0 }));   // written by the reset
	reg(0x1b, 0xc2);
	reg(0x1b, 0xc2);
	EXPECT_EQ(ct_writes, (std::vector<int>{ 0, 3, 3 }));
	EXPECT_EQ(chip()->lfo_wsel, 2);

	reg(0x09, 0x12);
	EXPECT_NE(h.tm.log.find("YM2151 Write 12 to undocumented register #09\n"), std::string::npos);

	reg(0x19, 0x85);
	reg(0x19, 0x07);
	EXPECT_EQ(chip()->pmd, 5);
	EXPECT_EQ(chip()->amd, 7);

	YM2151_register_port_0_lsb_w(0, 0x12, 0xff00);
	YM2151_data_port_0_lsb_w(0, 0x40, 0xff00);
	EXPECT_EQ(chip()->timer_B_index, 0x40u);
	YM2151_data_port_0_lsb_w(0, 0x41, 0x00ff);      // high lane only: ignored
	EXPECT_EQ(chip()->timer_B_index, 0x40u);
	YM2151_word_0_w(0, 0x12, 0);
	YM2151_word_0_w(2, 0x33, 0);
	EXPECT_EQ(chip()->timer_B_index, 0x33u);
	EXPECT_EQ(YM2151_status_port_0_lsb_r(0, 0), 0);
}

TEST_F(YM2151, SampleRateZeroMeans44100)
{
	start();
	ym2151_chip *other = ym2151_init(7, CLOCK, 0);
	ASSERT_NE(other, nullptr);
	EXPECT_EQ(other->sample_rate, 44100u);
	EXPECT_EQ(other->eg_timer_add, uint32_t(65536 * (CLOCK / 64.0) / 44100));
	ym2151_shutdown(other);
}

TEST_F(YM2151, InfoAnswers)
{
	sndintrf_init();
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2151, SNDINFO_STR_NAME), "YM2151");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2151, SNDINFO_STR_CORE_FAMILY), "Yamaha FM");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2151, SNDINFO_STR_CORE_VERSION), "1.0");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2151, SNDINFO_STR_CORE_FILE), "src/emu/sound/2151intf");
}

// Every channel with LFO, AM, PM, feedback and noise: the rest of the output after a
// load is the same as after the save.
TEST_F(YM2151, SaveAndLoadMidNoteResumeBitIdentical)
{
	temp_dir dir("ym2151");
	start();
	for (int ch = 0; ch < 8; ch++)
	{
		reg(0x20 + ch, 0xc0 | ch | ((ch & 7) << 3));
		reg(0x28 + ch, 0x30 + ch * 9);
		reg(0x30 + ch, ch * 20);
		reg(0x38 + ch, 0x73);
		for (int pos = 0; pos < 4; pos++)
		{
			reg(opreg(0x40, ch, pos), 0x11 * (pos + 1));
			reg(opreg(0x60, ch, pos), 4 * pos);
			reg(opreg(0x80, ch, pos), 0x40 | (20 + pos));
			reg(opreg(0xa0, ch, pos), 0x85);
			reg(opreg(0xc0, ch, pos), 0x43);
			reg(opreg(0xe0, ch, pos), 0x35);
		}
		reg(0x08, 0x78 | ch);
	}
	reg(0x18, 0xc3);
	reg(0x19, 0x60);
	reg(0x19, 0xd0);
	reg(0x1b, 0x02);
	reg(0x0f, 0x88);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("opm.sta")));

	h.clear_output();
	h.run_samples(20000);
	std::vector<int32_t> first[2] = { h.output(0, 0), h.output(0, 1) };

	reg(0x08, 0x00);
	reg(0x20, 0x07);
	reg(0x28, 0x11);
	reg(0x18, 0x00);
	h.run_samples(555);
	ASSERT_TRUE(h.load_state(dir.file("opm.sta")));
	h.clear_output();
	h.run_samples(20000);
	EXPECT_EQ(h.output(0, 0), first[0]);
	EXPECT_EQ(h.output(0, 1), first[1]);
	EXPECT_GT(measure_range(first[0]).max, 1000);
}

TEST_F(YM2151, CraftedStateIsClamped)
{
	temp_dir dir("ym2151");
	start();
	patch(0, 7, 8);
	reg(0x08, 0x40);
	*static_cast<uint8_t *>(saved_item_data("YM2151.op00", 0, "op->eg_sel_ar")) = 0xff;
	*static_cast<uint8_t *>(saved_item_data("YM2151.op00", 0, "op->eg_sh_rr")) = 0xff;
	*static_cast<uint32_t *>(saved_item_data("YM2151.op00", 0, "op->kc_i")) = 99999;
	*static_cast<uint32_t *>(saved_item_data("YM2151.op00", 0, "op->fb_shift")) = 77;
	*static_cast<uint32_t *>(saved_item_data("YM2151.op00", 0, "op->dt1_i")) = 5000;
	*static_cast<uint32_t *>(saved_item_data("YM2151.op00", 0, "op->ks")) = 40;
	*static_cast<uint32_t *>(saved_item_data("YM2151.registers", 0, "chip->lfo_phase")) = 9999;
	*static_cast<uint32_t *>(saved_item_data("YM2151.registers", 0, "chip->timer_A_index")) = 0xffff;
	static_cast<uint8_t *>(saved_item_data("YM2151.registers", 0, "chip->connect"))[0] = 0xff;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	const ym2151_operator &op = chip()->oper[0];
	EXPECT_LE(op.eg_sel_ar, 144);
	EXPECT_LE(op.eg_sh_rr, 11);
	EXPECT_LE(op.kc_i, 768u + 96 * 64 + 63);
	EXPECT_GE(op.kc_i, 768u);
	EXPECT_LE(op.fb_shift, 13u);
	EXPECT_LE(op.dt1_i, 224u);
	EXPECT_LE(chip()->lfo_phase, 255u);
	EXPECT_LE(chip()->timer_A_index, 1023u);
	reg(0x01, 0);
	reg(0x14, 0x01);
	h.run_samples(3000);              // renders and times without leaving any table
	EXPECT_EQ(h.output(0, 0).size(), 3000u);
}

TEST_F(YM2151, SaveStateItems)
{
	start();
	saved_item_map regs = saved_items("YM2151.registers");
	EXPECT_EQ(regs[saved_item_key(0, "chip->pan")], (saved_item_shape{ 4, 16 }));
	EXPECT_EQ(regs[saved_item_key(0, "chip->connect")], (saved_item_shape{ 1, 8 }));
	EXPECT_EQ(regs.size(), 31u);
	saved_item_map op = saved_items("YM2151.op31");
	EXPECT_EQ(op.size(), 35u);
	EXPECT_EQ(op[saved_item_key(0, "op->eg_sel_rr")], (saved_item_shape{ 1, 1 }));
	// op01 is channel 1's M1
	*static_cast<uint32_t *>(saved_item_data("YM2151.op01", 0, "op->tl")) = 123;
	EXPECT_EQ(chip()->oper[4].tl, 123u);
	*static_cast<uint32_t *>(saved_item_data("YM2151.op08", 0, "op->tl")) = 321;
	EXPECT_EQ(chip()->oper[1].tl, 321u);
}

} // namespace
