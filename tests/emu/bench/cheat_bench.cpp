// The cheat engine's hot paths: a memory search step over 1 MiB (bytes searched per host
// second, by search size) and one frame of cheat execution, which must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "cheat.h"
#include "clifront.h"
#include "config.h"
#include "flatmachine.h"
#include "input.h"
#include "options.h"
#include "render.h"
#include "testcpu.h"
#include "ui.h"

// Every allocation of the process is counted while `counting` is set.
extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_calloc(size_t count, size_t size);
extern "C" void *__libc_realloc(void *ptr, size_t size);
extern "C" void __libc_free(void *ptr);

namespace {

bool counting;
long allocations;

} // namespace

extern "C" void *malloc(size_t size)
{
	if (counting)
		allocations++;
	return __libc_malloc(size);
}

extern "C" void *calloc(size_t count, size_t size)
{
	if (counting)
		allocations++;
	return __libc_calloc(count, size);
}

extern "C" void *realloc(void *ptr, size_t size)
{
	if (counting)
		allocations++;
	return __libc_realloc(ptr, size);
}

extern "C" void free(void *ptr)
{
	__libc_free(ptr);
}

namespace {

// A running test machine with the cheat engine started on it and no cheat file.
struct cheat_bench_machine
{
	options *opts;
	flat_machine m{ TESTCPU };

	cheat_bench_machine()
	{
		opts = options_alloc();
		options_add_definitions(opts, kivo_core_options);
		options_put_string(opts, "cheat_file", "/nonexistent/kivo-bench-cheat.dat", OPTION_PRIORITY_CMDLINE);
		machine_set_core_options(opts);
		m.driver.name = "benchgame";
		m.start();
		m.priv.phase = MACHINE_PHASE_INIT;
		input_init(&m.machine);
		config_start(&m.machine);
		render_startup(&m.machine);
		ui_setup(&m.machine);
		cheat_init(&m.machine);
		m.priv.phase = MACHINE_PHASE_RUNNING;
	}
	~cheat_bench_machine()
	{
		m.stop();
		machine_set_core_options(nullptr);
		options_release(opts);
	}
};

void BM_CheatSearchStep1MiB(benchmark::State &state)
{
	cheat_bench_machine bm;
	constexpr uint32_t length = 1u << 20;
	std::vector<uint8_t> memory(length);
	for (uint32_t i = 0; i < length; i++)
		memory[i] = uint8_t(i * 7 + (i >> 9));

	search_record search = {};
	search.byte_size = uint8_t(state.range(0));
	search.lhs = OPERAND_CURRENT;
	search.rhs = OPERAND_PREVIOUS;
	search.comparison = COMPARE_EQUAL;
	search.regions = static_cast<search_region_record *>(calloc(1, sizeof(search_region_record)));
	search.region_count = 1;
	search_region_record &region = search.regions[0];
	region.length = length;
	region.flags = 1;
	region.target_type = 1;            // read straight from the block
	region.cached_memory = memory.data();
	allocate_search_regions(&search);

	for (auto _ : state)
	{
		int initialised = 0;
		search_step(&search, true, &initialised);
		benchmark::DoNotOptimize(search.result_count);
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * length);
	dispose_search(&search);
}
BENCHMARK(BM_CheatSearchStep1MiB)->DenseRange(0, SEARCH_SIZE_BIT)->Unit(benchmark::kMillisecond);

void BM_CheatFrame(benchmark::State &state)
{
	cheat_bench_machine bm;
	// 64 running cheats of every delay type, two of them with watches
	for (int i = 0; i < 64; i++)
	{
		insert_cheat(cheatstate.cheat_count);
		cheat_record *entry = &cheatstate.cheat_list[cheatstate.cheat_count - 1];
		cheat_action_record *action = &entry->actions[0];
		action->type = (uint32_t(i % 4) << 1) | (uint32_t(i % 3) << 20) | ((i % 4 == 0) ? (1u << 23) : 0);
		action->address = 0x1000 + uint32_t(i) * 4;
		action->data = action->loaded_data = uint32_t(i);
		action->parameter = 0xFFFFFFFF;
		recompute_cheat_flags(entry, true);
		enable_cheat(entry);
	}

	long before = allocations;
	counting = true;
	for (auto _ : state)
		cheat_periodic(&bm.m.machine, nullptr, 0);
	counting = false;
	long made = allocations - before;
	state.counters["allocations"] = double(made);
	if (made != 0)
		state.SkipWithError("a frame of cheat execution allocated memory");
}
BENCHMARK(BM_CheatFrame);

} // namespace
