// Stand-ins for what the video core calls in modules that are not built yet. Each goes
// when its module lands.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "drawgfx.h"
#include "kivo.h"
#include "mconfig.h"
#include "osdepend.h"
#include "render.h"
#include "ui.h"

/***************************************************************************
    USER INTERFACE
***************************************************************************/

void ui_update_and_render() {}              // stand-in until the user interface lands: draws nothing
int ui_is_menu_active() { return 0; }       // stand-in until the user interface lands
int ui_is_slider_active() { return 0; }     // stand-in until the user interface lands

