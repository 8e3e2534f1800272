// MultiPCM: first samples by pitch, the sample table, loops, key-off and release,
// banks chosen by pan, unmapped channels, clamped release indexes, reads past the ROM
// and state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/multipcm.h"

namespace {

struct entry
{
	uint32_t start;
	uint16_t loop;
	uint16_t length;
	uint8_t release;
};

class MultiPCM : public ::testing::Test
{
protected:
	void start(size_t rom_size = 0x20000)
	{
		rom.resize(rom_size);
		for (size_t i = 0x1800; i < rom.size(); i++)
			rom[i] = uint8_t((i * 13) ^ (i >> 8) ^ (i >> 16));
		table(1, { 0x2000, 0x10, 0x1000, 0 });
		table(2, { 0x3000, 1, 4, 0 });
		table(3, { 0x3000, 0, 4, 0 });
		table(4, { 0x4000, 2, 6, 14 });
		table(5, { 0x4000, 2, 6, 0x30 });   // release index out of range
		table(6, { uint32_t(rom_size - 2), 0, 8, 0 });
		table(7, { 0x180000, 0, 0x100, 0 });
		for (size_t i = 0x4000; i < 0x4006; i++)
			rom[i] = 0x40;
		pcm_region(h, REGION_SOUND1, rom);
		intf = { REGION_SOUND1 };
		h.add_chip(SOUND_MULTIPCM, 360 * 8000, &intf);   // 8000 Hz
		h.start();
	}
	void table(int n, const entry &e)
	{
		uint8_t *p = rom.data() + 12 * n;
		const uint16_t ev = uint16_t(0xffff - e.length);
		const uint8_t bytes[12] = { uint8_t(e.start >> 16), uint8_t(e.start >> 8), uint8_t(e.start), uint8_t(e.loop >> 8), uint8_t(e.loop),
			uint8_t(ev >> 8), uint8_t(ev), 0, 0, 0, e.release, 0 };
		std::copy(bytes, bytes + 12, p);
	}
	static void reg(int channel, int r, int data)
	{
		MultiPCM_reg_0_w(1, uint8_t(channel));
		MultiPCM_reg_0_w(2, uint8_t(r));
		MultiPCM_reg_0_w(0, uint8_t(data));
	}
	// pan 15 (all right), full volume, the sample, pitch, then key on
	static void key_on(int channel, int sample, int pitch, int vol_reg = 0x00, int pan_reg = 0x70)
	{
		reg(channel, 0, pan_reg);
		reg(channel, 1, sample);
		reg(channel, 2, pitch & 0xff);
		reg(channel, 3, (pitch >> 8) & 0xff);
		reg(channel, 5, vol_reg);
		reg(channel, 4, 0x80);
	}
	int rom_at(uint32_t a) const { return a < rom.size() ? int(int8_t(rom[a])) : 0; }
	// full volume at pan 15: right gain (255 x 255) >> 8
	static int32_t right(int s) { return (254 * s) >> 2; }
	std::vector<uint8_t> rom;
	multipcm_interface intf{};
	sound_harness h;
};

struct pitch_case
{
	int pitch;
	std::vector<uint32_t> positions;
};

class MultiPCMPitch : public MultiPCM, public ::testing::WithParamInterface<pitch_case> {};

TEST_P(MultiPCMPitch, FirstSamples)
{
	const pitch_case &t = GetParam();
	start();
	key_on(0, 1, t.pitch);
	h.run_samples(int64_t(t.positions.size()));
	for (size_t k = 0; k < t.positions.size(); k++)
	{
		EXPECT_EQ(h.output(0, 1)[k], right(rom_at(0x2000 + t.positions[k]))) << k;
		EXPECT_EQ(h.output(0, 0)[k], 0) << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, MultiPCMPitch, ::testing::Values(
	pitch_case{ 0x0000, { 0, 1, 2, 3, 4, 5 } },          // step 0x40000
	pitch_case{ 0x1000, { 0, 2, 4, 6, 8, 10 } },         // step 0x80000
	pitch_case{ 0xf000, { 0, 0, 1, 1, 2, 2 } },          // -0x1000: step 0x20000
	pitch_case{ 0x0800, { 0, 1, 3, 4, 6, 7 } },          // step 0x60000
	pitch_case{ 0x2000, { 0, 4, 8, 12 } }));

TEST_F(MultiPCM, PanAndVolumeTables)
{
	start();
	key_on(0, 1, 0, 0x00, 0x00);   // centre (pan 8)
	key_on(1, 1, 0, 0xfe, 0x70);   // volume index 0x7F: silent
	h.run_samples(3);
	const int lgain = (255 * int(std::sqrt(7.0) * 65.84071688552608)) >> 8;
	const int rgain = (255 * int(std::sqrt(8.0) * 65.84071688552608)) >> 8;
	for (size_t k = 0; k < 3; k++)
	{
		EXPECT_EQ(h.output(0, 0)[k], (lgain * rom_at(0x2000 + uint32_t(k))) >> 2);
		EXPECT_EQ(h.output(0, 1)[k], (rgain * rom_at(0x2000 + uint32_t(k))) >> 2);
	}
}

TEST_F(MultiPCM, LoopsAndOneShots)
{
	start();
	key_on(0, 2, 0, 0x01);   // loop forced: 0 1 2 3 1 2 3 1
	h.run_samples(8);
	std::vector<int32_t> want;
	for (uint32_t p : { 0, 1, 2, 3, 1, 2, 3, 1 })
		want.push_back(right(rom_at(0x3000 + p)));
	EXPECT_EQ(h.output(0, 1), want);

	// loop start 0 loops without the flag (the flag is taken at the volume write)
	key_on(0, 3, 0, 0x00);
	reg(0, 5, 0x00);
	h.clear_output();
	h.run_samples(6);
	want.clear();
	for (uint32_t p : { 0, 1, 2, 3, 0, 1 })
		want.push_back(right(rom_at(0x3000 + p)));
	EXPECT_EQ(h.output(0, 1), want);

	// loop start 1 without the flag: plays once
	key_on(0, 2, 0, 0x00);
	reg(0, 5, 0x00);
	h.clear_output();
	h.run_samples(6);
	want.clear();
	for (uint32_t p : { 0, 1, 2, 3 })
		want.push_back(right(rom_at(0x3000 + p)));
	want.push_back(0);
	want.push_back(0);
	EXPECT_EQ(h.output(0, 1), want);
	EXPECT_EQ(pcm_item<uint8_t>("MultiPCM 0 v 0", "mpcm->Voices[v].active"), 0);
}

TEST_F(MultiPCM, KeyOffReleasesLoopingVoicesOnly)
{
	start();
	key_on(0, 4, 0, 0x01);   // constant 0x40, release index 14: 300 samples
	h.run_samples(2);
	reg(0, 4, 0x00);
	h.clear_output();
	h.run_samples(302);
	const std::vector<int32_t> &out = h.output(0, 1);
	for (size_t k = 0; k < 300; k++)
	{
		const float x = 1.0f - float(k) / 300.0f;
		ASSERT_EQ(out[k], (0x40 * int(x * 254.0f)) >> 2) << k;
	}
	EXPECT_EQ(out[300], 0);
	EXPECT_EQ(pcm_item<uint8_t>("MultiPCM 0 v 0", "mpcm->Voices[v].relstage"), 0);

	// without the loop flag key-off silences at once
	key_on(0, 4, 0, 0x00);
	reg(0, 5, 0x00);   // loop start 2: no loop
	h.run_samples(1);
	reg(0, 4, 0x00);
	h.clear_output();
	h.run_samples(3);
	EXPECT_EQ(h.output(0, 1), (std::vector<int32_t>{ 0, 0, 0 }));

	// a release index above 15 is clamped to the shortest release
	key_on(0, 5, 0, 0x01);
	h.run_samples(1);
	reg(0, 4, 0x00);
	h.clear_output();
	h.run_samples(3);
	EXPECT_EQ(h.output(0, 1), (std::vector<int32_t>{ 0, 0, 0 }));
}

TEST_F(MultiPCM, BanksByPan)
{
	start(0x300000);
	MultiPCM_set_bank(0, 0x100000, 0x200000);
	key_on(0, 7, 0, 0x00, 0x80);   // pan 0: left bank
	key_on(1, 7, 0, 0x00, 0x70);   // pan 15: right bank
	h.run_samples(4);
	for (uint32_t k = 0; k < 4; k++)
	{
		EXPECT_EQ(h.output(0, 0)[k], (254 * rom_at(0x180000 + k)) >> 2);
		EXPECT_EQ(h.output(0, 1)[k], (254 * rom_at(0x280000 + k)) >> 2);
	}
}

TEST_F(MultiPCM, UnmappedChannelsAndShortRom)
{
	start();
	for (int ch : { 7, 15, 23, 31 })
	{
		reg(ch, 1, 1);
		reg(ch, 4, 0x80);
	}
	const uint8_t *regs = &pcm_item<uint8_t>("MultiPCM 0", "mpcm->registers[0]");
	for (int i = 0; i < 28 * 8; i++)
		ASSERT_EQ(regs[i], 0) << i;
	h.run_samples(2);
	EXPECT_EQ(h.output(0, 1), (std::vector<int32_t>{ 0, 0 }));

	key_on(8, 6, 0);   // channel 8 is voice 7; the sample runs past the ROM's end
	h.clear_output();
	h.run_samples(5);
	EXPECT_EQ(regs[7 * 8 + 1], 6);
	EXPECT_EQ(h.output(0, 1), (std::vector<int32_t>{ right(rom_at(0x1fffe)), right(rom_at(0x1ffff)), 0, 0, 0 }));
}

TEST_F(MultiPCM, StateRoundTrip)
{
	start();
	key_on(0, 1, 0x0345, 0x11, 0x30);
	key_on(9, 3, 0xf123, 0x21, 0xc0);
	h.run_samples(55);
	pcm_round_trip(h, "multipcm", 2000);
}

} // namespace
