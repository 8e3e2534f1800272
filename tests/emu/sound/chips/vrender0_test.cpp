// VRender0 sound: register scripts against the first samples from made-up sample
// memories (16-bit, 8-bit linear and logarithmic, clock dividers, loops, ends), the
// master enable, key-on, channel counts past 32, short memories and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/vrender0.h"
#include "streams.h"

namespace {

int32_t log_value(uint8_t u)
{
	const int e = 7 - (u >> 5), m = u & 15;
	const bool s = u & 16;
	if (e >= 1)
		return s ? (1 << (e + 7)) + m * (1 << (e + 3)) : -(1 << (e + 8)) + m * (1 << (e + 3));
	return s ? -128 + 8 * m : 8 * m;
}

class VRender0 : public ::testing::Test
{
protected:
	void start(size_t words = 0x10000)
	{
		texture.resize(words);
		frame.resize(words);
		for (size_t i = 0; i < words; i++)
		{
			texture[i] = uint16_t((i * 2654435761u) >> 7);
			frame[i] = uint16_t(~texture[i] * 3);
		}
		h.add_chip(SOUND_VRENDER0, 0, &intf);
		h.start();
		vr0_snd_set_areas(texture.data(), frame.data(), uint32_t(texture.size()), uint32_t(frame.size()));
	}
	void w(int byte_offset, uint32_t data) { VR0_Snd_Write(offs_t(byte_offset / 4), data, 0); }
	void channel(int c, uint32_t mode, uint32_t begin, uint32_t end, int lvol, int rvol)
	{
		w(0x20 * c + 0x08, mode);
		w(0x20 * c + 0x0c, begin | (uint32_t(lvol) << 24));
		w(0x20 * c + 0x10, end | (uint32_t(rvol) << 24));
		w(0x404, 0x8000u | uint32_t(c));
	}
	std::vector<uint16_t> texture, frame;
	vr0_interface intf{ 0x1234 };
	sound_harness h;
};

enum { WORD16, LINEAR8, LOG8 };

struct script
{
	const char *what;
	uint32_t control, mode, begin, end;
	int format;
	std::vector<int> reads;   // half-word positions (word * 2 + high byte) heard; -1 silence
};

class VRender0Scripts : public VRender0, public ::testing::WithParamInterface<script> {};

TEST_P(VRender0Scripts, FirstSamples)
{
	const script &t = GetParam();
	start();
	w(0x600, t.control);
	channel(3, t.mode, t.begin, t.end, 0x80, 0xff);
	h.run_samples(int64_t(t.reads.size()));
	const std::vector<uint16_t> &mem = (t.control & (1u << 21)) ? texture : frame;
	for (size_t k = 0; k < t.reads.size(); k++)
	{
		int32_t s = 0;
		if (t.reads[k] >= 0)
		{
			const uint16_t word = mem[size_t(t.reads[k] / 2)];
			const uint8_t byte = uint8_t((t.reads[k] & 1) ? word >> 8 : word);
			s = t.format == WORD16 ? int16_t(word) : t.format == LINEAR8 ? int8_t(byte) * 256 : log_value(byte);
		}
		ASSERT_EQ(h.output(0, 0)[k], (0x80 * s) >> 8) << t.what << " sample " << k;
		ASSERT_EQ(h.output(0, 1)[k], (0xff * s) >> 8) << t.what << " sample " << k;
	}
}

const uint32_t ON = 1u << 31, TEX = 1u << 21, NCH3 = 3 << 8;

INSTANTIATE_TEST_SUITE_P(All, VRender0Scripts, ::testing::Values(
	script{ "CLK 0, step 0x400: one word a sample", ON | TEX | NCH3, 0x400, 0x100, 0x1000, WORD16, { 0x200, 0x202, 0x204, 0x206 } },
	script{ "frame memory", ON | NCH3, 0x400, 0x100, 0x1000, WORD16, { 0x200, 0x202, 0x204 } },
	script{ "8-bit bytes, low first", ON | TEX | NCH3, (1u << 29) | 0x200, 0x100, 0x1000, LINEAR8, { 0x200, 0x201, 0x202, 0x203 } },
	script{ "logarithmic bytes", ON | TEX | NCH3, (1u << 28) | 0x200, 0x100, 0x1000, LOG8, { 0x200, 0x201, 0x202, 0x203 } },
	script{ "CLK 0x3c divides", ON | TEX | NCH3 | 0x3c, 0x400, 0x100, 0x1000, WORD16, { 0x200, 0x200, 0x202, 0x202, 0x204 } },
	script{ "loop restarts at the begin", ON | TEX | NCH3, (1u << 24) | 0x400, 0x100, 0x102, WORD16, { 0x200, 0x202, 0x204, 0x200, 0x202, 0x204 } },
	script{ "end: the last word is not heard", ON | TEX | NCH3, 0x400, 0x100, 0x102, WORD16, { 0x200, 0x202, -1, -1 } },
	script{ "master enable gates all", TEX | NCH3, 0x400, 0x100, 0x1000, WORD16, { -1, -1 } },
	script{ "channel above NCH is silent", ON | TEX | (2 << 8), 0x400, 0x100, 0x1000, WORD16, { -1, -1 } }));

TEST_F(VRender0, LogTableEnds)
{
	EXPECT_EQ(log_value(0x00), -32768);
	EXPECT_EQ(log_value(0x10), 16384);
	EXPECT_EQ(log_value(0xe0), 0);
	EXPECT_EQ(log_value(0xff), -8);
}

TEST_F(VRender0, EndingChannelSilencesHigherChannelsForOneSample)
{
	start();
	w(0x600, ON | TEX | (5 << 8));
	channel(1, 0x400, 0x10, 0x11, 0x100 - 1, 0);
	channel(4, (1u << 24) | 0x400, 0x40, 0x1000, 0xff, 0);
	channel(0, (1u << 24) | 0x400, 0x80, 0x1000, 0xff, 0);
	h.run_samples(4);
	auto s = [&](size_t word) { return (0xff * int16_t(texture[word])) >> 8; };
	EXPECT_EQ(h.output(0, 0)[0], std::clamp(s(0x80) + s(0x10) + s(0x40), -32768, 32767));
	EXPECT_EQ(h.output(0, 0)[1], s(0x81));   // channel 1 ends: it and channel 4 are missing
	EXPECT_EQ(h.output(0, 0)[2], std::clamp(s(0x82) + s(0x41), -32768, 32767));   // channel 4 did not move
	EXPECT_EQ(h.output(0, 0)[3], std::clamp(s(0x83) + s(0x42), -32768, 32767));
	EXPECT_EQ(VR0_Snd_Read(0x404 / 4, 0), 0x11u);
	w(0x404, 4);   // key off
	EXPECT_EQ(VR0_Snd_Read(0x404 / 4, 0), 0x01u);
	// key-on resets the position
	EXPECT_NE(VR0_Snd_Read(0, 0), 0u);
	w(0x404, 0x8000);
	EXPECT_EQ(VR0_Snd_Read(0, 0), 0u);
	VR0_Snd_Write(0x700 / 4, 0x12345678, 0);
	VR0_Snd_Write(0x700 / 4, 0xffffffff, 0xffff0000);
	EXPECT_EQ(VR0_Snd_Read(0x700 / 4, 0), 0x1234ffffu);
}

TEST_F(VRender0, ChannelCountsAndShortMemoryStayInBounds)
{
	start(0x100);
	w(0x600, ON | TEX | (0xff << 8));   // 255 channels asked for: 32 exist
	for (int c = 0; c < 32; c++)
		channel(c, (1u << 24) | 0xffff, 0x3fff00, 0x3fffff, 0xff, 0xff);
	h.run_samples(100);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
	EXPECT_EQ(measure_range(h.output(0, 0)).min, 0);
	EXPECT_EQ(VR0_Snd_Read(0x404 / 4, 0), 0xffffffffu);
}

TEST_F(VRender0, StateRoundTrip)
{
	start();
	w(0x600, ON | TEX | (8 << 8) | 3);
	channel(2, (1u << 24) | 0x733, 0x100, 0x4000, 0x90, 0x40);
	channel(7, (1u << 24) | (1u << 29) | 0x2345, 0x800, 0x9000, 0x30, 0xc0);
	h.run_samples(100);
	pcm_round_trip(h, "vrender0", 3000);
}

}  // namespace
