// Stand-ins for the parts of the render system that are not built yet: the render
// targets with their views, the render set-up and the refresh of layout views. Each
// goes when its module lands.
#include <cstdlib>
#include <cstring>

#include "bitmap.h"
#include "kivo.h"
#include "mconfig.h"
#include "osdcore.h"
#include "palette.h"
#include "rendersw.h"
#include "rendlay.h"
#include "video.h"

/***************************************************************************
    RENDER SET-UP
***************************************************************************/

namespace {

void render_exit(running_machine *)
{
	render_free_pools();
}

} // namespace

// stand-in until the render set-up lands: only the containers, and the pools freed at exit
void render_start(running_machine *machine)
{
	add_exit_callback(machine, render_exit);
	render_containers_start(machine);
}

// stand-in until the layout views land: nothing is derived
void artwork_view_refresh(artwork_view *view, uint32_t layerconfig)
{
	(void)view;
	(void)layerconfig;
}

/***************************************************************************
    RENDER TARGETS
***************************************************************************/

// stand-in until the render targets land: a target whose view N is screen N's last
// finished bitmap, unscaled, as one screen-texture quad, built into two alternating
// lists
struct render_target
{
	render_target *next;
	int view;
	int32_t width, height;
	int listindex;
	render_primitive_list list[2];
};

namespace {

render_target *targetlist;

} // namespace

render_target *render_target_alloc(const char *layout, uint32_t flags) // stand-in until the render targets land
{
	(void)layout;
	(void)flags;
	render_target *target = static_cast<render_target *>(calloc(1, sizeof(render_target)));
	if (target == nullptr)
		fatalerror("Failed to allocate a render target");
	render_primitive_list_init(&target->list[0]);
	render_primitive_list_init(&target->list[1]);
	target->next = targetlist;
	targetlist = target;
	return target;
}

void render_target_free(render_target *target) // stand-in until the render targets land
{
	for (render_target **link = &targetlist; *link != nullptr; link = &(*link)->next)
		if (*link == target)
		{
			*link = target->next;
			break;
		}
	render_primitive_list_exit(&target->list[0]);
	render_primitive_list_exit(&target->list[1]);
	free(target);
}

// stand-in until the render targets land: every target's lists
void render_invalidate_bitmap(const bitmap *bm)
{
	for (render_target *target = targetlist; target != nullptr; target = target->next)
		for (render_primitive_list &list : target->list)
			render_primitive_list_invalidate(&list, bm);
}

// stand-in until the render targets land: every configured screen is shown
uint32_t render_get_live_screens_mask()
{
	uint32_t mask = 0;
	if (current_machine != nullptr)
		for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
			if (current_machine->config->screen[scrnum].tag != nullptr)
				mask |= 1u << scrnum;
	return (current_machine != nullptr) ? mask : 0xff;
}

float render_get_max_update_rate() { return 0.0f; } // stand-in until the render targets land: no target limits the rate

void render_target_set_layer_config(render_target *target, int layerconfig) { (void)target; (void)layerconfig; } // stand-in until the render targets land

int render_target_set_view(render_target *target, int viewindex) // stand-in until the render targets land
{
	target->view = viewindex & (MAX_SCREENS - 1);
	return 0;
}

void render_target_get_minimum_size(render_target *target, int32_t *minwidth, int32_t *minheight) // stand-in until the render targets land
{
	const rectangle &vis = current_machine->screens[target->view].visarea;
	*minwidth = vis.max_x + 1 - vis.min_x;
	*minheight = vis.max_y + 1 - vis.min_y;
}

void render_target_set_bounds(render_target *target, int32_t width, int32_t height, float pixel_aspect) // stand-in until the render targets land
{
	(void)pixel_aspect;
	target->width = width;
	target->height = height;
}

const render_primitive_list *render_target_get_primitives(render_target *target) // stand-in until the render targets land
{
	running_machine *machine = current_machine;
	render_primitive_list *list = &target->list[target->listindex];
	target->listindex ^= 1;

	osd_lock_acquire(list->lock);
	render_primitive_list_release(list);
	screen_info *info = &static_cast<video_private *>(machine->video_private)->scrinfo[target->view];
	const bitmap *bm = info->bitmap[info->curtexture];
	int format = TEX_RGB32;
	if (bm != nullptr && bm->format == BITMAP_FORMAT_INDEXED16)
		format = TEX_PAL16;
	else if (bm != nullptr && bm->format == BITMAP_FORMAT_RGB15)
		format = TEX_RGB15;

	// an indexed screen without a palette has nothing to show
	if (bm != nullptr && (format != TEX_PAL16 || machine->palette_object != nullptr))
	{
		const rectangle &vis = info->state->visarea;
		render_primitive *prim = render_primitive_alloc(PRIM_QUAD);
		prim->bounds = { 0.0f, 0.0f, float(target->width), float(target->height) };
		prim->color = { 1.0f, 1.0f, 1.0f, 1.0f };
		prim->texcoords = render_oriented_texcoords[0];
		prim->flags = PRIMFLAG_TEXFORMAT(format) | PRIMFLAG_BLENDMODE(BLEND_NONE) | PRIMFLAG_SCREENTEX;
		prim->texture.base = (bm->bpp == 16) ? static_cast<const void *>(BITMAP_ADDR16(bm, vis.min_y, vis.min_x))
		                                     : static_cast<const void *>(BITMAP_ADDR32(bm, vis.min_y, vis.min_x));
		prim->texture.rowpixels = uint32_t(bm->rowpixels);
		prim->texture.width = uint32_t(vis.max_x + 1 - vis.min_x);
		prim->texture.height = uint32_t(vis.max_y + 1 - vis.min_y);
		if (format == TEX_PAL16)
			prim->texture.palette = palette_get_adjusted_colors(machine->palette_object) + info->config->param;
		render_primitive_list_add_reference(list, bm);
		render_primitive_append(list, prim);
	}
	osd_lock_release(list->lock);
	return list;
}
