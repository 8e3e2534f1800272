// Wavetable chips: one emulated second per iteration through the sound harness: the
// ES5506 with all 32 voices looping through their filters, the ES5503 with all 32
// oscillators free-running and the PlayStation SPU with 24 voices repeating ADPCM
// blocks. Items are output samples, so the time per item is the cost of one sample.
#include <benchmark/benchmark.h>

#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/es5503.h"
#include "sound/es5506.h"
#include "sound/psx.h"
#include "soundharness.h"

namespace {

void run(benchmark::State &state, sound_harness &h)
{
	for (auto _ : state)
	{
		h.run_samples(h.sample_rate(0));
		h.clear_output();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * h.sample_rate(0));
}

void es5506_w(int reg, uint32_t value)
{
	for (int k = 0; k < 4; k++)
		ES5506_data_0_w(offs_t(reg * 4 + k), uint8_t(value >> (24 - 8 * k)));
}

void BM_ES5506(benchmark::State &state)
{
	sound_harness h;
	const uint32_t words = 0x40000;
	uint8_t *region = h.tm.add_region(REGION_SOUND1, words * 2);
	for (uint32_t i = 0; i < words * 2; i++)
		region[i] = uint8_t((i * 151) ^ (i >> 5));
	es5506_interface intf = { REGION_SOUND1, 0, 0, 0, nullptr, nullptr };
	h.add_chip(SOUND_ES5506, 16000000, &intf);
	h.start();
	for (uint32_t v = 0; v < 32; v++)
	{
		es5506_w(15, 0x20 | v);
		es5506_w(1, (v * 0x1000) << 11);
		es5506_w(2, (v * 0x1000 + 0x800) << 11);
		es5506_w(3, (v * 0x1000) << 11);
		es5506_w(15, v);
		es5506_w(1, 0x400 + v * 0x123);
		es5506_w(2, 0xc000);
		es5506_w(4, 0xa000);
		es5506_w(9, 0x8000 + v * 0x100);
		es5506_w(7, 0x4000 + v * 0x200);
		es5506_w(0, 0x0008 | ((v & 3) << 8) | ((v & 4) ? 0x0010 : 0) | ((v & 8) ? 0x2000 : 0));
	}
	es5506_w(15, 0);
	es5506_w(11, 31);
	run(state, h);
}
BENCHMARK(BM_ES5506)->Unit(benchmark::kMillisecond);

void BM_ES5503(benchmark::State &state)
{
	sound_harness h;
	std::vector<uint8_t> wave(0x20000);
	for (size_t i = 0; i < wave.size(); i++)
		wave[i] = uint8_t(1 + (i * 37) % 255);
	es5503_interface intf = { nullptr, nullptr, wave.data(), 0 };
	h.add_chip(SOUND_ES5503, 7159090, &intf);
	h.start();
	ES5503_reg_0_w(0xe1, 62);
	for (int n = 0; n < 32; n++)
	{
		ES5503_reg_0_w(0x00 + n, uint8_t(0x40 + n * 3));
		ES5503_reg_0_w(0x20 + n, uint8_t(n & 3));
		ES5503_reg_0_w(0x40 + n, 0x80);
		ES5503_reg_0_w(0x80 + n, uint8_t(n * 8));
		ES5503_reg_0_w(0xc0 + n, uint8_t(((n & 7) << 3) | (n % 3)));
		ES5503_reg_0_w(0xa0 + n, uint8_t((n & 1) << 4));
	}
	h.run_until(h.next_update());   // the new rate takes effect
	run(state, h);
}
BENCHMARK(BM_ES5503)->Unit(benchmark::kMillisecond);

void BM_SPU(benchmark::State &state)
{
	sound_harness h;
	psx_spu_interface intf = {};
	h.add_chip(SOUND_SPU, 0, &intf);
	h.start();
	// 64 blocks: the first a loop start, the last repeating back to it
	psx_spu_w(105, (0x1000u / 4) << 16, 0x0000ffff);
	for (int b = 0; b < 64; b++)
	{
		const int flags = b == 0 ? 4 : b == 63 ? 3 : 0;
		psx_spu_w(106, uint32_t((b % 12) | ((b % 5) << 4) | (flags << 8)), 0xffff0000);
		for (int w = 0; w < 7; w++)
			psx_spu_w(106, uint32_t((b * 7 + w) * 0x1357) & 0xffff, 0xffff0000);
	}
	for (int v = 0; v < 24; v++)
	{
		psx_spu_w(uint32_t(4 * v), 0x20002000, 0);
		psx_spu_w(uint32_t(4 * v + 1), uint32_t(0x800 + v * 0x91) | ((0x1000u / 4) << 16), 0);
	}
	psx_spu_w(98, 0xffffff, 0);
	run(state, h);
}
BENCHMARK(BM_SPU)->Unit(benchmark::kMillisecond);

}  // namespace
