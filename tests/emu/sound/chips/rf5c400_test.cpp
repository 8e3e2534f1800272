// RF5C400: sample types and sign-magnitude values, attack rates, decay hold, release,
// loops counted back from the end, pan levels past the table, reads past the ROM and
// state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/rf5c400.h"

namespace {

// the signed value of a sample word by the sign-magnitude rule
int sm(uint16_t v) { return (v & 0x8000) ? -int(v & 0x7fff) - 1 : int(v); }

class RF5C400 : public ::testing::Test
{
protected:
	void start(size_t words = 0x10000)
	{
		rom.resize(words < 0x108 ? 0x108 : words);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint16_t((i * 0x3b1) ^ (i << 7));
		rom[0x100] = 0x0005; rom[0x101] = 0x8005; rom[0x102] = 0x7fff; rom[0x103] = 0xffff;
		rom[0x104] = 0x1234; rom[0x105] = 0x9a80; rom[0x106] = 0x8000; rom[0x107] = 0x0000;
		rom.resize(words);
		std::vector<uint8_t> bytes(rom.size() * 2);
		memcpy(bytes.data(), rom.data(), bytes.size());
		pcm_region(h, REGION_SOUND1, bytes);
		intf = { REGION_SOUND1 };
		h.add_chip(SOUND_RF5C400, 384 * 8000, &intf);   // 8000 Hz
		h.start();
	}
	static void w(offs_t offset, uint16_t data) { RF5C400_0_w(offset, data, 0); }
	static void chan(int c, int r, uint16_t data) { w(offs_t(0x400 + 32 * c + r), data); }
	// one word per sample, full volume, all left, attack at once, decay held
	static void program(int c, uint32_t start, uint32_t end, uint32_t loop, int type = 0, uint16_t attack = 0, uint16_t decay = 0x80, uint16_t pan = 0x4700)
	{
		chan(c, 0, uint16_t((start >> 8) & 0xff00));
		chan(c, 1, uint16_t(start));
		chan(c, 2, 0x5000);
		chan(c, 3, uint16_t(end));
		chan(c, 4, uint16_t(((end >> 16) & 0xff) | ((loop >> 8) & 0xff00)));
		chan(c, 5, uint16_t(loop));
		chan(c, 6, pan);
		chan(c, 8, uint16_t(type << 14));
		chan(c, 9, attack);
		chan(c, 12, decay);
		chan(c, 14, 0);
	}
	static void command(int c, int cmd) { w(1, uint16_t((cmd << 5) | c)); }
	// a sample at full volume
	static int32_t full(int s) { return (s * 255) >> 9; }
	double level(int c) { return (&pcm_item<double>("RF5C400", ("chip->channels[" + std::to_string(c) + "].env_level").c_str()))[0]; }
	std::vector<uint16_t> rom;
	rf5c400_interface intf{};
	sound_harness h;
};

struct type_case
{
	int type;
	std::vector<int> values;   // signed samples of words 0x100-0x107
};

class RF5C400Types : public RF5C400, public ::testing::WithParamInterface<type_case> {};

TEST_P(RF5C400Types, FirstSamples)
{
	const type_case &t = GetParam();
	start();
	program(0, 0x100, 0x1000, 0, t.type);
	command(0, 3);
	h.run_samples(8);
	for (size_t k = 0; k < 8; k++)
	{
		EXPECT_EQ(h.output(0, 0)[k], full(t.values[k])) << k;
		EXPECT_EQ(h.output(0, 1)[k], 0) << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, RF5C400Types, ::testing::Values(
	type_case{ 0, { 5, -6, 0x7fff, -0x8000, 0x1234, sm(0x9a80), -1, 0 } },
	type_case{ 1, { 0x500, sm(0x0500), sm(0xff00), sm(0xff00), 0x3400, sm(0x8000), 0, 0 } },
	type_case{ 2, { 0, sm(0x8000), 0x7f00, sm(0xff00), 0x1200, sm(0x9a00), sm(0x8000), 0 } },
	type_case{ 3, { 0, 0, 0, 0, 0, 0, 0, 0 } }));

TEST_F(RF5C400, AttackRates)
{
	start();
	for (int idx : { 0, 1 })
	{
		program(idx, 0x102, 0x1000, 0, 0, uint16_t(idx << 8));
		command(idx, 3);
	}
	program(2, 0x102, 0x1000, 0, 0, 0x0200, 0x80, 0x4747);   // 1 / 4800 per sample at 48 kHz
	command(2, 3);
	program(3, 0x102, 0x1000, 0, 0, 0xe100, 0x80, 0x4747);   // decodes to 128: never rises
	command(3, 3);
	h.run_samples(1);
	EXPECT_EQ(level(0), 1.0);
	EXPECT_EQ(level(1), 1.0);
	EXPECT_DOUBLE_EQ(level(2), 1.0 / 4800.0);
	EXPECT_EQ(level(3), 0.0);
	EXPECT_EQ(h.output(0, 0)[0], 2 * full(0x7fff));
	EXPECT_EQ(pcm_item<uint8_t>("RF5C400", "chip->channels[3].env_phase"), 1);
}

TEST_F(RF5C400, DecayHoldReleaseAndStop)
{
	start();
	program(0, 0x102, 0x1000, 0, 0, 0, 0x80);   // decay held at 1.0
	program(1, 0x102, 0x1000, 0, 0, 0, 0x00);   // decay index 0: -1 / 96000
	command(0, 3);
	command(1, 3);
	command(2, 2);   // release on a silent channel does nothing
	h.run_samples(101);
	EXPECT_EQ(level(0), 1.0);
	EXPECT_NEAR(level(1), 1.0 - 100.0 / 96000.0, 1e-12);
	EXPECT_EQ(pcm_item<uint8_t>("RF5C400", "chip->channels[2].env_phase"), 0);

	command(0, 2);   // release index 0: -1 / 33600 per sample, then the channel ends
	h.run_samples(34000);
	EXPECT_EQ(pcm_item<uint8_t>("RF5C400", "chip->channels[0].env_phase"), 0);
	EXPECT_EQ(level(0), 0.0);
	command(1, 0);   // stop
	EXPECT_EQ(pcm_item<uint8_t>("RF5C400", "chip->channels[1].env_phase"), 0);
	h.clear_output();
	h.run_samples(4);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 0, 0, 0, 0 }));
}

