// Stand-ins for the modules that the run function and the front end call but that are
// not built yet. Each goes when its module lands.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "audio/generic.h"
#include "cheat.h"
#include "config.h"
#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "drawgfx.h"
#include "driver.h"
#include "emupal.h"
#include "inptport.h"
#include "input.h"
#include "kivo.h"
#include "machine/generic.h"
#include "memory.h"
#include "output.h"
#include "render.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound.h"
#include "state.h"
#include "tilemap.h"
#include "timer.h"
#include "ui.h"
#include "uitext.h"
#include "video.h"
#include "video/generic.h"

/***************************************************************************
    CHEAT ENGINE
***************************************************************************/


void cheat_init(running_machine *machine) { (void)machine; }         // stand-in until the cheat engine lands
void draw_watches() {}                                                // stand-in until the cheat engine lands: no watches
uint32_t cheat_main_menu(uint32_t selection) { (void)selection; return 0; } // stand-in until the cheat engine lands: leaves at once
