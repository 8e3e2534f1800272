// Tone and noise chips (POKEY, N2A03, CEM3394): one emulated second rendered through the streams per
// iteration, with every channel sounding. "ns_per_sample" is host time per output
// sample of the chip's stream.
#include <benchmark/benchmark.h>

#include "sndintrf.h"
#include "sound/cem3394.h"
#include "sound/nes_apu.h"
#include "sound/pokey.h"
#include "soundharness.h"

namespace {

void run_one_second(benchmark::State &state, sound_harness &h)
{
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

void BM_POKEY(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_POKEY, 1789790);
	h.start();
	// two pure tones, 4-bit and 17-bit noise
	static const uint8_t regs[8] = { 40, 0xaf, 90, 0xa8, 3, 0xc6, 17, 0x8a };
	for (int r = 0; r < 8; r++)
		pokey1_w(offs_t(r), regs[r]);
	run_one_second(state, h);
}
BENCHMARK(BM_POKEY)->Unit(benchmark::kMillisecond);

void BM_N2A03(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_N2A03, 1789772);
	h.start();
	static const uint8_t regs[][2] =
	{
		{ 0x15, 0x0f }, { 0x00, 0xbf }, { 0x01, 0x08 }, { 0x02, 0x80 }, { 0x03, 0x01 },
		{ 0x04, 0x7f }, { 0x05, 0x08 }, { 0x06, 0x40 }, { 0x07, 0x02 },
		{ 0x08, 0xff }, { 0x0a, 0x60 }, { 0x0b, 0x01 },
		{ 0x0c, 0x3f }, { 0x0e, 0x04 }, { 0x0f, 0x08 },
	};
	for (const auto &w : regs)
		NESPSG_0_w(w[0], w[1]);
	run_one_second(state, h);
}
BENCHMARK(BM_N2A03)->Unit(benchmark::kMillisecond);

void BM_CEM3394(benchmark::State &state)
{
	static const cem3394_interface intf = { 1000.0, 20000.0, nullptr };
	sound_harness h;
	h.add_chip(SOUND_CEM3394, 0, &intf);
	h.start();
	// triangle, sawtooth and pulse under the filter
	cem3394_set_voltage(0, CEM3394_FILTER_FREQENCY, 0.01);
	cem3394_set_voltage(0, CEM3394_MIXER_BALANCE, -0.05);
	cem3394_set_voltage(0, CEM3394_FINAL_GAIN, 4.0);
	cem3394_set_voltage(0, CEM3394_VCO_FREQUENCY, 0.4);
	cem3394_set_voltage(0, CEM3394_WAVE_SELECT, 1.0);
	cem3394_set_voltage(0, CEM3394_PULSE_WIDTH, 0.6);
	run_one_second(state, h);
}
BENCHMARK(BM_CEM3394)->Unit(benchmark::kMillisecond);

} // namespace
