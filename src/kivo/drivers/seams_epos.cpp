// Stand-in until the Epos board driver lands (it deletes this file): the parent set
// "suprglob" that the Pac-Man hardware conversions of The Glob name. It is found as
// their parent but is neither listed nor run, and has no ROMs and no hardware.
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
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
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
}

INPUT_PORTS_START( suprglob )
INPUT_PORTS_END

ROM_START( suprglob )
ROM_END

GAME( 1983, suprglob, 0, suprglob, suprglob, 0, DRIVER_ROT0, "Epos Corporation", "Super Glob", DRIVER_NOT_RUNNABLE | DRIVER_NOT_WORKING | DRIVER_NO_SOUND )
