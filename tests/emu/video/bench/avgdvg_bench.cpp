// The vector generator engine for one emulated second: halted (the state PROM idling)
// and drawing (a display list of long vectors that jumps back to its start and never
// halts). Host time per emulated second is the benchmark's time.
#include <benchmark/benchmark.h>

#include "../../../kivo/video/vgtest.h"

using namespace vgtest;

namespace {

void run_one_second(benchmark::State &state, const std::vector<uint16_t> &words)
{
	for (auto _ : state)
	{
		state.PauseTiming();
		{
			vg_machine m(dvg_prom());
			video_start_dvg(&m.tm.machine);
			m.load(0, words);
			m.go();
			state.ResumeTiming();
			m.advance_to(m.now() + ATTOS_PER_SECOND);
			state.PauseTiming();
		}
		state.ResumeTiming();
	}
}

void BM_VectorEngineHalted(benchmark::State &state)
{
	run_one_second(state, dvg::halt());
}

void BM_VectorEngineDrawing(benchmark::State &state)
{
	run_one_second(state, list({ dvg::labs(100, 100, 0), dvg::vctr(9, 500, 300, 15), dvg::vctr(8, -400, 400, 15),
	                             dvg::vctr(7, 300, -600, 15), dvg::jmpl(0) }));
}

BENCHMARK(BM_VectorEngineHalted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorEngineDrawing)->Unit(benchmark::kMillisecond);

} // namespace
