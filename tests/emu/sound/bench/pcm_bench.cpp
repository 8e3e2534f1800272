// PCM chips: one emulated second per iteration through the sound harness: the C352
// with all 32 channels looping on four outputs, and the K054539 with eight channels
// sending into its reverb. Items are output samples, so the time per item is the cost
// of one sample.
#include <benchmark/benchmark.h>

#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/c352.h"
#include "sound/k054539.h"
#include "soundharness.h"

namespace {

void load(sound_harness &h, size_t size)
{
	uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(size));
	for (size_t i = 0; i < size; i++)
		region[i] = uint8_t(((i * 151) ^ (i >> 5)) & 0x7f);
}

void BM_C352(benchmark::State &state)
{
	sound_harness h;
	load(h, 0x40000);
	c352_interface intf = { REGION_SOUND1 };
	h.add_chip(SOUND_C352, 8064000, &intf);
	h.start();
	for (int n = 0; n < 32; n++)
	{
		const offs_t b = offs_t(n * 8);
		c352_0_w(b + 0, 0x8080, 0);
		c352_0_w(b + 1, 0x4040, 0);
		c352_0_w(b + 2, uint16_t(0x4000 + n * 0x321), 0);
		c352_0_w(b + 4, uint16_t(n & 3), 0);
		c352_0_w(b + 5, uint16_t(n * 0x100), 0);
		c352_0_w(b + 6, 0xff00, 0);
		c352_0_w(b + 7, uint16_t(n * 0x100 + 0x80), 0);
		c352_0_w(b + 3, uint16_t(0x4002 | ((n & 1) ? 0x0008 : 0) | ((n % 5 == 0) ? 0x0001 : 0)), 0);
	}
	c352_0_w(0x404 / 2, 0, 0);
	for (auto _ : state)
	{
		h.run_samples(h.sample_rate(0));
		h.clear_output();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * h.sample_rate(0));
}
BENCHMARK(BM_C352)->Unit(benchmark::kMillisecond);

void BM_K054539(benchmark::State &state)
{
	sound_harness h;
	load(h, 0x100000);
	k054539_interface intf = { REGION_SOUND1, nullptr, nullptr };
	h.add_chip(SOUND_K054539, 48000, &intf);
	h.start();
	K054539_init_flags(0, 0);
	K054539_write(0, 0x22f, 0x01);
	for (int c = 0; c < 8; c++)
	{
		const int b = 0x20 * c;
		const uint32_t pitch = 0x8000 + uint32_t(c) * 0x1234;
		K054539_write(0, b + 0, int(pitch & 0xff));
		K054539_write(0, b + 1, int((pitch >> 8) & 0xff));
		K054539_write(0, b + 2, int(pitch >> 16));
		K054539_write(0, b + 3, 0x10);
		K054539_write(0, b + 4, 0x08);
		K054539_write(0, b + 5, 0x11 + c);
		K054539_write(0, b + 6, 0x00);
		K054539_write(0, b + 7, 0x10 + c);
		K054539_write(0, b + 0x0e, c);
		K054539_write(0, 0x200 + 2 * c, (c & 3) == 1 ? 0x04 : (c & 3) == 2 ? 0x08 : 0x00);
	}
	K054539_write(0, 0x214, 0xff);
	for (auto _ : state)
	{
		h.run_samples(h.sample_rate(0));
		h.clear_output();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * h.sample_rate(0));
}
BENCHMARK(BM_K054539)->Unit(benchmark::kMillisecond);

} // namespace
