// Stand-ins for the modules that the run function and the user interface call but that
// are not built yet. Each goes when its module lands.
#include <cstdint>

#include "cheat.h"

/***************************************************************************
    CHEAT MENUS
***************************************************************************/

uint32_t cheat_main_menu(uint32_t selection) { (void)selection; return 0; } // stand-in until the cheat menus land: leaves at once
