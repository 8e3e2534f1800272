// Render system: pooled primitives and bitmap references, double-buffered primitive
// lists under their host locks, textures that keep up to eight scaled copies, and
// containers with their colour lookups.
#include "render.h"

#include <cmath>
#include <cstring>

#include "bitmap.h"
#include "driver.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "osdcore.h"
#include "emupal.h"
#include "rendfont.h"
#include "rendutil.h"
#include "restrack.h"

static const char SOURCE_FILE[] = "src/emu/render";

const render_quad_texuv render_oriented_texcoords[8] = {
	{ { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } },
	{ { 1, 0 }, { 0, 0 }, { 1, 1 }, { 0, 1 } },
	{ { 0, 1 }, { 1, 1 }, { 0, 0 }, { 1, 0 } },
	{ { 1, 1 }, { 0, 1 }, { 1, 0 }, { 0, 0 } },
	{ { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } },
	{ { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } },
	{ { 1, 0 }, { 1, 1 }, { 0, 0 }, { 0, 1 } },
	{ { 1, 1 }, { 1, 0 }, { 0, 1 }, { 0, 0 } },
};

namespace {

constexpr int TEXTURE_GROUP_SIZE = 256;

// A block of texture records; blocks live until the pools are freed.
struct texture_block
{
	texture_block *next;
	render_texture textures[TEXTURE_GROUP_SIZE];
};

// Pools of the render system; touched only by the thread that drives rendering.
render_primitive *primitive_free_list;
render_bitmap_ref *ref_free_list;
render_texture *texture_free_list;
texture_block *texture_blocks;
render_item *item_free_list;

render_rescale_gate_func rescale_gate;

// The containers of the run.
render_container *ui_container;
render_container *screen_container[MAX_SCREENS];

void *zeroed_alloc(size_t size, int line)
{
	void *block = checked_malloc(size, SOURCE_FILE, line);
	memset(block, 0, size);
	return block;
}

render_bitmap_ref *ref_alloc()
{
	render_bitmap_ref *ref = ref_free_list;
	if (ref != nullptr)
	{
		ref_free_list = ref->next;
		memset(ref, 0, sizeof(*ref));
		return ref;
	}
	return static_cast<render_bitmap_ref *>(zeroed_alloc(sizeof(render_bitmap_ref), __LINE__));
}

void free_scaled(render_texture_scaled *scaled)
{
	if (scaled->bm == nullptr)
		return;
	render_invalidate_bitmap(scaled->bm);
	bitmap_free(scaled->bm);
	scaled->bm = nullptr;
	scaled->seqid = 0;
}

// Tiles the source over the destination instead of stretching it.
void overlay_scaler(bitmap *dest, const bitmap *source, const rectangle *, void *)
{
	if (source == nullptr || source->width <= 0 || source->height <= 0)
		return;
	for (int32_t y = 0; y < dest->height; y++)
	{
		const uint32_t *src = BITMAP_ADDR32(source, y % source->height, 0);
		uint32_t *dst = BITMAP_ADDR32(dest, y, 0);
		int32_t sx = 0;
		for (int32_t x = 0; x < dest->width; x++)
		{
			dst[x] = src[sx];
			if (++sx == source->width)
				sx = 0;
		}
	}
}

// One channel through brightness, contrast and gamma, in single precision.
uint32_t apply_bcg(int i, float brightness, float contrast, float gamma)
{
	float x = float(i) * 0.003921569f;
	float p = float(std::pow(double(x), 1.0 / double(gamma)));
	float y = (p * contrast + brightness) - 1.0f;
	float v;
	if (y < 0.0f)
		v = 0.0f;
	else if (y > 1.0f)
		v = 255.0f;
	else
		v = y * 255.0f;
	return uint32_t(int32_t(v)) & 0xff;
}

inline uint32_t adjusted_lookup(const render_container *container, rgb_t color, uint32_t previous)
{
	return (previous & 0xff000000) | container->bcglookup256[2][RGB_RED(color)] |
	       container->bcglookup256[1][RGB_GREEN(color)] | container->bcglookup256[0][RGB_BLUE(color)];
}

void recompute_lookups(render_container *container)
{
	for (int i = 0; i < 256; i++)
	{
		uint32_t v = apply_bcg(i, container->brightness, container->contrast, container->gamma);
		for (int t = 0; t < 4; t++)
			container->bcglookup256[t][i] = v << (8 * t);
	}
	for (int i5 = 0; i5 < 32; i5++)
	{
		uint32_t v = apply_bcg((i5 << 3) | (i5 >> 2), container->brightness, container->contrast, container->gamma);
		for (int t = 0; t < 4; t++)
			container->bcglookup32[t][i5] = v << (8 * t);
	}
	if (container->palclient != nullptr)
	{
		palette_t *palette = palette_client_get_palette(container->palclient);
		const rgb_t *adjusted = palette_get_adjusted_colors(palette);
		uint32_t count = palette_get_num_colors(palette) * palette_get_num_groups(palette);
		if (count > 65536)
			count = 65536;
		for (uint32_t j = 0; j < count; j++)
			container->bcglookup[j] = adjusted_lookup(container, adjusted[j], container->bcglookup[j]);
	}
}

render_item *item_alloc(render_container *container, uint8_t type)
{
	render_item *item = item_free_list;
	if (item != nullptr)
	{
		item_free_list = item->next;
		memset(item, 0, sizeof(*item));
	}
	else
		item = static_cast<render_item *>(zeroed_alloc(sizeof(render_item), __LINE__));
	item->type = type;
	*container->tail = item;
	container->tail = &item->next;
	return item;
}

void set_item_color(render_item *item, uint32_t argb)
{
	constexpr float scale = 0.003921569f;
	item->color.a = float((argb >> 24) & 0xff) * scale;
	item->color.r = float((argb >> 16) & 0xff) * scale;
	item->color.g = float((argb >> 8) & 0xff) * scale;
	item->color.b = float(argb & 0xff) * scale;
}

} // namespace

