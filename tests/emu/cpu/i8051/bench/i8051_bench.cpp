// Emulated instructions and clocks per host second on a CPU-bound checksum: table
// reads with MOVC, adds, rotates, a DPTR step and a counted loop over 256 bytes,
// repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/i8051/i8051.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x90, 0x02, 0x00,   // 1000 start: MOV DPTR,#0200
	0x7F, 0x00,         // 1003        MOV R7,#0 (256 bytes)
	0xE4,               // 1005 byte:  CLR A
	0x93,               // 1006        MOVC A,@A+DPTR
	0x2E,               // 1007        ADD A,R6
	0x23,               // 1008        RL A
	0xFE,               // 1009        MOV R6,A
	0xA3,               // 100A        INC DPTR
	0xDF, 0xF8,         // 100B        DJNZ R7,byte
	0x80, 0xF1,         // 100D        SJMP start
};

void BM_I8051Checksum(benchmark::State &state)
{
	flat_machine m(CPU_I8051);
	m.start();
	m.load(0x1000, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x0200 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x1000);

	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(I8051_PC) != 0x1000);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(1200000);
	state.counters["clocks/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_I8051Checksum);
