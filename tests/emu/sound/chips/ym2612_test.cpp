// YM2612/YM3438: rates, the two register banks, key-on of six channels, pan, the DAC,
// timers, the LFO, save states, and a machine with every OPN chip beside an AY-3-8910.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fm_common.h"
#include "sndintrf.h"
#include "sound/2203intf.h"
#include "sound/2612intf.h"
#include "sound/ay8910.h"
#include "sound/fm.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 7670453;
constexpr int RATE = CLOCK / 72;

void reg_a(int r, int v)
{
	YM2612_control_port_0_A_w(0, uint8_t(r));
	YM2612_data_port_0_A_w(0, uint8_t(v));
}

void reg_b(int r, int v)
{
	YM2612_control_port_0_B_w(0, uint8_t(r));
	YM2612_data_port_0_B_w(0, uint8_t(v));
}

// Channel ch (0-5): algorithm 7, operator 4 alone at TL 0, AR 31, MUL 1.
void carrier(int ch, int fn = 618, int block = 4)
{
	auto reg = (ch < 3) ? reg_a : reg_b;
	int c = ch % 3;
	reg(0xb0 + c, 7);
	static const int op_offset[4] = { 0, 8, 4, 12 };
	for (int op = 0; op < 4; op++)
	{
		reg(0x30 + op_offset[op] + c, 1);
		reg(0x40 + op_offset[op] + c, op == 3 ? 0 : 0x7f);
		reg(0x50 + op_offset[op] + c, 0x1f);
		reg(0x80 + op_offset[op] + c, 0x0f);
	}
	reg(0xa4 + c, (block << 3) | (fn >> 8));
	reg(0xa0 + c, fn & 0xff);
}

void run(sound_harness &h, int64_t n)
{
	h.run_until(attotime_add(h.now(), attotime_mul({ 0, ATTOS_PER_SECOND / RATE }, uint32_t(n))));
}

const ym2612_config config = { line_log<3>::handler };

class YM2612 : public ::testing::Test
{
protected:
	void start()
	{
		line_log<3>::changes.clear();
		h.add_chip(SOUND_YM2612, CLOCK, &config);
		h.start();
	}

	ym2612_chip *chip() { return ym2612_chip_of(h.token(0)); }

	sound_harness h;
};

TEST_F(YM2612, RatesAndInfo)
{
	start();
	EXPECT_EQ(h.sample_rate(0), 106534);
	EXPECT_EQ(h.output_count(0), 2);
	EXPECT_EQ(chip()->OPN.ST.timer_prescaler, 144);
	EXPECT_NEAR(chip()->OPN.ST.freq_base, 0.5, 0.0001);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2612, SNDINFO_STR_NAME), "YM2612");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM3438, SNDINFO_STR_NAME), "YM3438");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM3438, SNDINFO_STR_CORE_FILE), "src/emu/sound/2612intf");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM3438, SNDINFO_STR_CORE_FAMILY), "Yamaha FM");
	EXPECT_EQ(sndtype_get_info_fct(SOUND_YM3438, SNDINFO_PTR_STOP), sndtype_get_info_fct(SOUND_YM2612, SNDINFO_PTR_STOP));
}

// Every sample at the chip's own rate is rendered twice: the pitch is the YM2203's at
// the same block and F-number, for a clock twice as high.
TEST_F(YM2612, PitchOfEachChannel)
{
	start();
	for (int ch = 0; ch < 6; ch++)
	{
		SCOPED_TRACE(ch);
		h.clear_output();
		carrier(ch);
		reg_a(0x28, 0xf0 | (ch < 3 ? ch : ch + 1));
		run(h, 10000);
		double hz = wav_pitch(h.output(0, 0), RATE, 500);
		double expected = 618.0 * 8 / (1 << 20) * (CLOCK / 144.0);   // F-number × 2^(block-1) / 2^20 × chip rate
		EXPECT_NEAR(hz, expected, 0.2);
		EXPECT_EQ(measure_range(h.output(0, 1), 500).max, 8168);
		reg_a(0x28, ch < 3 ? ch : ch + 1);
		run(h, 3000);
	}
}

