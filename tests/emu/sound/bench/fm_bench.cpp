// Yamaha FM chips: 10 emulated seconds rendered in 20 ms blocks, with every channel
// sounding and LFO, AM and PM on where the chip has them, and with the chip idle. The
// YM2610 sounds its four FM channels, six ADPCM-A channels and the Delta-T unit.
// Items are output samples; "x_realtime" is the multiple of real time.
#include <benchmark/benchmark.h>

#include <vector>

#include "sndintrf.h"
#include "sound/2151intf.h"
#include "sound/2203intf.h"
#include "sound/2610intf.h"
#include "sound/2612intf.h"
#include "sound/fm.h"
#include "sound/ym2151.h"
#include "soundharness.h"

namespace {

constexpr int SECONDS = 10;
constexpr int BLOCKS_PER_SECOND = 50;

void reg2151(int r, int v) { YM2151_register_port_0_w(0, uint8_t(r)); YM2151_data_port_0_w(0, uint8_t(v)); }
void reg2203(int r, int v) { YM2203_control_port_0_w(0, uint8_t(r)); YM2203_write_port_0_w(0, uint8_t(v)); }
void reg2612a(int r, int v) { YM2612_control_port_0_A_w(0, uint8_t(r)); YM2612_data_port_0_A_w(0, uint8_t(v)); }
void reg2612b(int r, int v) { YM2612_control_port_0_B_w(0, uint8_t(r)); YM2612_data_port_0_B_w(0, uint8_t(v)); }

void program_ym2151()
{
	for (int ch = 0; ch < 8; ch++)
	{
		reg2151(0x20 + ch, 0xc0 | ch | 0x20);
		reg2151(0x28 + ch, 0x30 + 8 * ch);
		reg2151(0x38 + ch, 0x72);          // PMS 7, AMS 2
		for (int pos = 0; pos < 4; pos++)
		{
			int r = pos * 8 + ch;
			reg2151(0x40 + r, 0x01 + pos);
			reg2151(0x60 + r, 4 * pos);
			reg2151(0x80 + r, 0x1f);
			reg2151(0xa0 + r, 0x80);       // AM on, no decay
			reg2151(0xe0 + r, 0x0f);
		}
		reg2151(0x08, 0x78 | ch);
	}
	reg2151(0x18, 0xc0);
	reg2151(0x19, 0x40);
	reg2151(0x19, 0xc0);
}

const int opn_offset[4] = { 0, 8, 4, 12 };

template <typename W>
void program_opn_channel(W reg, int c, int alg, bool lfo)
{
	reg(0xb0 + c, alg | 0x20);
	if (lfo)
		reg(0xb4 + c, 0xc0 | 0x30 | 7);    // both speakers, AMS 3, PMS 7
	for (int op = 0; op < 4; op++)
	{
		reg(0x30 + opn_offset[op] + c, op + 1);
		reg(0x40 + opn_offset[op] + c, 4 * op);
		reg(0x50 + opn_offset[op] + c, 0x1f);
		reg(0x60 + opn_offset[op] + c, lfo ? 0x80 : 0);
		reg(0x80 + opn_offset[op] + c, 0x0f);
	}
	reg(0xa4 + c, (4 << 3) | 2);
	reg(0xa0 + c, 0x40 + 30 * c);
}

void program_ym2203()
{
	for (int c = 0; c < 3; c++)
	{
		program_opn_channel(reg2203, c, c + 4, false);
		reg2203(0x28, 0xf0 | c);
	}
}

void program_ym2612()
{
	for (int c = 0; c < 3; c++)
	{
		program_opn_channel(reg2612a, c, c + 4, true);
		program_opn_channel(reg2612b, c, c + 1, true);
		reg2612a(0x28, 0xf0 | c);
		reg2612a(0x28, 0xf4 | c);
	}
	reg2612a(0x22, 0x0f);
}

void report(benchmark::State &state, int rate)
{
	state.SetItemsProcessed(int64_t(state.iterations()) * rate * SECONDS);
	state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()) * SECONDS, benchmark::Counter::kIsRate);
}

void BM_YM2151(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_YM2151, 3579545);
	h.start();
	if (state.range(0))
		program_ym2151();
	ym2151_chip *chip = ym2151_engine(h.token(0));
	const int rate = h.sample_rate(0), block = rate / BLOCKS_PER_SECOND;
	std::vector<int32_t> left(size_t(block) + 1), right(size_t(block) + 1);
	int32_t *bufs[2] = { left.data(), right.data() };
	for (auto _ : state)
		for (int i = 0; i < SECONDS * BLOCKS_PER_SECOND; i++)
		{
			ym2151_update_one(chip, bufs, block);
			benchmark::DoNotOptimize(left[0]);
		}
	report(state, rate);
}
BENCHMARK(BM_YM2151)->Arg(1)->Arg(0)->ArgName("playing")->Unit(benchmark::kMillisecond);

