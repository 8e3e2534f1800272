// OPL-family chips: 10 emulated seconds rendered in 20 ms blocks, with every channel
// sounding (vibrato and tremolo on, the YMF262 in OPL3 mode with its four-operator
// pairs), and with the chip idle. Items are output samples; "x_realtime" is the
// multiple of real time.
#include <benchmark/benchmark.h>

#include <vector>

#include "sndintrf.h"
#include "sound/2413intf.h"
#include "sound/262intf.h"
#include "sound/3812intf.h"
#include "sound/fmopl.h"
#include "sound/ym2413.h"
#include "sound/ymf262.h"
#include "soundharness.h"

namespace {

constexpr int SECONDS = 10;
constexpr int BLOCKS_PER_SECOND = 50;

void report(benchmark::State &state, int rate)
{
	state.SetItemsProcessed(int64_t(state.iterations()) * rate * SECONDS);
	state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()) * SECONDS, benchmark::Counter::kIsRate);
}

// Nine two-operator channels of an OPL register set.
template <typename W>
void program_opl_set(W reg, int base)
{
	for (int c = 0; c < 9; c++)
	{
		int o = (c / 3) * 8 + c % 3;
		for (int op = 0; op < 2; op++)
		{
			reg(base + 0x20 + o + 3 * op, 0xe0 | (c % 4 + 1));
			reg(base + 0x40 + o + 3 * op, op ? 0 : 0x18);
			reg(base + 0x60 + o + 3 * op, 0xf1);
			reg(base + 0x80 + o + 3 * op, 0x11);
			reg(base + 0xe0 + o + 3 * op, c & 3);
		}
		reg(base + 0xc0 + c, 0xf0 | ((c & 3) << 1));
		reg(base + 0xa0 + c, 0x40 + 20 * c);
		reg(base + 0xb0 + c, 0x20 | (3 << 2) | 1);
	}
}

void BM_YM3812(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_YM3812, 3579545);
	h.start();
	opl_chip *chip = opl_chip_of(h.token(0));
	if (state.range(0))
	{
		auto reg = [](int r, int v) { YM3812_control_port_0_w(0, uint8_t(r)); YM3812_write_port_0_w(0, uint8_t(v)); };
		reg(0x01, 0x20);
		reg(0xbd, 0xc0);
		program_opl_set(reg, 0);
	}
	const int rate = 3579545 / 72, block = rate / BLOCKS_PER_SECOND;
	std::vector<int32_t> out(size_t(block) + 1);
	for (auto _ : state)
		for (int i = 0; i < SECONDS * BLOCKS_PER_SECOND; i++)
		{
			opl_update(chip, out.data(), block);
			benchmark::DoNotOptimize(out[0]);
		}
	report(state, rate);
}
BENCHMARK(BM_YM3812)->Arg(1)->Arg(0)->ArgName("playing")->Unit(benchmark::kMillisecond);

void BM_YM2413(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_YM2413, 3579545);
	h.start();
	ym2413_chip *chip = ym2413_chip_of(h.token(0));
	if (state.range(0))
		for (int c = 0; c < 9; c++)
		{
			ym2413_write_reg(chip, 0x30 + c, ((c + 1) << 4) | (c & 3));
			ym2413_write_reg(chip, 0x10 + c, 0x40 + 20 * c);
			ym2413_write_reg(chip, 0x20 + c, 0x10 | (3 << 1) | 1);
		}
	const int rate = 3579545 / 72, block = rate / BLOCKS_PER_SECOND;
	std::vector<int32_t> a(size_t(block) + 1), b(size_t(block) + 1);
	int32_t *bufs[2] = { a.data(), b.data() };
	for (auto _ : state)
		for (int i = 0; i < SECONDS * BLOCKS_PER_SECOND; i++)
		{
			ym2413_update_one(chip, bufs, block);
			benchmark::DoNotOptimize(a[0]);
		}
	report(state, rate);
}
BENCHMARK(BM_YM2413)->Arg(1)->Arg(0)->ArgName("playing")->Unit(benchmark::kMillisecond);

void BM_YMF262(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_YMF262, 14318180);
	h.start();
	opl3_chip *chip = opl3_chip_of(h.token(0));
	if (state.range(0))
	{
		auto reg = [chip](int r, int v) { opl3_write(chip, (r & 0x100) ? 2 : 0, r & 0xff); opl3_write(chip, 1, v); };
		reg(0x105, 1);
		reg(0x104, 0x3f);
		reg(0xbd, 0xc0);
		program_opl_set(reg, 0);
		program_opl_set(reg, 0x100);
	}
	const int rate = 14318180 / 288, block = rate / BLOCKS_PER_SECOND;
	std::vector<int32_t> outs[4];
	int32_t *bufs[4];
	for (int n = 0; n < 4; n++)
	{
		outs[n].resize(size_t(block) + 1);
		bufs[n] = outs[n].data();
	}
	for (auto _ : state)
		for (int i = 0; i < SECONDS * BLOCKS_PER_SECOND; i++)
		{
			opl3_update(chip, bufs, block);
			benchmark::DoNotOptimize(outs[0][0]);
		}
	report(state, rate);
}
BENCHMARK(BM_YMF262)->Arg(1)->Arg(0)->ArgName("playing")->Unit(benchmark::kMillisecond);

} // namespace