TEST_F(YM2612, KeyOnRegisterAddressesSixChannels)
{
	start();
	struct key_case { int value; int channel; };
	static const key_case cases[] = { { 0xf3, -1 }, { 0xf7, -1 }, { 0xf6, 5 }, { 0xf4, 3 }, { 0xf2, 2 }, { 0xf0, 0 } };
	for (const key_case &tc : cases)
	{
		SCOPED_TRACE(tc.value);
		reg_a(0x28, tc.value);
		for (int c = 0; c < 6; c++)
			EXPECT_EQ(chip()->CH[c].SLOT[3].key_on, c == tc.channel ? 1u : 0u) << c;
		reg_a(0x28, tc.value & 7);
	}
}

TEST_F(YM2612, PanMasks)
{
	start();
	carrier(0);
	reg_a(0x28, 0xf0);
	run(h, 2000);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 8168);   // both after reset
	EXPECT_EQ(measure_range(h.output(0, 1)).max, 8168);
	h.clear_output();
	reg_a(0xb4, 0x80);
	run(h, 2000);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 8168);
	EXPECT_EQ(measure_range(h.output(0, 1)).max, 0);
	h.clear_output();
	reg_a(0xb4, 0x00);
	run(h, 2000);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
	EXPECT_EQ(measure_range(h.output(0, 1)).max, 0);
}

TEST_F(YM2612, DacReplacesChannel6)
{
	start();
	struct dac_case { int value; int32_t out; };
	static const dac_case cases[] = { { 0x00, -16384 }, { 0x80, 0 }, { 0xff, 16256 } };
	reg_a(0x2b, 0x80);
	for (const dac_case &tc : cases)
	{
		SCOPED_TRACE(tc.value);
		reg_a(0x2a, tc.value);
		EXPECT_EQ(chip()->dac_out, tc.out);
		h.clear_output();
		run(h, 100);
		EXPECT_EQ(distinct_values(h.output(0, 0), 1), (std::vector<int32_t>{ tc.out }));
	}

	// channel 6 keeps its state but neither sounds nor advances its phase
	carrier(5);
	reg_a(0x28, 0xf6);
	uint32_t phase = chip()->CH[5].SLOT[3].phase;
	reg_a(0x2a, 0x90);
	h.clear_output();
	run(h, 500);
	EXPECT_EQ(chip()->CH[5].SLOT[3].phase, phase);
	EXPECT_EQ(chip()->CH[5].SLOT[3].key_on, 1u);
	EXPECT_EQ(distinct_values(h.output(0, 0), 1), (std::vector<int32_t>{ 16 << 7 }));

	// it follows channel 6's pan bits
	reg_b(0xb6, 0x40);
	h.clear_output();
	run(h, 100);
	EXPECT_EQ(distinct_values(h.output(0, 0), 1), (std::vector<int32_t>{ 0 }));
	EXPECT_EQ(distinct_values(h.output(0, 1), 1), (std::vector<int32_t>{ 16 << 7 }));

	// off again: channel 6 sounds
	reg_a(0x2b, 0x00);
	reg_b(0xb6, 0xc0);
	h.clear_output();
	run(h, 3000);
	EXPECT_EQ(measure_range(h.output(0, 0), 3000 / 2).max, 8168);
}