/***************************************************************************
    PRIMITIVE LISTS
***************************************************************************/

void render_primitive_list_init(render_primitive_list *list)
{
	list->head = nullptr;
	list->tail = &list->head;
	list->references = nullptr;
	list->lock = osd_lock_alloc();
}

void render_primitive_list_exit(render_primitive_list *list)
{
	render_primitive_list_release(list);
	osd_lock_free(list->lock);
	list->lock = nullptr;
}

render_primitive *render_primitive_alloc(int type)
{
	render_primitive *prim = primitive_free_list;
	if (prim != nullptr)
	{
		primitive_free_list = prim->next;
		memset(prim, 0, sizeof(*prim));
	}
	else
		prim = static_cast<render_primitive *>(zeroed_alloc(sizeof(render_primitive), __LINE__));
	prim->type = type;
	return prim;
}

void render_primitive_append(render_primitive_list *list, render_primitive *prim)
{
	prim->next = nullptr;
	*list->tail = prim;
	list->tail = &prim->next;
}

void render_primitive_prepend(render_primitive_list *list, render_primitive *first, render_primitive *last)
{
	last->next = list->head;
	if (list->head == nullptr)
		list->tail = &last->next;
	list->head = first;
}

void render_primitive_list_release(render_primitive_list *list)
{
	osd_lock_acquire(list->lock);
	while (list->head != nullptr)
	{
		render_primitive *prim = list->head;
		list->head = prim->next;
		prim->next = primitive_free_list;
		primitive_free_list = prim;
	}
	list->tail = &list->head;
	while (list->references != nullptr)
	{
		render_bitmap_ref *ref = list->references;
		list->references = ref->next;
		ref->next = ref_free_list;
		ref_free_list = ref;
	}
	osd_lock_release(list->lock);
}

int render_primitive_list_references(const render_primitive_list *list, const bitmap *bm)
{
	for (const render_bitmap_ref *ref = list->references; ref != nullptr; ref = ref->next)
		if (ref->bm == bm)
			return 1;
	return 0;
}

void render_primitive_list_add_reference(render_primitive_list *list, const bitmap *bm)
{
	if (render_primitive_list_references(list, bm))
		return;
	render_bitmap_ref *ref = ref_alloc();
	ref->bm = bm;
	ref->next = list->references;
	list->references = ref;
}

void render_primitive_list_invalidate(render_primitive_list *list, const bitmap *bm)
{
	osd_lock_acquire(list->lock);
	if (render_primitive_list_references(list, bm))
		render_primitive_list_release(list);
	osd_lock_release(list->lock);
}

/***************************************************************************
    TEXTURES
***************************************************************************/

