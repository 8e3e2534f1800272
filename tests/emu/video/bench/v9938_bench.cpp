// The V9938 drawing a full frame (262 scan lines, 480 rows of 544 pixels) in frames per
// host second: bitmap, character and text modes with pseudo-random memory, sprites on.
#include <benchmark/benchmark.h>

#include "../v9938test.h"

namespace {

void frames(benchmark::State &state, int r0, int r1, int r2, int size)
{
	v9938_machine m;
	std::vector<uint8_t> bytes(0x4000);
	uint32_t seed = 7;
	for (uint32_t base = 0; base < 0x20000; base += 0x4000)
	{
		for (uint8_t &b : bytes)
		{
			seed = seed * 1103515245 + 12345;
			b = uint8_t(seed >> 16);
		}
		m.poke(base, bytes);
	}
	// 32 sprites spread over the picture, no end marker
	m.reg(5, 0xef);
	m.reg(6, 7);
	for (int j = 0; j < 32; j++)
		m.poke(0x7600 + uint32_t(j) * 4, { uint8_t(j * 6), uint8_t(j * 8), uint8_t(j), 0 });
	m.reg(0, r0);
	m.reg(2, r2);
	m.reg(1, r1);
	v9938_set_resolution(size);
	int64_t count = 0;
	for (auto _ : state)
	{
		m.frame();
		count++;
	}
	state.counters["frames/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsRate);
}

void BM_V9938_Graphic4(benchmark::State &state) { frames(state, 0x06, 0x42, 0x1f, 0); }
void BM_V9938_Graphic5(benchmark::State &state) { frames(state, 0x08, 0x42, 0x1f, 0); }
void BM_V9938_Graphic7(benchmark::State &state) { frames(state, 0x0e, 0x42, 0x1f, 0); }
void BM_V9938_Graphic7Low(benchmark::State &state) { frames(state, 0x0e, 0x42, 0x1f, 1); }
void BM_V9938_Graphic2(benchmark::State &state) { frames(state, 0x02, 0x42, 0x06, 0); }
void BM_V9938_Text2(benchmark::State &state) { frames(state, 0x04, 0x50, 0x03, 0); }

BENCHMARK(BM_V9938_Graphic4);
BENCHMARK(BM_V9938_Graphic5);
BENCHMARK(BM_V9938_Graphic7);
BENCHMARK(BM_V9938_Graphic7Low);
BENCHMARK(BM_V9938_Graphic2);
BENCHMARK(BM_V9938_Text2);

} // namespace
