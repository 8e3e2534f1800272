// Speed of the NMK16 board with the NMK004: the program kivo runs a synthetic "mustang"
// set (a 68000 program that waits for its interrupts, the NMK004 ticking on the YM2203's
// timer) for 60 emulated seconds, unthrottled with no video and no sound; the counter
// "x_real_time" is the ratio of emulated to wall time.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "assembler.h"
#include "driver.h"
#include "kivo.h"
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

const game_driver *mustang()
{
	for (int i = 0; drivers[i] != nullptr; i++)
		if (strcmp(drivers[i]->name, "mustang") == 0)
			return drivers[i];
	return nullptr;
}

void BM_MustangSixtySeconds(benchmark::State &state)
{
	temp_dir dir("kivo-nmkbench");
	std::string messages;
	std::vector<uint8_t> code = assemble_m68k("-m68000", R"(
base:	.long 0xf4000
	.long start - base
	.org 0x64
	.long tick - base, tick - base, tick - base, tick - base, tick - base, tick - base, tick - base
	.org 0x100
start:	move.w #0x2000,%sr
idle:	bra.s idle
tick:	addq.l #1,0xf0000
	rte
)", &messages);
	const game_driver *driver = mustang();
	if (code.empty() || driver == nullptr)
	{
		state.SkipWithError(("cannot build the set: " + messages).c_str());
		return;
	}
	code.resize(0x40000, 0xff);
	if (!rom_set_write(driver, { { REGION_CPU1, code } }, dir.file("roms")))
	{
		state.SkipWithError("cannot write the set");
		return;
	}
	const std::string command = "cd '" + dir.path() + "' && '" + kivo_program()
		+ "' mustang -rompath roms -video none -nosound -nothrottle -seconds_to_run 60 >/dev/null 2>&1";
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
BENCHMARK(BM_MustangSixtySeconds)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