TEST_F(RF5C400, LoopCountsBackFromTheEnd)
{
	start();
	program(0, 0x100, 0x103, 2);
	command(0, 3);
	h.run_samples(8);
	std::vector<int32_t> want;
	for (int a : { 0x100, 0x101, 0x102, 0x103, 0x102, 0x103, 0x102, 0x103 })
		want.push_back(full(sm(rom[size_t(a)])));
	EXPECT_EQ(h.output(0, 0), want);
}

TEST_F(RF5C400, PanBeyondTheTableAndShortRom)
{
	start(0x104);
	program(0, 0x102, 0xffffff, 0, 0, 0, 0x80, 0xff63);   // right 255, left 99: no entries
	program(1, 0x102, 0xffffff, 0, 0, 0, 0x80, 0x4723);   // left 35
	command(0, 3);
	command(1, 3);
	h.run_samples(4);
	EXPECT_EQ(h.output(0, 1), (std::vector<int32_t>{ 0, 0, 0, 0 }));
	const double g = std::sqrt(36.0) / std::sqrt(71.0);
	// words 0x102 and 0x103, then past the ROM: silence
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ int32_t(full(0x7fff) * g), int32_t(full(-0x8000) * g), 0, 0 }));
}

TEST_F(RF5C400, StatusAndState)
{
	start();
	w(0, 0x1234);
	EXPECT_EQ(RF5C400_0_r(0, 0), 0x1234);
	EXPECT_EQ(RF5C400_0_r(1, 0), 0);
	program(0, 0x0, 0x8000, 0x4000, 0, 0x0400, 0x0200, 0x1020);
	chan(0, 2, 0x3456);
	command(0, 3);
	program(7, 0x200, 0x9000, 0x800, 0, 0x0800, 0x80, 0x3000);
	chan(7, 2, 0x2f00);
	command(7, 3);
	h.run_samples(200);
	pcm_round_trip(h, "rf5c400", 2000);
}

} // namespace
