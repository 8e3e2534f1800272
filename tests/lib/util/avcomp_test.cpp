#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "avcomp.h"

namespace {

struct frame_spec
{
	uint32_t meta, channels, samples, width, height;
	bool noisy_audio;
	uint16_t heightflag;
};

// A "chav" frame with a smooth picture and sine (or noise) audio.
std::vector<uint8_t> make_frame(const frame_spec &f, uint32_t seed = 1)
{
	std::mt19937 rng(seed);
	std::vector<uint8_t> frame(12 + f.meta + 2 * f.channels * f.samples + 2 * f.width * f.height);
	memcpy(frame.data(), "chav", 4);
	frame[4] = uint8_t(f.meta);
	frame[5] = uint8_t(f.channels);
	frame[6] = uint8_t(f.samples >> 8);
	frame[7] = uint8_t(f.samples);
	frame[8] = uint8_t(f.width >> 8);
	frame[9] = uint8_t(f.width);
	frame[10] = uint8_t((f.height | f.heightflag) >> 8);
	frame[11] = uint8_t(f.height);
	uint8_t *p = frame.data() + 12;
	for (uint32_t i = 0; i < f.meta; i++)
		*p++ = uint8_t(0xa0 + i);
	for (uint32_t ch = 0; ch < f.channels; ch++)
		for (uint32_t k = 0; k < f.samples; k++)
		{
			int16_t s = f.noisy_audio ? int16_t(rng()) : int16_t(8000 * sin((k + ch * 7) * 0.05));
			*p++ = uint8_t(uint16_t(s) >> 8);
			*p++ = uint8_t(s);
		}
	for (uint32_t y = 0; y < f.height; y++)
		for (uint32_t x = 0; x < f.width * 2; x++)
			*p++ = uint8_t(((x & 1) ? 128 + y : x + y * 2) + (rng() % 3));
	return frame;
}

struct state_holder
{
	avcomp_state *state;
	state_holder(int w, int h, int c) : state(avcomp_create(w, h, c)) {}
	~state_holder() { avcomp_destroy(state); }
};

std::vector<uint8_t> encode(avcomp_state *state, const std::vector<uint8_t> &frame)
{
	std::vector<uint8_t> out(frame.size() + 1024);
	uint32_t len = 0;
	EXPECT_EQ(avcomp_encode_frame(state, frame.data(), out.data(), uint32_t(out.size()), &len), AVCOMP_ERROR_NONE);
	out.resize(len);
	return out;
}

TEST(AvCompTest, FramesRoundTripLosslessly)
{
	const frame_spec cases[] = {
		{ 4, 2, 735, 64, 24, false, 0 },
		{ 0, 2, 735, 64, 24, true, 0 },     // noisy audio is stored raw
		{ 0, 0, 0, 32, 8, false, 0x8000 },  // no audio; the height flag survives
		{ 8, 1, 100, 0, 0, false, 0 },      // audio only
		{ 0, 1, 50, 31, 3, false, 0 },      // odd width: a half group ends each row
	};
	state_holder st(64, 24, 2);
	for (const frame_spec &f : cases)
	{
		std::vector<uint8_t> frame = make_frame(f);
		std::vector<uint8_t> coded = encode(st.state, frame);
		std::vector<uint8_t> decoded(frame.size(), 0xee);
		ASSERT_EQ(avcomp_decode_frame(st.state, coded.data(), uint32_t(coded.size()), decoded.data()), AVCOMP_ERROR_NONE);
		EXPECT_TRUE(decoded == frame) << f.width << "x" << f.height << " C" << f.channels;
		EXPECT_EQ(avcomp_frame_size(frame.data()), frame.size());
		EXPECT_EQ(avcomp_decoded_size(coded.data()), frame.size());
		if (f.channels == 0)
		{
			EXPECT_EQ(coded[8], 0);
			EXPECT_EQ(coded[9 + f.meta], 0x80) << "video starts right after the metadata";
		}
		if (f.noisy_audio)
		{
			EXPECT_EQ(coded[8], 0) << "raw audio";
		}
	}
}

TEST(AvCompTest, DecodeMaskAndByteOrderSwaps)
{
	frame_spec f = { 2, 2, 200, 16, 4, false, 0 };
	std::vector<uint8_t> frame = make_frame(f);
	state_holder st(16, 4, 2);
	std::vector<uint8_t> coded = encode(st.state, frame);
	const size_t audio = 12 + 2, video = audio + 2 * 2 * 200;

	// video and channel 0 skipped: their bytes stay as they were
	std::vector<uint8_t> out(frame.size(), 0xee);
	avcomp_set_decode_config(st.state, AVCOMP_DECODE_META | AVCOMP_DECODE_AUDIO(1), nullptr, 0, 0, 0);
	ASSERT_EQ(avcomp_decode_frame(st.state, coded.data(), uint32_t(coded.size()), out.data()), AVCOMP_ERROR_NONE);
	for (size_t i = audio; i < audio + 400; i++)
		ASSERT_EQ(out[i], 0xee);
	EXPECT_TRUE(std::equal(out.begin() + audio + 400, out.begin() + video, frame.begin() + audio + 400));
	for (size_t i = video; i < out.size(); i++)
		ASSERT_EQ(out[i], 0xee);

	// little-endian samples, and video into a caller's buffer with its own pitch and swap
	std::vector<uint8_t> picture(4 * 100, 0);
	avcomp_set_decode_config(st.state, ~0u, picture.data(), 100, 1, 1);
	ASSERT_EQ(avcomp_decode_frame(st.state, coded.data(), uint32_t(coded.size()), out.data()), AVCOMP_ERROR_NONE);
	for (size_t i = audio; i < video; i += 2)
	{
		ASSERT_EQ(out[i], frame[i + 1]);
		ASSERT_EQ(out[i + 1], frame[i]);
	}
	for (uint32_t y = 0; y < 4; y++)
		for (uint32_t x = 0; x < 32; x++)
			ASSERT_EQ(picture[y * 100 + (x ^ 1)], frame[video + y * 32 + x]);
}

TEST(AvCompTest, BadFramesAreRefused)
{
	state_holder st(16, 4, 1);
	frame_spec f = { 0, 1, 400, 16, 4, false, 0 };
	std::vector<uint8_t> frame = make_frame(f);
	std::vector<uint8_t> coded = encode(st.state, frame);
	std::vector<uint8_t> out(frame.size() * 2);

	EXPECT_EQ(avcomp_decode_frame(st.state, coded.data(), 7, out.data()), AVCOMP_ERROR_INVALID_DATA);
	// a frame that ends right after its audio has no video marker
	const uint32_t audioend = 9 + 2 + coded[8] + ((coded[9] << 8) | coded[10]);
	EXPECT_EQ(avcomp_decode_frame(st.state, coded.data(), audioend, out.data()), AVCOMP_ERROR_INVALID_DATA);
	std::vector<uint8_t> nomarker = coded;
	nomarker[audioend] = 0;
	EXPECT_EQ(avcomp_decode_frame(st.state, nomarker.data(), uint32_t(nomarker.size()), out.data()), AVCOMP_ERROR_INVALID_DATA);
	// sizes that claim more audio than the frame holds
	ASSERT_NE(coded[8], 0) << "Huffman-coded audio";
	std::vector<uint8_t> longaudio = coded;
	longaudio[9] = 0xff;
	EXPECT_EQ(avcomp_decode_frame(st.state, longaudio.data(), uint32_t(longaudio.size()), out.data()), AVCOMP_ERROR_INVALID_DATA);

	uint32_t len = 0;
	state_holder small(8, 4, 0);
	EXPECT_EQ(avcomp_encode_frame(small.state, frame.data(), out.data(), uint32_t(out.size()), &len), AVCOMP_ERROR_VIDEO_TOO_LARGE);
	state_holder mono(16, 4, 0);
	EXPECT_EQ(avcomp_encode_frame(mono.state, frame.data(), out.data(), uint32_t(out.size()), &len), AVCOMP_ERROR_AUDIO_TOO_LARGE);
	EXPECT_EQ(avcomp_decode_frame(small.state, coded.data(), uint32_t(coded.size()), out.data()), AVCOMP_ERROR_VIDEO_TOO_LARGE);
	std::vector<uint8_t> unsigned_frame = frame;
	unsigned_frame[0] = 'x';
	EXPECT_EQ(avcomp_encode_frame(st.state, unsigned_frame.data(), out.data(), uint32_t(out.size()), &len), AVCOMP_ERROR_INVALID_DATA);
	// a destination too small for the coded frame
	EXPECT_EQ(avcomp_encode_frame(st.state, make_frame(f).data(), out.data(), 20, &len), AVCOMP_ERROR_COMPRESSION_ERROR);
}

} // namespace
