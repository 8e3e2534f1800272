// Emulated instructions and cycles per host second on the self-checking C program (CRC-16,
// sort, multiply and divide) repeated without end; every byte goes through the accessor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "../t90program.h"
#include "cpu/tlcs90/tlcs90.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

void BM_Tlcs90Program(benchmark::State &state)
{
	std::string messages;
	const std::vector<uint8_t> image = t90_program(true, &messages);
	if (image.empty() || image.size() > 0xFEC0)
	{
		state.SkipWithError(("cannot build the program: " + messages).c_str());
		return;
	}
	flat_machine m(CPU_TMP90841);
	m.start();
	m.load(0, image.data(), image.size());
	m.set_pc(0x0000);

	int64_t sample_instructions = 0, sample_cycles = 0;
	for (; sample_instructions < 200000; sample_instructions++)
		sample_cycles += m.run_cycles(1);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(sample_instructions) / double(sample_cycles), benchmark::Counter::kIsRate);
	if (m.peek8(SELFCHECK_MARKER) != 0)
		state.SkipWithError("the program's checks failed");
}

}   // namespace

BENCHMARK(BM_Tlcs90Program);
