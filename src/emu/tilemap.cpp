// Tilemaps: creation with memory mappers, tile rendering into the cached pixel and flags
// maps through the drivers' tile-info callbacks, pen groups and layer flags, dirty
// tracking, flips, scroll settings and save states.
#include "tilemap.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "alpha.h"
#include "drawgfx.h"
#include "emupal.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"

static const char SOURCE_FILE[] = "src/emu/tilemap";

bitmap *priority_map;

namespace {

tilemap *first_tilemap;
tilemap **tilemap_tailptr = &first_tilemap;
int tilemap_instance;
uint32_t screen_width;
uint32_t screen_height;

// One scroll axis: rows hold x scroll values and are stacked down the map's height;
// columns hold y scroll values and are stacked across its width.
struct scroll_axis
{
	uint32_t tilemap::*count;         // scroll bands in use
	int32_t *tilemap::*values;        // one value per band
	uint32_t tilemap::*bands;         // the size the bands divide: the values' array length
	uint32_t tilemap::*size;          // the size the values scroll across
	int32_t tilemap::*delta;
	int32_t tilemap::*delta_flipped;
	uint8_t flip;
	const uint32_t *screen;
	int32_t rectangle::*clip_min;     // the clip edges along the scrolled direction
	int32_t rectangle::*clip_max;
	bool horizontal;
};

const scroll_axis ROW_SCROLL = { &tilemap::scrollrows, &tilemap::rowscroll, &tilemap::height, &tilemap::width, &tilemap::dx, &tilemap::dx_flipped,
                                 TILEMAP_FLIP_X, &screen_width, &rectangle::min_x, &rectangle::max_x, true };
const scroll_axis COL_SCROLL = { &tilemap::scrollcols, &tilemap::colscroll, &tilemap::width, &tilemap::height, &tilemap::dy, &tilemap::dy_flipped,
                                 TILEMAP_FLIP_Y, &screen_height, &rectangle::min_y, &rectangle::max_y, false };

void set_scroll_count(tilemap *tmap, const scroll_axis &axis, uint32_t count)
{
	tmap->*axis.count = (count < tmap->*axis.bands) ? count : tmap->*axis.bands;
}

void set_scroll_value(tilemap *tmap, const scroll_axis &axis, uint32_t index, int32_t value)
{
	if (index < tmap->*axis.count)
		(tmap->*axis.values)[index] = value;
}

void *tilemap_alloc(size_t size, int line)
{
	return checked_malloc(size, SOURCE_FILE, line);
}

inline void mark_all_dirty(tilemap *tmap)
{
	tmap->all_tiles_dirty = 1;
	tmap->all_tiles_clean = 0;
}

// Rebuilds both index maps from the mapper and the flip attributes.
void tilemap_update_mappings(tilemap *tmap)
{
	for (uint32_t index = 0; index < tmap->memory_count; index++)
		tmap->memory_to_logical[index] = -1;

	for (uint32_t logical = 0; logical < tmap->logical_count; logical++)
	{
		uint32_t col = logical % tmap->cols;
		uint32_t row = logical / tmap->cols;
		uint32_t memory = tmap->mapper(col, row, tmap->cols, tmap->rows);
		if (tmap->attributes & TILEMAP_FLIP_X)
			col = tmap->cols - 1 - col;
		if (tmap->attributes & TILEMAP_FLIP_Y)
			row = tmap->rows - 1 - row;
		uint32_t flipped = col + row * tmap->cols;
		tmap->memory_to_logical[memory] = int32_t(flipped);
		tmap->logical_to_memory[flipped] = memory;
	}
	mark_all_dirty(tmap);
}

void tilemap_postload(void *param)
{
	tilemap *tmap = static_cast<tilemap *>(param);
	tilemap_update_mappings(tmap);
}

void tilemap_exit(running_machine *machine)
{
	(void)machine;
	while (first_tilemap != nullptr)
	{
		tilemap *tmap = first_tilemap;
		first_tilemap = tmap->next;
		free(tmap->pen_to_flags);
		free(tmap->tile_flags);
		bitmap_free(tmap->flagsmap);
		bitmap_free(tmap->pixmap);
		free(tmap->colscroll);
		free(tmap->rowscroll);
		free(tmap->logical_to_memory);
		free(tmap->memory_to_logical);
		free(tmap);
	}
	tilemap_tailptr = &first_tilemap;
	if (priority_map != nullptr)
		bitmap_free(priority_map);
	priority_map = nullptr;
}

// Renders one tile at its logical place into the pixel and flags maps.
void tilemap_render_tile(tilemap *tmap, uint32_t logical, uint32_t col, uint32_t row)
{
	running_machine *machine = current_machine;
	tile_info *info = &tmap->tileinfo;
	tmap->get_tile_info(machine, info, tmap->logical_to_memory[logical], tmap->user_data);

	uint8_t flags = info->flags ^ (tmap->attributes & 3);
	int32_t tw = int32_t(tmap->tile_width), th = int32_t(tmap->tile_height);
	int32_t x0 = int32_t(col) * tw, y0 = int32_t(row) * th;
	int32_t dx = 1, dy = 1;
	if (flags & TILE_FLIP_X)
	{
		x0 += tw - 1;
		dx = -1;
	}
	if (flags & TILE_FLIP_Y)
	{
		y0 += th - 1;
		dy = -1;
	}

	uint8_t baseflags = (flags & 0x70) | info->category;
	const uint8_t *groupflags = tmap->pen_to_flags + size_t(info->group) * tmap->pens_per_group;
	const uint32_t *pens = machine_colortable_pens(machine);
	const uint32_t pen_count = palette_pen_count(machine);
	bool has_colortable = machine->colortable_game != nullptr;
	bool color_keyed = tmap->type == TILEMAP_COLOR_TRANSPARENCY;
	uint32_t palette_base = info->palette_base;
	uint8_t andflags = 0xff, orflags = 0;

	// one pixel: the value by the machine's colour set-up, the flags by its pen or colour
	auto put = [&](int32_t x, int32_t y, uint32_t pen) {
		uint32_t value, flagindex = pen;
		if (!has_colortable)
			value = (palette_base & 0xffff) + pen;
		else
		{
			// a colour the game chose past the table's end reads as pen 0
			uint32_t index = palette_base + pen;
			value = (index < pen_count && index >= palette_base) ? pens[index] : pens[0];
			if (color_keyed)
				flagindex = value;
		}
		// colours past the colour table have no pen flags: transparent in every layer
		uint8_t penflags = (flagindex < tmap->pens_per_group) ? groupflags[flagindex] : 0;
		uint8_t pixflags = baseflags | penflags;
		*BITMAP_ADDR16(tmap->pixmap, y, x) = uint16_t(value);
		*BITMAP_ADDR8(tmap->flagsmap, y, x) = pixflags;
		andflags &= pixflags;
		orflags |= pixflags;
	};

	const uint8_t *src = info->pen_data;
	for (int32_t sy = 0, y = y0; sy < th; sy++, y += dy)
	{
		int32_t x = x0;
		if (flags & TILE_PACKED4)
			for (int32_t sx = 0; sx < tw / 2; sx++, src++)
			{
				put(x, y, *src & 0x0f);
				x += dx;
				put(x, y, *src >> 4);
				x += dx;
			}
		else
			for (int32_t sx = 0; sx < tw; sx++, x += dx)
				put(x, y, *src++);
	}

	// an opacity mask clears the layers of the pixels it masks out
	if ((flags & 0x70) == 0 && info->mask_data != nullptr)
	{
		andflags = 0xff;
		orflags = 0;
		uint32_t bit = 0;
		for (int32_t sy = 0, y = y0; sy < th; sy++, y += dy)
			for (int32_t sx = 0, x = x0; sx < tw; sx++, x += dx, bit++)
			{
				uint8_t *pixflags = BITMAP_ADDR8(tmap->flagsmap, y, x);
				if ((info->mask_data[bit / 8] & (0x80 >> (bit % 8))) == 0)
					*pixflags = info->category;
				andflags &= *pixflags;
				orflags |= *pixflags;
			}
	}
	tmap->tile_flags[logical] = andflags ^ orflags;
}

// Stores one layer byte; true when it changed.
inline bool set_pen_flags(uint8_t *entry, uint8_t value)
{
	if (*entry == value)
		return false;
	*entry = value;
	return true;
}

} // namespace

