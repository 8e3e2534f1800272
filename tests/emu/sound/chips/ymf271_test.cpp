// YMF271: tables, FM and PCM pitch measured on rendered WAVs, the attack, gains, the
// slots each group algorithm lets through, register fan-out, timers and IRQ, the
// external-memory port, bounds on guest data, long updates, save states and a rendering
// checksum that must not change between builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fm_common.h"
#include "kivo.h"
#include "outputcapture.h"
#include "sndintrf.h"
#include "sound/ymf271.h"
#include "soundharness.h"
#include "streams.h"
#include "tempdir.h"
#include "timer.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 16934400;

// Register address nibble of group g.
int nib(int g) { return g + g / 3; }

void fm(int bank, int r, int g, int data)
{
	YMF271_0_w(offs_t(bank * 2), uint8_t((r << 4) | nib(g)));
	YMF271_0_w(offs_t(bank * 2 + 1), uint8_t(data));
}
void pcm(int r, int nibble, int data) { YMF271_0_w(8, uint8_t((r << 4) | nibble)); YMF271_0_w(9, uint8_t(data)); }
void tmr(int r, int data) { YMF271_0_w(12, uint8_t(r)); YMF271_0_w(13, uint8_t(data)); }

const ymf271_interface config = { REGION_SOUND1, nullptr, nullptr, line_log<0>::handler };

class YMF271 : public ::testing::Test
{
protected:
	void start(const std::vector<uint8_t> &rom = {}, int chips = 1)
	{
		line_log<0>::changes.clear();
		if (!rom.empty())
		{
			uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
			std::copy(rom.begin(), rom.end(), region);
		}
		for (int i = 0; i < chips; i++)
			h.add_chip(SOUND_YMF271, CLOCK, &config);
		h.start();
	}
	YMF271Chip *chip(int n = 0) { return static_cast<YMF271Chip *>(h.token(n)); }
	const std::vector<int32_t> &left() { return h.output(0, 0); }

	// A slot of group g (bank b) with an instant attack that then holds full level; the
	// group is in sync 3 while it is set up, so no write fans out.
	void steady_slot(int g, int b, int wave, int level, int fns = 0x400, int block = 3)
	{
		tmr(nib(g), 3);
		fm(b, 1, g, 0); fm(b, 2, g, 0); fm(b, 3, g, 1); fm(b, 4, g, 0);
		fm(b, 5, g, 0x1f); fm(b, 6, g, 0); fm(b, 7, g, 0); fm(b, 8, g, 0x0f);
		fm(b, 11, g, wave); fm(b, 13, g, (level << 4) | level);
		fm(b, 10, g, (block << 4) | (fns >> 8)); fm(b, 9, g, fns & 0xff);
	}

	sound_harness h;
};

TEST_F(YMF271, TablesFollowTheirFormulas)
{
	start();
	const ymf271_tables &t = ymf271_get_tables();
	EXPECT_EQ(h.sample_rate(0), 44100);
	const int32_t channel[16] = { 65536, 49145, 32845, 24630, 16461, 12344, 8156, 6116, 4087, 3065, 2048, 1536, 1026, 1, 1, 1 };
	for (int i = 0; i < 16; i++)
		EXPECT_EQ(t.channel_gain[i], channel[i]) << i;
	EXPECT_EQ(t.env_gain[0], 65536);
	EXPECT_EQ(t.env_gain[1], 62766);
	EXPECT_EQ(t.env_gain[2], 60114);
	EXPECT_EQ(t.env_gain[255], 1);
	EXPECT_EQ(t.tl_gain[1], 60114);
	EXPECT_EQ(t.tl_gain[2], 55141);
	EXPECT_EQ(t.tl_gain[127], 1);
	EXPECT_EQ(t.waves[0][256], 32766);
	EXPECT_EQ(t.waves[1][768], -32767);
	EXPECT_EQ(t.waves[2][768], 32766);
	EXPECT_EQ(t.waves[3][768], 0);
	EXPECT_EQ(t.waves[6][900], 32767);
	for (int p = 0; p < 8; p++)
		for (int k = 0; k < 256; k++)
			ASSERT_EQ(t.plfo[0][p][k], 1.0);
	EXPECT_EQ(t.plfo[2][0][200], 1.0);
	EXPECT_DOUBLE_EQ(t.plfo[2][7][0], std::pow(2.0, 79.307 / 1200));
	EXPECT_EQ(t.alfo[3][128], 0);
	EXPECT_EQ(t.alfo[3][0], 0x10000);
	EXPECT_EQ(t.alfo[1][255], 0x10000 - 255 * 256);
}

