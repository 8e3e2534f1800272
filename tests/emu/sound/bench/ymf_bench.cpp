// YMF271 with all 48 slots keyed (FM groups with LFO in every sync mode, PCM groups) and
// YMF278B with 24 looping slots: 10 emulated seconds per iteration through the chips'
// stream callbacks. Items are output samples.
#include <benchmark/benchmark.h>

#include <vector>

#include "sndintrf.h"
#include "sound/ymf271.h"
#include "sound/ymf278b.h"
#include "soundharness.h"
#include "streams.h"

namespace {

constexpr int SECONDS = 10;
constexpr int BLOCKS_PER_SECOND = 50;

std::vector<uint8_t> pattern(size_t size)
{
	std::vector<uint8_t> rom(size);
	for (size_t i = 0; i < size; i++)
		rom[i] = uint8_t((i * 151) ^ (i >> 5));
	return rom;
}

void render(benchmark::State &state, sound_harness &h)
{
	stream *s = h.chip_stream(0);
	const int rate = h.sample_rate(0), block = rate / BLOCKS_PER_SECOND;
	std::vector<int32_t> left(static_cast<size_t>(block)), right(static_cast<size_t>(block));
	stream_sample_t *bufs[2] = { left.data(), right.data() };
	for (auto _ : state)
		for (int i = 0; i < SECONDS * BLOCKS_PER_SECOND; i++)
		{
			s->callback(s->param, nullptr, bufs, block);
			benchmark::DoNotOptimize(left[0]);
		}
	state.SetItemsProcessed(int64_t(state.iterations()) * rate * SECONDS);
	state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()) * SECONDS, benchmark::Counter::kIsRate);
}

void BM_YMF271(benchmark::State &state)
{
	sound_harness h;
	const std::vector<uint8_t> rom = pattern(0x10000);
	uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
	std::copy(rom.begin(), rom.end(), region);
	const ymf271_interface intf = { REGION_SOUND1, nullptr, nullptr, nullptr };
	h.add_chip(SOUND_YMF271, 16934400, &intf);
	h.start();
	auto reg = [](int bank, int r, int g, int d) {
		YMF271_0_w(offs_t(bank * 2), uint8_t((r << 4) | (g + g / 3)));
		YMF271_0_w(offs_t(bank * 2 + 1), uint8_t(d));
	};
	auto timer = [](int r, int d) { YMF271_0_w(12, uint8_t(r)); YMF271_0_w(13, uint8_t(d)); };
	for (int g = 0; g < 12; g++)
	{
		const int sync = g % 4;
		timer(g + g / 3, 3);
		for (int b = 0; b < 4; b++)
		{
			const bool pcm = sync == 3 || (sync == 2 && b == 3);
			reg(b, 1, g, 0xc0); reg(b, 2, g, 0x3b); reg(b, 3, g, 1 + b); reg(b, 4, g, 4 * b);
			reg(b, 5, g, 0x1a); reg(b, 6, g, 0x08); reg(b, 7, g, 0x02); reg(b, 8, g, 0x45);
			reg(b, 11, g, pcm ? 7 : 0x30 | (b % 6)); reg(b, 12, g, g % 16); reg(b, 13, g, 0x22);
			reg(b, 10, g, 0x34); reg(b, 9, g, 0x40 + g);
			reg(b, 0, g, 1);
		}
		timer(g + g / 3, sync);
	}
	// PCM register sets 0-11 (slots 0, 4 ... 44): 12-bit, long loops
	for (int set = 0; set < 12; set++)
	{
		const int nibble = set + set / 3;
		const int regs[][2] = { { 4, 0xf0 }, { 5, 0x00 }, { 7, 0x01 }, { 9, 0x04 } };
		for (const auto &rv : regs)
		{
			YMF271_0_w(8, uint8_t((rv[0] << 4) | nibble));
			YMF271_0_w(9, uint8_t(rv[1]));
		}
	}
	render(state, h);
}
BENCHMARK(BM_YMF271)->Unit(benchmark::kMillisecond);

void BM_YMF278B(benchmark::State &state)
{
	sound_harness h;
	std::vector<uint8_t> rom = pattern(0x40000);
	for (int w = 0; w < 24; w++)
	{
		uint8_t *p = &rom[size_t(w) * 12];
		const uint32_t start = 0x1000 + uint32_t(w) * 0x800;
		const uint8_t hd[12] = { uint8_t(((w % 3) << 6) | (start >> 16)), uint8_t(start >> 8), uint8_t(start),
			0x00, 0x10, 0xf8, 0x00, 0, 0x00, 0x00, 0x0f, 0 };
		std::copy(hd, hd + 12, p);
	}
	uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
	std::copy(rom.begin(), rom.end(), region);
	const ymf278b_interface intf = { REGION_SOUND1, nullptr };
	h.add_chip(SOUND_YMF278B, 33868800, &intf);
	h.start();
	auto c = [](int r, int d) { YMF278B_control_port_0_C_w(0, uint8_t(r)); YMF278B_data_port_0_C_w(0, uint8_t(d)); };
	for (int n = 0; n < 24; n++)
	{
		c(0x20 + n, (n * 7) << 1);
		c(0x08 + n, n);
		c(0x38 + n, 0x10 | (n & 7));
		c(0x50 + n, 8 << 1);
		c(0x68 + n, 0x80 | (n % 16 == 8 ? 0 : n % 16));
	}
	render(state, h);
}
BENCHMARK(BM_YMF278B)->Unit(benchmark::kMillisecond);

} // namespace
