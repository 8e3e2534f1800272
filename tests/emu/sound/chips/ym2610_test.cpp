// YM2610 and YM2610B: outputs, the channels each type computes, the mix weights of FM,
// ADPCM-A and Delta-T, the end flags of status port 2 and their flag control, the
// 16-bit handlers, missing and short sample regions, and save states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fm_common.h"
#include "kivo.h"
#include "sndintrf.h"
#include "sound/2610intf.h"
#include "sound/fm.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 8000000;
constexpr int RATE = CLOCK / 72;

void reg_a(int r, int v)
{
	YM2610_control_port_0_A_w(0, uint8_t(r));
	YM2610_data_port_0_A_w(0, uint8_t(v));
}

void reg_b(int r, int v)
{
	YM2610_control_port_0_B_w(0, uint8_t(r));
	YM2610_data_port_0_B_w(0, uint8_t(v));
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

void key_on(int ch, bool on = true)
{
	reg_a(0x28, (on ? 0xf0 : 0) | (ch < 3 ? ch : ch + 1));
}

// ADPCM-A channel c at full level on both sides, from 256-byte unit `start` to `end`.
void adpcma_play(int c, int start, int end)
{
	reg_b(0x01, 0x3f);
	reg_b(0x08 + c, 0xdf);
	reg_b(0x10 + c, start & 0xff);
	reg_b(0x18 + c, start >> 8);
	reg_b(0x20 + c, end & 0xff);
	reg_b(0x28 + c, end >> 8);
	reg_b(0x00, 1 << c);
}

void deltat_play(int start, int end, int delta_n, int volume = 0xff, int control1 = 0x80)
{
	reg_a(0x11, 0xc0);
	reg_a(0x12, start & 0xff);
	reg_a(0x13, start >> 8);
	reg_a(0x14, end & 0xff);
	reg_a(0x15, end >> 8);
	reg_a(0x19, delta_n & 0xff);
	reg_a(0x1a, delta_n >> 8);
	reg_a(0x1b, volume);
	reg_a(0x10, control1);
}

void run(sound_harness &h, int64_t n)
{
	h.run_until(attotime_add(h.now(), attotime_mul({ 0, ATTOS_PER_SECOND / RATE }, uint32_t(n))));
}

void fill(uint8_t *p, uint32_t n, uint32_t seed)
{
	for (uint32_t i = 0; i < n; i++)
	{
		seed = seed * 1103515245u + 12345u;
		p[i] = uint8_t(seed >> 16);
	}
}

const ym2610_config config = { line_log<4>::handler, REGION_SOUND2, REGION_SOUND1 };

class YM2610 : public ::testing::Test
{
protected:
	// A chip of the type with ADPCM-A memory in REGION_SOUND1 and Delta-T memory in
	// REGION_SOUND2, each of the given size and filled with made-up data.
	void start(int type = SOUND_YM2610, uint32_t adpcma_size = 0x10000, uint32_t deltat_size = 0x10000,
	           const ym2610_config *cfg = &config)
	{
		line_log<4>::changes.clear();
		if (adpcma_size)
			fill(adpcma = h.tm.add_region(REGION_SOUND1, adpcma_size), adpcma_size, 1);
		if (deltat_size)
			fill(deltat = h.tm.add_region(REGION_SOUND2, deltat_size), deltat_size, 2);
		h.add_chip(type, CLOCK, cfg);
		h.start();
	}

	ym2610_chip *chip() { return ym2610_chip_of(h.token(0)); }

	sound_harness h;
	uint8_t *adpcma = nullptr;
	uint8_t *deltat = nullptr;
};

TEST_F(YM2610, OutputsAndInfo)
{
	start();
	EXPECT_EQ(h.output_count(0), 3);
	EXPECT_EQ(h.sample_rate(0, 1), RATE);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2610, SNDINFO_STR_NAME), "YM2610");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2610B, SNDINFO_STR_NAME), "YM2610B");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2610B, SNDINFO_STR_CORE_FILE), "src/emu/sound/2610intf");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2610B, SNDINFO_STR_CORE_FAMILY), "Yamaha FM");
	EXPECT_NEAR(chip()->OPN.ST.freq_base, 0.5, 0.00001);
	EXPECT_EQ(chip()->OPN.ST.timer_prescaler, 144);
	EXPECT_EQ(chip()->deltat.portstate, 0x20);

	YM2610_control_port_0_A_w(0, 0xff);
	EXPECT_EQ(YM2610_read_port_0_r(0), 1);
	YM2610_control_port_0_B_w(0, 0x08);
	EXPECT_EQ(ym2610_read(chip(), 3), 0);
	EXPECT_EQ(YM2610_status_port_0_A_r(0) & 0x80, 0);
}

