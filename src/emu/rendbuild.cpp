// Building a target's primitive list: the current view's layers with their artwork
// elements and screen containers, the user interface on top, then a pass that turns
// blending off where nothing lies underneath and adds black quads for the parts of the
// target nothing covers.
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kivo.h"
#include "osdcore.h"
#include "output.h"
#include "emupal.h"
#include "rendlay.h"
#include "rendutil.h"

static const char SOURCE_FILE[] = "src/emu/rendbuild";

namespace {

// Where a normalised item or container lands in target pixels.
struct render_placement
{
	float xoffset, yoffset;
	float xscale, yscale;
	render_color color;
	int orientation;
};

constexpr int BLEND_OWN = -1;

struct layer_step
{
	int layer;
	int blend;
};

// Standard order, and the one for views with several backdrops and no overlay.
constexpr layer_step standard_order[LAYER_COUNT] = {
	{ LAYER_SCREEN, BLEND_OWN }, { LAYER_OVERLAY, BLEND_MULTIPLY }, { LAYER_BACKDROP, BLEND_ADD }, { LAYER_BEZEL, BLEND_ALPHA }
};
constexpr layer_step alternate_order[LAYER_COUNT] = {
	{ LAYER_BACKDROP, BLEND_ALPHA }, { LAYER_SCREEN, BLEND_ADD }, { LAYER_OVERLAY, BLEND_MULTIPLY }, { LAYER_BEZEL, BLEND_ALPHA }
};

// Element quads have no blend mode of their own; in the screen layer of the standard
// order they are blended by their alpha like the rest of the artwork.
constexpr int ELEMENT_OWN_BLEND = BLEND_ALPHA;

inline float round_down(float value) { return std::floor(value + 0.5f); }

render_bounds limit_to(render_bounds r, const render_bounds &limit)
{
	r.x0 = std::max(r.x0, limit.x0);
	r.y0 = std::max(r.y0, limit.y0);
	r.x1 = std::min(r.x1, limit.x1);
	r.y1 = std::min(r.y1, limit.y1);
	return r;
}

// A channel through the container's brightness, contrast and gamma.
float adjust_channel(float value, const render_container *container)
{
	float result = float(std::pow(double(value), 1.0 / double(container->gamma))) * container->contrast + container->brightness - 1.0f;
	return std::clamp(result, 0.0f, 1.0f);
}

// A copy of the primitive appended to the list.
void append_copy(render_primitive_list *list, const render_primitive &prim)
{
	render_primitive *copy = render_primitive_alloc(prim.type);
	*copy = prim;
	render_primitive_append(list, copy);
}

void emit_element(const render_target *target, render_primitive_list *list, const view_entry *entry, const render_placement &place, int blend)
{
	artwork_element *element = entry->element;
	int state = (entry->output_name != nullptr && entry->output_name[0] != 0) ? output_get_value(entry->output_name) : 0;
	if (state > element->maxstate)
		return;
	if (state < 0)
		state = 0;
	render_texture *texture = element->elemtex[state].texture;
	if (texture == nullptr)
		return;

	render_primitive prim = {};
	prim.type = PRIM_QUAD;
	prim.color = place.color;
	prim.flags = PRIMFLAG_BLENDMODE(blend) | PRIMFLAG_TEXORIENT(place.orientation) | PRIMFLAG_TEXFORMAT(texture->format);
	int32_t width = int32_t(round_down(place.xscale)), height = int32_t(round_down(place.yscale));
	prim.bounds.x0 = round_down(place.xoffset);
	prim.bounds.y0 = round_down(place.yoffset);
	prim.bounds.x1 = prim.bounds.x0 + float(width);
	prim.bounds.y1 = prim.bounds.y0 + float(height);

	if (place.orientation & ORIENTATION_SWAP_XY)
		std::swap(width, height);
	width = std::min(width, target->maxtexwidth);
	height = std::min(height, target->maxtexheight);
	if (!render_texture_fetch(texture, width, height, &prim.texture, list))
		return;

	render_bounds clip = { round_down(place.xoffset), round_down(place.yoffset), round_down(place.xoffset + place.xscale),
		                   round_down(place.yoffset + place.yscale) };
	clip = limit_to(clip, target->bounds);
	prim.texcoords = render_oriented_texcoords[place.orientation & 7];
	if (!clip_quad_to_rect(&prim.bounds, &clip, &prim.texcoords))
		append_copy(list, prim);
}

// The container's own colour tables in place of the palette a fetch gave.
const uint32_t *container_palette(const render_container *container, int format, const uint32_t *fetched)
{
	switch (format)
	{
		case TEX_PAL16:
		case TEX_PAL16A:
			if (fetched != nullptr && current_machine != nullptr && current_machine->palette_object != nullptr)
			{
				const rgb_t *adjusted = palette_get_adjusted_colors(current_machine->palette_object);
				ptrdiff_t offset = fetched - adjusted;
				if (offset >= 0 && offset < 65536)
					return container->bcglookup + offset;
			}
			return fetched;
		case TEX_RGB15:
			return &container->bcglookup32[0][0];
		case TEX_RGB32:
		case TEX_ARGB32:
		case TEX_YUY16:
			return &container->bcglookup256[0][0];
		default:
			return fetched;
	}
}

void emit_container(const render_target *target, render_primitive_list *list, render_container *container, const render_placement &place, int blend)
{
	render_container_update_palette(container);

	render_bounds clip = { place.xoffset, place.yoffset, place.xoffset + place.xscale, place.yoffset + place.yscale };
	clip = limit_to(clip, target->bounds);

	int orientation = orientation_add(container->orientation, place.orientation);
	float sx = container->xscale, sy = container->yscale, ox = container->xoffset, oy = container->yoffset;
	if (orientation & ORIENTATION_SWAP_XY)
	{
		std::swap(sx, sy);
		std::swap(ox, oy);
	}
	if (orientation & ORIENTATION_FLIP_X)
		ox = -ox;
	if (orientation & ORIENTATION_FLIP_Y)
		oy = -oy;

	// stretching is about the centre; offsets are in units of the placement's size
	float xs = place.xscale * sx, ys = place.yscale * sy;
	float xo = place.xscale * (ox + 0.5f - 0.5f * sx) + place.xoffset;
	float yo = place.yscale * (oy + 0.5f - 0.5f * sy) + place.yoffset;

	for (const render_item *item = container->items; item != nullptr; item = item->next)
	{
		render_bounds b = render_orient_bounds(item->bounds, orientation, false);
		render_primitive prim = {};
		prim.type = item->type;
		prim.bounds.x0 = round_down(xs * b.x0 + xo);
		prim.bounds.y0 = round_down(ys * b.y0 + yo);
		if (item->internal & INTERNAL_FLAG_CHAR)
		{
			prim.bounds.x1 = prim.bounds.x0 + round_down(xs * (b.x1 - b.x0));
			prim.bounds.y1 = prim.bounds.y0 + round_down(ys * (b.y1 - b.y0));
		}
		else
		{
			prim.bounds.x1 = round_down(xs * b.x1 + xo);
			prim.bounds.y1 = round_down(ys * b.y1 + yo);
		}
		prim.color.a = place.color.a * item->color.a;
		prim.color.r = place.color.r * item->color.r;
		prim.color.g = place.color.g * item->color.g;
		prim.color.b = place.color.b * item->color.b;

		if (item->type == PRIM_LINE)
		{
			prim.color.a = adjust_channel(prim.color.a, container);
			prim.color.r = adjust_channel(prim.color.r, container);
			prim.color.g = adjust_channel(prim.color.g, container);
			prim.color.b = adjust_channel(prim.color.b, container);
			prim.width = std::min(xs, ys) * item->width;
			prim.flags = item->flags;
			if (!clip_line_to_rect(&prim.bounds, &clip))
				append_copy(list, prim);
			continue;
		}
		if (item->type != PRIM_QUAD)
			continue;

		if (prim.bounds.x0 > prim.bounds.x1)
			std::swap(prim.bounds.x0, prim.bounds.x1);
		if (prim.bounds.y0 > prim.bounds.y1)
			std::swap(prim.bounds.y0, prim.bounds.y1);

		int outside;
		if (item->texture != nullptr)
		{
			int texorient = orientation_add(int(PRIMFLAG_TEXORIENT(item->flags)) & 7, orientation);
			int32_t width = int32_t(prim.bounds.x1 - prim.bounds.x0), height = int32_t(prim.bounds.y1 - prim.bounds.y0);
			if (texorient & ORIENTATION_SWAP_XY)
				std::swap(width, height);
			width = std::min(width, target->maxtexwidth);
			height = std::min(height, target->maxtexheight);
			if (!render_texture_fetch(item->texture, width, height, &prim.texture, list))
				continue;
			int format = item->texture->format;
			prim.texture.palette = container_palette(container, format, prim.texture.palette);
			prim.texcoords = render_oriented_texcoords[texorient];
			outside = clip_quad_to_rect(&prim.bounds, &clip, &prim.texcoords);
			uint32_t blendbits = (blend != BLEND_OWN) ? PRIMFLAG_BLENDMODE(uint32_t(blend)) : (item->flags & PRIMFLAG_BLENDMODE_MASK);
			prim.flags = uint32_t(texorient) | (item->flags & 0xfffff000) | PRIMFLAG_TEXFORMAT(uint32_t(format)) | blendbits;
		}
		else
		{
			prim.color.r = adjust_channel(prim.color.r, container);
			prim.color.g = adjust_channel(prim.color.g, container);
			prim.color.b = adjust_channel(prim.color.b, container);
			prim.flags = PRIMFLAG_BLENDMODE(BLEND_ALPHA);
			outside = clip_quad_to_rect(&prim.bounds, &clip, nullptr);
		}
		if (!outside)
			append_copy(list, prim);
	}

	// the screen overlay over the whole placement, multiplied in
	if (container->overlaytexture != nullptr && (target->layerconfig & LAYER_CONFIG_SCREEN_OVERLAY) != 0)
	{
		render_primitive prim = {};
		prim.type = PRIM_QUAD;
		prim.bounds = { place.xoffset, place.yoffset, place.xoffset + place.xscale, place.yoffset + place.yscale };
		prim.color = place.color;
		int32_t width = int32_t(round_down(prim.bounds.x1) - round_down(prim.bounds.x0));
		int32_t height = int32_t(round_down(prim.bounds.y1) - round_down(prim.bounds.y0));
		if (orientation & ORIENTATION_SWAP_XY)
			std::swap(width, height);
		if (render_texture_fetch(container->overlaytexture, width, height, &prim.texture, list))
		{
			prim.texcoords = render_oriented_texcoords[orientation];
			prim.flags = uint32_t(orientation) | PRIMFLAG_TEXFORMAT(uint32_t(container->overlaytexture->format)) |
			             PRIMFLAG_BLENDMODE(BLEND_MULTIPLY);
			append_copy(list, prim);
		}
	}
}

void add_plain_quad(render_primitive_list *list, float x0, float y0, float x1, float y1, float gray)
{
	render_primitive *prim = render_primitive_alloc(PRIM_QUAD);
	prim->bounds = { x0, y0, x1, y1 };
	prim->color = { 1.0f, gray, gray, gray };
	prim->flags = PRIMFLAG_BLENDMODE(BLEND_ALPHA);
	render_primitive_append(list, prim);
}

/***************************************************************************
    OPTIMISE AND CLEAR
***************************************************************************/

constexpr int MAX_CLEAR_EXTENTS = 1000;

// The parts of the target still to be cleared: rows from the top, each the row's
// height negated, the count N of span values, then N widths alternately to clear and
// already covered, from the left edge.
struct clear_extents
{
	int32_t value[MAX_CLEAR_EXTENTS];
	int count;

