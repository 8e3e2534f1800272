// BSMT2000: the mode table (voice counts, stereo, register layouts and rates chosen by
// the last register written before a reset), PCM voices against the ROM's bytes, loop
// jumps, the ADPCM voice against a decoder written here, banks past the ROM and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/bsmt2000.h"
#include "streams.h"

namespace {

const int CLOCK = 24000000;

class BSMT2000 : public ::testing::Test
{
protected:
	void start(size_t rom_size = 0x20000)
	{
		rom.resize(rom_size);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t((i * 71) ^ (i >> 9));
		rom[0] = 0;   // idle voices sit on byte 0 of bank 0
		pcm_region(h, REGION_SOUND1, rom);
		h.add_chip(SOUND_BSMT2000, CLOCK, &intf);
		h.start();
	}
	void w(int reg, int data) { BSMT2000_data_0_w(offs_t(reg), uint16_t(data), 0); }
	uint16_t &field(int voice, const char *name) { return pcm_item<uint16_t>("bsmt2000", name, voice); }
	std::vector<uint8_t> rom;
	bsmt2000_interface intf{ REGION_SOUND1 };
	sound_harness h;
};

struct mode_case
{
	int last_register;
	int voices;
	bool stereo;
	int divider;
	int rate, loopend, loopstart, bank, rightvol, leftvol;
};

class BSMT2000Modes : public BSMT2000, public ::testing::WithParamInterface<mode_case> {};

TEST_P(BSMT2000Modes, LayoutRateAndFirstSamples)
{
	const mode_case &m = GetParam();
	start();
	w(m.last_register, 0);
	h.reset_chips();
	h.run_until(h.next_update());
	EXPECT_EQ(h.sample_rate(0), CLOCK / m.divider);
	const int v = m.voices - 1;
	w(v, 0x0100);                      // pos
	w(m.loopend + v, 0x0108);
	w(m.loopstart + v, 0x0104);
	w(m.bank + v, 1);
	w(m.rightvol + v, 0x4000);
	if (m.stereo)
		w(m.leftvol + v, 0x2000);
	w(m.rate + v, 0x0c00);             // 1.5 bytes a sample
	EXPECT_EQ(field(v, "voice->rate"), 0x0c00);
	if (m.voices < 12)
	{
		EXPECT_EQ(field(m.voices, "voice->rate"), 0) << "voice " << m.voices << " does not exist";
	}
	h.clear_output();
	h.run_samples(12);
	const int lvol = m.stereo ? 0x2000 : 0x4000;
	uint32_t pos = 0x100, fraction = 0;
	for (size_t k = 0; k < 12; k++)
	{
		const int s = int8_t(rom[0x10000 + pos]);
		ASSERT_EQ(h.output(0, 0)[k], (lvol * s) >> 9) << m.last_register << " sample " << k;
		ASSERT_EQ(h.output(0, 1)[k], (0x4000 * s) >> 9) << m.last_register << " sample " << k;
		const uint32_t t = fraction + 0xc00;
		pos += t >> 11;
		fraction = t & 0x7ff;
		if (pos >= 0x108)
			pos = pos + 0x104 - 0x108;
	}
}

INSTANTIATE_TEST_SUITE_P(All, BSMT2000Modes, ::testing::Values(
	mode_case{ 1, 11, true, 1000, 22, 33, 44, 55, 66, 77 },
	mode_case{ 5, 12, true, 1000, 24, 36, 48, 60, 84, 96 },
	mode_case{ 6, 8, true, 706, 16, 24, 32, 40, 56, 64 },
	mode_case{ 7, 9, true, 750, 18, 27, 36, 45, 63, 72 },
	mode_case{ 2, 12, false, 1000, 24, 36, 48, 60, 72, -1 },
	mode_case{ 0x185, 12, false, 1000, 24, 36, 48, 60, 72, -1 }));   // above 127: its low byte

TEST_F(BSMT2000, LoopEndZeroJumpsEverySample)
{
	start();
	w(0, 0x0010);
	w(60, 0);
	w(48, 0x0003);
	w(36, 0);
	w(72, 0x7fff);
	w(24, 0x0800);
	h.run_samples(4);
	uint32_t pos = 0x10;
	for (size_t k = 0; k < 4; k++)
	{
		ASSERT_EQ(h.output(0, 1)[k], (0x7fff * int8_t(rom[pos])) >> 9) << k;
		pos = (pos + 1 + 3) & 0xffff;
	}
}

TEST_F(BSMT2000, BanksPastTheRomAreSkipped)
{
	start(0x18000);   // one whole bank
	w(0, 0x0010); w(60, 1); w(36, 0xffff); w(24, 0x0800);
	w(1, 0x0010); w(61, 0xffff); w(37, 0xffff); w(25, 0x0800);
	w(0x6f, 5); w(0x6d, 0x100); w(0x73, 1);
	h.run_samples(50);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
	EXPECT_EQ(measure_range(h.output(0, 0)).min, 0);
}

TEST_F(BSMT2000, AdpcmVoiceMatchesTheDecoder)
{
	start();
	const uint8_t bytes[] = { 0x08, 0x80, 0x7f, 0x37, 0x9c };
	uint8_t *region = memory_region_base(REGION_SOUND1);
	std::copy(std::begin(bytes), std::end(bytes), region + 0x100);
	w(0x6f, 0);
	w(0x75, 0x100);
	w(0x6d, 0x105);
	w(0x74, 0x7fff);
	w(0x73, 0x1234);
	h.run_samples(40);
	int32_t current = 0, delta = 10;
	const int factor[8] = { 58, 58, 58, 58, 77, 102, 128, 154 };
	auto decode = [&](int d) {
		current += d * delta + (d > 0 ? delta >> 1 : -(delta >> 1));
		current = std::max(-32768, std::min(32767, current));
		delta = (delta * factor[std::min(d < 0 ? -d : d, 7)]) >> 6;
		delta = delta > 2000 ? 2000 : delta <= 0 ? 1 : delta;
	};
	size_t k = 0;
	for (uint8_t b : bytes)
		for (int phase = 1; phase <= 6; phase++, k++)
		{
			ASSERT_EQ(h.output(0, 0)[k], ((0x7fff * current) >> 8) >> 9) << k;
			ASSERT_EQ(h.output(0, 1)[k], ((0x7fff * current) >> 8) >> 9) << k;
			if (phase == 1)
				decode(int8_t(b) >> 4);
			else if (phase == 4)
				decode(int8_t(b << 4) >> 4);
		}
	for (; k < 40; k++)
		ASSERT_EQ(h.output(0, 0)[k], 0) << k;
	EXPECT_EQ(field(12, "voice->rate"), 0);
	EXPECT_EQ(field(12, "voice->pos"), 0x105);
	// a rate write of 0 resets the decoder and keeps it silent
	w(0x75, 0x100);
	w(0x73, 0);
	EXPECT_EQ(pcm_item<int32_t>("bsmt2000", "chip->adpcm_delta_n"), 10);
	h.clear_output();
	h.run_samples(10);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
}

TEST_F(BSMT2000, StateRoundTripKeepsTheMode)
{
	start();
	w(6, 0);
	h.reset_chips();
	w(2, 0x0100); w(18, 0x8000); w(26, 0x0180); w(34, 0x0040); w(42, 1); w(58, 0x1234); w(66, 0x4321);
	w(16, 0x0345);
	h.run_samples(500);
	pcm_round_trip(h, "bsmt2000", 3000);
	EXPECT_EQ(h.sample_rate(0), CLOCK / 706);
	w(26, 0x0800);   // the 8-voice layout still holds after the load
	EXPECT_EQ(field(2, "voice->loopend"), 0x0800);
}

}  // namespace