// The enable write brings nothing up to date: it holds from the first sample of the
// next update, which lies before the write.
TEST_F(YM2612, DacEnableTakesNoStreamUpdate)
{
	start();
	run(h, 100);
	reg_a(0x2a, 0xff);                // updates: samples 0-99 rendered with the DAC off
	// time moves on with nothing rendered
	timer_advance_to(attotime_add(h.now(), attotime_mul({ 0, ATTOS_PER_SECOND / RATE }, 100)));
	reg_a(0x2b, 0x80);
	run(h, 100);
	h.run_until(h.next_update());
	const std::vector<int32_t> &out = h.output(0, 0);
	ASSERT_GE(out.size(), 300u);
	for (size_t i = 0; i < 100; i++)
		ASSERT_EQ(out[i], 0) << i;
	for (size_t i = 100; i < out.size(); i++)
		ASSERT_EQ(out[i], 16256) << i;
}

TEST_F(YM2612, BanksAndUnmappedReads)
{
	start();
	YM2612_control_port_0_B_w(0, 0x40);
	YM2612_data_port_0_A_w(0, 0x11);   // data through the other port: dropped
	EXPECT_EQ(chip()->REGS[0x40], 0);
	EXPECT_EQ(chip()->REGS[0x140], 0);
	YM2612_data_port_0_B_w(0, 0x22);
	EXPECT_EQ(chip()->REGS[0x140], 0x22);
	EXPECT_EQ(chip()->CH[3].SLOT[0].total_level, 0x22 << 3);
	reg_b(0x27, 0x05);                // mode registers only through port A
	EXPECT_EQ(chip()->OPN.ST.mode, 0u);

	EXPECT_EQ(YM2612_status_port_0_A_r(0), 0);
	EXPECT_EQ(h.tm.log.find("read unmapped area"), std::string::npos);
	EXPECT_EQ(YM2612_status_port_0_B_r(0), 0);
	EXPECT_EQ(YM2612_read_port_0_r(0), 0);
	EXPECT_NE(h.tm.log.find(":A=2 read unmapped area\n"), std::string::npos);
	EXPECT_NE(h.tm.log.find(":A=1 read unmapped area\n"), std::string::npos);
	reg_a(0x30, 0x12);
	EXPECT_EQ(YM2612_status_port_0_A_r(0) & 0x80, 0);   // never busy
}

TEST_F(YM2612, TimersInterruptOnTheExactTime)
{
	start();
	attotime t0 = h.now();
	reg_a(0x24, 0xff);
	reg_a(0x25, 0x00);                // TA 1020: 4 × 144 clocks
	reg_a(0x27, 0x05);
	attotime a = attotime_add(t0, clocks(CLOCK, 4 * 144));
	h.run_until(attotime_add(a, { 0, 1 }));
	ASSERT_EQ(line_log<3>::changes.size(), 1u);
	EXPECT_EQ(attotime_compare(line_log<3>::changes[0].when, a), 0);
	reg_a(0x27, 0x10);
	attotime t1 = h.now();
	reg_a(0x26, 254);
	reg_a(0x27, 0x0a);
	attotime b = attotime_add(t1, clocks(CLOCK, 2 * 2304));
	h.run_until(attotime_add(b, { 0, 1 }));
	ASSERT_EQ(line_log<3>::changes.size(), 3u);
	EXPECT_EQ(attotime_compare(line_log<3>::changes[2].when, b), 0);
	EXPECT_EQ(YM2612_status_port_0_A_r(0), 2);
}

