// K007232: ROM byte rates per pitch, end markers, key-on by read and past the ROM,
// loops with bank changes, volumes and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/k007232.h"

namespace {

int port_value = -1;
void port(int data) { port_value = data; }

class K007232 : public ::testing::Test
{
protected:
	void start(std::vector<uint8_t> data)
	{
		rom = std::move(data);
		pcm_region(h, REGION_SOUND1, rom);
		h.add_chip(SOUND_K007232, 128 * 8000, &intf);
		h.start();
	}
	static std::vector<uint8_t> ramp(size_t length, size_t marker)
	{
		std::vector<uint8_t> r(length, 0x40);
		for (size_t i = 0; i < marker; i++)
			r[i] = uint8_t((i * 7 + 1) & 0x7f);
		if (marker < length)
			r[marker] = 0x80;
		return r;
	}
	void play(int c, int pitch, uint32_t start)
	{
		const int r = c * 6;
		K007232_write_port_0_w(offs_t(r + 0), uint8_t(pitch));
		K007232_write_port_0_w(offs_t(r + 1), uint8_t(pitch >> 8));
		K007232_write_port_0_w(offs_t(r + 2), uint8_t(start));
		K007232_write_port_0_w(offs_t(r + 3), uint8_t(start >> 8));
		K007232_write_port_0_w(offs_t(r + 4), uint8_t(start >> 16));
		K007232_write_port_0_w(offs_t(r + 5), 0);
	}
	int32_t &playing(int c) { return (&pcm_item<int32_t>("K007232", "chip->playing"))[c]; }
	std::vector<uint8_t> rom;
	k007232_interface intf{ REGION_SOUND1, port };
	sound_harness h;
};

TEST_F(K007232, RomByteRatePerPitch)
{
	start(ramp(0x10000, 0xf000));
	EXPECT_EQ(h.sample_rate(0), 8000);
	temp_dir dir("k007232");
	for (int pitch : { 0x1ff, 0x100, 0x001, 0x000 })
	{
		play(0, pitch, 0x100);
		h.clear_output();
		h.run_samples(256);
		// written out and read back as a recording, then checked byte by byte
		ASSERT_TRUE(write_wav_mono16(dir.file("a.wav"), 8000, h.output(0)));
		int rate = 0, channels = 0;
		std::vector<int32_t> wav;
		ASSERT_TRUE(read_wav16(dir.file("a.wav"), &rate, &channels, wav));
		const uint32_t step = 0x20000u / uint32_t(512 - pitch);
		for (uint32_t k = 0; k < 256; k++)
		{
			const int expect = ((rom[0x100 + ((k * step) >> 12)] & 0x7f) - 0x40) * 510;
			ASSERT_EQ(h.output(0)[k], expect) << "pitch " << pitch << " sample " << k;
			ASSERT_EQ(wav[k], std::clamp(expect, -32768, 32767));
		}
		EXPECT_EQ(distinct_values(h.output(0, 1)), (std::vector<int32_t>{ 0 }));
	}
	// 0x1ff: 32 ROM bytes per output sample, i.e. clock / (4 * (512 - pitch)) bytes a second
	EXPECT_EQ(0x20000u / (512 - 0x1ff), 32u * 4096u);
}

TEST_F(K007232, SampleValuesAndEndMarker)
{
	std::vector<uint8_t> r(0x1000, 0x40);
	r[0] = 0x7f; r[1] = 0x00; r[2] = 0x40; r[3] = 0x41; r[4] = 0xc0;
	start(r);
	play(1, 0x1ff - 0x1ff + 0x1e0, 0);  // step 0x20000 / 32 = 0x1000: one byte a sample
	h.run_samples(8);
	const std::vector<int32_t> expect = { 0x3f * 510, -0x40 * 510, 0, 510, 0, 0, 0, 0 };
	EXPECT_EQ(h.output(0, 1), expect);
	EXPECT_EQ(playing(1), 0);
}

TEST_F(K007232, KeyOnByReadAndPastTheRom)
{
	start(ramp(0x800, 0x700));
	K007232_write_port_0_w(2, 0x00);
	K007232_write_port_0_w(3, 0x08);  // 0x800: the ROM's length
	K007232_write_port_0_w(5, 0);
	EXPECT_EQ(playing(0), 0);
	K007232_write_port_0_w(3, 0x01);
	EXPECT_EQ(K007232_read_port_0_r(0), 0);
	EXPECT_EQ(playing(0), 0);
	EXPECT_EQ(K007232_read_port_0_r(5), 0);
	EXPECT_EQ(playing(0), 1);
	K007232_write_port_0_w(0x0c, 0x5a);
	EXPECT_EQ(port_value, 0x5a);
}

TEST_F(K007232, LoopRestartsWithTheBankInForce)
{
	// bank 1 holds a four-byte sample, bank 2 lies past the ROM
	std::vector<uint8_t> r(0x20010, 0x40);
	r[0x20000] = 0x50; r[0x20001] = 0x60; r[0x20002] = 0x80;
	start(r);
	K007232_set_bank(0, 0, 1);
	K007232_write_port_0_w(0x0d, 2);
	play(1, 0x1e0, 0);
	h.run_samples(6);
	const std::vector<int32_t> expect = { 0x10 * 510, 0x20 * 510, 0x10 * 510, 0x20 * 510, 0x10 * 510, 0x20 * 510 };
	EXPECT_EQ(h.output(0, 1), expect);
	K007232_set_bank(0, 0, 2);
	h.run_samples(6);
	EXPECT_EQ(playing(1), 0);
	EXPECT_EQ(h.output(0, 1).back(), 0);
}

TEST_F(K007232, VolumesAndState)
{
	start(ramp(0x10000, 0xf000));
	K007232_set_volume(0, 0, 10, 20);
	play(0, 0x80, 0);
	h.run_samples(50);
	for (size_t i = 0; i < 50; i++)
		ASSERT_EQ(h.output(0, 0)[i] * 2, h.output(0, 1)[i]);
	pcm_round_trip(h, "k007232", 2000);
}

} // namespace