// The pitch of an FM sine and of an 8-bit PCM square measured on the rendered sound.
TEST_F(YMF271, FmAndPcmPitchFollowTheStepFormulas)
{
	std::vector<uint8_t> rom(64);
	for (int i = 0; i < 64; i++)
		rom[size_t(i)] = i < 32 ? 0x40 : 0xc0;
	start(rom);
	// FM: group 0 in sync 1, pair (S1, S3) algorithm 2, S3 silent through its tl
	steady_slot(0, 0, 0, 0, 0x400, 3);
	steady_slot(0, 2, 0, 0);
	fm(2, 4, 0, 127);
	fm(0, 12, 0, 2);
	tmr(nib(0), 1);
	fm(0, 0, 0, 1);
	const double step = 0x400 * 2 * 1024.0 * 1 * 1024 / 8192;
	EXPECT_EQ(chip()->slots[0].step, 0);    // lfo_ratio is 0 until the first sample
	h.run_samples(44100 / 2);
	EXPECT_EQ(chip()->slots[0].step, int64_t(step));
	EXPECT_NEAR(wav_pitch(left(), 44100, 100), 44100 * step / (1024.0 * 65536), 0.5);

	// PCM: period 64 ROM samples; step from (fns | 0x800), block and fs
	struct { int fns, block, fs; double period; } cases[] = {
		{ 0x000, 0, 0, 64 }, { 0x000, 0, 1, 128 }, { 0x000, 1, 0, 32 }, { 0x000, 15, 0, 128 }, { 0x400, 0, 3, 64 * 8 / 1.5 },
	};
	for (const auto &c : cases)
	{
		h.clear_output();
		steady_slot(4, 0, 7, 0, c.fns, c.block);
		pcm(3, 1, 63); pcm(4, 1, 0); pcm(5, 1, 0);      // slot 4: PCM register set 1
		pcm(6, 1, 0); pcm(7, 1, 0); pcm(8, 1, 0);
		pcm(9, 1, c.fs);
		chip()->slots[0].active = 0;        // the FM note of group 0 out of the way
		fm(0, 0, 4, 1);
		h.run_samples(8000);
		EXPECT_NEAR(measure_period(left(), 200), c.period, c.period * 0.01) << c.fns << " " << c.block << " " << c.fs;
	}
}

// Attack from 95 by 160 units in the table's time × 44.1 samples; the FM and PCM gains.
TEST_F(YMF271, AttackAndGains)
{
	start(std::vector<uint8_t>(16, 0x40));
	steady_slot(0, 0, 6, 0);
	fm(0, 5, 0, 0x0c);                      // ar 12: index 24, 193.38 ms
	tmr(nib(0), 0);
	fm(0, 12, 0, 15);
	fm(0, 0, 0, 1);
	YMF271Slot &s = chip()->slots[0];
	EXPECT_EQ(s.volume, 0x5f0000);
	const uint32_t n = uint32_t(193.38 * 44100 / 1000);
	EXPECT_EQ(s.env_attack_step, int32_t(160.0 / n * 65536));
	const uint32_t k = (0xa00000u + uint32_t(s.env_attack_step) - 1) / uint32_t(s.env_attack_step);
	EXPECT_LE(k, n + 8);
	h.run_samples(k - 1);
	EXPECT_EQ(s.env_state, 0);
	EXPECT_EQ(s.volume, 0x5f0000 + int32_t(k - 1) * s.env_attack_step);
	h.run_samples(1);
	EXPECT_EQ(s.env_state, 1);
	EXPECT_EQ(s.volume, 0xff0000);
	h.run_samples(1);
	EXPECT_EQ(s.env_state, 2);

	// four wave-6 slots at full level: 4 × 32767 mixed through level 0 and shifted by 2
	h.clear_output();
	for (int b = 1; b < 4; b++)
		steady_slot(0, b, 6, 0);
	fm(0, 5, 0, 0x1f);
	tmr(nib(0), 0);
	fm(0, 0, 0, 1);
	h.run_samples(100);
	EXPECT_EQ(left()[90], 32767);
	// the same through each level of the gain list (one slot: algorithm 0 mixes S4)
	const ymf271_tables &t = ymf271_get_tables();
	for (int level = 0; level < 16; level++)
	{
		h.clear_output();
		fm(0, 12, 0, 0);
		tmr(nib(0), 3);
		fm(3, 13, 0, (level << 4) | 15);
		tmr(nib(0), 0);
		h.run_samples(10);
		EXPECT_EQ(left()[5], int32_t((int64_t(32767) * t.channel_gain[level]) >> 16) >> 2) << level;
		EXPECT_EQ(h.output(0, 1)[5], 0 >> 2) << level;
	}

	// PCM: sample 0x4000 at gain 1.0 through channel levels 0 and 1
	h.clear_output();
	steady_slot(4, 0, 7, 0);
	fm(0, 13, 4, 0x01);
	pcm(3, 1, 15);
	pcm(9, 1, 0);
	fm(0, 0, 4, 1);
	chip()->slots[0].active = 0;
	h.run_samples(100);
	EXPECT_EQ(left()[50], 0x4000 >> 2);
	EXPECT_EQ(h.output(0, 1)[50], int32_t((int64_t(0x4000) * t.channel_gain[1]) >> 16) >> 2);
}