render_texture *render_texture_alloc(texture_scaler_func scaler, void *param)
{
	if (texture_free_list == nullptr)
	{
		texture_block *block = static_cast<texture_block *>(zeroed_alloc(sizeof(texture_block), __LINE__));
		block->next = texture_blocks;
		texture_blocks = block;
		for (int i = TEXTURE_GROUP_SIZE - 1; i >= 0; i--)
		{
			block->textures[i].block = block->textures;
			block->textures[i].next = texture_free_list;
			texture_free_list = &block->textures[i];
		}
	}
	render_texture *texture = texture_free_list;
	texture_free_list = texture->next;
	texture->next = nullptr;
	texture->scaler = scaler;
	texture->param = param;
	texture->format = TEX_ARGB32;
	return texture;
}

void render_texture_free(render_texture *texture)
{
	if (texture == nullptr)
		return;
	for (render_texture_scaled &scaled : texture->scaled)
		free_scaled(&scaled);
	if (texture->bm != nullptr)
		render_invalidate_bitmap(texture->bm);
	render_texture *block = texture->block;
	memset(texture, 0, sizeof(*texture));
	texture->block = block;
	texture->next = texture_free_list;
	texture_free_list = texture;
}

void render_texture_set_bitmap(render_texture *texture, bitmap *bm, const rectangle *sbounds, uint32_t palettebase, int format)
{
	if (texture->bm != nullptr && texture->bm != bm)
		render_invalidate_bitmap(texture->bm);
	texture->bm = bm;
	if (sbounds != nullptr)
	{
		texture->min_x = sbounds->min_x;
		texture->max_x = sbounds->max_x;
		texture->min_y = sbounds->min_y;
		texture->max_y = sbounds->max_y;
	}
	else
	{
		texture->min_x = texture->min_y = 0;
		texture->max_x = (bm != nullptr) ? bm->width : 1000;
		texture->max_y = (bm != nullptr) ? bm->height : 1000;
	}
	texture->palettebase = palettebase;
	texture->format = format;
	for (render_texture_scaled &scaled : texture->scaled)
		free_scaled(&scaled);
}

int render_texture_fetch(render_texture *texture, int width, int height, render_texref *texref, render_primitive_list *list)
{
	// texel size and palette by format
	int bpp = 32;
	const uint32_t *palette = nullptr;
	switch (texture->format)
	{
		case TEX_PAL16:
		case TEX_PAL16A:
			bpp = 16;
			if (current_machine != nullptr && current_machine->palette_object != nullptr)
				palette = palette_get_adjusted_colors(current_machine->palette_object) + texture->palettebase;
			break;
		case TEX_RGB15:
		case TEX_YUY16:
			bpp = 16;
			break;
		default:
			break;
	}

	int32_t swidth = texture->max_x - texture->min_x;
	int32_t sheight = texture->max_y - texture->min_y;
	if (width <= 0)
		width = 1;
	if (height <= 0)
		height = 1;

	// straight from the source
	if (texture->scaler == nullptr || (texture->bm != nullptr && width == swidth && height == sheight))
	{
		if (texture->bm == nullptr)
			return 0;
		if (list != nullptr)
			render_primitive_list_add_reference(list, texture->bm);
		intptr_t offset = intptr_t(texture->min_y) * texture->bm->rowpixels + texture->min_x;
		texref->base = static_cast<const uint8_t *>(texture->bm->base) + offset * (bpp / 8);
		texref->rowpixels = uint32_t(texture->bm->rowpixels);
		texref->width = uint32_t(swidth);
		texref->height = uint32_t(sheight);
		texref->palette = palette;
		texref->seqid = ++texture->sequence;
		return 1;
	}

	// a copy of the right size, or a new one in the least recently made free slot
	render_texture_scaled *scaled = nullptr;
	for (render_texture_scaled &candidate : texture->scaled)
		if (candidate.bm != nullptr && candidate.bm->width == width && candidate.bm->height == height)
		{
			scaled = &candidate;
			break;
		}
	if (scaled == nullptr)
	{
		if (rescale_gate != nullptr && !rescale_gate(current_machine, width, height))
			return 0;
		for (render_texture_scaled &candidate : texture->scaled)
			if ((candidate.bm == nullptr || list == nullptr || !render_primitive_list_references(list, candidate.bm)) &&
			    (scaled == nullptr || candidate.seqid < scaled->seqid))
				scaled = &candidate;
		if (scaled == nullptr)
			fatalerror("Too many live texture instances!");
		free_scaled(scaled);
		scaled->bm = bitmap_alloc(width, height, BITMAP_FORMAT_ARGB32);
		if (scaled->bm == nullptr)
			fatalerror("Failed to allocate a %dx%d texture (%s:%d)", width, height, SOURCE_FILE, __LINE__);
		scaled->seqid = ++texture->sequence;
		rectangle source = { texture->min_x, texture->max_x, texture->min_y, texture->max_y };
		texture->scaler(scaled->bm, texture->bm, &source, texture->param);
	}

	if (list != nullptr)
		render_primitive_list_add_reference(list, scaled->bm);
	texref->base = scaled->bm->base;
	texref->rowpixels = uint32_t(scaled->bm->rowpixels);
	texref->width = uint32_t(width);
	texref->height = uint32_t(height);
	texref->palette = palette;
	texref->seqid = scaled->seqid;
	return 1;
}

