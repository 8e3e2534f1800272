// Omori Electric Battle Cross video: see video/battlex.h.
#include "video/battlex.h"

#include "drawgfx.h"
#include "kivo.h"
#include "tilemap.h"
#include "utilpal.h"
#include "video/generic.h"

static tilemap *bg_tilemap;
static uint8_t scroll_lsb;
static uint8_t scroll_msb;

// Each of the three guns fully on or off.
static rgb_t three_bit_color(uint32_t bits)
{
	return MAKE_RGB((bits & 4) ? 0xff : 0, (bits & 1) ? 0xff : 0, (bits & 2) ? 0xff : 0);
}

void battlex_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	(void)color_prom;
	for (uint32_t i = 0; i < 8; i++)
		for (uint32_t j = 0; j < 16; j++)
			palette_entry_set_color(machine->palette_object, 16 * i + j, three_bit_color(i | j));
}

WRITE8_HANDLER(battlex_palette_w)
{
	palette_entry_set_color(current_machine->palette_object, 128 + (offset & 0x3f), three_bit_color(data));
}

static void battlex_get_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint8_t attr = videoram[tile_index * 2 + 1];
	const uint32_t code = videoram[tile_index * 2] | ((attr & 1u) << 8);
	tile_info_set_gfx(tileinfo, machine->gfx[0], code, (attr >> 1) & 7u, 0);
}

void battlex_video_start(running_machine *machine)
{
	(void)machine;
	scroll_lsb = scroll_msb = 0;
	bg_tilemap = tilemap_create(battlex_get_bg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 64, 32);
}

WRITE8_HANDLER(battlex_videoram_w)
{
	videoram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset >> 1);
}

WRITE8_HANDLER(battlex_flipscreen_w)
{
	(void)offset;
	const int flip = data & 0x80;
	if ((flip != 0) != (flip_screen_x != 0))
	{
		flip_screen_set(flip);
		tilemap_mark_all_tiles_dirty(nullptr);
	}
}

WRITE8_HANDLER(battlex_scroll_x_lsb_w)
{
	(void)offset;
	scroll_lsb = data;
}

WRITE8_HANDLER(battlex_scroll_x_msb_w)
{
	(void)offset;
	scroll_msb = data;
}

uint32_t battlex_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_set_scrollx(bg_tilemap, 0, scroll_lsb | (scroll_msb << 8));
	tilemap_draw(dest, cliprect, bg_tilemap, TMDRAW_OPAQUE, 0);

	for (int n = 0; n < 128; n++)
	{
		const uint8_t *s = &spriteram[4 * n];
		int x = int8_t(s[0]) * 2, y = s[3];
		int flipx = (s[1] >> 6) & 1, flipy = (s[1] >> 7) & 1;
		if (flip_screen_x)
		{
			x = 240 - x;
			y = 240 - y;
			flipx = !flipx;
			flipy = !flipy;
		}
		drawgfx(dest, machine->gfx[1], s[2] & 0x7fu, s[1] & 7u, flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
	}
	return 0;
}
