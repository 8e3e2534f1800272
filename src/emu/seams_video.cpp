// Stand-ins for what the video core calls in modules that are not built yet. Each goes
// when its module lands.
#include <cstdint>
#include <cstdlib>

#include "drawgfx.h"

struct render_texture;
typedef void (*texture_scaler_func)(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param);

/***************************************************************************
    RENDER SYSTEM
***************************************************************************/

// stand-in until the render system lands: a texture that records nothing
render_texture *render_texture_alloc(texture_scaler_func scaler, void *param)
{
	(void)scaler;
	(void)param;
	return static_cast<render_texture *>(malloc(1));
}

void render_texture_free(render_texture *texture) { free(texture); } // stand-in until the render system lands

// stand-in until the render system lands
void render_texture_set_bitmap(render_texture *texture, bitmap *bm, const rectangle *sbounds, uint32_t palettebase, int format)
{
	(void)texture; (void)bm; (void)sbounds; (void)palettebase; (void)format;
}

uint32_t render_get_live_screens_mask() { return 0xff; } // stand-in until the render system lands: every screen is shown
float render_get_max_update_rate() { return 0.0f; }       // stand-in until the render system lands: no target limits the rate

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