void render_set_rescale_gate(render_rescale_gate_func gate)
{
	rescale_gate = gate;
}

void render_texture_resample_scaler(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *)
{
	if (source == nullptr)
		return;
	render_color color = { 1.0f, 1.0f, 1.0f, 1.0f };
	resample_argb_bitmap(static_cast<uint32_t *>(dest->base), dest->rowpixels, dest->width, dest->height, source, sbounds, &color);
}

/***************************************************************************
    CONTAINERS
***************************************************************************/

render_container *render_container_alloc(palette_client *client)
{
	render_container *container = static_cast<render_container *>(zeroed_alloc(sizeof(render_container), __LINE__));
	container->tail = &container->items;
	container->brightness = container->contrast = container->gamma = 1.0f;
	container->xscale = container->yscale = 1.0f;
	container->palclient = client;
	for (uint32_t &entry : container->bcglookup)
		entry = 0xff000000;
	recompute_lookups(container);
	return container;
}

void render_container_free(render_container *container)
{
	render_container_empty(container);
	render_texture_free(container->overlaytexture);
	if (container->palclient != nullptr)
		palette_client_free(container->palclient);
	free(container);
}

render_container *render_container_ui()
{
	return ui_container;
}

render_container *render_container_get_screen(int scrnum)
{
	if (scrnum < 0 || scrnum >= MAX_SCREENS)
		return nullptr;
	return screen_container[scrnum];
}

void render_container_empty(render_container *container)
{
	if (container->items != nullptr)
	{
		*container->tail = item_free_list;
		item_free_list = container->items;
	}
	container->items = nullptr;
	container->tail = &container->items;
}

int render_container_is_empty(const render_container *container)
{
	return container->items == nullptr;
}

void render_container_add_line(render_container *container, float x0, float y0, float x1, float y1, float width, uint32_t argb, uint32_t flags)
{
	render_item *item = item_alloc(container, PRIM_LINE);
	item->bounds = { x0, y0, x1, y1 };
	set_item_color(item, argb);
	item->width = width;
	item->flags = flags;
}

void render_container_add_quad(render_container *container, float x0, float y0, float x1, float y1, uint32_t argb, render_texture *texture, uint32_t flags)
{
	render_item *item = item_alloc(container, PRIM_QUAD);
	item->bounds = { x0, y0, x1, y1 };
	set_item_color(item, argb);
	item->texture = texture;
	item->flags = flags;
}

void render_container_add_char(render_container *container, float x0, float y0, float height, float aspect, uint32_t argb, render_font *font, uint16_t ch)
{
	render_bounds bounds = { x0, y0, 0.0f, 0.0f };
	render_texture *texture = render_font_char_quad(font, height, aspect, ch, &bounds);
	render_item *item = item_alloc(container, PRIM_QUAD);
	item->bounds = bounds;
	set_item_color(item, argb);
	item->texture = texture;
	item->flags = PRIMFLAG_BLENDMODE(BLEND_ALPHA);
	item->internal = INTERNAL_FLAG_CHAR;
}

void render_container_set_overlay_bitmap(render_container *container, bitmap *bm)
{
	render_texture_free(container->overlaytexture);
	container->overlaytexture = nullptr;
	container->overlaybitmap = bm;
	if (bm != nullptr)
	{
		container->overlaytexture = render_texture_alloc(overlay_scaler, nullptr);
		rectangle whole = { 0, bm->width, 0, bm->height };
		render_texture_set_bitmap(container->overlaytexture, bm, &whole, 0, TEX_ARGB32);
	}
}

void render_container_set_palette_alpha(render_container *container, uint32_t index, uint8_t alpha)
{
	index &= 0xffff;
	container->bcglookup[index] = (container->bcglookup[index] & 0x00ffffff) | (uint32_t(alpha) << 24);
}

