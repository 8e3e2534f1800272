// Tilemaps: scrollable layers of equally sized tiles taken from the drivers' tile-info
// callbacks, rendered once into a cached pixel map and flags map and again only when
// marked dirty; and the machine-wide priority map.
#pragma once

#include <cstdint>

#include "bitmap.h"

struct running_machine;
struct gfx_element;

// Tilemap types.
constexpr uint32_t TILEMAP_PEN_TRANSPARENCY = 0;
constexpr uint32_t TILEMAP_COLOR_TRANSPARENCY = 1;

// Tilemap attributes.
constexpr uint8_t TILEMAP_FLIP_X = 0x01;
constexpr uint8_t TILEMAP_FLIP_Y = 0x02;

// tile_info flags.
constexpr uint8_t TILE_FLIP_X = 0x01;
constexpr uint8_t TILE_FLIP_Y = 0x02;
constexpr uint8_t TILE_PACKED4 = 0x04;
constexpr uint8_t TILE_OPAQUE_LAYER0 = 0x10;
constexpr uint8_t TILE_OPAQUE_LAYER1 = 0x20;
constexpr uint8_t TILE_OPAQUE_LAYER2 = 0x40;

// Pixel flags: the category in bits 0-3, then the layers the pixel is opaque in.
constexpr uint8_t PIXEL_LAYER0 = 0x10;
constexpr uint8_t PIXEL_LAYER1 = 0x20;
constexpr uint8_t PIXEL_LAYER2 = 0x40;

// tile_flags value of a tile that must be rendered again.
constexpr uint8_t TILE_FLAG_DIRTY = 0xff;

// What a tile-info callback fills for one tile. Fields it leaves alone keep the values of
// the previous tile of the same tilemap.
struct tile_info
{
	const uint8_t *pen_data;     // tile_height rows of tile_width bytes (tile_width / 2 packed)
	const uint8_t *mask_data;    // optional opacity mask, a bit per pixel, top bit first
	uint32_t palette_base;       // added to each pen
	uint8_t category;            // 0-15
	uint8_t group;               // row of the pen-to-flags table
	uint8_t flags;               // TILE_ flags
};

