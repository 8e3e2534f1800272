// Emulated instructions and cycles per host second on a CPU-bound checksum: indexed
// loads, adds, rotates and a counted loop over a 256-byte buffer, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/s2650/s2650.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x07, 0x00,             // 1000  start: LODI,R3 0
	0x05, 0x00,             // 1002         LODI,R1 0
	0x0D, 0x62, 0x00,       // 1004  byte:  LODA,R0 $0200,R1
	0x83,                   // 1007         ADDZ R3
	0x50,                   // 1008         RRR,R0
	0xC3,                   // 1009         STRZ R3
	0xD9, 0x78,             // 100A         BIRR,R1 byte
	0x1F, 0x10, 0x00,       // 100C         BCTA,UN start
};

void BM_S2650Checksum(benchmark::State &state)
{
	flat_machine m(CPU_S2650);
	m.start();
	m.load(0x1000, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x0200 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x1000);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(S2650_REG_PC) != 0x1000);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_S2650Checksum);
