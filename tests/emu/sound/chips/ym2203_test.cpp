// YM2203 and the OPN engine it shares: tables, envelope steps, one carrier sample for
// sample, pitch and the prescaler, algorithm routing, timers and interrupts on their
// exact times, CSM, key-on decoding, busy flag, the SSG part, two chips side by side,
// save states and clamping of crafted states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fm_common.h"
#include "sndintrf.h"
#include "sound/2203intf.h"
#include "sound/fm.h"
#include "sound/fmtables.h"
#include "soundharness.h"
#include "streams.h"
#include "tempdir.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 3579545;
constexpr int FM = 3;   // the FM output follows the SSG's three

write8_handler control[2] = { YM2203_control_port_0_w, YM2203_control_port_1_w };
write8_handler data_port[2] = { YM2203_write_port_0_w, YM2203_write_port_1_w };

void reg(int r, int v, int n = 0)
{
	control[n](0, uint8_t(r));
	data_port[n](0, uint8_t(v));
}

// The SSG stream's rate, counting a change that waits for the next sound update.
int ssg_rate(sound_harness &bench, int n = 0)
{
	stream *str = bench.chip_stream(n, 0);
	return str->new_sample_rate ? str->new_sample_rate : str->sample_rate;
}

// Renders n more FM samples (the SSG stream runs at its own rate).
void run_fm(sound_harness &bench, int64_t n, int rate = 49715)
{
	bench.run_until(attotime_add(bench.now(), attotime_mul({ 0, ATTOS_PER_SECOND / rate }, uint32_t(n))));
}

const ym2203_config config0 = { nullptr, nullptr, nullptr, nullptr, line_log<0>::handler };
const ym2203_config config1 = { nullptr, nullptr, nullptr, nullptr, line_log<1>::handler };

// Register offsets of operators 1-4 within a channel's block.
const int op_offset[4] = { 0, 8, 4, 12 };

// Channel ch: algorithm alg, every operator MUL 1 and AR 31, TL 0 for operators in
// `audible` (bit 0 = operator 1), muted otherwise; F-number 618, block 4.
void patch(int ch, int alg, int audible, int n = 0)
{
	reg(0xb0 + ch, alg, n);
	for (int op = 0; op < 4; op++)
	{
		reg(0x30 + op_offset[op] + ch, 0x01, n);
		reg(0x40 + op_offset[op] + ch, (audible & (1 << op)) ? 0 : 0x7f, n);
		reg(0x50 + op_offset[op] + ch, 0x1f, n);
	}
	reg(0xa4 + ch, (4 << 3) | (618 >> 8), n);
	reg(0xa0 + ch, 618 & 0xff, n);
}

class YM2203 : public ::testing::Test
{
protected:
	void start(int chips = 1)
	{
		line_log<0>::changes.clear();
		line_log<1>::changes.clear();
		for (int i = 0; i < chips; i++)
			h.add_chip(SOUND_YM2203, CLOCK, i ? &config1 : &config0);
		h.start();
	}

	ym2203_chip *chip(int n = 0) { return ym2203_chip_of(h.token(n)); }
	const std::vector<int32_t> &fm(int n = 0) { return h.output(n, FM); }

	sound_harness h;
};