/***************************************************************************
    START AND CREATION
***************************************************************************/

void tilemap_init(running_machine *machine)
{
	screen_width = uint32_t(machine->screens[0].width);
	screen_height = uint32_t(machine->screens[0].height);
	first_tilemap = nullptr;
	tilemap_tailptr = &first_tilemap;
	tilemap_instance = 0;
	priority_map = nullptr;
	tilemap_fit_priority_map(machine->screens[0].width, machine->screens[0].height);
	add_exit_callback(machine, tilemap_exit);
}

void tilemap_fit_priority_map(int32_t width, int32_t height)
{
	// it only grows, as the screen's bitmaps do: it stays as large as any they hold
	if (priority_map != nullptr)
	{
		if (width <= priority_map->width && height <= priority_map->height)
			return;
		if (width < priority_map->width)
			width = priority_map->width;
		if (height < priority_map->height)
			height = priority_map->height;
	}
	bitmap *grown = bitmap_alloc(width, height, BITMAP_FORMAT_INDEXED8);
	if (grown == nullptr)
		fatalerror("Failed to allocate a %dx%d priority map (%s:%d)", width, height, SOURCE_FILE, __LINE__);
	bitmap_fill(grown, nullptr, 0);
	if (priority_map != nullptr)
		bitmap_free(priority_map);
	priority_map = grown;
}