void BM_YM2203(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_YM2203, 3579545);
	h.start();
	if (state.range(0))
		program_ym2203();
	ym2203_chip *chip = ym2203_chip_of(h.token(0));
	const int rate = 3579545 / 72, block = rate / BLOCKS_PER_SECOND;
	std::vector<int32_t> out(size_t(block) + 1);
	for (auto _ : state)
		for (int i = 0; i < SECONDS * BLOCKS_PER_SECOND; i++)
		{
			ym2203_update_one(chip, out.data(), block);
			benchmark::DoNotOptimize(out[0]);
		}
	report(state, rate);
}
BENCHMARK(BM_YM2203)->Arg(1)->Arg(0)->ArgName("playing")->Unit(benchmark::kMillisecond);

void BM_YM2612(benchmark::State &state)
{
	sound_harness h;
	h.add_chip(SOUND_YM2612, 7670453);
	h.start();
	if (state.range(0))
		program_ym2612();
	ym2612_chip *chip = ym2612_chip_of(h.token(0));
	const int rate = 7670453 / 72, block = rate / BLOCKS_PER_SECOND;
	std::vector<int32_t> left(size_t(block) + 1), right(size_t(block) + 1);
	int32_t *bufs[2] = { left.data(), right.data() };
	for (auto _ : state)
		for (int i = 0; i < SECONDS * BLOCKS_PER_SECOND; i++)
		{
			ym2612_update_one(chip, bufs, block);
			benchmark::DoNotOptimize(left[0]);
		}
	report(state, rate);
}
BENCHMARK(BM_YM2612)->Arg(1)->Arg(0)->ArgName("playing")->Unit(benchmark::kMillisecond);

void BM_YM2610(benchmark::State &state)
{
	static const ym2610_config config = { nullptr, REGION_SOUND2, REGION_SOUND1 };
	sound_harness h;
	uint8_t *pcm_a = h.tm.add_region(REGION_SOUND1, 0x100000);
	uint8_t *pcm_b = h.tm.add_region(REGION_SOUND2, 0x10000);
	uint32_t seed = 1;
	for (uint32_t i = 0; i < 0x100000; i++)
	{
		seed = seed * 1103515245u + 12345u;
		pcm_a[i] = uint8_t(seed >> 16);
		if (i < 0x10000)
			pcm_b[i] = uint8_t(seed >> 8);
	}
	h.add_chip(SOUND_YM2610, 8000000, &config);
	h.start();
	ym2610_chip *chip = ym2610_chip_of(h.token(0));
	auto reg_a = [chip](int r, int v) { ym2610_write(chip, 0, r); ym2610_write(chip, 1, v); };
	auto reg_b = [chip](int r, int v) { ym2610_write(chip, 2, r); ym2610_write(chip, 3, v); };
	const bool playing = state.range(0) != 0;
	if (playing)
	{
		for (int c = 1; c < 3; c++)
		{
			program_opn_channel(reg_a, c, c + 4, true);
			program_opn_channel(reg_b, c, c + 1, true);
			reg_a(0x28, 0xf0 | c);
			reg_a(0x28, 0xf4 | c);
		}
		reg_a(0x22, 0x0f);
		reg_b(0x01, 0x3f);
		for (int c = 0; c < 6; c++)
		{
			reg_b(0x08 + c, 0xc0 | 0x1c);
			reg_b(0x10 + c, 0x20 * c);
			reg_b(0x28 + c, 0x0f);
			reg_b(0x20 + c, 0xff);
		}
		reg_a(0x11, 0xc0);
		reg_a(0x14, 0xff);
		reg_a(0x19, 0x00);
		reg_a(0x1a, 0x60);
		reg_a(0x1b, 0x80);
		reg_a(0x10, 0x90);   // repeat
	}
	const int rate = 8000000 / 72, block = rate / BLOCKS_PER_SECOND;
	std::vector<int32_t> left(size_t(block) + 1), right(size_t(block) + 1);
	int32_t *bufs[2] = { left.data(), right.data() };
	for (auto _ : state)
	{
		if (playing)
			reg_b(0x00, 0x3f);   // the six samples from their starts
		for (int i = 0; i < SECONDS * BLOCKS_PER_SECOND; i++)
		{
			ym2610_update_one(chip, bufs, block);
			benchmark::DoNotOptimize(left[0]);
		}
	}
	report(state, rate);
}
BENCHMARK(BM_YM2610)->Arg(1)->Arg(0)->ArgName("playing")->Unit(benchmark::kMillisecond);

} // namespace