TEST_F(YM2203, TablesAndPrescaledRates)
{
	start();
	EXPECT_EQ(h.output_count(0), 4);
	EXPECT_EQ(h.sample_rate(0, 1), 49715);
	EXPECT_EQ(ssg_rate(h), 223721);
	EXPECT_EQ(fmtables::level_table[0], 8168);
	EXPECT_EQ(fmtables::level_table[6655], -1);
	EXPECT_EQ(fmtables::sine_table[255], 0u);
	EXPECT_EQ(fmtables::sine_table[767], 1u);

	const opn_engine &OPN = chip()->OPN;
	EXPECT_EQ(OPN.fnum_table[1], 2048u);
	EXPECT_EQ(OPN.fnum_table[4095], 8386712u);
	EXPECT_EQ(OPN.eg_timer_step, 65537u);
	EXPECT_EQ(OPN.ST.timer_prescaler, 72);
	double base = (double(CLOCK) / 49715) / 72;
	for (int i = 0; i < 4096; i += 37)
		ASSERT_EQ(OPN.fnum_table[i], uint32_t(i * 32.0 * base * 64.0)) << i;
	EXPECT_EQ(OPN.ST.detune_table[3][31], int32_t(22 * 1024.0 * base * 65536.0 / (1 << 20)));
	EXPECT_EQ(OPN.ST.detune_table[7][31], -OPN.ST.detune_table[3][31]);
}

TEST_F(YM2203, PmTableFollowsItsRule)
{
	start();
	// F-number bits 10-4 all set, depth 7: the sum of the seven rows at each position
	static const int sum7[8] = { 0, 0, 63, 94, 127, 127, 158, 190 };   // rows (b, 7) summed
	for (int s = 0; s < 8; s++)
	{
		EXPECT_EQ(opn_pm_table[127 * 256 + 7 * 32 + s], sum7[s]) << s;
		EXPECT_EQ(opn_pm_table[127 * 256 + 7 * 32 + (s ^ 7) + 8], sum7[s]);
		EXPECT_EQ(opn_pm_table[127 * 256 + 7 * 32 + s + 16], -sum7[s]);
		EXPECT_EQ(opn_pm_table[127 * 256 + 7 * 32 + (s ^ 7) + 24], -sum7[s]);
	}
	for (int f = 0; f < 128; f++)
		for (int depth = 0; depth < 8; depth++)
		{
			ASSERT_EQ(opn_pm_table[f * 256 + depth * 32], 0);   // position 0: no offset
			ASSERT_LE(opn_pm_table[f * 256 + depth * 32 + 7], 190);
		}
	EXPECT_EQ(opn_pm_table[16 * 256 + 1 * 32 + 7], 1);   // bit 4 alone, depth 1
}

TEST_F(YM2203, EnvelopeSteps)
{
	start();
	opn_engine &OPN = chip()->OPN;
	opn_slot &slot = chip()->CH[0].SLOT[0];
	struct step_case { uint8_t select; uint8_t shift; int32_t from; int32_t to; uint8_t state; };
	static const step_case cases[] =
	{
		{ 4 * 8, 0, 1023, 959, 4 },      // increment 1: -1024 >> 4
		{ 17 * 8, 0, 1023, 0, 3 },       // row 17 reaches 0 at once and decays
		{ 12 * 8, 0, 100, 74, 4 },       // increment 4: (-101 × 4) >> 4 = -26 (arithmetic)
	};
	for (const step_case &tc : cases)
	{
		slot.state = 4;
		slot.volume = tc.from;
		slot.attack_select = tc.select;
		slot.attack_shift = tc.shift;
		OPN.eg_counter = 8;
		opn_advance_eg(&OPN, &chip()->CH[0]);
		EXPECT_EQ(slot.volume, tc.to);
		EXPECT_EQ(slot.state, tc.state);
	}
}

