// C140: the four address layouts, linear and compressed samples, the inverted sign,
// ends and loops, register mirroring, the final clamp, long requests and state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/c140.h"
#include "streams.h"

namespace {

class C140 : public ::testing::Test
{
protected:
	void start(int layout, size_t rom_size = 0x200000)
	{
		rom.resize(rom_size);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t(((i * 13) ^ (i >> 8) ^ (i >> 16)) & 0x7f);
		pcm_region(h, REGION_SOUND1, rom);
		intf = { layout, REGION_SOUND1 };
		h.add_chip(SOUND_C140, 8000, &intf);
		h.start();
	}
	// voice v: volumes, frequency, bank, start, end, loop, then the mode byte (keys on)
	void voice(int v, int right, int left, int freq, int bank, int start, int end, int loop, int mode)
	{
		const int b = v * 16;
		const int bytes[12] = { right, left, freq >> 8, freq & 0xff, bank, 0, start >> 8, start & 0xff, end >> 8, end & 0xff, loop >> 8, loop & 0xff };
		for (int i = 0; i < 12; i++)
			if (i != 5)
				C140_w(offs_t(b + i), uint8_t(bytes[i]));
		C140_w(offs_t(b + 5), uint8_t(mode));
	}
	int32_t voice_field(int v, int f) { return (&pcm_item<int32_t>("C140", "info->voi"))[v * 11 + f]; }
	std::vector<uint8_t> rom;
	c140_interface intf{};
	sound_harness h;
};

struct layout_case
{
	int layout, bank, start;
	uint32_t address;   // where the voice's data lies in the ROM
};

class C140Layouts : public C140, public ::testing::WithParamInterface<layout_case> {};

TEST_P(C140Layouts, FirstSamplesComeFromTheWiredAddress)
{
	const layout_case t = GetParam();
	start(t.layout);
	if (t.layout == 3)
		C140_w(0x1ff, 0x02);   // lands at 0x1f7: voices 0-3 take bank 2 (+0x40000)
	// one byte per sample at frequency 0x8000; volume 24 gives unity
	voice(0, 0, 24, 0x8000, t.bank, t.start, 0xffff, 0, 0x80);
	h.run_samples(6);
	for (size_t k = 1; k < 6; k++)
		EXPECT_EQ(h.output(0, 0)[k], int8_t(rom[t.address + k - 1 + 1]) * 8) << k;
	EXPECT_EQ(h.output(0, 0)[0], 0);
	EXPECT_EQ(distinct_values(h.output(0, 1)), (std::vector<int32_t>{ 0 }));
}

INSTANTIATE_TEST_SUITE_P(All, C140Layouts, ::testing::Values(
	layout_case{ 0, 0x02, 0x1000, 0x21000 },
	layout_case{ 0, 0x22, 0x1000, 0xa1000 },
	layout_case{ 1, 0x12, 0x0100, 0xa0100 },
	layout_case{ 2, 0x24, 0x0010, 0x180010 },
	layout_case{ 3, 0x01, 0x0800, 0x51000 }));

TEST_F(C140, RegisterMirrorInLayoutThree)
{
	start(3, 0x1000);
	C140_w(0x1fa, 0x5a);
	EXPECT_EQ(C140_r(0x1f2), 0x5a);
	EXPECT_EQ(C140_r(0x1fa), 0x00);
	C140_w(0x3f2, 0x11);           // offsets wrap at 0x200
	EXPECT_EQ(C140_r(0x1f2), 0x11);
}

TEST_F(C140, InvertedSignInLayoutThree)
{
	start(3, 0x1000);
	uint8_t *region = memory_region_base(REGION_SOUND1);
	region[0x101] = 0x80; region[0x102] = 0x7f; region[0x103] = 0x00;
	voice(0, 0, 24, 0x8000, 0, 0x80, 0x1000, 0, 0xc0);
	h.run_samples(4);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 0, 0, -8, -1024 }));
}

TEST_F(C140, CompressedSamples)
{
	start(0, 0x1000);
	uint8_t *region = memory_region_base(REGION_SOUND1);
	memset(region, 0, 0x1000);
	const uint8_t codes[] = { 0x09, 0xf9, 0x7f, 0x87, 0x80 };
	const int values[] = { 18, -18, 3952, -4080, -16 };
	for (size_t i = 0; i < 5; i++)
		region[0x201 + i] = codes[i];
	voice(0, 0, 255, 0x8000, 0, 0x200, 0x1000, 0, 0x88);
	h.run_samples(7);
	for (size_t k = 0; k < 5; k++)
		EXPECT_EQ(h.output(0, 0)[k + 1], ((340 * values[k]) >> 10) * 8) << k;
}

TEST_F(C140, EndsLoopsAndZeroFrequency)
{
	start(0, 0x10000);
	voice(0, 0, 24, 0x8000, 0, 0x100, 0x100, 0, 0x80);   // end = start
	h.run_samples(2);
	EXPECT_EQ(voice_field(0, 2), 0);
	voice(1, 0, 24, 0x8000, 0, 0x100, 0x104, 0x102, 0x90);
	h.clear_output();
	h.run_samples(9);
	EXPECT_EQ(voice_field(1, 2), 1);
	// positions 1, 2, 3, then the loop returns to 2 each time the end is reached
	const std::vector<int32_t> &out = h.output(0, 0);
	EXPECT_EQ(out[4], out[6]);
	EXPECT_EQ(out[5], out[7]);
	voice(2, 0, 24, 0, 0, 0x100, 0x200, 0, 0x80);
	h.run_samples(20);
	EXPECT_EQ(voice_field(2, 1), 0);   // frequency 0: not advanced
	EXPECT_EQ(voice_field(2, 2), 1);
	C140_w(0x25, 0x00);
	EXPECT_EQ(voice_field(2, 2), 0);
}

TEST_F(C140, LoudVoicesClampAndLongRequestsAreSplit)
{
	start(0, 0x10000);
	uint8_t *region = memory_region_base(REGION_SOUND1);
	memset(region, 0x7f, 0x10000);
	for (int v = 0; v < 24; v++)
		voice(v, 255, 255, 0x8000, 0, 0, 0xffff, 0, 0x90);
	h.run_samples(4);
	EXPECT_EQ(h.output(0, 0)[2], 32767);
	// three seconds in one request, past the one-second mix buffers
	stream *s = h.chip_stream(0);
	std::vector<stream_sample_t> l(24000, 1), r(24000, 1);
	stream_sample_t *outs[2] = { l.data(), r.data() };
	s->callback(s->param, nullptr, outs, 24000);
	EXPECT_EQ(l[0], 32767);
	EXPECT_EQ(l[23999], 32767);
	EXPECT_EQ(r[16000], 32767);
}

TEST_F(C140, ReadsPastTheRomAndState)
{
	start(0, 0x800);
	voice(0, 10, 20, 0x3000, 0, 0x700, 0x1000, 0x600, 0x90);
	h.run_samples(400);
	EXPECT_EQ(voice_field(0, 2), 1);
	pcm_round_trip(h, "c140", 3000);
}

} // namespace
