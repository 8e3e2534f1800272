// Orca Espial and Net Wars video: see video/espial.h.
#include "video/espial.h"

#include "drawgfx.h"
#include "kivo.h"
#include "tilemap.h"

uint8_t *espial_videoram;
uint8_t *espial_attributeram;
uint8_t *espial_colorram;
uint8_t *espial_scrollram;
uint8_t *espial_spriteram_1;
uint8_t *espial_spriteram_2;
uint8_t *espial_spriteram_3;

static tilemap *bg_tilemap;
static uint8_t flipscreen;

static void get_espial_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint8_t attr = espial_attributeram[tile_index];
	const uint32_t code = espial_videoram[tile_index] + 256u * (attr & 3);
	const uint8_t flags = ((attr & 0x04) ? TILE_FLIP_X : 0) | ((attr & 0x08) ? TILE_FLIP_Y : 0);
	tile_info_set_gfx(tileinfo, machine->gfx[0], code, espial_colorram[tile_index] & 0x3f, flags);
}

static void create_background(uint32_t rows)
{
	flipscreen = 0;
	bg_tilemap = tilemap_create(get_espial_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, rows);
	tilemap_set_scroll_cols(bg_tilemap, 32);
}

void video_start_espial(running_machine *machine)
{
	(void)machine;
	create_background(32);
}

void video_start_netwars(running_machine *machine)
{
	(void)machine;
	create_background(64);
	tilemap_set_scrolldy(bg_tilemap, 0, 256);
}

WRITE8_HANDLER(espial_videoram_w)
{
	espial_videoram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(espial_colorram_w)
{
	espial_colorram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(espial_attributeram_w)
{
	espial_attributeram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(espial_scrollram_w)
{
	espial_scrollram[offset] = data;
	tilemap_set_scrolly(bg_tilemap, offset & 0x1f, data);
}

WRITE8_HANDLER(espial_flipscreen_w)
{
	(void)offset;
	flipscreen = data;
	tilemap_set_flip(bg_tilemap, data ? (TILEMAP_FLIP_X | TILEMAP_FLIP_Y) : 0);
}

static void draw_sprites(running_machine *machine, bitmap *dest, const rectangle *cliprect)
{
	const gfx_element *gfx = machine->gfx[1];
	for (int n = 0; n < 16; n++)
	{
		const int x = espial_spriteram_1[n + 16];
		int y = espial_spriteram_2[n];
		const uint32_t code = espial_spriteram_1[n] >> 1;
		const uint32_t color = espial_spriteram_2[n + 16];
		int flipx = (espial_spriteram_3[n] >> 2) & 1;
		int flipy = (espial_spriteram_3[n] >> 3) & 1;
		if (flipscreen)
		{
			flipx = !flipx;
			flipy = !flipy;
		}
		else
			y = 240 - y;

		if (espial_spriteram_1[n] & 1)
		{
			// double height: the first half above the second, below it when flipped
			drawgfx(dest, gfx, code, color, flipx, flipy, x, flipscreen ? y + 16 : y - 16, cliprect, TRANS_PEN, 0);
			drawgfx(dest, gfx, code + 1, color, flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
		}
		else
			drawgfx(dest, gfx, code, color, flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
	}
}

uint32_t video_update_espial(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, bg_tilemap, 0, 0);
	draw_sprites(machine, dest, cliprect);
	return 0;
}