tilemap *tilemap_create(tile_get_info_callback tile_get_info, tilemap_mapper mapper, uint32_t type,
                        uint32_t tile_width, uint32_t tile_height, uint32_t cols, uint32_t rows)
{
	// the pen table first: a colour-keyed map without a colour table asks for none, which
	// is fatal, and nothing else is allocated yet
	uint32_t pens_per_group = (type == TILEMAP_PEN_TRANSPARENCY) ? 256 : current_machine->config->colortable_length;
	uint8_t *pen_to_flags = static_cast<uint8_t *>(tilemap_alloc(size_t(256) * pens_per_group, __LINE__));

	tilemap *tmap = static_cast<tilemap *>(tilemap_alloc(sizeof(tilemap), __LINE__));
	memset(tmap, 0, sizeof(*tmap));
	tmap->type = type;
	tmap->mapper = mapper;
	tmap->rows = rows;
	tmap->cols = cols;
	tmap->tile_width = tile_width;
	tmap->tile_height = tile_height;
	tmap->width = cols * tile_width;
	tmap->height = rows * tile_height;
	tmap->logical_count = rows * cols;

	uint32_t largest = 0;
	for (uint32_t row = 0; row < rows; row++)
		for (uint32_t col = 0; col < cols; col++)
		{
			uint32_t memory = mapper(col, row, cols, rows);
			if (memory > largest)
				largest = memory;
		}
	tmap->memory_count = largest + 1;

	tmap->memory_to_logical = static_cast<int32_t *>(tilemap_alloc(sizeof(int32_t) * tmap->memory_count, __LINE__));
	tmap->logical_to_memory = static_cast<uint32_t *>(tilemap_alloc(sizeof(uint32_t) * tmap->logical_count, __LINE__));
	tilemap_update_mappings(tmap);

	tmap->enable = 1;
	tmap->all_tiles_dirty = 1;
	tmap->scrollrows = 1;
	tmap->scrollcols = 1;
	tmap->get_tile_info = tile_get_info;
	tmap->rowscroll = static_cast<int32_t *>(tilemap_alloc(sizeof(int32_t) * tmap->height, __LINE__));
	tmap->colscroll = static_cast<int32_t *>(tilemap_alloc(sizeof(int32_t) * tmap->width, __LINE__));
	memset(tmap->rowscroll, 0, sizeof(int32_t) * tmap->height);
	memset(tmap->colscroll, 0, sizeof(int32_t) * tmap->width);

	tmap->pixmap = bitmap_alloc(int32_t(tmap->width), int32_t(tmap->height), BITMAP_FORMAT_INDEXED16);
	tmap->flagsmap = bitmap_alloc(int32_t(tmap->width), int32_t(tmap->height), BITMAP_FORMAT_INDEXED8);
	if (tmap->pixmap == nullptr || tmap->flagsmap == nullptr)
		fatalerror("Failed to allocate %ux%u tilemap bitmaps (%s:%d)", tmap->width, tmap->height, SOURCE_FILE, __LINE__);
	tmap->tile_flags = static_cast<uint8_t *>(tilemap_alloc(tmap->logical_count, __LINE__));

	tmap->pens_per_group = pens_per_group;
	tmap->pen_to_flags = pen_to_flags;
	memset(tmap->pen_to_flags, PIXEL_LAYER0, size_t(256) * tmap->pens_per_group);

	*tilemap_tailptr = tmap;
	tilemap_tailptr = &tmap->next;

	int instance = tilemap_instance++;
	state_save_register_memory("tilemap", instance, "tmap->enable", &tmap->enable, 1, 1);
	state_save_register_memory("tilemap", instance, "tmap->attributes", &tmap->attributes, 1, 1);
	state_save_register_memory("tilemap", instance, "tmap->palette_offset", &tmap->palette_offset, 4, 1);
	state_save_register_memory("tilemap", instance, "tmap->scrollrows", &tmap->scrollrows, 4, 1);
	state_save_register_memory("tilemap", instance, "tmap->scrollcols", &tmap->scrollcols, 4, 1);
	state_save_register_memory("tilemap", instance, "tmap->rowscroll", tmap->rowscroll, 4, tmap->height);
	state_save_register_memory("tilemap", instance, "tmap->colscroll", tmap->colscroll, 4, tmap->width);
	state_save_register_memory("tilemap", instance, "tmap->dx", &tmap->dx, 4, 1);
	state_save_register_memory("tilemap", instance, "tmap->dx_flipped", &tmap->dx_flipped, 4, 1);
	state_save_register_memory("tilemap", instance, "tmap->dy", &tmap->dy, 4, 1);
	state_save_register_memory("tilemap", instance, "tmap->dy_flipped", &tmap->dy_flipped, 4, 1);
	state_save_register_limits(&tmap->scrollrows, 0u, tmap->height);
	state_save_register_limits(&tmap->scrollcols, 0u, tmap->width);
	state_save_register_postload_ptr(tilemap_postload, tmap);
	return tmap;
}

/***************************************************************************
    SETTINGS
***************************************************************************/

void tilemap_set_user_data(tilemap *tmap, void *user_data)
{
	tmap->user_data = user_data;
}

void tilemap_set_enable(tilemap *tmap, int enable)
{
	tmap->enable = (enable != 0) ? 1 : 0;
}

void tilemap_set_palette_offset(tilemap *tmap, uint32_t offset)
{
	if (tmap->palette_offset != offset)
	{
		tmap->palette_offset = offset;
		mark_all_dirty(tmap);
	}
}

void tilemap_set_flip(tilemap *tmap, int attributes)
{
	for (tilemap *t = (tmap != nullptr) ? tmap : first_tilemap; t != nullptr; t = (tmap != nullptr) ? nullptr : t->next)
		if (t->attributes != uint8_t(attributes))
		{
			t->attributes = uint8_t(attributes);
			tilemap_update_mappings(t);
		}
}

void tilemap_mark_tile_dirty(tilemap *tmap, uint32_t memory_index)
{
	if (memory_index < tmap->memory_count)
	{
		int32_t logical = tmap->memory_to_logical[memory_index];
		if (logical != -1)
		{
			tmap->tile_flags[logical] = TILE_FLAG_DIRTY;
			tmap->all_tiles_clean = 0;
		}
	}
}

void tilemap_mark_all_tiles_dirty(tilemap *tmap)
{
	for (tilemap *t = (tmap != nullptr) ? tmap : first_tilemap; t != nullptr; t = (tmap != nullptr) ? nullptr : t->next)
		mark_all_dirty(t);
}

void tilemap_set_transparent_pen(tilemap *tmap, uint32_t pen)
{
	bool changed = false;
	for (uint32_t p = 0; p < tmap->pens_per_group; p++)
		changed |= set_pen_flags(&tmap->pen_to_flags[p], PIXEL_LAYER0);
	if (pen < tmap->pens_per_group)
		changed |= set_pen_flags(&tmap->pen_to_flags[pen], 0);
	if (changed)
		mark_all_dirty(tmap);
}