// Timer A through the host timer: its flag and the IRQ line, which the end flags of
// status port 2 never raise.
TEST_F(YM2610, TimerARaisesTheLine)
{
	start();
	adpcma_play(0, 0, 0);
	run(h, 5000);
	EXPECT_EQ(YM2610_status_port_0_B_r(0), 0x01);
	EXPECT_TRUE(line_log<4>::changes.empty());
	reg_a(0x24, 0xff);
	reg_a(0x25, 0x03);
	reg_a(0x27, 0x05);
	attotime at = attotime_add(h.now(), clocks(CLOCK, 144));
	h.run_until(attotime_add(at, { 0, 1 }));
	EXPECT_EQ(YM2610_status_port_0_A_r(0), 0x01);
	ASSERT_EQ(line_log<4>::changes.size(), 1u);
	EXPECT_EQ(line_log<4>::changes[0].state, 1);
	EXPECT_EQ(attotime_compare(line_log<4>::changes[0].when, at), 0);
	reg_a(0x27, 0x10);
	EXPECT_EQ(line_log<4>::changes.back().state, 0);
}

// The same program on both types: channels 0 and 3 sound only on the YM2610B.
TEST(YM2610Types, ChannelsZeroAndThreeOnlyOnTheB)
{
	for (int type : { SOUND_YM2610, SOUND_YM2610B })
	{
		SCOPED_TRACE(type);
		sound_harness h;
		h.add_chip(type, CLOCK, &config);
		h.start();
		for (int ch : { 0, 3 })
		{
			h.clear_output();
			h.tm.log.clear();
			carrier(ch);
			key_on(ch);
			run(h, 4000);
			int32_t peak = measure_range(h.output(0, 1), 500).max;
			bool warned = h.tm.log.find("CH" + std::to_string(ch) + " is playing,Check whether the type of the chip is YM2610B") != std::string::npos;
			if (type == SOUND_YM2610)
			{
				EXPECT_EQ(peak, 0) << ch;
				EXPECT_TRUE(warned) << ch;
			}
			else
			{
				EXPECT_EQ(peak, 8168 / 2) << ch;   // FM is halved in the mix
				EXPECT_FALSE(warned) << ch;
			}
			key_on(ch, false);
			run(h, 20000);
		}
		// channels 1, 2, 4 and 5 sound on both
		h.clear_output();
		carrier(4);
		key_on(4);
		run(h, 4000);
		EXPECT_EQ(measure_range(h.output(0, 2), 500).max, 8168 / 2);
	}
}

// Reference decoders of the two units, from their rules.
struct adpcma_ref
{
	int32_t acc = 0, step = 0;
	void nibble(int n)
	{
		static const int32_t adjust[8] = { -16, -16, -16, -16, 32, 80, 112, 144 };
		acc += adpcma_decode_table[size_t(step + n)];
		acc = (acc & ~0x7ff) ? (acc | ~0xfff) : (acc & 0xfff);
		step += adjust[n & 7];
		step = step < 0 ? 0 : step > 768 ? 768 : step;
	}
};

