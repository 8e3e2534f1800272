// C352: register scripts against the first samples (linear, mu-law, loops, reverse,
// back and forth, bank ends), the key register, noise, phase inversion, the wrapping
// mix, byte-lane writes, long requests and state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/c352.h"
#include "streams.h"

namespace {

int16_t mulaw(uint8_t i)
{
	double x = (std::exp((i & 0x7f) / 127.0 * std::log(11.0)) - 1.0) * 32752.0 / 10.0;
	return int16_t(i & 0x80 ? -x : x);
}

class C352 : public ::testing::Test
{
protected:
	void start(size_t rom_size = 0x30000)
	{
		rom.resize(rom_size);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t((i * 29) ^ (i >> 8));
		pcm_region(h, REGION_SOUND1, rom);
		h.add_chip(SOUND_C352, 192 * 8000, &intf);
		h.start();
	}
	void w(int byte_address, int data) { c352_0_w(offs_t(byte_address / 2), uint16_t(data), 0); }
	void channel(int n, int flag, int pitch, int bank, int start, int end, int repeat, int vol = 0xffff)
	{
		const int b = n * 16;
		w(b + 0, vol); w(b + 2, vol); w(b + 4, pitch); w(b + 8, bank);
		w(b + 10, start); w(b + 12, end); w(b + 14, repeat); w(b + 6, flag);
	}
	uint32_t &flag(int n)
	{
		char module[16];
		snprintf(module, sizeof(module), "C352 v %02d", n);
		return pcm_item<uint32_t>(module, "info->c352_ch[i].flag");
	}
	static int32_t out(int s) { return int16_t(((s * 255) >> 8) >> 3); }
	std::vector<uint8_t> rom;
	c352_interface intf{ REGION_SOUND1 };
	sound_harness h;
};

struct script
{
	const char *what;
	int flag, bank, start, end, repeat;
	bool mulaw;
	std::vector<int> addresses;   // the address read for each output sample; -1 silence
};

class C352Scripts : public C352, public ::testing::WithParamInterface<script> {};

TEST_P(C352Scripts, FirstSamples)
{
	const script &t = GetParam();
	start();
	channel(0, t.flag, 0x8000, t.bank, t.start, t.end, t.repeat);
	w(0x404, 0);
	h.run_samples(int64_t(t.addresses.size()));
	for (size_t k = 0; k < t.addresses.size(); k++)
	{
		const int a = t.addresses[k];
		const int s = a < 0 ? 0 : t.mulaw ? mulaw(rom[size_t(a)]) : int8_t(rom[size_t(a)]) * 256;
		EXPECT_EQ(h.output(0, 0)[k], out(s)) << t.what << " sample " << k;
		EXPECT_EQ(h.output(0, 3)[k], out(s)) << t.what << " sample " << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, C352Scripts, ::testing::Values(
	script{ "linear", 0x4004, 1, 0x0010, 0x0100, 0, false, { 0x10010, 0x10010, 0x10011, 0x10011, 0x10012 } },
	script{ "mulaw", 0x400c, 1, 0x0010, 0x0100, 0, true, { 0x10010, 0x10010, 0x10011, 0x10011, 0x10012 } },
	script{ "once", 0x4004, 0, 0x0010, 0x0011, 0, false, { 0x10, 0x10, 0x11, 0x11, -1, -1 } },
	script{ "loop", 0x4006, 0, 0x0010, 0x0012, 0x0011, false, { 0x10, 0x10, 0x11, 0x11, 0x12, 0x12, 0x11, 0x11, 0x12, 0x12, 0x11 } },
	script{ "reverse", 0x4005, 0, 0x0020, 0x001e, 0, false, { 0x20, 0x20, 0x1f, 0x1f, 0x1e, 0x1e, -1, -1 } },
	script{ "back and forth", 0x4007, 0, 0x0010, 0x0012, 0x0010, false,
		{ 0x10, 0x10, 0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x12, 0x12, 0x11, 0x11, 0x10, 0x10, 0x0f, 0x0f, 0x10, 0x10 } },
	script{ "end 0xffff leaves the bank", 0x4004, 1, 0xfffe, 0xffff, 0, false, { 0x1fffe, 0x1fffe, 0x1ffff, 0x1ffff, -1, -1 } },
	script{ "linked", 0x4026, 0, 0x0002, 0x0003, 0x0020, false, { 0x02, 0x02, 0x03, 0x03, 0x20020, 0x20020, 0x20021 } }));

TEST_F(C352, KeyRegisterAndFlags)
{
	start();
	channel(0, 0x4004, 0x8000, 0, 0x10, 0x11, 0);
	channel(1, 0x0004, 0x8000, 0, 0x10, 0x11, 0);
	channel(2, 0x8004, 0x8000, 0, 0x10, 0x11, 0);   // busy written directly: plays without a key write
	w(0x404, 0);
	EXPECT_EQ(flag(0), 0x8004u);
	EXPECT_EQ(flag(1), 0x0004u);
	h.run_samples(8);
	EXPECT_EQ(c352_0_r(3, 0), 0x2004);   // ended: key-off set by the chip, busy clear
	EXPECT_EQ(flag(2), 0x8004u);
	EXPECT_EQ(c352_0_r(2, 0), 0);        // other registers read 0
	w(0x404, 0);
	EXPECT_EQ(flag(0), 0x0004u);
	// loop history set by the chip reads back
	channel(3, 0x4006, 0x8000, 0, 0x10, 0x11, 0x10);
	w(0x404, 0);
	h.run_samples(8);
	EXPECT_EQ(c352_0_r(3 * 8 + 3, 0), 0x8806);
	c352_0_w(0, 0x1234, 0xff00);
	EXPECT_NE(h.tm.log.find("C352: byte-wide write unsupported at this time!"), std::string::npos);
}

TEST_F(C352, PhaseInversionAndWrappingMix)
{
	start();
	std::fill_n(memory_region_base(REGION_SOUND1), 0x100, uint8_t(0x7f));
	for (int n = 0; n < 32; n++)
		channel(n, 0x4306, 0x8000, 0, 0x00, 0x80, 0x00);
	w(0x404, 0);
	h.run_samples(4);
	const int one = (32512 * 255) >> 8;
	EXPECT_EQ(h.output(0, 3)[1], int16_t((32 * one) >> 3));   // wraps instead of clipping
	EXPECT_EQ(h.output(0, 0)[1], int16_t((-32 * one) >> 3));
	EXPECT_EQ(h.output(0, 2)[1], int16_t((-32 * one) >> 3));
	EXPECT_EQ(h.output(0, 1)[1], int16_t((32 * one) >> 3));
}

TEST_F(C352, NoiseAtPitchZeroOutlastsTheCount)
{
	start();
	channel(0, 0x4010, 0, 0, 0x10, 0x11, 0);
	w(0x404, 0);
	h.run_samples(70000);
	EXPECT_EQ(flag(0) & 0x8000u, 0x8000u);
	EXPECT_EQ(pcm_item<uint16_t>("C352 v 00", "info->c352_ch[i].noisecnt"), 70000 & 0xffff);
}

TEST_F(C352, PastTheRomStopsAndLongRequestsAreSplit)
{
	start(0x1000);
	channel(0, 0x4004, 0x8000, 0, 0x0ffe, 0xffff, 0);
	w(0x404, 0);
	h.run_samples(10);
	EXPECT_EQ(flag(0), 0x0004u);   // stopped without the key-off bit
	channel(1, 0x4006, 0xc000, 0, 0x10, 0x800, 0x10);
	w(0x404, 0);
	stream *s = h.chip_stream(0);
	std::vector<std::vector<stream_sample_t>> bufs(4, std::vector<stream_sample_t>(10000, 77));
	stream_sample_t *outs[4] = { bufs[0].data(), bufs[1].data(), bufs[2].data(), bufs[3].data() };
	s->callback(s->param, nullptr, outs, 10000);
	EXPECT_NE(bufs[0][9999], 77);
	EXPECT_NE(distinct_values(std::vector<int32_t>(bufs[0].begin() + 5000, bufs[0].end())).size(), 1u);
}

TEST_F(C352, State)
{
	start();
	channel(0, 0x4006, 0x3456, 1, 0x10, 0x900, 0x20);
	channel(5, 0x4000 | 0x10, 0x200, 0, 0x10, 0x900, 0x20, 0x4080);
	w(0x404, 0);
	pcm_round_trip(h, "c352", 3000);
}

} // namespace
