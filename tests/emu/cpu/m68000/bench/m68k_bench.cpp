// Dispatches per host second of the 68000 family execute loop on a stand-in loop
// (MOVEQ, NOPs and a short branch back), in RAM on the 16-bit and the 32-bit bus, and
// from memory served only by handlers.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/m68000/m68kcpu.h"
#include "cpuintrf.h"
#include "widemachine.h"

namespace {

void run_loop(benchmark::State &state, int cputype, uint32_t origin)
{
	wide_machine m({ cputype });
	m.start();
	const uint16_t words[] = { 0x7201, 0x4e71, 0x4e71, 0x4e71, 0x7402, 0x4e71, 0x60f4 };  // BRA.S back to the MOVEQ
	for (size_t i = 0; i < sizeof(words) / sizeof(words[0]); i++)
		m.poke16(origin + uint32_t(2 * i), words[i]);
	m.set_reg(M68K_PC, origin);
	m.run_cycles(1);

	// one pass of the loop, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(M68K_PC) != origin + 2);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["dispatches/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
}

void BM_M68000LoopInRam(benchmark::State &state) { run_loop(state, CPU_M68000, 0x1000); }
void BM_M68020LoopInRam(benchmark::State &state) { run_loop(state, CPU_M68020, 0x1000); }
void BM_M68000LoopInHandlers(benchmark::State &state) { run_loop(state, CPU_M68000, 0x10400); }

}   // namespace

BENCHMARK(BM_M68000LoopInRam);
BENCHMARK(BM_M68020LoopInRam);
BENCHMARK(BM_M68000LoopInHandlers);
