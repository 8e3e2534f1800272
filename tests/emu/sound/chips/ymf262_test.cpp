// YMF262: rate and outputs, tables, the four-operator routing by muting operators,
// the output enables in both modes, waveforms 4-7, the address ports, timers and
// status masking, reset in OPL3 mode, and save states.
#include <gtest/gtest.h>

#include <vector>

#include "fm_common.h"
#include "sndintrf.h"
#include "sound/262intf.h"
#include "sound/ymf262.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 14318180;

void reg(int r, int v)
{
	if (r & 0x100)
	{
		YMF262_register_B_0_w(0, uint8_t(r));
		YMF262_data_B_0_w(0, uint8_t(v));
	}
	else
	{
		YMF262_register_A_0_w(0, uint8_t(r));
		YMF262_data_A_0_w(0, uint8_t(v));
	}
}

const ymf262_config irq_config = { line_log<30>::handler };

class YMF262 : public ::testing::Test
{
protected:
	void start(const void *config = nullptr)
	{
		line_log<30>::changes.clear();
		h.add_chip(SOUND_YMF262, CLOCK, config);
		h.start();
	}
	opl3_chip *chip() { return opl3_chip_of(h.token(0)); }
	void run(int64_t n) { h.run_until(attotime_add(h.now(), attotime_mul(chip()->timer_base, uint32_t(n)))); }
	void render(int64_t n)
	{
		h.clear_output();
		run(n);
	}
	std::vector<int32_t> out(int n) { return h.output(0, n); }

	// Operator slot offsets of channel c (0-8) in a register set.
	static int op_reg(int c, int op) { return (c / 3) * 8 + c % 3 + 3 * op; }

	// Channel c: both operators audible (AR 15, sustained), or muted by attack 0.
	void voice(int c, int con, int muted_ops = 0, int outputs = 0xf0, int fnum = 400, int block = 4)
	{
		int set = c >= 9 ? 0x100 : 0;
		int lc = c % 9;
		for (int op = 0; op < 2; op++)
		{
			int o = op_reg(lc, op);
			reg(set | (0x20 + o), 0x21 + op);
			reg(set | (0x40 + o), op ? 0 : 0x10);
			reg(set | (0x60 + o), (muted_ops >> op) & 1 ? 0x00 : 0xf2);
			reg(set | (0x80 + o), 0x02);
		}
		reg(set | (0xc0 + lc), outputs | con);
		reg(set | (0xa0 + lc), fnum & 0xff);
		reg(set | (0xb0 + lc), 0x20 | (block << 2) | (fnum >> 8));
	}
	sound_harness h;
};

TEST_F(YMF262, RateOutputsAndTables)
{
	start();
	EXPECT_EQ(h.sample_rate(0), 49715);
	EXPECT_EQ(h.output_count(0), 4);
	const int32_t *level = opl3_level_table();
	EXPECT_EQ(level[0], 4084);
	EXPECT_EQ(level[1], ~4084);
	EXPECT_EQ(level[512 * 12], 4084 >> 12);
	EXPECT_EQ(level[512 * 12 + 1], ~(4084 >> 12));
	const uint32_t *sine = opl3_sine_table();
	for (int i = 0; i < 1024; i++)
	{
		ASSERT_EQ(sine[i], fmtest::sine(i)) << i;
		EXPECT_EQ(sine[4096 + i], (i & 512) ? 6656u : sine[(2 * i) & 1023]);
		EXPECT_EQ(sine[5120 + i], (i & 512) ? 6656u : sine[(2 * i) & 511]);
		EXPECT_EQ(sine[6144 + i], (i & 512) ? 1u : 0u);
		uint32_t x = (i & 512) ? uint32_t(1023 - i) * 16 + 1 : uint32_t(i) * 16;
		EXPECT_EQ(sine[7168 + i], std::min(x, 6656u));
	}
}

