// Tilemaps: creation with memory mappers, tile rendering into the cached pixel and flags
// maps through the drivers' tile-info callbacks, pen groups and layer flags, dirty
// tracking, flips, scroll settings and save states.
#include "tilemap.h"

#include <cstdlib>
#include <cstring>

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

// A saved state may hold band counts that do not fit the scroll arrays.
void clamp_scroll_counts(tilemap *tmap)
{
	if (tmap->scrollrows > tmap->height)
		tmap->scrollrows = tmap->height;
	if (tmap->scrollcols > tmap->width)
		tmap->scrollcols = tmap->width;
}

void tilemap_postload(void *param)
{
	tilemap *tmap = static_cast<tilemap *>(param);
	clamp_scroll_counts(tmap);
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
			value = pens[palette_base + pen];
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
	priority_map = restrack_bitmap_alloc(machine->screens[0].width, machine->screens[0].height, BITMAP_FORMAT_INDEXED8, SOURCE_FILE, __LINE__);
	add_exit_callback(machine, tilemap_exit);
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
	tmap->scrollrows = scroll_rows;
	clamp_scroll_counts(tmap);
}

void tilemap_set_scroll_cols(tilemap *tmap, uint32_t scroll_cols)
{
	tmap->scrollcols = scroll_cols;
	clamp_scroll_counts(tmap);
}

void tilemap_set_scrollx(tilemap *tmap, uint32_t index, int32_t value)
{
	if (index < tmap->scrollrows)
		tmap->rowscroll[index] = value;
}

void tilemap_set_scrolly(tilemap *tmap, uint32_t index, int32_t value)
{
	if (index < tmap->scrollcols)
		tmap->colscroll[index] = value;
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
