// Emulated instructions and cycles per host second on a CPU-bound MB88xx loop: nibble
// increments along a row of data memory with conditional jumps in the page, repeated
// forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/mb88xx/mb88xx.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x80,           // 040  start: Y = 0
	0x5a,           // 041         X = 2
	0x09,           // 042  next:  M = M + 1
	0x08,           // 043         Y = Y + 1 (st clear on the wrap)
	0xc2,           // 044         jump to next while st
	0xc0,           // 045         jump to start
};

void BM_Mb88Count(benchmark::State &state)
{
	flat_machine m(CPU_MB8842);
	m.start();
	m.load(0x040, program, sizeof(program));
	m.set_pc(0x040);

	// one pass over the row, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(0);
		pass_instructions++;
	} while (m.get_info(CPUINFO_INT_PC) != 0x040);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_Mb88Count);