void render_container_update_palette(render_container *container)
{
	if (container->palclient == nullptr)
		return;
	uint32_t mindirty, maxdirty;
	const uint32_t *dirty = palette_client_get_dirty_list(container->palclient, &mindirty, &maxdirty);
	if (dirty == nullptr)
		return;
	palette_t *palette = palette_client_get_palette(container->palclient);
	const rgb_t *adjusted = palette_get_adjusted_colors(palette);
	uint32_t count = palette_get_num_colors(palette) * palette_get_num_groups(palette);
	if (count > 65536)
		count = 65536;
	for (uint32_t block = mindirty / 32; block <= maxdirty / 32; block++)
	{
		uint32_t mask = dirty[block];
		for (uint32_t bit = 0; mask != 0; bit++, mask >>= 1)
		{
			uint32_t entry = block * 32 + bit;
			if ((mask & 1) && entry < count)
				container->bcglookup[entry] = adjusted_lookup(container, adjusted[entry], container->bcglookup[entry]);
		}
	}
}

int render_container_get_orientation(render_container *container) { return container->orientation; }
void render_container_set_orientation(render_container *container, int orientation) { container->orientation = orientation; }
float render_container_get_brightness(render_container *container) { return container->brightness; }
float render_container_get_contrast(render_container *container) { return container->contrast; }
float render_container_get_gamma(render_container *container) { return container->gamma; }
float render_container_get_xscale(render_container *container) { return container->xscale; }
void render_container_set_xscale(render_container *container, float xscale) { container->xscale = xscale; }
float render_container_get_yscale(render_container *container) { return container->yscale; }
void render_container_set_yscale(render_container *container, float yscale) { container->yscale = yscale; }
float render_container_get_xoffset(render_container *container) { return container->xoffset; }
void render_container_set_xoffset(render_container *container, float xoffset) { container->xoffset = xoffset; }
float render_container_get_yoffset(render_container *container) { return container->yoffset; }
void render_container_set_yoffset(render_container *container, float yoffset) { container->yoffset = yoffset; }

void render_container_set_brightness(render_container *container, float brightness)
{
	container->brightness = brightness;
	recompute_lookups(container);
}

void render_container_set_contrast(render_container *container, float contrast)
{
	container->contrast = contrast;
	recompute_lookups(container);
}

void render_container_set_gamma(render_container *container, float gamma)
{
	container->gamma = gamma;
	recompute_lookups(container);
}

/***************************************************************************
    SET-UP
***************************************************************************/

void render_containers_start(running_machine *machine)
{
	options *opts = get_core_options();
	float brightness = (opts != nullptr) ? options_get_float(opts, "brightness") : 1.0f;
	float contrast = (opts != nullptr) ? options_get_float(opts, "contrast") : 1.0f;
	float gamma = (opts != nullptr) ? options_get_float(opts, "gamma") : 1.0f;
	int orientation = int(machine->driver->flags & 7);

	ui_container = render_container_alloc(nullptr);
	for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
		if (machine->config->screen[scrnum].tag != nullptr)
		{
			palette_client *client = (machine->palette_object != nullptr) ? palette_client_alloc(machine->palette_object) : nullptr;
			render_container *container = render_container_alloc(client);
			container->orientation = orientation;
			container->brightness = brightness;
			container->contrast = contrast;
			container->gamma = gamma;
			recompute_lookups(container);
			screen_container[scrnum] = container;
		}
}

void render_containers_free()
{
	if (ui_container != nullptr)
		render_container_free(ui_container);
	ui_container = nullptr;
	for (render_container *&container : screen_container)
	{
		if (container != nullptr)
			render_container_free(container);
		container = nullptr;
	}
}

void render_free_pools()
{
	while (primitive_free_list != nullptr)
	{
		render_primitive *prim = primitive_free_list;
		primitive_free_list = prim->next;
		free(prim);
	}
	while (ref_free_list != nullptr)
	{
		render_bitmap_ref *ref = ref_free_list;
		ref_free_list = ref->next;
		free(ref);
	}
	while (item_free_list != nullptr)
	{
		render_item *item = item_free_list;
		item_free_list = item->next;
		free(item);
	}
	while (texture_blocks != nullptr)
	{
		texture_block *block = texture_blocks;
		texture_blocks = block->next;
		free(block);
	}
	texture_free_list = nullptr;
}
