// 8-bit reads and writes through RAM, a bank and a handler: time per access, for
// comparing changes to the accessors and tables.
#include <benchmark/benchmark.h>

#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "mconfig.h"
#include "memory.h"
#include "restrack.h"
#include "state.h"

namespace {

constexpr int BENCH_CPU_TYPE = 67;  // a type number with no core of its own

uint8_t handler_latch;

uint8_t latch_r(offs_t offset)
{
	return uint8_t(handler_latch + offset);
}

void latch_w(offs_t offset, uint8_t data)
{
	handler_latch = uint8_t(data ^ offset);
}

ADDRESS_MAP_START( bench_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x8000, 0xbfff) AM_READWRITE(MRA8_BANK1, MWA8_BANK1)
	AM_RANGE(0xc000, 0xffff) AM_READWRITE(latch_r, latch_w)
ADDRESS_MAP_END

void bench_core_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_CONTEXT_SIZE: info->i = 4; break;
		default: break;
	}
}

running_machine machine;
machine_private priv;
machine_config config;
uint8_t bank_memory[2][0x4000];

// One machine for every benchmark: CPU 0 with the map above, current for memory.
void setup_machine()
{
	static bool done;
	if (done)
		return;
	done = true;

	machine.private_data = &priv;
	machine.config = &config;
	priv.phase = MACHINE_PHASE_INIT;
	current_machine = &machine;
	restrack_init();
	restrack_begin();
	state_save_startup(&machine);
	state_save_set_registration(1);

	cpuintrf_set_type_info(BENCH_CPU_TYPE, bench_core_info);
	config.cpu[0].type = BENCH_CPU_TYPE;
	config.cpu[0].address_map[0] = construct_map_bench_map;
	cpuintrf_startup(&machine);
	memory_initialise(&machine);
	memory_configure_bank(1, 0, 2, bank_memory, 0x4000);
	memory_set_bank(1, 0);
	memory_select_cpu_context(0);
	priv.phase = MACHINE_PHASE_RUNNING;
}

// Addresses spread over a 16 KB window, so that the loop is not one cached line.
inline offs_t window_address(offs_t base, uint32_t i)
{
	return base + ((i * 0x9e5u) & 0x3fff);
}

void read_loop(benchmark::State &state, offs_t base)
{
	setup_machine();
	uint32_t i = 0;
	uint32_t sum = 0;
	for (auto _ : state)
	{
		sum += program_read_byte_8(window_address(base, i++));
		benchmark::DoNotOptimize(sum);
	}
	state.SetItemsProcessed(int64_t(state.iterations()));
}

void write_loop(benchmark::State &state, offs_t base)
{
	setup_machine();
	uint32_t i = 0;
	for (auto _ : state)
	{
		program_write_byte_8(window_address(base, i), uint8_t(i));
		i++;
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_ReadRam(benchmark::State &state) { read_loop(state, 0x0000); }
void BM_WriteRam(benchmark::State &state) { write_loop(state, 0x0000); }
void BM_ReadBank(benchmark::State &state) { read_loop(state, 0x8000); }
void BM_WriteBank(benchmark::State &state) { write_loop(state, 0x8000); }
void BM_ReadHandler(benchmark::State &state) { read_loop(state, 0xc000); }
void BM_WriteHandler(benchmark::State &state) { write_loop(state, 0xc000); }

// A bank switch is one pointer store, whatever the window's size.
void BM_SwitchBank(benchmark::State &state)
{
	setup_machine();
	int entry = 0;
	for (auto _ : state)
	{
		memory_set_bank(1, entry);
		entry ^= 1;
		benchmark::ClobberMemory();
	}
	memory_set_bank(1, 0);
}

BENCHMARK(BM_ReadRam);
BENCHMARK(BM_WriteRam);
BENCHMARK(BM_ReadBank);
BENCHMARK(BM_WriteBank);
BENCHMARK(BM_ReadHandler);
BENCHMARK(BM_WriteHandler);
BENCHMARK(BM_SwitchBank);

} // namespace
