// Stand-in for the Epos boards' driver until it is built: "suprglob", the parent that the
// Epos conversions of the Pac-Man board name, as a set that cannot be run, so that the
// clones find their parent in the list.
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "romload.h"

static void construct_suprglob(machine_config *config)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
	config->total_colors = 2;
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 256;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, 255, 0, 255 };
	screen->defstate.refresh = 16666666666666666LL;
}

INPUT_PORTS_START( suprglob )
INPUT_PORTS_END

ROM_START( suprglob )
ROM_END

GAME( 1983, suprglob, 0, suprglob, suprglob, 0, DRIVER_ROT270, "Epos Corporation", "Super Glob", DRIVER_NOT_RUNNABLE | DRIVER_NOT_WORKING | DRIVER_NO_SOUND )