// SSG-EG at the end of a cycle: with hold the output is inverted once and stays; without
// hold the attack restarts and alternate flips the inversion every cycle.
TEST_F(YM2203, SsgEnvelopeCycleEnds)
{
	start();
	opn_engine &OPN = chip()->OPN;
	opn_slot &slot = chip()->CH[0].SLOT[0];
	auto end_cycle = [&]() {
		slot.state = 2;
		slot.volume = 1000;
		slot.sustain_select = 16 * 8;   // increment 8, × 4 with SSG-EG
		slot.sustain_shift = 0;
		OPN.eg_counter = 1;
		opn_advance_eg(&OPN, &chip()->CH[0]);
	};
	slot.total_level = 16;
	slot.ssg_eg = 0x0b;                  // enable, alternate, hold
	slot.ssg_flags = 0;
	end_cycle();
	EXPECT_EQ(slot.volume, 1023);
	EXPECT_EQ(slot.state, 2);
	EXPECT_EQ(slot.ssg_flags, 3);
	EXPECT_EQ(slot.volume_out, 1023u + 16);   // the inversion shows from the next tick
	end_cycle();
	EXPECT_EQ(slot.ssg_flags, 3);
	EXPECT_EQ(slot.volume_out, (1023u + 16) ^ 1023);

	slot.ssg_eg = 0x0a;                  // enable, alternate, no hold
	slot.ssg_flags = 0;
	end_cycle();
	EXPECT_EQ(slot.state, 4);
	EXPECT_EQ(slot.ssg_flags, 2);
	end_cycle();
	EXPECT_EQ(slot.ssg_flags, 0);
}

TEST_F(YM2203, RateZeroFreezesEverything)
{
	start();
	opn_engine &OPN = chip()->OPN;
	int rate = OPN.ST.rate;
	OPN.ST.rate = 0;
	opn_set_prescaler(&OPN, 72, 72, 0);
	EXPECT_EQ(OPN.ST.freq_base, 0.0);
	EXPECT_EQ(OPN.eg_timer_step, 0u);
	EXPECT_EQ(OPN.fnum_table[4095], 0u);
	EXPECT_EQ(OPN.lfo_step_table[7], 0u);
	EXPECT_EQ(OPN.ST.detune_table[3][31], 0);
	OPN.ST.rate = rate;
	opn_set_prescaler(&OPN, 72, 72, 4);
	EXPECT_EQ(OPN.eg_timer_step, 65537u);
}

// Algorithm 7 with operator 4 alone: silent until the first envelope tick, which takes
// AR 31 to 0 at once; from then each sample is the level of the sine at the phase.
TEST_F(YM2203, OneCarrierRendersTheTablesSampleForSample)
{
	start();
	run_fm(h, 50);
	patch(0, 7, 8);
	run_fm(h, 3);
	h.clear_output();
	reg(0x28, 0x80);
	run_fm(h, 3000);

	double base = (double(CLOCK) / 49715) / 72;
	uint32_t step = uint32_t(1236 * 32.0 * base * 64.0) >> 3;
	EXPECT_EQ(uint32_t(chip()->CH[0].SLOT[3].phase_step), step);
	const std::vector<int32_t> &out = fm();
	size_t first = 0;
	while (first < out.size() && out[first] == 0)
		first++;
	ASSERT_LE(first, 3u);
	for (size_t k = first; k < out.size(); k++)
		ASSERT_EQ(out[k], op_out(0, uint32_t(k) * step)) << "sample " << k;
	EXPECT_EQ(measure_range(out).max, 8168);
	EXPECT_NEAR(wav_pitch(out, 49715, 10), 234.4, 0.05);

	reg(0x4c, 8);                     // TL 8: half the level
	h.clear_output();
	run_fm(h, 1000);
	EXPECT_EQ(measure_range(fm()).max, 4084);
}

TEST_F(YM2203, Prescaler2FTriplesEveryFrequency)
{
	start();
	patch(0, 7, 8);
	reg(0x28, 0x80);
	run_fm(h, 5000);
	double normal = wav_pitch(fm(), 49715, 100);

	// the new base applies to frequencies written from now on
	control[0](0, 0x2f);
	reg(0xa4, (4 << 3) | (618 >> 8));
	reg(0xa0, 618 & 0xff);
	EXPECT_EQ(chip()->OPN.ST.timer_prescaler, 24);
	EXPECT_EQ(ssg_rate(h), CLOCK * 2 / 8);
	h.clear_output();
	run_fm(h, 5000);
	EXPECT_NEAR(wav_pitch(fm(), 49715, 100), 3 * normal, 0.2);
	EXPECT_NEAR(normal, 234.4, 0.05);
}