	void reset(int32_t width, int32_t height)
	{
		value[0] = -height;
		value[1] = 1;
		value[2] = width;
		count = 3;
	}

	// Opens room for n values at position pos.
	void insert(int pos, int n)
	{
		if (count + n > MAX_CLEAR_EXTENTS)
			fatalerror("Fatal error: %s (%s:%d)", "Ran out of clear extents!\n", SOURCE_FILE, __LINE__);
		memmove(&value[pos + n], &value[pos], sizeof(value[0]) * size_t(count - pos));
		count += n;
	}

	// Splits the row at index i after height rows; the second part follows it.
	void split_row(int i, int32_t height)
	{
		int length = 2 + value[i + 1];
		insert(i + length, length);
		memcpy(&value[i + length], &value[i], sizeof(value[0]) * size_t(length));
		value[i + length] = value[i] + height;   // heights are negated
		value[i] = -height;
	}

	// Marks the rectangle covered; false when it does not lie inside clear spans only
	// (the rows changed so far stay changed).
	bool remove(int32_t left, int32_t top, int32_t right, int32_t bottom)
	{
		int32_t y = 0;
		for (int i = 0; i < count;)
		{
			int32_t height = -value[i];
			if (y + height <= top)
			{
				y += height;
				i += 2 + value[i + 1];
				continue;
			}
			if (y >= bottom)
				break;
			if (y < top)
			{
				split_row(i, top - y);
				y = top;
				i += 2 + value[i + 1];
				height = -value[i];
			}
			if (y + height > bottom)
			{
				split_row(i, bottom - y);
				height = bottom - y;
			}

			// the span pairs of the row
			int n = value[i + 1];
			int32_t x = 0;
			bool done = false;
			for (int j = 0; j < n && !done; j += 2)
			{
				int32_t clear = value[i + 2 + j];
				int32_t covered = (j + 1 < n) ? value[i + 3 + j] : 0;
				if (left >= x && right <= x + clear)
				{
					int at = i + 2 + j;
					insert(at + 1, 2);
					value[at] = left - x;
					value[at + 1] = right - left;
					value[at + 2] = x + clear - right;
					value[i + 1] = n + 2;
					done = true;
				}
				else if (left < x + clear + covered)
					return false;
				x += clear + covered;
			}
			if (!done)
				return false;
			y += height;
			i += 2 + value[i + 1];
		}
		return true;
	}
};

void optimise_and_clear(render_target *target, render_primitive_list *list)
{
	clear_extents extents;
	extents.reset(target->width, target->height);

	for (render_primitive *prim = list->head; prim != nullptr; prim = prim->next)
	{
		if (prim->type == PRIM_LINE)
			break;
		if (prim->type != PRIM_QUAD)
			continue;
		uint32_t format = (prim->flags & PRIMFLAG_TEXFORMAT_MASK) >> PRIMFLAG_TEXFORMAT_SHIFT;
		if (format == TEX_ARGB32 || format == TEX_PAL16A)
			break;

		// the whole pixels the quad covers, inside the target
		int32_t left = int32_t(std::clamp(std::ceil(prim->bounds.x0), 0.0f, float(target->width)));
		int32_t right = int32_t(std::clamp(std::floor(prim->bounds.x1), 0.0f, float(target->width)));
		int32_t top = int32_t(std::clamp(std::ceil(prim->bounds.y0), 0.0f, float(target->height)));
		int32_t bottom = int32_t(std::clamp(std::floor(prim->bounds.y1), 0.0f, float(target->height)));
		right = std::max(right, left);
		bottom = std::max(bottom, top);
		if (!extents.remove(left, top, right, bottom))
			break;

		if (((prim->flags & PRIMFLAG_BLENDMODE_MASK) >> PRIMFLAG_BLENDMODE_SHIFT) == BLEND_MULTIPLY)
		{
			prim->color = { 1.0f, 0.0f, 0.0f, 0.0f };
			prim->texture = {};
			prim->flags &= ~PRIMFLAG_TEXFORMAT_MASK;
		}
		prim->flags = (prim->flags & ~PRIMFLAG_BLENDMODE_MASK) | PRIMFLAG_BLENDMODE(BLEND_NONE);
		prim->color.r *= prim->color.a;
		prim->color.g *= prim->color.a;
		prim->color.b *= prim->color.a;
		prim->color.a = 1.0f;
	}

	// black quads for what nothing covers, in front of everything
	render_primitive *first = nullptr, *last = nullptr;
	int32_t y = 0;
	for (int i = 0; i < extents.count;)
	{
		int32_t height = -extents.value[i];
		int n = extents.value[i + 1];
		int32_t x = 0;
		for (int j = 0; j < n; j += 2)
		{
			int32_t clear = extents.value[i + 2 + j];
			int32_t covered = (j + 1 < n) ? extents.value[i + 3 + j] : 0;
			if (clear > 0)
			{
				render_primitive *prim = render_primitive_alloc(PRIM_QUAD);
				prim->bounds = { float(x), float(y), float(x + clear), float(y + height) };
				prim->color = { 1.0f, 0.0f, 0.0f, 0.0f };
				prim->flags = PRIMFLAG_BLENDMODE(BLEND_ALPHA);
				if (last != nullptr)
					last->next = prim;
				else
					first = prim;
				last = prim;
			}
			x += clear + covered;
		}
		y += height;
		i += 2 + n;
	}
	if (first != nullptr)
		render_primitive_prepend(list, first, last);
}

} // namespace

