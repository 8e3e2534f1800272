// Stand-ins for the modules that the run function and the front end call but that are
// not built yet. Each goes when its module lands.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "audio/generic.h"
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
    VIDEO, INPUT, RENDER AND USER INTERFACE
***************************************************************************/


void ui_start(running_machine *machine) { (void)machine; uitext_init(nullptr); } // stand-in until the user interface lands: only the text table
void ui_show_startup_text(const char *text, int force) { (void)text; (void)force; } // stand-in until the user interface lands
void ui_startup_screens(int first_time, int show_disclaimer) { (void)first_time; (void)show_disclaimer; } // stand-in until the user interface lands
void ui_show_game_select() { machine_set_pause(current_machine, 1); } // stand-in until the user interface lands: the menu pauses the machine
void ui_popup_text(const char *format, ...) { (void)format; }         // stand-in until the user interface lands
