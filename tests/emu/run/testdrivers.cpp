// Game drivers of the run and front-end tests. This program has its own driver list.
#include "testdrivers.h"

#include "inptport.h"
#include "mconfig.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/samples.h"

std::vector<std::string> run_events;
void (*run_frame_script)(running_machine *machine, int frame);
void (*run_init_script)(running_machine *machine);
int run_init_count;

static int frame_number;

void run_events_clear()
{
	run_events.clear();
	run_frame_script = nullptr;
	run_init_script = nullptr;
	run_init_count = 0;
}

static std::string phase_suffix(running_machine *machine)
{
	return "@" + std::to_string(static_cast<int>(machine_get_phase(machine)));
}

static void frame_callback(running_machine *machine)
{
	frame_number++;
	run_events.push_back("frame" + phase_suffix(machine));
	if (run_frame_script != nullptr)
		run_frame_script(machine, frame_number);
	else
		schedule_exit(machine);
}

static void reset_callback_a(running_machine *machine) { run_events.push_back("resetA" + phase_suffix(machine)); }
static void reset_callback_b(running_machine *machine) { run_events.push_back("resetB" + phase_suffix(machine)); }
static void exit_callback_a(running_machine *machine) { run_events.push_back("exitA" + phase_suffix(machine)); }
static void exit_callback_b(running_machine *machine) { run_events.push_back("exitB" + phase_suffix(machine)); }
static void pause_callback_a(running_machine *machine, int paused)
{
	run_events.push_back(std::string(paused ? "pause" : "resume") + phase_suffix(machine));
}

static void lifecyc_init(running_machine *machine)
{
	run_init_count++;
	frame_number = 0;
	run_events.push_back("init" + phase_suffix(machine));
	add_frame_callback(machine, frame_callback);
	add_reset_callback(machine, reset_callback_a);
	add_reset_callback(machine, reset_callback_b);
	add_pause_callback(machine, pause_callback_a);
	add_exit_callback(machine, exit_callback_a);
	add_exit_callback(machine, exit_callback_b);
	if (run_init_script != nullptr)
		run_init_script(machine);
}

static void lifecyc_machine_start(running_machine *machine) { run_events.push_back("start" + phase_suffix(machine)); }
static void lifecyc_machine_reset(running_machine *machine) { run_events.push_back("reset" + phase_suffix(machine)); }

static void construct_lifecyc(machine_config *config)
{
	config->machine_start = lifecyc_machine_start;
	config->machine_reset = lifecyc_machine_reset;
	config->driver_state_size = 64;
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = 5;
	screen->defstate.width = 256;
	screen->defstate.height = 224;
	screen->defstate.visarea = { 0, 255, 0, 223 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
}

static void construct_raster(machine_config *config)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
}

static const char *const vector_samples[] = { "*shared", "shot", "boom", nullptr };
static const samples_config vector_samples_config = { 4, vector_samples, nullptr };

static void construct_vector(machine_config *config)
{
	config->video_attributes = VIDEO_TYPE_VECTOR;
	sound_config *sound = machine_config_add_sound(config, "samples", SOUND_SAMPLES, 0);
	sound->chip_config = &vector_samples_config;
}

INPUT_PORTS_START(none)
INPUT_PORTS_END

ROM_START(parentg)
	ROM_REGION(0x10000, REGION_CPU1, 0)
	ROM_LOAD("prg1.bin", 0x0000, 0x1000, "c:0badf00d#s:0123456789abcdef0123456789abcdef01234567#")
	ROM_LOAD("prg2.bin", 0x1000, 0x0800, "$BD$c:1234abcd#")
	ROM_CONTINUE(0x2000, 0x0800)
	ROM_REGION(0x2000, REGION_GFX1, 0)
	ROM_LOAD("gfx.bin", 0x0000, 0x2000, "$ND$")
	ROM_REGION(1, REGION_DISKS, ROMREGION_DATATYPEDISK)
	ROM_LOAD("disk", 0, 0, "s:29c2525d43a696da54648caffac9952cec85fd37#m:6242dd8a3c0b15ef9eafb930b7a7e87f#")
ROM_END

ROM_START(nocrc)
	ROM_REGION(0x100, REGION_CPU1, 0)
	ROM_LOAD("nocrc.bin", 0x0000, 0x100, "$ND$")
ROM_END

static const rom_entry rom_none[] = {
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr }
};

#define TEST_DRIVER(NAME, SOURCE, PARENT, DESC, CONSTRUCT, INIT, ROM, FLAGS) \
	extern const game_driver NAME##_driver; \
	const game_driver NAME##_driver = { SOURCE, PARENT, #NAME, DESC, "2007", "Test", CONSTRUCT, ipt_none, INIT, ROM, FLAGS };

TEST_DRIVER(parentg, "src/kivo/drivers/galaxian", "0", "Parent Game", construct_raster, nullptr, rom_parentg, 0)
TEST_DRIVER(clonea, "src/kivo/drivers/galaxian", "parentg", "Clone A", construct_raster, nullptr, rom_none, 0)
TEST_DRIVER(cloneb, "src/kivo/drivers/galaxian", "clonea", "Clone B of Clone A", construct_raster, nullptr, rom_none, 0)
TEST_DRIVER(biosset, "src/kivo/drivers/board", "0", "Some BIOS", construct_raster, nullptr, rom_none, DRIVER_IS_BIOS)
TEST_DRIVER(biosgame, "src/kivo/drivers/board", "biosset", "Game on the BIOS", construct_raster, nullptr, rom_nocrc, 0)
TEST_DRIVER(vectorg, "src/kivo/drivers/vecboard", "0", "Vector Game", construct_vector, nullptr, rom_none, 0)
TEST_DRIVER(norun, "src/kivo/drivers/board", "0", "Not Runnable", construct_raster, nullptr, rom_none, DRIVER_NOT_RUNNABLE)
TEST_DRIVER(lifecyc, "src/kivo/drivers/testrun", "0", "Lifecycle Test", construct_lifecyc, lifecyc_init, rom_none, DRIVER_NO_SOUND)
TEST_DRIVER(savegame, "src/kivo/drivers/testrun", "0", "Save Test", construct_lifecyc, lifecyc_init, rom_none, DRIVER_SAVE_SUPPORTED | DRIVER_NO_SOUND)

const game_driver *const drivers[] =
{
	&parentg_driver,
	&clonea_driver,
	&cloneb_driver,
	&biosset_driver,
	&biosgame_driver,
	&vectorg_driver,
	&norun_driver,
	&lifecyc_driver,
	&savegame_driver,
	nullptr
};
