// Emulated instructions per host second on a hand-encoded multiply-accumulate loop: a
// DO loop over a 64-word table that loads two operands with parallel moves and
// accumulates their product, then jumps back to the start.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/dsp56k/dsp56k.h"
#include "cpuintrf.h"
#include "memory.h"
#include "testmachine.h"

namespace {

const uint16_t program[] =
{
	0x3000 | 16 << 5 | 0x1c, 0x0100,   // 0000 move #$0100,R0
	0x3000 | 29 << 5 | 0x1c, 0x0001,   // 0002 move #1,N1
	0x3000 | 17 << 5 | 0x1c, 0x0140,   // 0004 move #$0140,R1
	0x4a01,                            // 0006 clr A
	0x0e40, 0x0003,                    // 0007 do #64,end
	0x8100,                            // 0009 add B,A  X:(R0)+,X0
	0x8300 | 1 << 12 | 0x08,           // 000A add A,B  X:(R1)+,Y0
	0x15e0,                            // 000B mac X0,Y0,A
	0x0134, 0x0000,                    // 000C end: jmp start
};

void BM_DSP56156MultiplyAccumulate(benchmark::State &state)
{
	cpuintrf_set_type_info(CPU_DSP56156, dsp56k_get_info);
	test_machine m;
	m.add_cpu(CPU_DSP56156, 10000000);
	m.start();
	for (unsigned i = 0; i < sizeof(program) / sizeof(program[0]); i++)
		dsp56k_bootstrap_ram[i] = program[i];
	cpuintrf_push_context(0);
	for (int i = 0; i < 0x80; i++)
		data_write_word_16le(offs_t(0x100 + i) << 1, uint16_t(i * 37 + 11));
	cpuintrf_pop_context();
	cpunum_set_info_int(0, CPUINFO_INT_PC, 0);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += cpunum_execute(0, 400000);
	// every instruction takes 4 cycles
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) / 4.0, benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_DSP56156MultiplyAccumulate);