TEST(YMF271Lfo, LfoWaveZeroLeavesPitchAndLevelAlone)
{
	auto render = [](int lfo_reg) {
		sound_harness h;
		h.add_chip(SOUND_YMF271, CLOCK, &config);
		h.start();
		tmr(0, 3);
		for (int r = 1; r <= 8; r++)
			fm(0, r, 0, r == 5 ? 0x1f : r == 3 ? 1 : r == 8 ? 0x0f : 0);
		fm(0, 1, 0, 0xf0);
		fm(0, 2, 0, lfo_reg);
		fm(0, 11, 0, 0);
		fm(0, 10, 0, 0x34); fm(0, 9, 0, 0x00);
		fm(0, 12, 0, 15);
		tmr(0, 0);
		fm(0, 0, 0, 1);
		h.run_samples(4000);
		return h.output(0, 0);
	};
	const std::vector<int32_t> plain = render(0x00);
	EXPECT_EQ(render(0x00 | (7 << 3) | (1 << 6)), plain);
	EXPECT_NE(render(0x03 | (7 << 3)), plain);
	EXPECT_NE(render(0x02 | (1 << 6)), plain);
}

// Which slots each algorithm lets through: slots 1-4 at channel levels 0, 2, 4 and 6
// make every set of mixed slots give a different level.
TEST_F(YMF271, AlgorithmsMixTheirListedSlots)
{
	start();
	const ymf271_tables &t = ymf271_get_tables();
	const int levels[4] = { 0, 2, 4, 6 };
	// mode 1 mixes its two pairs (S1, S3) and (S2, S4) apart: each rounds on its own
	auto expected = [&](int mask, int sync) {
		const int parts[2] = { sync == 1 ? 0x5 : 0xf, sync == 1 ? 0xa : 0 };
		int32_t total = 0;
		for (int part : parts)
		{
			int64_t sum = 0;
			for (int k = 0; k < 4; k++)
				if (mask & part & (1 << k))
					sum += int64_t(32767) * t.channel_gain[levels[k]];
			total += int32_t(sum >> 16);
		}
		return total >> 2;
	};
	struct { int sync, algorithms; std::vector<int> mixed; } modes[] = {
		{ 0, 16, { 8, 8, 8, 8, 8, 8, 12, 12, 9, 9, 14, 14, 14, 11, 13, 15 } },
		{ 1, 4, { 12, 12, 15, 15 } },
		{ 2, 8, { 2, 2, 2, 3, 6, 6, 7, 7 } },
	};
	for (const auto &m : modes)
		for (int alg = 0; alg < m.algorithms; alg++)
		{
			for (int b = 0; b < 4; b++)
			{
				steady_slot(0, b, 6, levels[b]);
				fm(b, 12, 0, alg);
			}
			tmr(nib(0), m.sync);
			fm(0, 0, 0, 1);
			fm(1, 0, 0, 1);
			h.clear_output();
			h.run_samples(60);
			EXPECT_EQ(left()[50], expected(m.mixed[size_t(alg)], m.sync)) << "sync " << m.sync << " algorithm " << alg;
			for (int b = 0; b < 4; b++)
				chip()->slots[12 * b].active = 0;
		}
}