struct deltat_ref
{
	int32_t acc = 0, prev = 0, d = 127;
	void nibble(int n)
	{
		static const int32_t acc_table[16] = { 1, 3, 5, 7, 9, 11, 13, 15, -1, -3, -5, -7, -9, -11, -13, -15 };
		static const int32_t step_table[8] = { 57, 57, 57, 57, 77, 102, 128, 153 };
		prev = acc;
		acc = std::clamp(acc + acc_table[n] * d / 8, -32768, 32767);
		d = std::clamp(d * step_table[n & 7] / 64, 127, 24576);
	}
};

// Index of the first sample from which `got` follows `want` for its whole length.
size_t find_run(const std::vector<int32_t> &got, const std::vector<int32_t> &want)
{
	for (size_t k = 0; k + want.size() <= got.size() && k < 8; k++)
		if (std::equal(want.begin(), want.end(), got.begin() + long(k)))
			return k;
	return SIZE_MAX;
}

// One WAV of three parts: an FM carrier, an ADPCM-A channel and the Delta-T unit, each
// alone; read back, each part is its source weighted as the mix says.
TEST_F(YM2610, MixWeightsInOneRenderedWav)
{
	start(SOUND_YM2610B);
	const int N = 3000;
	std::vector<int32_t> wav;

	carrier(1);
	key_on(1);
	h.clear_output();
	run(h, N);
	wav.insert(wav.end(), h.output(0, 1).begin(), h.output(0, 1).end());
	key_on(1, false);
	run(h, 30000);

	h.clear_output();
	adpcma_play(2, 0, 0x10);
	run(h, N);
	wav.insert(wav.end(), h.output(0, 1).begin(), h.output(0, 1).end());
	reg_b(0x00, 0x84);

	h.clear_output();
	deltat_play(0, 0x10, 0x7000);
	run(h, N);
	wav.insert(wav.end(), h.output(0, 1).begin(), h.output(0, 1).end());

	temp_dir dir("ym2610");
	std::string path = dir.file("mix.wav");
	ASSERT_TRUE(write_wav_mono16(path, RATE, wav));
	int rate = 0, channels = 0;
	std::vector<int32_t> back;
	ASSERT_TRUE(read_wav16(path, &rate, &channels, back));
	ASSERT_EQ(back.size(), size_t(3 * N));
	std::vector<int32_t> fm(back.begin(), back.begin() + N), pcm_a(back.begin() + N, back.begin() + 2 * N),
		pcm_b(back.begin() + 2 * N, back.end());

	// FM: the carrier's full level of 8168, halved
	EXPECT_EQ(measure_range(fm, 500).max, 4084);

	// ADPCM-A: the channel's output as is
	{
		const uint32_t step = chip()->adpcma_channels[2].step;
		adpcma_ref ref;
		std::vector<int32_t> want;
		uint32_t pos = 0, frac = 0;
		int32_t out = 0;
		for (int i = 0; i < 2000; i++)
		{
			frac += step;
			if (frac >= 0x10000)
			{
				for (uint32_t k = frac >> 16; k != 0; k--, pos++)
					ref.nibble((pos & 1) ? (adpcma[pos >> 1] & 15) : (adpcma[pos >> 1] >> 4));
				frac &= 0xffff;
				out = ((ref.acc * 15) >> 1) & ~3;
			}
			want.push_back(out);
		}
		EXPECT_NE(find_run(pcm_a, want), SIZE_MAX);
		EXPECT_GT(measure_range(want).max, 1000);
	}

	// Delta-T: the unit's output divided by 512
	{
		const uint32_t step = chip()->deltat.step;
		deltat_ref ref;
		std::vector<int32_t> want;
		uint32_t pos = 0, frac = 0;
		for (int i = 0; i < 2000; i++)
		{
			frac += step;
			for (uint32_t k = frac >> 16; k != 0; k--, pos++)
				ref.nibble((pos & 1) ? (deltat[pos >> 1] & 15) : (deltat[pos >> 1] >> 4));
			frac &= 0xffff;
			int32_t v = ((ref.prev * int32_t(0x10000 - frac) + ref.acc * int32_t(frac)) >> 16) * 0xff;
			want.push_back(v >> 9);
		}
		EXPECT_NE(find_run(pcm_b, want), SIZE_MAX);
		EXPECT_GT(measure_range(want).max, 1000);
	}
}

