// The empty driver: no hardware, one screen; it opens the game-selection menu.
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "romload.h"
#include "ui.h"

static void empty_machine_start(running_machine *machine)
{
	(void)machine;
	menu_force_game_select();
}

static void construct_empty(machine_config *config)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
	config->machine_start = empty_machine_start;

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = 5; // 32-bit RGB
	screen->defstate.width = 640;
	screen->defstate.height = 480;
	screen->defstate.visarea.min_x = 0;
	screen->defstate.visarea.max_x = 639;
	screen->defstate.visarea.min_y = 0;
	screen->defstate.visarea.max_y = 479;
	screen->defstate.refresh = 33333333333333333LL; // 30 Hz
}

INPUT_PORTS_START(empty)
INPUT_PORTS_END

ROM_START(empty)
	ROM_REGION(16, REGION_USER1, 0)
ROM_END

GAME(2007, empty, 0, empty, empty, 0, DRIVER_ROT0, "KIVO", "No Driver Loaded", 0)