TEST_F(YM2203, PrescalerSelections)
{
	struct pres_case { std::vector<int> writes; int fm; int ssg; };
	const pres_case cases[] =
	{
		{ {}, 72, 4 }, { { 0x2e }, 36, 2 }, { { 0x2f }, 24, 1 }, { { 0x2f, 0x2d }, 72, 4 }, { { 0x2f, 0x2e }, 24, 1 },
	};
	for (const pres_case &tc : cases)
	{
		sound_harness bench;
		bench.add_chip(SOUND_YM2203, CLOCK);
		bench.start();
		for (int w : tc.writes)
			control[0](0, uint8_t(w));
		const opn_state &ST = ym2203_chip_of(bench.token(0))->OPN.ST;
		EXPECT_EQ(ST.timer_prescaler, tc.fm);
		EXPECT_EQ(ssg_rate(bench), CLOCK * 2 / tc.ssg / 8);
	}
}

TEST_F(YM2203, AlgorithmsRouteModulatorsAndCarriers)
{
	static const int carriers[8] = { 8, 8, 8, 8, 10, 14, 14, 15 };   // bit per operator 1-4
	for (int alg = 0; alg < 8; alg++)
		for (int op = 0; op < 4; op++)
		{
			SCOPED_TRACE(testing::Message() << "algorithm " << alg << " operator " << op + 1);
			sound_harness bench;
			bench.add_chip(SOUND_YM2203, CLOCK);
			bench.start();
			patch(0, alg, 1 << op);
			reg(0x28, 0xf0);
			run_fm(bench, 400);
			EXPECT_EQ(measure_range(bench.output(0, FM)).max == 8168, bool(carriers[alg] & (1 << op)));
		}
	// muting any operator of a full patch changes the sound
	for (int alg = 0; alg < 8; alg++)
	{
		std::vector<int32_t> full;
		for (int mute = -1; mute < 4; mute++)
		{
			SCOPED_TRACE(testing::Message() << "algorithm " << alg << " muted " << mute + 1);
			sound_harness bench;
			bench.add_chip(SOUND_YM2203, CLOCK);
			bench.start();
			patch(0, alg | 0x28, 15 & ~(mute >= 0 ? 1 << mute : 0));
			for (int op = 0; op < 4; op++)
				reg(0x30 + op_offset[op], op + 1);
			reg(0x28, 0xf0);
			run_fm(bench, 400);
			if (mute < 0)
				full = bench.output(0, FM);
			else
				EXPECT_NE(bench.output(0, FM), full);
		}
	}
}

TEST_F(YM2203, TimersInterruptOnTheExactTime)
{
	start();
	attotime t0 = h.now();
	reg(0x24, 1000 >> 2);
	reg(0x25, 1000 & 3);
	reg(0x26, 250);
	reg(0x27, 0x05);                  // timer A with its flag
	attotime a = attotime_add(t0, clocks(CLOCK, 24 * 72));
	h.run_until(attotime_add(a, { 0, 1 }));
	ASSERT_EQ(line_log<0>::changes.size(), 1u);
	EXPECT_EQ(attotime_compare(line_log<0>::changes[0].when, a), 0);
	EXPECT_EQ(YM2203_status_port_0_r(0) & 3, 1);

	reg(0x27, 0x15);                  // clears A's flag, A keeps running
	ASSERT_EQ(line_log<0>::changes.size(), 2u);
	EXPECT_EQ(line_log<0>::changes[1].state, 0);
	EXPECT_NE(chip()->OPN.ST.TAC, 0);

	// timer B: (256 - 250) × 1152 clocks, started now
	attotime t1 = h.now();
	reg(0x27, 0x0a);                  // B with its flag; A stops
	EXPECT_EQ(chip()->OPN.ST.TAC, 0);
	attotime b = attotime_add(t1, clocks(CLOCK, 6 * 1152));
	h.run_until(attotime_add(b, { 0, 1 }));
	ASSERT_EQ(line_log<0>::changes.size(), 3u);
	EXPECT_EQ(attotime_compare(line_log<0>::changes[2].when, b), 0);
	EXPECT_EQ(YM2203_status_port_0_r(0) & 3, 2);

	// 0x15 with B running: clears A's flag, starts A, stops B
	reg(0x27, 0x15);
	EXPECT_EQ(chip()->OPN.ST.TBC, 0);
	EXPECT_NE(chip()->OPN.ST.TAC, 0);
	EXPECT_EQ(line_log<0>::changes.size(), 3u);   // B's flag still holds the line

	// an overflow with the flag disabled re-arms but raises nothing
	reg(0x27, 0x21);
	size_t before = line_log<0>::changes.size();
	h.run_until(attotime_add(h.now(), clocks(CLOCK, 5 * 24 * 72)));
	EXPECT_EQ(line_log<0>::changes.size(), before);
	EXPECT_EQ(YM2203_status_port_0_r(0) & 3, 0);
}