// End bits in status port 2, and the flag-control register as a table.
TEST_F(YM2610, EndFlagsAndFlagControl)
{
	start();
	adpcma_play(0, 0, 0);
	adpcma_play(5, 1, 1);
	deltat_play(0, 0, 0x7fff);
	run(h, 8000);
	EXPECT_EQ(YM2610_status_port_0_B_r(0), 0x80 | 0x21);

	struct step { int value; int status_after; int replay_status; };
	const step table[] = {
		{ 0x80, 0x21, 0x21 },   // Delta-T flag cleared, and not raised again
		{ 0x3f, 0x00, 0x80 },   // the six ADPCM-A flags cleared and masked; Delta-T enabled
		{ 0x00, 0x80, 0xa1 },   // everything enabled again, nothing set by the write
	};
	for (const step &s : table)
	{
		SCOPED_TRACE(s.value);
		reg_a(0x1c, s.value);
		EXPECT_EQ(YM2610_status_port_0_B_r(0), s.status_after);
		adpcma_play(0, 0, 0);
		adpcma_play(5, 1, 1);
		deltat_play(0, 0, 0x7fff);
		run(h, 8000);
		EXPECT_EQ(YM2610_status_port_0_B_r(0), s.replay_status);
	}

	// a key off sets nothing
	reg_a(0x1c, 0xff);
	reg_a(0x1c, 0x00);
	adpcma_play(3, 0, 0x20);
	run(h, 100);
	reg_b(0x00, 0x88);
	run(h, 8000);
	EXPECT_EQ(YM2610_status_port_0_B_r(0), 0);
}

TEST_F(YM2610, SixteenBitHandlersWriteOnlyTheLowLane)
{
	start();
	YM2610_control_port_0_A_lsb_w(0, 0x00b4, 0x00ff);   // low lane masked: nothing
	YM2610_control_port_0_A_lsb_w(0, 0x1200, 0xff00);   // high lane masked: writes 0x00
	YM2610_data_port_0_A_lsb_w(0, 0x3455, 0xff00);
	EXPECT_EQ(chip()->REGS[0x00], 0x55);
	EXPECT_EQ(chip()->REGS[0xb4], 0xc0);   // as the reset left it
	EXPECT_EQ(YM2610_read_port_0_lsb_r(0, 0), 0x55);
	YM2610_control_port_0_B_lsb_w(0, 0x0008, 0);
	YM2610_data_port_0_B_lsb_w(0, 0x00c5, 0);
	EXPECT_EQ(chip()->REGS[0x108], 0xc5);
	EXPECT_EQ(YM2610_status_port_0_B_lsb_r(0, 0), 0);
}

// A machine that names no region gets silence and end flags, not region slot 0.
TEST(YM2610Regions, NoConfigurationPlaysSilence)
{
	sound_harness h;
	fill(h.tm.add_region(REGION_CPU1, 0x10000), 0x10000, 3);   // slot 0
	h.add_chip(SOUND_YM2610, CLOCK, nullptr);
	h.start();
	h.tm.log.clear();
	adpcma_play(0, 0, 0);
	deltat_play(0, 0, 0x7fff);
	run(h, 4000);
	EXPECT_EQ(measure_range(h.output(0, 1)).max, 0);
	EXPECT_EQ(measure_range(h.output(0, 1)).min, 0);
	EXPECT_EQ(YM2610_status_port_0_B_r(0), 0x81);
	EXPECT_NE(h.tm.log.find("YM2608-YM2610: ADPCM-A rom not mapped"), std::string::npos);
	EXPECT_NE(h.tm.log.find("YM Delta-T ADPCM rom not mapped"), std::string::npos);
}

