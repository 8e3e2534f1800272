// Emulated instructions and cycles per host second on a fixed CPU-bound loop: indexed
// loads and stores, arithmetic, a read-modify-write, a subroutine call with stack
// traffic, and taken branches.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/m6502/m6502.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0xa0, 0x00,             // 0400  LDY #0
	0xa2, 0x00,             // 0402  loop:  LDX #0
	0xbd, 0x00, 0x20,       // 0404  inner: LDA $2000,X
	0x18,                   // 0407         CLC
	0x69, 0x03,             // 0408         ADC #3
	0x9d, 0x00, 0x20,       // 040A         STA $2000,X
	0x5d, 0x00, 0x21,       // 040D         EOR $2100,X
	0x85, 0x10,             // 0410         STA $10
	0xe6, 0x11,             // 0412         INC $11
	0x20, 0x30, 0x04,       // 0414         JSR sub
	0xe8,                   // 0417         INX
	0xd0, 0xea,             // 0418         BNE inner
	0xc8,                   // 041A         INY
	0x4c, 0x02, 0x04,       // 041B         JMP loop
};
const uint8_t subroutine[] =
{
	0x48,                   // 0430  sub: PHA
	0xb1, 0x10,             // 0431       LDA ($10),Y
	0x68,                   // 0433       PLA
	0x60,                   // 0434       RTS
};

void run_loop(benchmark::State &state, int cputype)
{
	cpuintrf_set_type_info(CPU_M6502, m6502_get_info);
	cpuintrf_set_type_info(CPU_M65C02, m65c02_get_info);
	flat_machine m(cputype);
	m.start();
	m.load(0x0400, program, sizeof(program));
	m.load(0x0430, subroutine, sizeof(subroutine));
	m.set_pc(0x0400);
	m.run_cycles(1);

	// one pass of the outer loop, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(M6502_PC) != 0x0402);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
}

void BM_M6502Loop(benchmark::State &state) { run_loop(state, CPU_M6502); }
void BM_M65C02Loop(benchmark::State &state) { run_loop(state, CPU_M65C02); }

}   // namespace

BENCHMARK(BM_M6502Loop);
BENCHMARK(BM_M65C02Loop);