// The first channel of a pair feeds A, the second B; each operator is muted in turn
// and the outputs it changes are recorded.
TEST_F(YMF262, FourOperatorRoutingByMutingEachOperator)
{
	struct row
	{
		int con0, con3;
		uint8_t changes[4];    // per muted operator (channel 0 op 1, op 2, channel 3 op 1, op 2): bit 0 A, bit 1 B
		bool a_silent;
	};
	const row rows[] = {
		{ 0, 0, { 2, 2, 2, 2 }, true },       // four operators in series into channel 3
		{ 1, 0, { 1, 1, 2, 2 }, false },      // two FM voices
		{ 0, 1, { 1, 1, 2, 2 }, false },
		{ 1, 1, { 1, 1, 2, 2 }, false },
	};
	start();
	auto play = [this](const row &r, int muted) {
		h.reset_chips();
		reg(0x105, 1);
		reg(0x104, 0x01);
		voice(3, r.con3, muted >> 2, 0x20, 400, 4);
		voice(0, r.con0, muted & 3, 0x10, 400, 4);
		render(3000);
		std::vector<std::vector<int32_t>> outputs{ out(0), out(1) };
		for (auto &o : outputs)
			o.resize(2900);
		return outputs;
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << r.con0 << r.con3);
		auto reference = play(r, 0);
		EXPECT_EQ(distinct_values(reference[0]) == std::vector<int32_t>{ 0 }, r.a_silent);
		EXPECT_GT(measure_range(reference[1]).max, 100);
		for (int op = 0; op < 4; op++)
		{
			auto muted = play(r, 1 << op);
			uint8_t changed = uint8_t((muted[0] != reference[0] ? 1 : 0) | (muted[1] != reference[1] ? 2 : 0));
			EXPECT_EQ(changed, r.changes[op]) << "operator " << op;
		}
	}
	// keying channel 3 of a pair does nothing
	h.reset_chips();
	reg(0x105, 1);
	reg(0x104, 0x01);
	voice(0, 0, 0, 0x30);
	reg(0xb0, 0);
	voice(3, 0, 0, 0x30);
	render(100);
	EXPECT_EQ(chip()->P_CH[3].SLOT[1].key, 0u);
}

TEST_F(YMF262, OutputEnablesInBothModes)
{
	struct row { int mode; int bits; bool sounds[4]; };
	const row rows[] = {
		{ 1, 0x30, { true, true, false, false } },
		{ 1, 0xc0, { false, false, true, true } },
		{ 1, 0x50, { true, false, true, false } },
		{ 0, 0x30, { true, true, true, true } },
		{ 0, 0x00, { true, true, true, true } },
	};
	start();
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << r.mode << " " << r.bits);
		h.reset_chips();
		reg(0x105, r.mode);
		voice(0, 1, 0, r.bits);
		voice(16, 1, 0, r.bits);      // set 2 reaches channel 16 only in OPL3 mode
		render(2000);
		for (int n = 0; n < 4; n++)
			EXPECT_EQ(measure_range(out(n)).max > 100, r.sounds[n]) << "output " << n;
		EXPECT_EQ(chip()->P_CH[16].SLOT[1].state != 0, r.mode == 1);
	}
}

TEST_F(YMF262, WaveformsAndModes)
{
	start();
	opl3_slot &op = chip()->P_CH[0].SLOT[1];
	reg(0xe3, 7);                     // OPL2 mode: waveform 3, 7 remembered
	EXPECT_EQ(op.wavetable, 3u * 1024);
	EXPECT_EQ(op.waveform, 7);
	reg(0x105, 1);
	EXPECT_EQ(op.wavetable, 3u * 1024);
	for (int w = 4; w < 8; w++)
	{
		reg(0xe3, w);
		EXPECT_EQ(op.wavetable, uint32_t(w) * 1024);
	}
	// waveform 6 is a full-level square: the carrier alone gives ±the top level
	reg(0xe3, 6);
	voice(0, 1, 1, 0x10);
	reg(0x63, 0xf0);                  // no decay: the carrier stays at attenuation 0
	render(3000);
	EXPECT_EQ(distinct_values(out(0), 200), (std::vector<int32_t>{ ~4084, 4084 }));
}

// Rhythm instruments add into the sums of channels 6 (bass drum), 7 (high hat, snare
// drum) and 8 (tom-tom, top cymbal), which then pass their channels' output enables.
TEST_F(YMF262, RhythmDrumsFollowTheirChannelsOutputs)
{
	struct row { int key; int channel; };
	const row rows[] = { { 0x10, 6 }, { 0x08, 7 }, { 0x01, 7 }, { 0x04, 8 }, { 0x02, 8 } };
	start();
	reg(0x105, 1);
	for (int c = 6; c < 9; c++)
	{
		voice(c, 1, 0, 0x10 << (c - 6));
		reg(0xb0 + c, 4 << 2 | 1);    // no melody key
		for (int op = 0; op < 2; op++)
			reg(0x80 + op_reg(c, op), 0x0f);   // a fast release
	}
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.key);
		reg(0xbd, 0x20);
		render(300);
		reg(0xbd, 0x20 | r.key);
		render(2000);
		for (int n = 0; n < 4; n++)
			EXPECT_EQ(measure_range(out(n), 10).max > 100, n == r.channel - 6) << "output " << n;
	}
}

