// Gaelco GAE1 and CG1V: register scripts against the first samples from a made-up ROM
// (backwards play from end + length, mono and stereo, banks, volumes, the two-chunk
// loop, triggers and stops), the volume table, a short ROM and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/gaelco.h"
#include "state.h"
#include "streams.h"

namespace {

class Gaelco : public ::testing::Test
{
protected:
	void start(int type = SOUND_GAELCO_GAE1, size_t rom_size = 0x40000)
	{
		rom.resize(rom_size);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t((i * 13) ^ (i >> 6));
		pcm_region(h, REGION_SOUND1, rom);
		ram.assign(0x40, 0);
		gaelco_sound_ram = ram.data();
		h.add_chip(type, 0, &intf);
		h.start();
		// the board keeps its register RAM in its state
		state_save_register_memory("test_gaelco_ram", 0, "ram", ram.data(), 2, uint32_t(ram.size()));
	}
	void w(int offset, int data, int mask = 0) { gaelcosnd_w(offs_t(offset), uint16_t(data), uint16_t(mask)); }
	void chunk(int c, int n, int vol_l, int vol_r, int type, int bank, int end, int length)
	{
		const int r = 8 * c + 4 * n;
		w(r + 1, (vol_l << 12) | (vol_r << 8) | (type << 4) | bank);
		w(r + 2, end >> 8);
		w(r + 3, length);
	}
	static int16_t vol(int v, uint8_t k) { return int16_t((v * (k - 128) * 256) / 15); }
	std::vector<uint8_t> rom;
	std::vector<uint16_t> ram;
	gaelcosnd_interface intf{ REGION_SOUND1, { 0, 0x10000, 0x20000, 0x30000 } };
	sound_harness h;
};

struct script
{
	const char *what;
	int type, bank, end, length, loop_length;
	std::vector<int> left, right;   // ROM addresses heard; -1 silence
};

class GaelcoScripts : public Gaelco, public ::testing::WithParamInterface<script> {};

TEST_P(GaelcoScripts, FirstSamples)
{
	const script &t = GetParam();
	start();
	if (t.loop_length)
	{
		chunk(2, 1, 15, 9, t.type, 0, 0x2000, t.loop_length);   // chunk 1 first: its length write sets the loop after the trigger
	}
	chunk(2, 0, 15, 9, t.type, t.bank, t.end, t.length);
	if (t.loop_length)
		w(8 * 2 + 7, t.loop_length);
	h.run_samples(int64_t(t.left.size()));
	for (size_t k = 0; k < t.left.size(); k++)
	{
		const int l = t.left[k], r = t.right[k];
		EXPECT_EQ(h.output(0, 0)[k], l < 0 ? 0 : vol(15, rom[size_t(l)])) << t.what << " sample " << k;
		EXPECT_EQ(h.output(0, 1)[k], r < 0 ? 0 : vol(9, rom[size_t(r)])) << t.what << " sample " << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, GaelcoScripts, ::testing::Values(
	script{ "mono plays backwards from end + length", 8, 1, 0x0300, 4, 0,
		{ 0x10304, 0x10303, 0x10302, 0x10301, -1 }, { 0x10304, 0x10303, 0x10302, 0x10301, -1 } },
	script{ "stereo interleaves, an odd last byte left only", 12, 2, 0x0100, 5, 0,
		{ 0x20105, 0x20103, 0x20101, -1 }, { 0x20104, 0x20102, -1, -1 } },
	script{ "loop moves to the other chunk, then stops at a spent length", 8, 3, 0x0500, 2, 3,
		{ 0x30502, 0x30501, 0x2003, 0x2002, 0x2001, -1 }, { 0x30502, 0x30501, 0x2003, 0x2002, 0x2001, -1 } }));

TEST_F(Gaelco, TriggersStopsAndTypes)
{
	start(SOUND_GAELCO_CG1V);
	chunk(0, 0, 15, 15, 8, 0, 0x1000, 0);   // length 0 does not start
	h.run_samples(2);
	EXPECT_EQ(pcm_item<int>("gaelco_cg1v", "chip->channel[c].active", 0), 0);
	chunk(0, 0, 15, 15, 8, 0, 0x1000, 100);
	h.run_samples(10);
	w(3, 100);                               // a second trigger does not restart
	EXPECT_EQ(ram[3], 100);
	h.run_samples(1);
	EXPECT_EQ(ram[3], 99);
	w(3, 0);                                 // length 0 stops it
	EXPECT_EQ(pcm_item<int>("gaelco_cg1v", "chip->channel[c].active", 0), 0);
	chunk(1, 0, 15, 15, 5, 0, 0x1000, 100); // an unknown type stops at once
	h.clear_output();
	h.run_samples(2);
	EXPECT_EQ(pcm_item<int>("gaelco_cg1v", "chip->channel[c].active", 1), 0);
	EXPECT_EQ(h.output(0, 0)[0], 0);
	EXPECT_EQ(gaelcosnd_r(9, 0), ram[9]);
	w(9, 0xabcd, 0xff00);
	EXPECT_EQ(ram[9] & 0xff, 0xcd);
}

TEST_F(Gaelco, VolumeTableEnds)
{
	EXPECT_EQ(vol(15, 0x80), 0);
	EXPECT_EQ(vol(15, 0x00), -32768);
	start();
	uint8_t *region = memory_region_base(REGION_SOUND1);
	region[0x1001] = 0x00;
	region[0x1002] = 0xff;
	for (int c = 0; c < 3; c++)
		chunk(c, 0, 15, 15, 8, 0, 0x1000, 2);
	h.run_samples(2);
	EXPECT_EQ(h.output(0, 0)[0], vol(15, 0xff) * 3 > 32767 ? 32767 : vol(15, 0xff) * 3);   // clamped sum
	EXPECT_EQ(h.output(0, 0)[1], -32768);
}

TEST_F(Gaelco, ShortRomReadsSilence)
{
	start(SOUND_GAELCO_GAE1, 0x1000);
	chunk(0, 0, 15, 15, 8, 3, 0xff00, 0xffff);
	h.run_samples(20);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
	EXPECT_EQ(measure_range(h.output(0, 0)).min, 0);
}

TEST_F(Gaelco, StateRoundTrip)
{
	start();
	chunk(0, 0, 12, 3, 8, 1, 0x4000, 0x3000);
	chunk(4, 0, 5, 14, 12, 2, 0x0800, 0x2001);
	h.run_samples(100);
	pcm_round_trip(h, "gaelco", 3000);
}

}  // namespace