// Regions shorter than the addresses the program writes: every unit stops at the end of
// its memory with its end flag (and ASan sees no read past it).
TEST_F(YM2610, ShortRegionsStopAtTheirEnd)
{
	start(SOUND_YM2610, 0x300, 0x300);
	h.tm.log.clear();
	adpcma_play(0, 0, 0x40);
	adpcma_play(1, 0x05, 0x06);   // start beyond the memory
	deltat_play(0, 0x01, 0x7fff);
	reg_a(0x15, 0x40);            // end rewritten while playing
	run(h, 20000);
	EXPECT_EQ(YM2610_status_port_0_B_r(0), 0x83);
	EXPECT_EQ(chip()->adpcma_channels[0].flag, 0);
	EXPECT_EQ(chip()->deltat.portstate, 0);
	EXPECT_NE(h.tm.log.find("YM2610: ADPCM-A end out of range: $000040ff"), std::string::npos);
	EXPECT_NE(h.tm.log.find("YM2608-YM2610: ADPCM-A start out of range: $00000500"), std::string::npos);
}

// Pan 0 sends a channel to the slot that is never mixed: silent, yet it ends with its
// flag, and the slot does not pile up.
TEST_F(YM2610, PanZeroPlaysSilentlyAndEnds)
{
	start();
	adpcma_play(0, 0, 0);
	reg_b(0x08, 0x1f);   // level kept, pan 00
	run(h, 8000);
	EXPECT_EQ(measure_range(h.output(0, 1)).max, 0);
	EXPECT_EQ(measure_range(h.output(0, 1)).min, 0);
	EXPECT_EQ(YM2610_status_port_0_B_r(0), 0x01);
	EXPECT_LT(std::abs(chip()->adpcma_slots[0]), 32768);
}

// Crafted loaded values that index tables or the memory are brought back into range.
TEST_F(YM2610, PostLoadClampsCraftedChannelState)
{
	start(SOUND_YM2610, 0x400, 0x400);
	adpcma_play(0, 0, 0);
	deltat_play(0, 0, 0x7fff);
	adpcma_channel &ch = chip()->adpcma_channels[0];
	ch.adpcm_step = 100000;
	ch.now_addr = 0xfffffff0;
	ch.adpcm_acc = 1 << 29;
	ch.flag = 7;
	chip()->deltat.now_addr = 0x7fffffff;
	chip()->deltat.adpcmd = 1 << 30;
	ym2610_postload(chip());
	EXPECT_EQ(ch.adpcm_step, 768);
	EXPECT_LE(ch.now_addr, 0x800u);
	EXPECT_EQ(ch.flag, 1);
	EXPECT_GE(ch.adpcm_acc, -4096);
	EXPECT_LE(ch.adpcm_acc, 2047);
	EXPECT_LE(chip()->deltat.now_addr, 0x800u);
	EXPECT_EQ(chip()->deltat.adpcmd, 24576);
	run(h, 2000);
	EXPECT_EQ(ch.flag, 0);
	EXPECT_EQ(chip()->deltat.portstate, 0);
}

