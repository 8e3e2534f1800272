// Emulated instructions and cycles per host second on the self-checking C program
// (CRC-16, sort, multiply and divide) repeated without end, with and without a cycle
// callback installed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "../sm83program.h"
#include "cpu/z80gb/z80gb.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

int64_t callback_cycles;
void count_cycles(int32_t cycles) { callback_cycles += cycles; }

void run_program(benchmark::State &state, const z80gb_config *config)
{
	std::string messages;
	const std::vector<uint8_t> image = sm83_program(true, &messages);
	if (image.empty() || image.size() > 0xC000)
	{
		state.SkipWithError(("cannot build the program: " + messages).c_str());
		return;
	}
	flat_machine m(CPU_Z80GB, 1, config);
	m.start();
	memset(m.ram(), 0xFF, 0x10000);
	m.load(0, image.data(), image.size());
	m.set_reg(Z80GB_SP, 0xFFFE);
	m.set_pc(SM83_ENTRY);

	// the average cost of an instruction over the first steps
	int64_t sample_instructions = 0, sample_cycles = 0;
	for (; sample_instructions < 200000; sample_instructions++)
		sample_cycles += m.run_cycles(1);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(sample_instructions) / double(sample_cycles), benchmark::Counter::kIsRate);
	if (m.peek8(SM83_MARKER) != 0)
		state.SkipWithError("the program's checks failed");
}

void BM_Z80GBProgram(benchmark::State &state)
{
	run_program(state, nullptr);
}

void BM_Z80GBProgramWithCycleCallback(benchmark::State &state)
{
	const z80gb_config config = { nullptr, 1, count_cycles };
	run_program(state, &config);
}

}   // namespace

BENCHMARK(BM_Z80GBProgram);
BENCHMARK(BM_Z80GBProgramWithCycleCallback);