void tilemap_set_transmask(tilemap *tmap, uint32_t group, uint32_t fgmask, uint32_t bgmask)
{
	// the table has 256 groups: others (a colour code of a large element set) are ignored
	if (group > 255)
		return;
	uint8_t *groupflags = tmap->pen_to_flags + size_t(group) * tmap->pens_per_group;
	bool changed = false;
	for (uint32_t pen = 0; pen < 32 && pen < tmap->pens_per_group; pen++)
	{
		uint8_t value = (((fgmask >> pen) & 1) ? 0 : PIXEL_LAYER0) | (((bgmask >> pen) & 1) ? 0 : PIXEL_LAYER1);
		changed |= set_pen_flags(&groupflags[pen], value);
	}
	if (changed)
		mark_all_dirty(tmap);
}

void tilemap_set_pen_layers(tilemap *tmap, uint32_t group, uint32_t pen, uint32_t mask, uint8_t layers)
{
	if (group > 255 || tmap->pens_per_group == 0)
		return;
	uint8_t *groupflags = tmap->pen_to_flags + size_t(group) * tmap->pens_per_group;
	uint32_t last = pen | ~mask;
	if (last > tmap->pens_per_group - 1)
		last = tmap->pens_per_group - 1;
	bool changed = false;
	for (uint64_t p = pen & mask; p <= last; p++)
		if ((uint32_t(p) & mask) == pen)
			changed |= set_pen_flags(&groupflags[p], layers);
	if (changed)
		mark_all_dirty(tmap);
}

void tilemap_set_scroll_rows(tilemap *tmap, uint32_t scroll_rows)
{
	set_scroll_count(tmap, ROW_SCROLL, scroll_rows);
}

void tilemap_set_scroll_cols(tilemap *tmap, uint32_t scroll_cols)
{
	set_scroll_count(tmap, COL_SCROLL, scroll_cols);
}

void tilemap_set_scrollx(tilemap *tmap, uint32_t index, int32_t value)
{
	set_scroll_value(tmap, ROW_SCROLL, index, value);
}

void tilemap_set_scrolly(tilemap *tmap, uint32_t index, int32_t value)
{
	set_scroll_value(tmap, COL_SCROLL, index, value);
}

void tilemap_set_scrolldx(tilemap *tmap, int32_t dx, int32_t dx_flipped)
{
	tmap->dx = dx;
	tmap->dx_flipped = dx_flipped;
}

void tilemap_set_scrolldy(tilemap *tmap, int32_t dy, int32_t dy_flipped)
{
	tmap->dy = dy;
	tmap->dy_flipped = dy_flipped;
}

int32_t tilemap_get_scrolldx(tilemap *tmap)
{
	return (tmap->attributes & TILEMAP_FLIP_X) ? tmap->dx_flipped : tmap->dx;
}

int32_t tilemap_get_scrolldy(tilemap *tmap)
{
	return (tmap->attributes & TILEMAP_FLIP_Y) ? tmap->dy_flipped : tmap->dy;
}

/***************************************************************************
    CACHED MAPS
***************************************************************************/

void tilemap_update_pixmap(tilemap *tmap, const rectangle *clip)
{
	if (tmap->all_tiles_clean || tmap->rows == 0 || tmap->cols == 0)
		return;

	uint32_t minrow = 0, maxrow = tmap->rows - 1;
	uint32_t mincol = 0, maxcol = tmap->cols - 1;
	if (clip != nullptr)
	{
		// a clip reaching past the map is cut to its last tiles
		minrow = uint32_t(clip->min_y) / tmap->tile_height;
		maxrow = uint32_t(clip->max_y) / tmap->tile_height;
		mincol = uint32_t(clip->min_x) / tmap->tile_width;
		maxcol = uint32_t(clip->max_x) / tmap->tile_width;
		if (maxrow > tmap->rows - 1)
			maxrow = tmap->rows - 1;
		if (maxcol > tmap->cols - 1)
			maxcol = tmap->cols - 1;
	}

	if (tmap->all_tiles_dirty)
	{
		memset(tmap->tile_flags, TILE_FLAG_DIRTY, tmap->logical_count);
		tmap->all_tiles_dirty = 0;
	}

	for (uint32_t row = minrow; row <= maxrow; row++)
		for (uint32_t col = mincol; col <= maxcol; col++)
		{
			uint32_t logical = row * tmap->cols + col;
			if (tmap->tile_flags[logical] == TILE_FLAG_DIRTY)
				tilemap_render_tile(tmap, logical, col, row);
		}

	if (minrow == 0 && mincol == 0 && maxrow == tmap->rows - 1 && maxcol == tmap->cols - 1)
		tmap->all_tiles_clean = 1;
}

bitmap *tilemap_get_pixmap(tilemap *tmap)
{
	tilemap_update_pixmap(tmap, nullptr);
	return tmap->pixmap;
}

bitmap *tilemap_get_flagsmap(tilemap *tmap)
{
	tilemap_update_pixmap(tmap, nullptr);
	return tmap->flagsmap;
}

uint8_t *tilemap_get_tile_flags(tilemap *tmap)
{
	tilemap_update_pixmap(tmap, nullptr);
	return tmap->tile_flags;
}

int tilemap_count()
{
	int count = 0;
	for (tilemap *tmap = first_tilemap; tmap != nullptr; tmap = tmap->next)
		count++;
	return count;
}

void tilemap_get_size_by_index(int number, uint32_t *width, uint32_t *height)
{
	tilemap *tmap = first_tilemap;
	for (int index = 0; index < number && tmap != nullptr; index++)
		tmap = tmap->next;
	if (tmap == nullptr)
	{
		*width = *height = 0;
		return;
	}
	*width = tmap->width;
	*height = tmap->height;
}