// FM on four channels, six ADPCM-A channels and the Delta-T unit: a load mid-note
// resumes bit for bit, on both types.
TEST(YM2610States, SaveAndLoadMidNoteResumeBitIdentical)
{
	for (int type : { SOUND_YM2610, SOUND_YM2610B })
	{
		SCOPED_TRACE(type);
		temp_dir dir("ym2610");
		sound_harness h;
		fill(h.tm.add_region(REGION_SOUND1, 0x100000), 0x100000, 5);
		fill(h.tm.add_region(REGION_SOUND2, 0x100000), 0x100000, 6);
		h.add_chip(type, CLOCK, &config);
		h.start();
		for (int ch : { 1, 2, 4, 5 })
		{
			carrier(ch, 400 + 50 * ch, 3);
			key_on(ch);
		}
		reg_a(0x22, 0x0b);
		reg_b(0xb5, 0xf7);   // channel 4: both sides, AMS 3, PMS 7
		reg_a(0x1c, 0x05);   // the end flags of ADPCM-A channels 0 and 2 masked
		for (int c = 0; c < 6; c++)
			adpcma_play(c, c * 0x10, c * 0x10 + 0x0f);
		reg_b(0x01, 0x2c);
		deltat_play(0x00, 0x40, 0x4567, 0x30);
		run(h, 5000);
		h.run_until(h.next_update());
		ASSERT_TRUE(h.save_state(dir.file("opnb.sta")));
		h.clear_output();
		run(h, 30000);
		std::vector<int32_t> first[2] = { h.output(0, 1), h.output(0, 2) };
		{ ym2610_chip *cp = ym2610_chip_of(h.token(0)); printf("dt ps %x addr %u acc %d vol %d step %u pan %ld\n", cp->deltat.portstate, cp->deltat.now_addr, cp->deltat.acc, cp->deltat.volume, cp->deltat.step, long(cp->deltat.pan - cp->deltat_slots)); for (int c = 0; c < 6; c++) printf("a%d flag %d mul %d sh %d out %d pan %ld\n", c, cp->adpcma_channels[c].flag, cp->adpcma_channels[c].level_mul, cp->adpcma_channels[c].level_shift, cp->adpcma_channels[c].adpcm_out, long(cp->adpcma_channels[c].pan - cp->adpcma_slots)); }
		uint8_t flags = uint8_t(YM2610_status_port_0_B_r(0));

		reg_a(0x22, 0x00);
		reg_b(0x00, 0xbf);
		reg_a(0x10, 0x01);
		reg_a(0x1c, 0xff);
		reg_a(0x1c, 0x00);
		carrier(2, 100, 1);
		run(h, 777);
		ASSERT_TRUE(h.load_state(dir.file("opnb.sta")));
		h.clear_output();
		run(h, 30000);
		const std::vector<int32_t> &second = h.output(0, 1);
		size_t diff = 0;
		while (diff < second.size() && diff < first[0].size() && second[diff] == first[0][diff])
			diff++;
		EXPECT_EQ(diff, first[0].size());
		for (int i : {0, 1, 100, 1000, 3000, 6000, 10000, 20000, 29999}) printf("%d: %d %d\n", i, first[0][size_t(i)], second[size_t(i)]);
		{ ym2610_chip *cp = ym2610_chip_of(h.token(0)); printf("dt ps %x addr %u acc %d vol %d step %u pan %ld\n", cp->deltat.portstate, cp->deltat.now_addr, cp->deltat.acc, cp->deltat.volume, cp->deltat.step, long(cp->deltat.pan - cp->deltat_slots)); for (int c = 0; c < 6; c++) printf("a%d flag %d mul %d sh %d out %d pan %ld\n", c, cp->adpcma_channels[c].flag, cp->adpcma_channels[c].level_mul, cp->adpcma_channels[c].level_shift, cp->adpcma_channels[c].adpcm_out, long(cp->adpcma_channels[c].pan - cp->adpcma_slots)); }
		EXPECT_EQ(h.output(0, 1), first[0]);
		EXPECT_EQ(h.output(0, 2), first[1]);
		EXPECT_EQ(YM2610_status_port_0_B_r(0), flags);
		EXPECT_GT(measure_range(first[0]).max, 1000);
		EXPECT_EQ(ym2610_chip_of(h.token(0))->deltat.limit, ~0u);   // 0x1C and 0x1D are not replayed
	}
}

} // namespace
