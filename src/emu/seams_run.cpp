// Stand-ins for the modules that the run function and the front end call but that are
// not built yet. Each goes when its module lands.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "audio/generic.h"
#include "audit.h"
#include "cheat.h"
#include "config.h"
#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "drawgfx.h"
#include "driver.h"
#include "emupal.h"
#include "info.h"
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
#include "validity.h"
#include "video.h"
#include "video/generic.h"

/***************************************************************************
    MEMORY, SAVE STATES, SOUND, CONFIGURATION, OUTPUTS
***************************************************************************/






int validity_checks(const game_driver *driver) { (void)driver; return 0; } // stand-in until the validity checks land: all pass

/***************************************************************************
    VIDEO, INPUT, RENDER AND USER INTERFACE
***************************************************************************/


void copybitmap(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy, const rectangle *clip, int transparency, int transparent_color) { (void)dest; (void)src; (void)flipx; (void)flipy; (void)sx; (void)sy; (void)clip; (void)transparency; (void)transparent_color; } // stand-in until the video core lands

void render_start(running_machine *machine) { (void)machine; } // stand-in until the render system lands
void ui_start(running_machine *machine) { (void)machine; }     // stand-in until the user interface lands
void ui_show_startup_text(const char *text, int force) { (void)text; (void)force; } // stand-in until the user interface lands
void ui_startup_screens(int first_time, int show_disclaimer) { (void)first_time; (void)show_disclaimer; } // stand-in until the user interface lands
void ui_show_game_select() { machine_set_pause(current_machine, 1); } // stand-in until the user interface lands: the menu pauses the machine
void ui_popup_text(const char *format, ...) { (void)format; }         // stand-in until the user interface lands
void cheat_init(running_machine *machine) { (void)machine; }         // stand-in until the cheat engine lands

/***************************************************************************
    ROM LISTS
***************************************************************************/

/***************************************************************************
    FRONT-END COMMANDS OF LATER MODULES
***************************************************************************/

static int command_not_built(const char *command)
{
	print_error("The command \"%s\" is not built yet.\n", command);
	return 1;
}

int cli_info_listxml(options *opts, const char *gamename) { (void)opts; (void)gamename; return command_not_built("listxml"); }             // stand-in until the XML listing lands
int cli_info_verifyroms(options *opts, const char *gamename) { (void)opts; (void)gamename; return command_not_built("verifyroms"); }       // stand-in until auditing lands
int cli_info_verifysamples(options *opts, const char *gamename) { (void)opts; (void)gamename; return command_not_built("verifysamples"); } // stand-in until auditing lands
int cli_info_romident(options *opts, const char *gamename) { (void)opts; (void)gamename; return command_not_built("romident"); }           // stand-in until ROM identification lands
