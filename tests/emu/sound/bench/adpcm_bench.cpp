// ADPCM sample chips: one emulated second per iteration rendered through the sound
// harness from a fixed script: the MSM6295 with four voices, the uPD7759 playing a long
// sample, the YMZ280B with eight looping voices (ADPCM, 8-bit and 16-bit PCM). Items
// are output samples, so the time per item is the cost of one sample.
#include <benchmark/benchmark.h>

#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/okim6295.h"
#include "sound/upd7759.h"
#include "sound/ymz280b.h"
#include "soundharness.h"

namespace {

std::vector<uint8_t> pattern(size_t size, size_t from)
{
	std::vector<uint8_t> rom(size, 0);
	for (size_t i = from; i < size; i++)
		rom[i] = uint8_t((i * 151) ^ (i >> 5));
	return rom;
}

void load(sound_harness &h, const std::vector<uint8_t> &rom)
{
	uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
	std::copy(rom.begin(), rom.end(), region);
}

void report(benchmark::State &state, sound_harness &h)
{
	state.SetItemsProcessed(int64_t(state.iterations()) * h.sample_rate(0));
}

void BM_MSM6295(benchmark::State &state)
{
	std::vector<uint8_t> rom = pattern(0x40000, 0x400);
	for (int n = 0; n < 4; n++)
	{
		const uint32_t start = 0x400 + uint32_t(n) * 0x100, end = 0x3ffff;
		uint8_t *p = &rom[size_t(n) * 8];
		p[0] = uint8_t(start >> 16); p[1] = uint8_t(start >> 8); p[2] = uint8_t(start);
		p[3] = uint8_t(end >> 16); p[4] = uint8_t(end >> 8); p[5] = uint8_t(end);
	}
	sound_harness h;
	load(h, rom);
	okim6295_interface intf = { REGION_SOUND1, 1 };
	h.add_chip(SOUND_OKIM6295, 1056000, &intf);
	h.start();
	for (auto _ : state)
	{
		// voices that reached their end start again
		const int status = OKIM6295_status_0_r(0);
		for (int v = 0; v < 4; v++)
			if (!(status & (1 << v)))
			{
				OKIM6295_data_0_w(0, uint8_t(0x80 | v));
				OKIM6295_data_0_w(0, uint8_t((0x10 << v) | v));
			}
		h.run_samples(h.sample_rate(0));
		h.clear_output();
	}
	report(state, h);
}
BENCHMARK(BM_MSM6295)->Unit(benchmark::kMillisecond);

void BM_UPD7759(benchmark::State &state)
{
	// sample 0: 256-nibble blocks at rate 1 through the 128 KiB ROM, then the end
	std::vector<uint8_t> rom = pattern(0x20000, 0);
	rom[0] = 0;
	rom[5] = 0x00;
	rom[6] = 0x80;
	size_t at = 0x101;
	while (at + 130 < rom.size())
	{
		rom[at] = 0x40;
		at += 129;
	}
	rom[at] = 0x00;
	sound_harness h;
	load(h, rom);
	upd7759_interface intf = { REGION_SOUND1, nullptr };
	h.add_chip(SOUND_UPD7759, 640000, &intf);
	h.start();
	for (auto _ : state)
	{
		if (upd7759_busy_r(0))
		{
			upd7759_port_w(0, 0);
			upd7759_start_w(0, 0);
			upd7759_start_w(0, 1);
		}
		h.run_samples(h.sample_rate(0));
		h.clear_output();
	}
	report(state, h);
}
BENCHMARK(BM_UPD7759)->Unit(benchmark::kMillisecond);

void ymz(int reg, int data)
{
	YMZ280B_register_0_w(0, uint8_t(reg));
	YMZ280B_data_0_w(0, uint8_t(data));
}

void BM_YMZ280B(benchmark::State &state)
{
	sound_harness h;
	load(h, pattern(0x100000, 0));
	ymz280b_interface intf = { REGION_SOUND1, nullptr, nullptr, nullptr };
	h.add_chip(SOUND_YMZ280B, 16934400, &intf);
	h.start();
	ymz(0xff, 0x80);
	for (int v = 0; v < 8; v++)
	{
		const uint32_t start = uint32_t(v) * 0x10000, loop = start + 0x100, end = start + 0xf000;
		const uint32_t addr[4] = { start, loop, end, end + 0x100 };
		for (int which = 0; which < 4; which++)
		{
			ymz(0x20 + v * 4 + which, int(addr[which] >> 16) & 0xff);
			ymz(0x40 + v * 4 + which, int(addr[which] >> 8) & 0xff);
			ymz(0x60 + v * 4 + which, int(addr[which]) & 0xff);
		}
		ymz(v * 4 + 2, 0xc0);
		ymz(v * 4 + 3, v * 2);
		ymz(v * 4 + 0, 0x40 + v * 24);
		ymz(v * 4 + 1, 0x80 | 0x10 | ((1 + v % 3) << 5));
	}
	for (auto _ : state)
	{
		h.run_samples(h.sample_rate(0));
		h.clear_output();
	}
	report(state, h);
}
BENCHMARK(BM_YMZ280B)->Unit(benchmark::kMillisecond);

} // namespace
