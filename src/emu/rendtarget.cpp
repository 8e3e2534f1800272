// Render targets: creation with the layout search and the orientation and artwork
// options, view selection, fitting a view into a target, the minimum size, and the set
// of all targets with the one that carries the user interface.
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "driver.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "osdcore.h"
#include "rendlay.h"
#include "rendutil.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/rendtarget";

namespace {

// Every target in creation order, and the one that carries the user interface.
render_target *targetlist;
render_target *ui_target;

int option_bool(options *opts, const char *name, int defvalue)
{
	return (opts != nullptr) ? options_get_bool(opts, name) : defvalue;
}

bool view_eligible(const render_target *target, const artwork_view *view)
{
	if ((target->flags & TARGET_SCREENS_ONLY) == 0)
		return true;
	return view->itemlist[LAYER_BACKDROP] == nullptr && view->itemlist[LAYER_OVERLAY] == nullptr &&
	       view->itemlist[LAYER_BEZEL] == nullptr;
}

// The index-th eligible view, or null.
artwork_view *eligible_view(const render_target *target, int index)
{
	if (index < 0)
		return nullptr;
	for (artwork_layout *layout = target->layouts; layout != nullptr; layout = layout->next)
		for (artwork_view *view = layout->viewlist; view != nullptr; view = view->next)
			if (view_eligible(target, view) && index-- == 0)
				return view;
	return nullptr;
}

void append_layout(artwork_layout ***tail, artwork_layout *layout)
{
	if (layout == nullptr)
		return;
	**tail = layout;
	*tail = &layout->next;
}

// Loads the layouts of the running game in their search order.
void load_layouts(render_target *target, const char *layoutfile)
{
	running_machine *machine = current_machine;
	const char *basename = (machine != nullptr) ? machine->short_name : nullptr;
	artwork_layout **tail = &target->layouts;

	if (layoutfile != nullptr)
		append_layout(&tail, artwork_layout_load(basename, layoutfile));
	if ((target->flags & TARGET_SINGLE_FILE) != 0 || machine == nullptr)
		return;

	const game_driver *driver = machine->driver;
	artwork_layout *layout = artwork_layout_load(basename, driver->name);
	if (layout == nullptr)
		layout = artwork_layout_load(basename, "default");
	append_layout(&tail, layout);
	if (driver->default_layout != nullptr)
		append_layout(&tail, artwork_layout_load(nullptr, driver->default_layout));
	if (machine->config->default_layout != nullptr)
		append_layout(&tail, artwork_layout_load(nullptr, machine->config->default_layout));

	const game_driver *parent = driver_get_parent(driver);
	if (parent != nullptr)
	{
		layout = artwork_layout_load(parent->name, parent->name);
		if (layout == nullptr)
			layout = artwork_layout_load(parent->name, "default");
		append_layout(&tail, layout);
	}

	if (machine->config->screen[0].tag != nullptr && machine->config->screen[1].tag == nullptr)
	{
		bool vertical = (driver->flags & ORIENTATION_SWAP_XY) != 0;
		layout = artwork_layout_load(nullptr, vertical ? core_layout_single_vertical : core_layout_single_horizontal);
		if (layout == nullptr)
			fatalerror("Couldn't parse default layout??");
		append_layout(&tail, layout);
	}
}

void unlink_target(render_target *target)
{
	for (render_target **link = &targetlist; *link != nullptr; link = &(*link)->next)
		if (*link == target)
		{
			*link = target->next;
			break;
		}
	if (ui_target == target)
		ui_target = nullptr;
}

} // namespace

/***************************************************************************
    CREATION
***************************************************************************/

int render_target_base_orientation(options *opts, int game_orientation)
{
	game_orientation &= 7;
	int base = 0;
	if (!option_bool(opts, "rotate", 1))
		base = orientation_reverse(game_orientation);
	bool swapped = (game_orientation & ORIENTATION_SWAP_XY) != 0;
	if (option_bool(opts, "ror", 0) || (option_bool(opts, "autoror", 0) && swapped))
		base = orientation_rotate_cw(base);
	if (option_bool(opts, "rol", 0) || (option_bool(opts, "autorol", 0) && swapped))
		base = orientation_rotate_ccw(base);
	if (option_bool(opts, "flipx", 0))
		base ^= ORIENTATION_FLIP_X;
	if (option_bool(opts, "flipy", 0))
		base ^= ORIENTATION_FLIP_Y;
	return base;
}

uint32_t render_target_base_layer_config(options *opts)
{
	uint32_t config = LAYER_CONFIG_DEFAULT;
	if (!option_bool(opts, "use_backdrops", 1))
		config &= ~LAYER_CONFIG_BACKDROPS;
	if (!option_bool(opts, "use_overlays", 1))
		config &= ~LAYER_CONFIG_OVERLAYS;
	if (!option_bool(opts, "use_bezels", 1))
		config &= ~LAYER_CONFIG_BEZELS;
	if (option_bool(opts, "artwork_crop", 0))
		config |= LAYER_CONFIG_ZOOM;
	return config;
}

