// CD audio: a CD image written here with one audio track; a second of audio plays
// 44,100 frames and then ends, samples are big-endian, cached frames play before a new
// position, failed sector reads are silent, pause, stop, lookups and state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cdrom.h"
#include "chd.h"
#include "sndintrf.h"
#include "sound/cdda.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr uint32_t SECTORS = 80;

// The left sample of frame f of sector s; the right one is its negative.
int16_t left_of(uint32_t s, uint32_t f) { return int16_t(((s * 588 + f) * 7) & 0x7fff); }

class CDDA : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string path = dir.file("audio.chd");
		ASSERT_EQ(chd_create(path.c_str(), uint64_t(SECTORS) * CD_FRAME_SIZE, CD_FRAME_SIZE, CHD_CODEC_NONE, nullptr), CHD_ERROR_NONE);
		chd_file *writer = nullptr;
		ASSERT_EQ(chd_open(path.c_str(), CHD_OPEN_READWRITE, nullptr, &writer), CHD_ERROR_NONE);
		char meta[256];
		snprintf(meta, sizeof(meta), CDROM_TRACK_METADATA_FORMAT, 1, "AUDIO", "NONE", int(SECTORS));
		ASSERT_EQ(chd_set_metadata(writer, CDROM_TRACK_METADATA_TAG, 0, meta, uint32_t(strlen(meta) + 1)), CHD_ERROR_NONE);
		std::vector<uint8_t> frame(CD_FRAME_SIZE, 0);
		for (uint32_t s = 0; s < SECTORS; s++)
		{
			for (uint32_t f = 0; f < 588; f++)
			{
				const int16_t l = left_of(s, f), r = int16_t(-l);
				frame[f * 4 + 0] = uint8_t(uint16_t(l) >> 8);
				frame[f * 4 + 1] = uint8_t(l);
				frame[f * 4 + 2] = uint8_t(uint16_t(r) >> 8);
				frame[f * 4 + 3] = uint8_t(r);
			}
			ASSERT_EQ(chd_write_hunk(writer, s, frame.data()), CHD_ERROR_NONE);
		}
		chd_close(writer);
		ASSERT_EQ(chd_open(path.c_str(), CHD_OPEN_READ, nullptr, &chd), CHD_ERROR_NONE);
		cd = cdrom_open(chd);
		ASSERT_NE(cd, nullptr);

		h.add_chip(SOUND_CDDA, 0);
		h.add_chip(SOUND_CDDA, 0);
		h.start();
	}
	void TearDown() override
	{
		h.stop();
		cdrom_close(cd);
		chd_close(chd);
	}

	temp_dir dir{ "cdda" };
	chd_file *chd = nullptr;
	cdrom_file *cd = nullptr;
	sound_harness h;
};

TEST_F(CDDA, OneSecondPlaysThenEnds)
{
	EXPECT_EQ(h.sample_rate(0), 44100);
	EXPECT_EQ(cdda_num_from_cdrom(cd), -1);
	cdda_set_cdrom(1, cd);
	EXPECT_EQ(cdda_num_from_cdrom(cd), 1);

	cdda_start_audio(1, 0, 75);
	EXPECT_EQ(cdda_audio_active(1), 1);
	h.run_samples(44100 + 100, 1);
	const std::vector<int32_t> &left = h.output(1, 0), &right = h.output(1, 1);
	for (uint32_t i = 0; i < 44100; i += 97)
	{
		ASSERT_EQ(left[i], left_of(i / 588, i % 588)) << i;
		ASSERT_EQ(right[i], -left_of(i / 588, i % 588)) << i;
	}
	EXPECT_EQ(left[44099], left_of(74, 587));
	EXPECT_EQ(distinct_values(left, 44100), (std::vector<int32_t>{ 0 }));
	EXPECT_EQ(cdda_audio_active(1), 0);
	EXPECT_EQ(cdda_audio_ended(1), 1);
	EXPECT_EQ(cdda_get_audio_lba(1), 75u);
	// chip 0 has no image: silent
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(CDDA, BigEndianSamples)
{
	cdda_set_cdrom(0, cd);
	cdda_start_audio(0, 1, 1);
	h.run_samples(3);
	// sector 1, frame 1: (589 * 7) & 0x7fff = 0x101B, stored as 0x10, 0x1B
	EXPECT_EQ(h.output(0, 0)[1], 0x101b);
}

TEST_F(CDDA, CachedFramesFirstAndFailedReadsAreSilent)
{
	cdda_set_cdrom(0, cd);
	cdda_start_audio(0, 72, 8);
	h.run_samples(588 * 3);
	// three sectors played, one still cached; the new start plays it first
	cdda_start_audio(0, 78, 6);
	h.clear_output();
	h.run_samples(588 * 6);
	const std::vector<int32_t> &left = h.output(0, 0);
	EXPECT_EQ(left[0], left_of(75, 0));
	EXPECT_EQ(left[588], left_of(78, 0));
	EXPECT_EQ(left[588 * 2 + 5], left_of(79, 5));
	// sectors 80-83 lie past the disc: silence, not the cache's old sectors
	EXPECT_EQ(distinct_values(left, 588 * 3, 588 * 6), (std::vector<int32_t>{ 0 }));
	EXPECT_EQ(cdda_audio_ended(0), 0);
	h.run_samples(588 * 2);
	EXPECT_EQ(cdda_audio_ended(0), 1);
}

TEST_F(CDDA, PauseAndStop)
{
	cdda_set_cdrom(0, cd);
	cdda_start_audio(0, 0, 10);
	h.run_samples(100);
	cdda_pause_audio(0, 1);
	EXPECT_EQ(cdda_audio_paused(0), 1);
	h.run_samples(100);
	EXPECT_EQ(distinct_values(h.output(0, 0), 100, 200), (std::vector<int32_t>{ 0 }));
	cdda_pause_audio(0, 0);
	h.run_samples(1);
	EXPECT_EQ(h.output(0, 0)[200], left_of(0, 100));
	cdda_stop_audio(0);
	EXPECT_EQ(cdda_audio_ended(0), 1);
	EXPECT_EQ(cdda_audio_active(0), 0);
}

TEST_F(CDDA, StateRoundTripAndCacheBounds)
{
	temp_dir states("cdda-state");
	cdda_set_cdrom(0, cd);
	cdda_start_audio(0, 3, 40);
	h.run_samples(1000);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(states.file("c.sta")));
	h.clear_output();
	h.run_samples(5000);
	const std::vector<int32_t> first = h.output(0, 0);
	ASSERT_TRUE(h.load_state(states.file("c.sta")));
	h.clear_output();
	h.run_samples(5000);
	EXPECT_EQ(h.output(0, 0), first);

	*static_cast<uint32_t *>(saved_item_data("CDDA", 0, "info->audio_bptr")) = 0x7ffffff0;
	*static_cast<uint32_t *>(saved_item_data("CDDA", 0, "info->audio_samples")) = 5000;
	ASSERT_TRUE(h.save_state(states.file("bad.sta")));
	ASSERT_TRUE(h.load_state(states.file("bad.sta")));
	EXPECT_EQ(*static_cast<uint32_t *>(saved_item_data("CDDA", 0, "info->audio_bptr")), 0u);
	EXPECT_EQ(*static_cast<uint32_t *>(saved_item_data("CDDA", 0, "info->audio_samples")), 0u);
	h.run_samples(5000);
}

} // namespace
