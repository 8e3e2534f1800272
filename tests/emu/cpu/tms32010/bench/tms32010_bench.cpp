// Emulated instructions per host second on a TMS32010 multiply-accumulate loop: table
// reads, multiplies, accumulate and a BANZ-counted loop, forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/tms32010/tms32010.h"
#include "cpuintrf.h"
#include "memory.h"
#include "testmachine.h"

namespace {

uint16_t *program;

ADDRESS_MAP_START(bench_program, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x000, 0xfff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(program)
ADDRESS_MAP_END

const uint16_t loop[] = {
	0x7030,   // 000 LARK AR0,0x30
	0x71ff,   // 001 LARK AR1,0xff
	0x7f89,   // 002 ZAC
	0x7e40,   // 003 LACK 0x40
	0x6723,   // 004 TBLR 0x23
	0x6a23,   // 005 LT 0x23
	0x6880,   // 006 LARP 0
	0x6da1,   // 007 MPY *+,AR1
	0x7f8f,   // 008 APAC
	0xf400,   // 009 BANZ 004
	0x0004,
	0xf900,   // 00B B 000
	0x0000,
};

void BM_TMS32010Mac(benchmark::State &state)
{
	test_machine m;
	cpu_config *cpu = m.add_cpu(CPU_TMS32010, 20000000);
	cpu->address_map[0] = cpu->address_map[1] = construct_map_bench_program;
	m.start();
	for (size_t i = 0; i < sizeof(loop) / sizeof(loop[0]); i++)
		program[i] = loop[i];
	for (int i = 0; i < 16; i++)
		program[0x40 + i] = uint16_t(i * 977);
	cpunum_set_info_int(0, CPUINFO_INT_PC, 0);

	// instructions per cycle over one pass, counted instruction by instruction
	int64_t instructions = 0, cycles = 0;
	do
	{
		cycles += cpunum_execute(0, 0);
		instructions++;
	} while (cpunum_get_info_int(0, CPUINFO_INT_PC) != 0);
	const double per_cycle = double(instructions) / double(cycles);

	int64_t ran = 0;
	for (auto _ : state)
		ran += cpunum_execute(0, 1000000);
	state.counters["instructions_per_second"] = benchmark::Counter(double(ran) * per_cycle, benchmark::Counter::kIsRate);
	state.counters["cycles_per_second"] = benchmark::Counter(double(ran), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TMS32010Mac)->Unit(benchmark::kMillisecond);

} // namespace
