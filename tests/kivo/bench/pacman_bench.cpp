// Speed of the Pac-Man board: the program kivo runs the synthetic "puckman" set for 60
// emulated seconds, unthrottled with no video and no sound; the counter "x_real_time" is
// the ratio of emulated to wall time.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "pacmanset.h"
#include "tempdir.h"

namespace {

// The program sits beside the tests folder in the build directory.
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

void BM_PacmanSixtySeconds(benchmark::State &state)
{
	temp_dir dir("kivo-pacbench");
	std::string error;
	const pacman_set set = pacman_set_build(false, error);
	if (set.program.empty() || !pacman_set_write(set, dir.file("roms")))
	{
		state.SkipWithError(("cannot build the set: " + error).c_str());
		return;
	}
	const std::string command = "cd '" + dir.path() + "' && '" + kivo_program()
		+ "' puckman -rompath roms -video none -nosound -nothrottle -seconds_to_run 60 >/dev/null 2>&1";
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
BENCHMARK(BM_PacmanSixtySeconds)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