void tile_info_set_gfx(tile_info *tileinfo, const gfx_element *gfx, uint32_t code, uint32_t color, uint8_t flags)
{
	tileinfo->pen_data = gfx->data + size_t(code % gfx->total) * gfx->element_modulo;
	tileinfo->palette_base = gfx->color_base + color * gfx->color_granularity;
	tileinfo->flags = flags;
	if (gfx->flags & GFX_FLAG_PACKED)
		tileinfo->flags |= TILE_PACKED4;
}

/***************************************************************************
    MEMORY MAPPERS
***************************************************************************/

uint32_t tilemap_scan_rows(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_rows;
	return col + row * num_cols;
}

uint32_t tilemap_scan_rows_flip_x(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_rows;
	return (num_cols - 1 - col) + row * num_cols;
}

uint32_t tilemap_scan_rows_flip_y(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	return col + (num_rows - 1 - row) * num_cols;
}

uint32_t tilemap_scan_rows_flip_xy(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	return (num_cols - 1 - col) + (num_rows - 1 - row) * num_cols;
}

uint32_t tilemap_scan_cols(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_cols;
	return row + col * num_rows;
}

uint32_t tilemap_scan_cols_flip_x(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	return row + (num_cols - 1 - col) * num_rows;
}

uint32_t tilemap_scan_cols_flip_y(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_cols;
	return (num_rows - 1 - row) + col * num_rows;
}

uint32_t tilemap_scan_cols_flip_xy(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	return (num_rows - 1 - row) + (num_cols - 1 - col) * num_rows;
}

/***************************************************************************
    DRAWING
***************************************************************************/