TEST_F(YM2203, CsmKeysChannel3OnAndNeverOff)
{
	start();
	patch(2, 7, 15);
	reg(0x24, 0xff);
	reg(0x25, 0x03);
	reg(0x27, 0x81);
	h.run_until(attotime_add(h.now(), clocks(CLOCK, 72 * 3)));
	for (const opn_slot &slot : chip()->CH[2].SLOT)
		EXPECT_EQ(slot.key_on, 1u);
	run_fm(h, 200);
	for (const opn_slot &slot : chip()->CH[2].SLOT)
		EXPECT_EQ(slot.key_on, 1u);
	EXPECT_GE(measure_range(fm()).max, 8168);
	for (int c = 0; c < 2; c++)
		for (const opn_slot &slot : chip()->CH[c].SLOT)
			EXPECT_EQ(slot.key_on, 0u);
}

TEST_F(YM2203, KeyOnRegister)
{
	start();
	struct key_case { int value; int channel; int slots; };   // slots: bit per slot record
	static const key_case cases[] =
	{
		{ 0xf3, -1, 0 }, { 0xf0, 0, 15 }, { 0xf6, 2, 15 }, { 0x11, 1, 1 }, { 0x21, 1, 4 }, { 0x41, 1, 2 }, { 0x81, 1, 8 },
	};
	for (const key_case &tc : cases)
	{
		SCOPED_TRACE(tc.value);
		reg(0x28, tc.value);
		for (int c = 0; c < 3; c++)
			for (int s = 0; s < 4; s++)
				EXPECT_EQ(chip()->CH[c].SLOT[s].key_on, (c == tc.channel && (tc.slots & (1 << s))) ? 1u : 0u);
		for (int c = 0; c < 3; c++)
			reg(0x28, c);
	}
}

TEST_F(YM2203, BusyAfterEveryDataWrite)
{
	start();
	EXPECT_EQ(YM2203_status_port_0_r(0) & 0x80, 0);
	attotime t0 = h.now();
	reg(0x40, 0x10);
	EXPECT_EQ(YM2203_status_port_0_r(0) & 0x80, 0x80);
	h.run_until(attotime_add(t0, clocks(CLOCK, 71)));
	EXPECT_EQ(YM2203_status_port_0_r(0) & 0x80, 0x80);
	h.run_until(attotime_add(t0, clocks(CLOCK, 72)));
	EXPECT_EQ(YM2203_status_port_0_r(0) & 0x80, 0);
	EXPECT_EQ(attotime_compare(chip()->OPN.ST.busy_expiry_time, ATTOTIME_ZERO), 0);
	reg(0x07, 0x3f);                  // SSG writes too
	EXPECT_EQ(YM2203_status_port_0_lsb_r(0, 0), 0xff80);
}

