// Emulated instructions and cycles per host second on a CPU-bound checksum: an
// auto-increment load, an add, a rotate and a counted loop over a 256-byte buffer.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/sm8500/sm8500.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x78, 0x20, 0x00,      // 1020  start: MOVW RR0,#2000
	0xc2, 0x00,            // 1023         MOV r2,#0 (256 passes)
	0x38, 0x58,            // 1025  loop:  MOV r3,(RR0)+
	0x11, 0x23,            // 1027         ADD r4,r3
	0x04, 0x04,            // 1029         RL r4
	0x72, 0xf8,            // 102B         DBNZ r2,loop
	0x98, 0x10, 0x20,      // 102D         JMP start
};

void BM_SM8500Checksum(benchmark::State &state)
{
	cpuintrf_set_type_info(CPU_SM8500, sm8500_info);
	flat_machine m(CPU_SM8500);
	m.start();
	m.load(0x1020, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x2000 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x1020);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(SM8500_PC) != 0x1020);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_SM8500Checksum);
