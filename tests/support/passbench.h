// Benchmarks of a CPU core on an endless program already loaded and started in a flat
// test machine: one pass of the program, stepped instruction by instruction until the
// program counter is back at its start, gives the instructions per cycle; then emulated
// cycles and instructions per host second. Only benchmark programs include this.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpuintrf.h"
#include "flatmachine.h"

// step_cycles: a budget that runs exactly one instruction.
inline void run_pass_benchmark(benchmark::State &state, flat_machine &m, uint32_t pass_start, int step_cycles = 1)
{
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(step_cycles);
		pass_instructions++;
	} while (m.get_info(CPUINFO_INT_PC) != pass_start);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}