namespace {

enum tile_trans { WHOLLY_TRANSPARENT, WHOLLY_OPAQUE, MASKED };

// The priority map under the covered pixels: priority | (old & mask). Codes of priority 0
// with mask 0xff change nothing and skip the map.
inline bool priority_changes(uint32_t pcode) { return (pcode & 0xffff) != 0xff00; }
inline uint8_t new_priority(uint8_t old, uint32_t pcode) { return uint8_t((pcode & 0xff) | (old & (pcode >> 8))); }

// The pens of the current draw call; colours past their end draw as 0.
struct
{
	const uint32_t *pens;
	uint32_t count;
} blit_pens;

inline uint32_t blit_pen(uint32_t index)
{
	return (index < blit_pens.count) ? blit_pens.pens[index] : 0;
}

// What each destination kind writes for a source value: the pixel value plus the palette
// offset (16-bit indexed), or the pen of that colour (RGB), blended or not.
struct write_none
{
	typedef uint8_t dest_t;
	static inline void put(dest_t *, uint32_t, uint32_t) {}
};
struct write_ind16
{
	typedef uint16_t dest_t;
	static inline void put(dest_t *d, uint32_t src, uint32_t pcode) { *d = uint16_t(src + (pcode >> 16)); }
};
struct write_rgb15
{
	typedef uint16_t dest_t;
	static inline void put(dest_t *d, uint32_t src, uint32_t pcode)
	{
		*d = uint16_t(blit_pen((pcode >> 16) + src));
	}
};
struct write_rgb32
{
	typedef uint32_t dest_t;
	static inline void put(dest_t *d, uint32_t src, uint32_t pcode) { *d = blit_pen((pcode >> 16) + src); }
};
struct write_rgb15_alpha
{
	typedef uint16_t dest_t;
	static inline void put(dest_t *d, uint32_t src, uint32_t pcode)
	{
		uint32_t pen = blit_pen((pcode >> 16) + src);
		*d = uint16_t(blend_rgb15(*d, pen, blend_state.source_factor, blend_state.dest_factor));
	}
};
struct write_rgb32_alpha
{
	typedef uint32_t dest_t;
	static inline void put(dest_t *d, uint32_t src, uint32_t pcode)
	{
		uint32_t pen = blit_pen((pcode >> 16) + src);
		*d = blend_rgb32(*d, pen, blend_state.source_factor, blend_state.dest_factor);
	}
};

template <typename W>
void row_masked(void *destp, const uint16_t *source, const uint8_t *maskptr, int mask, int value, int count, uint8_t *pri, uint32_t pcode)
{
	typename W::dest_t *dest = static_cast<typename W::dest_t *>(destp);
	bool dopri = priority_changes(pcode);
	for (int i = 0; i < count; i++)
		if ((maskptr[i] & mask) == value)
		{
			W::put(dest + i, source[i], pcode);
			if (dopri)
				pri[i] = new_priority(pri[i], pcode);
		}
}

template <typename W>
void row_opaque(void *destp, const uint16_t *source, int count, uint8_t *pri, uint32_t pcode)
{
	typename W::dest_t *dest = static_cast<typename W::dest_t *>(destp);
	if constexpr (std::is_same_v<W, write_ind16>)
	{
		if ((pcode >> 16) == 0)
			memcpy(dest, source, size_t(count) * 2);
		else
			for (int i = 0; i < count; i++)
				W::put(dest + i, source[i], pcode);
	}
	else if constexpr (!std::is_same_v<W, write_none>)
		for (int i = 0; i < count; i++)
			W::put(dest + i, source[i], pcode);
	if (priority_changes(pcode))
		for (int i = 0; i < count; i++)
			pri[i] = new_priority(pri[i], pcode);
}

[[noreturn]] void invalid_format()
{
	fatalerror("tilemap_draw_primask: Invalid bitmap format");
}

void configure_blit(tilemap_blit *blit, bitmap *dest, const rectangle *cliprect, uint32_t flags, uint32_t priority, uint32_t priority_mask,
                    uint32_t palette_offset)
{
	blit->bitmap = dest;
	if (cliprect != nullptr)
		blit->cliprect = *cliprect;
	else if (dest != nullptr)
		blit->cliprect = { 0, dest->width - 1, 0, dest->height - 1 };
	else
		blit->cliprect = { 0, -1, 0, -1 };
	// never past the destination's edges
	if (dest != nullptr)
	{
		if (blit->cliprect.min_x < 0)
			blit->cliprect.min_x = 0;
		if (blit->cliprect.min_y < 0)
			blit->cliprect.min_y = 0;
		if (blit->cliprect.max_x > dest->width - 1)
			blit->cliprect.max_x = dest->width - 1;
		if (blit->cliprect.max_y > dest->height - 1)
			blit->cliprect.max_y = dest->height - 1;
	}

	bool alpha = (flags & TMDRAW_ALPHA) != 0;
	if (dest == nullptr)
	{
		blit->draw_masked = row_masked<write_none>;
		blit->draw_opaque = row_opaque<write_none>;
	}
	else
		switch (dest->format)
		{
			case BITMAP_FORMAT_INDEXED16:
				blit->draw_masked = row_masked<write_ind16>;
				blit->draw_opaque = row_opaque<write_ind16>;
				break;
			case BITMAP_FORMAT_RGB15:
				blit->draw_masked = alpha ? row_masked<write_rgb15_alpha> : row_masked<write_rgb15>;
				blit->draw_opaque = alpha ? row_opaque<write_rgb15_alpha> : row_opaque<write_rgb15>;
				break;
			case BITMAP_FORMAT_RGB32:
				blit->draw_masked = alpha ? row_masked<write_rgb32_alpha> : row_masked<write_rgb32>;
				blit->draw_opaque = alpha ? row_opaque<write_rgb32_alpha> : row_opaque<write_rgb32>;
				break;
			default:
				invalid_format();
		}

	blit->tilemap_priority_code = priority | (priority_mask << 8) | ((palette_offset & 0xffff) << 16);
	blit_pens.pens = machine_colortable_pens(current_machine);
	blit_pens.count = (blit_pens.pens != nullptr) ? palette_pen_count(current_machine) : 0;

	if (flags & TMDRAW_OPAQUE)
	{
		blit->mask = 0x0f;
		blit->value = uint8_t(flags & TMDRAW_CATEGORY_MASK);
	}
	else
	{
		uint32_t layers = flags & (TMDRAW_LAYER0 | TMDRAW_LAYER1 | TMDRAW_LAYER2);
		if (layers == 0)
			layers = TMDRAW_LAYER0;
		blit->mask = uint8_t(layers | 0x0f);
		blit->value = uint8_t(layers | (flags & TMDRAW_CATEGORY_MASK));
	}
}

// One copy of the whole map with its top-left corner at (xpos, ypos), in runs of
// transparent, opaque and mixed tiles.
void tilemap_draw_instance(tilemap *tmap, const tilemap_blit *blit, int32_t xpos, int32_t ypos)
{
	int32_t x1 = (xpos > blit->cliprect.min_x) ? xpos : blit->cliprect.min_x;
	int32_t x2 = (xpos + int32_t(tmap->width) < blit->cliprect.max_x + 1) ? xpos + int32_t(tmap->width) : blit->cliprect.max_x + 1;
	int32_t y1 = (ypos > blit->cliprect.min_y) ? ypos : blit->cliprect.min_y;
	int32_t y2 = (ypos + int32_t(tmap->height) < blit->cliprect.max_y + 1) ? ypos + int32_t(tmap->height) : blit->cliprect.max_y + 1;
	if (x1 >= x2 || y1 >= y2)
		return;

	// instance-relative from here
	x1 -= xpos;
	x2 -= xpos;
	y1 -= ypos;
	y2 -= ypos;

	const uint32_t tw = tmap->tile_width, th = tmap->tile_height;
	const uint32_t mincol = uint32_t(x1) / tw;
	const uint32_t maxcol = (uint32_t(x2) + tw - 1) / tw;
	const uint8_t mask = blit->mask, value = blit->value;
	const uint32_t pcode = blit->tilemap_priority_code;
	bitmap *dest = blit->bitmap;
	const int destbytes = (dest != nullptr) ? dest->bpp / 8 : 0;

	int32_t y = y1;
	int32_t nexty = int32_t(th * (uint32_t(y1) / th) + th);
	if (nexty > y2)
		nexty = y2;

	while (y < y2)
	{
		uint32_t row = uint32_t(y) / th;
		tile_trans prev = WHOLLY_TRANSPARENT;
		int32_t x_start = x1;
		const uint8_t *flagrow = BITMAP_ADDR8(tmap->flagsmap, y, 0);

		for (uint32_t col = mincol; col <= maxcol; col++)
		{
			tile_trans trans;
			if (col == maxcol)
				trans = WHOLLY_TRANSPARENT;
			else
			{
				uint32_t logical = row * tmap->cols + col;
				if (tmap->tile_flags[logical] == TILE_FLAG_DIRTY)
					tilemap_render_tile(tmap, logical, col, row);
				if (tmap->tile_flags[logical] & mask)
					trans = MASKED;
				else
					trans = ((flagrow[col * tw] & mask) == value) ? WHOLLY_OPAQUE : WHOLLY_TRANSPARENT;
			}

			if (trans != prev)
			{
				int32_t x_end = int32_t(col * tw);
				if (x_end < x1)
					x_end = x1;
				if (x_end > x2)
					x_end = x2;
				if (prev != WHOLLY_TRANSPARENT && x_end > x_start)
				{
					int count = x_end - x_start;
					for (int32_t yy = y; yy < nexty; yy++)
					{
						int32_t sy = ypos + yy, sx = xpos + x_start;
						void *d = (dest != nullptr) ? static_cast<uint8_t *>(dest->base) + (intptr_t(sy) * dest->rowpixels + sx) * destbytes : nullptr;
						const uint16_t *src = BITMAP_ADDR16(tmap->pixmap, yy, x_start);
						uint8_t *pri = BITMAP_ADDR8(priority_map, sy, sx);
						if (prev == WHOLLY_OPAQUE)
							blit->draw_opaque(d, src, count, pri, pcode);
						else
							blit->draw_masked(d, src, BITMAP_ADDR8(tmap->flagsmap, yy, x_start), mask, value, count, pri, pcode);
					}
				}
				x_start = x_end;
				prev = trans;
			}
		}

		y = nexty;
		nexty += int32_t(th);
		if (nexty > y2)
			nexty = y2;
	}
}

// A scroll entry as the left (top) edge's distance into the map, 0 to size. The sums
// wrap in 32 bits.
int32_t effective_scroll(int32_t delta, int32_t delta_flipped, bool flipped, int32_t screen, int32_t size, int32_t scroll)
{
	uint32_t raw = flipped ? uint32_t(screen) - uint32_t(size) - (uint32_t(delta_flipped) - uint32_t(scroll)) : uint32_t(delta) - uint32_t(scroll);
	if (int32_t(raw) < 0)
		return size - int32_t((0u - raw) % uint32_t(size));
	return int32_t(raw % uint32_t(size));
}

int32_t effective_axis_scroll(const tilemap *tmap, const scroll_axis &axis, uint32_t index)
{
	return effective_scroll(tmap->*axis.delta, tmap->*axis.delta_flipped, (tmap->attributes & axis.flip) != 0, int32_t(*axis.screen),
	                        int32_t(tmap->*axis.size), (tmap->*axis.values)[index]);
}

// Scroll bands of one axis (rows, each scrolled in x, or columns, each scrolled in y),
// with the other axis scrolled as a whole: bands of equal value are drawn together.
void draw_scroll_bands(tilemap *tmap, tilemap_blit *blit, const scroll_axis &bands, const scroll_axis &other)
{
	const rectangle original = blit->cliprect;
	const uint32_t count = tmap->*bands.count;
	const int32_t stacksize = int32_t(tmap->*other.size), scrollsize = int32_t(tmap->*bands.size);
	const int32_t bandsize = stacksize / int32_t(count);
	const int32_t fixed = effective_axis_scroll(tmap, other, 0);
	// the bands are stacked along the other axis: flipping it reverses their order
	const bool flip = (tmap->attributes & other.flip) != 0;
	for (uint32_t band = 0; band < count;)
	{
		int32_t scroll = effective_axis_scroll(tmap, bands, flip ? count - 1 - band : band);
		uint32_t next = band + 1;
		while (next < count && effective_axis_scroll(tmap, bands, flip ? count - 1 - next : next) == scroll)
			next++;
		for (int32_t stackpos = fixed - stacksize; stackpos <= original.*other.clip_max; stackpos += stacksize)
		{
			blit->cliprect.*other.clip_min = stackpos + bandsize * int32_t(band);
			blit->cliprect.*other.clip_max = stackpos + bandsize * int32_t(next) - 1;
			if (blit->cliprect.*other.clip_min < original.*other.clip_min)
				blit->cliprect.*other.clip_min = original.*other.clip_min;
			if (blit->cliprect.*other.clip_max > original.*other.clip_max)
				blit->cliprect.*other.clip_max = original.*other.clip_max;
			for (int32_t scrollpos = scroll - scrollsize; scrollpos <= original.*bands.clip_max; scrollpos += scrollsize)
				if (bands.horizontal)
					tilemap_draw_instance(tmap, blit, scrollpos, stackpos);
				else
					tilemap_draw_instance(tmap, blit, stackpos, scrollpos);
		}
		band = next;
	}
	blit->cliprect = original;
}

} // namespace

