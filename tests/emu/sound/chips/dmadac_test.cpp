// DMA-driven DAC: stereo blocks split over two channels, running dry, a full ring,
// disabled channels, positions wrapping past 32767, volume, rates and state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sndintrf.h"
#include "sound/dmadac.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

uint32_t item(int chip, const char *name)
{
	return *static_cast<uint32_t *>(saved_item_data("dmadac", chip, name));
}

class DMADAC : public ::testing::Test
{
protected:
	void SetUp() override
	{
		h.add_chip(SOUND_DMADAC, 0);
		h.add_chip(SOUND_DMADAC, 0);
		h.start();
		dmadac_enable(0, 2, 1);
	}
	sound_harness h;
};

TEST_F(DMADAC, StereoBlockLandsOnBothChannels)
{
	EXPECT_EQ(h.sample_rate(0), 44100);
	const int16_t block[8] = { 100, -100, 200, -200, 300, -300, 400, -400 };
	dmadac_transfer(0, 2, 1, 2, 4, block);
	h.run_samples(6);
	EXPECT_EQ(h.output(0), (std::vector<int32_t>{ 100, 200, 300, 400, 0, 0 }));
	EXPECT_EQ(h.output(1), (std::vector<int32_t>{ -100, -200, -300, -400, 0, 0 }));
	// playback resumes with the next block
	dmadac_transfer(0, 1, 1, 2, 1, block);
	h.run_samples(2);
	EXPECT_EQ(h.output(0).back(), 0);
	EXPECT_EQ(h.output(0)[6], 100);
	EXPECT_EQ(h.tm.log.find("short"), std::string::npos);
}

TEST_F(DMADAC, FullRingLogsTheShortFramesAndWraps)
{
	std::vector<int16_t> data(40000);
	for (size_t i = 0; i < data.size(); i++)
		data[i] = int16_t(i & 0x7fff);
	dmadac_transfer(0, 1, 0, 1, 40000, data.data());
	EXPECT_NE(h.tm.log.find("dmadac_transfer: buffer overrun (short 7233 frames)"), std::string::npos);
	EXPECT_EQ(item(0, "info->bufin"), 32767u);
	h.tm.log.clear();
	dmadac_transfer(0, 1, 0, 1, 5, data.data());
	EXPECT_NE(h.tm.log.find("(short 5 frames)"), std::string::npos);
	h.tm.log.clear();
	dmadac_transfer(0, 1, 0, 1, 0, data.data());
	EXPECT_TRUE(h.tm.log.empty());

	// drain 30000, refill across the wrap, and read back in order
	h.run_samples(30000);
	EXPECT_EQ(h.output(0)[29999], 29999);
	dmadac_transfer(0, 1, 0, 1, 30000, data.data() + 1000);
	EXPECT_EQ(item(0, "info->bufin"), (32767u + 30000u) & 0x7fff);
	h.clear_output();
	h.run_samples(2767 + 30000 + 1);
	const std::vector<int32_t> &out = h.output(0);
	EXPECT_EQ(out[2766], 32766);
	EXPECT_EQ(out[2767], 1000);
	EXPECT_EQ(out[2767 + 29999], int16_t((1000 + 29999) & 0x7fff));
	EXPECT_EQ(out.back(), 0);
}

TEST_F(DMADAC, DisabledChannelIgnoresTransfersAndEmpties)
{
	const int16_t block[4] = { 5, 6, 7, 8 };
	dmadac_transfer(0, 1, 0, 1, 4, block);
	dmadac_enable(0, 1, 0);
	EXPECT_EQ(item(0, "info->bufin"), 0u);
	EXPECT_EQ(item(0, "info->bufout"), 0u);
	dmadac_transfer(0, 1, 0, 1, 4, block);
	EXPECT_EQ(item(0, "info->bufin"), 0u);
	EXPECT_TRUE(h.tm.log.empty());
	h.run_samples(4);
	EXPECT_EQ(distinct_values(h.output(0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(DMADAC, VolumeAndFrequency)
{
	const int16_t block[2] = { 1000, -1001 };
	dmadac_set_volume(0, 1, 128);
	dmadac_transfer(0, 1, 0, 1, 2, block);
	h.run_samples(2);
	EXPECT_EQ(h.output(0), (std::vector<int32_t>{ 500, -501 }));

	dmadac_set_frequency(0, 2, 22050.7);
	h.run_until(h.next_update());
	EXPECT_EQ(h.sample_rate(0), 22050);
	EXPECT_EQ(h.sample_rate(1), 22050);
	dmadac_set_frequency(0, 1, std::nan(""));
	dmadac_set_frequency(0, 1, 1e30);
	h.run_until(h.next_update());
	EXPECT_EQ(h.sample_rate(0), 22050);
}

TEST_F(DMADAC, StateRoundTripAndPositionsClamped)
{
	temp_dir dir("dmadac");
	EXPECT_EQ(saved_items("dmadac").size(), 12u);
	std::vector<int16_t> data(3000);
	for (size_t i = 0; i < data.size(); i++)
		data[i] = int16_t(i * 7);
	dmadac_transfer(0, 1, 0, 1, 3000, data.data());
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("d.sta")));
	h.clear_output();
	h.run_samples(3000);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("d.sta")));
	h.clear_output();
	h.run_samples(3000);
	EXPECT_EQ(h.output(0), first);

	*static_cast<uint32_t *>(saved_item_data("dmadac", 0, "info->bufin")) = 0xffff0005;
	*static_cast<uint32_t *>(saved_item_data("dmadac", 0, "info->bufout")) = 0x12345678;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_LT(item(0, "info->bufin"), 32768u);
	EXPECT_LT(item(0, "info->bufout"), 32768u);
	h.run_samples(40000);
}

} // namespace