TEST_F(YMF271, GatingAndThePcmSlotOfMode2)
{
	start(std::vector<uint8_t>(16, 0x40));
	// mode 0 with S1 idle: silent although S2-S4 sound
	for (int b = 1; b < 4; b++)
		steady_slot(0, b, 6, 0);
	fm(1, 12, 0, 15);
	tmr(nib(0), 0);
	for (int b = 1; b < 4; b++)
		fm(b, 0, 0, 1);
	h.run_samples(50);
	EXPECT_EQ(measure_range(left()).max, 0);
	// mode 2: the PCM S4 sounds with S1 idle
	steady_slot(0, 3, 7, 0);
	pcm(3, 12, 15);                         // slot 36 (PCM register set 12): end 15, 8-bit
	pcm(9, 12, 0);
	tmr(nib(0), 2);
	fm(3, 0, 0, 1);
	h.clear_output();
	h.run_samples(50);
	EXPECT_EQ(left()[40], 0x4000 >> 2);
}

TEST_F(YMF271, KeyOnAndLevelWritesFanOutBySyncAndBank)
{
	start();
	struct { int sync, bank, reg; int slots; } cases[] = {
		{ 0, 0, 0, 0xf }, { 0, 2, 0, 0x4 }, { 0, 0, 4, 0x1 }, { 1, 0, 0, 0x5 }, { 1, 1, 0, 0xa },
		{ 1, 1, 13, 0xa }, { 2, 0, 0, 0x7 }, { 2, 3, 0, 0x8 }, { 3, 0, 0, 0x1 }, { 0, 0, 9, 0xf },
	};
	for (const auto &c : cases)
	{
		for (int k = 0; k < 4; k++)
		{
			YMF271Slot &s = chip()->slots[5 + 12 * k];
			s.active = 0; s.tl = 0; s.ch0_level = 0; s.fns = 0;
		}
		tmr(nib(5), c.sync);
		fm(c.bank, c.reg, 5, c.reg == 0 ? 1 : c.reg == 4 ? 0x55 : c.reg == 9 ? 0x12 : 0x70);
		for (int k = 0; k < 4; k++)
		{
			const YMF271Slot &s = chip()->slots[5 + 12 * k];
			const int changed = c.reg == 0 ? s.active : c.reg == 4 ? s.tl == 0x55 : c.reg == 9 ? s.fns == 0x12 : s.ch0_level == 7;
			EXPECT_EQ(changed, (c.slots >> k) & 1) << "sync " << c.sync << " bank " << c.bank << " reg " << c.reg << " slot " << k;
		}
	}
	// PCM register sets: low nibble 1 is slot 4, 4 is slot 12
	pcm(0, 1, 0xaa);
	pcm(1, 4, 0xbb);
	EXPECT_EQ(chip()->slots[4].startaddr, 0xaau);
	EXPECT_EQ(chip()->slots[12].startaddr, 0xbb00u);
}

TEST_F(YMF271, AddressesNamingNoGroupChangeNothing)
{
	start();
	std::vector<uint8_t> before(sizeof(chip()->slots) + sizeof(chip()->groups));
	memcpy(before.data(), chip()->slots, sizeof(chip()->slots));
	memcpy(before.data() + sizeof(chip()->slots), chip()->groups, sizeof(chip()->groups));
	for (int nibble : { 3, 7, 11, 15 })
	{
		for (int bank = 0; bank < 4; bank++)
			for (int r = 0; r < 16; r++)
			{
				YMF271_0_w(offs_t(bank * 2), uint8_t((r << 4) | nibble));
				YMF271_0_w(offs_t(bank * 2 + 1), 0xff);
			}
		for (int r = 0; r < 16; r++)
			pcm(r, nibble, 0xff);
		tmr(nibble, 0x83);
	}
	EXPECT_EQ(memcmp(before.data(), chip()->slots, sizeof(chip()->slots)), 0);
	EXPECT_EQ(memcmp(before.data() + sizeof(chip()->slots), chip()->groups, sizeof(chip()->groups)), 0);
}