void tilemap_draw_primask(bitmap *dest, const rectangle *cliprect, tilemap *tmap, uint32_t flags, uint32_t priority, uint32_t priority_mask)
{
	if (!tmap->enable)
		return;

	tilemap_blit blit;
	configure_blit(&blit, dest, cliprect, flags, priority, priority_mask, tmap->palette_offset);
	if (tmap->all_tiles_dirty)
	{
		memset(tmap->tile_flags, TILE_FLAG_DIRTY, tmap->logical_count);
		tmap->all_tiles_dirty = 0;
	}

	if (tmap->scrollrows == 1 && tmap->scrollcols == 1)
	{
		const int32_t width = int32_t(tmap->width), height = int32_t(tmap->height);
		int32_t scrollx = effective_axis_scroll(tmap, ROW_SCROLL, 0);
		int32_t scrolly = effective_axis_scroll(tmap, COL_SCROLL, 0);
		for (int32_t ypos = scrolly - height; ypos <= blit.cliprect.max_y; ypos += height)
			for (int32_t xpos = scrollx - width; xpos <= blit.cliprect.max_x; xpos += width)
				tilemap_draw_instance(tmap, &blit, xpos, ypos);
	}
	else if (tmap->scrollrows == 1 && tmap->scrollcols > 1)
		draw_scroll_bands(tmap, &blit, COL_SCROLL, ROW_SCROLL);
	else if (tmap->scrollcols == 1 && tmap->scrollrows > 1)
		draw_scroll_bands(tmap, &blit, ROW_SCROLL, COL_SCROLL);
}

