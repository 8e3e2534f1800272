// Stand-ins for what the video core calls in modules that are not built yet. Each goes
// when its module lands.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "drawgfx.h"
#include "kivo.h"
#include "mconfig.h"
#include "crosshair.h"
#include "osdepend.h"
#include "render.h"
#include "ui.h"

/***************************************************************************
    32-BIT DESTINATION PATH
***************************************************************************/

// stand-in until the 32-bit destination path lands: draws nothing
void drawgfx_dispatch32(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                        int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                        bitmap *pri_buffer, uint32_t pri_mask)
{
	(void)dest; (void)gfx; (void)code; (void)color; (void)flipx; (void)flipy; (void)sx; (void)sy;
	(void)clip; (void)transparency; (void)transparent_color; (void)pri_buffer; (void)pri_mask;
}

/***************************************************************************
    USER INTERFACE, CROSSHAIRS AND HOST FRAME UPDATE
***************************************************************************/

void ui_update_and_render() {}              // stand-in until the user interface lands: draws nothing
int ui_is_menu_active() { return 0; }       // stand-in until the user interface lands
int ui_is_slider_active() { return 0; }     // stand-in until the user interface lands

void crosshair_init(running_machine *machine) { (void)machine; } // stand-in until the crosshairs land
void crosshair_render() {}                                        // stand-in until the crosshairs land
void crosshair_exit(running_machine *machine) { (void)machine; } // stand-in until the crosshairs land

void osd_update(int skip_redraw) { (void)skip_redraw; } // stand-in until the host layer lands: no windows to draw
