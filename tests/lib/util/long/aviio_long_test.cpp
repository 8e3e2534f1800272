// Writes an AVI past the size of one RIFF and reads it back through its OpenDML index.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aviio.h"
#include "bitmap.h"
#include "tempdir.h"

namespace {

using bytes = std::vector<uint8_t>;

uint16_t get16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t *p) { return get16(p) | (uint32_t(get16(p + 2)) << 16); }
uint64_t get64(const uint8_t *p) { return get32(p) | (uint64_t(get32(p + 4)) << 32); }

bytes read_part(FILE *file, uint64_t offset, size_t length)
{
	bytes data(length);
	EXPECT_EQ(fseeko(file, off_t(offset), SEEK_SET), 0);
	EXPECT_EQ(fread(data.data(), 1, length, file), length);
	return data;
}

uint16_t frame_pixel(uint32_t frame, uint32_t x, uint32_t y)
{
	return uint16_t(((frame * 3 + x) & 0xff) << 8 | ((frame + y) & 0xff));
}

TEST(AviLongTest, DataPastTwoGigabytesMovesToAvixRiffs)
{
	temp_dir dir("avilong");
	std::string path = dir.file("big.avi");
	const uint32_t width = 720, height = 480, frames = 3200;   // about 2.2 GB of frames

	avi_movie_info info{};
	info.video_format = FORMAT_YUY2;
	info.video_timescale = 60;
	info.video_sampletime = 1;
	info.video_width = width;
	info.video_height = height;
	info.video_depth = 16;
	info.audio_timescale = 48000;
	info.audio_sampletime = 1;
	info.audio_channels = 2;
	info.audio_samplebits = 16;
	info.audio_samplerate = 48000;

	avi_file *file;
	ASSERT_EQ(avi_create(path.c_str(), &info, &file), AVIERR_NONE);
	bitmap *bm = bitmap_alloc(width, height, BITMAP_FORMAT_YUY16);
	std::vector<int16_t> left(36800), right(36800);
	uint32_t written = 0;
	for (uint32_t frame = 0; frame < frames; frame++)
	{
		// the corners carry the frame number
		for (uint32_t y : { 0u, height - 1 })
			for (uint32_t x : { 0u, 1u, width - 1 })
				*BITMAP_ADDR16(bm, int(y), int(x)) = frame_pixel(frame, x, y);
		ASSERT_EQ(avi_append_video_frame(file, bm), AVIERR_NONE) << frame;
		uint32_t count = (frame == 0) ? 36800 : 800;
		for (uint32_t i = 0; i < count; i++)
		{
			left[i] = int16_t(written + i);
			right[i] = int16_t(~(written + i));
		}
		ASSERT_EQ(avi_append_sound_samples(file, 0, left.data(), count), AVIERR_NONE);
		ASSERT_EQ(avi_append_sound_samples(file, 1, right.data(), count), AVIERR_NONE);
		written += count;
	}
	ASSERT_EQ(avi_close(file), AVIERR_NONE);

	// the first RIFF stays below its limit and ends with idx1; an AVIX RIFF follows
	FILE *raw = fopen(path.c_str(), "rb");
	ASSERT_NE(raw, nullptr);
	bytes head = read_part(raw, 0, 12);
	EXPECT_EQ(memcmp(&head[0], "RIFF", 4), 0);
	uint32_t riffsize = get32(&head[4]);
	EXPECT_LE(uint64_t(riffsize) + 8, 2147482623u);
	bytes riffend = read_part(raw, riffsize + 8, 12);
	EXPECT_EQ(memcmp(&riffend[0], "RIFF", 4), 0);
	EXPECT_EQ(memcmp(&riffend[8], "AVIX", 4), 0);

	// the placeholders of both streams now hold super indexes
	bytes header = read_part(raw, 0, 4096);
	int supers = 0;
	for (size_t pos = 0; pos + 8 < header.size(); pos++)
		if (memcmp(&header[pos], "indx", 4) == 0)
		{
			supers++;
			const uint8_t *indx = &header[pos + 8];
			EXPECT_EQ(get16(indx), 4);
			EXPECT_EQ(indx[3], 0);
			uint32_t entries = get32(indx + 4);
			ASSERT_GE(entries, 1u);
			bytes ix = read_part(raw, get64(indx + 24), 8);
			EXPECT_EQ(memcmp(&ix[0], "ix0", 3), 0);
		}
	EXPECT_EQ(supers, 2);
	fclose(raw);

	ASSERT_EQ(avi_open(path.c_str(), &file), AVIERR_NONE);
	const avi_movie_info *back = avi_get_movie_info(file);
	EXPECT_EQ(back->video_numsamples, frames);
	EXPECT_EQ(back->audio_numsamples, written);
	for (uint32_t frame : { 0u, 1u, 1500u, 3000u, frames - 1 })
	{
		ASSERT_EQ(avi_read_video_frame(file, frame, bm), AVIERR_NONE) << frame;
		EXPECT_EQ(*BITMAP_ADDR16(bm, 0, 1), frame_pixel(frame, 1, 0)) << frame;
		EXPECT_EQ(*BITMAP_ADDR16(bm, int(height - 1), int(width - 1)), frame_pixel(frame, width - 1, height - 1)) << frame;
	}
	EXPECT_EQ(avi_read_video_frame(file, frames, bm), AVIERR_INVALID_FRAME);
	std::vector<int16_t> out(2000);
	for (uint32_t first : { 0u, 1000000u, written - 2000 })
	{
		ASSERT_EQ(avi_read_sound_samples(file, 1, first, 2000, out.data()), AVIERR_NONE);
		for (uint32_t i = 0; i < 2000; i++)
			ASSERT_EQ(out[i], int16_t(~(first + i))) << first + i;
	}
	avi_close(file);
	bitmap_free(bm);
}

} // namespace
