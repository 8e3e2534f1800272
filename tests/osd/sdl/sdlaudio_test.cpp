// Host audio output: buffer sizes, attenuation, and a generated tone captured by SDL's
// disk audio driver, compared frame by frame.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sdlaudio.h"
#include "osdepend.h"
#include "tempdir.h"

namespace {

// Waits (at most a few seconds, for loaded machines) until the player has taken all but
// the given number of bytes.
void wait_buffered_at_most(uint32_t bytes)
{
	for (int waited = 0; waited < 5000 && sdlaudio_get_stats().buffered > bytes; waited++)
		SDL_Delay(1);
}

class HostAudioTest : public testing::Test
{
protected:
	temp_dir dir{ "kivo-audio" };
	std::string capture = dir.file("capture.raw");

	void SetUp() override
	{
		setenv("SDL_AUDIODRIVER", "disk", 1);
		setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
		setenv("SDL_DISKAUDIODELAY", "2", 1);
		osd_set_master_volume(0);
	}
	void TearDown() override { sdlaudio_close(); }
};

TEST_F(HostAudioTest, BufferFollowsLatency)
{
	struct { int rate; int latency; uint32_t size; } cases[] = {
		{ 48000, 3, 57344 }, { 48000, 0, 18432 }, { 48000, -5, 18432 }, { 48000, 25, 191488 },
		{ 44100, 1, 17408 }, { 1000, 1, 1024 },
	};
	for (const auto &c : cases)
	{
		sdlaudio_open(c.rate, c.latency);
		EXPECT_EQ(sdlaudio_get_stats().buffer_size, c.size) << c.rate << " Hz, latency " << c.latency;
		sdlaudio_close();
		EXPECT_EQ(sdlaudio_get_stats().buffer_size, 0u);
	}
}

TEST_F(HostAudioTest, AttenuationIsClamped)
{
	struct { int given; int stored; } cases[] = { { 5, 0 }, { -40, -32 }, { -12, -12 }, { 0, 0 } };
	for (const auto &c : cases)
	{
		osd_set_master_volume(c.given);
		EXPECT_EQ(sdlaudio_get_stats().attenuation, c.stored);
	}
}

// A stereo tone whose frames are never silent and whose channels differ.
std::vector<int16_t> tone(int frames)
{
	std::vector<int16_t> samples;
	for (int i = 0; i < frames; i++)
	{
		samples.push_back(int16_t((i * 37) % 20000 + 1));
		samples.push_back(int16_t(-((i * 11) % 15000) - 1));
	}
	return samples;
}

class HostAudioRateTest : public HostAudioTest, public testing::WithParamInterface<int> {};

TEST_P(HostAudioRateTest, DiskCaptureEqualsTheTone)
{
	int rate = GetParam();
	int per_update = rate / 50;
	int updates = 60;
	std::vector<int16_t> sent = tone(per_update * updates);
	uint32_t overflows = sdlaudio_get_stats().overflows;
	uint32_t underflows = sdlaudio_get_stats().underflows;

	sdlaudio_open(rate, 2);
	ASSERT_TRUE(sdlaudio_get_stats().device_open) << SDL_GetError();
	uint32_t size = sdlaudio_get_stats().buffer_size;
	uint32_t bytes = uint32_t(per_update) * 4;
	for (int u = 0; u < updates; u++)
	{
		// like a throttled emulation, the writer never gets a buffer ahead of the player
		wait_buffered_at_most(size - 2 * bytes);
		osd_update_audio_stream(&sent[size_t(u) * per_update * 2], per_update);
		// halfway the emulation stalls: the player drains the buffer and overtakes
		if (u == updates / 2)
			wait_buffered_at_most(2047);
	}
	wait_buffered_at_most(2047);
	EXPECT_EQ(sdlaudio_get_stats().overflows, overflows) << "no update was dropped";
	EXPECT_GT(sdlaudio_get_stats().underflows, underflows) << "the player overtook the writer during the stall";
	sdlaudio_close();

	std::vector<uint8_t> raw;
	ASSERT_TRUE(read_file(capture, raw));
	ASSERT_EQ(raw.size() % 4, 0u);
	// silence (before the start and in underflow gaps) is left out; the rest is the tone
	std::vector<int16_t> heard;
	const int16_t *frames = reinterpret_cast<const int16_t *>(raw.data());
	for (size_t i = 0; i + 1 < raw.size() / 2; i += 2)
		if (frames[i] != 0 || frames[i + 1] != 0)
		{
			heard.push_back(frames[i]);
			heard.push_back(frames[i + 1]);
		}
	ASSERT_GE(heard.size(), sent.size() - 512 * 2) << "all but the last partial device buffer played";
	ASSERT_LE(heard.size(), sent.size());
	for (size_t i = 0; i < heard.size(); i++)
		ASSERT_EQ(heard[i], sent[i]) << "sample " << i << (i % 2 ? " (right)" : " (left)");
}

INSTANTIATE_TEST_SUITE_P(Rates, HostAudioRateTest, testing::Values(22050, 44100, 48000));

TEST_F(HostAudioTest, AttenuationScalesTheStoredSamples)
{
	sdlaudio_open(22050, 2);
	osd_set_master_volume(-32);
	std::vector<int16_t> sent(441 * 2 * 30);
	for (size_t i = 0; i < sent.size(); i++)
		sent[i] = (i % 2) ? -12800 : 12800;
	for (int u = 0; u < 30; u++)
	{
		wait_buffered_at_most(sdlaudio_get_stats().buffer_size - 2 * 441 * 4);
		osd_update_audio_stream(&sent[size_t(u) * 441 * 2], 441);
	}
	wait_buffered_at_most(2047);
	sdlaudio_close();
	std::vector<uint8_t> raw;
	ASSERT_TRUE(read_file(capture, raw));
	const int16_t *samples = reinterpret_cast<const int16_t *>(raw.data());
	int seen = 0;
	for (size_t i = 0; i < raw.size() / 2; i++)
		if (samples[i] != 0)
		{
			// -32 dB: factor 3 of 128
			ASSERT_EQ(samples[i], (i % 2) ? -300 : 300);
			seen++;
		}
	EXPECT_GT(seen, 441 * 2 * 20);
}

} // namespace