// LFO, AM, PM, SSG-EG and six channels: the rest of the output after a load matches.
TEST_F(YM2612, SaveAndLoadMidNoteResumeBitIdentical)
{
	temp_dir dir("ym2612");
	start();
	static const int op_offset[4] = { 0, 8, 4, 12 };
	for (int ch = 0; ch < 6; ch++)
	{
		auto reg = (ch < 3) ? reg_a : reg_b;
		int c = ch % 3;
		reg(0xb0 + c, ch | 0x20);
		reg(0xb4 + c, 0xc0 | ((ch & 3) << 4) | (7 - ch));
		for (int op = 0; op < 4; op++)
		{
			reg(0x30 + op_offset[op] + c, 0x11 * (op + 1));
			reg(0x40 + op_offset[op] + c, 6 * op);
			reg(0x50 + op_offset[op] + c, 0x80 | (14 + op));
			reg(0x60 + op_offset[op] + c, 0x86);
			reg(0x70 + op_offset[op] + c, 3);
			reg(0x80 + op_offset[op] + c, 0x46);
			reg(0x90 + op_offset[op] + c, (ch & 1) ? 0x08 + op : 0);
		}
		reg(0xa4 + c, (2 + ch) << 3 | 2);
		reg(0xa0 + c, 0x40 + 20 * ch);
		reg_a(0x28, 0xf0 | (ch < 3 ? ch : ch + 1));
	}
	reg_a(0x22, 0x0d);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("opn2.sta")));
	h.clear_output();
	run(h, 40000);
	std::vector<int32_t> first[2] = { h.output(0, 0), h.output(0, 1) };
	uint32_t lfo_step = chip()->OPN.lfo_step;
	uint8_t kcode = chip()->CH[4].kcode;
	uint32_t word = chip()->CH[4].frequency_word;

	reg_a(0x22, 0x08);
	reg_b(0xa5, 0x3f);
	reg_b(0xa1, 0xee);
	reg_a(0x28, 0x05);
	run(h, 999);
	ASSERT_TRUE(h.load_state(dir.file("opn2.sta")));
	EXPECT_EQ(chip()->OPN.lfo_step, lfo_step);
	EXPECT_EQ(chip()->CH[4].kcode, kcode);
	EXPECT_EQ(chip()->CH[4].frequency_word, word);
	h.clear_output();
	run(h, 40000);
	EXPECT_EQ(h.output(0, 0), first[0]);
	EXPECT_EQ(h.output(0, 1), first[1]);
	EXPECT_GT(measure_range(first[0]).max, 1000);
}

TEST_F(YM2612, LoadRestoresTheDacFromItsRegisters)
{
	temp_dir dir("ym2612");
	start();
	reg_a(0x2a, 0x20);
	reg_a(0x2b, 0x80);
	ASSERT_TRUE(h.save_state(dir.file("dac.sta")));
	reg_a(0x2a, 0xf0);
	reg_a(0x2b, 0x00);
	ASSERT_TRUE(h.load_state(dir.file("dac.sta")));
	EXPECT_EQ(chip()->dac_out, (0x20 - 128) << 7);
	EXPECT_EQ(chip()->dac_enable, 0x80u);
}

// One machine with every OPN chip of this family and a stand-alone AY-3-8910: no item
// key is registered twice.
TEST(FmMachine, EveryChipBesideAnAy8910StartsWithDistinctKeys)
{
	sound_harness h;
	h.add_chip(SOUND_YM2203, 3579545);
	h.add_chip(SOUND_YM2612, CLOCK);
	h.add_chip(SOUND_YM3438, CLOCK);
	h.add_chip(SOUND_AY8910, 2000000);
	h.add_chip(SOUND_YM2203, 3579545);
	EXPECT_NO_THROW(h.start());
	EXPECT_TRUE(h.tm.errors.empty()) << h.tm.errors;
	saved_item_map opn2 = saved_items("YM2612");
	EXPECT_EQ(opn2.count(saved_item_key(0, "F2612->REGS")), 1u);
	EXPECT_EQ(opn2.count(saved_item_key(32, "F2612->REGS")), 1u);
	saved_item_map psg = saved_items("AY8910");
	for (int instance : { 0, 1, 16 })
		EXPECT_EQ(psg.count(saved_item_key(instance, "PSG->Regs")), 1u) << instance;

	// the YM3438 handlers reach the YM3438
	YM3438_control_port_0_A_w(0, 0x40);
	YM3438_data_port_0_A_w(0, 0x33);
	EXPECT_EQ(ym2612_chip_of(h.token(2))->REGS[0x40], 0x33);
	EXPECT_EQ(ym2612_chip_of(h.token(1))->REGS[0x40], 0);
	h.run_samples(100, 1);
}

} // namespace
