// Emulated instructions and cycles per host second on a CPU-bound checksum: indexed
// adds, a rotate and a counted loop over a 256-byte buffer, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/spc700/spc700.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0xe8, 0x00,             // 0200  start: MOV A,#0
	0xcd, 0x00,             // 0202         MOV X,#0
	0x60,                   // 0204  loop:  CLRC
	0x95, 0x00, 0x03,       // 0205         ADC A,!$0300+X
	0x3c,                   // 0208         ROL A
	0x3d,                   // 0209         INC X
	0xd0, 0xf8,             // 020A         BNE loop
	0xc4, 0x10,             // 020C         MOV $10,A
	0x5f, 0x00, 0x02,       // 020E         JMP start
};

void BM_SPC700Checksum(benchmark::State &state)
{
	cpuintrf_set_type_info(CPU_SPC700, spc700_get_info);
	flat_machine m(CPU_SPC700);
	m.start();
	m.load(0x0200, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x0300 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x0200);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(SPC700_REG_PC) != 0x0200);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_SPC700Checksum);
