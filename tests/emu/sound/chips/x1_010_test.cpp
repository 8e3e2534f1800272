// X1-010: PCM first samples and rates, waveform channels under their envelopes, key-on
// restarts, the word interface, reads past the sample ROM and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/x1_010.h"

namespace {

class X1010 : public ::testing::Test
{
protected:
	void start(size_t rom_size = 0x4000, int adr = 0)
	{
		rom.resize(rom_size);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t((i * 29) ^ (i >> 7));
		pcm_region(h, REGION_SOUND1, rom);
		intf = { adr };
		h.add_chip(SOUND_X1_010, 1024 * 8000, &intf);   // 8000 Hz
		h.start();
	}
	void pcm(int ch, int vol, int freq, int start, int end)
	{
		// the offsets the CPU uses reach the channel block through the chip's XOR
		const offs_t b = offs_t(ch * 8);
		seta_sound_w((b + 1) ^ offs_t(intf.adr), uint8_t(vol));
		seta_sound_w((b + 2) ^ offs_t(intf.adr), uint8_t(freq));
		seta_sound_w((b + 4) ^ offs_t(intf.adr), uint8_t(start));
		seta_sound_w((b + 5) ^ offs_t(intf.adr), uint8_t(end));
		seta_sound_w(b ^ offs_t(intf.adr), 0x01);
	}
	// a 4-bit level applied as the chip does
	static int level(int d, int l) { return (d * l * 546) / 256; }
	int rom_at(uint32_t at) const { return at < rom.size() ? int(int8_t(rom[at])) : 0; }
	std::vector<uint8_t> rom;
	x1_010_interface intf{};
	sound_harness h;
};

struct pcm_case
{
	int freq;
	int step256;   // ROM bytes per output sample x 256
};

class X1010Pcm : public X1010, public ::testing::WithParamInterface<pcm_case> {};

TEST_P(X1010Pcm, FirstSamplesAtTheFrequency)
{
	const pcm_case t = GetParam();
	start();
	pcm(3, 0x52, t.freq, 1, 0xfd);   // 0x1000-0x3000
	h.run_samples(8);
	for (int k = 0; k < 8; k++)
	{
		const int d = rom_at(0x1000 + uint32_t(k * t.step256 / 256));
		EXPECT_EQ(h.output(0, 0)[size_t(k)], level(d, 5)) << k;
		EXPECT_EQ(h.output(0, 1)[size_t(k)], level(d, 2)) << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, X1010Pcm, ::testing::Values(
	pcm_case{ 8, 256 }, pcm_case{ 4, 128 }, pcm_case{ 0, 128 }, pcm_case{ 0x20, 128 }, pcm_case{ 0x1f, 992 }));

TEST_F(X1010, PcmEndKeysOffAndShortRomIsSilent)
{
	start(0x1800);
	pcm(0, 0x10, 0x1f, 1, 0xfe);   // 31 x 32 / 256 bytes per sample from 0x1000 to 0x2000
	h.run_samples(1100);
	const std::vector<int32_t> &out = h.output(0, 0);
	EXPECT_EQ(out[1056], 0);
	EXPECT_NE(out[100], 0);
	for (size_t k = 0; k < 1100; k++)
	{
		const uint32_t at = 0x1000 + uint32_t(k * 992 / 256);
		EXPECT_EQ(out[k], at < 0x2000 ? level(rom_at(at), 1) : 0) << k;
	}
	EXPECT_EQ(seta_sound_r(0) & 1, 0);
}

TEST_F(X1010, KeyOnRestartsOnlyOnARisingBit)
{
	start();
	pcm(0, 0x10, 8, 0, 0xfe);
	h.run_samples(3);
	seta_sound_w(0, 0x01);   // already on: keeps going
	h.run_samples(2);
	seta_sound_w(0, 0x00);
	seta_sound_w(0, 0x01);   // restarts
	h.run_samples(2);
	std::vector<int32_t> want;
	for (int a : { 0, 1, 2, 3, 4, 0, 1 })
		want.push_back(level(rom_at(uint32_t(a)), 1));
	EXPECT_EQ(h.output(0, 0), want);
}

TEST_F(X1010, WaveformUnderEnvelope)
{
	start();
	for (int i = 0; i < 128; i++)
	{
		seta_sound_w(offs_t(0x1000 + 3 * 128 + i), uint8_t(i - 64));   // waveform 3
		seta_sound_w(offs_t(2 * 128 + i), uint8_t(i < 64 ? 0x31 : 0x13));   // envelope 2
	}
	// pitch 512 = one wave byte per sample; envelope rate 255 = 32640 / 65536 steps per sample
	const uint8_t block[8] = { 0, 3, 0x00, 0x02, 0xff, 2, 0, 0 };
	for (int i = 1; i < 8; i++)
		seta_sound_w(offs_t(8 + i), block[i]);
	seta_sound_w(8, 0x07);   // key on, waveform, one-shot envelope
	h.run_samples(262);
	const std::vector<int32_t> &l = h.output(0, 0);
	const std::vector<int32_t> &r = h.output(0, 1);
	for (size_t k = 0; k < 262; k++)
	{
		const uint32_t e = uint32_t(k * 32640) >> 16;
		const int d = int(k & 0x7f) - 64;
		const int lv = e >= 0x80 ? 0 : (e < 64 ? 3 : 1);
		const int rv = e >= 0x80 ? 0 : (e < 64 ? 1 : 3);
		EXPECT_EQ(l[k], level(d, lv)) << k;
		EXPECT_EQ(r[k], level(d, rv)) << k;
	}
	EXPECT_NE(l[257], 0);   // envelope step 127 still plays
	EXPECT_EQ(seta_sound_r(8) & 1, 0);

	// without the one-shot bit the envelope wraps
	seta_sound_w(8, 0x03);
	h.clear_output();
	h.run_samples(270);
	EXPECT_EQ(h.output(0, 0)[258], level(int(258 & 0x7f) - 64, 3));
	EXPECT_EQ(seta_sound_r(8) & 1, 1);
}

TEST_F(X1010, WordInterfaceAddressXorAndEnable)
{
	start(0x4000, 0x1000);
	seta_sound_word_w(0x0234, 0xab5c, 0);
	EXPECT_EQ(seta_sound_r(0x0234), 0x5c);
	EXPECT_EQ((&pcm_item<uint8_t>("x1_010", "info->reg"))[0x1234], 0x5c);
	EXPECT_EQ(seta_sound_word_r(0x0234, 0), 0xab5c);
	seta_sound_w(0x0234, 0x11);   // byte writes leave the high-byte buffer
	EXPECT_EQ(seta_sound_word_r(0x0234, 0), 0xab11);

	seta_sound_enable_w(0);
	pcm(0, 0x10, 8, 0, 0xfe);
	h.run_samples(4);
	EXPECT_EQ(h.output(0, 0)[1], level(rom_at(1), 1));
}

TEST_F(X1010, StateRoundTrip)
{
	start();
	pcm(0, 0x37, 5, 0, 0xfc);
	pcm(1, 0x73, 9, 1, 0xfc);
	h.run_samples(77);
	pcm_round_trip(h, "x1_010", 1500);
}

} // namespace
