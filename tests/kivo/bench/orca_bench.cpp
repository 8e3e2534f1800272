// Speed of the Orca, Omori, Sesame Japan and Pacific Novelty boards: the program kivo
// runs each family's parent set for 60 emulated seconds, unthrottled with no video and
// no sound, on blank ROMs whose programs spin where they start (every CPU, video update
// and sound chip still runs); the counter "x_real_time" is the ratio of emulated to wall
// time.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstring>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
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

const game_driver *find_set(const char *name)
{
	for (int i = 0; drivers[i] != nullptr; i++)
		if (strcmp(drivers[i]->name, name) == 0)
			return drivers[i];
	return nullptr;
}

void BM_BoardSixtySeconds(benchmark::State &state, const char *name)
{
	temp_dir dir("kivo-orcabench");
	const game_driver *d = find_set(name);
	if (d == nullptr)
	{
		state.SkipWithError("no such set");
		return;
	}
	if (!board_write_spinning_set(d, dir.file("roms")))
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

#define BOARD_BENCHMARK(set) BENCHMARK_CAPTURE(BM_BoardSixtySeconds, set, #set)->Unit(benchmark::kMillisecond)->UseRealTime();
BOARD_BENCHMARK(espial)
BOARD_BENCHMARK(marineb)
BOARD_BENCHMARK(zodiack)
BOARD_BENCHMARK(funkybee)
BOARD_BENCHMARK(thief)
BOARD_BENCHMARK(battlex)
BOARD_BENCHMARK(carjmbre)
BOARD_BENCHMARK(popper)
BOARD_BENCHMARK(vastar)
BOARD_BENCHMARK(mrflea)

} // namespace
