// Stand-ins for what the input ports call in modules that are not built yet: the user
// interface's menu state. Each goes when its module lands.
#include "config.h"
#include "cpuexec.h"
#include "inptport.h"
#include "kivo.h"
#include "osdepend.h"
#include "ui.h"

int ui_menu_is_shown() { return 0; }      // stand-in until the user interface lands
int ui_sliders_are_shown() { return 0; }  // stand-in until the user interface lands