TEST_F(YMF271, TimersStatusAndIrq)
{
	start();
	tmr(0x10, 0x00);
	tmr(0x11, 3);
	EXPECT_EQ(chip()->timerA, 0);
	tmr(0x11, 2);
	tmr(0x10, 0x34);
	tmr(0x11, 4);                           // ignored
	EXPECT_EQ(chip()->timerA, 0x234);
	tmr(0x12, 0xf0);

	tmr(0x13, 0x1f);                        // load both, enable both, start A
	const attotime period_a = clocks(CLOCK, (1024 - 0x234) * 384);
	EXPECT_EQ(attotime_compare(timer_timeleft(chip()->timer_a), period_a), 0);
	tmr(0x13, 0x20);
	EXPECT_EQ(attotime_compare(timer_timeleft(chip()->timer_b), clocks(CLOCK, (256 - 0xf0) * 6144)), 0);

	h.run_until(attotime_add(h.now(), clocks(CLOCK, (1024 - 0x234) * 384 + 10)));
	EXPECT_EQ(YMF271_0_r(0), 3);
	EXPECT_EQ(chip()->irqstate, 3);
	ASSERT_GE(line_log<0>::changes.size(), 3u);   // the two clears, then the expiries
	EXPECT_EQ(line_log<0>::changes.back().state, 1);
	tmr(0x13, 0x10);                        // restarts A and lowers the line, B still pending
	EXPECT_EQ(line_log<0>::changes.back().state, 0);
	EXPECT_EQ(YMF271_0_r(0), 2);
	EXPECT_EQ(attotime_compare(timer_timeleft(chip()->timer_a), period_a), 0);
	EXPECT_EQ(YMF271_0_r(1), 0);
}

// With the enable bits clear a timer sets its status bit only.
TEST_F(YMF271, DisabledTimerSetsStatusOnly)
{
	start();
	tmr(0x10, 0xff); tmr(0x11, 2);
	tmr(0x13, 0x11);
	h.run_until(attotime_add(h.now(), clocks(CLOCK, 258 * 384)));
	EXPECT_EQ(YMF271_0_r(0), 1);
	ASSERT_EQ(line_log<0>::changes.size(), 1u);
	EXPECT_EQ(line_log<0>::changes[0].state, 0);
}

TEST_F(YMF271, ExternalMemoryAndMissingRegion)
{
	start({ 0x11, 0x22, 0x33 });
	tmr(0x14, 0xff); tmr(0x15, 0xff); tmr(0x16, 0xff);
	EXPECT_EQ(chip()->ext_address, 0x7fffffu);
	EXPECT_EQ(YMF271_0_r(2), 0);            // beyond the region
	EXPECT_EQ(YMF271_0_r(2), 0x11);
	EXPECT_EQ(YMF271_0_r(2), 0x22);
	tmr(0x14, 0x00); tmr(0x15, 0x00); tmr(0x16, 0x00);  // write direction: already advanced
	EXPECT_EQ(YMF271_0_r(2), 0x22);
	tmr(0x17, 0x99);                        // no write callback: the address still advances
	EXPECT_EQ(chip()->ext_address, 3u);
}

TEST_F(YMF271, NoRegionPlaysSilenceAndReadsZero)
{
	start();
	EXPECT_EQ(YMF271_0_r(2), 0);
	tmr(nib(0), 3);
	for (int b = 0; b < 4; b++)
	{
		fm(b, 11, 0, 7); fm(b, 5, 0, 0x1f); fm(b, 3, 0, 1);
		fm(b, 10, 0, 0x50);
		fm(b, 0, 0, 1);
	}
	pcm(2, 0, 0xff); pcm(5, 0, 0xff);       // start and end far past any region
	h.run_samples(2000);
	EXPECT_EQ(measure_range(left()).max, 0);
	EXPECT_EQ(measure_range(left()).min, 0);
}