void tilemap_draw_roz(bitmap *dest, const rectangle *cliprect, tilemap *tmap, uint32_t startx, uint32_t starty,
                      int incxx, int incxy, int incyx, int incyy, int wraparound, uint32_t flags, uint32_t priority, uint32_t priority_mask)
{
	if (!tmap->enable)
		return;
	priority &= 0xff;
	priority_mask &= 0xff;

	if (incxx == 0x10000 && incxy == 0 && incyx == 0 && incyy == 0x10000 && wraparound)
	{
		if (tmap->scrollrows != 0)
			tmap->rowscroll[0] = int32_t(startx >> 16);
		if (tmap->scrollcols != 0)
			tmap->colscroll[0] = int32_t(starty >> 16);
		tilemap_draw_primask(dest, cliprect, tmap, flags, priority, 0xff);
		return;
	}

	tilemap_blit blit;
	configure_blit(&blit, dest, cliprect, flags, priority, priority_mask, tmap->palette_offset);
	tilemap_update_pixmap(tmap, nullptr);

	// the blit's clip already lies within the destination
	int32_t sx = blit.cliprect.min_x, ex = blit.cliprect.max_x;
	int32_t sy = blit.cliprect.min_y, ey = blit.cliprect.max_y;
	if (sx > ex || sy > ey)
		return;

	// 16.16 positions wrap in 32 bits
	startx += uint32_t(sx) * uint32_t(incxx) + uint32_t(sy) * uint32_t(incyx);
	starty += uint32_t(sx) * uint32_t(incxy) + uint32_t(sy) * uint32_t(incyy);

	const uint32_t w = tmap->width, h = tmap->height;
	const uint32_t wf = w << 16, hf = h << 16;
	const uint8_t mask = blit.mask, value = blit.value;
	const uint32_t pcode = blit.tilemap_priority_code;
	const int format = (dest != nullptr) ? dest->format : BITMAP_FORMAT_INVALID;
	const bool alpha = (flags & TMDRAW_ALPHA) != 0;

	auto plot = [&](int32_t x, int32_t y, uint32_t u, uint32_t v) {
		if ((*BITMAP_ADDR8(tmap->flagsmap, v, u) & mask) != value)
			return;
		uint32_t src = *BITMAP_ADDR16(tmap->pixmap, v, u);
		switch (format)
		{
			case BITMAP_FORMAT_INDEXED16: write_ind16::put(BITMAP_ADDR16(dest, y, x), src, pcode); break;
			case BITMAP_FORMAT_RGB15:
				if (alpha)
					write_rgb15_alpha::put(BITMAP_ADDR16(dest, y, x), src, pcode);
				else
					write_rgb15::put(BITMAP_ADDR16(dest, y, x), src, pcode);
				break;
			case BITMAP_FORMAT_RGB32:
				if (alpha)
					write_rgb32_alpha::put(BITMAP_ADDR32(dest, y, x), src, pcode);
				else
					write_rgb32::put(BITMAP_ADDR32(dest, y, x), src, pcode);
				break;
			default: break;
		}
		uint8_t *pri = BITMAP_ADDR8(priority_map, y, x);
		*pri = new_priority(*pri, pcode);
	};

	if (wraparound)
	{
		for (int32_t y = sy; y <= ey; y++, startx += uint32_t(incyx), starty += uint32_t(incyy))
		{
			uint32_t cx = startx, cy = starty;
			for (int32_t x = sx; x <= ex; x++, cx += uint32_t(incxx), cy += uint32_t(incxy))
				plot(x, y, (cx >> 16) & (w - 1), (cy >> 16) & (h - 1));
		}
	}
	else if (incxy != 0 || incyx != 0)
	{
		for (int32_t y = sy; y <= ey; y++, startx += uint32_t(incyx), starty += uint32_t(incyy))
		{
			uint32_t cx = startx, cy = starty;
			for (int32_t x = sx; x <= ex; x++, cx += uint32_t(incxx), cy += uint32_t(incxy))
				if (cx < wf && cy < hf)
					plot(x, y, cx >> 16, cy >> 16);
		}
	}
	else
	{
		while (startx >= wf)
		{
			startx += uint32_t(incxx);
			if (++sx > ex)
				return;
		}
		for (int32_t y = sy; y <= ey; y++, starty += uint32_t(incyy))
		{
			if (starty >= hf)
				continue;
			uint32_t cx = startx;
			for (int32_t x = sx; x <= ex && cx < wf; x++, cx += uint32_t(incxx))
				plot(x, y, cx >> 16, starty >> 16);
		}
	}
}

void tilemap_draw_by_index(bitmap *dest, int number, uint32_t scrollx, uint32_t scrolly)
{
	tilemap *tmap = first_tilemap;
	while (number-- > 0 && tmap != nullptr)
		tmap = tmap->next;
	if (tmap == nullptr)
		return;

	tilemap_blit blit;
	configure_blit(&blit, dest, nullptr, TMDRAW_OPAQUE | TMDRAW_CATEGORY(0), 0, 0xff, tmap->palette_offset);
	if (tmap->all_tiles_dirty)
	{
		memset(tmap->tile_flags, TILE_FLAG_DIRTY, tmap->logical_count);
		tmap->all_tiles_dirty = 0;
	}
	int32_t xstart = -int32_t(scrollx % tmap->width), ystart = -int32_t(scrolly % tmap->height);
	for (int32_t ypos = ystart; ypos <= blit.cliprect.max_y; ypos += int32_t(tmap->height))
		for (int32_t xpos = xstart; xpos <= blit.cliprect.max_x; xpos += int32_t(tmap->width))
			tilemap_draw_instance(tmap, &blit, xpos, ypos);
}
