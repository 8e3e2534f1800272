// Q-Sound: command scripts against the first samples from a made-up ROM (pitch, loops,
// one-shots, bank commands, ROM wrap), the pan law, volume rewrites and state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/qsound.h"
#include "streams.h"

namespace {

class QSound : public ::testing::Test
{
protected:
	void start(size_t rom_size = 0x30000)
	{
		rom.resize(rom_size);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t((i * 97) ^ (i >> 7));
		pcm_region(h, REGION_SOUND1, rom);
		h.add_chip(SOUND_QSOUND, 166 * 24000, &intf);
		h.start();
	}
	void cmd(int command, int value)
	{
		qsound_data_h_w(0, uint8_t(value >> 8));
		qsound_data_l_w(0, uint8_t(value));
		qsound_cmd_w(0, uint8_t(command));
	}
	// Channel n: its bank comes from the bank command of channel n - 1.
	void channel(int n, int bank, int address, int pitch, int loop, int end, int pan, int vol)
	{
		cmd(((n + 15) & 15) << 3, bank);
		cmd(n * 8 + 1, address);
		cmd(n * 8 + 2, pitch);
		cmd(n * 8 + 4, loop);
		cmd(n * 8 + 5, end);
		cmd(0x80 + n, pan);
		cmd(n * 8 + 6, vol);
	}
	static int pan(int i) { return int(std::sqrt(double(i)) * 45.25483399593904); }
	std::vector<uint8_t> rom;
	qsound_interface intf{ REGION_SOUND1 };
	sound_harness h;
};

struct script
{
	const char *what;
	int n, bank, address, pitch, loop, end;
	std::vector<int> addresses;   // the ROM byte heard at each sample; -1 silence
};

class QSoundScripts : public QSound, public ::testing::WithParamInterface<script> {};

TEST_P(QSoundScripts, FirstSamples)
{
	const script &t = GetParam();
	start();
	channel(t.n, t.bank, t.address, t.pitch, t.loop, t.end, 0x20, 0x100);
	h.run_samples(int64_t(t.addresses.size()));
	const int level = (0x100 * 181) >> 8;
	for (size_t k = 0; k < t.addresses.size(); k++)
	{
		const int a = t.addresses[k];
		const int s = a < 0 ? 0 : int8_t(rom[size_t(a) % rom.size()]);
		ASSERT_EQ(h.output(0, 0)[k], (s * level) >> 6) << t.what << " sample " << k;
		ASSERT_EQ(h.output(0, 1)[k], (s * level) >> 6) << t.what << " sample " << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, QSoundScripts, ::testing::Values(
	script{ "one byte per sample after a silent first", 3, 1, 0x100, 0x1000, 0, 0x8000, { -1, 0x10101, 0x10102, 0x10103 } },
	script{ "half speed", 3, 1, 0x100, 0x0800, 0, 0x8000, { -1, -1, 0x10101, 0x10101, 0x10102 } },
	script{ "double speed", 3, 1, 0x100, 0x2000, 0, 0x8000, { -1, 0x10102, 0x10104 } },
	script{ "one-shot stops at the end", 3, 0, 0x100, 0x1000, 0, 0x103, { -1, 0x101, 0x102, -1, -1 } },
	script{ "loop goes back by its length", 3, 0, 0x100, 0x1000, 2, 0x103, { -1, 0x101, 0x102, 0x101, 0x102, 0x101 } },
	script{ "the last channel's bank command sets channel 0", 0, 2, 0x10, 0x1000, 0, 0x8000, { -1, 0x20011, 0x20012 } },
	script{ "ROM reads wrap", 5, 0x7f, 0xfffd, 0x1000, 0, 0xffff, { -1, (0x7f0000 + 0xfffe) % 0x30000, -1 } }));

TEST_F(QSound, PanLaw)
{
	start();
	std::fill_n(memory_region_base(REGION_SOUND1), 0x1000, uint8_t(0x40));
	struct { int value, left, right; } cases[] = {
		{ 0x10, 256, 0 }, { 0x20, 181, 181 }, { 0x30, 0, 256 }, { 0x18, pan(24), pan(8) },
		{ 0x0f, 0, 256 },   // below 0x10: wraps to the right, limited to full right
		{ 0x50, 256, 0 } };
	for (const auto &c : cases)
	{
		h.clear_output();
		channel(1, 0, 0, 0x1000, 0x100, 0x800, c.value, 0x100);
		cmd(0x80 + 1, c.value);
		h.run_samples(3);
		EXPECT_EQ(h.output(0, 0)[2], (0x40 * ((0x100 * c.left) >> 8)) >> 6) << c.value;
		EXPECT_EQ(h.output(0, 1)[2], (0x40 * ((0x100 * c.right) >> 8)) >> 6) << c.value;
		EXPECT_EQ(pcm_item<int32_t>("QSound", "chip->channel[i].pan", 1), c.value);
	}
	EXPECT_EQ(pan(32), 256);
	EXPECT_EQ(qsound_status_r(0), 0x80);
}

TEST_F(QSound, VolumeRewriteAndKeyOff)
{
	start();
	channel(2, 0, 0x100, 0x1000, 0x80, 0x800, 0x20, 0x100);
	h.run_samples(10);
	cmd(2 * 8 + 6, 0x80);   // playing: only the volume changes
	EXPECT_EQ(pcm_item<int32_t>("QSound", "chip->channel[i].address", 2), 0x100 + 9);
	EXPECT_EQ(pcm_item<int32_t>("QSound", "chip->channel[i].vol", 2), 0x80);
	h.clear_output();
	h.run_samples(1);
	EXPECT_EQ(h.output(0, 0)[0], (int8_t(rom[0x100 + 10]) * ((0x80 * 181) >> 8)) >> 6);
	cmd(2 * 8 + 2, 0);      // pitch 0 keys off
	EXPECT_EQ(pcm_item<int32_t>("QSound", "chip->channel[i].key", 2), 0);
	cmd(2 * 8 + 6, 0x80);
	EXPECT_EQ(pcm_item<int32_t>("QSound", "chip->channel[i].key", 2), 1);
	cmd(2 * 8 + 6, 0);
	EXPECT_EQ(pcm_item<int32_t>("QSound", "chip->channel[i].key", 2), 0);
}

TEST_F(QSound, StateRoundTrip)
{
	start();
	channel(0, 1, 0x100, 0x0733, 0x300, 0x900, 0x14, 0x300);
	channel(9, 2, 0x400, 0x1234, 0x100, 0x600, 0x2c, 0x200);
	h.run_samples(200);
	pcm_round_trip(h, "qsound", 3000);
}

}  // namespace
