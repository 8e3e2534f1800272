// Emulated instructions and cycles per host second on a CPU-bound checksum: byte loads
// through D0, A-field adds and a counted loop over a 32-nibble buffer, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/saturn/saturn.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x1, 0xb, 0x0, 0x0, 0x1, 0x0, 0x0,   // 00 start: D0=(5) 00100
	0x3, 0x1, 0xf, 0x0,                  // 07        LC(2) 0F
	0xd, 0x5,                            // 0b        B=C A
	0x1, 0x4, 0xa,                       // 0d loop:  A=DAT0 B
	0xc, 0x2,                            // 10        C=C+A A
	0x1, 0x6, 0x1,                       // 12        D0=D0+2
	0xc, 0xd,                            // 15        B=B-1 A
	0x5, 0x5, 0xf,                       // 17        GONC loop
	0x6, 0x5, 0xe, 0xf,                  // 1a        GOTO start
};

void BM_SaturnChecksum(benchmark::State &state)
{
	cpuintrf_set_type_info(CPU_SATURN, saturn_get_info);
	flat_machine m(CPU_SATURN);
	m.start();
	m.load(0, program, sizeof(program));
	for (int i = 0; i < 32; i++)
		m.ram()[0x100 + i] = uint8_t((i * 7 + 3) & 15);
	m.set_reg(SATURN_P, 0);
	m.set_pc(0);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(SATURN_PC) != 0);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_SaturnChecksum);
