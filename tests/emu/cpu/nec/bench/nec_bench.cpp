// Emulated instructions and cycles per host second on the V30, V20 and V30MZ running
// the nasm program of the tests (sieve, CRC-16 over its own bytes, ADD4S) over and over
// from the reset address.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "../necmachine.h"
#include "../necprograms.h"
#include "assembler.h"
#include "cpu/nec/nec.h"
#include "cpuintrf.h"

namespace {

void run_program(benchmark::State &state, int type)
{
	std::string source = nec_program;
	// start over instead of halting
	const std::string halt = "\thlt\n\tjmp done\n";
	source.replace(source.find(halt), halt.size(), "\tjmp start\n");
	const std::vector<uint8_t> image = assemble_nasm(source);
	if (image.size() != 0x10000)
	{
		state.SkipWithError("nasm failed");
		return;
	}
	nec_machine m({ type });
	m.start();
	for (uint32_t a = 0; a < image.size(); a++)
		m.put(0xF0000 + a, image[a]);
	m.reset_cpu();

	// one pass of the program, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	while (m.out.size() < 6)
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	}

	int64_t cycles = 0;
	for (auto _ : state)
	{
		cycles += m.run_cycles(100000);
		m.out.clear();
		m.log_.clear();
	}
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

void BM_V30Program(benchmark::State &state) { run_program(state, CPU_V30); }
void BM_V20Program(benchmark::State &state) { run_program(state, CPU_V20); }
void BM_V30MZProgram(benchmark::State &state) { run_program(state, CPU_V30MZ); }

}   // namespace

BENCHMARK(BM_V30Program);
BENCHMARK(BM_V20Program);
BENCHMARK(BM_V30MZProgram);
