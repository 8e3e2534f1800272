// Mixing eight chip streams for one second of output: eight tone chips at assorted
// rates, resampled to 48000 Hz, summed into two speakers and mixed to stereo frames,
// 50 sound updates of 20 ms each, inside a real run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "clifront.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "romload.h"
#include "sndintrf.h"
#include "streams.h"
#include "tempdir.h"
#include "timer.h"

namespace {

constexpr int BENCH_CHIP = SOUND_BEEP;
constexpr int CHIPS = 8;
const int chip_rates[CHIPS] = { 44100, 48000, 22050, 96000, 31250, 48000, 8000, 55930 };

benchmark::State *bench_state;

// A square wave: the cheapest chip, so that the figure is the streams' and the mixer's.
struct bench_chip
{
	uint32_t phase;
	uint32_t step;
};

void bench_chip_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	bench_chip *chip = static_cast<bench_chip *>(param);
	stream_sample_t *dest = outputs[0];
	uint32_t phase = chip->phase;
	const uint32_t step = chip->step;
	for (int i = 0; i < samples; i++)
	{
		phase += step;
		dest[i] = (phase & 0x80000000) ? 3000 : -3000;
	}
	chip->phase = phase;
}

bench_chip chips[CHIPS];

void *bench_chip_start(int index, int clock, const void *config)
{
	(void)config;
	bench_chip *chip = &chips[index];
	chip->phase = 0;
	chip->step = uint32_t(clock) * 1000u;
	stream_create(0, 1, chip_rates[index], chip, bench_chip_update);
	return chip;
}

void bench_chip_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_START: info->f = reinterpret_cast<genf *>(bench_chip_start); break;
		case SNDINFO_STR_NAME: info->s = "Bench Tone"; break;
		default: break;
	}
}

const char *const chip_tags[CHIPS] = { "t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7" };

void construct_bench(machine_config *config)
{
	machine_config_add_speaker(config, "left", -1, 0, 0);
	machine_config_add_speaker(config, "right", 1, 0, 0);
	for (int i = 0; i < CHIPS; i++)
	{
		sound_config *sound = machine_config_add_sound(config, chip_tags[i], BENCH_CHIP, 440 + 110 * i);
		sound->routes[sound->route_count++] = sound_route{ 0, (i % 2) ? "right" : "left", 0.5f };
	}
}

// Runs the measured loop once the sound system is up: each iteration advances the
// emulated time by one second, which fires the 20 ms sound update 50 times.
void bench_machine_start(running_machine *machine)
{
	for (auto _ : *bench_state)
	{
		attotime now = timer_get_time();
		for (int update = 1; update <= 50; update++)
		{
			attotime t = attotime_add_attoseconds(now, ATTOS_PER_SECOND / 50 * update);
			timer_advance_to(t);
		}
	}
	bench_state->SetItemsProcessed(bench_state->iterations() * 48000);
	schedule_exit(machine);
}

void construct_bench_with_start(machine_config *config)
{
	construct_bench(config);
	config->machine_start = bench_machine_start;
}

INPUT_PORTS_START(none)
INPUT_PORTS_END

ROM_START(mixbench)
ROM_END

game_driver mixbench_driver = { "src/kivo/drivers/mixbench.c", "0", "mixbench", "Mixer benchmark", "2007", "Test",
	construct_bench_with_start, ipt_none, nullptr, rom_mixbench, 0 };

} // namespace

extern const game_driver *const drivers[] = { &mixbench_driver, nullptr };

namespace {

void BM_MixEightStreamsForOneSecond(benchmark::State &state)
{
	temp_dir dir("kivo-mixbench");
	sndintrf_set_type_info(BENCH_CHIP, bench_chip_get_info);
	options *opts = core_options_create(nullptr);
	options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "cfg_directory", dir.file("cfg").c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "<UNADORNED0>", "mixbench", OPTION_PRIORITY_CMDLINE);

	bench_state = &state;
	if (machine_run(opts) != 0)
		state.SkipWithError("the run failed");

	options_release(opts);
	sndintrf_set_type_info(BENCH_CHIP, nullptr);
}

BENCHMARK(BM_MixEightStreamsForOneSecond)->Unit(benchmark::kMicrosecond);

} // namespace