// 12-bit pairs unpacked as documented, looping over two samples; a slot reading past a
// short region gets zeros (run under the sanitizers).
TEST_F(YMF271, TwelveBitPcmAndShortRegion)
{
	start({ 0x12, 0x34, 0x56, 0x78 });
	steady_slot(8, 0, 7, 0, 0, 0);          // slot 8: PCM register set 2; step 1.0
	pcm(9, 2, 4);                           // 12-bit
	pcm(3, 2, 1);                           // end 1, loop 0
	steady_slot(4, 0, 7, 0, 0x7ff, 7);      // slot 4 (set 1) runs far past the region
	pcm(0, 1, 0xfe); pcm(1, 1, 0xff); pcm(2, 1, 0xff);
	pcm(3, 1, 0xff); pcm(4, 1, 0xff); pcm(5, 1, 0xff);
	fm(0, 0, 8, 1);
	fm(0, 0, 4, 1);
	h.run_samples(60);
	for (size_t i = 30; i < 60; i++)
		ASSERT_EQ(left()[i], (i & 1) ? 0x5640 >> 2 : 0x1230 >> 2) << i;
	h.run_samples(5000);
	EXPECT_GT(chip()->slots[4].stepptr >> 16, 0x100);
}

TEST_F(YMF271, LongUpdatesAreSplit)
{
	start({}, 2);
	for (int n = 0; n < 2; n++)
	{
		auto w = n == 0 ? YMF271_0_w : YMF271_1_w;
		for (int b = 0; b < 4; b++)
		{
			const int regs[][2] = { { 3, 1 }, { 5, 0x1f }, { 8, 0x0f }, { 11, 0 }, { 10, 0x34 }, { 9, 0x11 }, { 12, 15 } };
			for (const auto &rv : regs)
			{
				w(offs_t(b * 2), uint8_t(rv[0] << 4));
				w(offs_t(b * 2 + 1), uint8_t(rv[1]));
			}
		}
		w(0, 0); w(1, 1);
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
	s1->callback(s1->param, nullptr, out1, 30000);
	stream_sample_t *out2[2] = { two[0].data() + 30000, two[1].data() + 30000 };
	s1->callback(s1->param, nullptr, out2, total - 30000);
	EXPECT_EQ(one[0], two[0]);
	EXPECT_EQ(one[1], two[1]);
	EXPECT_NE(measure_range(one[0], 90000).max, 0);
}

// FNV-1a of a script with FM, feedback, LFO and PCM: the double-precision step must
// render the same in every build.
TEST_F(YMF271, RenderingChecksumIsStable)
{
	std::vector<uint8_t> rom(0x1000);
	for (size_t i = 0; i < rom.size(); i++)
		rom[i] = uint8_t((i * 37) ^ (i >> 3));
	start(rom);
	const int groups[3] = { 0, 1, 8 };      // sync 0, 1 and 2; group 8's S4 is slot 44
	for (int i = 0; i < 3; i++)
	{
		const int g = groups[i];
		tmr(nib(g), 3);
		for (int b = 0; b < 4; b++)
		{
			fm(b, 1, g, 0xc0 + i); fm(b, 2, g, 0x3b + i); fm(b, 3, g, 1 + b); fm(b, 4, g, 8 * b);
			fm(b, 5, g, 0x1a); fm(b, 6, g, 0x0c); fm(b, 7, g, 0x04); fm(b, 8, g, 0x46);
			fm(b, 11, g, (i == 2 && b == 3) ? 7 : (b % 6) | (5 << 4));
			fm(b, 13, g, 0x12 * (b + 1)); fm(b, 12, g, i == 0 ? 5 : 1);
			fm(b, 10, g, 0x35 + b); fm(b, 9, g, 0x21 * i);
		}
	}
	pcm(9, 14, 0);
	pcm(4, 14, 0x0f);                       // slot 44: 8-bit, end 0xf00
	pcm(6, 14, 0x80);
	tmr(nib(0), 0); tmr(nib(1), 1); tmr(nib(8), 2);
	fm(0, 0, 0, 1); fm(0, 0, 1, 1); fm(1, 0, 1, 1); fm(0, 0, 8, 1); fm(3, 0, 8, 1);
	h.run_samples(20000);
	fm(0, 0, 0, 0);
	h.run_samples(20000);
	uint64_t hash = 1469598103934665603ull;
	for (int o = 0; o < 2; o++)
		for (int32_t v : h.output(0, o))
		{
			hash ^= uint32_t(v);
			hash *= 1099511628211ull;
		}
	EXPECT_NE(measure_range(left()).max, 0);
	EXPECT_EQ(hash, 9876755806028216303ull);
}

TEST_F(YMF271, StateRoundTripAndClamping)
{
	temp_dir dir("ymf271");
	start(std::vector<uint8_t>(0x100, 0x30));
	const saved_item_map items = saved_items("ymf271");
	EXPECT_EQ(items.size(), 48u * 45u + 12u * 2u + 15u);
	EXPECT_EQ(items.count(saved_item_key(47, "chip->slots[i].lfowave")), 1u);
	steady_slot(0, 0, 0, 0);
	fm(0, 2, 0, 0x3b);
	fm(0, 1, 0, 0xe0);
	tmr(nib(0), 0);
	fm(0, 12, 0, 15);
	fm(0, 0, 0, 1);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(3000);
	const std::vector<int32_t> l = h.output(0, 0), r = h.output(0, 1);
	chip()->slots[0].lfowave = 0;
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	EXPECT_EQ(chip()->slots[0].lfowave, 3);
	h.clear_output();
	h.run_samples(3000);
	EXPECT_EQ(h.output(0, 0), l);
	EXPECT_EQ(h.output(0, 1), r);

	chip()->slots[1].waveform = 200;
	chip()->slots[1].tl = 255;
	chip()->slots[1].fs = 9;
	ASSERT_TRUE(h.save_state(dir.file("b.sta")));
	ASSERT_TRUE(h.load_state(dir.file("b.sta")));
	EXPECT_EQ(chip()->slots[1].waveform, 7);
	EXPECT_EQ(chip()->slots[1].tl, 127);
	EXPECT_EQ(chip()->slots[1].fs, 3);

	// extreme positions and steps from a state file render without overflow (slot 17 is
	// S2 of group 5, whose S1 stays idle until the state is loaded)
	YMF271Slot &s = chip()->slots[17];
	s.active = 1;
	s.stepptr = INT64_MAX - 5;
	s.feedback_modulation0 = s.feedback_modulation1 = INT64_MAX;
	s.env_decay2_step = INT32_MIN;
	s.env_state = 2;
	ASSERT_TRUE(h.save_state(dir.file("c.sta")));
	ASSERT_TRUE(h.load_state(dir.file("c.sta")));
	EXPECT_LE(s.stepptr, int64_t(1) << 48);
	EXPECT_GE(s.env_decay2_step, 0);
	chip()->slots[5].active = 1;
	chip()->slots[5].algorithm = 12;
	h.run_samples(100);
}

// PFM is only reported: once per update on the debug channel, never in sync 3.
TEST_F(YMF271, PfmPrintsOneDebugLinePerUpdate)
{
	start();
	std::string text;
	output_callback prev = nullptr;
	void *prev_param = nullptr;
	set_output_channel(OUTPUT_CHANNEL_DEBUG, capture_output, &text, &prev, &prev_param);
	fm(0, 11, 7, 3); fm(1, 11, 7, 7);
	tmr(nib(7), 0x81);
	tmr(nib(9), 0x83);
	h.run_samples(500);
	h.run_samples(500);
	set_output_channel(OUTPUT_CHANNEL_DEBUG, prev, prev_param, nullptr, nullptr);
	const std::string line = "Group 7: PFM, Sync = 1, Waveform Slot1 = 3, Slot2 = 7, Slot3 = 0, Slot4 = 0\n";
	ASSERT_FALSE(text.empty());
	size_t count = 0;
	for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
		count++;
	EXPECT_EQ(count * line.size(), text.size());   // nothing but group 7's line
	EXPECT_GE(count, 2u);
	EXPECT_LE(count, 4u);                          // per update, not per sample
}

TEST_F(YMF271, ResetSilencesEverySlotAndKeepsTimers)
{
	start();
	steady_slot(0, 0, 6, 0);
	tmr(nib(0), 0);
	fm(0, 12, 0, 15);
	fm(0, 0, 0, 1);
	tmr(0x13, 0x10);
	h.reset_chips();
	for (const YMF271Slot &s : chip()->slots)
	{
		EXPECT_EQ(s.active, 0);
		EXPECT_EQ(s.volume, 0);
	}
	EXPECT_TRUE(timer_enabled(chip()->timer_a));
	EXPECT_EQ(chip()->slots[0].waveform, 6);
}

} // namespace
