// Emulated instructions per host second on an MB86233 transform loop fed by a FIFO that
// never runs dry: a word from the host, scaled, accumulated and sent back, forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tgpmachine.h"

using namespace tgp;

namespace {

void BM_MB86233Transform(benchmark::State &state)
{
	machine t;
	fifo_always_full = true;
	fifo_in = { bits(1.25f) };
	t.load(0, {
		immediate(0x15, 1, 0x80),    // B = 2.0
		copy(FIFO_IN, REG_A),        // A = FIFO
		control(8, 1, 0),            // P = A x B
		control(12, 1, 0),           // D = D + P
		copy(REG_D, FIFO_OUT),       // FIFO = D
		branch(true, 22, 0, 1),      // jump 1
	});
	t.set_reg(MB86233_PC, 0);
	t.run(1);

	// one pass of the loop, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += t.run(1);
		pass_instructions++;
	} while (t.reg(MB86233_PC) != 1);
	const double per_cycle = double(pass_instructions) / double(pass_cycles);

	int64_t ran = 0;
	for (auto _ : state)
		ran += t.run(1000000);
	state.counters["instructions_per_second"] = benchmark::Counter(double(ran) * per_cycle, benchmark::Counter::kIsRate);
	state.counters["cycles_per_second"] = benchmark::Counter(double(ran), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MB86233Transform)->Unit(benchmark::kMillisecond);

} // namespace