TEST_F(YM2203, SsgPartAndDataReads)
{
	start();
	reg(0x07, 0x3e);
	reg(0x08, 15);
	reg(0x00, 100);
	control[0](0, 0x00);
	EXPECT_EQ(YM2203_read_port_0_r(0), 100);
	control[0](0, 0x40);
	EXPECT_EQ(YM2203_read_port_0_r(0), 0);   // FM registers read 0
	EXPECT_EQ(YM2203_read_port_0_lsb_r(0, 0), 0xff00);
	run_fm(h, 4000);
	EXPECT_DOUBLE_EQ(measure_period(h.output(0, 0), 1000), 200.0 * 4 / 4);
	EXPECT_EQ(measure_range(fm()).max, 0);

	// the word handler: offset 0 latches, any other offset writes data
	YM2203_word_0_w(0, 0x08, 0);
	YM2203_word_0_w(2, 0x05, 0);
	control[0](0, 0x08);
	EXPECT_EQ(YM2203_read_port_0_r(0), 5);
	YM2203_control_port_0_lsb_w(0, 0x08, 0x00ff);   // high lane only: ignored
	YM2203_write_port_0_lsb_w(0, 0x09, 0xff00);
	EXPECT_EQ(YM2203_read_port_0_r(0), 9);
}

TEST_F(YM2203, TwoChipsKeepSeparateRegistersTimersAndLines)
{
	start(2);
	patch(0, 7, 8, 1);
	reg(0x28, 0x80, 1);
	reg(0x24, 0xfe, 1);
	reg(0x27, 0x05, 1);
	run_fm(h, 2000);
	EXPECT_EQ(measure_range(fm(0)).max, 0);
	EXPECT_EQ(measure_range(fm(1)).max, 8168);
	EXPECT_EQ(chip(0)->REGS[0xa0], 0);
	EXPECT_EQ(chip(1)->REGS[0xa0], 618 & 0xff);
	EXPECT_TRUE(line_log<0>::changes.empty());
	ASSERT_FALSE(line_log<1>::changes.empty());
	EXPECT_EQ(line_log<1>::changes[0].state, 1);
	EXPECT_EQ(YM2203_status_port_0_r(0) & 3, 0);
	EXPECT_EQ(YM2203_status_port_1_r(0) & 3, 1);
}

TEST_F(YM2203, SaveAndLoadMidNoteResumeBitIdentical)
{
	temp_dir dir("ym2203");
	start();
	for (int ch = 0; ch < 3; ch++)
	{
		patch(ch, ch * 2 + 1, 15);
		reg(0xb0 + ch, (ch * 2 + 1) | 0x30);
		for (int op = 0; op < 4; op++)
		{
			reg(0x30 + op_offset[op] + ch, 0x10 * op + ch + 1);
			reg(0x40 + op_offset[op] + ch, 8 * op);
			reg(0x50 + op_offset[op] + ch, 0x40 | (12 + op));
			reg(0x60 + op_offset[op] + ch, 5);
			reg(0x80 + op_offset[op] + ch, 0x34);
			reg(0x90 + op_offset[op] + ch, op == 3 ? 0x0a : 0);
		}
		reg(0xa4 + ch, (3 + ch) << 3);
		reg(0xa0 + ch, 100 + 40 * ch);
		reg(0x28, 0xf0 | ch);
	}
	reg(0x07, 0x3e);
	reg(0x08, 12);
	reg(0x00, 77);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("opn.sta")));
	h.clear_output();
	run_fm(h, 30000);
	std::vector<int32_t> first[4] = { h.output(0, 0), h.output(0, 1), h.output(0, 2), fm() };
	uint8_t kcode = chip()->CH[1].kcode;
	uint32_t word = chip()->CH[1].frequency_word;

	reg(0x28, 0x00);
	reg(0xa5, 0x3f);
	reg(0xa1, 0x99);
	control[0](0, 0x2f);
	reg(0x00, 3);
	run_fm(h, 777);
	ASSERT_TRUE(h.load_state(dir.file("opn.sta")));
	EXPECT_EQ(chip()->CH[1].kcode, kcode);
	EXPECT_EQ(chip()->CH[1].frequency_word, word);
	EXPECT_EQ(chip()->OPN.ST.timer_prescaler, 72);
	h.clear_output();
	run_fm(h, 30000);
	for (int o = 0; o < 4; o++)
		EXPECT_EQ(h.output(0, o), first[o]) << "output " << o;
	EXPECT_GT(measure_range(first[3]).max, 1000);
}

