// MultiPCM: one emulated second per iteration with all 28 voices keyed on looping
// samples at assorted pitches. "ns_per_sample" is host time per output sample.
#include <benchmark/benchmark.h>

#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/multipcm.h"
#include "soundharness.h"

namespace {

void reg(int channel, int r, int data)
{
	MultiPCM_reg_0_w(1, uint8_t(channel));
	MultiPCM_reg_0_w(2, uint8_t(r));
	MultiPCM_reg_0_w(0, uint8_t(data));
}

void BM_MultiPCM28Voices(benchmark::State &state)
{
	std::vector<uint8_t> rom(0x100000);
	for (size_t i = 0x1800; i < rom.size(); i++)
		rom[i] = uint8_t((i * 151) ^ (i >> 5));
	for (int n = 0; n < 28; n++)
	{
		// sample n: 0x8000 bytes looping from 0x100
		const uint32_t start = 0x2000 + uint32_t(n) * 0x8000;
		const uint16_t e = uint16_t(0xffff - 0x8000);
		uint8_t *p = &rom[size_t(n) * 12];
		p[0] = uint8_t(start >> 16); p[1] = uint8_t(start >> 8); p[2] = uint8_t(start);
		p[3] = 0x01; p[4] = 0x00; p[5] = uint8_t(e >> 8); p[6] = uint8_t(e);
	}
	sound_harness h;
	uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
	std::copy(rom.begin(), rom.end(), region);
	multipcm_interface intf = { REGION_SOUND1 };
	h.add_chip(SOUND_MULTIPCM, 8053975, &intf);
	h.start();
	static const int channels[28] = { 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30 };
	for (int v = 0; v < 28; v++)
	{
		const int ch = channels[v];
		const int pitch = (v * 0x321) & 0x1fff;
		reg(ch, 0, (v & 15) << 4);
		reg(ch, 1, v);
		reg(ch, 2, pitch & 0xff);
		reg(ch, 3, pitch >> 8);
		reg(ch, 5, 0x21);
		reg(ch, 4, 0x80);
	}
	const int rate = h.sample_rate(0);
	for (auto _ : state)
	{
		h.run_samples(rate);
		benchmark::DoNotOptimize(h.output(0, 0).data());
		h.clear_output();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * rate);
	state.counters["ns_per_sample"] = benchmark::Counter(double(state.iterations()) * rate * 1e-9,
		benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MultiPCM28Voices)->Unit(benchmark::kMillisecond);

} // namespace
