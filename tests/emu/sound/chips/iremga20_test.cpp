// Irem GA20: rates, volumes, the early stop before the end address, restarts, masked
// writes, ROM bounds, register reads, reset and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/iremga20.h"

namespace {

class GA20 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		rom.resize(0x2000);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t(i * 37 + (i >> 7));
		pcm_region(h, REGION_SOUND1, rom);
		h.add_chip(SOUND_IREMGA20, 4 * 8000, &intf);
		h.start();
	}
	void w(int offset, int data) { IremGA20_w(offs_t(offset), uint16_t(data), 0); }
	// channel c from start to end (byte addresses, multiples of 16) at a rate and volume value
	void play(int c, uint32_t start, uint32_t end, int rate, int volume)
	{
		const int b = c * 8;
		w(b + 0, int((start >> 4) & 0xff)); w(b + 1, int(start >> 12));
		w(b + 2, int((end >> 4) & 0xff)); w(b + 3, int(end >> 12));
		w(b + 4, rate); w(b + 5, volume); w(b + 6, 1);
	}
	uint32_t &field(int c, const char *name)
	{
		char module[20];
		snprintf(module, sizeof(module), "irem_ga20.ch%d", c);
		return pcm_item<uint32_t>(module, name);
	}
	std::vector<uint8_t> rom;
	iremga20_interface intf{ REGION_SOUND1 };
	sound_harness h;
};

TEST_F(GA20, RateVolumeAndEarlyStop)
{
	EXPECT_EQ(h.sample_rate(0), 8000);
	play(0, 0x100, 0x200, 0xff, 0xff);
	EXPECT_EQ(field(0, "chip->channel[i].volume"), 246u);
	EXPECT_EQ(field(0, "chip->channel[i].rate"), 0x1000000u);
	h.run_samples(0x100);
	// one byte per sample, stopping 0x20 bytes before the end
	for (size_t k = 0; k < 0x100; k++)
		ASSERT_EQ(h.output(0, 0)[k], k < 0xe0 ? (246 * (rom[0x100 + k] - 0x80)) >> 2 : 0) << k;
	EXPECT_EQ(h.output(0, 1), h.output(0, 0));
	EXPECT_EQ(IremGA20_r(7, 0), 0);
	// value 0: one byte every 256 samples; volume 0 silent
	play(1, 0x100, 0x1000, 0x00, 0x40);
	h.clear_output();
	h.run_samples(600);
	EXPECT_EQ(h.output(0, 0)[255], h.output(0, 0)[0]);
	EXPECT_NE(h.output(0, 0)[256], h.output(0, 0)[0]);
	EXPECT_EQ(IremGA20_r(15, 0), 1);
	w(13, 0);
	h.clear_output();
	h.run_samples(10);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(GA20, RestartMaskedWritesAndReads)
{
	play(0, 0x100, 0x1000, 0xff, 0x20);
	h.run_samples(50);
	EXPECT_EQ(field(0, "chip->channel[i].pos"), 0x100u + 50);
	w(6, 1);
	EXPECT_EQ(field(0, "chip->channel[i].pos"), 0x100u);
	IremGA20_w(5, 0x00ff, 0x00ff);   // low byte masked out: not even stored
	EXPECT_EQ((&pcm_item<uint16_t>("irem_ga20", "chip->regs"))[5], 0x20);
	EXPECT_EQ(IremGA20_r(9, 0), 0);
	EXPECT_NE(h.tm.log.find("GA20: read unk. register 9, channel 1"), std::string::npos);
	h.reset_chips();
	EXPECT_EQ(field(0, "chip->channel[i].play"), 0u);
	EXPECT_EQ((&pcm_item<uint16_t>("irem_ga20", "chip->regs"))[5], 0x20);
}

TEST_F(GA20, GuestValuesStayInBounds)
{
	w(4, 0x100);                      // a rate word whose low byte is 0
	EXPECT_EQ(field(0, "chip->channel[i].rate"), 0x10000u);
	play(1, 0x000, 0x010, 0xff, 0xff);   // end below 0x20: stops at once
	h.run_samples(4);
	EXPECT_EQ(field(1, "chip->channel[i].play"), 0u);
	play(2, 0x1ff0, 0xff000, 0xff, 0xff);   // runs past the 8 KB ROM
	h.clear_output();
	h.run_samples(64);
	EXPECT_EQ(h.output(0, 0)[15], (246 * (rom[0x1fff] - 0x80)) >> 2);
	EXPECT_EQ(distinct_values(h.output(0, 0), 16), (std::vector<int32_t>{ 0 }));
	EXPECT_EQ(field(2, "chip->channel[i].play"), 1u);
}

TEST_F(GA20, State)
{
	play(0, 0x100, 0x1800, 0xf0, 0x80);
	play(3, 0x400, 0x1f00, 0xc0, 0x30);
	pcm_round_trip(h, "ga20", 2000);
}

} // namespace