render_target *render_target_alloc(const char *layoutfile, uint32_t flags)
{
	render_target *target = static_cast<render_target *>(checked_malloc(sizeof(render_target), SOURCE_FILE, __LINE__));
	memset(target, 0, sizeof(*target));
	render_target **tail = &targetlist;
	while (*tail != nullptr)
		tail = &(*tail)->next;
	*tail = target;

	target->width = 640;
	target->height = 480;
	target->bounds = { 0.0f, 0.0f, 640.0f, 480.0f };
	target->maxtexwidth = target->maxtexheight = 65536;
	target->flags = flags;

	options *opts = get_core_options();
	int game_orientation = (current_machine != nullptr) ? int(current_machine->driver->flags & 7) : 0;
	target->base_layerconfig = render_target_base_layer_config(opts);
	target->base_orientation = render_target_base_orientation(opts, game_orientation);
	target->layerconfig = target->base_layerconfig;
	target->orientation = target->base_orientation;

	render_primitive_list_init(&target->primlist[0]);
	render_primitive_list_init(&target->primlist[1]);

	try
	{
		load_layouts(target, layoutfile);
	}
	catch (...)
	{
		render_target_free(target);
		throw;
	}
	if ((flags & TARGET_SINGLE_FILE) != 0 && target->layouts == nullptr)
	{
		render_target_free(target);
		return nullptr;
	}

	render_target_set_view(target, 0);
	if (ui_target == nullptr && (flags & TARGET_HIDDEN) == 0)
		ui_target = target;
	return target;
}

void render_target_free(render_target *target)
{
	if (target == nullptr)
		return;
	unlink_target(target);
	render_primitive_list_exit(&target->primlist[0]);
	render_primitive_list_exit(&target->primlist[1]);
	while (target->layouts != nullptr)
	{
		artwork_layout *next = target->layouts->next;
		artwork_layout_free(target->layouts);
		target->layouts = next;
	}
	free(target);
}

void render_targets_free()
{
	while (targetlist != nullptr)
		render_target_free(targetlist);
}

void render_invalidate_bitmap(const bitmap *bm)
{
	for (render_target *target = targetlist; target != nullptr; target = target->next)
		for (render_primitive_list &list : target->primlist)
			render_primitive_list_invalidate(&list, bm);
}

render_target *render_target_by_index(int index)
{
	if (index < 0)
		return nullptr;
	for (render_target *target = targetlist; target != nullptr; target = target->next)
		if ((target->flags & TARGET_HIDDEN) == 0 && index-- == 0)
			return target;
	return nullptr;
}

render_target *render_ui_target_get() { return ui_target; }
void render_ui_target_set(render_target *target) { ui_target = target; }

/***************************************************************************
    SETTINGS
***************************************************************************/

void render_target_get_bounds(render_target *target, int32_t *width, int32_t *height, float *pixel_aspect)
{
	if (width != nullptr)
		*width = target->width;
	if (height != nullptr)
		*height = target->height;
	if (pixel_aspect != nullptr)
		*pixel_aspect = target->pixel_aspect;
}

void render_target_set_bounds(render_target *target, int32_t width, int32_t height, float pixel_aspect)
{
	// a size without area would divide by zero when the view is fitted into it
	if (width <= 0 || height <= 0 || !(pixel_aspect >= 0.0f) || std::isinf(pixel_aspect))
		return;
	target->width = width;
	target->height = height;
	target->bounds = { 0.0f, 0.0f, float(width), float(height) };
	target->pixel_aspect = pixel_aspect;
}

int render_target_get_orientation(render_target *target) { return target->orientation; }
void render_target_set_orientation(render_target *target, int orientation) { target->orientation = orientation & 7; }
uint32_t render_target_get_layer_config(render_target *target) { return target->layerconfig; }

void render_target_set_layer_config(render_target *target, uint32_t layerconfig)
{
	target->layerconfig = layerconfig;
	if (target->curview != nullptr)
		artwork_view_refresh(target->curview, layerconfig);
}

int render_target_view_index(render_target *target)
{
	int index = 0;
	for (artwork_view *view; (view = eligible_view(target, index)) != nullptr; index++)
		if (view == target->curview)
			return index;
	return 0;
}

void render_target_set_view(render_target *target, int viewindex)
{
	artwork_view *view = eligible_view(target, viewindex);
	if (view == nullptr)
		return;
	target->curview = view;
	artwork_view_refresh(view, target->layerconfig);
}

const char *render_target_view_name(render_target *target, int viewindex)
{
	artwork_view *view = eligible_view(target, viewindex);
	return (view != nullptr) ? view->name : nullptr;
}

