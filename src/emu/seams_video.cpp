// Stand-ins for what the video core calls in modules that are not built yet. Each goes
// when its module lands.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "drawgfx.h"
#include "kivo.h"
#include "mconfig.h"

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

// stand-in until the render system lands: every configured screen is shown
uint32_t render_get_live_screens_mask()
{
	uint32_t mask = 0;
	if (current_machine != nullptr)
		for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
			if (current_machine->config->screen[scrnum].tag != nullptr)
				mask |= 1u << scrnum;
	return (current_machine != nullptr) ? mask : 0xff;
}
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

/***************************************************************************
    RENDER TARGETS
***************************************************************************/

#include "emupal.h"
#include "kivo.h"
#include "osdcore.h"
#include "rendersw.h"
#include "video.h"


// stand-in until the render system lands: a target whose view N is screen N's last
// finished bitmap, unscaled, as one screen-texture quad
struct render_target
{
	int view;
	render_primitive prim;
	render_primitive_list list;
};

render_target *render_target_alloc(const char *layout, uint32_t flags)
{
	(void)layout;
	(void)flags;
	render_target *target = static_cast<render_target *>(calloc(1, sizeof(render_target)));
	target->list.lock = osd_lock_alloc();
	return target;
}

void render_target_free(render_target *target) // stand-in until the render system lands
{
	osd_lock_free(target->list.lock);
	free(target);
}

void render_target_set_layer_config(render_target *target, int layerconfig) { (void)target; (void)layerconfig; } // stand-in until the render system lands

int render_target_set_view(render_target *target, int viewindex) // stand-in until the render system lands
{
	target->view = viewindex;
	return 0;
}

void render_target_get_minimum_size(render_target *target, int32_t *minwidth, int32_t *minheight) // stand-in until the render system lands
{
	const rectangle &vis = current_machine->screens[target->view].visarea;
	*minwidth = vis.max_x + 1 - vis.min_x;
	*minheight = vis.max_y + 1 - vis.min_y;
}

void render_target_set_bounds(render_target *target, int32_t width, int32_t height, float pixel_aspect) // stand-in until the render system lands
{
	(void)pixel_aspect;
	render_primitive &prim = target->prim;
	memset(&prim, 0, sizeof(prim));
	prim.type = RENDER_PRIMITIVE_QUAD;
	prim.bounds = { 0.0f, 0.0f, float(width), float(height) };
	prim.color = { 1.0f, 1.0f, 1.0f, 1.0f };
	prim.texcoords = { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f }, { 1.0f, 1.0f } };
}

const render_primitive_list *render_target_get_primitives(render_target *target) // stand-in until the render system lands
{
	running_machine *machine = current_machine;
	screen_info *info = &static_cast<video_private *>(machine->video_private)->scrinfo[target->view];
	render_primitive &prim = target->prim;
	target->list.head = nullptr;
	if (info->bitmap[info->curtexture] == nullptr)
		return &target->list;
	const bitmap *bm = info->bitmap[info->curtexture];
	const rectangle &vis = info->state->visarea;
	int format;
	switch (bm->format)
	{
		case BITMAP_FORMAT_INDEXED16: format = texformat_palette16; break;
		case BITMAP_FORMAT_RGB15: format = texformat_rgb15; break;
		default: format = texformat_rgb32; break;
	}
	prim.flags = PRIMFLAG_TEXFORMAT(format) | PRIMFLAG_BLENDMODE(BLENDMODE_NONE) | PRIMFLAG_SCREENTEX;
	prim.texture.base = (bm->bpp == 16) ? static_cast<const void *>(BITMAP_ADDR16(bm, vis.min_y, vis.min_x))
	                                    : static_cast<const void *>(BITMAP_ADDR32(bm, vis.min_y, vis.min_x));
	prim.texture.rowpixels = uint32_t(bm->rowpixels);
	prim.texture.width = uint32_t(vis.max_x + 1 - vis.min_x);
	prim.texture.height = uint32_t(vis.max_y + 1 - vis.min_y);
	prim.texture.palette = nullptr;
	if (format == texformat_palette16)
	{
		// an indexed screen without a palette has nothing to show
		if (machine->palette_object == nullptr)
			return &target->list;
		prim.texture.palette = reinterpret_cast<const uint32_t *>(palette_get_adjusted_colors(machine->palette_object)) + info->config->param;
	}
	target->list.head = &prim;
	return &target->list;
}

/***************************************************************************
    RENDER CONTAINERS, USER INTERFACE, CROSSHAIRS AND HOST FRAME UPDATE
***************************************************************************/

struct render_container;

// stand-in until the render system lands: every screen's container is one dummy record
render_container *render_container_get_screen(int scrnum)
{
	(void)scrnum;
	static char dummy;
	return reinterpret_cast<render_container *>(&dummy);
}

void render_container_empty(render_container *container) { (void)container; } // stand-in until the render system lands

// stand-in until the render system lands
void render_container_add_quad(render_container *container, float x0, float y0, float x1, float y1, uint32_t argb, render_texture *texture, uint32_t flags)
{
	(void)container; (void)x0; (void)y0; (void)x1; (void)y1; (void)argb; (void)texture; (void)flags;
}

void render_container_set_xoffset(render_container *container, float xoffset) { (void)container; (void)xoffset; } // stand-in until the render system lands
void render_container_set_yoffset(render_container *container, float yoffset) { (void)container; (void)yoffset; } // stand-in until the render system lands
void render_container_set_xscale(render_container *container, float xscale) { (void)container; (void)xscale; }     // stand-in until the render system lands
void render_container_set_yscale(render_container *container, float yscale) { (void)container; (void)yscale; }     // stand-in until the render system lands

void ui_update_and_render() {}              // stand-in until the user interface lands: draws nothing
int ui_is_menu_active() { return 0; }       // stand-in until the user interface lands
int ui_is_slider_active() { return 0; }     // stand-in until the user interface lands

void crosshair_init(running_machine *machine) { (void)machine; } // stand-in until the crosshairs land
void crosshair_render() {}                                        // stand-in until the crosshairs land
void crosshair_exit(running_machine *machine) { (void)machine; } // stand-in until the crosshairs land

void osd_update(int skip_redraw) { (void)skip_redraw; } // stand-in until the host layer lands: no windows to draw
