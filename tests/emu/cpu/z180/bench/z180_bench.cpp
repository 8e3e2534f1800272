// Speed of the Z180 core on a fixed CPU-bound slice of the instruction exerciser, with
// the reset mapping: emulated instructions and cycles per host second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../zexharness180.h"

namespace {

constexpr int SLICE_CYCLES = 20000000;     // the slice: the exerciser's first 20 million cycles
constexpr int CALL_CYCLES = 100000;        // one execute call, as a scheduler timeslice

struct bench_machine
{
	flat_machine machine{ CPU_Z180 };
	std::vector<uint8_t> image;            // RAM at the start of the slice
	int64_t instructions = 0;              // in the slice, counted once

	bench_machine()
	{
		machine.start();
		zex180_setup(machine, false);
		image.assign(machine.ram(), machine.ram() + 0x10000);
	}

	void rewind()
	{
		memcpy(machine.ram(), image.data(), image.size());
		machine.console.clear();
		machine.set_reg(Z180_SP, 0);
		machine.set_pc(0x0100);
	}

	// One execute call per instruction gives the slice's instruction count.
	void count_instructions()
	{
		rewind();
		int64_t cycles = 0;
		instructions = 0;
		while (cycles < SLICE_CYCLES)
		{
			cycles += machine.run_cycles(1);
			instructions++;
		}
	}
};

bench_machine *bench;

void BM_Z180ExerciserSlice(benchmark::State &state)
{
	if (bench == nullptr)
	{
		bench = new bench_machine;
		bench->count_instructions();
	}
	int64_t cycles = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		bench->rewind();
		state.ResumeTiming();
		int64_t ran = 0;
		while (ran < SLICE_CYCLES)
			ran += bench->machine.run_cycles(CALL_CYCLES);
		cycles += ran;
	}
	state.counters["instructions/s"] = benchmark::Counter(double(bench->instructions) * double(state.iterations()), benchmark::Counter::kIsRate);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Z180ExerciserSlice)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