const render_primitive_list *render_target_get_primitives(render_target *target)
{
	if (target->base_view == nullptr)
		target->base_view = target->curview;

	render_primitive_list *list = &target->primlist[target->listindex];
	target->listindex = (target->listindex + 1) % 2;

	// held for the whole build, and let go also when a fatal error unwinds through it
	struct list_lock
	{
		osd_lock *lock;
		explicit list_lock(osd_lock *l) : lock(l) { osd_lock_acquire(lock); }
		~list_lock() { osd_lock_release(lock); }
	} hold(list->lock);
	render_primitive_list_release(list);

	int32_t viswidth, visheight;
	render_target_fit_view(target, target->width, target->height, target->pixel_aspect, target->orientation, &viswidth, &visheight);
	float xoffset = float((target->width - viswidth) / 2), yoffset = float((target->height - visheight) / 2);

	running_machine *machine = current_machine;
	if (machine == nullptr || machine_get_phase(machine) <= MACHINE_PHASE_INIT)
	{
		// nothing to show yet: a white frame around black
		float w = float(target->width), h = float(target->height);
		add_plain_quad(list, 0.0f, 0.0f, w, h, 1.0f);
		add_plain_quad(list, 1.0f, 1.0f, w - 1.0f, h - 1.0f, 0.0f);
	}
	else
	{
		artwork_view *view = target->curview;
		if (view != nullptr)
		{
			int backdrops = 0;
			for (view_entry *entry = view->itemlist[LAYER_BACKDROP]; entry != nullptr; entry = entry->next)
				backdrops++;
			const layer_step *order = (backdrops >= 2 && view->itemlist[LAYER_OVERLAY] == nullptr) ? alternate_order : standard_order;

			for (int step = 0; step < LAYER_COUNT; step++)
			{
				int layer = order[step].layer, blend = order[step].blend;
				if (!view->layenabled[layer])
					continue;
				for (view_entry *entry = view->itemlist[layer]; entry != nullptr; entry = entry->next)
				{
					render_bounds b = render_orient_bounds(entry->bounds, target->orientation, true);
					render_placement place;
					place.xoffset = b.x0 * float(viswidth) + xoffset;
					place.yoffset = b.y0 * float(visheight) + yoffset;
					place.xscale = float(viswidth) * (b.x1 - b.x0);
					place.yscale = float(visheight) * (b.y1 - b.y0);
					place.color = entry->color;
					place.orientation = orientation_add(entry->orientation, target->orientation);

					if (entry->element != nullptr)
						emit_element(target, list, entry, place, (blend == BLEND_OWN) ? ELEMENT_OWN_BLEND : blend);
					else if (render_container *container = render_container_get_screen(entry->index))
						emit_container(target, list, container, place, blend);
				}
			}
		}

		render_container *ui = render_container_ui();
		if (target == render_ui_target_get() && ui != nullptr)
		{
			render_placement place = { 0.0f, 0.0f, float(target->width), float(target->height), { 1.0f, 1.0f, 1.0f, 1.0f }, target->orientation };
			emit_container(target, list, ui, place, BLEND_ALPHA);
		}
	}

	optimise_and_clear(target, list);
	return list;
}
