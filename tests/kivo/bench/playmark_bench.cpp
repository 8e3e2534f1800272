// Speed of the Playmark boards: the program kivo runs each parent set for 60 emulated
// seconds, unthrottled with no video and no sound, on a blank set whose 68000 program
// waits in a loop (the PIC, video updates and OKI still run); the counter
// "x_real_time" is the ratio of emulated to wall time.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "driver.h"
#include "kivo.h"
#include "romload.h"
#include "romset.h"
#include "tempdir.h"

namespace {

std::string kivo_program()
{
	char self[PATH_MAX];
	const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
	if (n <= 0)
		return "";
	std::string path(self, size_t(n));
	path = path.substr(0, path.rfind('/'));
	return path.substr(0, path.rfind('/')) + "/kivo";
}

// Stack and start vectors, every other vector to an RTE, and a loop at 0x400.
std::vector<uint8_t> waiting_program(uint32_t size, uint32_t stack)
{
	std::vector<uint8_t> rom(size, 0);
	auto put32 = [&](uint32_t at, uint32_t v) {
		for (int i = 0; i < 4; i++)
			rom[at + uint32_t(i)] = uint8_t(v >> (24 - 8 * i));
	};
	put32(0, stack);
	put32(4, 0x400);
	for (uint32_t v = 2; v < 64; v++)
		put32(v * 4, 0x410);
	rom[0x400] = 0x60;
	rom[0x401] = 0xfe;
	rom[0x410] = 0x4e;
	rom[0x411] = 0x73;
	return rom;
}

void BM_PlaymarkSixtySeconds(benchmark::State &state, const char *name, uint32_t stack)
{
	temp_dir dir("kivo-playmarkbench");
	const game_driver *d = nullptr;
	for (int i = 0; drivers[i] != nullptr; i++)
		if (strcmp(drivers[i]->name, name) == 0)
			d = drivers[i];
	if (d == nullptr)
	{
		state.SkipWithError("no such set");
		return;
	}
	rom_region_images images;
	images[REGION_CPU1] = waiting_program(ROMREGION_GETLENGTH(romlist_first_region(d)), stack);
	if (!rom_set_write(d, images, dir.file("roms")))
	{
		state.SkipWithError("cannot write the set");
		return;
	}
	const std::string command = "cd '" + dir.path() + "' && '" + kivo_program() + "' " + name
		+ " -rompath roms -video none -nosound -nothrottle -seconds_to_run 60 >/dev/null 2>&1";
	for (auto _ : state)
	{
		if (system(command.c_str()) != 0)
		{
			state.SkipWithError("the run failed");
			return;
		}
	}
	state.counters["x_real_time"] = benchmark::Counter(60.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

#define PLAYMARK_BENCHMARK(set, stack) \
	BENCHMARK_CAPTURE(BM_PlaymarkSixtySeconds, set, #set, stack)->Unit(benchmark::kMillisecond)->UseRealTime();
PLAYMARK_BENCHMARK(bigtwin, 0x1000000)
PLAYMARK_BENCHMARK(wbeachvl, 0x1000000)
PLAYMARK_BENCHMARK(hrdtimes, 0x0c0000)
PLAYMARK_BENCHMARK(powerbal, 0x100000)
PLAYMARK_BENCHMARK(sderby, 0x1000000)
PLAYMARK_BENCHMARK(drtomy, 0x1000000)

} // namespace
