// TMS9928A: whole frames (Graphic 2 picture, borders and 32 sprites, four to a line)
// drawn into the 286 x 243 screen, in frames per host second.
#include <benchmark/benchmark.h>

#include "../videotest.h"
#include "video/tms9928a.h"

namespace {

void control(uint8_t a, uint8_t b)
{
	TMS9928A_register_w(0, a);
	TMS9928A_register_w(0, b);
}

void BM_Tms9928aFrame(benchmark::State &state)
{
	video_machine vm;
	machine_config_tms9928a(&vm.tm.config);
	vm.tm.config.screen[0].defstate.refresh = ATTOS_PER_SECOND / 60;
	vm.tm.machine.screens[0] = vm.tm.config.screen[0].defstate;
	vm.start();
	const TMS9928A_interface intf = { TMS99x8A, 16384, 15, 27, nullptr };
	TMS9928A_configure(&intf);
	TMS9928A_video_start(&vm.tm.machine);

	// Graphic 2: patterns at 0, colours at 0x2000, names at 0x3800, sprites at 0x3b00
	// with patterns at 0x1800 (inside the pattern table, so they are busy too)
	const uint8_t regs[8] = { 0x02, 0xe2, 0x0e, 0xff, 0x03, 0x76, 0x03, 0x01 };
	for (int r = 0; r < 8; r++)
		control(regs[r], uint8_t(0x80 | r));
	test_random rnd(11);
	control(0x00, 0x40);
	for (int i = 0; i < 16384; i++)
		TMS9928A_vram_w(0, uint8_t(rnd.next()));
	control(0x00, 0x40 | 0x3b);
	for (int i = 0; i < 32; i++)
	{
		TMS9928A_vram_w(0, uint8_t((i / 4) * 24));   // y: four sprites to a band
		TMS9928A_vram_w(0, uint8_t(i * 8));
		TMS9928A_vram_w(0, uint8_t(i * 4));
		TMS9928A_vram_w(0, uint8_t(1 + i % 15));
	}

	bitmap *screen = bitmap_alloc(286, 243, BITMAP_FORMAT_INDEXED16);
	const rectangle clip = { 0, 285, 0, 242 };
	for (auto _ : state)
	{
		TMS9928A_video_update(&vm.tm.machine, 0, screen, &clip);
		benchmark::DoNotOptimize(screen->base);
	}
	state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
	bitmap_free(screen);
}
BENCHMARK(BM_Tms9928aFrame)->Unit(benchmark::kMicrosecond);

} // namespace
