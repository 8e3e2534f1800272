// Emulated instructions per host second on a loop of register loads, a flag update
// and conditional jumps.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/ssp1610/ssp1610.h"
#include "cpuintrf.h"
#include "memory.h"
#include "testmachine.h"

namespace {

uint16_t *bench_ram;

ADDRESS_MAP_START(ssp_bench_map, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x0000, 0xffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(bench_ram)
ADDRESS_MAP_END

const uint16_t program[] =
{
	0x0031,           // 0400 A = X (high half)
	0x0013,           // 0401 X = A (high half)
	0xb8f0,           // 0402 and #$f0 into A bits 23-16
	0x6800, 0x0000,   // 0403 flags from A, skip one word
	0x0021,           // 0405 Y = X
	0x4d20, 0x0400,   // 0406 never taken
	0x4c00, 0x0400,   // 0408 jump to 0400
};

void BM_SSP1610Loop(benchmark::State &state)
{
	cpuintrf_set_type_info(CPU_SSP1610, ssp1610_get_info);
	test_machine m;
	cpu_config *cpu = m.add_cpu(CPU_SSP1610, 10000000);
	cpu->address_map[0] = cpu->address_map[1] = construct_map_ssp_bench_map;
	m.start();
	for (unsigned i = 0; i < sizeof(program) / sizeof(program[0]); i++)
		bench_ram[0x400 + i] = program[i];
	cpunum_set_info_int(0, CPUINFO_INT_REGISTER + SSP1610_X, 0x1234);

	// one pass: 7 instructions in 9 cycles
	int64_t cycles = 0;
	for (auto _ : state)
		cycles += cpunum_execute(0, 900000);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * 7.0 / 9.0, benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_SSP1610Loop);
