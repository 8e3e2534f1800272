// The XML listing and the validity checks over a thousand generated sets: each set has
// a CPU with an address map, a screen, a sample player with two speakers, its own ROM
// list and the shared input ports of a typical board.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "cpuintrf.h"
#include "driver.h"
#include "info.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "memory.h"
#include "restrack.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/samples.h"
#include "validity.h"

namespace {

constexpr int SET_COUNT = 1000;

INPUT_PORTS_START(board)
	PORT_START
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP) PORT_8WAY
	PORT_BIT(0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN) PORT_8WAY
	PORT_BIT(0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT) PORT_8WAY
	PORT_BIT(0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT) PORT_8WAY
	PORT_BIT(0x10, IP_ACTIVE_LOW, IPT_BUTTON1)
	PORT_BIT(0x20, IP_ACTIVE_LOW, IPT_BUTTON2)
	PORT_BIT(0x40, IP_ACTIVE_LOW, IPT_COIN1)
	PORT_BIT(0x80, IP_ACTIVE_LOW, IPT_START1)
	PORT_START
	PORT_DIPNAME(0x03, 0x03, DEF_STR(Lives))
	PORT_DIPSETTING(0x00, "2")
	PORT_DIPSETTING(0x01, "3")
	PORT_DIPSETTING(0x02, "4")
	PORT_DIPSETTING(0x03, "5")
	PORT_DIPNAME(0x0c, 0x0c, DEF_STR(Coinage))
	PORT_DIPSETTING(0x00, DEF_STR(2C_1C))
	PORT_DIPSETTING(0x0c, DEF_STR(1C_1C))
	PORT_DIPSETTING(0x08, DEF_STR(1C_2C))
	PORT_DIPNAME(0x10, 0x10, DEF_STR(Demo_Sounds))
	PORT_DIPSETTING(0x00, DEF_STR(Off))
	PORT_DIPSETTING(0x10, DEF_STR(On))
INPUT_PORTS_END

ADDRESS_MAP_START(board_read, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x47ff) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

ADDRESS_MAP_START(board_write, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x4000, 0x47ff) AM_WRITE(MWA8_RAM)
ADDRESS_MAP_END

const char *const board_samples[] = { "*board", "shot.wav", "boom.wav", nullptr };
const samples_config board_samples_config = { 2, board_samples, nullptr };

void construct_board(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_Z80, 3072000);
	cpu->address_map[0] = construct_map_board_read;
	cpu->address_map[1] = construct_map_board_write;
	config->video_attributes = VIDEO_TYPE_RASTER;
	config->total_colors = 256;
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = 2;
	screen->defstate.width = 256;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, 255, 16, 239 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
	machine_config_add_speaker(config, "left", -1, 0, 0);
	machine_config_add_speaker(config, "right", 1, 0, 0);
	sound_config *sound = machine_config_add_sound(config, "samples", SOUND_SAMPLES, 0);
	sound->chip_config = &board_samples_config;
	sound->routes[sound->route_count++] = { 0, "left", 1.0f };
	sound->routes[sound->route_count++] = { 1, "right", 1.0f };
}

// Each set: a name, a description, two ROM files with their hash strings.
struct generated_set
{
	char name[9];
	char description[32];
	char hash[2][64];
	rom_entry rom[4];
};

generated_set sets[SET_COUNT];
game_driver pool[SET_COUNT];

} // namespace

// The generated list; the records it points to are filled before the first benchmark.
#define SET10(n) &pool[n], &pool[n + 1], &pool[n + 2], &pool[n + 3], &pool[n + 4], \
	&pool[n + 5], &pool[n + 6], &pool[n + 7], &pool[n + 8], &pool[n + 9],
#define SET100(n) SET10(n) SET10(n + 10) SET10(n + 20) SET10(n + 30) SET10(n + 40) \
	SET10(n + 50) SET10(n + 60) SET10(n + 70) SET10(n + 80) SET10(n + 90)
const game_driver *const drivers[] = {
	SET100(0) SET100(100) SET100(200) SET100(300) SET100(400)
	SET100(500) SET100(600) SET100(700) SET100(800) SET100(900)
	nullptr
};
static_assert(sizeof(drivers) / sizeof(drivers[0]) == SET_COUNT + 1);

namespace {

void fill_sets()
{
	for (int index = 0; index < SET_COUNT; index++)
	{
		generated_set &set = sets[index];
		snprintf(set.name, sizeof(set.name), "set%05d", index);
		snprintf(set.description, sizeof(set.description), "Generated Set %d", index);
		for (int file = 0; file < 2; file++)
			snprintf(set.hash[file], sizeof(set.hash[file]), "c:%08x#s:%040d#", unsigned(index * 2 + file + 1), index * 2 + file);
		set.rom[0] = { reinterpret_cast<const char *>(ROMENTRYTYPE_REGION), 0, 0x4000, 0, reinterpret_cast<const char *>(uintptr_t(REGION_CPU1)) };
		set.rom[1] = { "prg1.bin", 0x0000, 0x2000, 0, set.hash[0] };
		set.rom[2] = { "prg2.bin", 0x2000, 0x2000, 0, set.hash[1] };
		set.rom[3] = { reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr };
		pool[index] = { "src/kivo/drivers/generated", "0", set.name, set.description, "1982", "Generated",
			construct_board, ipt_board, nullptr, set.rom, 0 };
	}
}

void BM_ListXml(benchmark::State &state)
{
	fill_sets();
	restrack_init();
	cpuintrf_startup(nullptr);
	sndintrf_init();
	FILE *out = fopen("/dev/null", "w");
	for (auto _ : state)
		listxml_print(out, drivers, "*");
	fclose(out);
	restrack_end_all();
	state.counters["sets"] = SET_COUNT;
}
BENCHMARK(BM_ListXml)->Unit(benchmark::kMillisecond);

// The checks run once per process, so the first pass is the one measured.
void BM_Validate(benchmark::State &state)
{
	fill_sets();
	int result = 0;
	for (auto _ : state)
		result = validity_checks(nullptr);
	state.counters["failed"] = result;
	state.counters["sets"] = SET_COUNT;
}
BENCHMARK(BM_Validate)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
