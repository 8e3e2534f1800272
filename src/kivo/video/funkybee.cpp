// Orca Funky Bee video: see video/funkybee.h.
#include "video/funkybee.h"

#include "drawgfx.h"
#include "kivo.h"
#include "machine/espial.h"
#include "tilemap.h"
#include "video/generic.h"

static tilemap *bg_tilemap;
static uint8_t funkybee_gfx_bank;

void palette_init_funkybee(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	if (color_prom == nullptr)
		return;
	for (uint32_t i = 0; i < 32; i++)
	{
		const uint8_t b = color_prom[i];
		orca_set_color(machine, i, orca_gun(b, b >> 1, b >> 2), orca_gun(b >> 3, b >> 4, b >> 5), orca_gun(0, b >> 6, b >> 7));
	}
}

// Tile (column, row) at memory index column + 256 * row.
uint32_t funkybee_tilemap_scan(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_cols;
	(void)num_rows;
	return col + 256 * row;
}

static void get_funkybee_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint32_t code = videoram[tile_index] + 256u * (colorram[tile_index] >> 7);
	tile_info_set_gfx(tileinfo, machine->gfx[funkybee_gfx_bank], code, colorram[tile_index] & 3u, 0);
}

void video_start_funkybee(running_machine *machine)
{
	(void)machine;
	funkybee_gfx_bank = 0;
	bg_tilemap = tilemap_create(get_funkybee_bg_tile_info, funkybee_tilemap_scan, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, 32);
}

WRITE8_HANDLER(funkybee_videoram_w)
{
	videoram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(funkybee_colorram_w)
{
	colorram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(funkybee_gfx_bank_w)
{
	(void)offset;
	if ((data & 1) != funkybee_gfx_bank)
	{
		funkybee_gfx_bank = data & 1;
		tilemap_mark_all_tiles_dirty(nullptr);
	}
}

WRITE8_HANDLER(funkybee_scroll_w)
{
	(void)offset;
	tilemap_set_scrollx(bg_tilemap, 0, flip_screen_x ? -int32_t(data) : int32_t(data));
}

WRITE8_HANDLER(funkybee_flipscreen_w)
{
	(void)offset;
	flip_screen_set(data & 1);
}

static void draw_score_column(running_machine *machine, bitmap *dest, const rectangle *cliprect, uint32_t codes, uint32_t reg)
{
	const int flip = flip_screen_x != 0;
	const uint32_t color = colorram[reg] & 3u;
	for (int r = 31; r >= 0; r--)
	{
		const int x = flip ? 248 - videoram[reg] : videoram[reg];
		const int y = flip ? 8 * (31 - r) : 8 * r;
		drawgfx(dest, machine->gfx[funkybee_gfx_bank], videoram[codes + uint32_t(r)], color, flip, flip, x, y, cliprect, TRANS_PEN, 0);
	}
}

uint32_t video_update_funkybee(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_mark_all_tiles_dirty(bg_tilemap);
	tilemap_draw(dest, cliprect, bg_tilemap, TMDRAW_OPAQUE, 0);

	const gfx_element *sprites = machine->gfx[2 + funkybee_gfx_bank];
	for (int k = 15; k >= 0; k--)
	{
		const uint32_t o = 0x1e00 + uint32_t(k);
		const uint8_t attr = videoram[o];
		const uint32_t code = uint32_t(attr >> 2) | uint32_t((attr & 2) << 5);
		const int y = (flip_screen_x ? 256 : 224) - colorram[o];
		drawgfx(dest, sprites, code, colorram[o + 0x10], flip_screen_x != 0, attr & 1, videoram[o + 0x10], y, cliprect, TRANS_PEN, 0);
	}

	draw_score_column(machine, dest, cliprect, 0x1c00, 0x1f10);
	draw_score_column(machine, dest, cliprect, 0x1d00, 0x1f11);
	return 0;
}