TEST_F(YM2203, CraftedStateIsClamped)
{
	temp_dir dir("ym2203");
	start();
	patch(0, 7, 15);
	reg(0x28, 0xf0);
	*static_cast<uint8_t *>(saved_item_data("YM2203", 0, "ST->fn_h")) = 0xff;
	*static_cast<uint8_t *>(saved_item_data("YM2203", 0, "ST->prescaler_sel")) = 0xff;
	*static_cast<int32_t *>(saved_item_data("YM2203", 0, "ST->TA")) = -5;
	static_cast<uint8_t *>(saved_item_data("YM2203", 0, "F2203->OPN.SL3.kcode"))[1] = 200;
	static_cast<uint8_t *>(saved_item_data("YM2203", 0, "F2203->OPN.SL3.fn_h"))[0] = 0xff;
	*static_cast<int32_t *>(saved_item_data("YM2203.CH0.SLOT1", 0, "SLOT->volume")) = -2000000000;
	*static_cast<uint8_t *>(saved_item_data("YM2203.CH0.SLOT4", 0, "SLOT->state")) = 99;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_LE(chip()->OPN.ST.fn_h, 0x3f);
	EXPECT_LE(chip()->OPN.SL3.kcode[1], 31);
	EXPECT_LE(chip()->OPN.ST.TA, 1023);
	EXPECT_GE(chip()->OPN.ST.TA, 0);
	EXPECT_GE(chip()->CH[0].SLOT[0].volume, 0);
	EXPECT_LE(chip()->CH[0].SLOT[3].state, 4);
	reg(0x27, 0x40);                  // special mode on channel 3 uses SL3
	reg(0xaa, 0x10);
	reg(0x28, 0xf2);
	run_fm(h, 2000);
	EXPECT_EQ(fm().size(), 2000u);
}

TEST_F(YM2203, SaveStateItemsAndInfo)
{
	start();
	saved_item_map items = saved_items("YM2203");
	EXPECT_EQ(items[saved_item_key(0, "F2203->REGS")], (saved_item_shape{ 1, 256 }));
	EXPECT_EQ(items[saved_item_key(0, "ST->busy_expiry_time.attoseconds")], (saved_item_shape{ 8, 1 }));
	EXPECT_EQ(items[saved_item_key(0, "F2203->OPN.SL3.fc")], (saved_item_shape{ 4, 3 }));
	EXPECT_EQ(saved_items("YM2203.CH2")[saved_item_key(0, "CH->op1_out")], (saved_item_shape{ 4, 2 }));
	EXPECT_EQ(saved_items("YM2203.CH2.SLOT3")[saved_item_key(0, "SLOT->state")], (saved_item_shape{ 1, 1 }));
	// the SSG saves under the FM chip's index
	EXPECT_EQ(saved_items("AY8910")[saved_item_key(0, "PSG->Regs")], (saved_item_shape{ 1, 16 }));
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2203, SNDINFO_STR_NAME), "YM2203");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2203, SNDINFO_STR_CORE_FAMILY), "Yamaha FM");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2203, SNDINFO_STR_CORE_FILE), "src/emu/sound/2203intf");
}

} // namespace