uint32_t render_target_view_screens(render_target *target, int viewindex)
{
	artwork_view *view = eligible_view(target, viewindex);
	return (view != nullptr) ? view->screens : 0;
}

void render_target_set_update_rate(render_target *target, float rate) { target->max_refresh = rate; }
float render_target_update_rate(render_target *target) { return target->max_refresh; }

float render_min_update_rate()
{
	float minimum = 0.0f;
	for (render_target *target = targetlist; target != nullptr; target = target->next)
		if (target->max_refresh != 0.0f && (minimum == 0.0f || target->max_refresh < minimum))
			minimum = target->max_refresh;
	return minimum;
}

void render_target_set_texture_limit(render_target *target, int32_t width, int32_t height)
{
	target->maxtexwidth = width;
	target->maxtexheight = height;
}

uint32_t render_get_live_screens_mask()
{
	uint32_t mask = 0;
	for (render_target *target = targetlist; target != nullptr; target = target->next)
		if (target->curview != nullptr)
			mask |= target->curview->screens;
	return mask;
}

/***************************************************************************
    SIZING
***************************************************************************/

void render_target_fit_view(render_target *target, int32_t width, int32_t height, float pixel_aspect, int orientation, int32_t *visible_width, int32_t *visible_height)
{
	if (pixel_aspect == 0.0f || width <= 0 || height <= 0)
	{
		*visible_width = width;
		*visible_height = height;
		return;
	}

	float aspect = 1.0f;
	if (target->curview != nullptr)
		aspect = (target->layerconfig & LAYER_CONFIG_ZOOM) ? target->curview->scraspect : target->curview->aspect;
	float viewwidth = aspect, viewheight = 1.0f;
	if (orientation & ORIENTATION_SWAP_XY)
	{
		viewwidth = 1.0f;
		viewheight = aspect;
	}
	viewheight *= pixel_aspect;

	float scale = (viewwidth / viewheight > float(width) / float(height)) ? float(width) / viewwidth : float(height) / viewheight;
	*visible_width = int32_t(std::floor(viewwidth * scale + 0.5f));
	*visible_height = int32_t(std::floor(viewheight * scale + 0.5f));
}

void render_target_get_minimum_size(render_target *target, int32_t *minwidth, int32_t *minheight)
{
	float maxxscale = 1.0f, maxyscale = 1.0f;
	running_machine *machine = current_machine;
	if (target->curview != nullptr && machine != nullptr)
		for (view_entry *list : target->curview->itemlist)
			for (view_entry *entry = list; entry != nullptr; entry = entry->next)
			{
				if (entry->element != nullptr || entry->index < 0 || entry->index >= MAX_SCREENS)
					continue;
				const screen_config &config = machine->config->screen[entry->index];
				render_container *container = render_container_get_screen(entry->index);
				if (config.tag == nullptr || container == nullptr)
					continue;

				rectangle vis = { 0, 639, 0, 479 };
				if ((machine->config->video_attributes & VIDEO_TYPE_VECTOR) == 0)
				{
					vis = machine->screens[entry->index].visarea;
					if (vis.max_x <= vis.min_x)
						vis = config.defstate.visarea;
				}

				// an entry without extent shows nothing and would divide by zero
				render_bounds b = render_orient_bounds(entry->bounds, target->orientation, true);
				float entrywidth = b.x1 - b.x0, entryheight = b.y1 - b.y0;
				if (!(entrywidth > 0.0f) || !(entryheight > 0.0f))
					continue;

				float viswidth = float(vis.max_x - vis.min_x + 1), visheight = float(vis.max_y - vis.min_y + 1);
				int orientation = orientation_add(target->orientation, container->orientation);
				float xscale, yscale;
				if (orientation & ORIENTATION_SWAP_XY)
				{
					xscale = visheight / entrywidth;
					yscale = viswidth / entryheight;
				}
				else
				{
					xscale = viswidth / entrywidth;
					yscale = visheight / entryheight;
				}
				maxxscale = std::max(maxxscale, xscale);
				maxyscale = std::max(maxyscale, yscale);
			}
	*minwidth = int32_t(std::floor(maxxscale + 0.5f));
	*minheight = int32_t(std::floor(maxyscale + 0.5f));
}

float render_ui_aspect()
{
	if (ui_target == nullptr)
		return 1.0f;
	render_container *ui = render_container_ui();
	int orientation = orientation_add(ui_target->orientation, (ui != nullptr) ? ui->orientation : 0);
	float aspect = (orientation & ORIENTATION_SWAP_XY) ? float(ui_target->width) / float(ui_target->height)
	                                                    : float(ui_target->height) / float(ui_target->width);
	if (ui_target->pixel_aspect != 0.0f)
		return aspect / ui_target->pixel_aspect;
	return std::min(std::max(aspect, 0.66f), 1.5f);
}
