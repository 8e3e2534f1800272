// Orca Zodiack family video: see video/zodiack.h.
#include "video/zodiack.h"

#include "drawgfx.h"
#include "kivo.h"
#include "machine/espial.h"
#include "tilemap.h"
#include "video/generic.h"

uint8_t *zodiack_videoram2;
uint8_t *zodiack_attributesram;
uint8_t *zodiack_bulletsram;
size_t zodiack_bulletsram_size;
uint8_t zodiack_percussor_flag;

static tilemap *bg_tilemap;
static tilemap *fg_tilemap;

void palette_init_zodiack(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	if (color_prom != nullptr)
		for (int i = 0; i < 48; i++)
		{
			const uint8_t b = color_prom[i];
			orca_set_color(machine, uint32_t(i), orca_gun(b, b >> 1, b >> 2), orca_gun(b >> 3, b >> 4, b >> 5), orca_gun(0, b >> 6, b >> 7));
		}
	orca_set_color(machine, 48, 0xff, 0xff, 0xff);

	if (colortable == nullptr)
		return;
	// background characters: two pens per code from entries 32-39 and 40-47
	for (int c = 0; c < 8; c++)
	{
		colortable[32 + 2 * c] = uint16_t(32 + c);
		colortable[32 + 2 * c + 1] = uint16_t(40 + c);
	}
	// pen 0 of the foreground characters and sprites is always colour 0
	for (int c = 0; c < 8; c++)
		colortable[4 * c] = 0;
	// the bullet: black and white
	colortable[48] = 0;
	colortable[49] = 48;
}

static void get_zodiack_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint32_t color = (zodiack_attributesram[2 * (tile_index & 0x1f) + 1] >> 4) & 7;
	tile_info_set_gfx(tileinfo, machine->gfx[0], zodiack_videoram2[tile_index], color, 0);
}

static void get_zodiack_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint32_t color = zodiack_attributesram[2 * (tile_index & 0x1f) + 1] & 7;
	tile_info_set_gfx(tileinfo, machine->gfx[3], videoram[tile_index], color, 0);
}

void video_start_zodiack(running_machine *machine)
{
	(void)machine;
	bg_tilemap = tilemap_create(get_zodiack_bg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, 32);
	fg_tilemap = tilemap_create(get_zodiack_fg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, 32);
	tilemap_set_transparent_pen(fg_tilemap, 0);
	tilemap_set_scroll_cols(fg_tilemap, 32);
	flip_screen_x = flip_screen_y = 0;
}

WRITE8_HANDLER(zodiack_videoram_w)
{
	videoram[offset] = data;
	tilemap_mark_tile_dirty(fg_tilemap, offset);
}

WRITE8_HANDLER(zodiack_videoram2_w)
{
	zodiack_videoram2[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

// An odd byte holds a column's colours: a change repaints that column of both layers.
WRITE8_HANDLER(zodiack_attributes_w)
{
	if ((offset & 1) && zodiack_attributesram[offset] != data)
		for (uint32_t i = offset >> 1; i < videoram_size; i += 32)
		{
			tilemap_mark_tile_dirty(bg_tilemap, i);
			tilemap_mark_tile_dirty(fg_tilemap, i);
		}
	zodiack_attributesram[offset] = data;
}

// The latch is active low.
WRITE8_HANDLER(zodiack_flipscreen_w)
{
	(void)offset;
	if (flip_screen_x == 0 && (data & 1))
		return;
	flip_screen_set(!(data & 1));
	tilemap_mark_all_tiles_dirty(bg_tilemap);
	tilemap_mark_all_tiles_dirty(fg_tilemap);
}

uint32_t video_update_zodiack(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	for (int col = 0; col < 32; col++)
		tilemap_set_scrolly(fg_tilemap, uint32_t(col), zodiack_attributesram[2 * col]);
	tilemap_draw(dest, cliprect, bg_tilemap, TMDRAW_OPAQUE, 0);
	tilemap_draw(dest, cliprect, fg_tilemap, 0, 0);

	const bool mirrored = flip_screen_x != 0 && zodiack_percussor_flag;
	for (size_t k = 0; k + 4 <= zodiack_bulletsram_size && k < 32; k += 4)
	{
		const int x = zodiack_bulletsram[k + 3] + 7;
		int y = 255 - zodiack_bulletsram[k + 1];
		if (mirrored)
			y = 255 - y;
		drawgfx(dest, machine->gfx[2], 0, 0, 0, 0, x, y, cliprect, TRANS_PEN, 0);
	}

	for (int k = 7; k >= 0; k--)
	{
		const uint8_t *s = &spriteram[4 * k];
		const int x = 240 - s[3];
		int y = 240 - s[0];
		const int flipx = !(s[1] & 0x40);
		int flipy = (s[1] >> 7) & 1;
		if (mirrored)
		{
			y = s[0];
			flipy = !flipy;
		}
		drawgfx(dest, machine->gfx[1], s[1] & 0x3fu, s[2] & 7u, flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
	}
	return 0;
}