typedef uint32_t (*tilemap_mapper)(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
typedef void (*tile_get_info_callback)(running_machine *machine, tile_info *tileinfo, uint32_t memory_index, void *user_data);

struct tilemap
{
	tilemap *next;
	uint32_t type;
	uint32_t rows;
	uint32_t cols;
	uint32_t tile_width;
	uint32_t tile_height;
	uint32_t width;                  // pixels
	uint32_t height;
	tilemap_mapper mapper;
	int32_t *memory_to_logical;      // -1 for memory indexes not shown
	uint32_t logical_count;
	uint32_t *logical_to_memory;
	uint32_t memory_count;
	tile_get_info_callback get_tile_info;
	tile_info tileinfo;
	void *user_data;
	uint8_t enable;
	uint8_t attributes;              // TILEMAP_FLIP_X, TILEMAP_FLIP_Y
	uint8_t all_tiles_dirty;
	uint8_t all_tiles_clean;
	uint32_t palette_offset;
	uint32_t scrollrows;
	uint32_t scrollcols;
	int32_t *rowscroll;              // height entries
	int32_t *colscroll;              // width entries
	int32_t dx;
	int32_t dx_flipped;
	int32_t dy;
	int32_t dy_flipped;
	bitmap *pixmap;                  // 16-bit rendered pixel values
	bitmap *flagsmap;                // 8-bit pixel flags
	uint8_t *tile_flags;             // per logical tile: TILE_FLAG_DIRTY or the flag summary
	uint8_t *pen_to_flags;           // 256 groups of pens_per_group layer bytes
	uint32_t pens_per_group;
};

// The machine-wide priority map, as large as screen 0; drivers clear it.
extern bitmap *priority_map;
// Grows the priority map to at least the size (screen 0 was configured larger).
void tilemap_fit_priority_map(int32_t width, int32_t height);

void tilemap_init(running_machine *machine);

tilemap *tilemap_create(tile_get_info_callback tile_get_info, tilemap_mapper mapper, uint32_t type,
                        uint32_t tile_width, uint32_t tile_height, uint32_t cols, uint32_t rows);

void tilemap_set_user_data(tilemap *tmap, void *user_data);
void tilemap_set_enable(tilemap *tmap, int enable);
void tilemap_set_palette_offset(tilemap *tmap, uint32_t offset);
// Flip attributes for one tilemap, or for every tilemap when tmap is null.
void tilemap_set_flip(tilemap *tmap, int attributes);

void tilemap_mark_tile_dirty(tilemap *tmap, uint32_t memory_index);
// One tilemap, or every tilemap when tmap is null.
void tilemap_mark_all_tiles_dirty(tilemap *tmap);

void tilemap_set_transparent_pen(tilemap *tmap, uint32_t pen);
void tilemap_set_transmask(tilemap *tmap, uint32_t group, uint32_t fgmask, uint32_t bgmask);
void tilemap_set_pen_layers(tilemap *tmap, uint32_t group, uint32_t pen, uint32_t mask, uint8_t layers);

// Scroll bands: the counts are kept within the scroll arrays (height rows, width columns).
void tilemap_set_scroll_rows(tilemap *tmap, uint32_t scroll_rows);
void tilemap_set_scroll_cols(tilemap *tmap, uint32_t scroll_cols);
void tilemap_set_scrollx(tilemap *tmap, uint32_t index, int32_t value);
void tilemap_set_scrolly(tilemap *tmap, uint32_t index, int32_t value);
void tilemap_set_scrolldx(tilemap *tmap, int32_t dx, int32_t dx_flipped);
void tilemap_set_scrolldy(tilemap *tmap, int32_t dy, int32_t dy_flipped);
int32_t tilemap_get_scrolldx(tilemap *tmap);
int32_t tilemap_get_scrolldy(tilemap *tmap);

// Bring the cached maps up to date, then return them.
bitmap *tilemap_get_pixmap(tilemap *tmap);
bitmap *tilemap_get_flagsmap(tilemap *tmap);
uint8_t *tilemap_get_tile_flags(tilemap *tmap);
// Renders the dirty tiles that the clip rectangle (null: the whole map) touches.
void tilemap_update_pixmap(tilemap *tmap, const rectangle *clip);

// Draw flags: the category in bits 0-3, the layers, and the whole-category and blend bits.
constexpr uint32_t TMDRAW_CATEGORY_MASK = 0x0f;
constexpr uint32_t TMDRAW_LAYER0 = 0x10;
constexpr uint32_t TMDRAW_LAYER1 = 0x20;
constexpr uint32_t TMDRAW_LAYER2 = 0x40;
constexpr uint32_t TMDRAW_OPAQUE = 0x80;
constexpr uint32_t TMDRAW_ALPHA = 0x100;
constexpr uint32_t TMDRAW_CATEGORY(uint32_t x) { return x & TMDRAW_CATEGORY_MASK; }

// Row writers: masked ones test each pixel's flags; opaque ones write a whole span.
typedef void (*tilemap_blitmask_func)(void *dest, const uint16_t *source, const uint8_t *maskptr, int mask, int value,
                                      int count, uint8_t *pri, uint32_t pcode);
typedef void (*tilemap_blitopaque_func)(void *dest, const uint16_t *source, int count, uint8_t *pri, uint32_t pcode);

// One draw call's set-up.
struct tilemap_blit
{
	struct bitmap *bitmap;          // may be null: the priority map only
	rectangle cliprect;
	tilemap_blitmask_func draw_masked;
	tilemap_blitopaque_func draw_opaque;
	uint32_t tilemap_priority_code; // priority | mask << 8 | palette offset << 16
	uint8_t mask;                   // a pixel is drawn when (flags & mask) == value
	uint8_t value;
};

// Draws the tilemap's pixels of the category and layers chosen by the flags, scrolled;
// covered pixels of the priority map become priority | (old & priority_mask).
void tilemap_draw_primask(bitmap *dest, const rectangle *cliprect, tilemap *tmap, uint32_t flags, uint32_t priority, uint32_t priority_mask);
inline void tilemap_draw(bitmap *dest, const rectangle *cliprect, tilemap *tmap, uint32_t flags, uint32_t priority)
{
	tilemap_draw_primask(dest, cliprect, tmap, flags, priority, 0xff);
}
// Rotated and zoomed: (startx, starty) in 16.16 lands on destination (0, 0); one pixel
// right adds (incxx, incxy), one down (incyx, incyy).
void tilemap_draw_roz(bitmap *dest, const rectangle *cliprect, tilemap *tmap, uint32_t startx, uint32_t starty,
                      int incxx, int incxy, int incyx, int incyy, int wraparound, uint32_t flags, uint32_t priority, uint32_t priority_mask);
// The graphics viewer's drawing of the number-th tilemap, category 0, without priority.
void tilemap_draw_by_index(bitmap *dest, int number, uint32_t scrollx, uint32_t scrolly);

int tilemap_count();
void tilemap_get_size_by_index(int number, uint32_t *width, uint32_t *height);

// Takes a tile from a graphics element: its pens, its colour's palette base, the flags.
void tile_info_set_gfx(tile_info *tileinfo, const gfx_element *gfx, uint32_t code, uint32_t color, uint8_t flags);

// Memory mappers: the memory index shown at a logical column and row.
uint32_t tilemap_scan_rows(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t tilemap_scan_rows_flip_x(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t tilemap_scan_rows_flip_y(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t tilemap_scan_rows_flip_xy(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t tilemap_scan_cols(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t tilemap_scan_cols_flip_x(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t tilemap_scan_cols_flip_y(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t tilemap_scan_cols_flip_xy(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
