// Speech chips: one emulated second per iteration through the sound harness: the
// TMS5220 speaking voiced frames from its read callback, the HC55516 at its fixed
// 192 kHz rate clocked at 16 kHz, and the SP0250 fed a frame whenever DRQ asks, with
// its timer updating the stream every sample. Items are output samples, so the time
// per item is the cost of one sample.
#include <benchmark/benchmark.h>

#include <vector>

#include "sndintrf.h"
#include "sound/5220intf.h"
#include "sound/hc55516.h"
#include "sound/sp0250.h"
#include "soundharness.h"

namespace {

// A benchmark of silence measures nothing: the chip must be making sound.
bool sounding(sound_harness &h, benchmark::State &state)
{
	const signal_range r = measure_range(h.output(0));
	h.clear_output();
	if (r.min == 0 && r.max == 0)
	{
		state.SkipWithError("the chip renders silence");
		return false;
	}
	return true;
}

// An endless voiced phrase: energy 12, pitch 30, fixed coefficients.
int tms_read(int count)
{
	// entry 0 answers the dummy read after speak; the frame's fields then repeat
	static const int fields[] = { 0, 12, 0, 30, 20, 12, 9, 8, 8, 8, 8, 4, 4, 4 };
	static size_t at = 0;
	const int value = fields[at] & ((1 << count) - 1);
	at = (at + 1 == sizeof(fields) / sizeof(fields[0])) ? 1 : at + 1;
	return value;
}

void BM_TMS5220(benchmark::State &state)
{
	static const tms5220_interface intf = { nullptr, tms_read, nullptr, nullptr };
	sound_harness h;
	h.add_chip(SOUND_TMS5220, 640000, &intf);
	h.start();
	tms5220_data_w(0, 0x50);   // speak
	h.run_samples(1000);
	if (!sounding(h, state))
		return;
	for (auto _ : state)
	{
		h.run_samples(h.sample_rate(0));
		h.clear_output();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * h.sample_rate(0));
}
BENCHMARK(BM_TMS5220)->Unit(benchmark::kMillisecond);

void BM_HC55516(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_HC55516, 0, nullptr);
	h.start();
	unsigned bits = 0x9d3a5c71u;
	auto one_second = [&]()
	{
		for (int clock = 0; clock < 16000; clock++)
		{
			bits = bits * 1103515245u + 12345u;
			hc55516_digit_w(0, int(bits >> 30) & 1);
			hc55516_clock_set_w(0);
			hc55516_clock_clear_w(0);
			h.run_samples(12);
		}
	};
	one_second();
	if (!sounding(h, state))
		return;
	for (auto _ : state)
	{
		one_second();
		h.clear_output();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * h.sample_rate(0));
}
BENCHMARK(BM_HC55516)->Unit(benchmark::kMillisecond);

int sp_drq = 0;
void sp_on_drq(int state) { sp_drq = state; }

void BM_SP0250(benchmark::State &state)
{
	static const sp0250_interface intf = { sp_on_drq };
	static const uint8_t frame[15] = { 0x90, 0xc0, 0x85, 0x20, 0xa0, 100, 0x10, 0x90, 0x4a, 0x05, 0x85, 0x30, 0xb0, 0x08, 0x88 };
	sound_harness h;
	h.add_chip(SOUND_SP0250, 3120000, &intf);
	h.start();
	auto one_second = [&]()
	{
		const int rate = h.sample_rate(0);
		for (int done = 0; done < rate; done += 100)
		{
			if (sp_drq)
				for (uint8_t b : frame)
					sp0250_w(0, b);
			h.run_samples(100);
		}
	};
	one_second();
	if (!sounding(h, state))
		return;
	for (auto _ : state)
	{
		one_second();
		h.clear_output();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * h.sample_rate(0));
}
BENCHMARK(BM_SP0250)->Unit(benchmark::kMillisecond);

} // namespace