TEST_F(YMF262, AddressPorts)
{
	start();
	YMF262_register_B_0_w(0, 0x20);   // OPL2 mode: port 2 addresses set 1
	EXPECT_EQ(chip()->address, 0x20u);
	YMF262_register_B_0_w(0, 0x05);
	EXPECT_EQ(chip()->address, 0x105u);
	YMF262_data_A_0_w(0, 0x01);       // either data port writes the latched register
	EXPECT_EQ(chip()->opl3_mode, 1);
	YMF262_register_B_0_w(0, 0x20);
	EXPECT_EQ(chip()->address, 0x120u);
	reg(0x102, 0x40);                 // unknown in set 2, but also timer 1's reload
	EXPECT_EQ(chip()->T[0], (256 - 0x40) * 4);
	reg(0x1bd, 0xff);                 // the rhythm register exists in set 1 only
	EXPECT_EQ(chip()->rhythm, 0);
	EXPECT_EQ(YMF262_status_0_r(0), 0);
}

TEST_F(YMF262, TimersAndMaskedStatus)
{
	start(&irq_config);
	reg(0x02, 256 - 3);
	attotime t0 = h.now();
	reg(0x04, 0x01);
	run(20);
	ASSERT_EQ(line_log<30>::changes.size(), 1u);
	EXPECT_EQ(attotime_compare(attotime_sub(line_log<30>::changes[0].when, t0), clocks(CLOCK, 3 * 4 * 288)), 0);
	EXPECT_EQ(YMF262_status_0_r(0), 0xc0);
	reg(0x04, 0x80);
	EXPECT_EQ(YMF262_status_0_r(0), 0x00);
	reg(0x04, 0x41);                  // timer 1 masked: its overflow never shows
	run(40);
	EXPECT_EQ(YMF262_status_0_r(0), 0x00);
	EXPECT_EQ(line_log<30>::changes.back().state, 0);
}

TEST_F(YMF262, ResetInOpl3ModeSilencesUntilOutputsAreEnabled)
{
	start();
	reg(0x105, 1);
	h.reset_chips();
	EXPECT_EQ(chip()->opl3_mode, 1);
	for (int c = 0; c < 18; c++)
		EXPECT_EQ(chip()->output_mask[4 * c], 0u);
}

TEST_F(YMF262, SaveAndLoadMidNoteResumeBitIdentical)
{
	temp_dir dir("ymf262");
	start();
	reg(0x105, 1);
	reg(0x104, 0x09);
	reg(0xbd, 0xc0);
	for (int c = 0; c < 18; c++)
		voice(c, c & 1, 0, 0x10 << (c & 3), 200 + 37 * c, 2 + c % 5);
	for (int c = 0; c < 9; c++)
		reg(0xe0 + op_reg(c, 0), c & 7);
	run(2000);
	reg(0xb1, 0);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("opl3.sta")));
	render(30000);
	std::vector<int32_t> first[4] = { out(0), out(1), out(2), out(3) };
	reg(0x105, 0);
	reg(0xb0, 0);
	reg(0xc0, 0);
	reg(0x104, 0);
	run(500);
	ASSERT_TRUE(h.load_state(dir.file("opl3.sta")));
	render(30000);
	for (int n = 0; n < 4; n++)
	{
		EXPECT_EQ(out(n), first[n]) << n;
		EXPECT_GT(measure_range(first[n]).max, 500) << n;
	}
}

TEST_F(YMF262, CraftedStateIsClamped)
{
	temp_dir dir("ymf262");
	start();
	voice(0, 1);
	*static_cast<uint32_t *>(saved_item_data("YMF262.CH0", 0, "block_fnum")) = 0xffffffff;
	*static_cast<uint32_t *>(saved_item_data("YMF262.CH0.SLOT2", 0, "wavetable")) = 0xffffffff;
	*static_cast<uint8_t *>(saved_item_data("YMF262.CH0.SLOT2", 0, "target")) = 0xff;
	*static_cast<uint8_t *>(saved_item_data("YMF262.CH0.SLOT2", 0, "rate_key")) = 0xff;
	*static_cast<int32_t *>(saved_item_data("YMF262.CH0.SLOT1", 0, "tl_ksl")) = -2000000000;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	opl3_channel &ch = chip()->P_CH[0];
	EXPECT_LE(ch.block_fnum, 0x1fffu);
	EXPECT_EQ(ch.SLOT[1].wavetable, 7u * 1024);
	EXPECT_LE(ch.SLOT[1].target, OPL3_TO_CHANNEL + 17);
	render(2000);
	EXPECT_GE(out(0).size(), 1999u);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YMF262, SNDINFO_STR_NAME), "YMF262");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YMF262, SNDINFO_STR_CORE_FILE), "src/emu/sound/262intf");
}

} // namespace
